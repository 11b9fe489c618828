#pragma once
// The skeleton every exercise form shares. It owns the flow of a series: the
// heading box and instruction, the progress squares and diagnosis counters,
// the two timers that keep a correct answer on screen, pause and resume, the
// summary bar with its keys, the end of a series (praise box, reward
// picture), the worksheet box and panel. An engine derives from it and
// supplies its series, its item on screen and its judging; see README.md.
#include "controls/AnswerBox.h"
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
class CounterPanel;
class OptionRow;
class SummaryBar;
class QPushButton;
class ProgressSquares;
struct ProgramState;
namespace diagnosis { class ProtocolView; }

namespace engines {

class StrayKeyGuard;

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
    void goToNextItem();

    // worksheet host: what every engine writes alike.
    void showNextItem() override { goToNextItem(); }
    void writePendingHeader(worksheets::Choice how) override;
    int itemsInFile() const override;
    worksheets::SheetItem currentSheetItem() override;
    void leaveForm() override { close(); }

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
    void endSeries();
    // The open diagnosis protocol, or nullptr.
    diagnosis::ProtocolView *protocol() const;
    // The rules viewer on `page`, modally; the Rules buttons of every engine.
    void openRulesPage(int page);
    void showOwnRules(const QString &text);
    bool answerTimeRunning() const { return answerTimer_.isActive() || lastAnswerTimer_.isActive(); }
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
    // A form that counts its series otherwise than with the squares.
    void useNoSquares() { squares_ = false; }

    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    // The screen layout of the shared controls.
    void beginSeries();
    void drawHeading(const QString &t1, const QString &t2, const QString &t3);
    void showWorksheetHeadingBox(bool show);
    void drawTestHeading();
    void restartSquares(bool show);
    void updateDiagnosisCounters();
    // After an answer the counter shows the question answered, not the one
    // the series has already moved on to (never "21/20").
    void updateDiagnosisCounters(int questionNumber);
    void setSummaryCaptions(bool swedish);

    // ---- The stage and the shared controls, as far as an engine uses them ----
    // An engine makes its controls on the stage, the screen's 4:3 part of
    // size stageWidth_ x stageHeight_; margin_ is the margin of the design at that size.
    QWidget *stage_ = nullptr;
    int stageWidth_ = 0, stageHeight_ = 0, margin_ = 0;
    // Where an engine's item may reach to the right: clear of the squares.
    int itemRight() const;
    // The heading box (its outer edge), which an engine may move or resize,
    // and the colour of its inner part.
    QRect headingRect() const;
    void placeHeading(const QRect &outerRect);
    void setHeadingColour(const QColor &c);
    // The instruction under the heading.
    QRect instructionRect() const;
    QFont instructionFont() const;
    void setInstruction(const QString &text);
    void showInstruction(bool shown);
    // Wraps the instruction within `width` from now on.
    void wrapInstruction(int width);
    void moveInstruction(const QPoint &topLeft);
    // The instruction's box fitted to its text.
    void fitInstruction();
    // The summary bar: where it stands, whether it is up, and what an engine
    // may set on it.
    QRect summaryBarRect() const;
    bool summaryBarShown() const;
    void offerCorrectErrors(bool offered);
    void enableTableButton(bool enabled);
    void focusContinueButton();
    // The top of the praise box at the end of a series.
    int praiseTop() const;
    // The heading box at `headingTop`, the counters and the worksheet box
    // beside it reaching to `right`; the counters' columns from their top.
    void layOutHeadingRow(int headingTop, int right);
    QRect countersRect() const;
    // The counters without a title: `leftCaption` over `leftValue` beside
    // `rightCaption` over `rightValue`; or none.
    void showCounters(const QString &leftCaption, const QString &leftValue, const QString &rightCaption,
                      const QString &rightValue);
    void hideCounters();
    // The panel of the reward picture, covering the item.
    void placePicturePanel(const QRect &r);
    // Where the praise at the end of a series stands, for a form with a
    // picture of its own that the praise must leave clear.
    QRect praiseRect() const;
    void placePraisePanel(const QRect &r);
    // The squares hidden, or back as the mode wants them.
    void showSquares(bool shown);
    // A form that shows no reward picture and has a picture of its own
    // under the reward picture's name gives the reward picture another.
    void nameRewardPicture(const QString &name);
    // The worksheet panel in worksheet mode, else nullptr.
    worksheets::WorksheetPanel *worksheetPanel() const { return worksheetPanel_; }
    // True once, for the opening's first item, which waits for the form to be
    // shown before it takes the focus.
    bool takeFirstItem();
    // The typed answer box of the engine: Enter judges (`judge`), Escape
    // pauses a series that has items left, Ctrl+S or Alt+S types "ß".
    void useAnswerBox(AnswerBox *box, const std::function<void()> &judge);
    // The engine's Rules button, hidden on the stage: "&Rules", or "&Regler"
    // with Swedish captions; a click runs `beforeOpening` and opens the
    // program's rules page, modally. The engine places and shows it.
    QPushButton *useRulesButton(int program, const QString &name, const std::function<void()> &beforeOpening = {});
    // Whether the Rules button is offered: the program's own page, or the
    // rules text a teacher wrote for an exercise of the school's own.
    bool offersRules(int program) const;

    ProgramState &state_;

private:
    void leave();
    bool tableBar_ = false;
    bool squares_ = true;
    void pauseFromOptions();
    void chooseRow(int row);
    void onAnswerShown();
    void onLastAnswerShown();
    void onCorrectErrors();
    void onContinue();
    void onThirdBarButton();
    void onFourthBarButton();
    void showPraise(const QString &w1, const QString &w2, const QString &w3);
    // The end of a series on screen: picture with caption, praise.
    void showEnding(const Ending &e);
    void hideEnding();
    // The squares after an answer.
    void advanceSquare(bool wrong);
    // What the squares show, in words, for a screen reader.
    void describeSquares();
    // Right or wrong, read out by a screen reader as the form shows it.
    void announceVerdict(const Outcome &o);

    HeadingBox heading_;
    PraiseBox praise_;
    look::WorksheetBox worksheetBox_;
    QLabel *instructionLabel_ = nullptr;
    ProgressSquares *progressSquares_ = nullptr;
    SummaryBar *bar_ = nullptr;
    QFrame *picturePanel_ = nullptr;
    QLabel *pictureLabel_ = nullptr;
    QLabel *pictureCaption_ = nullptr;
    CounterPanel *counters_ = nullptr;
    worksheets::WorksheetPanel *worksheetPanel_ = nullptr;
    QWidget *answerBox_ = nullptr; // where the item on screen is answered
    OptionRow *optionRow_ = nullptr;
    AnswerRows *answerRows_ = nullptr;
    bool firstItem_ = true;
    QTimer answerTimer_;
    QTimer lastAnswerTimer_;
    int tickCount_ = 0; // tenths of a second the answer has been on show
    StrayKeyGuard *strayKeys_ = nullptr;
};

} // namespace engines
