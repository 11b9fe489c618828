#pragma once
// The summary bar: the row of buttons a form offers when it stops between
// items, at a pause or at the end of a series ("Continue", "Leave", and what
// else the form has). It looks and answers the keys alike in every form: the
// focused button, the one Enter presses, stands out with a ring; Escape on
// the bar presses its Leave button. The form decides what the buttons do and
// where they stand.
#include "controls/Look.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class QKeyEvent;
class QPushButton;

class SummaryBar : public QFrame
{
    Q_OBJECT
public:
    struct Button
    {
        QString name;    // the objectName the tests find it by
        QString caption; // with its "&" shortcut
    };
    struct Look
    {
        QFont font;
        int ring = 3;              // the focus ring's width in pixels; 0: the buttons' own look
        QColor colour = look::kNavy; // the bar's colour; invalid: no bar of its own
        int raisedLine = 0;        // a raised frame of this line width, or none
    };

    // A hidden bar named `name` on `parent` with `buttons` in their order;
    // the last is the one Escape presses until setLeaveButton says otherwise.
    SummaryBar(QWidget *parent, const QString &name, const QList<Button> &buttons, const Look &look);

    QPushButton *button(int index) const { return buttons_[std::size_t(index)]; } // 0-based, as given
    int count() const { return int(buttons_.size()); }
    // New captions for the buttons from the first on; the others keep theirs.
    void setCaptions(const QStringList &captions);

    // The bar over `area`; its buttons side by side, as wide as each other,
    // `gap` between them and at both ends, `gap` / 2 from the top and bottom.
    void layOutEvenly(const QRect &area, int gap);

    // The bar on show over the form's other controls, `focus` (one of its
    // buttons, or none) focused.
    void offer(QPushButton *focus);

    void setLeaveButton(QPushButton *b) { leave_ = b; }
    QPushButton *leaveButton() const { return leave_; }

    // A key the form was given while the bar is on show: Escape presses the
    // Leave button; Enter and Space press the focused button. True when the
    // key was used.
    bool pressKey(const QKeyEvent *k);

private:
    std::vector<QPushButton *> buttons_;
    QPushButton *leave_ = nullptr;
};
