/*
 * Runs the Be-game, a race in which one to three players take turns choosing, from a row of word
 * buttons, the word that fills the gap in a sentence drawn from the current data file, and a right
 * choice moves that player's car towards the goal. The constructor builds every widget on a 4:3
 * stage, lays them out in multiples of unit_ and reads the offered words from the data file. Play
 * then runs resetGame, choosePlayers, the name fields, startWithNames, lineUpCars and
 * goToNextItem, and each answer goes through judgeOption and the ticking onTick until showEnd and
 * closeRaceEnd. The shared phase_ decides which clicks, keys and ticks are acted on, and BeRace
 * keeps the turns, positions and times. The game is registered under the name "BeGame" so that the
 * menus can open it.
 */
#include "games/BeGame.h"

#include "controls/Look.h"
#include "controls/OptionRow.h"
#include "controls/SummaryBar.h"
#include "core/Catalogue.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "games/RecordTable.h"
#include "games/RecordWindow.h"
#include "platform/Clock.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "services/AnswerChecking.h"
#include "services/DataFiles.h"
#include "services/FileLocation.h"
#include "services/PersonNames.h"
#include "services/PictureFiles.h"
#include "services/RandomDraws.h"
#include "services/Scrambling.h"
#include "services/TextLayout.h"

#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace games {

using namespace look;

namespace {

// The right word stays on show this long after a wrong answer. The game's
// own wait: the setting for the exercises is the pupil's, not the game's.
constexpr qint64 kWrongPauseMs = 2000;
// How fast a car runs, in pixels of the design's 640 × 480 per millisecond:
// a quick answer's run of about a hundred pixels takes a third of a second.
constexpr double kCarSpeed = 0.3;
// The car moves with the clock; the timer only asks where it should be now.
constexpr int kTickMs = 15;
// Sentence type, and the type the sentence's lines are measured in.
constexpr int kSentencePt = 18;
// Example with a stage 640 wide, unit_ 8 and scale 100: placeSentence's room is (640 - 56) * 100 /
// 100 * 14 / 18 = 454 pixels of the measured type.
constexpr int kMeasuredPt = 14;

const QColor kTrackGrey(128, 128, 128);
// Indexed by player number minus one. A car is drawn in its colour only when no picture file was
// found for it.
const std::array<QColor, kMaxPlayers> kCarColours{QColor(200, 30, 30), QColor(30, 80, 210), QColor(20, 140, 40)};
const std::array<const char *, kMaxPlayers> kCarNames{"car1", "car2", "car3"};
const std::array<const char *, kMaxPlayers> kNamePanelNames{"namePanel1", "namePanel2", "namePanel3"};

// The start panel (players and their names) is the interface, in Swedish;
// the race itself is the English exercise.
QString playerCaption(int n) { return QStringLiteral("Spelare %1").arg(n); }

// The largest size from `pt` down at which `text` fits `width` × `height`.
QFont fitted(QFont f, int px, const QStringList &texts, int width, int height)
{
    // Steps down one pixel at a time and stops at the first size where every text fits the width
    // and one line's height fits the height. Example: if 32 px is too wide and 31 px fits, the
    // font comes back at 31. If nothing fits above 6, the loop runs out with px at 6.
    for (; px > 6; --px) {
        f.setPixelSize(px);
        const QFontMetrics fm(f);
        const bool fits = std::all_of(texts.begin(), texts.end(), [&](const QString &t) { return fm.horizontalAdvance(t) <= width; });
        if (fits && fm.height() <= height)
            break;
    }
    // After a break px is the fitting size; after the loop runs out it is the floor of 6, whether
    // or not the text fits there.
    f.setPixelSize(px);
    return f;
}

// Only turns the Latin-1 object name into a QString for raisedPanel.
QFrame *panel(QWidget *parent, const char *name, const QColor &colour, int lineWidth = 2)
{
    return raisedPanel(parent, QString::fromLatin1(name), colour, lineWidth);
}

} // namespace

CarPicture::CarPicture(QWidget *parent, const QImage &picture, const QColor &colour)
    : QWidget(parent), picture_(picture), colour_(colour)
{
    // Mouse events go to the widgets beneath the car, so a car lying over the track never catches
    // a click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A loaded picture is drawn alone. Without one, a car is drawn whose every coordinate is a
// fraction of the widget's width or height, so it follows any size that layOut gives it.
void CarPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width(), h = height();
    if (!picture_.isNull()) {
        // Example: a 100 × 50 picture in a 70 × 30 car widget is scaled to 60 × 30 and drawn from
        // x 5, centred.
        const QSize fit = picture_.size().scaled(size(), Qt::KeepAspectRatio);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint((width() - fit.width()) / 2, (height() - fit.height()) / 2), fit), picture_);
        return;
    }
    // A plain car seen from the side, facing the goal.
    const QPen outline(QColor(40, 40, 40), std::max(1.0, h / 40));
    p.setPen(outline);
    QPainterPath cabin;
    cabin.moveTo(w * 0.22, h * 0.42);
    cabin.lineTo(w * 0.32, h * 0.10);
    cabin.lineTo(w * 0.62, h * 0.10);
    cabin.lineTo(w * 0.76, h * 0.42);
    cabin.closeSubpath();
    p.setBrush(colour_.darker(115));
    p.drawPath(cabin);
    p.setBrush(QColor(190, 225, 250)); // the windows
    p.drawPolygon(QPolygonF{QPointF(w * 0.29, h * 0.40), QPointF(w * 0.35, h * 0.17), QPointF(w * 0.46, h * 0.17), QPointF(w * 0.46, h * 0.40)});
    p.drawPolygon(QPolygonF{QPointF(w * 0.50, h * 0.40), QPointF(w * 0.50, h * 0.17), QPointF(w * 0.60, h * 0.17), QPointF(w * 0.69, h * 0.40)});
    p.setBrush(colour_);
    p.drawRoundedRect(QRectF(w * 0.02, h * 0.40, w * 0.96, h * 0.36), h * 0.12, h * 0.12);
    p.setBrush(QColor(255, 240, 120)); // the headlight
    p.drawEllipse(QRectF(w * 0.91, h * 0.46, w * 0.05, h * 0.10));
    // Two wheels at a quarter and three quarters of the width, centred at 78% of the height. Each
    // has a radius of 19% of the height and a grey hub of 45% of that radius.
    for (const double x : {0.24, 0.76}) {
        const double r = h * 0.19;
        p.setBrush(QColor(30, 30, 30));
        p.drawEllipse(QPointF(w * x, h * 0.78), r, r);
        p.setBrush(QColor(190, 190, 190));
        p.drawEllipse(QPointF(w * x, h * 0.78), r * 0.45, r * 0.45);
    }
}

// Every widget is made here and hidden or shown later by resetGame, lineUpCars and showEnd. The
// stage and unit sizes are fixed once, for the dialog's whole life.
BeGame::BeGame(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state)
{
    setObjectName(QStringLiteral("BeGame"));
    setWindowTitle(QStringLiteral("Vistra"));
    const QSize screen = platform::screenSize();
    setGeometry(QRect(platform::screenOrigin(), screen));
    paintBackground(this, kFace);
    // A scale of 0 in the state counts as 100%.
    scale_ = state_.scalePercent ? state_.scalePercent : 100;
    // A margin unit of 0 falls back to the measured width of "L" in the game's 12-point type.
    const int mu = state_.marginUnit ? state_.marginUnit : services::textWidth(arialPoints(12, true), QStringLiteral("L"));
    // unit_ is floored at 4 pixels, because many lengths below are unit_ / 2 or unit_ / 4 and must
    // not shrink to nothing.
    unit_ = std::max(4, platform::scaled(mu, scale_));
    // The design is laid out on the screen's 4:3 part; on a wide screen the
    // face colour fills the bands beside it.
    stage_ = new QWidget(this);
    stage_->setObjectName(QStringLiteral("Stage"));
    stage_->setGeometry(platform::designRect(screen));
    stageWidth_ = stage_->width();
    stageHeight_ = stage_->height();

    // The program number comes from the data file's name. It is kept in the state as a 16-bit
    // value, which placeSentence reads back for the exercise point size.
    program_ = core::programNumberOf(state_.currentDataFile);
    state_.programNumber = static_cast<std::uint16_t>(program_);

    titleBox_ = new RoundedBox(stage_, kBlue);
    titleBox_->setObjectName(QStringLiteral("titleBox"));
    titleLabel_ = makeLabel(titleBox_, QStringLiteral("Label1"), points(24), kYellow);
    titleLabel_->setText(QStringLiteral("THE BE-GAME"));
    levelLabel_ = makeLabel(titleBox_, QStringLiteral("r1"), points(14), kYellow);
    levelLabel_->setText(beGameLevel(program_));
    for (QLabel *l : {titleLabel_, levelLabel_})
        l->setAlignment(Qt::AlignCenter);
    instructionLabel_ = makeLabel(stage_, QStringLiteral("InstruktionsLabel"), points(13), kGreen);
    // The buttons answer to the keys 1 to 3 as well.
    instructionLabel_->setText(QStringLiteral("Click with the mouse or press 1, 2 or 3."));

    trackPanel_ = panel(stage_, "Panel14", kTrackGrey, 1);
    goalLine_ = panel(stage_, "Panel13", kYellow, 0);
    goalLabel_ = makeLabel(stage_, QStringLiteral("Panel16"), points(12), Qt::black);
    goalLabel_->setText(QStringLiteral("GOAL"));
    goalLabel_->setAlignment(Qt::AlignCenter);
    goalLabel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    paintBackground(goalLabel_, kYellow);

    // The car pictures are looked for as BIL1.BMP to BIL3.BMP in the BILD folder. An empty path
    // gives a null image, and CarPicture then draws its own car.
    for (int i = 0; i < kMaxPlayers; ++i) {
        const QString picture = files::locate(state_, QStringLiteral("BILD"), QStringLiteral("BIL%1.BMP").arg(i + 1));
        cars_[i] = new CarPicture(stage_, picture.isEmpty() ? QImage() : services::loadPicture(picture), kCarColours[i]);
        cars_[i]->setObjectName(QString::fromLatin1(kCarNames[i]));
        namePanels_[i] = panel(stage_, kNamePanelNames[i], kFace);
        nameLabels_[i] = makeLabel(namePanels_[i], QStringLiteral("NamnLabel%1").arg(i + 1), points(22), kNavy);
        timePanels_[i] = panel(stage_, QStringLiteral("timePanel%1").arg(i + 1).toLatin1().constData(), kFace);
        timeLabels_[i] = makeLabel(timePanels_[i], QStringLiteral("timeLabel%1").arg(i + 1), points(22), kNavy);
    }

    // The gap line is built from three labels (before, gap, after) so that the word in the gap can
    // change alone. A second line of a two-line sentence goes in otherLineLabel_.
    const QFont sentence = points(kSentencePt);
    otherLineLabel_ = makeLabel(stage_, QStringLiteral("Label3"), sentence, kNavy);
    beforeGapLabel_ = makeLabel(stage_, QStringLiteral("Label4"), sentence, kNavy);
    gapLabel_ = makeLabel(stage_, QStringLiteral("Label5"), sentence, kBlue);
    afterGapLabel_ = makeLabel(stage_, QStringLiteral("Label6"), sentence, kNavy);

    answerRow_ = new OptionRow(stage_, kBeButtons, QStringLiteral("Panel"), 2);
    answerRow_->setObjectName(QStringLiteral("Panel1"));
    answerRow_->setCaptionColour(Qt::black);
    connect(answerRow_, &OptionRow::chosen, this, &BeGame::judgeOption);
    connect(answerRow_, &OptionRow::pauseAsked, this, &BeGame::passTurn); // a right click on a button
    // Hovering previews an option in the gap, but only while a question is asked and never while a
    // wrong answer's right word is on show in red. The index k is 1-based; value() gives an empty
    // string for an index out of range.
    connect(answerRow_, &OptionRow::hovered, this, [this](int k) {
        if (!wrongShown_ && phase_ == Phase::Asking)
            showInGap(offered_.value(k - 1), kBlue);
    });

    startPanel_ = panel(stage_, "Panel11", kFace, 3);
    playerCountLabel_ = makeLabel(startPanel_, QStringLiteral("Label9"), points(16), kNavy);
    playerCountLabel_->setText(QStringLiteral("Hur många spelare?"));
    for (int i = 0; i < kMaxPlayers; ++i) {
        countButtons_[i] = makeButton(startPanel_, QStringLiteral("Button%1").arg(i + 3), QString::number(i + 1), points(16));
        // Button i shows the count i + 1 and chooses that many players.
        connect(countButtons_[i], &QPushButton::clicked, this, [this, i] { choosePlayers(i + 1); });
    }
    namesPanel_ = panel(startPanel_, "Panel15", kPaleYellow, 2);
    namesPromptLabel_ = makeLabel(namesPanel_, QStringLiteral("Label13"), points(14), kNavy);
    for (int i = 0; i < kMaxPlayers; ++i) {
        playerLabels_[i] = makeLabel(namesPanel_, QStringLiteral("Label%1").arg(14 + i), points(12), kNavy);
        playerLabels_[i]->setText(playerCaption(i + 1));
        edits_[i] = new QLineEdit(namesPanel_);
        edits_[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edits_[i]->setFont(points(14));
        // The field takes kNameFieldLength characters, while storableName keeps at most
        // kMaxPlayerName of them.
        edits_[i]->setMaxLength(kNameFieldLength);
        // The filter lets eventFilter catch Enter in each name field before the dialog sees it.
        edits_[i]->installEventFilter(this);
    }
    // Enter on the focused button starts the race.
    startButton_ = makeButton(namesPanel_, QStringLiteral("Button6"), QStringLiteral("&Starta"), points(14), true);
    connect(startButton_, &QPushButton::clicked, this, &BeGame::startWithNames);

    endPanel_ = panel(stage_, "endPanel", kYellow, 3);
    endLabel_ = makeLabel(endPanel_, QStringLiteral("endLabel"), points(18), kNavy);
    endButton_ = makeButton(stage_, QStringLiteral("endButton"), QStringLiteral("OK"), points(14), true);
    connect(endButton_, &QPushButton::clicked, this, &BeGame::closeRaceEnd);

    // The pause bar's first button only hides the bar and play goes on; the second rejects the
    // dialog.
    pauseBar_ = new SummaryBar(stage_, QStringLiteral("Panel10"),
                             {{QStringLiteral("Button1"), QString::fromUtf8("&Fortsätt")},
                              {QStringLiteral("Button2"), QStringLiteral("&Avbryt")}},
                             {points(12), std::max(2, unit_ / 4), kNavy, 2});
    continueButton_ = pauseBar_->button(0);
    leaveButton_ = pauseBar_->button(1);
    connect(continueButton_, &QPushButton::clicked, pauseBar_, &QWidget::hide);
    connect(leaveButton_, &QPushButton::clicked, this, &QDialog::reject);

    // The timer only drives the car's run. It is started by judgeOption and stopped by onTick,
    // goToNextItem, resetGame and showEnd.
    tickTimer_ = new QTimer(this);
    tickTimer_->setObjectName(QStringLiteral("Timer1"));
    tickTimer_->setInterval(kTickMs);
    tickTimer_->setTimerType(Qt::PreciseTimer);
    connect(tickTimer_, &QTimer::timeout, this, &BeGame::onTick);

    // layOut must run before anything that uses trackTop_, carW_, carH_ or goalLeft_.
    layOut();
    // readChoices has already shown its message on failure. refused_ then blocks choosePlayers as
    // well.
    refused_ = !readChoices();
    // state_.playerNames is indexed from 1, so field i shows name i + 1.
    for (int i = 0; i < kMaxPlayers; ++i)
        edits_[i]->setText(state_.playerNames[i + 1]);
    playerCount_ = 1;
    resetGame();
    if (refused_) {
        // Nothing to play: the message has said why, and the game goes.
        startPanel_->hide();
        // The zero-time single shot rejects once the event loop runs, after the constructor has
        // returned, so the dialog is never closed while it is still being built.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

// Points become pixels at 4/3 before scaling: 18 pt gives 24 px at 100%. The result is never under
// 6 px.
QFont BeGame::points(int pt) const
{
    return arialPixels(std::max(6, platform::scaled(pt * 4 / 3, scale_)), true);
}

// The lanes stack down from trackTop_, each one car high with half-unit gaps. Example with unit_ 8
// and carH_ 24: player 1 at trackTop_ + 4, player 2 at + 32 and player 3 at + 60.
int BeGame::carTop(int player) const
{
    const int gap = unit_ / 2;
    return trackTop_ + gap + (player - 1) * (carH_ + gap);
}

// Fixes carW_, carH_, trackTop_, trackBottom_ and goalLeft_, which carTop, lineUpCars,
// placeButtons, placeSentence and onTick all read.
void BeGame::layOut()
{
    // Title.
    const int titleW = 30 * unit_, titleH = 6 * unit_;
    titleBox_->setGeometry((stageWidth_ - titleW) / 2, unit_ / 2, titleW, titleH);
    titleLabel_->setFont(fitted(titleLabel_->font(), titleLabel_->font().pixelSize(), {titleLabel_->text()}, titleW - 2 * unit_, 3 * unit_ + unit_ / 2));
    titleLabel_->setGeometry(0, unit_ / 2, titleW, 3 * unit_ + unit_ / 2);
    levelLabel_->setFont(fitted(levelLabel_->font(), levelLabel_->font().pixelSize(), {levelLabel_->text()}, titleW - 2 * unit_, 2 * unit_));
    levelLabel_->setGeometry(0, 4 * unit_, titleW, 2 * unit_);
    instructionLabel_->adjustSize();
    instructionLabel_->move(3 * unit_, titleBox_->geometry().bottom() + unit_ / 2);

    // From the bottom up: the bar, the end panel, the track with its three lanes.
    const int barH = 4 * unit_;
    pauseBar_->setGeometry(unit_, stageHeight_ - unit_ / 3 - barH, stageWidth_ - 2 * unit_, barH);
    const int bw = 14 * unit_, bh = barH - unit_;
    continueButton_->setGeometry(pauseBar_->width() / 2 - bw - unit_ / 2, unit_ / 2, bw, bh);
    leaveButton_->setGeometry(pauseBar_->width() / 2 + unit_ / 2, unit_ / 2, bw, bh);

    carW_ = 7 * unit_;
    carH_ = 3 * unit_;
    // The track ends seven units above the pause bar, which leaves the room for the end panel and
    // its button.
    trackBottom_ = pauseBar_->y() - 7 * unit_;
    // The track is tall enough for all kMaxPlayers lanes plus their gaps. With unit_ 8 that is 4 +
    // 3 × (24 + 4) = 88 pixels.
    trackTop_ = trackBottom_ - (unit_ / 2 + kMaxPlayers * (carH_ + unit_ / 2));
    trackPanel_->setGeometry(unit_, trackTop_, stageWidth_ - 2 * unit_, trackBottom_ - trackTop_);
    // The goal stands a car's width plus two units before the track's right end, so that a car can
    // run on past it.
    goalLeft_ = trackPanel_->geometry().right() + 1 - carW_ - 2 * unit_;
    goalLine_->setGeometry(goalLeft_, trackTop_, std::max(2, unit_ / 2), trackPanel_->height());
    const QFontMetrics goal(goalLabel_->font());
    const int gw = goal.horizontalAdvance(goalLabel_->text()) + unit_, gh = goal.height() + unit_ / 2;
    // The label is centred over the goal line and sits just above the track.
    goalLabel_->setGeometry(goalLeft_ + goalLine_->width() / 2 - gw / 2, trackTop_ - gh, gw, gh);

    for (int i = 0; i < kMaxPlayers; ++i) {
        const int top = carTop(i + 1);
        cars_[i]->setGeometry(12 * unit_, top, carW_, carH_);
        namePanels_[i]->setGeometry(unit_ / 2, top, 10 * unit_, carH_);
        timePanels_[i]->setGeometry(10 * unit_ + unit_, top, 15 * unit_, carH_);
    }

    const int endTop = trackBottom_ + unit_ / 2;
    // The end panel is six units tall at most, but never runs into the pause bar.
    const int endH = std::min(6 * unit_, pauseBar_->y() - unit_ / 3 - endTop);
    endPanel_->setGeometry(unit_, endTop, 44 * unit_, endH);
    endButton_->setGeometry(46 * unit_, endTop, 10 * unit_, endH);

    // The start panel: how many players, then their names.
    playerCountLabel_->adjustSize();
    playerCountLabel_->move(2 * unit_, unit_ + unit_ / 2);
    const int cb = std::max(3 * unit_, QFontMetrics(countButtons_[0]->font()).height() + unit_);
    int x = playerCountLabel_->geometry().right() + 2 * unit_;
    for (QPushButton *b : countButtons_) {
        b->setGeometry(x, playerCountLabel_->y() + (playerCountLabel_->height() - cb) / 2, cb + unit_, cb);
        x += cb + 2 * unit_;
    }
    // The start panel is 40 units wide unless the count buttons reach further.
    const int panelW = std::max(40 * unit_, x + unit_);
    namesPromptLabel_->setGeometry(unit_, unit_ / 2, panelW - 4 * unit_, QFontMetrics(namesPromptLabel_->font()).height() + unit_ / 2);
    const int editH = std::max(3 * unit_, QFontMetrics(edits_[0]->font()).height() + unit_ / 2);
    const int step = editH + unit_ / 2;
    int y = namesPromptLabel_->geometry().bottom() + unit_ / 2;
    for (int i = 0; i < kMaxPlayers; ++i) {
        playerLabels_[i]->adjustSize();
        playerLabels_[i]->move(2 * unit_, y + (editH - playerLabels_[i]->height()) / 2);
        edits_[i]->setGeometry(12 * unit_, y, 20 * unit_, editH);
        y += step;
    }
    startButton_->setGeometry(12 * unit_, y + unit_ / 2, 12 * unit_, editH);
    const int top = titleBox_->geometry().bottom() + unit_;
    // The names panel starts below the row of count buttons, and its height ends one unit under
    // the Start button.
    namesPanel_->setGeometry(unit_, cb + 2 * unit_ + unit_ / 2, panelW - 2 * unit_, startButton_->geometry().bottom() + unit_);
    startPanel_->setGeometry((stageWidth_ - panelW) / 2, top, panelW, namesPanel_->geometry().bottom() + unit_);
}

// Returns false, after a message, when the file cannot be found or opened or when collectBeChoices
// refuses it. Broken items only draw a message: the game goes on and drawItem skips them.
bool BeGame::readChoices()
{
    const QString &file = state_.currentDataFile;
    const QString path = files::locate(state_, QStringLiteral("DATA"), file);
    // The QFile serves only to test that the file opens; the lines themselves are read by
    // forEachItem.
    if (QFile f(path); path.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        platform::messages().information(services::fileMessage(state_, QStringLiteral("DATA"), file));
        return false;
    }
    QList<BeLine> lines;
    services::forEachItem(state_, file, [&](int item, int line, const QString &text) {
        // Each line is unscrambled before collectBeChoices looks at it.
        lines.push_back({item, line, services::unscrambleLine(text)});
    });
    const BeChoices c = collectBeChoices(lines);
    if (!c.refusal.isEmpty()) {
        platform::messages().information(QStringLiteral("Filen ") + files::shown(path)
                                         + QString::fromUtf8(" kan inte användas i Be-spelet.\n") + c.refusal);
        return false;
    }
    if (!c.broken.isEmpty())
        platform::messages().information(services::brokenItemsMessage(state_, file, c.broken, false));
    words_ = c.words;
    brokenItems_ = c.brokenItems;
    return true;
}

// Returns to choosing players. The constructor calls it, and closeRaceEnd calls it after a race,
// so that the start panel stands behind the record window.
void BeGame::resetGame()
{
    tickTimer_->stop();
    phase_ = Phase::Choosing;
    wrongShown_ = false;
    for (QWidget *w : std::initializer_list<QWidget *>{answerRow_, otherLineLabel_, beforeGapLabel_, gapLabel_, afterGapLabel_, instructionLabel_, trackPanel_, goalLine_,
                                                       goalLabel_, endPanel_, endButton_, namesPanel_, startButton_})
        w->hide();
    for (int i = 0; i < kMaxPlayers; ++i) {
        cars_[i]->hide();
        namePanels_[i]->hide();
        timePanels_[i]->hide();
    }
    startPanel_->show();
    countButtons_[0]->setFocus();
}

void BeGame::choosePlayers(int count)
{
    // Keys and buttons can both call this, so anything outside the choosing phase, or for a
    // refused file, is ignored.
    if (phase_ != Phase::Choosing || refused_)
        return;
    playerCount_ = std::clamp(count, 1, kMaxPlayers);
    namesPromptLabel_->setText(playerCount_ == 1 ? QStringLiteral("Skriv in ditt namn") : QStringLiteral("Skriv in era namn"));
    for (int i = 0; i < kMaxPlayers; ++i) {
        playerLabels_[i]->setVisible(i < playerCount_);
        edits_[i]->setVisible(i < playerCount_);
    }
    // Start stays hidden until Enter is pressed in the last player's field (see nameEntered).
    startButton_->hide();
    namesPanel_->show();
    edits_[0]->setFocus();
    edits_[0]->selectAll();
}

// The name of a field as the record table will keep it, or "" after telling
// why the table cannot keep it (the field keeps the focus to be mended).
QString BeGame::storableName(int field)
{
    // field is 1-based. An empty name gives "" with no message, because startWithNames gives its
    // own.
    QLineEdit *edit = edits_[field - 1];
    const QString name = services::normalisedName(edit->text());
    if (name.isEmpty())
        return {};
    if (const QString problem = services::nameProblem(name); !problem.isEmpty()) {
        platform::messages().information(problem);
        edit->setFocus();
        return {};
    }
    return name.left(kMaxPlayerName);
}

// Enter in a name field stores the name at once and moves on. Since field is 1-based,
// edits_[field] is the next field. Example with two players: Enter in field 1 focuses field 2, and
// Enter in field 2 shows Start.
void BeGame::nameEntered(int field)
{
    const QString name = storableName(field);
    if (name.isEmpty())
        return;
    state_.playerNames[field] = name;
    if (field < playerCount_) {
        edits_[field]->setFocus();
        edits_[field]->selectAll();
    } else {
        startButton_->show();
        startButton_->setFocus();
    }
}

void BeGame::startWithNames()
{
    if (phase_ != Phase::Choosing)
        return;
    // The names in the fields are the ones that race, also one changed
    // without Enter; a car without a name cannot win a place in the table.
    for (int i = 0; i < playerCount_; ++i) {
        // The empty test comes first, so an empty field gets its own message here; storableName
        // gives no message for an empty name.
        if (services::normalisedName(edits_[i]->text()).isEmpty()) {
            platform::messages().information(QString::fromUtf8("Skriv in ett namn för spelare %1 innan loppet börjar.").arg(i + 1));
            edits_[i]->setFocus();
            return;
        }
        const QString name = storableName(i + 1);
        if (name.isEmpty())
            return;
        names_[i] = name;
        state_.playerNames[i + 1] = names_[i];
    }
    // lineUpCars starts the race, and only then does goToNextItem's running() test let a question
    // through.
    lineUpCars();
    goToNextItem();
}

void BeGame::lineUpCars()
{
    startPanel_->hide();
    for (int i = 0; i < kMaxPlayers; ++i) {
        timePanels_[i]->hide();
        const bool playing = i < playerCount_;
        cars_[i]->setVisible(playing);
        namePanels_[i]->setVisible(playing);
        cars_[i]->move(12 * unit_, carTop(i + 1));
        nameLabels_[i]->setText(playing ? names_[i] : QString());
    }
    // One size for every name, the largest at which the longest fits its panel.
    QStringList shown;
    for (int i = 0; i < playerCount_; ++i)
        shown << names_[i];
    // Every name gets one font, the largest at which all names fit eight units of the ten-unit
    // panel and one car height.
    const QFont nameFont = fitted(points(22), points(22).pixelSize(), shown, 8 * unit_, carH_);
    for (int i = 0; i < kMaxPlayers; ++i) {
        nameLabels_[i]->setFont(nameFont);
        nameLabels_[i]->adjustSize();
        nameLabels_[i]->move(unit_ / 2, (carH_ - nameLabels_[i]->height()) / 2);
    }
    trackPanel_->show();
    goalLine_->show();
    goalLabel_->show();
    instructionLabel_->show();
    // The cars are raised over the track panel, and the goal label over the cars.
    for (int i = 0; i < kMaxPlayers; ++i)
        cars_[i]->raise();
    goalLabel_->raise();
    BeRace::Track track;
    track.startLeft = 12 * unit_;
    track.base = 10 * unit_;
    // Points carry a car as far on every screen, so a race is as long on a
    // large screen as on a small one.
    track.pixelsPerPoint = 2.0 * scale_ / 100.0;
    track.goalX = goalLeft_ + carW_ - 12 * unit_;
    race_.start(playerCount_, track);
    // Player 1's name panel is lit for the first turn.
    paintNamePanels(1);
}

// lit is a player number from 1; 0 lights none.
void BeGame::paintNamePanels(int lit)
{
    for (int i = 0; i < kMaxPlayers; ++i)
        paintBackground(namePanels_[i], i + 1 == lit ? kYellow : kFace);
}

// Draws at most itemCounts[f] times, clamped to 1 … kRandomRange. Known broken numbers are
// skipped. An item whose first field fails beItemFault joins brokenItems_, so it is never read
// again. Returns false when every try lands on a broken item.
bool BeGame::drawItem()
{
    const int f = state_.dataFileIndex;
    const int tries = std::clamp(state_.itemCounts[f], 1, ProgramState::kRandomRange);
    for (int t = 0; t < tries; ++t) {
        const int n = services::drawItemNumber(state_, state_.drawPositions[f], f);
        if (brokenItems_.contains(n))
            continue;
        item_ = services::readItem(state_, state_.currentDataFile, n);
        if (beItemFault(item_.field(1)).isEmpty())
            return true;
        brokenItems_.insert(n);
    }
    return false;
}

void BeGame::goToNextItem()
{
    // After the race has ended, no further question is set.
    if (!race_.running())
        return;
    tickTimer_->stop();
    for (QLabel *l : {otherLineLabel_, beforeGapLabel_, gapLabel_, afterGapLabel_}) {
        l->clear();
        l->hide();
    }
    // The player whose turn it is gets the lit name panel.
    paintNamePanels(race_.current());
    if (!drawItem())
        return;
    sentence_ = item_.field(1);
    right_ = gapWordOf(sentence_);
    // A sentence that begins with its gap asks for a capital.
    const bool first = services::markedParts(sentence_)[0].trimmed().isEmpty();
    offered_.clear();
    for (const QString &w : words_)
        offered_ << (first ? capitalised(w) : w);
    placeButtons();
    placeSentence(sentence_);
    // The gap stays empty until the mouse is on a word: filled with the first
    // word it would show a wrong sentence ("She am our maths teacher.").
    showInGap(QStringLiteral("____"), kBlue);
    // light(0) clears any button lit after the last wrong answer.
    answerRow_->light(0);
    answerRow_->setEnabled(true);
    answerRow_->show();
    wrongShown_ = false;
    // The question's time runs from here; questionHundredths measures against it.
    questionStart_ = platform::steadyMs();
    phase_ = Phase::Asking;
}

void BeGame::placeButtons()
{
    const QFont f = points(16);
    // The padding is a space's width plus a unit and a half.
    const int pad = QFontMetrics(f).horizontalAdvance(QLatin1Char(' ')) + 3 * unit_ / 2;
    // The row keeps clear of "GOAL", which stands at the same height.
    const int maxWidth = goalLabel_->x() - 4 * unit_;
    answerRow_->setOptions(offered_, f, pad, 3 * unit_ / 2, 0, maxWidth);
    // The row sits above the track by a quarter more than its own height.
    answerRow_->move(3 * unit_, trackTop_ - answerRow_->height() * 5 / 4);
}

void BeGame::placeSentence(const QString &sentence)
{
    const int left = 3 * unit_;
    // The lines are measured in the design's type: the room shrinks as the sentence's type grows.
    const int room = (stageWidth_ - 7 * unit_) * 100 / scale_ * kMeasuredPt / kSentencePt;
    const QStringList lines = services::breakIntoLines(sentence, room, 2, services::exercisePointSize(state_.programNumber));
    const QString l1 = lines[0].trimmed(), l2 = lines[1].trimmed();
    const int step = QFontMetrics(beforeGapLabel_->font()).height() * 4 / 3;
    const int lower = answerRow_->y() - step, upper = lower - step;
    QString gapLine = l1, otherLine;
    // A one-line sentence goes on the lower row, just above the buttons. With two lines the first
    // always stays above the second: the line holding '<' is the gap line, wherever it falls.
    int gapTop = lower, otherTop = upper;
    if (!l2.isEmpty()) {
        if (l1.contains(QLatin1Char('<'))) {
            otherLine = l2;
            gapTop = upper;
            otherTop = lower;
        } else {
            gapLine = l2;
            otherLine = l1;
        }
    }
    const auto parts = services::markedParts(gapLine);
    beforeGapLabel_->setText(parts[0]);
    beforeGapLabel_->adjustSize();
    beforeGapLabel_->move(left, gapTop);
    // The label is hidden when empty, but its position stays the anchor for showInGap.
    beforeGapLabel_->setVisible(!parts[0].isEmpty());
    // The after-gap label is moved only by showInGap, once the gap's word is known.
    afterGapLabel_->setText(parts[2]);
    afterGapLabel_->adjustSize();
    afterGapLabel_->show();
    gapLabel_->show();
    otherLineLabel_->setText(otherLine);
    otherLineLabel_->adjustSize();
    otherLineLabel_->move(left, otherTop);
    otherLineLabel_->setVisible(!otherLine.isEmpty());
}

void BeGame::showInGap(const QString &word, const QColor &colour)
{
    // Placed by the texts' advances, so that the blank before the gap shows.
    const QFontMetrics fm(beforeGapLabel_->font());
    // Uses the texts' advances rather than the labels' widths, so a blank at the end of the text
    // before the gap keeps its room.
    const int x = beforeGapLabel_->x() + (beforeGapLabel_->text().isEmpty() ? 0 : fm.horizontalAdvance(beforeGapLabel_->text()));
    setTextColour(gapLabel_, colour);
    gapLabel_->setText(word);
    gapLabel_->adjustSize();
    gapLabel_->move(x, beforeGapLabel_->y());
    afterGapLabel_->move(x + fm.horizontalAdvance(word), beforeGapLabel_->y());
}

qint64 BeGame::questionHundredths() const
{
    // Hundredths of a second, never negative. Example: 2345 ms gives 234.
    return std::max<qint64>(0, platform::steadyMs() - questionStart_) / 10;
}

void BeGame::judgeOption(int k)
{
    // No click counts between questions: a click in the pause after a wrong
    // answer would be judged as the next player's on the old sentence.
    if (phase_ != Phase::Asking || k < 1 || k > offered_.size())
        return;
    const qint64 elapsed = questionHundredths();
    const bool right =
        services::judgeAnswer(right_, item_.alternatives(), offered_[k - 1], services::Comparison::AnyLetterCase).isRight();
    const BeRace::Move m = race_.answer(right, elapsed);
    look::announceVerdict(this, right, right_);
    answerRow_->setEnabled(false);
    wrongShown_ = !right;
    const qint64 now = platform::steadyMs();
    if (right) {
        nextQuestionAt_ = now;
    } else {
        showInGap(right_, kRed);
        // The button whose word matches the right word, ignoring case, is lit. With several
        // matches the last is lit; with none, none is.
        int lit = 0;
        for (int i = 0; i < offered_.size(); ++i)
            if (offered_[i].compare(right_, Qt::CaseInsensitive) == 0)
                lit = i + 1;
        answerRow_->light(lit);
        // A right answer goes on as soon as the car arrives. A wrong one keeps the right word on
        // show for two more seconds.
        nextQuestionAt_ = now + kWrongPauseMs;
    }
    movingPlayer_ = m.player;
    moveFrom_ = m.from;
    moveTo_ = m.to;
    moveStart_ = now;
    phase_ = Phase::Moving;
    tickTimer_->start();
}

void BeGame::passTurn()
{
    // Reached by a right click on an answer button, and only while a question is asked.
    if (phase_ != Phase::Asking)
        return;
    // The next player gets a question and a clock of his own.
    race_.pass();
    if (race_.finished())
        showEnd();
    else
        goToNextItem();
}

void BeGame::onTick()
{
    // A tick left over from an earlier phase only stops the timer.
    if (phase_ != Phase::Moving) {
        tickTimer_->stop();
        return;
    }
    const qint64 now = platform::steadyMs();
    // The position is worked out from the time since the move began, so a late tick does not slow
    // the car. Example at 100%: 200 ms after the start the run is 0.3 × 200 = 60 pixels, taking a
    // car from 100 to 160 on its way to 200.
    const int run = int(kCarSpeed * scale_ / 100.0 * double(now - moveStart_));
    const int x = std::min(moveTo_, moveFrom_ + std::max(0, run));
    // A car past the goal runs on to the end of the track and waits there.
    const int end = trackPanel_->geometry().right() + 1 - carW_;
    CarPicture *car = cars_[static_cast<std::size_t>(movingPlayer_ - 1)];
    car->move(std::min(x, end), carTop(movingPlayer_));
    // Play waits until the car has reached its target and any pause after a wrong answer is over.
    if (x < moveTo_ || now < nextQuestionAt_)
        return;
    tickTimer_->stop();
    if (race_.finished())
        showEnd();
    else
        goToNextItem();
}

void BeGame::showEnd()
{
    tickTimer_->stop();
    phase_ = Phase::Ended;
    // The winner is a player number from 1, used to index names_ and the panels.
    const int w = race_.winner();
    paintNamePanels(w);
    for (int i = 0; i < kMaxPlayers; ++i) {
        paintBackground(timePanels_[i], i + 1 == w ? kYellow : kFace);
        timePanels_[i]->hide();
    }
    // Only the winner's time panel is shown.
    showTime(w, race_.totalTime(w));
    endLabel_->setText(QStringLiteral("Congratulations, ") + names_[w - 1]
                       + (race_.players() == 1 ? QStringLiteral("! You did it!") : QStringLiteral("! You won!")));
    // The message is fitted to 42 units of the 44-unit end panel.
    endLabel_->setFont(fitted(points(18), points(18).pixelSize(), {endLabel_->text()}, 42 * unit_, endPanel_->height()));
    endLabel_->adjustSize();
    endLabel_->move(unit_, (endPanel_->height() - endLabel_->height()) / 2);
    for (QWidget *wd : std::initializer_list<QWidget *>{answerRow_, startPanel_, instructionLabel_, otherLineLabel_, beforeGapLabel_, gapLabel_, afterGapLabel_})
        wd->hide();
    endPanel_->show();
    endButton_->show();
    endButton_->setFocus();
}

void BeGame::showTime(int player, qint64 hundredths)
{
    // player is 1-based.
    QFrame *p = timePanels_[static_cast<std::size_t>(player - 1)];
    QLabel *l = timeLabels_[static_cast<std::size_t>(player - 1)];
    l->setText(secondsText(hundredths));
    l->setFont(fitted(points(22), points(22).pixelSize(), {l->text()}, 14 * unit_, p->height()));
    l->adjustSize();
    l->move(unit_ / 2, (p->height() - l->height()) / 2);
    p->show();
    p->raise();
}

void BeGame::closeRaceEnd()
{
    // Ignored outside the end phase.
    if (phase_ != Phase::Ended)
        return;
    const int w = race_.winner();
    RecordEntry entry;
    entry.name = recordName(names_[w - 1]);
    entry.score = storedScore(recordTenths(race_.totalTime(w)));
    // The game is reset before the record window opens, so that the start panel is ready when the
    // window closes.
    resetGame();
    openRecordWindow(state_, entry, state_.currentDataFile, program_, this);
}

void BeGame::showBar()
{
    // The continue button is offered as the bar's first choice.
    pauseBar_->offer(continueButton_);
}

void BeGame::keyPressEvent(QKeyEvent *e)
{
    // Escape never reaches QDialog, whose own handling would reject, that is close, the game.
    if (e->key() == Qt::Key_Escape) {
        // The first Escape offers the bar; with the bar on show it is "&Avbryt".
        if (!pauseBar_->pressKey(e))
            showBar();
        return;
    }
    // The digits answer as the buttons do, as in the other choice forms.
    if (phase_ == Phase::Asking && !pauseBar_->isVisible() && answerRow_->isVisible() && answerRow_->isEnabled()) {
        if (const int option = answerRow_->optionForKey(e)) {
            judgeOption(option);
            return;
        }
    }
    if (phase_ == Phase::Choosing && startPanel_->isVisible() && !namesPanel_->isVisible() && e->text().size() == 1) {
        // digitValue is -1 for anything but a digit, which the range test then drops.
        const int n = e->text()[0].digitValue();
        if (n >= 1 && n <= kMaxPlayers) {
            choosePlayers(n);
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

void BeGame::mousePressEvent(QMouseEvent *e)
{
    // The position is mapped into the stage's coordinates, because the answer row is a child of
    // the stage.
    if (e->button() == Qt::RightButton) {
        // A right click on the answer buttons passes the turn, and in a pause
        // it does nothing: it never offers to leave the race.
        if (answerRow_->isVisible() && answerRow_->geometry().contains(stage_->mapFrom(this, e->position().toPoint())))
            return;
        showBar();
        return;
    }
    QDialog::mousePressEvent(e);
}

bool BeGame::eventFilter(QObject *watched, QEvent *e)
{
    // Enter in a name field is taken here and goes no further, so it only stores the name and
    // moves the focus.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            for (int i = 0; i < kMaxPlayers; ++i)
                if (watched == edits_[i]) {
                    // Enter belongs to the field: it must not also press "&Start".
                    nameEntered(i + 1);
                    return true;
                }
    }
    return QDialog::eventFilter(watched, e);
}

void BeGame::showEvent(QShowEvent *e)
{
    // Without this a frameless window would not receive the digits and Escape typed by the
    // players.
    QDialog::showEvent(e);
    // A borderless window is given the keyboard only when it asks.
    activateWindow();
}

} // namespace games

// The menus open this form by its class name.
namespace games {
namespace {

// The registration runs during static initialisation; the flag only keeps the call.
[[maybe_unused]] const bool kRegistered = core::registerForm("BeGame", [](ProgramState &s, QWidget *parent) {
    return new BeGame(s, parent);
});

} // namespace
} // namespace games
