#pragma once
// The worksheet printer: the "Skrivarkö" window, which shows the question or
// the answer list of the worksheet being collected, and prints either list
// on A4 pages. One instance lives for the whole run.
#include <QString>
#include <QWidget>

#include "platform/Printing.h"

class QFrame;
namespace services { class Item; }
class QLabel;
class QListWidget;
class QPainter;
class QPrinter;
struct ProgramState;

namespace worksheets {

using platform::xMmToPixels;
using platform::yMmToPixels;
using platform::yPixelsToMm;

// The first-page title of a question sheet and of an answer key.
QString sheetTitle(bool withAnswers);
// The line under the title that names the program's maker.
QString sheetCredit();

} // namespace worksheets

class WorksheetQueueWindow : public QWidget
{
    Q_OBJECT
public:
    explicit WorksheetQueueWindow(ProgramState &state, QWidget *parent = nullptr);
    ~WorksheetQueueWindow() override;

    // The printer of the run, made on first use; the main program makes it
    // at start-up, after the main form. The one made here is held here and
    // deleted with the application object.
    static WorksheetQueueWindow &create(ProgramState &state);
    // nullptr before it has been made.
    static WorksheetQueueWindow *instance();

    // The lists on screen follow the worksheet's lists after every change.
    void refresh();
    void clearLists();

    // Shown on top of the forms with the question or the answer list in front.
    void showList(bool answers);
    void hideWindow();
    bool showsAnswers() const;

    // Prints the answer list when PrintWithAnswers is set, else the question list.
    void askAndPrint(QWidget *dialogParent = nullptr);

    // The answer as written on a worksheet, with the alternatives of its
    // item after it.
    QString printedAnswer(const QString &answer, const services::Item &item) const;

    // Where the last print put each list line, for checking the paging.
    struct PrintedLine
    {
        int copy = 0;
        int page = 0; // SheetPageNumber
        int yMm = 0;  // top of the line
        int points = 0;
        bool bold = false;
        QString text;
    };
    const QList<PrintedLine> &printedLines() const { return printedLines_; }

    QListWidget *questionList_ = nullptr; // the question list
    QListWidget *answerList_ = nullptr; // the answer list

private:
    void layOut();
    bool beginPrint(platform::PrintJob &job);
    bool newSheet();
    void endPrint();
    bool startNextPage();
    void setPrintFont(int points, bool bold);
    void printText(int xMm, int yPixels, const QString &text);
    void printLine(const QString &line);
    int lineHeightMm() const;
    void printPageNumber();
    void printProgramName();
    void printProgramHeading();
    int itemStartsNewPage(int i) const;
    bool hasInstruction(int i) const;
    bool isHeader(int i) const;
    bool isNumberedItem(int i) const;

    // The state of the run; a pointer, as tests start each case from a fresh one.
    ProgramState *state_;
    QFrame *titleBar_ = nullptr;
    QLabel *titleLabel_ = nullptr;

    // The print in progress.
    QStringList printed_;  // the list being printed
    QStringList otherList_; // the list beside it
    int lineCount_ = 0;
    // Of the job on askAndPrint's stack, while it prints.
    platform::PrintJob *job_ = nullptr;
    QPrinter *printer_ = nullptr;
    QPainter *canvas_ = nullptr;
    int copies_ = 1;
    int copy_ = 0;
    QList<PrintedLine> printedLines_;
    bool failed_ = false;
    int lineHeight_ = 0; // pixels of a 14-point line
    int yMm_ = 0;        // millimetres from the top of the page
};
