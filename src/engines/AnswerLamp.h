#pragma once
// The wrong-letter lamp of the typed engines: a button with a light bulb
// switches it on; each lamp then stays lime while what is typed in its box
// can still become the answer, and turns red at the first wrong letter. A
// click on a lit lamp puts it out and brings the button back.
#include "services/AnswerChecking.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QPushButton;
class QWidget;
struct ProgramState;
namespace look { class RoundedBox; }
namespace services { class Item; }

namespace engines {

class SeriesCore;

class AnswerLamp : public QObject
{
public:
    // `lamps` lamps named LampShape, or LampShape1, LampShape2 … when there
    // are several; the button is named `buttonName`. `series` (if any) is
    // told when the lamp is lit, which in a diagnosis practice is help taken.
    AnswerLamp(QWidget *stage, ProgramState &state, SeriesCore *series, int lamps, const QString &buttonName,
               const QString &lampHint);

    QPushButton *button() const { return button_; }
    look::RoundedBox *lamp(int n = 1) const { return lamps_[static_cast<std::size_t>(n - 1)]; }
    bool isOn() const { return on_; }

    // Offered at all, and usable in this mode.
    void setAllowed(bool allowed) { allowed_ = allowed; }
    bool allowed() const { return allowed_; }

    // The button flips the lamp; `shown` says which lamps light when it comes on.
    void toggle(const std::function<bool(int lamp)> &shown);
    // Out, the button back when the lamp is offered.
    void putOut();
    // How the form judges the answer, so that the lamp stays green for what
    // the judging takes (a capital first letter where it is no fault).
    void setComparison(services::Comparison comparison) { comparison_ = comparison; }
    // Lamp `n` coloured for `typed` against `expected` and what `item` offers besides.
    void recolour(int n, const QString &typed, const QString &expected, const services::Item &item);
    // Lamp `n` coloured for `typed` against every answer the form accepts.
    void recolour(int n, const QString &typed, const QStringList &answers);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    SeriesCore *series_;
    QPushButton *button_ = nullptr;
    std::vector<look::RoundedBox *> lamps_;
    bool on_ = false;
    bool allowed_ = true;
    services::Comparison comparison_ = services::Comparison::Exact;
};

} // namespace engines
