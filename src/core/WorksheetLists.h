#pragma once
// The worksheet being collected: the question list, the answer list and the
// counters and flags of the printer. They outlive the exercise forms that
// fill them, so one worksheet can hold items of several exercises.
#include <QPair>
#include <QSet>
#include <QStringList>

struct WorksheetLists
{
    // Line i of one list and line i of the other always belong together:
    // every header and every item adds the same number of lines to both.
    // A line is plain text but for runs of bold type between two marks that
    // no text holds (worksheets::boldRun); angle brackets in it are text.
    QStringList questions; // answers replaced by blanks (questionList_)
    QStringList answers;   // the same lines with the answers (answerList_)

    int SheetExerciseCounter = 0;    // number of the last exercise header written
    int SheetItemCounter = 0;        // number of the last item written
    int SheetPageNumber = 1;         // page being printed
    bool NewExercisePending = false; // the next item written starts a new exercise
    bool PrintWithAnswers = false;   // the print in progress prints the answer list
    bool SheetHeaderPending = true;  // the framed first-page title is still to come
    int SheetItemCount = 0;          // the count shown in the count panel
    // The teacher picks the items one by one. The fill-in and comparison
    // forms keep it from one opening to the next; the others reset it.
    bool ChoosingByHand = false;
    // The items on the sheet, each by its file and its number there: no
    // item goes on one sheet twice.
    QSet<QPair<QString, int>> itemsOnSheet;

    // The main menu's worksheet switch: a new sheet, but the item numbers
    // run on, so items of the old and the new sheet can never be confused.
    void worksheetSwitched()
    {
        questions.clear();
        answers.clear();
        itemsOnSheet.clear();
        SheetHeaderPending = true;
        SheetPageNumber = 1;
        SheetExerciseCounter = 0;
    }

    // "&Rensa": everything chosen is dropped and the numbering starts again.
    void clearSheet()
    {
        worksheetSwitched();
        NewExercisePending = true;
        SheetItemCounter = 0;
    }
};
