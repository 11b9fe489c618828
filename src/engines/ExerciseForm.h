#pragma once
// The skeleton every exercise form shares. It owns the flow of a series: the
// heading box and instruction, the progress squares and diagnosis counters,
// the two timers that keep a correct answer on screen, pause and resume, the
// summary bar with its keys, the end of a series (praise box, reward
// picture), the worksheet box and panel. An engine derives from it and
// supplies its series, its item on screen and its judging; see README.md.
#include "controls/FormBoxes.h"
#include "controls/Look.h"
#include "worksheets/WorksheetPanel.h"

#include <QDialog>
#include <QTimer>

#include <functional>

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class AnswerRows;
class OptionRow;
class QPushButton;
class TAster;
struct ProgramState;
namespace diagnosis { class ProtocolView; }

namespace engines {

struct Ending;
struct Outcome;
class SeriesCore;

using look::HeadingBox;
using look::PicturePanel;
using look::PraiseBox;
using look::RoundedBox;

class ExerciseForm : public QDialog, public worksheets::WorksheetHost
{
    Q_OBJECT
public:
    explicit ExerciseForm(ProgramState &state, QWidget *parent = nullptr);

    // The next item on screen, ready for an answer; the form leaves when the
    // file has none that can be shown.
    void NyPost();

    // Worksheet host: what every engine writes alike.
    void showNextItem() override { NyPost(); }
    void writePendingHeader(worksheets::Choice how) override;
    int itemsInFile() const override;
    worksheets::SheetItem currentSheetItem() override;
    void leaveForm() override { close(); }

    // Ctrl+S or Alt+S in an answer box types "ß"; true when `k` was that key.
    static bool typeSharpS(QLineEdit *box, QKeyEvent *k);

protected:
    // ---- What an engine supplies ----
    virtual SeriesCore &core() = 0;
    // Draws the next item through the engine's series and puts it on screen;
    // false when the file has no item left that can be shown.
    virtual bool presentItem() = 0;
    // The pupil answers again: where the series was paused, or at the start
    // of the item just shown (`fromStart`).
    virtual void resumeAnswering(bool fromStart) = 0;
    // The summary bar has come up over an unfinished item: answering stops.
    virtual void answeringPaused() {}
    // The series has ended: the engine's helps go.
    virtual void seriesEnded() {}
    // A new series or a correction series begins: the engine's helps come back.
    virtual void seriesRestarted() {}
    // How long a correction stays on screen: the pupil's setting, unless the
    // form keeps a wait of its own.
    virtual int answerSeconds() const;

    // ---- The flow, the same for every engine ----
    // The opening's shared part: the layout, the series started, heading,
    // instruction, worksheet panel, squares or counters.
    // `keepChoosingByHand`: the worksheet panel keeps the teacher's way of
    // choosing from the previous opening.
    void startOpening(bool swedishCaptions, bool keepChoosingByHand = true);
    // After the engine has shown the verdict of an answer: the squares, the
    // counters, then the next item, the answer time or the end of the series.
    // `answered` is the question the answer belonged to.
    void carryOut(const Outcome &o, int answered);
    // The summary bar over an unfinished item; `focusBar` gives it the focus.
    void pauseSeries(bool focusBar);
    // The end of a series: praise, picture, bookkeeping, the summary bar.
    void Avslutning();
    // The open diagnosis protocol, or nullptr.
    diagnosis::ProtocolView *protocol() const;
    // The rules viewer on `page`, modally; the Rules buttons of every engine.
    void openRulesPage(int page);
    bool answerTimeRunning() const { return Timer1.isActive() || Timer2.isActive(); }
    // The keys of a typed answer box: Enter answers (`judge`), Escape pauses a
    // series that has items left, Ctrl+S or Alt+S types "ß". True when `k`
    // was one of them (it is then used up).
    bool answerBoxKey(QLineEdit *box, QKeyEvent *k, const std::function<void()> &judge);
    // The box a new item is answered in: shown, enabled and given the focus;
    // the opening's first item gets it when the form is shown.
    void offerAnswerBox(QWidget *box);
    // A new opening: its first item waits for the form to be shown.
    void startFirstItem() { firstItem_ = true; }
    // An engine that answers with a row of options: the keys 1 to n choose
    // (only options shown), a right click or Escape pauses, and the row
    // stops while the summary bar is up.
    void useOptionRow(OptionRow *row);
    virtual void chooseOption(int) {}
    // An engine that answers on the three numbered rows: a click or the keys
    // 1 to 3 of the rows shown choose (chooseOption, with the rows stopped),
    // but never while the rows are stopped, an answer is on show or the form
    // is paused; a right click or Escape pauses a series with items left.
    void useAnswerRows(AnswerRows *rows);
    // A form that keeps a record table of its series: "&Table" takes the
    // third place of the summary bar and "&Leave" the fourth (no settings).
    void useTableButton();
    virtual void openRecordTable() {}
    QPushButton *leaveButton() const { return tableBar_ ? Button4 : Button3; }
    // A form that counts its series otherwise than with the squares.
    void useNoSquares() { squares_ = false; }

    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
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

    HeadingBox heading_;
    PraiseBox praise_;
    look::WorksheetBox worksheetBox_;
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
    worksheets::WorksheetPanel *SkrivutHelaPanelen = nullptr;
    QWidget *answerBox_ = nullptr; // where the item on screen is answered
    OptionRow *optionRow_ = nullptr;
    AnswerRows *answerRows_ = nullptr;
    bool firstItem_ = true;
    QTimer Timer1;
    QTimer Timer2;

private:
    void leave();
    bool tableBar_ = false;
    bool squares_ = true;
    void pauseFromOptions();
    void chooseRow(int row);
    void Timer1Timer();
    void Timer2Timer();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
};

} // namespace engines
