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

class FlagScreen : public QDialog
{
    Q_OBJECT
public:
    explicit FlagScreen(ProgramState &state, QWidget *parent = nullptr);

    // Full screen and modal until closed.
    int exec() override;

    void cancel();

private:
    void createControls();
    // The title, the picture, the lines and the panel for type at `percent`;
    // how far the lines, and half a line below them, reach down into the
    // panel (negative: the room left above it).
    int layOut(int percent);

    ProgramState &state_;
    QLabel *titleLabel_ = nullptr;
    QLabel *flagPicture_ = nullptr;
    QLabel *flagNoteLabel1_ = nullptr;
    QLabel *flagNoteLabel2_ = nullptr;
    QLabel *flagNoteLabel3_ = nullptr;
    CaptionPanel *cancelPanel_ = nullptr;
};

} // namespace britain
