#include "listening/TellAStoryForm.h"

#include "controls/Look.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/TextPrintout.h"
#include "services/DataFiles.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace listening {

using namespace look;

QList<QStringList> storyStarters(const QStringList &plainLines)
{
    // One grouping everywhere: the lines before each "#" are a starter.
    QList<QStringList> starters;
    QStringList current;
    for (const QString &line : plainLines) {
        if (line == QLatin1String("#")) {
            while (current.size() < kStarterLines)
                current << QString();
            starters << current.mid(0, kStarterLines);
            current.clear();
        } else {
            current << line;
        }
    }
    return starters;
}

TellAStoryForm::TellAStoryForm(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state)
{
    setObjectName(QStringLiteral("beraetta"));
    setWindowTitle(QStringLiteral("Vistra"));
    // The whole screen like every other form: the menu does not show around it.
    stage_ = fullScreenStage(this);
    const int stageWidth = stage_->width(), stageHeight = stage_->height();
    margin_ = std::max<int>(4, state_.marginUnit);
    const int pc = state_.scalePercent;
    state_.programNumber = static_cast<std::uint16_t>(diagnosis::dataFileProgramNumber(state_.currentDataFile));

    auto *titlePanel = new QFrame(stage_);
    titlePanel->setObjectName(QStringLiteral("Panel1"));
    // A red dark enough for the white title to read at 4.5:1 (on pure red it is 4:1).
    paintBackground(titlePanel, QColor(192, 0, 0));
    titlePanel->setGeometry(margin_, margin_, stageWidth - 2 * margin_, stageHeight / 8);
    auto *titleLabel = makeLabel(titlePanel, QStringLiteral("Panel3"), arialPixels(platform::scaled(27, pc), true), Qt::white);
    titleLabel->setText(QStringLiteral("Tell a story"));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setGeometry(0, 0, titlePanel->width(), titlePanel->height());

    starterPanel_ = raisedPanel(stage_, QStringLiteral("Panel2"), palette().color(QPalette::Button));
    const QFont lineFont = arialPixels(platform::scaled(23, pc));
    const int line = QFontMetrics(lineFont).height();
    starterPanel_->setGeometry(margin_, titlePanel->geometry().bottom() + margin_, stageWidth - 2 * margin_, 4 * line + 2 * margin_);
    for (int i = 0; i < kStarterLines; ++i) {
        labels_[std::size_t(i)] = makeLabel(starterPanel_, QStringLiteral("Label%1").arg(i + 1), lineFont, Qt::black);
        labels_[std::size_t(i)]->setGeometry(2 * margin_, margin_ + i * line, starterPanel_->width() - 4 * margin_, line);
    }
    lineEdit_ = new QLineEdit(stage_);
    lineEdit_->setObjectName(QStringLiteral("Edit1"));
    lineEdit_->setFont(arialPixels(platform::scaled(20, pc), true));
    lineEdit_->setGeometry(margin_, starterPanel_->geometry().bottom() + margin_, stageWidth - 2 * margin_, line + margin_);
    lineEdit_->installEventFilter(this);
    lineEdit_->hide();

    const QFont small = arialPixels(platform::scaled(16, pc), true);
    const int bh = platform::scaled(30, pc);
    rowTop_ = lineEdit_->geometry().bottom() + 2 * margin_;
    starterCaption_ = makeLabel(stage_, QStringLiteral("Label7"), small, kNavy);
    starterCaption_->setText(QStringLiteral("Starter no."));
    starterCaption_->adjustSize();
    starterCaption_->move(margin_, rowTop_ + (bh - starterCaption_->height()) / 2);
    starterNumberLabel_ = makeLabel(stage_, QStringLiteral("Label8"), small, kNavy);
    nextStarterButton_ = new QToolButton(stage_);
    nextStarterButton_->setObjectName(QStringLiteral("SpeedButton1"));
    nextStarterButton_->setAccessibleName(QStringLiteral("Nästa inledning")); // what a screen reader calls it
    nextStarterButton_->setArrowType(Qt::UpArrow);
    previousStarterButton_ = new QToolButton(stage_);
    previousStarterButton_->setObjectName(QStringLiteral("SpeedButton2"));
    previousStarterButton_->setAccessibleName(QStringLiteral("Föregående inledning")); // what a screen reader calls it
    previousStarterButton_->setArrowType(Qt::DownArrow);
    auto button = [&](QWidget *parent, const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(small);
        b->setAutoDefault(true);
        return b;
    };
    okButton_ = button(stage_, "BitBtn1", QStringLiteral("OK"));
    leaveButton_ = button(stage_, "Button1", QStringLiteral("&Leave"));
    placeStarterRow(1);
    auto *pageKeysHint = makeLabel(stage_, QStringLiteral("Panel8"), small, kNavy);
    pageKeysHint->setText(QStringLiteral("Press Page Up or Page Down to change the starter."));
    pageKeysHint->adjustSize();
    pageKeysHint->move(margin_, rowTop_ + bh + margin_);

    hintsPanel_ = raisedPanel(stage_, QStringLiteral("Panel5"), palette().color(QPalette::Button));
    hintsPanel_->setGeometry(margin_, pageKeysHint->geometry().bottom() + margin_, stageWidth - 2 * margin_, 3 * line + 2 * margin_);
    const char *const hints[] = {"Press Enter after every line.", "Press Enter on an empty line to end the story.",
                                 "At the end you can print the whole story."};
    for (int i = 0; i < 3; ++i) {
        auto *l = makeLabel(hintsPanel_, QStringLiteral("Panel%1").arg(9 + i), small, kNavy);
        l->setText(QString::fromLatin1(hints[i]));
        l->setGeometry(margin_, margin_ + i * line, hintsPanel_->width() - 2 * margin_, line);
    }
    hintsPanel_->hide();

    storyPanel_ = raisedPanel(stage_, QStringLiteral("Panel6"), palette().color(QPalette::Button));
    storyPanel_->setGeometry(margin_, starterPanel_->y(), stageWidth - 2 * margin_, stageHeight - starterPanel_->y() - margin_);
    auto *thatsItLabel = makeLabel(storyPanel_, QStringLiteral("Panel7"), arialPixels(platform::scaled(22, pc), true), kNavy);
    thatsItLabel->setText(QStringLiteral("That's it!"));
    thatsItLabel->setGeometry(margin_, margin_, storyPanel_->width() - 2 * margin_, line);
    storyText_ = new QPlainTextEdit(storyPanel_);
    storyText_->setObjectName(QStringLiteral("Memo2"));
    storyText_->setReadOnly(true);
    storyText_->setFont(arialPixels(platform::scaled(18, pc)));
    storyText_->setGeometry(margin_, 2 * margin_ + line, storyPanel_->width() - 2 * margin_, storyPanel_->height() - line - bh - 5 * margin_);
    printButton_ = button(storyPanel_, "BitBtn2", QStringLiteral("&Print"));
    newStoryButton_ = button(storyPanel_, "Button2", QStringLiteral("&New story"));
    leaveStoryButton_ = button(storyPanel_, "Button3", QStringLiteral("&Leave"));
    const int bw = (storyPanel_->width() - 4 * margin_) / 3;
    int x = margin_;
    for (QPushButton *b : {printButton_, newStoryButton_, leaveStoryButton_}) {
        b->setGeometry(x, storyPanel_->height() - bh - margin_, bw, bh);
        x += bw + margin_;
    }
    storyPanel_->hide();

    connect(nextStarterButton_, &QToolButton::clicked, this, [this] { showStarter(starter_ + 1); });
    connect(previousStarterButton_, &QToolButton::clicked, this, [this] { showStarter(starter_ - 1); });
    connect(okButton_, &QPushButton::clicked, this, &TellAStoryForm::startStory);
    connect(leaveButton_, &QPushButton::clicked, this, &QDialog::close);
    connect(leaveStoryButton_, &QPushButton::clicked, this, &QDialog::close);
    connect(printButton_, &QPushButton::clicked, this, &TellAStoryForm::printStory);
    connect(newStoryButton_, &QPushButton::clicked, this, &TellAStoryForm::newStory);

    bool read = false;
    starters_ = storyStarters(services::plainLines(state_, state_.currentDataFile, &read));
    if (!read || starters_.isEmpty()) {
        platform::messages().information(QStringLiteral("Filen ") + state_.currentDataFile + QStringLiteral(" finns inte eller är felaktig"));
        okButton_->setEnabled(false);
        QTimer::singleShot(0, this, &QDialog::close);
        return;
    }
    placeStarterRow(int(starters_.size()));
    showStarter(1);
}

void TellAStoryForm::placeStarterRow(int count)
{
    // The number label is as wide as its longest text ("16 of 16"), so that
    // neither the text is cut nor the arrows cover it, at every screen size.
    const int bh = platform::scaled(30, state_.scalePercent);
    const QFontMetrics metrics(starterNumberLabel_->font());
    const int numberWidth = metrics.horizontalAdvance(QStringLiteral("%1 of %1").arg(count)) + margin_;
    starterNumberLabel_->setGeometry(starterCaption_->geometry().right() + 1 + margin_, starterCaption_->y(), numberWidth,
                                     starterCaption_->height());
    const int arrowsLeft = starterNumberLabel_->geometry().right() + 1 + margin_;
    nextStarterButton_->setGeometry(arrowsLeft, rowTop_, bh, bh / 2);
    previousStarterButton_->setGeometry(arrowsLeft, rowTop_ + bh / 2, bh, bh - bh / 2);
    const int buttonWidth = stage_->width() / 6;
    okButton_->setGeometry(nextStarterButton_->geometry().right() + 1 + 2 * margin_, rowTop_, buttonWidth, bh);
    leaveButton_->setGeometry(okButton_->geometry().right() + 1 + margin_, rowTop_, buttonWidth, bh);
}

void TellAStoryForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    activateWindow();
    okButton_->setFocus();
}

QStringList TellAStoryForm::shownLines() const
{
    QStringList lines;
    for (QLabel *l : labels_)
        lines << l->text();
    return lines;
}

void TellAStoryForm::showStarter(int n)
{
    starter_ = std::clamp(n, 1, std::max(1, int(starters_.size())));
    starterNumberLabel_->setText(QStringLiteral("%1 of %2").arg(starter_).arg(starters_.size()));
    const QStringList lines = starters_.value(starter_ - 1);
    for (int i = 0; i < kStarterLines; ++i)
        labels_[std::size_t(i)]->setText(lines.value(i));
}

void TellAStoryForm::startStory()
{
    story_ = shownLines();
    lineEdit_->clear();
    lineEdit_->show();
    lineEdit_->setFocus();
    okButton_->setEnabled(false);
    hintsPanel_->show();
}

void TellAStoryForm::lineEntered()
{
    const QString typed = lineEdit_->text().trimmed();
    if (typed.isEmpty()) {
        showStory();
        return;
    }
    // A line wider than the panel is cut at a word; the rest stays to be typed on.
    const QFontMetrics metrics(labels_[0]->font());
    const int room = starterPanel_->width() - 4 * margin_;
    QString shown = typed, rest;
    while (metrics.horizontalAdvance(shown) > room && shown.contains(QLatin1Char(' '))) {
        const int cut = shown.lastIndexOf(QLatin1Char(' '));
        rest = shown.mid(cut + 1) + (rest.isEmpty() ? QString() : QLatin1Char(' ') + rest);
        shown = shown.left(cut);
    }
    labels_[0]->setText(labels_[1]->text());
    labels_[1]->setText(labels_[2]->text());
    labels_[2]->setText(shown);
    story_ << shown;
    lineEdit_->setText(rest);
}

void TellAStoryForm::showStory()
{
    storyText_->setPlainText(story_.join(QLatin1Char('\n')));
    hintsPanel_->hide();
    lineEdit_->hide();
    storyPanel_->show();
    storyPanel_->raise();
    showStarter(starter_);
    // Not on Print: a pupil who goes on hitting Space or Enter after the
    // empty line would print page after page.
    newStoryButton_->setFocus();
}

void TellAStoryForm::printStory()
{
    platform::TextPrintLayout layout;
    layout.points = 14;
    layout.titleGapMm = 8;
    layout.titlePoints = 18;
    platform::printTextLines(this, QStringList{QStringLiteral("Tell a story")} + story_, layout);
    // One press, one print: the next stray Enter starts a new story instead.
    newStoryButton_->setFocus();
}

void TellAStoryForm::newStory()
{
    hintsPanel_->hide();
    storyPanel_->hide();
    okButton_->setEnabled(true);
    story_.clear();
    showStarter(starter_);
    okButton_->setFocus();
}

bool TellAStoryForm::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == lineEdit_ && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            lineEntered();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TellAStoryForm::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_PageDown || e->key() == Qt::Key_PageUp) {
        if (okButton_->isEnabled())
            showStarter(starter_ + (e->key() == Qt::Key_PageDown ? 1 : -1));
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace listening

// The menus open this form by its class name.
namespace listening {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("TellAStoryForm", [](ProgramState &s, QWidget *parent) {
    return new TellAStoryForm(s, parent);
});

} // namespace
} // namespace listening
