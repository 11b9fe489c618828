/*
 * Puts a lamp button and one or more lamps on an exercise stage and switches between them: the
 * button shows while the lamps are out. toggle hides the button and shows the lamps chosen by the
 * caller's predicate. The on state is mirrored into the SeriesCore when one is given, and lighting
 * the lamps also reports help taken to it. recolour paints a lamp lime or red from the services'
 * check of whether the typed text can still become right. A click on any lamp puts them all out
 * again.
 */
#include "engines/AnswerLamp.h"

#include "controls/Look.h"
#include "core/ProgramState.h"
#include "engines/SeriesCore.h"
#include "platform/FormScaling.h"
#include "services/AnswerChecking.h"

#include <QEvent>
#include <QPushButton>

namespace engines {

AnswerLamp::AnswerLamp(QWidget *stage, ProgramState &state, SeriesCore *series, int lamps, const QString &buttonName,
                       const QString &lampHint)
    : QObject(stage), series_(series)
{
    const int glyph = platform::scaled(22, state.scalePercent);
    button_ = new QPushButton(stage);
    button_->setObjectName(buttonName);
    button_->setIcon(QIcon(look::lampGlyph(glyph)));
    button_->setIconSize(QSize(glyph, glyph));
    button_->setToolTip(QStringLiteral("Show whether a letter is wrong."));
    // The button shows only a bulb: a screen reader needs its words.
    button_->setAccessibleName(QStringLiteral("Lampa"));
    button_->setAccessibleDescription(lampHint);
    button_->setAutoDefault(false);
    button_->setFocusPolicy(Qt::NoFocus); // the focus stays in the answer box
    button_->hide();
    // Lamps are numbered from 1. A single lamp gets names without a number, and several get
    // "LampShape1", "LampShape2" and so on.
    for (int i = 1; i <= lamps; ++i) {
        auto *lamp = new look::RoundedBox(stage, look::kLime, true);
        lamp->setObjectName(lamps == 1 ? QStringLiteral("LampShape") : QStringLiteral("LampShape%1").arg(i));
        lamp->setToolTip(lampHint);
        lamp->setAccessibleName(lamps == 1 ? QStringLiteral("Lampa") : QStringLiteral("Lampa %1").arg(i));
        lamp->setAccessibleDescription(lampHint);
        // The filter lets a click on a lamp put all the lamps out; see eventFilter.
        lamp->installEventFilter(this);
        lamp->hide();
        lamps_.push_back(lamp);
    }
}

void AnswerLamp::toggle(const std::function<bool(int)> &shown)
{
    // The state flips, so a second call puts the lamps out again.
    on_ = !on_;
    if (series_)
        series_->setLampOn(on_);
    if (!on_) {
        putOut();
        return;
    }
    button_->hide();
    // The predicate gets the 1-based lamp number: lamps_[0] shows only if shown(1) is true.
    for (std::size_t i = 0; i < lamps_.size(); ++i)
        lamps_[i]->setVisible(shown(int(i) + 1));
    // Help taken: in a diagnosis practice the answer no longer counts.
    if (series_)
        series_->helpTaken();
}

void AnswerLamp::putOut()
{
    on_ = false;
    if (series_)
        series_->setLampOn(false);
    for (look::RoundedBox *lamp : lamps_)
        lamp->hide();
    // The button comes back only when allowed_ is set; otherwise neither the lamps nor the button
    // stay visible.
    button_->setVisible(allowed_);
}

namespace {

// Lime while the typing can still become right, red at the first wrong
// letter; a screen reader hears which.
void showVerdict(look::RoundedBox *lamp, bool canBeRight)
{
    lamp->setColour(canBeRight ? look::kLime : look::kRed);
    lamp->setAccessibleDescription(canBeRight ? QStringLiteral("Grön: det du har skrivit kan bli rätt.")
                                              : QStringLiteral("Röd: en bokstav är fel."));
}

} // namespace

void AnswerLamp::recolour(int n, const QString &typed, const QString &expected, const services::Item &item)
{
    showVerdict(lamp(n), services::typedCanStillBeRight(item, typed, expected, comparison_));
}

void AnswerLamp::recolour(int n, const QString &typed, const QStringList &answers)
{
    showVerdict(lamp(n), services::typedCanStillBeRight(answers, typed, comparison_));
}

bool AnswerLamp::eventFilter(QObject *watched, QEvent *e)
{
    // Only a press on one of this object's own lamps is consumed. Every other event goes on to the
    // default handling.
    if (e->type() == QEvent::MouseButtonPress) {
        for (look::RoundedBox *lamp : lamps_)
            if (watched == lamp) {
                putOut();
                return true;
            }
    }
    return QObject::eventFilter(watched, e);
}

} // namespace engines
