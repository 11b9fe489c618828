/*
 * Shows an analogue clock and asks the pupil to type the time it shows. ClockSeries draws items
 * from the data file, keeps the expected text of the drawn item and judges typed answers. TKlockan
 * lays out the face, the answer box, a hidden correct-answer label and a lamp, and reacts to the
 * shared form's calls. clockHands turns each item number into two hand angles, which ClockFace
 * paints. presentItem asks the series for the next item before it fills the face and labels, and
 * judge hands the series' Outcome to carryOut.
 */
#include "engines/TKlockan.h"

#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "controls/Look.h"
#include "controls/TAster.h"
#include "diagnosis/DiagnosisRules.h"
#include "platform/FormScaling.h"
#include "services/AnswerChecking.h"
#include "services/DataLayouts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace engines {

using namespace look;

namespace {

constexpr int kTimes = 144; // twelve hours in five-minute steps
const QColor kAqua(0, 255, 255);

} // namespace

ClockHands clockHands(int n)
{
    // Item numbers outside 1..144 are pinned to the nearer end, so the face always shows a time
    // within the twelve hours.
    n = std::clamp(n, 1, kTimes);
    ClockHands h;
    // Both angles are in degrees clockwise from twelve, with twelve items to an hour. The minute
    // hand moves 30 degrees per item. The hour hand moves 30 per completed hour plus a twelfth of
    // the minute angle. For n = 20: minute = 30 * (19 % 12) = 210, and hour = 30 * 1 + lrint(17.5)
    // = 48.
    h.minute = 30 * ((n - 1) % 12);
    // Halves go to the even degree: 1:05 has its hour hand at 32, 1:55 at 58.
    h.hour = 30 * ((n - 1) / 12) + int(std::lrint(h.minute / 12.0));
    return h;
}

ClockFace::ClockFace(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PaintBox1"));
}

void ClockFace::setItem(int itemNumber)
{
    item_ = itemNumber;
    // update() only schedules a repaint, so the new hands appear on the next paint event.
    update();
}

void ClockFace::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double W = width(), H = height();
    const QPointF centre(W / 2, H / 2);
    // A point at `degrees` clockwise from twelve, `r` from the centre.
    auto at = [&](double degrees, double r) {
        // Adding 90 degrees and subtracting both terms from the centre gives screen points
        // clockwise from twelve. 0 degrees gives (cx, cy - r), the top, and 90 gives (cx + r, cy),
        // the right.
        const double a = (degrees + 90.0) * M_PI / 180.0;
        return QPointF(centre.x() - r * std::cos(a), centre.y() - r * std::sin(a));
    };
    p.setPen(QPen(Qt::black, std::max(1.0, H / 200)));
    p.setBrush(kAqua);
    p.drawRect(QRectF(2, 2, W - 3, H - 3));

    // The numerals, each centred on its place.
    QFont font = arialPixels(std::max(8, int(H / 12)), true);
    p.setFont(font);
    // The numerals sit a thirty-sixth of the width beyond the minute hand's tip (9W/24). Their
    // text boxes are sized from the height, H/4 by H/8, and each is centred on its numeral's
    // point.
    const double numerals = 9 * W / 24 + W / 36;
    for (int k = 1; k <= 12; ++k) {
        const QPointF c = at(30.0 * k, numerals);
        const QRectF box(c.x() - H / 8, c.y() - H / 16, H / 4, H / 8);
        p.drawText(box, Qt::AlignCenter, QString::number(k));
    }

    const ClockHands hands = clockHands(item_);
    auto hand = [&](int degrees, double length, double sideLength, const QColor &colour) {
        // Each hand is a kite from the centre: two side points 10 degrees either side of the
        // hand's angle at sideLength, and the tip at length.
        const QPointF kite[] = {centre, at(degrees - 10.0, sideLength), at(degrees, length), at(degrees + 10.0, sideLength)};
        p.setBrush(colour);
        p.drawPolygon(kite, 4);
    };
    const double hourLength = 81 * W / 288;
    const double minuteLength = 9 * W / 24;
    // The drawing order matters. The hour hand comes first, then a lime dot at its midpoint, and
    // the minute hand last so it lies over both.
    hand(hands.hour, hourLength, hourLength / 2, kBlue);
    p.setBrush(kLime);
    p.drawEllipse(at(hands.hour, hourLength / 2), H / 25, H / 25);
    hand(hands.minute, minuteLength, minuteLength / 3, kRed);
}

ClockSeries::ClockSeries(ProgramState &state, int programNumber)
    : SeriesCore(state, programNumber, layouts::itemCheckOf(programNumber))
{
    setRewardPictures(false);
}

bool ClockSeries::nextItem()
{
    // With no item left, answer_ becomes empty and the false from hasItem tells presentItem to
    // stop.
    answer_ = drawItem() ? currentItem().field(1) : QString();
    return hasItem();
}

namespace {

// The time as said after the form's "It is ...": a pupil who types it again
// is not wrong for that, nor is a file that writes the whole sentence.
QString withoutItIs(const QString &text)
{
    // Only the first matching lead is removed, and only once; text without a lead comes back
    // trimmed.
    const QString t = text.trimmed();
    for (const QString &lead : {QStringLiteral("it is "), QStringLiteral("it's "), QString::fromUtf8("it´s ")})
        if (t.startsWith(lead, Qt::CaseInsensitive))
            return t.mid(lead.size());
    return t;
}

} // namespace

Outcome ClockSeries::judge(const QString &typed)
{
    // Either comparison is enough: the text as stored, or the text with the lead stripped from
    // both sides. So "It is ten past two" typed against a stored "ten past two" is right by the
    // second comparison.
    const bool right = judgeAnswer(answer_, typed, services::Comparison::ExactButOuterPunctuation).isRight()
                       || judgeAnswer(withoutItIs(answer_), withoutItIs(typed), services::Comparison::ExactButOuterPunctuation).isRight();
    return record(right, answer_, true);
}

TKlockan::TKlockan(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent), series_(state, diagnosis::GeProgramtal(state.CurrentDataFile))
{
    setObjectName(QStringLiteral("Klockan"));
    const QFont font = arialPixels(platform::scaled(19, state_.ScalePercent), true);
    PaintBox1 = new ClockFace(Stage);
    Label3 = makeLabel(Stage, QStringLiteral("Label3"), arialPixels(platform::scaled(28, state_.ScalePercent), true), kNavy);
    Label3->setText(QStringLiteral("It is ..."));
    Label4 = makeLabel(Stage, QStringLiteral("Label4"), font, kMaroon);
    Edit1 = new AnswerBox(Stage, QStringLiteral("Edit1"), font);
    useAnswerBox(Edit1, [this] { judge(); });
    // The lamp button flips the lamp, recolours it against what is already typed and gives the
    // focus back to the box.
    lamp_ = new AnswerLamp(Stage, state_, &series_, 1, QStringLiteral("lampknapp"), QStringLiteral("Click here for disappearing"));
    connect(lamp_->button(), &QPushButton::clicked, this, [this] {
        lamp_->toggle([](int) { return true; });
        lamp_->recolour(1, Edit1->text(), series_.answer(), series_.currentItem());
        Edit1->setFocus();
    });
    // Recolouring on every keystroke, only while the lamp is on, keeps its colour in step with the
    // typed text.
    connect(Edit1, &QLineEdit::textChanged, this, [this] {
        if (lamp_->isOn())
            lamp_->recolour(1, Edit1->text(), series_.answer(), series_.currentItem());
    });
    FormCreate();
}

void TKlockan::FormCreate()
{
    startFirstItem();
    // The program number is taken from the series after startFirstItem has run.
    state_.ProgramNumber = static_cast<std::uint16_t>(series_.programNumber());
    startOpening(false);
    showInstruction(false);
    // A narrower title, so that the clock beside it can be large.
    const QRect head = headingRect();
    // W / 64 * 24 divides first in integers: with W = 640 the heading is 240 wide.
    placeHeading(QRect(head.topLeft(), QSize(W / 64 * 24, head.height())));
    RitaOverskriften(QStringLiteral("What time"), QStringLiteral("is it?"), QString());

    const int left = headingRect().right() + 2 * M;
    const int roomWide = itemRight() - left - 8;
    const int roomHigh = praiseTop() - 2 * M;
    // The clock is square at the smaller of the free width and height, never under 60, and the
    // widget is 8 wider than it is high. With 300 wide and 250 high free, the face is 258 by 250.
    const int h = std::max(60, std::min(roomWide, roomHigh));
    PaintBox1->setGeometry(left, M, h + 8, h);

    const int lineHeight = QFontMetrics(Edit1->font()).height();
    Label3->adjustSize();
    Label3->move(M, headingRect().bottom() + 2 * lineHeight);
    Edit1->setGeometry(M, Label3->geometry().bottom() + lineHeight / 2, headingRect().width(),
                       lineHeight + platform::scaled(8, state_.ScalePercent));
    Label4->move(M, Edit1->geometry().bottom() + lineHeight / 2);
    const int bh = platform::scaled(30, state_.ScalePercent);
    lamp_->button()->setGeometry(M, Label4->y() + 2 * lineHeight, bh + M, bh);
    const int lampSize = lineHeight * 2 / 3;
    lamp_->lamp()->setGeometry(Edit1->geometry().right() + M, Edit1->y() + 6, lampSize, lampSize);
    lamp_->putOut();
    NyPost();
}

bool TKlockan::presentItem()
{
    Label4->clear();
    Label4->hide();
    Edit1->clear();
    if (!series_.nextItem())
        return false;
    PaintBox1->setItem(series_.itemNumber());
    // Label4 gets the expected text here but stays hidden; judge shows it only after a wrong
    // answer.
    Label4->setText(series_.answer());
    Label4->adjustSize();
    lamp_->button()->setEnabled(true);
    offerAnswerBox(Edit1);
    return true;
}

void TKlockan::judge()
{
    Edit1->setEnabled(false);
    // The number is read before the series judges, so carryOut gets the question number the answer
    // was given for.
    const int answered = state_.QuestionNumber;
    const Outcome o = series_.judge(Edit1->text());
    Label4->setVisible(!o.right);
    carryOut(o, answered);
}

void TKlockan::resumeAnswering(bool)
{
    Edit1->show();
    Edit1->setEnabled(true);
    Edit1->setFocus();
    lamp_->button()->setEnabled(true);
}

void TKlockan::answeringPaused()
{
    Edit1->setEnabled(false);
    lamp_->button()->setEnabled(false);
    lamp_->lamp()->hide();
}

void TKlockan::seriesEnded()
{
    Edit1->hide();
    Label4->hide();
}

void TKlockan::seriesRestarted()
{
    // The lamp and its button are never shown together: with the lamp on only the lamp is visible,
    // otherwise only the button.
    lamp_->lamp()->setVisible(lamp_->isOn());
    lamp_->button()->setVisible(!lamp_->isOn());
}

} // namespace engines

// The menus open this form by its class name.
namespace engines {
namespace {

// The registration runs when kRegistered is initialised; the value itself is never read.
[[maybe_unused]] const bool kRegistered = core::registerForm("TKlockan", [](ProgramState &s, QWidget *parent) {
    return new TKlockan(s, parent);
});

} // namespace
} // namespace engines
