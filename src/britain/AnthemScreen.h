#pragma once
// The first verse of the national anthem, with a button that plays a
// recording of it: "Nationalsång" in the Storbritannien menu.
#include <QDialog>
#include <QFont>
#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
struct ProgramState;

namespace britain {

// The recording, directly in LJUD.
inline constexpr const char *kAnthemFile = "ENGLAND.WAV";

// A surface as large as the screen on which the verse is drawn, every line
// from the same left edge.
class VerseSurface : public QWidget
{
    Q_OBJECT
public:
    explicit VerseSurface(QWidget *parent);
    // `lines` in `font` and `colour`, line i (from 0) with its top left corner at (x, tops[i]).
    void setVerse(const QStringList &lines, const QFont &font, const QColor &colour, int x, const QList<int> &tops);
    const QStringList &lines() const { return lines_; }
    // Where line i (from 0) is drawn, as large as its text.
    QRect lineRect(int i) const;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QStringList lines_;
    QFont font_;
    QColor colour_;
    int x_ = 0;
    QList<int> tops_;
};

class AnthemScreen : public QDialog
{
    Q_OBJECT
public:
    explicit AnthemScreen(ProgramState &state, QWidget *parent = nullptr);

    // Full screen and modal until closed.
    int exec() override;
    // However the screen closes, a recording it started stops.
    void done(int result) override;

    void cancel(); // "&Avbryt"
    void play(); // "&Spela upp"
    void stopPlaying(); // "A&vbryt uppspelning"

    bool played() const { return played_; }

private:
    void createControls();
    void loadVerse();
    void showVerse();

    ProgramState &state_;
    int pc_ = 100;
    QStringList verse_;
    bool played_ = false; // set by "&Spela upp" when the recording was there to play
    int verseTop_ = 0;    // the top the verse's line spacing counts from
    int lineSpacing_ = 0; // the line spacing

    VerseSurface *verseSurface_ = nullptr;
    QLabel *titleLabel_ = nullptr;
    QLabel *musicCreditLabel_ = nullptr;
    QLabel *textCreditLabel_ = nullptr;
    QFrame *cancelPanel_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    QFrame *playPanel_ = nullptr;
    QPushButton *playButton_ = nullptr;
    QPushButton *stopButton_ = nullptr;
};

} // namespace britain
