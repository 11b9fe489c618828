#pragma once
// The skeleton every exercise form shares: the heading box, the instruction,
// the progress squares, the summary bar, the praise box, the reward picture,
// the diagnosis counters, the worksheet box and panel, and the two timers that
// keep a correct answer on screen. An engine adds its item display and judging.
#include <QDialog>
#include <QTimer>

class QFrame;
class QLabel;
class QPushButton;
class TAster;
struct ProgramState;

namespace engines {

struct Ending;

// A filled rounded rectangle (the heading and worksheet boxes, the lamp).
class RoundedBox : public QWidget
{
public:
    explicit RoundedBox(QWidget *parent, const QColor &colour = Qt::yellow, bool ellipse = false);
    void setColour(const QColor &c);
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor colour_;
    bool ellipse_;
};

class ExerciseForm : public QDialog
{
    Q_OBJECT
public:
    explicit ExerciseForm(ProgramState &state, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *e) override;
    // The screen layout of the shared controls.
    void Inled();
    void RitaOverskriften(const QString &t1, const QString &t2, const QString &t3);
    void RitaUtskriftOverskriftRuta(bool show);
    void RitaLovord(const QString &w1, const QString &w2, const QString &w3);
    void TestOverSkrift();
    void NyStartaAster(bool show);
    void UppDateraDiagnosResultatet();
    // After an answer the counter shows the question answered, not the one
    // the series has already moved on to (never "21/20").
    void UppDateraDiagnosResultatet(int questionNumber);
    // The end of a series on screen: picture with caption, praise.
    void showEnding(const Ending &e);
    void hideEnding();
    // The squares after an answer.
    void advanceSquare(bool wrong);
    void setSummaryCaptions(bool swedish);

    ProgramState &state_;
    // Every control stands on the stage, and W and H are its size.
    QWidget *Stage = nullptr;
    int W = 0, H = 0, M = 0;

    RoundedBox *OverskriftYtterShape = nullptr;
    RoundedBox *OverskriftInnerShape = nullptr;
    QLabel *Overs1Label = nullptr;
    QLabel *Overs2Label = nullptr;
    QLabel *Overs3Label = nullptr;
    QLabel *InstruktionsLabel = nullptr;
    TAster *Aster1 = nullptr;
    QFrame *Panel1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QFrame *LovordPanel = nullptr;
    QFrame *LovordYttershape = nullptr;
    QFrame *lovordinnershape = nullptr;
    QLabel *LovordLabel1 = nullptr;
    QFrame *BildPanelen = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *BildTextPanel = nullptr;
    QFrame *DiagPanel1 = nullptr;
    QFrame *DiagPanel2 = nullptr;
    QLabel *DiagLabel1 = nullptr;
    QLabel *DiagLabel2 = nullptr;
    QLabel *DiagLabel3 = nullptr;
    QLabel *DiagLabel4 = nullptr;
    QLabel *DiagLabel5 = nullptr;
    QWidget *SkrivutOverskriftPanel = nullptr;
    QLabel *SkrivutOverskriftLabel = nullptr;
    QTimer Timer1;
    QTimer Timer2;
};

} // namespace engines
