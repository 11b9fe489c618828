#pragma once
// What the three Britain screens (map, flag, anthem) share: the blue
// "&Avbryt" panel that closes a screen, a picture from BILD shown at its own
// size, the keys that close a screen, and the size of their type.
#include <QFrame>
#include <QString>

#include <functional>

class QLabel;
struct ProgramState;

namespace britain {

// A raised blue panel with a caption in yellow, its "&" letter underlined,
// that works as a button: a left click on it is clicked().
class CaptionPanel : public QFrame
{
    Q_OBJECT
public:
    CaptionPanel(QWidget *parent, const QString &name, const QString &caption, const QFont &font);
    QString text() const { return caption_; }
    // As large as its caption and `margin` around it.
    void fitCaption(int margin);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QString caption_;
    bool pressed_ = false;
};

// BILD/`file`, from the program folder first and the data folder second,
// shown in `image` at its own size. A picture in neither folder, or one that
// cannot be read, is told with the program's file message; `image` is then
// left empty and without size. Whether the picture is shown.
bool showPicture(const ProgramState &s, const QString &file, QLabel *image);

// Esc and Alt+A (the "A" of "&Avbryt") run `close` wherever the focus is in
// `form`: on the form and on every control it holds when this is called.
void closeOnEscapeOrAltA(QWidget *form, std::function<void()> close);

// The percent the screens' type and buttons are scaled by: the program's
// scale, so that a large screen does not look empty, but never below the
// design's own size (a screen about 640 wide may measure a little less).
int typePercent(const ProgramState &s);

} // namespace britain
