// The table in which a teacher writes an exercise's items: typed by keyboard
// as a teacher does, every kind's rows made into the lines the material
// build packs, broken rows refused at the row with the build's own findings,
// gaps marked on a selection, and every edit undone and redone.
#include "teacher/ItemTableEditor.h"
#include "TestSupport.h"
#include "TypingNames.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QUndoStack>
#include <QtTest>
#include <QVBoxLayout>

using teacher::ItemTableEditor;

namespace {

// The programs the kinds open in.
constexpr int kFillInAnswerFirst = 31031; // the sentence with its gaps first
constexpr int kFillInArticles = 31021;    // the same layout; "<>" is a gap for "no article"
constexpr int kFillInModelFirst = 35043;  // a model sentence before the one to complete
constexpr int kWordForm = 21560;
constexpr int kComparisonGloss = 32012;   // adjective, comparative, superlative, Swedish
constexpr int kComparisonHelp = 35031;    // word, two answers, help text
constexpr int kClickWord = 24011;
constexpr int kTenses = 35044;            // click the word, the first option naming its tense by a digit
constexpr int kChoice = 22011;
constexpr int kChoiceExplained = 31011;   // a or an, explained by the item's code
constexpr int kWordList = 1002;

QTableView *tableOf(ItemTableEditor &e)
{
    return e.findChild<QTableView *>(QStringLiteral("itemTable"));
}

QString cell(ItemTableEditor &e, int row, int column)
{
    QTableView *t = tableOf(e);
    return t->model()->index(row, column).data().toString();
}

QString problemCell(ItemTableEditor &e, int row)
{
    QTableView *t = tableOf(e);
    return cell(e, row, t->model()->columnCount() - 1);
}

QString labelText(ItemTableEditor &e, const char *name)
{
    return e.findChild<QLabel *>(QString::fromLatin1(name))->text();
}

// The cell opened for typing with F2, as a teacher does from the keyboard.
QLineEdit *openCell(ItemTableEditor &e, int row, int column)
{
    QTableView *t = tableOf(e);
    t->setFocus();
    t->setCurrentIndex(t->model()->index(row, column));
    QTest::keyClick(t, Qt::Key_F2);
    auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    return line && line->objectName() == QLatin1String("cellEditor") ? line : nullptr;
}

// Enter ends the typing; the table takes the text when the event loop next turns.
void pressEnter(QLineEdit *line)
{
    QTest::keyClick(line, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// The cell's text typed over what it held, then Enter.
bool typeCell(ItemTableEditor &e, int row, int column, const QString &text)
{
    QLineEdit *line = openCell(e, row, column);
    if (!line)
        return false;
    line->selectAll();
    if (text.isEmpty())
        QTest::keyClick(line, Qt::Key_Delete);
    typing::typeName(line, text);
    pressEnter(line);
    return true;
}

bool typeRow(ItemTableEditor &e, int row, const QStringList &cells)
{
    for (int c = 0; c < cells.size(); ++c)
        if (!cells[c].isEmpty() && !typeCell(e, row, c, cells[c]))
            return false;
    return true;
}

QStringList sampleItems(const QString &file)
{
    QFile f(QStringLiteral(VISTRA_SOURCE_DIR "/material/data/") + file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList items;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!line.isEmpty() && !line.startsWith(QLatin1Char(';')) && !line.startsWith(QLatin1Char('$')))
            items << line;
    return items;
}

} // namespace

class TestItemTableEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    ItemTableEditor *editor = nullptr;

    ItemTableEditor &fresh(int program, const QStringList &lines = {})
    {
        window = std::make_unique<QWidget>();
        window->resize(1000, 600);
        editor = new ItemTableEditor(window.get());
        editor->resize(1000, 600);
        editor->setItems(program, lines);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the window did not become active");
        return *editor;
    }

private slots:
    void cleanup() { window.reset(); }

    // Each kind's row, typed cell by cell, becomes the line the build packs,
    // the cells in the layout's order, and the row passes the check.
    void typingARowGivesTheItemLine_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("line");
        QTest::newRow("fill-in, one gap, help")
            << kFillInArticles << QStringList{u"My uncle is <a> farmer."_qs, u"Vad har han för yrke?"_qs}
            << u"My uncle is <a> farmer.#Vad har han för yrke?"_qs;
        QTest::newRow("fill-in, two gaps, both helps, alternatives")
            << kFillInAnswerFirst
            << QStringList{u"She <has> lived in <Leeds> for years."_qs, u"Perfekt"_qs, u"En stad i England"_qs, u"'s & has got"_qs}
            << u"She <has> lived in <Leeds> for years.#Perfekt#En stad i England#&'s#&has got"_qs;
        QTest::newRow("fill-in with a model line")
            << kFillInModelFirst << QStringList{u"She <watches> TV."_qs, u"She <watched> TV last night."_qs, u"Yesterday – imperfekt"_qs}
            << u"She <watches> TV.#She <watched> TV last night.#Yesterday – imperfekt"_qs;
        QTest::newRow("word form") << kWordForm << QStringList{u"bi"_qs, u"bee"_qs, u"honeybee&honey bee"_qs}
                                   << u"bi#bee#&honeybee#&honey bee"_qs;
        QTest::newRow("comparison with a Swedish gloss")
            << kComparisonGloss << QStringList{u"big"_qs, u"bigger"_qs, u"biggest"_qs, u"stor"_qs} << u"big#bigger#biggest#stor"_qs;
        QTest::newRow("comparison with help")
            << kComparisonHelp << QStringList{u"begin"_qs, u"began"_qs, u"begun"_qs, u"Samma vokaler som i ring."_qs}
            << u"begin#began#begun#Samma vokaler som i ring."_qs;
        QTest::newRow("click the word, translation")
            << kClickWord << QStringList{u"pear - chair"_qs, u"YES"_qs, u"NO"_qs, u""_qs, u""_qs, u""_qs, u""_qs, u""_qs, u"päron - stol"_qs}
            << u"pear - chair#YES#NO#!päron - stol"_qs;
        QTest::newRow("click the word, four options")
            << kClickWord << QStringList{u"The <dog> barks."_qs, u"noun"_qs, u"verb"_qs, u"adjective"_qs, u"adverb"_qs}
            << u"The <dog> barks.#noun#verb#adjective#adverb"_qs;
        QTest::newRow("multiple choice") << kChoice << QStringList{u"Our dog buried a <bone>."_qs}
                                         << u"Our dog buried a <bone>."_qs;
        QTest::newRow("multiple choice with its code") << kChoiceExplained << QStringList{u"We waited an <an> hour."_qs, u"1"_qs}
                                                       << u"We waited an <an> hour.#1"_qs;
        QTest::newRow("word list") << kWordList << QStringList{u"spegel"_qs, u"mirror"_qs, u"a mirror & looking-glass"_qs}
                                   << u"spegel#mirror#&a mirror#&looking-glass"_qs;
    }
    void typingARowGivesTheItemLine()
    {
        QFETCH(int, program);
        QFETCH(QStringList, cells);
        QFETCH(QString, line);
        ItemTableEditor &e = fresh(program);
        QSignalSpy changed(&e, &ItemTableEditor::itemsChanged);
        QCOMPARE(tableOf(e)->model()->rowCount(), 1); // the empty row to type into
        QVERIFY(typeRow(e, 0, cells));
        QCOMPARE(e.itemLines(), QStringList{line});
        QCOMPARE(e.problemCount(), 0);
        QCOMPARE(problemCell(e, 0), QString());
        QCOMPARE(labelText(e, "problemSummaryLabel"), u"Inga fel."_qs);
        // A new empty row waits below the item, and each typed cell was one edit.
        QCOMPARE(tableOf(e)->model()->rowCount(), 2);
        const int typed = int(std::count_if(cells.begin(), cells.end(), [](const QString &c) { return !c.isEmpty(); }));
        QCOMPARE(changed.count(), typed);
        QCOMPARE(e.undoStack()->count(), typed);
        // The line comes back into the same cells, the alternatives each after its "&".
        const QList<teacher::ItemColumn> columns = teacher::itemColumns(program);
        ItemTableEditor &again = fresh(program, e.itemLines());
        for (int c = 0; c < cells.size(); ++c)
            if (columns[c].role == teacher::CellRole::Alternatives)
                QCOMPARE(cell(again, 0, c), QStringLiteral("&") + QString(cells[c]).replace(QLatin1String(" & "), QLatin1String("&")));
            else
                QCOMPARE(cell(again, 0, c), cells[c]);
    }

    // A broken row shows the check's Swedish finding at the row (naming the
    // column where the finding names a field) and counts as a problem;
    // mended, the row is clear again.
    void brokenRowIsFlaggedAndMendedRowCleared_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("mended");
        QTest::newRow("fill-in without a gap") << kFillInAnswerFirst << 0 << u"My uncle is a farmer."_qs
                                               << u"svarsraden har 0 luckor (en eller två)"_qs << u"My uncle is a <farmer>."_qs;
        QTest::newRow("fill-in with three gaps") << kFillInAnswerFirst << 0 << u"<A> <b> <c>"_qs
                                                 << u"svarsraden har 3 luckor (en eller två)"_qs << u"<A> <b> c"_qs;
        QTest::newRow("fill-in, a gap left open") << kFillInModelFirst << 1 << u"She <watches> TV.#She <watched TV."_qs
                                                  << u"svarsraden har en lucka som inte stängs eller öppnas rätt"_qs
                                                  << u"She <watches> TV.#She <watched> TV."_qs;
        QTest::newRow("fill-in, second help without a first") << kFillInAnswerFirst << 1 << u"I <am> ready.##Jag är"_qs
                                                              << u"fält 2 (Hjälp 1) är tomt"_qs
                                                              << u"I <am> ready.#Hjälp#Jag är"_qs;
        QTest::newRow("word form without its answer") << kWordForm << 1 << u"bi"_qs
                                                      << u"fält 2 (Svar) saknas (uppgiften behöver 2 fält före alternativen)"_qs
                                                      << u"bi#bee"_qs;
        QTest::newRow("comparison answer too long for its box")
            << kComparisonGloss << 1 << u"big#biggerbiggerbiggerbiggerbiggerbiggerbigger#biggest"_qs
            << u"svaret i fält 2 (Komparativ) har 42 tecken, men rutan tar bara 40"_qs << u"big#bigger#biggest"_qs;
        QTest::newRow("click the word with one option") << kClickWord << 2 << u"pear - chair#YES"_qs
                                                        << u"uppgiften behöver en mening och minst två alternativ"_qs
                                                        << u"pear - chair#YES#NO"_qs;
        QTest::newRow("tense without its digit") << kTenses << 1 << u"I <have lost> it.#Presens#Perfekt"_qs
                                                 << u"det första alternativet ska börja med siffran 1–5 för det rätta tempuset"_qs
                                                 << u"I <have lost> it.#3Presens#Perfekt"_qs;
        QTest::newRow("multiple choice gap word too long") << kChoice << 0 << u"It was <unbelievable>."_qs
                                                           << u"luckordet \"unbelievable\" har 12 tecken (högst 11)"_qs
                                                           << u"It was <amazing>."_qs;
        QTest::newRow("word list alternative only a capital")
            << kWordList << 2 << u"hund#dog#&Dog"_qs
            << u"alternativet \"Dog\" i fält 3 (Andra godtagna svar) är \"dog\" med stor första bokstav, som övningen ändå "_qs
               "godtar: stryk det eller skriv ett annat svar där"_qs
            << u"hund#dog#&hound"_qs;
        QTest::newRow("a character that cannot be stored") << kWordForm << 1 << u"pil#→"_qs
                                                           << u"tecknet → (U+2192) kan inte sparas i Windows-1252"_qs
                                                           << u"pil#arrow"_qs;
        QTest::newRow("a row that would be a comment") << kWordForm << 0 << u";bi#bee"_qs
                                                       << u"raden börjar med ; och blir en kommentar, inte en uppgift"_qs
                                                       << u"bi#bee"_qs;
    }
    void brokenRowIsFlaggedAndMendedRowCleared()
    {
        QFETCH(int, program);
        QFETCH(int, column);
        QFETCH(QString, broken);
        QFETCH(QString, problem);
        QFETCH(QString, mended);
        // Two good items around the broken one: the finding stays at its row.
        const QStringList good = program == kWordList || program == kWordForm ? QStringList{u"katt#cat"_qs, u"ko#cow"_qs}
                                 : program == kComparisonGloss              ? QStringList{u"big#bigger#biggest"_qs, u"old#older#oldest"_qs}
                                 : program == kClickWord                    ? QStringList{u"a - b#YES#NO"_qs, u"c - d#NO#YES"_qs}
                                 : program == kTenses                       ? QStringList{u"I <ran>.#2Presens#Imperfekt"_qs, u"I <run>.#1Presens#Imperfekt"_qs}
                                 : program == kChoice                       ? QStringList{u"A <dog>."_qs, u"A <cat>."_qs}
                                 : program == kFillInModelFirst             ? QStringList{u"I <go>.#I <went>."_qs, u"I <see>.#I <saw>."_qs}
                                                                            : QStringList{u"I <am> here."_qs, u"You <are> here."_qs};
        ItemTableEditor &e = fresh(program, {good[0], mended, good[1]});
        QCOMPARE(e.problemCount(), 0);
        const QStringList brokenCells = teacher::cellsOfLine(teacher::itemColumns(program), broken);
        QVERIFY(typeCell(e, 1, column, brokenCells[column]));
        QCOMPARE(e.itemLines(), (QStringList{good[0], broken, good[1]}));
        QCOMPARE(e.problemCount(), 1);
        QCOMPARE(e.rowProblem(1), problem);
        QCOMPARE(problemCell(e, 1), problem);
        QCOMPARE(problemCell(e, 0), QString());
        QCOMPARE(problemCell(e, 2), QString());
        QVERIFY(!tableOf(e)->model()->index(1, tableOf(e)->model()->columnCount() - 1).data(Qt::DecorationRole).isNull());
        QCOMPARE(labelText(e, "rowProblemLabel"), u"Rad 2: "_qs + problem);
        QCOMPARE(labelText(e, "problemSummaryLabel"), u"1 rad har fel: den kan inte sparas så."_qs);
        const QStringList mendedCells = teacher::cellsOfLine(teacher::itemColumns(program), mended);
        QVERIFY(typeCell(e, 1, column, mendedCells[column]));
        QCOMPARE(e.itemLines(), (QStringList{good[0], mended, good[1]}));
        QCOMPARE(e.problemCount(), 0);
        QCOMPARE(problemCell(e, 1), QString());
        QCOMPARE(labelText(e, "rowProblemLabel"), QString());
    }

    // The row is checked as it is typed, before Enter; Escape puts back
    // what the table holds, and its verdict.
    void rowIsCheckedWhileTyping()
    {
        ItemTableEditor &e = fresh(kFillInAnswerFirst, {u"I <am> here."_qs});
        QLineEdit *line = openCell(e, 0, 0);
        QVERIFY(line);
        line->selectAll();
        typing::typeName(line, u"I am"_qs);
        QCOMPARE(problemCell(e, 0), u"svarsraden har 0 luckor (en eller två)"_qs);
        QCOMPARE(e.problemCount(), 1);
        typing::typeName(line, u" <here>."_qs);
        QCOMPARE(problemCell(e, 0), QString());
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClick(line, Qt::Key_Backspace);
        QCOMPARE(problemCell(e, 0), u"svarsraden har en lucka som inte stängs eller öppnas rätt"_qs);
        // Saved now, without Enter, the exercise has what is typed.
        QCOMPARE(e.itemLines(), QStringList{u"I am <here"_qs});
        QTest::keyClick(line, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(problemCell(e, 0), QString());
        QCOMPARE(e.problemCount(), 0);
        QCOMPARE(e.itemLines(), QStringList{u"I <am> here."_qs});
        QCOMPARE(e.undoStack()->count(), 0);
    }

    // The words selected in a sentence cell become a gap at the button (or
    // Ctrl+L); inside a gap the button takes it away; the cell stays open.
    void gapButtonMarksTheSelection_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("byKey");
        const QString farmer = u"My uncle is a farmer."_qs;
        QTest::newRow("a word") << kFillInArticles << 0 << farmer << 14 << 6 << u"My uncle is a <farmer>."_qs << false;
        QTest::newRow("part of a word takes the word") << kFillInArticles << 0 << farmer << 16 << 2
                                                       << u"My uncle is a <farmer>."_qs << true;
        QTest::newRow("blanks and the full stop stay outside") << kFillInArticles << 0 << farmer << 11 << 10
                                                              << u"My uncle is <a farmer>."_qs << false;
        QTest::newRow("the word at the cursor") << kFillInArticles << 0 << farmer << 4 << 0 << u"My <uncle> is a farmer."_qs << true;
        QTest::newRow("two words of a fill-in's second gap")
            << kFillInAnswerFirst << 0 << u"She <has> lived here for ten years."_qs << 10 << 10
            << u"She <has> <lived here> for ten years."_qs << false;
        QTest::newRow("inside a gap takes it away") << kFillInArticles << 0 << u"My uncle is <a> farmer."_qs << 13 << 0
                                                    << farmer << false;
        QTest::newRow("the model line of layout 2") << kFillInModelFirst << 0 << u"She watches TV."_qs << 4 << 7
                                                    << u"She <watches> TV."_qs << true;
        QTest::newRow("the word to mark in click the word") << kClickWord << 0 << u"The dog barks."_qs << 4 << 3
                                                            << u"The <dog> barks."_qs << false;
        QTest::newRow("multiple choice") << kChoice << 0 << u"Our dog buried a bone."_qs << 17 << 4
                                         << u"Our dog buried a <bone>."_qs << false;
    }
    void gapButtonMarksTheSelection()
    {
        QFETCH(int, program);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, result);
        QFETCH(bool, byKey);
        ItemTableEditor &e = fresh(program);
        QVERIFY(typeCell(e, 0, column, text));
        QLineEdit *line = openCell(e, 0, column);
        QVERIFY(line);
        if (length > 0)
            line->setSelection(start, length);
        else {
            line->deselect();
            line->setCursorPosition(start);
        }
        if (byKey)
            QTest::keyClick(line, Qt::Key_L, Qt::ControlModifier);
        else
            QTest::mouseClick(e.findChild<QPushButton *>(QStringLiteral("markGapButton")), Qt::LeftButton);
        QCOMPARE(cell(e, 0, column), result);
        QCOMPARE(line->text(), result);
        QCOMPARE(QApplication::focusWidget(), line);
        QCOMPARE(e.undoStack()->count(), 2);
        QVERIFY(e.undoStack()->undoText().contains(result.size() > text.size() ? u"Markera lucka"_qs : u"Ta bort lucka"_qs));
        // The teacher types on after the gap.
        typing::typeName(line, u"!"_qs);
        pressEnter(line);
        QVERIFY(cell(e, 0, column).contains(u">!"_qs) || result.size() < text.size());
    }

    // A selection that runs into another gap, a column without gaps and a
    // cell not being typed into are told, and nothing changes.
    void gapButtonRefusesWhatItCannotMark()
    {
        ItemTableEditor &e = fresh(kFillInAnswerFirst, {u"She <has> lived here.#Perfekt"_qs});
        auto *notice = e.findChild<QLabel *>(QStringLiteral("noticeLabel"));
        auto *button = e.findChild<QPushButton *>(QStringLiteral("markGapButton"));
        QLineEdit *line = openCell(e, 0, 0);
        QVERIFY(line);
        line->setSelection(6, 8); // "as> live"
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(notice->text(), u"Det markerade går in i en annan lucka: markera bara orden som ska bli luckan."_qs);
        QCOMPARE(line->text(), u"She <has> lived here."_qs);
        QTest::keyClick(line, Qt::Key_Escape);
        QCoreApplication::processEvents();
        tableOf(e)->setCurrentIndex(tableOf(e)->model()->index(0, 1));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(notice->text(), u"Luckor markeras i kolumnen \"Mening med luckor\"."_qs);
        tableOf(e)->setCurrentIndex(tableOf(e)->model()->index(0, 0));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(notice->text().startsWith(u"Skriv i cellen"_qs));
        QCOMPARE(e.itemLines(), QStringList{u"She <has> lived here.#Perfekt"_qs});
        QCOMPARE(e.undoStack()->count(), 0);
    }

    // Every kind of edit, by keys and buttons, undone one by one back to
    // the start and redone to the end, each step giving the lines it gave.
    void undoAndRedoRetraceEveryEdit()
    {
        ItemTableEditor &e = fresh(kFillInAnswerFirst, {u"I <am> here."_qs, u"You <are> there."_qs});
        QTableView *t = tableOf(e);
        QSignalSpy changed(&e, &ItemTableEditor::itemsChanged);
        QList<QStringList> states{e.itemLines()};
        auto step = [&] { states << e.itemLines(); };

        QVERIFY(typeCell(e, 0, 1, u"Jag är"_qs)); // a cell
        step();
        QVERIFY(typeCell(e, 2, 0, u"We are all here."_qs)); // the empty last row
        step();
        QLineEdit *line = openCell(e, 2, 0); // a gap
        QVERIFY(line);
        line->setSelection(3, 3);
        QTest::keyClick(line, Qt::Key_L, Qt::ControlModifier);
        pressEnter(line);
        step();
        t->setCurrentIndex(t->model()->index(0, 0)); // a row inserted below the first
        QTest::keyClick(t, Qt::Key_Insert);
        QCOMPARE(t->currentIndex().row(), 1);
        step();
        QVERIFY(typeCell(e, 1, 0, u"He <is> out."_qs));
        step();
        t->setCurrentIndex(t->model()->index(1, 0)); // moved down
        QTest::keyClick(t, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(t->currentIndex().row(), 2);
        step();
        QTest::keyClick(t, Qt::Key_Up, Qt::ControlModifier); // and up again, then by the button
        step();
        QTest::mouseClick(e.findChild<QPushButton *>(QStringLiteral("moveUpButton")), Qt::LeftButton);
        QCOMPARE(t->currentIndex().row(), 0);
        step();
        t->setCurrentIndex(t->model()->index(2, 0));
        QTest::keyClick(t, Qt::Key_Delete); // a cell cleared
        step();
        t->setCurrentIndex(t->model()->index(0, 0));
        QTest::keyClick(t, Qt::Key_Delete, Qt::ControlModifier); // a row removed
        step();

        const int edits = int(states.size()) - 1;
        QCOMPARE(e.undoStack()->count(), edits);
        QCOMPARE(changed.count(), edits);
        QCOMPARE(e.itemLines(), states.last());
        QCOMPARE(states[8], (QStringList{u"He <is> out."_qs, u"I <am> here.#Jag är"_qs, u"You <are> there."_qs,
                                         u"We <are> all here."_qs}));
        for (int i = edits - 1; i >= 0; --i) {
            if (i % 2)
                QTest::keyClick(t, Qt::Key_Z, Qt::ControlModifier);
            else
                QTest::mouseClick(e.findChild<QPushButton *>(QStringLiteral("undoButton")), Qt::LeftButton);
            QCOMPARE(e.itemLines(), states[i]);
        }
        QVERIFY(!e.findChild<QPushButton *>(QStringLiteral("undoButton"))->isEnabled());
        QCOMPARE(t->model()->rowCount(), 3); // the two items and the empty row
        for (int i = 1; i <= edits; ++i) {
            if (i % 2)
                QTest::keyClick(t, Qt::Key_Y, Qt::ControlModifier);
            else
                QTest::mouseClick(e.findChild<QPushButton *>(QStringLiteral("redoButton")), Qt::LeftButton);
            QCOMPARE(e.itemLines(), states[i]);
        }
        QCOMPARE(changed.count(), 3 * edits);
        // The emptied row stays where it was, and one empty row waits at the end.
        QCOMPARE(t->model()->rowCount(), 4);
        QCOMPARE(cell(e, 1, 0), QString());
        QCOMPARE(cell(e, 3, 0), QString());
    }

    // The empty last row cannot be removed or moved; a row cannot move past the ends.
    void rowsStayInTheirBounds()
    {
        ItemTableEditor &e = fresh(kWordForm, {u"katt#cat"_qs, u"ko#cow"_qs});
        QTableView *t = tableOf(e);
        t->setFocus();
        t->setCurrentIndex(t->model()->index(2, 0));
        QVERIFY(!e.findChild<QPushButton *>(QStringLiteral("removeRowButton"))->isEnabled());
        QTest::keyClick(t, Qt::Key_Delete, Qt::ControlModifier);
        QTest::keyClick(t, Qt::Key_Up, Qt::ControlModifier);
        t->setCurrentIndex(t->model()->index(0, 0));
        QTest::keyClick(t, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(labelText(e, "noticeLabel"), u"Raden står redan först."_qs);
        t->setCurrentIndex(t->model()->index(1, 0));
        QTest::keyClick(t, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(labelText(e, "noticeLabel"), u"Raden står redan sist."_qs);
        QCOMPARE(e.undoStack()->count(), 0);
        QCOMPARE(e.itemLines(), (QStringList{u"katt#cat"_qs, u"ko#cow"_qs}));
        QCOMPARE(t->model()->rowCount(), 3);
    }

    // Every item of the installed material of each kind comes back from the
    // table as it went in, each field in a column of its own, and passes.
    void materialLinesRoundTrip_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<QString>("file");
        QTest::newRow("fill-in, articles") << kFillInArticles << u"BRL31021.DAT"_qs;
        QTest::newRow("fill-in, alternatives") << kFillInAnswerFirst << u"BRL31031.DAT"_qs;
        QTest::newRow("fill-in with a model line") << kFillInModelFirst << u"BRL35043.DAT"_qs;
        QTest::newRow("word form") << kWordForm << u"BRL21560.DAT"_qs;
        QTest::newRow("comparison with a gloss") << kComparisonGloss << u"BRL32012.DAT"_qs;
        QTest::newRow("comparison with help") << kComparisonHelp << u"BRL35031.DAT"_qs;
        QTest::newRow("click the word") << kClickWord << u"BRL24011.DAT"_qs;
        QTest::newRow("click the word, tenses") << kTenses << u"BRL35044.DAT"_qs;
        QTest::newRow("multiple choice") << kChoice << u"brl22011.DAT"_qs;
        QTest::newRow("multiple choice with codes") << kChoiceExplained << u"BRL31011.DAT"_qs;
        QTest::newRow("word list, ordinary") << 1001 << u"A_WORDS.re1"_qs;
        QTest::newRow("word list, special") << kWordList << u"BATHROOM.re2"_qs;
    }
    void materialLinesRoundTrip()
    {
        QFETCH(int, program);
        QFETCH(QString, file);
        const QStringList items = sampleItems(file);
        QVERIFY2(items.size() >= 10, qPrintable(file));
        ItemTableEditor &e = fresh(program, items);
        QCOMPARE(e.itemLines(), items);
        QCOMPARE(tableOf(e)->model()->rowCount(), items.size() + 1);
        QCOMPARE(e.problemCount(), 0);
        QCOMPARE(e.generalProblems(), QStringList());
        for (int row = 0; row < items.size(); ++row)
            for (int c = 0; c + 1 < tableOf(e)->model()->columnCount(); ++c)
                QVERIFY2(!cell(e, row, c).contains(QLatin1Char('#')), qPrintable(items[row]));
    }

    // Header and comment lines are no rows, and come back first.
    void headerLinesAreKeptAside()
    {
        ItemTableEditor &e = fresh(kWordList, {u"$§Skriv ordet på engelska."_qs, u"katt#cat"_qs, u"; djur"_qs, u""_qs, u"ko#cow"_qs});
        QCOMPARE(tableOf(e)->model()->rowCount(), 3);
        QCOMPARE(e.itemLines(), (QStringList{u"$§Skriv ordet på engelska."_qs, u"; djur"_qs, u"katt#cat"_qs, u"ko#cow"_qs}));
    }

    // Findings about the items as a whole stand under the table: the
    // thirteenth different gap word of a multiple-choice exercise has no button.
    void findingsAcrossRowsAreShown()
    {
        QStringList lines;
        for (const char *w : {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve"})
            lines << QStringLiteral("It is <%1>.").arg(QLatin1String(w));
        ItemTableEditor &e = fresh(kChoice, lines);
        QCOMPARE(e.problemCount(), 0);
        QVERIFY(typeCell(e, 12, 0, u"It is <many>."_qs));
        QCOMPARE(e.problemCount(), 1);
        QCOMPARE(e.rowProblem(12), u"luckordet \"many\" är det 13:e olika: det finns bara 12 knappar"_qs);
        // An empty table says what to do rather than that the file is empty.
        ItemTableEditor &empty = fresh(kChoice);
        QCOMPARE(labelText(empty, "problemSummaryLabel"), u"Skriv uppgifterna i tabellen, en rad för varje."_qs);
    }

    // In a window's layout the columns fill the table's width, when it is
    // first shown and again when the window grows or shrinks.
    void columnsFillTheTable()
    {
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        editor = new ItemTableEditor(window.get());
        layout->addWidget(editor);
        editor->setItems(kChoice, {u"She works <as> a waitress."_qs});
        window->resize(700, 400);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTableView *table = tableOf(*editor);
        const auto columnsWidth = [table] {
            int sum = 0;
            for (int c = 0; c < table->model()->columnCount(); ++c)
                sum += table->horizontalHeader()->sectionSize(c);
            return sum;
        };
        for (int width : {700, 1400, 900}) {
            window->resize(width, 400);
            QTRY_VERIFY2(std::abs(columnsWidth() - table->viewport()->width()) <= table->model()->columnCount(),
                         qPrintable(QStringLiteral("%1 px of columns in a table %2 px wide")
                                        .arg(columnsWidth()).arg(table->viewport()->width())));
        }
    }

    // Everything a teacher can reach by Tab has a name a screen reader reads,
    // and each column says what goes in it.
    void everyControlIsNamed()
    {
        ItemTableEditor &e = fresh(kClickWord, {u"pear - chair#YES#NO#!päron - stol"_qs});
        for (QWidget *w : e.findChildren<QWidget *>())
            if (w->focusPolicy() != Qt::NoFocus || qobject_cast<QPushButton *>(w))
                QVERIFY2(!w->accessibleName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")),
                         qPrintable(w->metaObject()->className() + QStringLiteral(" ") + w->objectName()));
        QAbstractItemModel *m = tableOf(e)->model();
        for (int c = 0; c < m->columnCount(); ++c)
            QVERIFY(!m->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
        QLineEdit *line = openCell(e, 0, 8);
        QVERIFY(line);
        QCOMPARE(line->accessibleName(), u"Översättning, rad 1"_qs);
    }

    // The editor as a teacher sees it, each kind, on the design's screen and a common one.
    void screenshots_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("broken");
        QTest::newRow("fill-in") << kFillInAnswerFirst << u"BRL31031.DAT"_qs << u"She has lived here for years.#Perfekt"_qs;
        QTest::newRow("fill-in-model") << kFillInModelFirst << u"BRL35043.DAT"_qs << u"She <watches> TV."_qs;
        QTest::newRow("word-form") << kWordForm << u"BRL21560.DAT"_qs << u"bi"_qs;
        QTest::newRow("comparison") << kComparisonGloss << u"BRL32012.DAT"_qs << u"good#better"_qs;
        QTest::newRow("click-word") << kClickWord << u"BRL24011.DAT"_qs << u"pear - chair#YES"_qs;
        QTest::newRow("choice") << kChoiceExplained << u"BRL31011.DAT"_qs << u"I saw an owl.#0"_qs;
        QTest::newRow("word-list") << kWordList << u"BATHROOM.re2"_qs << u"hund#dog#&Dog"_qs;
    }
    void screenshots()
    {
        QFETCH(int, program);
        QFETCH(QString, file);
        QFETCH(QString, broken);
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("set VISTRA_SCREENSHOT_DIR to write screenshots");
        QStringList items = sampleItems(file).mid(0, 12);
        items.insert(2, broken);
        for (const QSize size : {QSize(640, 480), QSize(1024, 768)}) {
            ItemTableEditor &e = fresh(program, items);
            window->resize(size);
            e.resize(size);
            QTest::qWait(50);
            tableOf(e)->setCurrentIndex(tableOf(e)->model()->index(2, 0));
            const QString name = QStringLiteral("%1/itemtable-%2-%3x%4.png").arg(dir, QString::fromLatin1(QTest::currentDataTag()))
                                     .arg(size.width()).arg(size.height());
            QVERIFY(window->grab().save(name));
        }
    }
};

QTEST_MAIN(TestItemTableEditor)
#include "tst_itemtableeditor.moc"
