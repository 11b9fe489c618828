// Worksheets made from a data file as a teacher's editor or a broken disk may
// have left it: the input's first byte chooses the exercise and how many
// items the computer puts on the sheet, the rest is the installed file. The
// exercise's form opens offscreen in worksheet mode and the count panel's
// "Klart" writes the items, as a teacher does. Whatever the file holds, the
// question and answer lists go line for line, start with the exercise's
// header and number their items one after another; in a file the data check
// passes, every line of the pupils' sheet prints within the paper.
#include "FuzzSeries.h"

#include "engines/MultipleChoiceForm.h"
#include "engines/ClickWordForm.h"
#include "engines/WordFormForm.h"
#include "engines/ComparisonForm.h"
#include "worksheets/WorksheetItems.h"
#include "worksheets/WorksheetPanel.h"
#include "worksheets/WorksheetText.h"

#include <QPushButton>
#include <QToolButton>

namespace {

// The sheet's lines, as the printer takes them.
void checkSheet(const WorksheetLists &ws, int items, bool checked)
{
    FUZZ_CHECK(ws.questions.size() == ws.answers.size());
    FUZZ_CHECK(!ws.questions.isEmpty());
    FUZZ_CHECK(worksheets::lineKind(ws.questions.front()) == worksheets::LineKind::ExerciseHeader);
    FUZZ_CHECK(ws.questions.front().startsWith(QStringLiteral("1.  ")));
    int numbered = 0;
    for (qsizetype i = 0; i < ws.questions.size(); ++i) {
        const QString &question = ws.questions[i];
        const QString &answer = ws.answers[i];
        const worksheets::LineKind kind = worksheets::lineKind(question);
        FUZZ_CHECK(worksheets::lineKind(answer) == kind || (i > 0 && kind != worksheets::LineKind::NumberedItem));
        if (kind == worksheets::LineKind::NumberedItem) {
            ++numbered;
            // Numbered one after another, the answer key beside the same number.
            const QString prefix = worksheets::itemPrefix(numbered);
            FUZZ_CHECK(question.startsWith(prefix) && answer.startsWith(prefix));
        }
        for (const QString &line : {question, answer}) {
            QString runs;
            for (const worksheets::TextRun &run : worksheets::textRuns(line))
                runs += run.text;
            FUZZ_CHECK(runs == worksheets::plainText(line));
        }
        // The sheet the pupils get prints within the paper. (The answer key
        // writes an answer with all its alternatives on one line.)
        if (checked && !worksheets::fitsOnLine(question)) {
            fprintf(stderr, "line %d does not fit: \"%s\"\n", int(i + 1), qPrintable(question));
            FUZZ_CHECK(worksheets::fitsOnLine(question));
        }
    }
    FUZZ_CHECK(numbered == items);
}

// The form of the exercise in worksheet mode, `count` items put on the sheet by the computer.
template <typename Form>
void sheet(const QString &name, int program, const QByteArray &bytes, int count)
{
    const bool checked = fuzz::passesCheck(bytes, name);
    auto s = fuzz::openExercise(name, bytes, program, RunMode::worksheet);
    if (!s)
        return;
    s->worksheet = WorksheetLists{};
    s->worksheet.NewExercisePending = true;
    Form form(*s);
    auto *countButton = form.template findChild<QPushButton *>(QStringLiteral("SkrivutAntalButton"));
    auto *done = form.template findChild<QPushButton *>(QStringLiteral("SkrivutKlartButton"));
    auto *spin = form.template findChild<worksheets::SpinButton *>();
    if (!countButton || !done || !spin)
        return; // the form had no item to show and is closing
    countButton->click();
    // Down to none, then up to the count asked for (never past the file's items).
    while (s->worksheet.SheetItemCount > 0)
        spin->downButton()->click();
    for (int i = 0; i < count; ++i)
        spin->upButton()->click();
    const int items = s->worksheet.SheetItemCount;
    FUZZ_CHECK(items >= 0 && items <= count);
    done->click();
    // A file with broken items writes fewer, and says so.
    const int written = int(std::count_if(s->worksheet.questions.begin(), s->worksheet.questions.end(), [](const QString &l) {
        return worksheets::lineKind(l) == worksheets::LineKind::NumberedItem;
    }));
    if (written > items)
        fprintf(stderr, "%d numbered lines for %d items:\n%s\n", written, items, qPrintable(s->worksheet.questions.join(QLatin1Char('\n'))));
    FUZZ_CHECK(written <= items);
    checkSheet(s->worksheet, written, checked);
    if (checked)
        FUZZ_CHECK(written == items);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The exercise, then how many items the computer puts on the sheet.
    return fuzz::readWithKind(
        data, size,
        {[](const QByteArray &b, int v) { sheet<engines::WordFormForm>(QStringLiteral("BRL35021.DAT"), 35021, b, 1 + v % 12); },
         [](const QByteArray &b, int v) { sheet<engines::ComparisonForm>(QStringLiteral("BRL32012.DAT"), 32012, b, 1 + v % 12); },
         [](const QByteArray &b, int v) { sheet<engines::ClickWordForm>(QStringLiteral("BRL36011.DAT"), 36011, b, 1 + v % 12); },
         [](const QByteArray &b, int v) { sheet<engines::MultipleChoiceForm>(QStringLiteral("BRL37011.DAT"), 37011, b, 1 + v % 12); },
         [](const QByteArray &b, int v) { sheet<engines::MultipleChoiceForm>(QStringLiteral("BRL31011.DAT"), 31011, b, 1 + v % 12); },
         [](const QByteArray &b, int v) { sheet<engines::ComparisonForm>(QStringLiteral("BRL35031.DAT"), 35031, b, 1 + v % 12); }});
}
