#pragma once
// Writing headers and items into the worksheet lists, and reading the lists
// back when printing: plain functions over the worksheet values, so that the
// numbering can be checked without a window.
#include <QString>
#include <QStringList>

struct ProgramState;
struct WorksheetLists;
namespace services { class Item; }

namespace worksheets {

// Continuation lines of an item start here, under the item's text.
inline constexpr int kContinuationIndent = 7;
// The instruction line under an exercise header.
inline constexpr int kInstructionIndent = 6;

// "   1. " for 1 to 9, " 10. " for 10 to 99, "100. " from 100 on, so that the
// full stops line up.
QString itemPrefix(int n);

// The header line of exercise n: the number, a full stop, two blanks and the title.
QString exerciseHeader(int n, const QString &title);

// `text` after `lead` in lines that print within the sheet: broken between
// words, or inside a word too wide for a line of its own; every line after the
// first starts with as many blanks as `lead` has characters.
QStringList fitToSheet(const QString &lead, const QString &text);

// When a new exercise is pending: the next exercise number, its header in
// both lists, then the instruction (when there is one) indented by
// `instructionIndent` blanks, each in as many lines as the sheet needs for
// it. True when a header was written.
bool writeExerciseHeader(WorksheetLists &ws, const QString &title, const QString &instruction,
                         int instructionIndent = kInstructionIndent);

// The next item number, and its prefix for the item's first line.
QString beginItem(WorksheetLists &ws);

// A line to each list; `question` has the blanks where `answer` has the answers.
void addLines(WorksheetLists &ws, const QString &question, const QString &answer);
// The same line to both lists.
void addLines(WorksheetLists &ws, const QString &line);

// One item of a file as a worksheet knows it.
struct SheetItem
{
    QString file;   // its file, as the teacher finds it (a native path)
    int number = 0; // its number in the file; 0 when the form cannot tell
    bool known() const { return !file.isEmpty() && number > 0; }
};

// Whether the item is on the sheet already; an item that is not known never is.
bool isOnSheet(const WorksheetLists &ws, const SheetItem &item);
// The item has been written to the sheet.
void putOnSheet(WorksheetLists &ws, const SheetItem &item);

// A line that continues an item.
QString continuationLine(const QString &text);

enum class LineKind { Empty, ExerciseHeader, NumberedItem, Other };

// The kind of a list line, as the printer spaces and pages it.
//
// An item prefix from 100 on starts with a digit just as an exercise header
// does. They differ after the full stop: a header has two blanks, an item
// one. So a header is a run of digits, a full stop and two blanks; anything
// else that starts with a digit is judged by the item rule.
LineKind lineKind(const QString &line);

// The answer as written on a worksheet: with the alternatives of its item
// (the last alternativeCount() fields that are not empty) after it.
QString answerWithAlternatives(const services::Item &item, const QString &answer);

} // namespace worksheets
