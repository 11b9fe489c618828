// The store of the school's own exercises: the readable source and the data
// file the pupils read, the layouts' checks at the row, and two teachers (two
// processes) saving the same exercise or new ones at the same moment.
#include "core/ProgramState.h"
#include "services/DataFileFormat.h"
#include "services/DataFiles.h"
#include "services/OwnExercises.h"
#include "services/Scrambling.h"
#include "services/WordLists.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// Returns an empty array when the file cannot be opened, so a missing file compares as empty
// instead of stopping the test.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A valid word-form exercise that several tests save as it is or change in one field. Each item is
// the sentence, then '#', then the answer.
own::Exercise wordForm()
{
    own::Exercise e;
    e.program = 63021;
    e.title = u8("Veckans verb – vecka 50");
    e.author = u8("Åsa Lärare");
    e.instruction = u8("Skriv verbet i imperfekt.");
    e.worksheetInstruction = u8("Write the verb in the past tense.");
    e.items = {u8("Yesterday we (swim) in the lake.#swam"), u8("I (buy) new trainers.#bought")};
    return e;
}

// The child: one teacher's operation on the folder, its outcome on standard output.
//   append FOLDER ID ITEM   loads the exercise, adds ITEM, saves; prints the outcome's kind
//   create FOLDER N         saves N new exercises; prints their names, one a line
int childMain(const QStringList &args)
{
    // The exit code tells the parent what went wrong: 2 for unknown arguments, 3 when the load
    // reports an error, 4 when a create is not saved. Only code 0 means the output is complete.
    QString out;
    if (args.value(0) == QLatin1String("append") && args.size() == 4) {
        QString error;
        own::Exercise e = own::load(args[1], args[2], &error);
        if (!error.isEmpty())
            return 3;
        e.items << args[3];
        // The outcome's kind is printed as its number, so the parent can compare the output with
        // the number of an expected kind.
        out = QString::number(int(own::save(args[1], e).kind));
    } else if (args.value(0) == QLatin1String("create") && args.size() == 3) {
        // An N that is not a number reads as 0, so no exercise is made.
        for (int i = 0; i < args[2].toInt(); ++i) {
            own::Exercise e = wordForm();
            e.title = QStringLiteral("child %1").arg(i);
            if (own::save(args[1], e).kind != own::SaveOutcome::Kind::Saved)
                return 4;
            // The id is only read after save, which fills it in.
            out += e.id + QLatin1Char('\n');
        }
    } else {
        return 2;
    }
    const QByteArray bytes = out.toUtf8();
    // Written as raw bytes, with no newline of its own, so the parent reads exactly the UTF-8 that
    // was built.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return 0;
}

// Starts this same test program with --child first, so that main hands the rest of the arguments
// to childMain. The QProcess belongs to the given parent, and start does not wait; finish does the
// waiting.
QProcess *startChild(const QStringList &args, QObject *parent)
{
    auto *child = new QProcess(parent);
    child->setProgram(QCoreApplication::applicationFilePath());
    child->setArguments(QStringList{QStringLiteral("--child")} + args);
    child->start();
    return child;
}

QString finish(QProcess *child)
{
    // A timeout after 60 s, a crash or a non-zero exit code gives a marker with the exit code in
    // it. It can never equal an expected output, so the comparison fails and shows the code.
    if (!child->waitForFinished(60000) || child->exitStatus() != QProcess::NormalExit || child->exitCode() != 0)
        return QStringLiteral("<child failed %1>").arg(child->exitCode());
    return QString::fromUtf8(child->readAllStandardOutput());
}

} // namespace

class TestOwnExercises : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // The folder is only a path inside the temporary folder; init does not make it, so the first
    // save must create it.
    QString folder() const { return dir_->filePath(QStringLiteral("EGNA")); }

private slots:
    // A new temporary folder for each test function. Numbering therefore starts again, and every
    // test's first save gets the number 0001.
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }

    void savedFilesAreThePackedSourceAndReadBack()
    {
        own::Exercise e = wordForm();
        e.rules = u8("<p>Regelbundna verb får <b>-ed</b>.</p>\nOregelbundna får en egen form.");
        const own::SaveOutcome saved = own::save(folder(), e);
        QCOMPARE(int(saved.kind), int(own::SaveOutcome::Kind::Saved));
        // The id joins a running number with the program: the first save into an empty folder with
        // program 63021 gives EGEN0001-63021, at version 1.
        QCOMPARE(e.id, QStringLiteral("EGEN0001-63021"));
        QCOMPARE(e.version, 1);

        // The pupils' data file is what `vistra-data pack` makes of the source: items scrambled.
        const QByteArray source = fileBytes(own::sourcePath(folder(), e.id));
        const QByteArray data = fileBytes(own::dataPath(folder(), e));
        // The data file must be byte for byte what pack makes of the saved source with true as its
        // second argument. The answer "swam" must not show in it as plain text.
        QCOMPARE(data, dataformat::pack(source, true).bytes);
        QVERIFY(!data.contains("swam"));
        // The data file, checked under its own name, must give no finding at all.
        const auto findings = dataformat::check(data, e.dataFileName()).findings;
        QVERIFY2(findings.isEmpty(), qPrintable(findings.value(0).text));

        QString error;
        const own::Exercise back = own::load(folder(), e.id, &error);
        QCOMPARE(error, QString());
        QCOMPARE(back.title, e.title);
        QCOMPARE(back.program, 63021);
        QCOMPARE(back.author, e.author);
        QCOMPARE(back.instruction, e.instruction);
        QCOMPARE(back.worksheetInstruction, e.worksheetInstruction);
        QCOMPARE(back.rules, e.rules);
        QCOMPARE(back.items, e.items);
        QCOMPARE(back.version, 1);

        const QList<own::Exercise> listed = own::list(folder());
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed[0].id, e.id);
        QCOMPARE(listed[0].title, e.title);
        QVERIFY(own::hasExercises(folder()));
    }

    void programAndItemsReachTheForms()
    {
        own::Exercise e = wordForm();
        QCOMPARE(int(own::save(folder(), e).kind), int(own::SaveOutcome::Kind::Saved));

        ProgramState s;
        s.ownFolder = folder();
        s.dataFileCount = 3;
        const QString name = e.dataFileName();
        own::prepareToOpen(s, name);
        const int slot = services::dataFileIndexOf(s, name);
        // The slot must be below kMaxDataFiles, or the exercise would be counted in the same slot
        // as files the program does not know.
        QVERIFY2(slot < ProgramState::kMaxDataFiles, "an own exercise must not share the slot of unknown files");
        s.currentDataFile = name;
        QVERIFY(services::checkDataFile(s, name));
        QCOMPARE(s.itemCounts[slot], 2);
        QCOMPARE(s.headingLines[1], e.title);
        QCOMPARE(s.instructionText, e.instruction);
        // Items are counted from 1, and field 2 is the text after '#'. Item 2 of wordForm
        // therefore gives "bought".
        QCOMPARE(services::readItem(s, name, 2).field(2), QStringLiteral("bought"));

        // Saved again with a third item, it is counted afresh at the next opening.
        e.items << QStringLiteral("She (go) home.#went");
        QCOMPARE(int(own::save(folder(), e).kind), int(own::SaveOutcome::Kind::Saved));
        // prepareToOpen must run again before the check, or the stored count of 2 would still be
        // read.
        own::prepareToOpen(s, name);
        QVERIFY(services::checkDataFile(s, name));
        QCOMPARE(s.itemCounts[slot], 3);
        // wordForm has no rules text, so none comes back.
        QCOMPARE(own::rulesText(s, name), QString());
    }

    // Each row gives a kind of exercise, an item that passes its check and one that fails it. The
    // failing item goes third of four, so its finding must name row 3.
    void brokenRowsAreFoundAtTheirRow_data()
    {
        QTest::addColumn<int>("program");
        QTest::addColumn<QString>("good");
        QTest::addColumn<QString>("broken");
        QTest::newRow("fill-in, one gap") << 63011 << u8("I like apples <and> pears.") << u8("I like apples and pears.");
        // A '<' that is never closed.
        QTest::newRow("fill-in, two gaps") << 63011 << u8("She <has> got <two> cats.") << u8("She <has got two cats.");
        QTest::newRow("word form") << 63021 << u8("Yesterday we (swim).#swam") << u8("Yesterday we (swim).");
        // A comparison needs three forms; two are given.
        QTest::newRow("comparison") << 63031 << u8("cheap#cheaper#cheapest") << u8("cheap#cheaper");
        QTest::newRow("click the word") << 63041 << u8("banana#3#1#2#4") << u8("banana");
        QTest::newRow("word list") << 1001 << u8("apple#äpple") << u8("apple");
        QTest::newRow("multiple choice") << 63051 << u8("She works <as> a waitress.") << u8("She works as a waitress.");
    }

    void brokenRowsAreFoundAtTheirRow()
    {
        QFETCH(int, program);
        QFETCH(QString, good);
        QFETCH(QString, broken);
        own::Exercise e;
        e.program = program;
        e.title = QStringLiteral("T");
        e.items = {good, good, broken, good};
        const QList<layouts::Finding> found = own::check(e);
        QVERIFY2(!found.isEmpty(), "the broken row is not found");
        for (const layouts::Finding &f : found)
            QVERIFY2(f.line == 3, qPrintable(QStringLiteral("row %1: %2").arg(f.line).arg(f.text)));
        e.items = {good, good};
        const QList<layouts::Finding> none = own::check(e);
        QVERIFY2(none.isEmpty(), qPrintable(none.value(0).text));
    }

    void aTitleAndAKindAreNeeded()
    {
        own::Exercise e = wordForm();
        e.title.clear();
        QCOMPARE(own::check(e).value(0).line, 0);
        // A title beginning with § would be read back as the instruction.
        e = wordForm();
        e.title = u8("§ 3 Verb");
        QCOMPARE(own::check(e).value(0).line, 0);
        QVERIFY(own::check(e).value(0).text.contains(u8("§")));
        e = wordForm();
        e.program = 31021; // an installed program, no kind of its own
        QVERIFY(!own::check(e).isEmpty());
        e = wordForm();
        e.items << u8("The sign says (go) → there.#went"); // → is no Windows-1252 letter
        const QList<layouts::Finding> found = own::check(e);
        QCOMPARE(found.size(), 1);
        // The new item is the third, and it alone is found.
        QCOMPARE(found[0].line, 3);
    }

    void aSourceForTheDataToolIsImported()
    {
        // A readable file made for `vistra-data`: the kind from its name, the title from its heading.
        const QByteArray source = u8("$Konjunktioner\n$§Översätt.\n; a comment\nI like apples <and> pears.\n").toUtf8();
        QString error;
        // The kind must come from the file name alone: BRL38011.txt is expected to give 63011.
        const own::Exercise e = own::fromSource(source, QStringLiteral("BRL38011.txt"), &error);
        QCOMPARE(error, QString());
        QCOMPARE(e.program, 63011);
        QCOMPARE(e.title, QStringLiteral("Konjunktioner"));
        QCOMPARE(e.instruction, u8("Översätt."));
        QCOMPARE(e.items, QStringList{u8("I like apples <and> pears.")});

        // A name that gives no kind is refused with an error about the kind of exercise.
        own::fromSource(QByteArray("$x\nfoo#bar\n"), QStringLiteral("whatever.txt"), &error);
        QVERIFY(error.contains(u8("vilken sorts övning")));
        // The bytes 0xff 0xfe are not valid UTF-8, and the error must say UTF-8.
        own::fromSource(QByteArray("$x\n\xff\xfe broken\n"), QStringLiteral("BRL38011.txt"), &error);
        QVERIFY(error.contains(u8("UTF-8")));
    }

    void aSecondTeacherSavingFirstIsToldAndNothingIsLost()
    {
        own::Exercise mine = wordForm();
        QCOMPARE(int(own::save(folder(), mine).kind), int(own::SaveOutcome::Kind::Saved));

        // Another computer opens the same exercise, adds a row and saves it, while this one edits.
        QProcess *other = startChild({QStringLiteral("append"), folder(), mine.id, u8("They (run) fast.#ran")}, this);
        // The child loads version 1, adds a row and saves it as version 2 before this process
        // saves its own copy.
        QCOMPARE(finish(other), QString::number(int(own::SaveOutcome::Kind::Saved)));

        mine.items << u8("We (eat) fish.#ate");
        // This copy still stands at version 1, so save must refuse it as Changed. The message
        // names the rows only the other teacher has and the rows only this one has, and theirs
        // carries the stored version 2.
        const own::SaveOutcome refused = own::save(folder(), mine);
        QCOMPARE(int(refused.kind), int(own::SaveOutcome::Kind::Changed));
        QVERIFY2(refused.message.contains(u8("Bara hos dem: They (run) fast.#ran")), qPrintable(refused.message));
        QVERIFY2(refused.message.contains(u8("Bara hos dig: We (eat) fish.#ate")), qPrintable(refused.message));
        QCOMPARE(refused.theirs.version, 2);

        // The other's save stands untouched; this teacher's work goes in as a copy.
        QString error;
        QVERIFY(own::load(folder(), mine.id, &error).items.contains(u8("They (run) fast.#ran")));
        QVERIFY(!own::load(folder(), mine.id, &error).items.contains(u8("We (eat) fish.#ate")));
        // With no id and version 0, save treats the copy as a new exercise, so the folder then
        // holds two.
        own::Exercise copy = mine;
        copy.id.clear();
        copy.version = 0;
        QCOMPARE(int(own::save(folder(), copy).kind), int(own::SaveOutcome::Kind::Saved));
        QCOMPARE(own::list(folder()).size(), 2);

        // Removing a copy someone has saved since it was listed is refused too.
        QVERIFY(!own::remove(folder(), mine).isEmpty());
        QCOMPARE(own::list(folder()).size(), 2);
        QCOMPARE(own::remove(folder(), refused.theirs), QString());
        QCOMPARE(own::list(folder()).size(), 1);
        // The removed source stays in the source folder under a name with ".borttagen-" in it;
        // exactly one such file must be there.
        QCOMPARE(QDir(own::sourceFolder(folder())).entryList({QStringLiteral("*.borttagen-*")}, QDir::Files).size(), 1);
    }

    void twoComputersMakingNewExercisesAtOnceGetNamesOfTheirOwn()
    {
        // The folder exists before either child starts, so both children go straight to making
        // names.
        QDir().mkpath(folder());
        QProcess *a = startChild({QStringLiteral("create"), folder(), QStringLiteral("8")}, this);
        QProcess *b = startChild({QStringLiteral("create"), folder(), QStringLiteral("8")}, this);
        const QStringList fromA = finish(a).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QStringList fromB = finish(b).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(fromA.size(), 8);
        QCOMPARE(fromB.size(), 8);
        const QSet<QString> names(fromA.begin(), fromA.end());
        // Sixteen different ids and sixteen listed exercises show that no name was given twice and
        // that no save wrote over another.
        QCOMPARE((names + QSet<QString>(fromB.begin(), fromB.end())).size(), 16);
        QCOMPARE(own::list(folder()).size(), 16);
    }

    void aWordListGoesToTheWordTrainer()
    {
        own::Exercise e;
        e.program = 1001;
        e.title = u8("Frukt och grönt");
        e.items = {u8("apple#äpple"), u8("pear#päron"), u8("cucumber#gurka")};
        QVERIFY2(own::check(e).isEmpty(), qPrintable(own::check(e).value(0).text));
        QCOMPARE(int(own::save(folder(), e).kind), int(own::SaveOutcome::Kind::Saved));
        // The data file name of a word list ends in .RE1; the running number starts again at 0001
        // in the fresh folder.
        QCOMPARE(e.dataFileName(), QStringLiteral("EGEN0001-1001.RE1"));
        QVERIFY(QFileInfo::exists(own::dataPath(folder(), e)));
        QVERIFY(!own::hasExercises(folder())); // not in the pupils' menu of exercises

        ProgramState s;
        s.ownFolder = folder();
        // The path is never created, so the only list that can be found is the one in the own
        // folder.
        s.dataFolder = dir_->filePath(QStringLiteral("cd"));
        const QList<services::WordListFile> lists = services::wordListFiles(s, 1001);
        QCOMPARE(lists.size(), 1);
        QCOMPARE(lists[0].fileName, e.dataFileName());
        QCOMPARE(lists[0].title, e.title);
        QVERIFY(services::wordListFiles(s, 1002).isEmpty());
        const QString path = services::wordListPath(s, lists[0].fileName);
        // readWordList returns the number of items: three.
        QCOMPARE(services::readWordList(s, path), 3);
        // Field 2 of item 2 is the translation of "pear".
        QCOMPARE(services::readWordListItem(path, 2).field(2), u8("päron"));
    }

    void rulesTextOnlyForTheOwnFolder()
    {
        own::Exercise e = wordForm();
        e.rules = QStringLiteral("Past tense: -ed.");
        QCOMPARE(int(own::save(folder(), e).kind), int(own::SaveOutcome::Kind::Saved));
        ProgramState s;
        s.ownFolder = folder();
        QCOMPARE(own::rulesText(s, e.dataFileName()), QStringLiteral("Past tense: -ed."));
        // An ordinary data file name that is not an own exercise gives no rules text.
        QCOMPARE(own::rulesText(s, QStringLiteral("BRL35021.DAT")), QString());
    }

    void aFolderThatCannotBeMadeIsTold()
    {
        QFile blocker(dir_->filePath(QStringLiteral("EGNA")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        own::Exercise e = wordForm();
        const own::SaveOutcome out = own::save(folder(), e);
        QCOMPARE(int(out.kind), int(own::SaveOutcome::Kind::Failed));
        QVERIFY2(out.message.contains(QDir::toNativeSeparators(folder())), qPrintable(out.message));
        // The id stays empty when the save fails, so a name is only taken by a save that succeeds.
        QVERIFY(e.id.isEmpty());
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // --child must be the first argument; the check runs before QTest reads the arguments, so a
    // child never runs the test functions.
    if (args.size() > 1 && args[1] == QLatin1String("--child"))
        return childMain(args.mid(2));
    TestOwnExercises test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ownexercises.moc"
