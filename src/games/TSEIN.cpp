#include "games/TSEIN.h"

#include "controls/Look.h"
#include "controls/OptionRow.h"
#include "controls/SummaryBar.h"
#include "core/Catalogue.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "games/RecordTable.h"
#include "games/TRekord.h"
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
constexpr int kMeasuredPt = 14;

const QColor kTrackGrey(128, 128, 128);
const std::array<QColor, kMaxPlayers> kCarColours{QColor(200, 30, 30), QColor(30, 80, 210), QColor(20, 140, 40)};
const std::array<const char *, kMaxPlayers> kCarNames{"bil1", "bil2", "Bil3"};
const std::array<const char *, kMaxPlayers> kNamePanelNames{"NamnPanel1", "Namnpanel2", "Namnpanel3"};

QString playerCaption(int n) { return QStringLiteral("Player %1").arg(n); }

// The largest size from `pt` down at which `text` fits `width` × `height`.
QFont fitted(QFont f, int px, const QStringList &texts, int width, int height)
{
    for (; px > 6; --px) {
        f.setPixelSize(px);
        const QFontMetrics fm(f);
        const bool fits = std::all_of(texts.begin(), texts.end(), [&](const QString &t) { return fm.horizontalAdvance(t) <= width; });
        if (fits && fm.height() <= height)
            break;
    }
    f.setPixelSize(px);
    return f;
}

QFrame *panel(QWidget *parent, const char *name, const QColor &colour, int lineWidth = 2)
{
    return raisedPanel(parent, QString::fromLatin1(name), colour, lineWidth);
}

} // namespace

CarPicture::CarPicture(QWidget *parent, const QImage &picture, const QColor &colour)
    : QWidget(parent), picture_(picture), colour_(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CarPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width(), h = height();
    if (!picture_.isNull()) {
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
    for (const double x : {0.24, 0.76}) {
        const double r = h * 0.19;
        p.setBrush(QColor(30, 30, 30));
        p.drawEllipse(QPointF(w * x, h * 0.78), r, r);
        p.setBrush(QColor(190, 190, 190));
        p.drawEllipse(QPointF(w * x, h * 0.78), r * 0.45, r * 0.45);
    }
}

TSEIN::TSEIN(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state)
{
    setObjectName(QStringLiteral("TSEIN"));
    setWindowTitle(QStringLiteral("Vistra"));
    const QSize screen = platform::screenSize();
    setGeometry(QRect(platform::screenOrigin(), screen));
    paintBackground(this, kFace);
    S = state_.ScalePercent ? state_.ScalePercent : 100;
    const int mu = state_.MarginUnit ? state_.MarginUnit : services::textWidth(arialPoints(12, true), QStringLiteral("L"));
    U = std::max(4, platform::scaled(mu, S));
    // The design is laid out on the screen's 4:3 part; on a wide screen the
    // face colour fills the bands beside it.
    Stage = new QWidget(this);
    Stage->setObjectName(QStringLiteral("Stage"));
    Stage->setGeometry(platform::designRect(screen));
    W = Stage->width();
    H = Stage->height();

    program_ = core::programNumberOf(state_.CurrentDataFile);
    state_.ProgramNumber = static_cast<std::uint16_t>(program_);

    TitelShape = new RoundedBox(Stage, kBlue);
    TitelShape->setObjectName(QStringLiteral("TitelShape"));
    Label1 = makeLabel(TitelShape, QStringLiteral("Label1"), points(24), kYellow);
    Label1->setText(QStringLiteral("THE BE-GAME"));
    r1 = makeLabel(TitelShape, QStringLiteral("r1"), points(14), kYellow);
    r1->setText(beGameLevel(program_));
    for (QLabel *l : {Label1, r1})
        l->setAlignment(Qt::AlignCenter);
    InstruktionsLabel = makeLabel(Stage, QStringLiteral("InstruktionsLabel"), points(13), kGreen);
    InstruktionsLabel->setText(QStringLiteral("Choose with the mouse. "));

    Panel14 = panel(Stage, "Panel14", kTrackGrey, 1);
    Panel13 = panel(Stage, "Panel13", kYellow, 0);
    Panel16 = makeLabel(Stage, QStringLiteral("Panel16"), points(12), Qt::black);
    Panel16->setText(QStringLiteral("GOAL"));
    Panel16->setAlignment(Qt::AlignCenter);
    Panel16->setFrameStyle(QFrame::Panel | QFrame::Raised);
    paintBackground(Panel16, kYellow);

    for (int i = 0; i < kMaxPlayers; ++i) {
        const QString picture = files::locate(state_, QStringLiteral("BILD"), QStringLiteral("BIL%1.BMP").arg(i + 1));
        cars_[i] = new CarPicture(Stage, picture.isEmpty() ? QImage() : services::loadPicture(picture), kCarColours[i]);
        cars_[i]->setObjectName(QString::fromLatin1(kCarNames[i]));
        namePanels_[i] = panel(Stage, kNamePanelNames[i], kFace);
        nameLabels_[i] = makeLabel(namePanels_[i], QStringLiteral("NamnLabel%1").arg(i + 1), points(22), kNavy);
        timePanels_[i] = panel(Stage, QStringLiteral("SlutSekundPanel%1").arg(i + 1).toLatin1().constData(), kFace);
        timeLabels_[i] = makeLabel(timePanels_[i], QStringLiteral("SekundLabel%1").arg(i + 1), points(22), kNavy);
    }

    const QFont sentence = points(kSentencePt);
    Label3 = makeLabel(Stage, QStringLiteral("Label3"), sentence, kNavy);
    Label4 = makeLabel(Stage, QStringLiteral("Label4"), sentence, kNavy);
    Label5 = makeLabel(Stage, QStringLiteral("Label5"), sentence, kBlue);
    Label6 = makeLabel(Stage, QStringLiteral("Label6"), sentence, kNavy);

    Panel1 = new OptionRow(Stage, kBeButtons, QStringLiteral("Panel"), 2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setCaptionColour(Qt::black);
    connect(Panel1, &OptionRow::chosen, this, &TSEIN::RaettTest);
    connect(Panel1, &OptionRow::pauseAsked, this, &TSEIN::passTurn); // a right click on a button
    connect(Panel1, &OptionRow::hovered, this, [this](int k) {
        if (!wrongShown_ && phase_ == Phase::Asking)
            showInGap(offered_.value(k - 1), kBlue);
    });

    Panel11 = panel(Stage, "Panel11", kFace, 3);
    Label9 = makeLabel(Panel11, QStringLiteral("Label9"), points(16), kNavy);
    Label9->setText(QStringLiteral("How many players?"));
    for (int i = 0; i < kMaxPlayers; ++i) {
        countButtons_[i] = makeButton(Panel11, QStringLiteral("Button%1").arg(i + 3), QString::number(i + 1), points(16));
        connect(countButtons_[i], &QPushButton::clicked, this, [this, i] { choosePlayers(i + 1, false); });
    }
    Panel15 = panel(Panel11, "Panel15", kPaleYellow, 2);
    Label13 = makeLabel(Panel15, QStringLiteral("Label13"), points(14), kNavy);
    for (int i = 0; i < kMaxPlayers; ++i) {
        playerLabels_[i] = makeLabel(Panel15, QStringLiteral("Label%1").arg(14 + i), points(12), kNavy);
        playerLabels_[i]->setText(playerCaption(i + 1));
        edits_[i] = new QLineEdit(Panel15);
        edits_[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edits_[i]->setFont(points(14));
        edits_[i]->setMaxLength(kNameFieldLength);
        edits_[i]->installEventFilter(this);
    }
    // Enter on the focused button starts the race.
    Button6 = makeButton(Panel15, QStringLiteral("Button6"), QStringLiteral("&Start"), points(14), true);
    connect(Button6, &QPushButton::clicked, this, &TSEIN::Button6Click);

    SlutPanel = panel(Stage, "SlutPanel", kYellow, 3);
    Slutlabel = makeLabel(SlutPanel, QStringLiteral("Slutlabel"), points(18), kNavy);
    SlutButton = makeButton(Stage, QStringLiteral("SlutButton"), QStringLiteral("OK"), points(14), true);
    connect(SlutButton, &QPushButton::clicked, this, &TSEIN::SlutButtonClick);

    Panel10 = new SummaryBar(Stage, QStringLiteral("Panel10"),
                             {{QStringLiteral("Button1"), QString::fromUtf8("&Fortsätta")},
                              {QStringLiteral("Button2"), QStringLiteral("&Avbryta")}},
                             {points(12), std::max(2, U / 4), kNavy, 2});
    Button1 = Panel10->button(0);
    Button2 = Panel10->button(1);
    connect(Button1, &QPushButton::clicked, Panel10, &QWidget::hide);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickMs);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TSEIN::Timer1Timer);

    layOut();
    refused_ = !Hittapreppar();
    for (int i = 0; i < kMaxPlayers; ++i)
        edits_[i]->setText(state_.PlayerNames[i + 1]);
    playerCount_ = 1;
    rensa();
    if (refused_) {
        // Nothing to play: the message has said why, and the game goes.
        Panel11->hide();
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

QFont TSEIN::points(int pt) const
{
    return arialPixels(std::max(6, platform::scaled(pt * 4 / 3, S)), true);
}

int TSEIN::carTop(int player) const
{
    const int gap = U / 2;
    return trackTop_ + gap + (player - 1) * (carH_ + gap);
}

void TSEIN::layOut()
{
    // Title.
    const int titleW = 30 * U, titleH = 6 * U;
    TitelShape->setGeometry((W - titleW) / 2, U / 2, titleW, titleH);
    Label1->setFont(fitted(Label1->font(), Label1->font().pixelSize(), {Label1->text()}, titleW - 2 * U, 3 * U + U / 2));
    Label1->setGeometry(0, U / 2, titleW, 3 * U + U / 2);
    r1->setFont(fitted(r1->font(), r1->font().pixelSize(), {r1->text()}, titleW - 2 * U, 2 * U));
    r1->setGeometry(0, 4 * U, titleW, 2 * U);
    InstruktionsLabel->adjustSize();
    InstruktionsLabel->move(3 * U, TitelShape->geometry().bottom() + U / 2);

    // From the bottom up: the bar, the end panel, the track with its three lanes.
    const int barH = 4 * U;
    Panel10->setGeometry(U, H - U / 3 - barH, W - 2 * U, barH);
    const int bw = 14 * U, bh = barH - U;
    Button1->setGeometry(Panel10->width() / 2 - bw - U / 2, U / 2, bw, bh);
    Button2->setGeometry(Panel10->width() / 2 + U / 2, U / 2, bw, bh);

    carW_ = 7 * U;
    carH_ = 3 * U;
    trackBottom_ = Panel10->y() - 7 * U;
    trackTop_ = trackBottom_ - (U / 2 + kMaxPlayers * (carH_ + U / 2));
    Panel14->setGeometry(U, trackTop_, W - 2 * U, trackBottom_ - trackTop_);
    goalLeft_ = Panel14->geometry().right() + 1 - carW_ - 2 * U;
    Panel13->setGeometry(goalLeft_, trackTop_, std::max(2, U / 2), Panel14->height());
    const QFontMetrics goal(Panel16->font());
    const int gw = goal.horizontalAdvance(Panel16->text()) + U, gh = goal.height() + U / 2;
    Panel16->setGeometry(goalLeft_ + Panel13->width() / 2 - gw / 2, trackTop_ - gh, gw, gh);

    for (int i = 0; i < kMaxPlayers; ++i) {
        const int top = carTop(i + 1);
        cars_[i]->setGeometry(12 * U, top, carW_, carH_);
        namePanels_[i]->setGeometry(U / 2, top, 10 * U, carH_);
        timePanels_[i]->setGeometry(10 * U + U, top, 15 * U, carH_);
    }

    const int endTop = trackBottom_ + U / 2;
    const int endH = std::min(6 * U, Panel10->y() - U / 3 - endTop);
    SlutPanel->setGeometry(U, endTop, 44 * U, endH);
    SlutButton->setGeometry(46 * U, endTop, 10 * U, endH);

    // The start panel: how many players, then their names.
    Label9->adjustSize();
    Label9->move(2 * U, U + U / 2);
    const int cb = std::max(3 * U, QFontMetrics(countButtons_[0]->font()).height() + U);
    int x = Label9->geometry().right() + 2 * U;
    for (QPushButton *b : countButtons_) {
        b->setGeometry(x, Label9->y() + (Label9->height() - cb) / 2, cb + U, cb);
        x += cb + 2 * U;
    }
    const int panelW = std::max(40 * U, x + U);
    Label13->setGeometry(U, U / 2, panelW - 4 * U, QFontMetrics(Label13->font()).height() + U / 2);
    const int editH = std::max(3 * U, QFontMetrics(edits_[0]->font()).height() + U / 2);
    const int step = editH + U / 2;
    int y = Label13->geometry().bottom() + U / 2;
    for (int i = 0; i < kMaxPlayers; ++i) {
        playerLabels_[i]->adjustSize();
        playerLabels_[i]->move(2 * U, y + (editH - playerLabels_[i]->height()) / 2);
        edits_[i]->setGeometry(12 * U, y, 20 * U, editH);
        y += step;
    }
    Button6->setGeometry(12 * U, y + U / 2, 12 * U, editH);
    const int top = TitelShape->geometry().bottom() + U;
    Panel15->setGeometry(U, cb + 2 * U + U / 2, panelW - 2 * U, Button6->geometry().bottom() + U);
    Panel11->setGeometry((W - panelW) / 2, top, panelW, Panel15->geometry().bottom() + U);
}

bool TSEIN::Hittapreppar()
{
    const QString &file = state_.CurrentDataFile;
    const QString path = files::locate(state_, QStringLiteral("DATA"), file);
    if (QFile f(path); path.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        platform::messages().information(services::fileMessage(state_, QStringLiteral("DATA"), file));
        return false;
    }
    QList<BeLine> lines;
    services::forEachItem(state_, file, [&](int item, int line, const QString &text) {
        lines.push_back({item, line, services::dekryptrad(text)});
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

void TSEIN::rensa()
{
    Timer1->stop();
    phase_ = Phase::Choosing;
    wrongShown_ = false;
    for (QWidget *w : std::initializer_list<QWidget *>{Panel1, Label3, Label4, Label5, Label6, InstruktionsLabel, Panel14, Panel13,
                                                       Panel16, SlutPanel, SlutButton, Panel15, Button6})
        w->hide();
    for (int i = 0; i < kMaxPlayers; ++i) {
        cars_[i]->hide();
        namePanels_[i]->hide();
        timePanels_[i]->hide();
    }
    Panel11->show();
    countButtons_[0]->setFocus();
}

void TSEIN::choosePlayers(int count, bool byKey)
{
    if (phase_ != Phase::Choosing || refused_)
        return;
    playerCount_ = std::clamp(count, 1, kMaxPlayers);
    static const char *const kByButton[] = {"Type your name", "Type your names", "Skriv in era namn"};
    static const char *const kByKey[] = {"Skriv in ditt namn", "Skriv in era namn", "Skriv in era namn"};
    Label13->setText(QString::fromUtf8((byKey ? kByKey : kByButton)[playerCount_ - 1]));
    for (int i = 0; i < kMaxPlayers; ++i) {
        playerLabels_[i]->setVisible(i < playerCount_);
        edits_[i]->setVisible(i < playerCount_);
    }
    Button6->hide();
    Panel15->show();
    edits_[0]->setFocus();
    edits_[0]->selectAll();
}

// The name of a field as the record table will keep it, or "" after telling
// why the table cannot keep it (the field keeps the focus to be mended).
QString TSEIN::storableName(int field)
{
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

void TSEIN::nameEntered(int field)
{
    const QString name = storableName(field);
    if (name.isEmpty())
        return;
    state_.PlayerNames[field] = name;
    if (field < playerCount_) {
        edits_[field]->setFocus();
        edits_[field]->selectAll();
    } else {
        Button6->show();
        Button6->setFocus();
    }
}

void TSEIN::Button6Click()
{
    if (phase_ != Phase::Choosing)
        return;
    // The names in the fields are the ones that race, also one changed
    // without Enter; a car without a name cannot win a place in the table.
    for (int i = 0; i < playerCount_; ++i) {
        if (services::normalisedName(edits_[i]->text()).isEmpty()) {
            platform::messages().information(QString::fromUtf8("Skriv in ett namn för Player %1 innan loppet börjar.").arg(i + 1));
            edits_[i]->setFocus();
            return;
        }
        const QString name = storableName(i + 1);
        if (name.isEmpty())
            return;
        names_[i] = name;
        state_.PlayerNames[i + 1] = names_[i];
    }
    starta();
    NyPost();
}

void TSEIN::starta()
{
    Panel11->hide();
    for (int i = 0; i < kMaxPlayers; ++i) {
        timePanels_[i]->hide();
        const bool playing = i < playerCount_;
        cars_[i]->setVisible(playing);
        namePanels_[i]->setVisible(playing);
        cars_[i]->move(12 * U, carTop(i + 1));
        nameLabels_[i]->setText(playing ? names_[i] : QString());
    }
    // One size for every name, the largest at which the longest fits its panel.
    QStringList shown;
    for (int i = 0; i < playerCount_; ++i)
        shown << names_[i];
    const QFont nameFont = fitted(points(22), points(22).pixelSize(), shown, 8 * U, carH_);
    for (int i = 0; i < kMaxPlayers; ++i) {
        nameLabels_[i]->setFont(nameFont);
        nameLabels_[i]->adjustSize();
        nameLabels_[i]->move(U / 2, (carH_ - nameLabels_[i]->height()) / 2);
    }
    Panel14->show();
    Panel13->show();
    Panel16->show();
    InstruktionsLabel->show();
    for (int i = 0; i < kMaxPlayers; ++i)
        cars_[i]->raise();
    Panel16->raise();
    BeRace::Track track;
    track.startLeft = 12 * U;
    track.base = 10 * U;
    // Points carry a car as far on every screen, so a race is as long on a
    // large screen as on a small one.
    track.pixelsPerPoint = 2.0 * S / 100.0;
    track.goalX = goalLeft_ + carW_ - 12 * U;
    race_.start(playerCount_, track);
    paintNamePanels(1);
}

void TSEIN::paintNamePanels(int lit)
{
    for (int i = 0; i < kMaxPlayers; ++i)
        paintBackground(namePanels_[i], i + 1 == lit ? kYellow : kFace);
}

bool TSEIN::drawItem()
{
    const int f = state_.DataFileIndex;
    const int tries = std::clamp(state_.ItemCounts[f], 1, ProgramState::kRandomRange);
    for (int t = 0; t < tries; ++t) {
        const int n = services::haemta_slumptal(state_, state_.DrawPositions[f], f);
        if (brokenItems_.contains(n))
            continue;
        item_ = services::readItem(state_, state_.CurrentDataFile, n);
        if (beItemFault(item_.field(1)).isEmpty())
            return true;
        brokenItems_.insert(n);
    }
    return false;
}

void TSEIN::NyPost()
{
    if (!race_.running())
        return;
    Timer1->stop();
    for (QLabel *l : {Label3, Label4, Label5, Label6}) {
        l->clear();
        l->hide();
    }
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
    showInGap(offered_.value(0), kBlue);
    Panel1->light(0);
    Panel1->setEnabled(true);
    Panel1->show();
    wrongShown_ = false;
    questionStart_ = platform::steadyMs();
    phase_ = Phase::Asking;
}

void TSEIN::placeButtons()
{
    const QFont f = points(16);
    const int pad = QFontMetrics(f).horizontalAdvance(QLatin1Char(' ')) + 3 * U / 2;
    // The row keeps clear of "GOAL", which stands at the same height.
    const int maxWidth = Panel16->x() - 4 * U;
    Panel1->setOptions(offered_, f, pad, 3 * U / 2, 0, maxWidth);
    Panel1->move(3 * U, trackTop_ - Panel1->height() * 5 / 4);
}

void TSEIN::placeSentence(const QString &sentence)
{
    const int left = 3 * U;
    // The lines are measured in the design's type: the room shrinks as the sentence's type grows.
    const int room = (W - 7 * U) * 100 / S * kMeasuredPt / kSentencePt;
    const QStringList lines = services::breakIntoLines(sentence, room, 2, services::exercisePointSize(state_.ProgramNumber));
    const QString l1 = lines[0].trimmed(), l2 = lines[1].trimmed();
    const int step = QFontMetrics(Label4->font()).height() * 4 / 3;
    const int lower = Panel1->y() - step, upper = lower - step;
    QString gapLine = l1, otherLine;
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
    Label4->setText(parts[0]);
    Label4->adjustSize();
    Label4->move(left, gapTop);
    Label4->setVisible(!parts[0].isEmpty());
    Label6->setText(parts[2]);
    Label6->adjustSize();
    Label6->show();
    Label5->show();
    Label3->setText(otherLine);
    Label3->adjustSize();
    Label3->move(left, otherTop);
    Label3->setVisible(!otherLine.isEmpty());
}

void TSEIN::showInGap(const QString &word, const QColor &colour)
{
    // Placed by the texts' advances, so that the blank before the gap shows.
    const QFontMetrics fm(Label4->font());
    const int x = Label4->x() + (Label4->text().isEmpty() ? 0 : fm.horizontalAdvance(Label4->text()));
    setTextColour(Label5, colour);
    Label5->setText(word);
    Label5->adjustSize();
    Label5->move(x, Label4->y());
    Label6->move(x + fm.horizontalAdvance(word), Label4->y());
}

qint64 TSEIN::TidMatning() const
{
    return std::max<qint64>(0, platform::steadyMs() - questionStart_) / 10;
}

void TSEIN::RaettTest(int k)
{
    // No click counts between questions: a click in the pause after a wrong
    // answer would be judged as the next player's on the old sentence.
    if (phase_ != Phase::Asking || k < 1 || k > offered_.size())
        return;
    const qint64 elapsed = TidMatning();
    const bool right =
        services::judgeAnswer(right_, item_.alternatives(), offered_[k - 1], services::Comparison::AnyLetterCase).isRight();
    const BeRace::Move m = race_.answer(right, elapsed);
    Panel1->setEnabled(false);
    wrongShown_ = !right;
    const qint64 now = platform::steadyMs();
    if (right) {
        nextQuestionAt_ = now;
    } else {
        showInGap(right_, kRed);
        int lit = 0;
        for (int i = 0; i < offered_.size(); ++i)
            if (offered_[i].compare(right_, Qt::CaseInsensitive) == 0)
                lit = i + 1;
        Panel1->light(lit);
        nextQuestionAt_ = now + kWrongPauseMs;
    }
    movingPlayer_ = m.player;
    moveFrom_ = m.from;
    moveTo_ = m.to;
    moveStart_ = now;
    phase_ = Phase::Moving;
    Timer1->start();
}

void TSEIN::passTurn()
{
    if (phase_ != Phase::Asking)
        return;
    // The next player gets a question and a clock of his own.
    race_.pass();
    if (race_.finished())
        showEnd();
    else
        NyPost();
}

void TSEIN::Timer1Timer()
{
    if (phase_ != Phase::Moving) {
        Timer1->stop();
        return;
    }
    const qint64 now = platform::steadyMs();
    const int run = int(kCarSpeed * S / 100.0 * double(now - moveStart_));
    const int x = std::min(moveTo_, moveFrom_ + std::max(0, run));
    // A car past the goal runs on to the end of the track and waits there.
    const int end = Panel14->geometry().right() + 1 - carW_;
    CarPicture *car = cars_[static_cast<std::size_t>(movingPlayer_ - 1)];
    car->move(std::min(x, end), carTop(movingPlayer_));
    if (x < moveTo_ || now < nextQuestionAt_)
        return;
    Timer1->stop();
    if (race_.finished())
        showEnd();
    else
        NyPost();
}

void TSEIN::showEnd()
{
    Timer1->stop();
    phase_ = Phase::Ended;
    const int w = race_.winner();
    paintNamePanels(w);
    for (int i = 0; i < kMaxPlayers; ++i) {
        paintBackground(timePanels_[i], i + 1 == w ? kYellow : kFace);
        timePanels_[i]->hide();
    }
    SkrivSekunder(w, race_.totalTime(w));
    Slutlabel->setText(QStringLiteral("Congratulations ") + names_[w - 1]
                       + (race_.players() == 1 ? QStringLiteral(". You did it!") : QStringLiteral(". You won!")));
    Slutlabel->setFont(fitted(points(18), points(18).pixelSize(), {Slutlabel->text()}, 42 * U, SlutPanel->height()));
    Slutlabel->adjustSize();
    Slutlabel->move(U, (SlutPanel->height() - Slutlabel->height()) / 2);
    for (QWidget *wd : std::initializer_list<QWidget *>{Panel1, Panel11, InstruktionsLabel, Label3, Label4, Label5, Label6})
        wd->hide();
    SlutPanel->show();
    SlutButton->show();
    SlutButton->setFocus();
}

void TSEIN::SkrivSekunder(int player, qint64 hundredths)
{
    QFrame *p = timePanels_[static_cast<std::size_t>(player - 1)];
    QLabel *l = timeLabels_[static_cast<std::size_t>(player - 1)];
    l->setText(secondsText(hundredths));
    l->setFont(fitted(points(22), points(22).pixelSize(), {l->text()}, 14 * U, p->height()));
    l->adjustSize();
    l->move(U / 2, (p->height() - l->height()) / 2);
    p->show();
    p->raise();
}

void TSEIN::SlutButtonClick()
{
    if (phase_ != Phase::Ended)
        return;
    const int w = race_.winner();
    RecordEntry entry;
    entry.name = recordName(names_[w - 1]);
    entry.score = storedScore(recordTenths(race_.totalTime(w)));
    rensa();
    OpenRecordWindow(state_, entry, state_.CurrentDataFile, program_, this);
}

void TSEIN::showBar()
{
    Panel10->offer(Button1);
}

void TSEIN::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        // The first Escape offers the bar; with the bar on show it is "&Avbryta".
        if (!Panel10->pressKey(e))
            showBar();
        return;
    }
    if (phase_ == Phase::Choosing && Panel11->isVisible() && !Panel15->isVisible() && e->text().size() == 1) {
        const int n = e->text()[0].digitValue();
        if (n >= 1 && n <= kMaxPlayers) {
            choosePlayers(n, true);
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

void TSEIN::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::RightButton) {
        // A right click on the answer buttons passes the turn, and in a pause
        // it does nothing: it never offers to leave the race.
        if (Panel1->isVisible() && Panel1->geometry().contains(Stage->mapFrom(this, e->position().toPoint())))
            return;
        showBar();
        return;
    }
    QDialog::mousePressEvent(e);
}

bool TSEIN::eventFilter(QObject *watched, QEvent *e)
{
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

void TSEIN::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A borderless window is given the keyboard only when it asks.
    activateWindow();
}

} // namespace games

// The menus open this form by its class name.
namespace games {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("TSEIN", [](ProgramState &s, QWidget *parent) {
    return new TSEIN(s, parent);
});

} // namespace
} // namespace games
