/*
 * Shows an analogue clock for each item and judges the time the pupil types. clockHands turns an
 * item number into hand angles that ClockFace paints. ClockSeries reads field 1 as the answer,
 * widens it with the item's alternatives and their American forms, and judges typed text both as
 * written and without a leading "it is". ClockForm lays out the title, clock, answer box and lamp;
 * once lit, the lamp follows the box as text is typed, and after a wrong answer the right time
 * appears below the box.
 */
#include "engines/ClockForm.h"

#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "controls/Look.h"
#include "controls/ProgressSquares.h"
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
// The face's background colour.
const QColor kAqua(0, 255, 255);

} // namespace

ClockHands clockHands(int n)
{
    // Numbers outside 1 to 144 are clamped. Item 1 is twelve o'clock: both hands at 0.
    n = std::clamp(n, 1, kTimes);
    ClockHands h;
    // 30 degrees for each five-minute step: item 14 is 1:05, with minute 30 and hour 30 +
    // lrint(2.5) = 32.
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
    update();
}

void ClockFace::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double faceWidth = width(), faceHeight = height();
    const QPointF centre(faceWidth / 2, faceHeight / 2);
    // A point at `degrees` clockwise from twelve, `r` from the centre.
    auto at = [&](double degrees, double r) {
        // Adding 90 degrees and subtracting cosine and sine makes 0 point up and angles grow
        // clockwise: at 90 degrees, cos 180° = −1 puts the point to the right of the centre.
        const double a = (degrees + 90.0) * M_PI / 180.0;
        return QPointF(centre.x() - r * std::cos(a), centre.y() - r * std::sin(a));
    };
    p.setPen(QPen(Qt::black, std::max(1.0, faceHeight / 200)));
    p.setBrush(kAqua);
    // Inset by 2 pixels, so that the pen's width stays inside the widget.
    p.drawRect(QRectF(2, 2, faceWidth - 3, faceHeight - 3));

    // The numerals, each centred on its place.
    QFont font = arialPixels(std::max(8, int(faceHeight / 12)), true);
    p.setFont(font);
    // On a face 288 pixels wide the numerals sit 108 + 8 = 116 from the centre, past the minute
    // hand's 108 and the hour hand's 81.
    const double numerals = 9 * faceWidth / 24 + faceWidth / 36;
    for (int k = 1; k <= 12; ++k) {
        const QPointF c = at(30.0 * k, numerals);
        const QRectF box(c.x() - faceHeight / 8, c.y() - faceHeight / 16, faceHeight / 4, faceHeight / 8);
        p.drawText(box, Qt::AlignCenter, QString::number(k));
    }

    const ClockHands hands = clockHands(item_);
    // Each hand is a kite: the centre, two side points 10 degrees either side of the hand, and the
    // tip at full length.
    auto hand = [&](int degrees, double length, double sideLength, const QColor &colour) {
        const QPointF kite[] = {centre, at(degrees - 10.0, sideLength), at(degrees, length), at(degrees + 10.0, sideLength)};
        p.setBrush(colour);
        p.drawPolygon(kite, 4);
    };
    const double hourLength = 81 * faceWidth / 288;
    const double minuteLength = 9 * faceWidth / 24;
    hand(hands.hour, hourLength, hourLength / 2, kBlue);
    p.setBrush(kLime);
    p.drawEllipse(at(hands.hour, hourLength / 2), faceHeight / 25, faceHeight / 25);
    // The minute hand is drawn last, so it lies over the hour hand and its lime dot.
    hand(hands.minute, minuteLength, minuteLength / 3, kRed);
}

ClockSeries::ClockSeries(ProgramState &state, int programNumber)
    : SeriesCore(state, programNumber, layouts::itemCheckOf(programNumber))
{
    setRewardPictures(false);
}

bool ClockSeries::nextItem()
{
    // No item drawn leaves the answer empty, and acceptedTimes then returns nothing to accept.
    answer_ = drawItem() ? currentItem().field(1) : QString();
    return hasItem();
}

namespace {

// The time as said after the form's "It is ...": a pupil who types it again
// is not wrong for that, nor is a file that writes the whole sentence.
QString withoutItIs(const QString &text)
{
    const QString t = text.trimmed();
    // Checked case-insensitively, including a form with an acute accent as its apostrophe: "It's
    // ten past one" gives "ten past one".
    for (const QString &lead : {QStringLiteral("it is "), QStringLiteral("it's "), QString::fromUtf8("it´s ")})
        if (t.startsWith(lead, Qt::CaseInsensitive))
            return t.mid(lead.size());
    return t;
}

} // namespace

QString americanTime(const QString &time)
{
    QString t = time;
    // "ten past one" becomes "ten after one" and "quarter to two" becomes "quarter of two"; a time
    // containing "half past" keeps its "past".
    if (!t.contains(QLatin1String("half past"), Qt::CaseInsensitive))
        t.replace(QLatin1String(" past "), QLatin1String(" after "));
    t.replace(QLatin1String(" to "), QLatin1String(" of "));
    // Empty when nothing changed, as for "one o'clock".
    return t == time ? QString() : t;
}

QStringList ClockSeries::acceptedTimes() const
{
    if (answer_.isEmpty())
        return {};
    QStringList british{answer_};
    british << currentItem().alternatives();
    QStringList times;
    for (const QString &time : british) {
        // A leading '&' is dropped from each accepted time.
        const QString t = time.startsWith(QLatin1Char('&')) ? time.mid(1) : time;
        times << t;
        // An American form already among the listed times is not added a second time.
        if (const QString american = americanTime(t); !american.isEmpty() && !british.contains(american))
            times << american;
    }
    return times;
}

Outcome ClockSeries::judge(const QString &typed)
{
    const QStringList times = acceptedTimes();
    QStringList bare;
    for (const QString &t : times)
        bare << withoutItIs(t);
    const services::Comparison comparison = layouts::layoutOf(core::ItemLayout::Clock).comparison;
    const auto accepted = [&](const QStringList &answers, const QString &given) {
        // The first time is the main answer and the rest are its alternatives.
        return !answers.isEmpty() && services::judgeAnswer(answers.front(), answers.mid(1), given, comparison).isRight();
    };
    // Example: answer "It is ten past one", typed "ten after one". The full list fails, but the
    // stripped list holds "ten after one" and accepts it.
    const bool right = accepted(times, typed) || accepted(bare, withoutItIs(typed));
    return record(right, answer_, true);
}

ClockForm::ClockForm(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent), series_(state, diagnosis::dataFileProgramNumber(state.currentDataFile))
{
    setObjectName(QStringLiteral("Klockan"));
    const QFont font = arialPixels(platform::scaled(19, state_.scalePercent), true);
    clockFace_ = new ClockFace(stage_);
    itIsLabel_ = makeLabel(stage_, QStringLiteral("Label3"), arialPixels(platform::scaled(28, state_.scalePercent), true), kNavy);
    itIsLabel_->setText(QStringLiteral("It is ..."));
    answerLabel_ = makeLabel(stage_, QStringLiteral("Label4"), font, kMaroon);
    answerBox_ = new AnswerBox(stage_, QStringLiteral("Edit1"), font);
    useAnswerBox(answerBox_, [this] { judge(); });
    // A single lamp with the clock's comparison, so it judges letters the way judge does.
    lamp_ = new AnswerLamp(stage_, state_, &series_, 1, QStringLiteral("lampknapp"), QStringLiteral("Click to switch the lamp off."));
    lamp_->setComparison(layouts::layoutOf(core::ItemLayout::Clock).comparison);
    connect(lamp_->button(), &QPushButton::clicked, this, [this] {
        // A single lamp, so it lights whenever the lamp comes on; it is recoloured at once for
        // what is already in the box.
        lamp_->toggle([](int) { return true; });
        lamp_->recolour(1, answerBox_->text(), series_.acceptedTimes());
        answerBox_->setFocus();
    });
    connect(answerBox_, &QLineEdit::textChanged, this, [this] {
        // While the lamp is out, typing leaves it alone.
        if (lamp_->isOn())
            lamp_->recolour(1, answerBox_->text(), series_.acceptedTimes());
    });
    createControls();
}

void ClockForm::createControls()
{
    startFirstItem();
    state_.programNumber = static_cast<std::uint16_t>(series_.programNumber());
    startOpening(false);
    showInstruction(false);
    // A narrower title, so that the clock beside it can be large.
    const QRect head = headingRect();
    // The integer division comes first: a stage 800 wide gives 12 × 24 = 288 pixels for the title.
    placeHeading(QRect(head.topLeft(), QSize(stageWidth_ / 64 * 24, head.height())));
    drawHeading(QStringLiteral("What time"), QStringLiteral("is it?"), QString());

    const int left = headingRect().right() + 2 * margin_;
    const int roomWide = itemRight() - left - 8;
    const int roomHigh = praiseTop() - 2 * margin_;
    // A square clock as large as the free width and height allow, but at least 60 pixels; the
    // widget is 8 wider than high.
    const int h = std::max(60, std::min(roomWide, roomHigh));
    clockFace_->setGeometry(left, margin_, h + 8, h);

    const int lineHeight = QFontMetrics(answerBox_->font()).height();
    itIsLabel_->adjustSize();
    itIsLabel_->move(margin_, headingRect().bottom() + 2 * lineHeight);
    answerBox_->setGeometry(margin_, itIsLabel_->geometry().bottom() + lineHeight / 2, headingRect().width(),
                       lineHeight + platform::scaled(8, state_.scalePercent));
    answerLabel_->move(margin_, answerBox_->geometry().bottom() + lineHeight / 2);
    const int bh = platform::scaled(30, state_.scalePercent);
    lamp_->button()->setGeometry(margin_, answerLabel_->y() + 2 * lineHeight, bh + margin_, bh);
    // The lamp is two thirds of a line high, placed just right of the answer box.
    const int lampSize = lineHeight * 2 / 3;
    lamp_->lamp()->setGeometry(answerBox_->geometry().right() + margin_, answerBox_->y() + 6, lampSize, lampSize);
    // Every form starts with the lamp out and its button showing.
    lamp_->putOut();
    goToNextItem();
}

bool ClockForm::presentItem()
{
    answerLabel_->clear();
    answerLabel_->hide();
    answerBox_->clear();
    if (!series_.nextItem())
        return false;
    clockFace_->setItem(series_.itemNumber());
    // Filled now but still hidden; judge shows it only after a wrong answer.
    answerLabel_->setText(series_.answer());
    answerLabel_->adjustSize();
    lamp_->button()->setEnabled(true);
    offerAnswerBox(answerBox_);
    return true;
}

void ClockForm::judge()
{
    // Disabled so the same item cannot be judged twice; resumeAnswering enables the box again.
    answerBox_->setEnabled(false);
    const int answered = state_.questionNumber;
    const Outcome o = series_.judge(answerBox_->text());
    answerLabel_->setVisible(!o.right);
    carryOut(o, answered);
}

void ClockForm::resumeAnswering(bool)
{
    answerBox_->show();
    answerBox_->setEnabled(true);
    answerBox_->setFocus();
    lamp_->button()->setEnabled(true);
}

void ClockForm::answeringPaused()
{
    answerBox_->setEnabled(false);
    lamp_->button()->setEnabled(false);
    // The lamp is hidden during a pause; seriesRestarted shows either the lamp or its button
    // again, depending on whether the lamp is lit.
    lamp_->lamp()->hide();
}

void ClockForm::seriesEnded()
{
    answerBox_->hide();
    answerLabel_->hide();
}

void ClockForm::seriesRestarted()
{
    lamp_->lamp()->setVisible(lamp_->isOn());
    lamp_->button()->setVisible(!lamp_->isOn());
}

} // namespace engines

// The menus open this form by its class name.
namespace engines {
namespace {

// Runs during static initialisation, so the form can be opened by name before any other code in
// this file has run.
[[maybe_unused]] const bool kRegistered = core::registerForm("ClockForm", [](ProgramState &s, QWidget *parent) {
    return new ClockForm(s, parent);
});

} // namespace
} // namespace engines
