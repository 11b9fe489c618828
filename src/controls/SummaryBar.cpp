/*
 * Builds the bar's buttons from the given list and look, lays them out in one even row, shows the
 * bar with a chosen button focused, and turns Escape, Return, Enter and Space into button clicks
 * while it is on show. The constructor leaves the bar hidden with its last button as the Leave
 * button. offer shows the bar, and pressKey answers keys only after that.
 */
#include "controls/SummaryBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

SummaryBar::SummaryBar(QWidget *parent, const QString &name, const QList<Button> &buttons, const Look &look)
    : QFrame(parent)
{
    setObjectName(name);
    if (look.raisedLine > 0) {
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(look.raisedLine);
    }
    if (look.colour.isValid())
        look::paintBackground(this, look.colour);
    for (const Button &b : buttons) {
        auto *button = new QPushButton(b.caption, this);
        button->setObjectName(b.name);
        button->setFont(look.font);
        // Enter presses the focused button: the form gives the focus to the
        // button a pupil most likely wants, so that Enter alone goes on.
        button->setAutoDefault(true);
        buttons_.push_back(button);
    }
    if (look.ring > 0)
        setStyleSheet(look::barButtonStyle(look.ring));
    // With no buttons there is no Leave button, and Escape on the shown bar is then taken without
    // any click.
    leave_ = buttons_.empty() ? nullptr : buttons_.back();
    hide();
}

void SummaryBar::setCaptions(const QStringList &captions)
{
    for (std::size_t i = 0; i < buttons_.size() && i < std::size_t(captions.size()); ++i)
        buttons_[i]->setText(captions[qsizetype(i)]);
}

void SummaryBar::layOutEvenly(const QRect &area, int gap)
{
    setGeometry(area);
    if (buttons_.empty())
        return;
    const int n = count();
    // Example: width 400, gap 10, three buttons give (400 - 40) / 3 = 120 pixels each, at x 10,
    // 140 and 270.
    const int w = (area.width() - (n + 1) * gap) / n;
    int x = gap;
    for (QPushButton *b : buttons_) {
        b->setGeometry(x, gap / 2, w, area.height() - gap);
        x += w + gap;
    }
}

void SummaryBar::offer(QPushButton *focus)
{
    show();
    raise();
    if (focus)
        focus->setFocus();
}

bool SummaryBar::pressKey(const QKeyEvent *k)
{
    if (!isVisible())
        return false;
    if (k->key() == Qt::Key_Escape) {
        if (leave_)
            leave_->click();
        return true;
    }
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Space) {
        for (QPushButton *b : buttons_)
            if (b->hasFocus() && b->isVisible() && b->isEnabled()) {
                b->click();
                return true;
            }
    }
    return false;
}
