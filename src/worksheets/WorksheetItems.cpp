#include "worksheets/WorksheetItems.h"

#include "core/ProgramState.h"
#include "core/WorksheetLists.h"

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

bool writeExerciseHeader(WorksheetLists &ws, const QString &title, const QString &instruction, int instructionIndent)
{
    if (!ws.NewExercisePending)
        return false;
    ++ws.SheetExerciseCounter;
    addLines(ws, exerciseHeader(ws.SheetExerciseCounter, title));
    if (!instruction.isEmpty())
        addLines(ws, QString(instructionIndent, QLatin1Char(' ')) + instruction);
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

QString answerWithAlternatives(const ProgramState &state, const QString &answer)
{
    if (state.AlternativeCount == 0)
        return answer;
    QStringList filled;
    for (int i = 1; i <= 10; ++i) {
        if (!state.ItemFields[i].isEmpty())
            filled << state.ItemFields[i];
    }
    const int count = std::min<int>(state.AlternativeCount, int(filled.size()));
    if (count == 0)
        return answer;
    return answer + QStringLiteral(" eller ") + filled.mid(filled.size() - count).join(QStringLiteral(", "))
        + QStringLiteral(".");
}

} // namespace worksheets
