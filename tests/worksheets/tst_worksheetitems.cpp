// The worksheet lists: numbering of exercises and items, the two ways of
// starting again, the kinds of line the printer tells apart, and the
// answers as they are written on a sheet.
#include "WorksheetFixture.h"
#include "core/ProgramState.h"
#include "services/Item.h"
#include "worksheets/WorksheetQueueWindow.h"
#include "worksheets/WorksheetItems.h"
#include "worksheets/WorksheetText.h"

#include <QtTest>
#include <memory>

using worksheets::LineKind;

// Lets LineKind serve as a column type of test data, which QTest::addColumn<LineKind> and QFETCH
// in lineKind need.
Q_DECLARE_METATYPE(worksheets::LineKind)

class TstWorksheetItems : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramState> s;

    // One exercise as a form writes it: header when pending, then the items.
    void writeExercise(const QString &title, const QString &instruction, int items)
    {
        // writeExerciseHeader writes only while this flag is set, and clears it. Calling it before
        // every item, as a form does, therefore puts one header above the first item and does
        // nothing for the rest.
        s->worksheet.NewExercisePending = true;
        for (int k = 0; k < items; ++k) {
            worksheets::writeExerciseHeader(s->worksheet, title, instruction);
            // k % 5 cycles through the five fixture sentences, so item 6 of a long exercise
            // repeats the first sentence.
            fixture::writeItem(s->worksheet, fixture::sentences().at(k % 5));
        }
    }

private slots:
    // A new ProgramState is made before each test function and each data row, so counters and
    // lists never carry over between tests.
    void init() { s = std::make_unique<ProgramState>(); }

    // Item numbers run on across exercises: the second exercise is numbered 2, but its items go 4,
    // 5, 6 rather than 1 to 3.
    void twoExercisesNumberItemsOnAcrossHeaders()
    {
        writeExercise(QStringLiteral("Verb Present"), QStringLiteral("Fill in the verb."), 3);
        writeExercise(QStringLiteral("Nouns Plural"), QStringLiteral("Write the plural."), 3);
        const QStringList answers = {
            QStringLiteral("1.  Verb Present"),
            QStringLiteral("      Fill in the verb."),
            QStringLiteral("   1. She <has> two brothers and a sister."),
            QStringLiteral("   2. We <were> at the seaside last summer."),
            QStringLiteral("   3. My grandparents <live> in a small village near York."),
            QStringLiteral("2.  Nouns Plural"),
            QStringLiteral("      Write the plural."),
            QStringLiteral("   4. She <has> two brothers and a sister."),
            QStringLiteral("   5. We <were> at the seaside last summer."),
            QStringLiteral("   6. My grandparents <live> in a small village near York."),
        };
        QCOMPARE(s->worksheet.answers, answers);
        QCOMPARE(s->worksheet.questions.size(), answers.size());
        // Header and instruction lines are the same in both lists. Only item lines differ, where
        // the question hides each <…> gap.
        QCOMPARE(s->worksheet.questions.at(0), answers.at(0));
        QCOMPARE(s->worksheet.questions.at(1), answers.at(1));
        // Index 7 is item 4, after two headers, two instructions and three items. "<has>" has 3
        // letters, so blanked() uses max(4, 3) = 4 underscores behind " _", giving " _____". The
        // sentence's own blank before the gap makes the two blanks after "She".
        QCOMPARE(s->worksheet.questions.at(7), QStringLiteral("   4. She  _____ two brothers and a sister."));
        // After two exercises of three items each: exercise counter 2, item counter 6, and no
        // header pending.
        QCOMPARE(s->worksheet.SheetExerciseCounter, 2);
        QCOMPARE(s->worksheet.SheetItemCounter, 6);
        QVERIFY(!s->worksheet.NewExercisePending);
    }

    // With an empty instruction the header takes one line, so the sheet holds just the header and
    // the one item.
    void headerWithoutInstructionIsOneLine()
    {
        writeExercise(QStringLiteral("Ordförrådet"), QString(), 1);
        QCOMPARE(s->worksheet.questions.size(), 2);
        QCOMPARE(s->worksheet.questions.at(0), QStringLiteral("1.  Ordförrådet"));
    }

    // A title or an instruction wider than the paper (a teacher's own file) goes on in
    // further lines under it; nothing of it is lost and every line prints on the sheet.
    void aWideHeaderFitsTheSheet_data()
    {
        // In each row the title, the instruction or both are too wide for one line of the sheet.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("instruction");
        const QString words = QStringLiteral("Temaövning om oregelbundna verb i dåtid och perfekt med meningar ur vardagen");
        QTest::newRow("a long title") << words + QStringLiteral(" – Träning 1 och 2") << QStringLiteral("Write the verb.");
        QTest::newRow("one word wider than a line") << QStringLiteral("Te") + QString(70, QLatin1Char('4')) + QStringLiteral("ma – Träning 1")
                                                     << QString();
        // The instruction ends in a run of numbers, so a wrapped line can start with a number; the
        // loop below still requires every line after the first to be LineKind::Other.
        QTest::newRow("a number where an item's number would be")
            << QStringLiteral("Verbs") << QStringLiteral("Write the right form of the verb in brackets in every gap, and think "
                                                         "of when the thi 1989. 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22");
        QTest::newRow("a long instruction") << QStringLiteral("Verbs")
                                            << QStringLiteral("Write the right form of the verb in brackets in every gap, and think of "
                                                              "when the things happened before you choose the tense.");
    }
    void aWideHeaderFitsTheSheet()
    {
        QFETCH(QString, title);
        QFETCH(QString, instruction);
        s->worksheet.NewExercisePending = true;
        // Returns true because a header was pending; headerOnlyWhenPending covers the false case.
        QVERIFY(worksheets::writeExerciseHeader(s->worksheet, title, instruction));
        const QStringList &lines = s->worksheet.questions;
        // Every row needs a second line, holding either the instruction or the part of the header
        // that did not fit.
        QVERIFY(lines.size() >= 2);
        // The first line starts with exercise number 1 and two blanks, the shape lineKind reads as
        // an exercise header.
        QVERIFY(lines.first().startsWith(QStringLiteral("1.  ")));
        QString text;
        for (const QString &line : lines) {
            QVERIFY2(worksheets::fitsOnLine(line), qPrintable(line));
            // Only the first line is the header; the printer reads none of the rest as an item.
            if (&line != &lines.first())
                QCOMPARE(int(worksheets::lineKind(line)), int(worksheets::LineKind::Other));
            text += line;
        }
        // The header goes into the question and answer lists alike.
        QCOMPARE(lines, s->worksheet.answers);
        // Every character of title and instruction is there, in order.
        QString expected = title + instruction;
        // Blanks are dropped on both sides, since breaking and indenting the lines changes only
        // blanks; what is left must be every other character, in order.
        expected.remove(QLatin1Char(' '));
        // Drops "1. " from the header prefix; its second blank goes with the other blanks on the
        // next line.
        text.remove(0, 3); // "1. "
        text.remove(QLatin1Char(' '));
        QCOMPARE(text, expected);
    }

    void headerOnlyWhenPending()
    {
        // Nothing is pending, so nothing is written and false comes back.
        QVERIFY(!worksheets::writeExerciseHeader(s->worksheet, QStringLiteral("T"), QStringLiteral("I")));
        QVERIFY(s->worksheet.questions.isEmpty());
        s->worksheet.NewExercisePending = true;
        // The fourth argument, 11, sets where the instruction line starts: 11 blanks here, against
        // six in the lines of the other tests.
        QVERIFY(worksheets::writeExerciseHeader(s->worksheet, QStringLiteral("T"), QStringLiteral("I"), 11));
        QCOMPARE(s->worksheet.answers.at(1), QStringLiteral("           I"));
    }

    void itemPrefix_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("prefix");
        // The number is right-aligned in three columns before ". ", as in "   1. ", " 10. " and
        // "100. ". A wider number takes the room it needs, as 9999 does.
        QTest::newRow("1") << 1 << QStringLiteral("   1. ");
        QTest::newRow("9") << 9 << QStringLiteral("   9. ");
        QTest::newRow("10") << 10 << QStringLiteral(" 10. ");
        QTest::newRow("99") << 99 << QStringLiteral(" 99. ");
        QTest::newRow("100") << 100 << QStringLiteral("100. ");
        QTest::newRow("9999") << 9999 << QStringLiteral("9999. ");
    }
    void itemPrefix()
    {
        QFETCH(int, n);
        QFETCH(QString, prefix);
        QCOMPARE(worksheets::itemPrefix(n), prefix);
    }

    void tenthAndHundredthItemsOfASheet()
    {
        // With no instruction the header is the only line before the items, so answers.at(k) is
        // item k.
        writeExercise(QStringLiteral("Verbs"), QString(), 100);
        QVERIFY(s->worksheet.answers.at(10).startsWith(QStringLiteral(" 10. ")));
        // "100. " has no leading blank, like a header. The two differ in the blanks after the full
        // stop: one for an item, two for a header.
        QVERIFY(s->worksheet.answers.at(100).startsWith(QStringLiteral("100. ")));
        // Item 100 must not read as the header of an exercise.
        QCOMPARE(worksheets::lineKind(s->worksheet.answers.at(100)), LineKind::NumberedItem);
    }

    void clearingStartsTheNumbersAgain()
    {
        writeExercise(QStringLiteral("Verbs"), QStringLiteral("Fill in."), 3);
        // Page, header and pending flags get non-default values, so the test can see clearSheet
        // set each one back.
        s->worksheet.SheetPageNumber = 4;
        s->worksheet.SheetHeaderPending = false;
        s->worksheet.NewExercisePending = false;
        s->worksheet.clearSheet();
        QVERIFY(s->worksheet.questions.isEmpty() && s->worksheet.answers.isEmpty());
        QVERIFY(s->worksheet.SheetHeaderPending && s->worksheet.NewExercisePending);
        QCOMPARE(s->worksheet.SheetPageNumber, 1);
        // clearSheet restarts both counters, so the next header and the next item are both
        // numbered 1.
        worksheets::writeExerciseHeader(s->worksheet, QStringLiteral("Nouns"), QString());
        fixture::writeItem(s->worksheet, fixture::sentences().at(0));
        QCOMPARE(s->worksheet.answers,
                 QStringList({QStringLiteral("1.  Nouns"), QStringLiteral("   1. She <has> two brothers and a sister.")}));
    }

    void worksheetSwitchKeepsTheItemNumbers()
    {
        writeExercise(QStringLiteral("Verbs"), QString(), 3);
        s->worksheet.SheetPageNumber = 3;
        s->worksheet.SheetHeaderPending = false;
        // Switching worksheet mode off and on empties the lists and resets page and header as
        // clearSheet does, but it keeps the item counter.
        s->worksheet.worksheetSwitched(); // off
        s->worksheet.worksheetSwitched(); // and on again
        QVERIFY(s->worksheet.questions.isEmpty() && s->worksheet.answers.isEmpty());
        QVERIFY(s->worksheet.SheetHeaderPending);
        QCOMPARE(s->worksheet.SheetPageNumber, 1);
        writeExercise(QStringLiteral("Nouns"), QString(), 1);
        // The exercise is numbered 1 again, while the items go on at 4.
        QCOMPARE(s->worksheet.answers,
                 QStringList({QStringLiteral("1.  Nouns"), QStringLiteral("   4. She <has> two brothers and a sister.")}));
    }

    void lineKind_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<LineKind>("kind");
        QTest::newRow("empty") << QString() << LineKind::Empty;
        // A header has two blanks after its number's full stop. An item has one, after at most
        // three leading blanks.
        QTest::newRow("header") << QStringLiteral("1.  Verb Present") << LineKind::ExerciseHeader;
        QTest::newRow("header 12") << QStringLiteral("12.  Nouns") << LineKind::ExerciseHeader;
        QTest::newRow("item 1") << QStringLiteral("   1. She has a dog.") << LineKind::NumberedItem;
        QTest::newRow("item 10") << QStringLiteral(" 10. She has a dog.") << LineKind::NumberedItem;
        QTest::newRow("item 100") << QStringLiteral("100. She has a dog.") << LineKind::NumberedItem;
        QTest::newRow("item 1000") << QStringLiteral("1000. She has a dog.") << LineKind::NumberedItem;
        QTest::newRow("continuation") << QStringLiteral("       and her brother.") << LineKind::Other;
        QTest::newRow("instruction") << QStringLiteral("      Fill in the verb.") << LineKind::Other;
        // A numbered item with nothing after its full stop still counts as an item.
        QTest::newRow("full stop last") << QStringLiteral("   9.") << LineKind::NumberedItem;
        // Seven leading blanks make this Other, even though a number follows later.
        QTest::newRow("no number") << QStringLiteral("       It is 5 p.m. now.") << LineKind::Other;
        // A number later in the line does not make an item.
        QTest::newRow("late number") << QStringLiteral("Translate 2.") << LineKind::Other;
        // An item's number stands after at most three blanks; a continuation or an
        // instruction with a number near its start is no item.
        QTest::newRow("continuation with a year") << QStringLiteral("       1989 was the year.") << LineKind::Other;
        QTest::newRow("instruction with a number") << QStringLiteral("      O:6-map ?") << LineKind::Other;
        QTest::newRow("continuation with a numbered step") << QStringLiteral("       2. Then the verb.") << LineKind::Other;
    }
    void lineKind()
    {
        QFETCH(QString, line);
        QFETCH(LineKind, kind);
        QCOMPARE(worksheets::lineKind(line), kind);
    }

    void printedAnswer_data()
    {
        // fields.at(1) is the answer written first, and the first field never appears in the
        // written answer. alternatives counts the trailing fields that are marked as alternatives.
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("alternatives");
        QTest::addColumn<QString>("written");
        QTest::newRow("none") << QStringList{QStringLiteral("Hon är glad."), QStringLiteral("She is happy.")} << 0
                              << QStringLiteral("She is happy.");
        // The first alternative follows "eller", each further one follows a comma, and the answer
        // ends in a full stop.
        QTest::newRow("one") << QStringList{QStringLiteral("en bil"), QStringLiteral("a car"), QStringLiteral("an automobile")}
                             << 1 << QStringLiteral("a car eller an automobile.");
        QTest::newRow("two") << QStringList{QStringLiteral("stor"), QStringLiteral("big"), QStringLiteral("large"),
                                            QStringLiteral("great")}
                             << 2 << QStringLiteral("big eller large, great.");
        // An empty field adds nothing, not even a comma.
        QTest::newRow("empty fields skipped")
            << QStringList{QStringLiteral("snabb"), QStringLiteral("fast"), QString(), QStringLiteral("quick")} << 1
            << QStringLiteral("fast eller quick.");
    }
    void printedAnswer()
    {
        QFETCH(QStringList, fields);
        QFETCH(int, alternatives);
        QFETCH(QString, written);
        // The item line, its alternatives marked from the first of them on.
        QStringList marked = fields;
        // '&' goes on the first alternative, at fields.size() - alternatives; for the row "two", 4
        // - 2 = 2 marks "large".
        if (alternatives > 0)
            marked[fields.size() - alternatives].prepend(QLatin1Char('&'));
        // The fields are joined with '#' into the stored line that Item::fromStoredLine parses.
        const services::Item item = services::Item::fromStoredLine(marked.join(QLatin1Char('#')));
        WorksheetQueueWindow printer(*s);
        QCOMPARE(printer.printedAnswer(fields.at(1), item), written);
    }

    void millimetres_data()
    {
        // The same pixel count serves as page width for x and page height for y here, so the rows
        // test the three conversions rather than a real page.
        QTest::addColumn<int>("pixels"); // page width or height
        QTest::addColumn<int>("mm");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("backMm"); // yPixelsToMm(pixels, mm)
        // x works from 210 mm and y from 297 mm: 20 × 9921 / 210 = 944.86 → 945, 20 × 9921 / 297 =
        // 668.08 → 668, and back 297 × 20 / 9921 = 0.60 → 1.
        QTest::newRow("A4 at 1200 dpi") << 9921 << 20 << 945 << 668 << 1;
        // 1 × 105 / 210 = 0.5 rounds to 0, the even neighbour; y is 105 / 297 → 0, and back is 297
        // / 105 = 2.83 → 3.
        QTest::newRow("half down to even") << 105 << 1 << 0 << 0 << 3;
        // 3 × 105 / 210 = 1.5 rounds up to the even 2; y is 315 / 297 = 1.06 → 1, and back is 891
        // / 105 = 8.49 → 8.
        QTest::newRow("half up to even") << 105 << 3 << 2 << 1 << 8;
        // The whole 210 mm width gives all 4960 pixels; 210 × 4960 / 297 = 3507.07 → 3507, and
        // back is 62370 / 4960 = 12.57 → 13.
        QTest::newRow("whole page") << 4960 << 210 << 4960 << 3507 << 13;
    }
    void millimetres()
    {
        QFETCH(int, pixels);
        QFETCH(int, mm);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, backMm);
        QCOMPARE(worksheets::xMmToPixels(pixels, mm), x);
        QCOMPARE(worksheets::yMmToPixels(pixels, mm), y);
        QCOMPARE(worksheets::yPixelsToMm(pixels, mm), backMm);
    }
    void pixelsToMillimetresHalvesToEven()
    {
        // 297 × 2 / 396 = 1.5 → 2; 297 × 5 / 594 = 2.5 → 2; 297 × 7 / 594 = 3.5 → 4.
        QCOMPARE(worksheets::yPixelsToMm(396, 2), 2);
        QCOMPARE(worksheets::yPixelsToMm(594, 5), 2);
        QCOMPARE(worksheets::yPixelsToMm(594, 7), 4);
        // 297 × 142 / 3508 = 12.02, an ordinary rounding down.
        QCOMPARE(worksheets::yPixelsToMm(3508, 142), 12);
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TstWorksheetItems)
#include "tst_worksheetitems.moc"
