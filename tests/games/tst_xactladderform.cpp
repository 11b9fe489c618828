// X-act: the levels of its file, the order of a level's questions, the level
// file (one record a name, raised never lowered, shared by computers that save
// at once), and the ladder through the form — three right up, one wrong down,
// the diploma at the top with the pupil's name on it, the level saved and
// fetched again by another process, worksheet mode, and a climb on the
// installed material.
#include "../engines/EngineFixture.h"
#include "app/Forms.h"
#include "games/XactLadderForm.h"
#include "games/XactLadder.h"
#include "menus/SubMenu.h"
#include "TypingNames.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <set>

using namespace games;

namespace {

// Levels 1 to `levels` with `perLevel` questions each; the answer names the level.
QStringList ladder(int levels, int perLevel = 4)
{
    QStringList items;
    for (int v = 1; v <= levels; ++v)
        for (int i = 1; i <= perLevel; ++i)
            items << QStringLiteral("%1fråga %2 på nivå %1#answer %1.%2").arg(v).arg(i);
    return items;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A child process: saves levels 2.. for `count` names "<prefix>1"…
int childMain(const QStringList &args)
{
    const QString path = args.value(2), prefix = args.value(3);
    const int count = args.value(4).toInt();
    for (int i = 1; i <= count; ++i)
        if (const QString problem = saveLevel(path, prefix + QString::number(i), 2 + i % 15); !problem.isEmpty()) {
            fprintf(stderr, "%s\n", qPrintable(problem));
            return 1;
        }
    return 0;
}

} // namespace

class TestXactLadderForm : public QObject, EngineTest
{
    Q_OBJECT

    std::unique_ptr<XactLadderForm> openLadder(const QStringList &items, RunMode mode = RunMode::Practice)
    {
        auto form = openForm<XactLadderForm>(QStringLiteral("BRL33011.DAT"), {QStringLiteral("$X-AKT")}, items, mode);
        return form;
    }
    QString levelPath() const { return fx->tree.path(QStringLiteral("diag/RXACT.STE")); }
    void prepare()
    {
        // The level file lives in the diagnosis folder.
        QDir().mkpath(fx->tree.path(QStringLiteral("diag")));
    }
    static void giveName(XactLadderForm *form, const QString &name)
    {
        auto *edit = child<QLineEdit>(form, "Edit2");
        QVERIFY(edit->isVisible());
        edit->clear();
        EngineFixture::type(edit, name);
        EngineFixture::enter(edit);
    }
    void answer(XactLadderForm *form, bool right)
    {
        auto *edit = child<QLineEdit>(form, "Edit1");
        QVERIFY(edit->isVisible() && edit->isEnabled());
        EngineFixture::type(edit, right ? form->currentItem().field(2) : QStringLiteral("xyz"));
        EngineFixture::enter(edit);
        // Space ends the wait at once, as a pupil may.
        QTest::keyClick(edit, Qt::Key_Space);
    }
    // The level a question belongs to, read from its answer "answer v.i".
    static int levelOfQuestion(const XactLadderForm &form)
    {
        return form.currentItem().field(2).section(QLatin1Char(' '), 1).section(QLatin1Char('.'), 0, 0).toInt();
    }

private slots:
    void init() { freshFixture(); }
    void cleanup() { dropFixture(); }

    void theLevelOfALine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("rest");
        QTest::newRow("one digit") << "7tjugoett#twenty-one" << 7 << "tjugoett#twenty-one";
        QTest::newRow("two digits") << "15Jag har en katt.#I've got a cat." << 15 << "Jag har en katt.#I've got a cat.";
        QTest::newRow("level 20") << "20toppen#the top" << 20 << "toppen#the top";
        QTest::newRow("level 21") << "21x#y" << 0 << "";
        QTest::newRow("level 0") << "0x#y" << 0 << "";
        QTest::newRow("no level") << "tre#three" << 0 << "";
        QTest::newRow("comment") << ";1x#y" << 0 << "";
        QTest::newRow("hash first") << "#1x" << 0 << "";
        QTest::newRow("hash last") << "1x#" << 0 << "";
        QTest::newRow("no hash") << "1three" << 0 << "";
    }
    void theLevelOfALine()
    {
        QFETCH(QString, line);
        QFETCH(int, level);
        QFETCH(QString, rest);
        QString r;
        QCOMPARE(xactLevelOf(line, &r), level);
        if (level)
            QCOMPARE(r, rest);
    }

    // The ladder ends at its first level without questions.
    void aGapEndsTheLadder()
    {
        std::vector<QString> lines;
        for (const QString &l : ladder(2))
            lines.push_back(l);
        lines.push_back(QStringLiteral("4fyra#four"));
        const XactLevels levels = countXactLevels(lines);
        QCOMPARE(levels.levelCount, 2);
        QCOMPARE(levels.counts[4], 1);
    }

    // Each level runs through its own random order, then starts it again.
    void aLevelRunsThroughItsOrder()
    {
        std::vector<QString> lines;
        for (const QString &l : ladder(2, 7))
            lines.push_back(l);
        std::mt19937 random(3);
        XactOrders orders;
        orders.shuffle(countXactLevels(lines), random);
        std::vector<int> first, second;
        for (int i = 0; i < 7; ++i)
            first.push_back(orders.next(2));
        for (int i = 0; i < 7; ++i)
            second.push_back(orders.next(2));
        QCOMPARE(std::set<int>(first.begin(), first.end()).size(), std::size_t(7));
        QCOMPARE(first, second);
    }

    // One record a name, found without regard to case; a level is raised but
    // never lowered, level 1 is never kept, and only levels below the top load.
    void theLevelFile()
    {
        prepare();
        const QString path = levelPath();
        QCOMPARE(loadLevel(path, QStringLiteral("Åsa"), 10), -1); // no file yet
        QVERIFY(saveLevel(path, QStringLiteral("Åsa"), 1).isEmpty());
        QVERIFY(!QFile::exists(path));
        QVERIFY(saveLevel(path, QStringLiteral("Åsa"), 5).isEmpty());
        QVERIFY(saveLevel(path, QStringLiteral("Bo"), 3).isEmpty());
        QVERIFY(saveLevel(path, QStringLiteral("ÅSA"), 4).isEmpty());
        QCOMPARE(loadLevel(path, QStringLiteral("Åsa"), 10), 5); // a lower level never replaces a higher
        QVERIFY(saveLevel(path, QStringLiteral("åsa"), 7).isEmpty());
        const auto records = readLevelRecords(fileBytes(path));
        QCOMPARE(int(records.size()), 2);
        QCOMPARE(records[0].name, QStringLiteral("Åsa"));
        QCOMPARE(records[0].level, 7);
        QCOMPARE(fileBytes(path).size(), 2 * kLevelRecordSize);
        QCOMPARE(loadLevel(path, QStringLiteral("ÅSA"), 10), 7);
        QCOMPARE(loadLevel(path, QStringLiteral("Åsa"), 7), 0); // the top itself is never loaded
        QCOMPARE(loadLevel(path, QStringLiteral("Cleo"), 10), 0);
        // A name stored with blanks is the same pupil as the name typed without them.
        QByteArray withBlanks = fileBytes(path);
        withBlanks += levelRecordBytes({QStringLiteral("Kim  Li "), 6});
        QFile padded(path);
        QVERIFY(padded.open(QIODevice::WriteOnly));
        padded.write(withBlanks);
        padded.close();
        QCOMPARE(loadLevel(path, QStringLiteral("kim li"), 10), 6);
        QVERIFY(saveLevel(path, QStringLiteral("Kim Li"), 8).isEmpty());
        QCOMPARE(int(readLevelRecords(fileBytes(path)).size()), 3);
        QCOMPARE(loadLevel(path, QStringLiteral("Kim Li"), 10), 8);
        // A file of another length is broken: it is kept and the save is told.
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        f.write("xyz");
        f.close();
        const QString problem = saveLevel(path, QStringLiteral("Bo"), 9);
        QVERIFY(!problem.isEmpty());
        QCOMPARE(fileBytes(path).size(), 3 * kLevelRecordSize + 3);
    }

    // A level file that is there but cannot be used: the pupil is told,
    // naming the file, instead of finding the saved level gone without a
    // word, starts at level 1, and the file is left for the teacher.
    void aDamagedLevelFileIsTold_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a length no record fits") << "broken" << QString::fromUtf8("är skadad (fel längd");
        QTest::newRow("a folder") << "folder" << QString::fromUtf8("är en mapp och inte en vanlig fil");
    }
    void aDamagedLevelFileIsTold()
    {
        QFETCH(QString, what);
        QFETCH(QString, problem);
        prepare();
        QVERIFY(saveLevel(levelPath(), QStringLiteral("Kim"), 3).isEmpty());
        if (what == QLatin1String("broken")) {
            QFile f(levelPath());
            QVERIFY(f.open(QIODevice::Append));
            f.write("xyz");
        } else {
            QVERIFY(QFile::remove(levelPath()));
            QVERIFY(QDir().mkpath(levelPath()));
        }
        const QByteArray before = fileBytes(levelPath());
        auto form = openLadder(ladder(6));
        QVERIFY(form);
        s->diagnosisFolder = fx->tree.path(QStringLiteral("diag"));
        giveName(form.get(), QStringLiteral("Kim"));
        QCOMPARE(form->level(), 1);
        const QStringList told = fx->messages.recorded.texts();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].startsWith(QString::fromUtf8("Nivåfilen ") + QDir::toNativeSeparators(levelPath()) + QLatin1Char(' ')),
                 qPrintable(told[0]));
        QVERIFY2(told[0].contains(problem), qPrintable(told[0]));
        QVERIFY2(told[0].endsWith(QString::fromUtf8("\nDin sparade nivå kunde inte hämtas, så du börjar på nivå 1.")), qPrintable(told[0]));
        QCOMPARE(fileBytes(levelPath()), before);
        QCOMPARE(QFileInfo(levelPath()).isDir(), what == QLatin1String("folder"));
    }

    // Two computers save fifty pupils' levels each at the same moment: every
    // pupil keeps one record.
    void twoComputersSaveAtOnce()
    {
        prepare();
        QProcess a, b;
        for (auto [child, prefix] : {std::pair{&a, "Ann"}, std::pair{&b, "Bo"}}) {
            child->setProgram(QCoreApplication::applicationFilePath());
            child->setArguments({QStringLiteral("--save-child"), levelPath(), QString::fromLatin1(prefix), QStringLiteral("50")});
            child->start();
        }
        for (QProcess *child : {&a, &b}) {
            QVERIFY(child->waitForFinished(120000));
            QVERIFY2(child->exitCode() == 0, child->readAllStandardError().constData());
        }
        const auto records = readLevelRecords(fileBytes(levelPath()));
        QCOMPARE(int(records.size()), 100);
        QCOMPARE(loadLevel(levelPath(), QStringLiteral("ann7"), 20), 2 + 7 % 15);
    }

    // Three right answers a level up, with wrong ones between them; each wrong
    // one a level down; the top level is never asked: the diploma comes.
    void theClimb()
    {
        auto form = openLadder(ladder(4));
        QVERIFY(form);
        s->diagnosisFolder = fx->tree.path(QStringLiteral("diag"));
        QCOMPARE(form->levelCount(), 4);
        giveName(form.get(), QStringLiteral("Kim"));
        QCOMPARE(form->level(), 1);
        QCOMPARE(levelOfQuestion(*form), 1);
        answer(form.get(), true);
        answer(form.get(), false); // level 1 stays 1
        answer(form.get(), true);
        QCOMPARE(form->level(), 1);
        answer(form.get(), true); // the third right answer
        QCOMPARE(form->level(), 2);
        QCOMPARE(levelOfQuestion(*form), 2);
        QCOMPARE(child<QLabel>(form.get(), "levelNumberLabel")->text(), QStringLiteral("2"));
        QCOMPARE(child<QProgressBar>(form.get(), "Gauge1")->value(), 2);
        answer(form.get(), false);
        QCOMPARE(form->level(), 1);
        for (int i = 0; i < 6; ++i)
            answer(form.get(), true);
        QCOMPARE(form->level(), 3);
        QCOMPARE(levelOfQuestion(*form), 3);
        for (int i = 0; i < 3; ++i)
            answer(form.get(), true);
        QCOMPARE(form->level(), 4);
        QVERIFY(form->diplomaShown());
        QVERIFY(!child<QLineEdit>(form.get(), "Edit1")->isVisible());
        QVERIFY(!child<QPushButton>(form.get(), "Button2")->isVisible()); // nothing to save at the top
        // "Continue" after the diploma starts again from the bottom.
        QTest::mouseClick(child<QPushButton>(form.get(), "Button1"), Qt::LeftButton);
        QCOMPARE(form->level(), 1);
        QVERIFY(!form->diplomaShown());
    }

    // A screen reader reads the verdict of each answer, with the right answer
    // after a wrong one, from the form's live line.
    void theVerdictIsReadOut()
    {
        auto form = openLadder(ladder(4));
        QVERIFY(form);
        s->diagnosisFolder = fx->tree.path(QStringLiteral("diag"));
        giveName(form.get(), QStringLiteral("Kim"));
        const QString expected = form->currentItem().field(2);
        answer(form.get(), false);
        auto *line = child<QLabel>(form.get(), "VerdictLine");
        QVERIFY(line && line->isVisible());
        QCOMPARE(line->accessibleName(), QString::fromUtf8("Fel. Rätt svar: ") + expected);
        answer(form.get(), true);
        QCOMPARE(line->accessibleName(), QString::fromUtf8("Rätt."));
    }

    // The level saved by name survives the form and comes back in another
    // process; a pause goes on at the level where it was made.
    void aSavedLevelComesBack()
    {
        auto form = openLadder(ladder(6));
        QVERIFY(form);
        prepare();
        s->diagnosisFolder = fx->tree.path(QStringLiteral("diag"));
        giveName(form.get(), QStringLiteral("Kim"));
        for (int i = 0; i < 6; ++i)
            answer(form.get(), true);
        QCOMPARE(form->level(), 3);
        QTest::keyClick(child<QLineEdit>(form.get(), "Edit1"), Qt::Key_Escape);
        QVERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        QTest::mouseClick(child<QPushButton>(form.get(), "Button2"), Qt::LeftButton); // Save level
        giveName(form.get(), QStringLiteral("Kim"));
        QCOMPARE(loadLevel(levelPath(), QStringLiteral("kim"), 6), 3);
        QCOMPARE(form->level(), 3);
        QTest::keyClick(child<QLineEdit>(form.get(), "Edit1"), Qt::Key_Escape);
        QTest::mouseClick(child<QPushButton>(form.get(), "Button1"), Qt::LeftButton); // Continue
        QCOMPARE(form->level(), 3);
        form->close();

        // Another process raises it; a new opening fetches it with the name.
        QProcess other;
        other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--save-child"), levelPath(), QStringLiteral("Kim"), QStringLiteral("0")});
        QVERIFY(other.waitForFinished(60000));
        QVERIFY(saveLevel(levelPath(), QStringLiteral("KIM"), 5).isEmpty());
        auto again = openLadder(ladder(6));
        QVERIFY(again);
        s->diagnosisFolder = fx->tree.path(QStringLiteral("diag"));
        giveName(again.get(), QStringLiteral("kim"));
        QCOMPARE(again->level(), 5);
        QCOMPARE(levelOfQuestion(*again), 5);
        QCOMPARE(fx->messages.recorded.texts(), QStringList{QString::fromUtf8("Nivå 3 är sparad under namnet Kim.")});
    }

    // "Save level" tells what it did: the level now kept under the name (a
    // higher one saved before stays), that level 1 is not kept, or, when the
    // file cannot be written, why, naming it.
    void savingIsTold_data()
    {
        QTest::addColumn<int>("rightAnswers");
        QTest::addColumn<int>("savedBefore"); // 0: no file
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("told");
        QTest::newRow("level 3, the first save") << 6 << 0 << true << QString::fromUtf8("Nivå 3 är sparad under namnet Kim.");
        QTest::newRow("level 3 over a level 2") << 6 << 2 << true << QString::fromUtf8("Nivå 3 är sparad under namnet Kim.");
        QTest::newRow("level 2 under a level 4") << 3 << 4 << true << QString::fromUtf8("Nivå 4 är sparad under namnet Kim.");
        QTest::newRow("level 1") << 0 << 0 << true << QString::fromUtf8("Nivå 1 sparas inte: där börjar alla.");
        QTest::newRow("a folder in the level file's place") << 6 << 0 << false << QStringLiteral("RXACT.STE");
    }
    void savingIsTold()
    {
        QFETCH(int, rightAnswers);
        QFETCH(int, savedBefore);
        QFETCH(bool, writable);
        QFETCH(QString, told);
        prepare();
        auto form = openLadder(ladder(6));
        QVERIFY(form);
        s->diagnosisFolder = fx->tree.path(QStringLiteral("diag"));
        giveName(form.get(), QStringLiteral("Kim"));
        for (int i = 0; i < rightAnswers; ++i)
            answer(form.get(), true);
        QCOMPARE(form->level(), 1 + rightAnswers / 3);
        if (savedBefore > 0)
            QVERIFY(saveLevel(levelPath(), QStringLiteral("kim"), savedBefore).isEmpty());
        if (!writable)
            QVERIFY(QDir().mkpath(levelPath())); // a folder where the file should be
        QTest::keyClick(child<QLineEdit>(form.get(), "Edit1"), Qt::Key_Escape);
        QTest::mouseClick(child<QPushButton>(form.get(), "Button2"), Qt::LeftButton); // Save level
        giveName(form.get(), QStringLiteral("Kim"));
        const QStringList texts = fx->messages.recorded.texts();
        QCOMPARE(texts.size(), 1);
        if (writable)
            QCOMPARE(texts[0], told);
        else
            QVERIFY2(texts[0].contains(QDir::toNativeSeparators(levelPath())) && !texts[0].contains(QStringLiteral("är sparad")), qPrintable(texts[0]));
    }

    // The name is kept as the level file compares it: blanks at its ends and
    // doubled inside would make a second pupil who looks like the first.
    // A name of blanks, or one the file cannot hold, is refused in the box,
    // the offending character named whole; nothing is loaded or saved.
    void theNameBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");   // empty: refused
        QTest::addColumn<QString>("prompt"); // the box's prompt after a refusal
        QTest::addColumn<QString>("told");   // the message box, if any
        const QString first = QStringLiteral("Type your name.");
        QTest::newRow("blanks around and inside") << QString::fromUtf8("  Åsa \t Öberg ") << QString::fromUtf8("Åsa Öberg") << QString() << QString();
        QTest::newRow("three blanks") << QStringLiteral("   ") << QString() << QStringLiteral("Ditt namn tack!") << QString();
        QTest::newRow("Chinese and an emoji") << QString::fromUtf8("李明😀Zoë") << QString() << first
                                              << QString::fromUtf8("Tecknet 李 går inte att spara. Skriv namnet utan det!");
        QTest::newRow("an emoji") << QString::fromUtf8("Zoë😀") << QString() << first
                                  << QString::fromUtf8("Tecknet 😀 går inte att spara. Skriv namnet utan det!");
        QTest::newRow("a zero") << QStringLiteral("Ki").append(QChar(0)).append(QLatin1Char('m')) << QString() << first
                                << QString::fromUtf8("Namnet har ett osynligt tecken. Skriv namnet på nytt!");
    }
    void theNameBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, prompt);
        QFETCH(QString, told);
        prepare();
        QVERIFY(saveLevel(levelPath(), QString::fromUtf8("Åsa Öberg"), 3).isEmpty());
        const QByteArray before = fileBytes(levelPath());
        auto form = openLadder(ladder(6));
        QVERIFY(form);
        s->diagnosisFolder = fx->tree.path(QStringLiteral("diag"));
        s->playerNames[1].clear();
        auto *edit = child<QLineEdit>(form.get(), "Edit2");
        edit->clear();
        typing::typeName(edit, typed);
        EngineFixture::enter(edit);
        if (kept.isEmpty()) {
            QCOMPARE(child<QLabel>(form.get(), "NamnLabel1")->text(), prompt);
            QCOMPARE(fx->messages.recorded.texts(), told.isEmpty() ? QStringList() : QStringList{told});
            QVERIFY(edit->isVisible());
            QCOMPARE(QApplication::focusWidget(), edit);
            QCOMPARE(edit->text(), typed); // nothing typed is lost
            QVERIFY(s->playerNames[1].isEmpty());
            QCOMPARE(form->level(), 1);
        } else {
            QCOMPARE(s->playerNames[1], kept);
            QVERIFY(!edit->isVisible());
            QCOMPARE(form->level(), 3); // the level saved under the name
        }
        // Saving under the same name raises the pupil's one record.
        if (!kept.isEmpty()) {
            for (int i = 0; i < 3; ++i)
                answer(form.get(), true);
            QTest::keyClick(child<QLineEdit>(form.get(), "Edit1"), Qt::Key_Escape);
            QTest::mouseClick(child<QPushButton>(form.get(), "Button2"), Qt::LeftButton); // Save level
            edit->clear();
            typing::typeName(edit, typed);
            EngineFixture::enter(edit);
            const auto records = readLevelRecords(fileBytes(levelPath()));
            QCOMPARE(int(records.size()), 1);
            QCOMPARE(records[0].name, kept);
            QCOMPARE(records[0].level, 4);
        } else {
            QCOMPARE(fileBytes(levelPath()), before);
        }
    }

    // The wait after a wrong answer is the form's own three seconds, and the
    // pupil's setting for the other exercises is left as it was.
    void theWaitIsTheFormsOwn()
    {
        auto form = openLadder(ladder(3));
        QVERIFY(form);
        s->answerShowSeconds = 7;
        s->diagnosisFolder = fx->tree.path(QStringLiteral("diag"));
        giveName(form.get(), QStringLiteral("Kim"));
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        EngineFixture::type(edit, QStringLiteral("xyz"));
        EngineFixture::enter(edit);
        FIND_CONTROL(QLabel, shown, form.get(), "Label6");
        QVERIFY(shown->isVisible());
        QVERIFY(!shown->text().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!shown->isVisible(), 4500);
        QCOMPARE(s->answerShowSeconds, 7);
    }

    // The name goes on the diploma: long names are made smaller, never cut.
    void theNameOnTheDiploma()
    {
        QImage plain(600, 380, QImage::Format_RGB32);
        plain.fill(Qt::white);
        const QImage withName = diplomaWithName(plain, QStringLiteral("Maximiliana Wilhelmina Kim"));
        int left = 600, right = 0, top = 380;
        for (int y = 0; y < 380; ++y)
            for (int x = 0; x < 600; ++x)
                if (withName.pixel(x, y) != plain.pixel(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                }
        QVERIFY(top >= 110 && top < 130);
        QVERIFY2(left > 0 && right < 599, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
        QVERIFY(std::abs((left + right) / 2 - 300) < 6);
    }

    // worksheet mode writes questions from the whole file, their level dropped.
    void theWorksheet()
    {
        auto form = openLadder(ladder(3), RunMode::worksheet);
        QVERIFY(form);
        QVERIFY(!child<QWidget>(form.get(), "namePanel")->isVisible());
        QVERIFY(!child<QWidget>(form.get(), "levelPanel")->isVisible());
        const QString first = form->currentItem().field(1);
        QVERIFY(first.startsWith(QStringLiteral("fråga")));
        QTest::mouseClick(child<QPushButton>(form.get(), "ValjaUtButton"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(form.get(), "SkrivutSkickaButton"), Qt::LeftButton);
        const WorksheetLists &ws = s->worksheet;
        QCOMPARE(ws.questions.value(0), QStringLiteral("1.  X-AKT"));
        QCOMPARE(ws.questions.value(1), QStringLiteral("   1. ") + first);
        QCOMPARE(ws.questions.value(2), QString(7, QLatin1Char(' ')) + QString(57, QLatin1Char('_')));
        QVERIFY(ws.answers.value(2).contains(QStringLiteral("answer")));
    }

    // Asked for more questions than the ladder has, the computer writes each one once.
    void aWorksheetNeverRepeatsAQuestion()
    {
        auto form = openLadder(ladder(3), RunMode::worksheet);
        QVERIFY(form);
        QTest::mouseClick(child<QPushButton>(form.get(), "ValjaUtButton"), Qt::LeftButton);
        for (int k = 0; k < 2; ++k)
            QTest::mouseClick(child<QPushButton>(form.get(), "SkrivutSkickaButton"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(form.get(), "SkrivutAvbryt2Button"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(form.get(), "SkrivutAntalButton"), Qt::LeftButton);
        auto *up = form->findChild<QToolButton *>(QStringLiteral("SkrivutSpinButtonUpp"));
        for (int k = 1; k < 20; ++k)
            QTest::mouseClick(up, Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(form.get(), "SkrivutKlartButton"), Qt::LeftButton);
        // Twelve questions in the file: twelve on the sheet, each once, and the teacher is told.
        QCOMPARE(s->worksheet.SheetItemCounter, 12);
        QStringList questions;
        for (const QString &line : s->worksheet.questions)
            if (line.contains(QStringLiteral("fråga")))
                questions << line.mid(line.indexOf(QLatin1Char('.')) + 1).trimmed();
        QCOMPARE(int(questions.size()), 12);
        QCOMPARE(int(QSet<QString>(questions.begin(), questions.end()).size()), 12);
        QVERIFY2(fx->messages.recorded.texts().join(QLatin1Char(' ')).contains(QStringLiteral("ingen uppgift kommer med två gånger")),
                 qPrintable(fx->messages.recorded.texts().join(QLatin1Char(' '))));
    }

    // The installed ladder from its menu leaf: climbed to the diploma with the
    // right answers, one wrong answer on the way.
    void aClimbOnTheInstalledMaterial()
    {
        fx->s = std::make_unique<ProgramState>();
        s = fx->s.get();
        QVERIFY(startOnBuiltMaterial(*s));
        s->diagnosisFolder = fx->tree.path(QStringLiteral("diag"));
        prepare();
        services::initRandomState(*s);
        app::registerAllForms();
        const ModalRunnerStandIn shown([](QDialog *d) { d->show(); });
        QVERIFY(menus::openExercise(*s, QStringLiteral("BRL33011.DAT"), nullptr));
        XactLadderForm *form = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<XactLadderForm *>(w); f && f->isVisible())
                form = f;
        QVERIFY(form);
        const std::unique_ptr<XactLadderForm> owned(form);
        QVERIFY2(form->levelCount() >= 15, qPrintable(QString::number(form->levelCount())));
        giveName(form, QStringLiteral("Kim"));
        answer(form, false);
        for (int q = 0; q < 200 && !form->diplomaShown(); ++q)
            answer(form, true);
        QVERIFY(form->diplomaShown());
        QVERIFY(child<QLabel>(form, "Image1")->isVisible());
        QVERIFY2(fx->messages.recorded.texts().isEmpty(), qPrintable(fx->messages.recorded.texts().join('\n')));
    }

    void screenshots_data() { addScreenRows(); }
    void screenshots()
    {
        QFETCH(QSize, screen);
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("VISTRA_SCREENSHOT_DIR is not set");
        const ScreenOverride size(screen);
        const QString name = dir + QStringLiteral("/xact-%1x%2").arg(screen.width()).arg(screen.height());
        fx->s = std::make_unique<ProgramState>();
        s = fx->s.get();
        QVERIFY(startOnBuiltMaterial(*s));
        const ScreenMeasure m = measureScreen(screen);
        s->scalePercent = static_cast<std::uint16_t>(m.scalePercent);
        s->marginUnit = static_cast<std::uint16_t>(m.marginUnit);
        s->diagnosisFolder = fx->tree.path(QStringLiteral("diag"));
        prepare();
        services::initRandomState(*s);
        s->currentDataFile = QStringLiteral("BRL33011.DAT");
        QVERIFY(services::checkDataFile(*s, s->currentDataFile));
        XactLadderForm form(*s);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.grab().save(name + QStringLiteral("-name.png"));
        giveName(&form, QStringLiteral("Maximiliana Wilhelmina"));
        for (int i = 0; i < 40; ++i)
            answer(&form, true);
        form.grab().save(name + QStringLiteral("-question.png"));
        auto *edit = child<QLineEdit>(&form, "Edit1");
        EngineFixture::type(edit, QStringLiteral("xyz"));
        EngineFixture::enter(edit);
        form.grab().save(name + QStringLiteral("-wrong.png"));
        QTest::keyClick(edit, Qt::Key_Space);
        for (int q = 0; q < 200 && !form.diplomaShown(); ++q)
            answer(&form, true);
        form.grab().save(name + QStringLiteral("-diploma.png"));
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--save-child"))
        return childMain(args);
    TestXactLadderForm test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_xactladderform.moc"
