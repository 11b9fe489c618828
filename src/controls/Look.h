#pragma once
// The look every form shares: Arial (Liberation Sans on Linux), the colours
// that mark the mode, and the palette settings the forms use to paint them.
#include "core/RunMode.h"
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;

namespace look {

inline const QColor kNavy{0, 0, 128};    // practice
inline const QColor kMaroon{128, 0, 0};  // worksheet mode
inline const QColor kGreen{0, 128, 0};   // diagnosis
inline const QColor kBlue{0, 0, 255};
inline const QColor kYellow{255, 255, 0};
inline const QColor kLime{0, 255, 0};
inline const QColor kRed{255, 0, 0};
inline const QColor kPaleYellow{255, 255, 210};
inline const QColor kFace{240, 240, 240}; // the face of a button

// The program's palette, light whatever the desktop's theme: every pair of
// colours a widget paints with (window and its text, a text box and its
// typing, a button and its caption, a selection, a tooltip, a placeholder,
// the disabled and inactive states) is set together, so that no text ever
// takes its colour from the program and its background from a dark theme.
// Text on its background has a contrast of 4.5:1 or more.
QPalette programPalette();
// The style and palette of every window, set once before the first window
// is made: Fusion, which draws with the palette alone, and programPalette().
void applyProgramLook();
// The contrast ratio of two colours, 1 to 21 (WCAG 2): 4.5 is the least
// for text that a pupil reads.
double contrastRatio(const QColor &a, const QColor &b);

// A line a screen reader reads out as soon as it changes, as a web page's
// live region: right or wrong after an answer. Made once on `parent`, named
// `name`; it takes no room and draws nothing a pupil sees.
QLabel *makeLiveLine(QWidget *parent, const QString &name);
// `line` says `text`: its name changes and the screen reader is told.
void announce(QLabel *line, const QString &text);
// The verdict on an answer read out on `form`'s live line, "VerdictLine"
// (made at the first verdict when the form has none): "Rätt.", "Fel." or
// "Fel. Rätt svar: …".
void announceVerdict(QWidget *form, bool right, const QString &rightAnswer = {});

// The answer box of a typed answer: borderless on the form, with a navy line
// to write on and the typing in green, so that a pupil sees where it goes.
inline constexpr const char *kAnswerBoxStyle =
    "QLineEdit { border: none; border-bottom: 2px solid #000080; background: transparent; color: #008000; }";
// Buttons on a coloured bar: the focused one, which Enter presses, stands out
// in yellow with a gold ring `ring` pixels wide.
QString barButtonStyle(int ring);

// Arial of a height in pixels, as the forms are designed.
QFont arialPixels(int px, bool bold = false, bool italic = false);
// Arial in points, where a size is given in points.
QFont arialPoints(int pt, bool bold = false);
// A typewriter face (Courier New, Liberation Mono on Linux) of a height in pixels.
QFont typewriterPixels(int px);

// The colour of the mode: maroon in worksheet mode, navy otherwise.
QColor modeColour(RunMode runMode);

void paintBackground(QWidget *w, const QColor &c);
void setTextColour(QWidget *w, const QColor &c);

// The lamp button's glyph, a light bulb, `size` pixels square.
QPixmap lampGlyph(int size);

// Makes `form` cover the screen in the face colour and returns its stage,
// named "stage_": the screen's 4:3 part, where the design is laid out (on a
// wide screen the face colour fills the bands beside it).
QWidget *fullScreenStage(QWidget *form);

// A label in a font and colour, named.
QLabel *makeLabel(QWidget *parent, const QString &name, const QFont &font, const QColor &colour);
// A flat panel filled with `colour`, named.
QFrame *makePanel(QWidget *parent, const QString &name, const QColor &colour);
// A push button in a font, named; `autoDefault`: Enter presses it when it
// has the focus.
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, const QFont &font,
                        bool autoDefault = false);
// The raised panel of every form, filled with `colour`.
QFrame *raisedPanel(QWidget *parent, const QString &name, const QColor &colour, int lineWidth = 3);

// Escape runs `cancel` wherever the focus is in `window`: on the window and
// on every control it holds when this is called (call it once they exist).
void cancelOnEscape(QWidget *window, std::function<void()> cancel);

// A filled rounded rectangle, or an ellipse, with a thin black edge: the
// heading and worksheet boxes, the lamp.
class RoundedBox : public QWidget
{
public:
    explicit RoundedBox(QWidget *parent, const QColor &colour = kYellow, bool ellipse = false);
    void setColour(const QColor &c);
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor colour_;
    bool ellipse_;
};

} // namespace look
