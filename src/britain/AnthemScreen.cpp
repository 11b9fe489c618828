#include "britain/AnthemScreen.h"

#include "britain/InfoScreen.h"
#include "controls/Look.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "platform/FormScaling.h"
#include "platform/Screen.h"
#include "services/Sounds.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <array>

namespace britain {
namespace {

using namespace look;

// The first verse as it has been sung since 2022.
constexpr std::array<const char *, 7> kVerse = {
    "God save our gracious King,",
    "long live our noble King,",
    "God save the King!",
    "Send him victorious,",
    "happy and glorious,",
    "long to reign over us;",
    "God save the King!",
};

QFont boldPoints(double points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

} // namespace

VerseSurface::VerseSurface(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VerseSurface::setVerse(const QStringList &lines, const QFont &font, const QColor &colour, int x, const QList<int> &tops)
{
    lines_ = lines;
    font_ = font;
    colour_ = colour;
    x_ = x;
    tops_ = tops;
    update();
}

QRect VerseSurface::lineRect(int i) const
{
    const QFontMetrics fm(font_);
    return QRect(x_, tops_.value(i), fm.horizontalAdvance(lines_.value(i)), fm.height());
}

void VerseSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font_);
    p.setPen(colour_);
    const QFontMetrics fm(font_);
    for (int i = 0; i < lines_.size() && i < tops_.size(); ++i)
        p.drawText(x_, tops_[i] + fm.ascent(), lines_[i]);
}

AnthemScreen::AnthemScreen(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state), pc_(typePercent(state))
{
    setObjectName(QStringLiteral("Hymn"));
    setWindowTitle(QStringLiteral("Storbritannien"));
    resize(platform::screenSize());
    paintBackground(this, Qt::white);

    verseSurface_ = new VerseSurface(this);
    titleLabel_ = makeLabel(this, QStringLiteral("Label1"), arialPixels(platform::scaled(35, pc_), true), kBlue);
    titleLabel_->setText(QStringLiteral("GOD SAVE THE KING"));
    const QFont credits = arialPixels(platform::scaled(13, pc_), true);
    musicCreditLabel_ = makeLabel(this, QStringLiteral("musicCreditLabel"), credits, Qt::black);
    musicCreditLabel_->setText(QStringLiteral("Musik: traditionell melodi."));
    textCreditLabel_ = makeLabel(this, QStringLiteral("textCreditLabel"), credits, Qt::black);
    textCreditLabel_->setText(QStringLiteral("Text: okänd författare."));

    const QFont buttons = arialPixels(platform::scaled(17, pc_), true);
    auto button = [&](QWidget *panel, const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(buttons);
        return b;
    };
    playPanel_ = raisedPanel(this, QStringLiteral("playPanel"), kBlue);
    playButton_ = button(playPanel_, "Button2", QStringLiteral("&Spela upp"));
    stopButton_ = button(playPanel_, "Button3", QStringLiteral("A&vbryt uppspelning"));
    stopButton_->hide();
    cancelPanel_ = raisedPanel(this, QStringLiteral("cancelPanel"), kBlue);
    cancelButton_ = button(cancelPanel_, "Button1", QStringLiteral("&Avbryt"));
    connect(cancelButton_, &QPushButton::clicked, this, &AnthemScreen::cancel);
    connect(playButton_, &QPushButton::clicked, this, &AnthemScreen::play);
    connect(stopButton_, &QPushButton::clicked, this, &AnthemScreen::stopPlaying);

    createControls();
    // "&Avbryt" is the cancel button: Esc presses it, and so does Alt+A
    // wherever the focus is.
    closeOnEscapeOrAltA(this, [this] { cancelButton_->click(); });
    playButton_->setFocus();
}

void AnthemScreen::createControls()
{
    const QSize screen = platform::screenSize();
    const int screenWidth = screen.width();
    const int screenHeight = screen.height();
    const int margin = state_.marginUnit;

    titleLabel_->adjustSize();
    titleLabel_->move((screenWidth - titleLabel_->width()) / 2, platform::scaled(16, pc_));
    verseTop_ = titleLabel_->y() + 2 * titleLabel_->height();
    lineSpacing_ = 4 * QFontMetrics(arialPixels(platform::scaled(24, pc_), true)).height() / 3;
    played_ = false;

    verseSurface_->setGeometry(0, 0, screenWidth, screenHeight);

    // Both panels as large as the longest caption needs; the play panel holds
    // its two buttons in the same place.
    const QFontMetrics fm(stopButton_->font());
    int captionWidth = 0;
    for (QPushButton *b : {cancelButton_, playButton_, stopButton_})
        captionWidth = std::max(captionWidth, fm.horizontalAdvance(b->text().remove(QLatin1Char('&'))));
    const QSize buttonSize(captionWidth + 2 * margin + platform::scaled(12, pc_), fm.height() + margin);
    const int inset = cancelPanel_->frameWidth() + margin / 2;
    const QSize panelSize = buttonSize + QSize(2 * inset, 2 * inset);
    for (QFrame *panel : {cancelPanel_, playPanel_})
        panel->resize(panelSize);
    for (QPushButton *b : {cancelButton_, playButton_, stopButton_})
        b->setGeometry(QRect(QPoint(inset, inset), buttonSize));
    const int buttonsTop = screenHeight - 4 * cancelPanel_->height() / 3;
    const int a = (screenWidth - 2 * cancelPanel_->width()) / 2;
    playPanel_->move(a - margin, buttonsTop);
    cancelPanel_->move(a + playPanel_->width() + margin, buttonsTop);

    musicCreditLabel_->adjustSize();
    textCreditLabel_->adjustSize();
    musicCreditLabel_->move((screenWidth - musicCreditLabel_->width()) / 2, titleLabel_->y() + 4 * titleLabel_->height() / 3);
    textCreditLabel_->move(musicCreditLabel_->x(), musicCreditLabel_->y() + 4 * musicCreditLabel_->height() / 3);

    loadVerse();
    showVerse();
}

void AnthemScreen::loadVerse()
{
    verse_.clear();
    for (const char *line : kVerse)
        verse_ << QString::fromLatin1(line);
}

void AnthemScreen::showVerse()
{
    // The left edge comes from the first line measured in 18 point; the lines
    // are drawn in 14, so the verse stands a little left of the middle.
    const int screenWidth = platform::screenSize().width();
    const double scale = pc_ / 100.0;
    const int w = QFontMetrics(boldPoints(18 * scale)).horizontalAdvance(verse_.value(0));
    const int x = (screenWidth - w) / 2;
    QList<int> tops;
    for (int i = 1; i <= verse_.size(); ++i)
        tops << verseTop_ + i * lineSpacing_;
    verseSurface_->setVerse(verse_, boldPoints(14 * scale), kNavy, x, tops);
}

int AnthemScreen::exec()
{
    setModal(true);
    platform::showAsScreen(this);
    return QDialog::exec();
}

void AnthemScreen::done(int result)
{
    if (played_)
        services::stopSound();
    QDialog::done(result);
}

void AnthemScreen::cancel() { reject(); }

void AnthemScreen::play()
{
    // The anthem lies directly in LJUD: it is looked up without the sound
    // sub-folder an exercise may have set, which stays for the exercises.
    ProgramState rootSounds = state_;
    rootSounds.soundSubfolder.clear();
    const QString name = QString::fromLatin1(kAnthemFile);
    const bool there = !services::soundPath(rootSounds, name).isEmpty();
    // Plays, or tells the pupil the recording is missing.
    services::playWavSound(rootSounds, name);
    if (!there)
        return;
    played_ = true;
    playButton_->hide();
    stopButton_->show();
    cancelButton_->setFocus();
}

void AnthemScreen::stopPlaying()
{
    if (played_)
        services::stopSound();
    stopButton_->hide();
    playButton_->show();
    playButton_->setFocus();
}

} // namespace britain

// The menus open this form by its class name.
namespace britain {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("AnthemScreen", [](ProgramState &s, QWidget *parent) {
    return new AnthemScreen(s, parent);
});

} // namespace
} // namespace britain
