#pragma once
// A row of option buttons, sized to their captions, in one row or two: the
// choice engines' answers and, later, the games' buttons. The option under
// the mouse turns yellow and sinks; a left click chooses it, a right click
// asks for a pause. Keys 1 to n choose the options that are shown, no other.
#include <QFrame>
#include <QLabel>

#include <vector>

class QKeyEvent;

class OptionButton : public QLabel
{
    Q_OBJECT
public:
    explicit OptionButton(QWidget *parent);
    void setLit(bool lit);
    bool isLit() const { return lit_; }

signals:
    void entered();
    void leftClicked();
    void rightClicked();

protected:
    void enterEvent(QEnterEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;

private:
    bool lit_ = false;
};

class OptionRow : public QFrame
{
    Q_OBJECT
public:
    // `buttons` buttons named `prefix` + (firstNumber …): Panel2 … for the forms.
    OptionRow(QWidget *parent, int buttons, const QString &prefix, int firstNumber);

    // Shows `texts` (at most as many as there are buttons) in `font`: each
    // button as wide as its caption and `pad` more, `gap` between them, in
    // two rows when there are `twoRowsFrom` options or more (0: always one).
    // A row never grows wider than `maxWidth` (0: no limit): the options then
    // take two rows, and the type shrinks until they fit.
    void setOptions(const QStringList &texts, const QFont &font, int pad, int gap, int twoRowsFrom = 0, int maxWidth = 0);
    int count() const { return count_; }
    QString text(int option) const; // 1-based
    OptionButton *button(int option) const { return buttons_[static_cast<std::size_t>(option - 1)]; }
    // Option `option` lit, the others not; 0 lights none.
    void light(int option);
    // The option a key chooses: 1 to count() for the digits of shown options, else 0.
    int optionForKey(const QKeyEvent *k) const;
    // The captions' colour (maroon unless set).
    void setCaptionColour(const QColor &c);

signals:
    void chosen(int option);
    void pauseAsked();
    void hovered(int option);

private:
    std::vector<OptionButton *> buttons_;
    int count_ = 0;
};
