#pragma once
// The worksheet panel: the row of maroon panels along the bottom of an
// exercise form in worksheet mode, with which the teacher puts items on a
// worksheet, looks at the lists and prints them. Seven forms carry it; each
// implements WorksheetHost and embeds one WorksheetPanel.
#include "worksheets/WorksheetItems.h"

#include <QFrame>

class QLabel;
class QPushButton;
class QToolButton;
class WorksheetQueueWindow;
struct ProgramState;

namespace worksheets {

// How the item being written was chosen: by the teacher ("Skicka &till
// utskrift") or by the computer ("&Klart" of the count panel). Some forms
// write the two a little differently.
enum class Choice { ByHand, ByComputer };

// What the panel needs from the form that carries it.
class WorksheetHost
{
public:
    virtual ~WorksheetHost() = default;
    // The form's next item on screen (goToNextItem).
    virtual void showNextItem() = 0;
    // The exercise header when a new exercise is pending, usually through
    // worksheets::writeExerciseHeader with the form's title and instruction.
    virtual void writePendingHeader(Choice how) = 0;
    // The item on screen into both lists: worksheets::beginItem for its
    // number and prefix, then worksheets::addLines for each of its lines.
    virtual void writeCurrentItem(Choice how) = 0;
    // The number of items the computer may pick: the items of the file.
    virtual int itemsInFile() const = 0;
    // Which item of its file is on screen, so that no item goes on one
    // sheet twice. A form that cannot tell gives an empty one; its items
    // are then written as they come.
    virtual SheetItem currentSheetItem() { return {}; }
    // "Till &menyn": the form closes.
    virtual void leaveForm() = 0;
};

// The up and down arrows of the count panel.
class SpinButton : public QWidget
{
    Q_OBJECT
public:
    explicit SpinButton(QWidget *parent = nullptr);
    QToolButton *upButton() const { return up_; }
    QToolButton *downButton() const { return down_; }

signals:
    void upClicked();
    void downClicked();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QToolButton *up_ = nullptr;
    QToolButton *down_ = nullptr;
};

class WorksheetPanel : public QFrame
{
    Q_OBJECT
public:
    // `form` is the exercise form; the panel lays itself out along its bottom.
    WorksheetPanel(ProgramState &state, WorksheetQueueWindow &printer, WorksheetHost &host, QWidget *form);

    // The form opens in worksheet mode: a new exercise is pending, the main
    // panel shows. Only the fill-in and comparison forms keep the teacher's
    // way of choosing from their previous opening.
    void startWorksheet(bool keepChoosingByHand);
    // The Up and Down keys act as the count panel's arrows while it shows.
    void setArrowKeysStepCount(bool on) { arrowKeysStepCount_ = on; }

    // Lays the panel out from the screen size.
    void layOut();
    // "Se ditt &val", "&Skriv ut" and "&Rensa" can be used once something is chosen.
    void updateListButtons();

    // The sub-panels, in the order of the layout.
    QFrame *mainPanel_ = nullptr;
    QFrame *countPanel_ = nullptr;
    QFrame *choicePanel_ = nullptr;
    QFrame *viewPanel_ = nullptr;
    QFrame *printPanel_ = nullptr;

    QPushButton *chooseCountButton_ = nullptr;
    QPushButton *chooseByHandButton_ = nullptr;
    QPushButton *viewButton_ = nullptr;
    QPushButton *printButton_ = nullptr;
    QPushButton *clearButton_ = nullptr;
    QPushButton *toMenuButton_ = nullptr;

    QLabel *countCaption_ = nullptr;
    QLabel *countLabel_ = nullptr;
    SpinButton *countSpin_ = nullptr;
    QPushButton *countDoneButton_ = nullptr;
    QPushButton *countCancelButton_ = nullptr;

    QPushButton *nextItemButton_ = nullptr;
    QPushButton *sendToSheetButton_ = nullptr;
    QPushButton *choiceViewButton_ = nullptr;
    QPushButton *choicePrintButton_ = nullptr;
    QPushButton *choiceCancelButton_ = nullptr;

    QPushButton *viewWithoutAnswersButton_ = nullptr;
    QPushButton *viewWithAnswersButton_ = nullptr;
    QPushButton *viewCancelButton_ = nullptr;

    QPushButton *printWithoutAnswersButton_ = nullptr;
    QPushButton *printWithAnswersButton_ = nullptr;
    QPushButton *printCancelButton_ = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QFrame *subPanel(const char *name);
    QPushButton *button(QFrame *panel, const char *name, const QString &caption, const QString &tip = {});
    void showSubPanel(QFrame *panel);
    void stepCount(int delta);
    // The item on screen onto the sheet; false (nothing written) when it is there already.
    bool writeItem(Choice how);
    void onCountDone();
    void printList(bool withAnswers);
    void layRow(QFrame *panel, const QList<QWidget *> &items, int fontPixels);

    ProgramState &state_;
    WorksheetQueueWindow &printer_;
    WorksheetHost &host_;
    bool arrowKeysStepCount_ = false;
    bool listViewFromMain_ = false;
    QWidget *countBox_ = nullptr; // the count under its caption
};

} // namespace worksheets
