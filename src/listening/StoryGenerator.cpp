/*
 * Makes random three-part sentences from a data file and shows them one at a time on a full-screen
 * card. The file's non-blank lines are split at lines that are exactly "#" into three sections,
 * and each sentence takes one line from each section. An intro panel comes first; Continue
 * shuffles an index order for each section and shows the first sentence, and Next shows the
 * following ones. The running count chooses a remark and closes the dialog at kStoryRound. If the
 * file cannot be read or a section is empty, a message is shown and the dialog closes.
 */
#include "listening/StoryGenerator.h"

#include "controls/Look.h"
#include "controls/SummaryBar.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "platform/Clock.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "services/DataFiles.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <numeric>

namespace listening {

using namespace look;

// Blank lines are skipped, and a line is a separator only if it is exactly "#". For example, " # "
// is kept as a part. Lines after the third separator are ignored, so ["A","#","B","#","C","#","D"]
// gives {A}, {B}, {C}.
std::array<QStringList, 3> storyParts(const QStringList &plainLines)
{
    std::array<QStringList, 3> parts;
    std::size_t section = 0;
    for (const QString &line : plainLines) {
        if (section >= parts.size())
            break;
        if (line.trimmed().isEmpty())
            continue;
        if (line == QLatin1String("#"))
            ++section;
        else
            parts[section] << line.trimmed();
    }
    return parts;
}

// Only the counts 10, 16 and 19 have a remark. Any other count returns an empty string, which
// clears the label.
QString storyRemark(int count)
{
    switch (count) {
    case 10: return QStringLiteral("You have seen 10 photos.");
    case 16: return QStringLiteral("Are you taking this seriously?");
    case 19: return QStringLiteral("Just one more.");
    default: return {};
    }
}

StoryGenerator::StoryGenerator(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state), random_(platform::randomSeed())
{
    setObjectName(QStringLiteral("Storygin"));
    setWindowTitle(QStringLiteral("Vistra"));
    // The margin is at least 1 px, even if marginUnit is 0.
    const int margin = std::max<int>(1, state_.marginUnit);
    stage_ = fullScreenStage(this);
    const int stageWidth = stage_->width(), stageHeight = stage_->height();
    const int pc = state_.scalePercent;
    state_.programNumber = static_cast<std::uint16_t>(diagnosis::dataFileProgramNumber(state_.currentDataFile));

    heading_ = HeadingBox::create(stage_);
    heading_.outer->setObjectName(QStringLiteral("YShape"));
    heading_.inner->setObjectName(QStringLiteral("IShape"));
    heading_.line1->setObjectName(QStringLiteral("rubrik"));
    // The division comes first: a 1000 px stage gives 1000 / 48 = 20, then 20 × 8 = 160 px of
    // height.
    heading_.place(QRect(stageWidth / 4, margin, stageWidth / 2, stageHeight / 48 * 8));
    heading_.draw(QStringLiteral("STORYGIN"), {}, {}, margin);

    const QFont text = arialPixels(platform::scaled(24, pc), true);
    introPanel_ = raisedPanel(stage_, QStringLiteral("info"), palette().color(QPalette::Button));
    introPanel_->setGeometry(stageWidth / 6, heading_.outer->geometry().bottom() + 5 * margin, stageWidth * 2 / 3, stageHeight / 2);
    infoText_ = makeLabel(introPanel_, QStringLiteral("Memo1"), text, kNavy);
    infoText_->setText(QStringLiteral("I have thousands of\nphotos in my album.\nLet's look at some of\nthem."));
    infoText_->setGeometry(2 * margin, 2 * margin, introPanel_->width() - 4 * margin, introPanel_->height() * 2 / 3);
    const int bh = platform::scaled(34, pc);
    const QFont buttons = arialPixels(platform::scaled(18, pc), true);
    startButton_ = new QPushButton(QStringLiteral("&Continue"), introPanel_);
    startButton_->setObjectName(QStringLiteral("Button1"));
    startButton_->setFont(buttons);
    startButton_->setGeometry(introPanel_->width() / 3, introPanel_->height() - bh - 2 * margin, introPanel_->width() / 3, bh);

    // The album card: blue with a white photo and a caption strip.
    photoCard_ = new QFrame(stage_);
    photoCard_->setObjectName(QStringLiteral("photoCard"));
    paintBackground(photoCard_, kBlue);
    photoCard_->setGeometry(stageWidth / 10, heading_.outer->geometry().bottom() + 2 * margin, stageWidth * 4 / 5, stageHeight - heading_.outer->geometry().bottom() - 4 * margin);
    sentenceLabel_ = makeLabel(photoCard_, QStringLiteral("Memo2"), text, kNavy);
    sentenceLabel_->setWordWrap(true);
    sentenceLabel_->setAlignment(Qt::AlignCenter);
    paintBackground(sentenceLabel_, Qt::white);
    sentenceLabel_->setGeometry(3 * margin, 3 * margin, photoCard_->width() - 6 * margin, photoCard_->height() / 2);
    remarkLabel_ = makeLabel(photoCard_, QStringLiteral("Panel2"), arialPixels(platform::scaled(19, pc), true), kNavy);
    remarkLabel_->setAlignment(Qt::AlignCenter);
    paintBackground(remarkLabel_, Qt::white);
    remarkLabel_->setGeometry(3 * margin, sentenceLabel_->geometry().bottom() + 2 * margin, photoCard_->width() - 6 * margin, bh + margin);
    // The card's own buttons along its foot, on the card's blue.
    bar_ = new SummaryBar(photoCard_, QStringLiteral("cardButtons"),
                          {{QStringLiteral("Button2"), QStringLiteral("&Next")}, {QStringLiteral("Button3"), QStringLiteral("&Leave")}},
                          {buttons, 0, QColor()});
    bar_->setGeometry(0, photoCard_->height() - bh - 2 * margin, photoCard_->width(), bh);
    bar_->show();
    nextButton_ = bar_->button(0);
    leaveButton_ = bar_->button(1);
    // Next sits left of the card's centre and Leave right of it. Each is a quarter of the card
    // wide, with 2 margins between them.
    nextButton_->setGeometry(photoCard_->width() / 2 - photoCard_->width() / 4 - margin, 0, photoCard_->width() / 4, bh);
    leaveButton_->setGeometry(photoCard_->width() / 2 + margin, 0, photoCard_->width() / 4, bh);
    photoCard_->hide();

    // readParts has to run before generateSentence, because the sentence indexes into the shuffled
    // orders.
    connect(startButton_, &QPushButton::clicked, this, [this] {
        introPanel_->hide();
        photoCard_->show();
        nextButton_->setFocus();
        readParts();
        generateSentence();
    });
    connect(nextButton_, &QPushButton::clicked, this, &StoryGenerator::generateSentence);
    connect(leaveButton_, &QPushButton::clicked, this, &QDialog::close);

    bool read = false;
    parts_ = storyParts(services::plainLines(state_, state_.currentDataFile, &read));
    // A section without parts could never make a sentence.
    if (!read || parts_[0].isEmpty() || parts_[1].isEmpty() || parts_[2].isEmpty()) {
        platform::messages().information(QStringLiteral("Filen ") + state_.currentDataFile + QStringLiteral(" finns inte eller är felaktig"));
        startButton_->setEnabled(false);
        // The close is queued to the event loop rather than done in the constructor, so it takes
        // effect after construction has returned.
        QTimer::singleShot(0, this, &QDialog::close);
    }
}

// The focus goes to whichever panel is showing.
void StoryGenerator::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    activateWindow();
    (introPanel_->isVisible() ? startButton_ : nextButton_)->setFocus();
}

// Each section gets the indices 0 to n−1 in shuffled order; for example, 3 parts might give
// {2,0,1}. The counter starts again at 0.
void StoryGenerator::readParts()
{
    // An order of the form's own: the exercises' draws stay as they are.
    counter_ = 0;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        orders_[i].resize(std::size_t(parts_[i].size()));
        std::iota(orders_[i].begin(), orders_[i].end(), 0);
        std::shuffle(orders_[i].begin(), orders_[i].end(), random_);
    }
}

void StoryGenerator::generateSentence()
{
    // When the counter reaches the size of any section, all orders are shuffled again. With
    // sections of 4, 6 and 5 lines, this happens after 4 sentences, so no part repeats within a
    // pass.
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (counter_ >= int(orders_[i].size())) {
            readParts();
            break;
        }
    const auto part = [this](std::size_t i) { return parts_[i].value(orders_[i][std::size_t(counter_)]); };
    sentenceLabel_->setText(part(0) + QLatin1Char(' ') + part(1) + QLatin1Char(' ') + part(2) + QLatin1Char('.'));
    ++counter_;
    // The remark and the round limit both use counter_, which readParts sets back to 0 whenever
    // the orders are shuffled again.
    remarkLabel_->setText(storyRemark(counter_));
    if (counter_ >= kStoryRound)
        close();
}

QString StoryGenerator::sentence() const { return sentenceLabel_->text(); }
QString StoryGenerator::remark() const { return remarkLabel_->text(); }

// The card's button bar gets the key first, Escape closes the dialog, and other keys go to
// QDialog.
void StoryGenerator::keyPressEvent(QKeyEvent *e)
{
    if (bar_->pressKey(e))
        return;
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

// Registration runs during static initialisation; the flag is kept only so that the call is made.
[[maybe_unused]] const bool kRegistered = core::registerForm("StoryGenerator", [](ProgramState &s, QWidget *parent) {
    return new StoryGenerator(s, parent);
});

} // namespace
} // namespace listening
