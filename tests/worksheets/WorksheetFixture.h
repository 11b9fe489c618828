#pragma once
// A stand-in for an exercise form in worksheet mode: items of a fill-in
// file, written the way the forms write them, and a host for the panel.
#include "core/ProgramState.h"
#include "worksheets/WorksheetItems.h"
#include "worksheets/WorksheetPanel.h"

#include <QRegularExpression>
#include <QStringList>

namespace fixture {

// "She <has> a dog." → question "She _____ a dog.", answer as it stands.
inline QString blanked(const QString &sentence)
{
    QString out = sentence;
    static const QRegularExpression gap(QStringLiteral("<([^>]*)>"));
    QRegularExpressionMatch m;
    while ((m = gap.match(out)).hasMatch()) {
        const int n = std::max<int>(4, int(m.captured(1).size()));
        out.replace(m.capturedStart(), m.capturedLength(), QStringLiteral(" _") + QString(n, QLatin1Char('_')));
    }
    return out;
}

// One item with `more` continuation lines.
inline void writeItem(WorksheetLists &ws, const QString &sentence, int more = 0)
{
    const QString prefix = worksheets::beginItem(ws);
    worksheets::addLines(ws, prefix + blanked(sentence), prefix + sentence);
    for (int k = 1; k <= more; ++k)
        worksheets::addLines(ws, worksheets::continuationLine(QStringLiteral("and line %1 of it").arg(k)));
}

inline const QStringList &sentences()
{
    static const QStringList s = {
        QStringLiteral("She <has> two brothers and a sister."),
        QStringLiteral("We <were> at the seaside last summer."),
        QStringLiteral("My grandparents <live> in a small village near York."),
        QStringLiteral("<Does> your brother play football?"),
        QStringLiteral("They <have> never been to Scotland."),
    };
    return s;
}

class FakeHost : public worksheets::WorksheetHost
{
public:
    explicit FakeHost(ProgramState &s) : state(s) {}

    void showNextItem() override
    {
        ++itemsShown;
        current = (current + 1) % int(sentences().size());
        number = number % fileItems + 1; // the file's order comes round again
    }
    void writePendingHeader(worksheets::Choice) override
    {
        worksheets::writeExerciseHeader(state.worksheet, title, instruction);
    }
    void writeCurrentItem(worksheets::Choice how) override
    {
        writes << how;
        numbersWritten << number;
        writeItem(state.worksheet, sentences().at(current));
    }
    int itemsInFile() const override { return fileItems; }
    worksheets::SheetItem currentSheetItem() override
    {
        return knowsItems ? worksheets::SheetItem{file, number} : worksheets::SheetItem{};
    }
    void leaveForm() override { ++leaves; }

    ProgramState &state;
    QString title = QStringLiteral("Verb Present or past");
    QString instruction = QStringLiteral("Fill in the right form of the verb.");
    int fileItems = 30;
    int current = 0;
    // Which item of the file is on screen, when the form tells (knowsItems).
    bool knowsItems = false;
    QString file = QStringLiteral("/skola/vistra/DATA/BRL35101.DAT");
    int number = 1;
    QList<int> numbersWritten;
    int itemsShown = 0;
    int leaves = 0;
    QList<worksheets::Choice> writes;
};

} // namespace fixture
