#include "worksheets/WorksheetItems.h"

#include "core/ProgramState.h"
#include "core/WorksheetLists.h"
#include "services/Item.h"
#include "worksheets/WorksheetText.h"

namespace worksheets {

QString itemPrefix(int n)
{
    const QString number = QString::number(n) + QStringLiteral(". ");
    if (n < 10)
        return QStringLiteral("   ") + number;
    if (n < 100)
        return QStringLiteral(" ") + number;
    return number;
}

QString exerciseHeader(int n, const QString &title) { return QString::number(n) + QStringLiteral(".  ") + title; }

QStringList fitToSheet(const QString &lead, const QString &text)
{
    QStringList lines;
    const QString indent(lead.size(), QLatin1Char(' '));
    QString line = lead;
    bool lineHasWord = false;
    const auto startLine = [&] {
        lines << line;
        line = indent;
        lineHasWord = false;
    };
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line + (lineHasWord ? QStringLiteral(" ") : QString()) + word;
        if (fitsOnLine(joined)) {
            line = joined;
            lineHasWord = true;
            continue;
        }
        if (lineHasWord)
            startLine();
        // A word too wide for a line of its own goes in pieces.
        for (const QChar c : word) {
            if (!fitsOnLine(line + c) && lineHasWord)
                startLine();
            line += c;
            lineHasWord = true;
        }
    }
    if (lineHasWord || lines.isEmpty())
        lines << line;
    return lines;
}

bool writeExerciseHeader(WorksheetLists &ws, const QString &title, const QString &instruction, int instructionIndent)
{
    if (!ws.NewExercisePending)
        return false;
    ++ws.SheetExerciseCounter;
    // A title or an instruction of a teacher's own file may be wider than the paper.
    for (const QString &line : fitToSheet(exerciseHeader(ws.SheetExerciseCounter, QString()), title))
        addLines(ws, line);
    if (!instruction.isEmpty())
        for (const QString &line : fitToSheet(QString(instructionIndent, QLatin1Char(' ')), instruction))
            addLines(ws, line);
    ws.NewExercisePending = false;
    return true;
}

QString beginItem(WorksheetLists &ws) { return itemPrefix(++ws.SheetItemCounter); }

void addLines(WorksheetLists &ws, const QString &question, const QString &answer)
{
    ws.questions << question;
    ws.answers << answer;
}

void addLines(WorksheetLists &ws, const QString &line) { addLines(ws, line, line); }

bool isOnSheet(const WorksheetLists &ws, const SheetItem &item)
{
    return item.known() && ws.itemsOnSheet.contains({item.file, item.number});
}

void putOnSheet(WorksheetLists &ws, const SheetItem &item)
{
    if (item.known())
        ws.itemsOnSheet.insert({item.file, item.number});
}

QString continuationLine(const QString &text) { return QString(kContinuationIndent, QLatin1Char(' ')) + text; }

LineKind lineKind(const QString &line)
{
    if (line.isEmpty())
        return LineKind::Empty;
    int digits = 0;
    while (digits < line.size() && line.at(digits).isDigit())
        ++digits;
    if (digits > 0 && line.mid(digits, 3) == QStringLiteral(".  "))
        return LineKind::ExerciseHeader;

    // An item's prefix has at most three blanks before its number ("   1. "): a line
    // indented further is a continuation or an instruction, whatever digits it holds
    // near its start, and must not be kept together with the lines after it as an item.
    int blanks = 0;
    while (blanks < line.size() && line.at(blanks) == QLatin1Char(' '))
        ++blanks;
    if (blanks > 3)
        return LineKind::Other;

    // p is 1-based: the first full stop among the first nine characters that
    // does not end the line, else the line's length capped at ten.
    int p = 0;
    for (int i = 1; i <= std::min<int>(9, int(line.size())); ++i) {
        if (line.at(i - 1) == QLatin1Char('.') && i != line.size()) {
            p = i;
            break;
        }
    }
    if (p == 0)
        p = std::min<int>(int(line.size()), 10);
    if (p > 1 && line.at(p - 2).isDigit())
        return LineKind::NumberedItem;
    return LineKind::Other;
}

QString answerWithAlternatives(const services::Item &item, const QString &answer)
{
    const QStringList alternatives = item.writtenAlternatives();
    if (alternatives.isEmpty())
        return answer;
    return answer + QStringLiteral(" eller ") + alternatives.join(QStringLiteral(", ")) + QStringLiteral(".");
}

} // namespace worksheets
