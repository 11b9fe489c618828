// The word trainer's lists without a window: their titles, their headers and
// counts, the order a list is drawn in and the queue of wrong words — each
// kept by the list's file, so that two lists never share them.
#include "TestSupport.h"
#include "services/DataFiles.h"
#include "services/RandomDraws.h"
#include "services/Scrambling.h"
#include "services/WordLists.h"

#include <QtTest>
#include <set>

using namespace services;

class TestWordLists : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureTree> tree;
    std::unique_ptr<ProgramState> s;

    QString writeList(const QString &name, const QStringList &lines)
    {
        QStringList stored;
        for (const QString &l : lines)
            stored << (isItemLine(l) ? scrambleLine(l) : l);
        tree->writeLines(QStringLiteral("data/DATA/") + name, stored);
        return tree->path(QStringLiteral("data/DATA/") + name);
    }
    static QStringList words(int n, const QString &stem = QStringLiteral("word"))
    {
        QStringList items;
        for (int i = 1; i <= n; ++i)
            items << QStringLiteral("%1%2#answer%2").arg(stem).arg(i);
        return items;
    }

private slots:
    void init()
    {
        tree = std::make_unique<FixtureTree>();
        s = std::make_unique<ProgramState>();
        s->dataFolder = tree->path(QStringLiteral("data"));
        s->programFolder = tree->path(QStringLiteral("pc"));
        initRandomState(*s);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("known") << "A_WORDS.re1" << "Words which begin with A";
        QTest::newRow("any case") << "motsats.re1" << "Find the opposite";
        QTest::newRow("special kind") << "LIVINGRM.re2" << "In the living room";
        QTest::newRow("numbered") << "2ARD4U_3.re1" << "2ARD4U 3";
        QTest::newRow("unknown stem") << "Mina_ord.re1" << "Mina_ord";
        QTest::newRow("stem cut to 12") << "ABCDEFGHIJKLMNOP.re2" << "ABCDEFGHIJKL";
    }
    void titles()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QCOMPARE(wordListTitle(file), title);
    }

    void theStripAboveTheHeading()
    {
        QCOMPARE(wordListStrip(QStringLiteral("2ARD4U 5")), QStringLiteral("Too hard for you 5"));
        QCOMPARE(wordListStrip(QStringLiteral("Our food")), QStringLiteral("Our food"));
    }

    // Each kind lists its own files, sorted by name, whatever the case of the extension.
    void theListsOfAKind()
    {
        writeList(QStringLiteral("FOOD.re2"), words(3));
        writeList(QStringLiteral("B_WORDS.re1"), words(3));
        writeList(QStringLiteral("A_WORDS.RE1"), words(3));
        writeList(QStringLiteral("notes.txt"), words(3));
        const QList<WordListFile> ordinary = wordListFiles(*s, 1001);
        QCOMPARE(ordinary.size(), 2);
        QCOMPARE(ordinary[0].fileName, QStringLiteral("A_WORDS.RE1"));
        QCOMPARE(ordinary[1].title, QStringLiteral("Words which begin with B"));
        QCOMPARE(wordListFiles(*s, 1002).size(), 1);
        QVERIFY(wordListFiles(*s, 1004).isEmpty());
    }

    // Headers only among the first five lines; items are the lines that are
    // neither empty, comments nor headers.
    void headersAndCount()
    {
        const QString path = writeList(QStringLiteral("X.re1"),
                                       {QStringLiteral("$§Skriv på engelska."), QStringLiteral("$%Translate"), QStringLiteral("; note"),
                                        QStringLiteral("hund#dog"), QString(), QStringLiteral("$§Too late"), QStringLiteral("katt#cat")});
        QCOMPARE(readWordList(*s, path), 2);
        QCOMPARE(s->instructionText, QStringLiteral("Skriv på engelska."));
        QCOMPARE(s->worksheetInstruction, QStringLiteral("Translate"));
        // Counted once a run; the headers are read again at every choice.
        s->instructionText.clear();
        QCOMPARE(readWordList(*s, path), 2);
        QCOMPARE(s->instructionText, QStringLiteral("Skriv på engelska."));
        QCOMPARE(readWordList(*s, tree->path(QStringLiteral("data/DATA/missing.re1"))), -1);
    }

    // Two lists never share a count, an order or a queue, even when they
    // stand at the same place in their windows.
    void listsAreKeptApart()
    {
        const QString a = writeList(QStringLiteral("A_WORDS.re1"), words(5));
        const QString b = writeList(QStringLiteral("FOOD.re2"), words(30));
        QCOMPARE(readWordList(*s, a), 5);
        QCOMPARE(readWordList(*s, b), 30);
        std::set<int> drawn;
        for (int i = 0; i < 30; ++i)
            drawn.insert(drawWordListItem(*s, b));
        QCOMPARE(int(drawn.size()), 30); // every word once before any again
        QCOMPARE(*drawn.rbegin(), 30);
        const int first = drawWordListItem(*s, a);
        QVERIFY(first >= 1 && first <= 5);
        addListError(*s, a, 4);
        addListError(*s, b, 17);
        addListError(*s, a, 2);
        QCOMPARE(listErrorCount(*s, a), 2);
        QCOMPARE(listErrorCount(*s, b), 1);
        QCOMPARE(firstListError(*s, a), 4);
        rotateListError(*s, a);
        QCOMPARE(firstListError(*s, a), 2);
        removeListError(*s, a);
        QCOMPARE(firstListError(*s, a), 4);
        QCOMPARE(firstListError(*s, b), 17);
        bool read = false;
        const Item item = readWordListItem(b, 17, &read);
        QVERIFY(read);
        QCOMPARE(unscrambleLine(item.storedLine()), QStringLiteral("word17#answer17"));
        QCOMPARE(item.number(), 17);
    }

    // The queue holds 200 words of all lists; the oldest leaves for a new one.
    void aFullQueueDropsTheOldest()
    {
        const QString a = writeList(QStringLiteral("A_WORDS.re1"), words(5));
        const QString b = writeList(QStringLiteral("B_WORDS.re1"), words(5));
        addListError(*s, a, 1);
        for (int i = 0; i < ProgramState::kListErrorQueueSize - 1; ++i)
            addListError(*s, b, 1 + i % 5);
        QCOMPARE(listErrorCount(*s, a), 1);
        addListError(*s, b, 3);
        QCOMPARE(listErrorCount(*s, a), 0);
        QCOMPARE(listErrorCount(*s, b), ProgramState::kListErrorQueueSize);
    }
};

QTEST_GUILESS_MAIN(TestWordLists)
#include "tst_wordlists.moc"
