#pragma once
// The national flag of the United Kingdom with two lines about it: "Flagga"
// in the Storbritannien menu. Nothing is asked or saved.
#include <QDialog>
#include <QString>

class QLabel;
struct ProgramState;

namespace britain {

class CaptionPanel;

// The flag picture for a screen `screenWidth` pixels wide: BRFLAGG1.BMP below
// 700, BRFLAGG2.BMP from 700 to 900, BRFLAGG3.BMP above 900.
QString flagFileFor(int screenWidth);

class TFlagga : public QDialog
{
    Q_OBJECT
public:
    explicit TFlagga(ProgramState &state, QWidget *parent = nullptr);

    // Full screen and modal until closed.
    int exec() override;

    void Panel1Click();

private:
    void FormCreate();
    // The title, the picture, the lines and the panel for type at `percent`;
    // how far the lines, and half a line below them, reach down into the
    // panel (negative: the room left above it).
    int layOut(int percent);

    ProgramState &state_;
    QLabel *Label1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *FlagLabel1 = nullptr;
    QLabel *Flaglabel2 = nullptr;
    QLabel *Flaglabel3 = nullptr;
    CaptionPanel *Panel1 = nullptr;
};

} // namespace britain
