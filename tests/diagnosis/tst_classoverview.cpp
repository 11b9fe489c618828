// The class overview's logic without a window: what a test's score and state
// mean to the teacher, a class counted, damaged records named and left out of
// the counts, the filter and the sorting, and the CSV a spreadsheet reads.
#include "ClassFixture.h"
#include "TestSupport.h"
#include "controls/Look.h"
#include "diagnosis/ClassOverview.h"
#include "diagnosis/ClassOverviewModel.h"
#include "diagnosis/PupilRecordFile.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>

using namespace diagnosis;
using namespace classfixture;

Q_DECLARE_METATYPE(diagnosis::Outcome)

namespace {

std::vector<const OverviewRow *> all(const ClassResults &r)
{
    std::vector<const OverviewRow *> rows;
    for (const OverviewRow &row : r.rows)
        rows.push_back(&row);
    return rows;
}

PupilRecord named(const QString &name, int score1 = 0)
{
    PupilRecord p;
    p.name = name;
    p.score[1] = score1;
    p.state[1] = score1 >= kPassMark ? Test : score1 > 0 ? Practise : Begin;
    if (score1 > 0)
        p.setMoment(1, QDateTime(QDate(2026, 10, 2), QTime(9, 30)));
    return p;
}

} // namespace

class TestClassOverview : public QObject, public TestFixture
{
    Q_OBJECT

private slots:
    void init() { freshFixture(); }

    // The record keeps a score and a state; the teacher reads one of four outcomes.
    void outcomeOfScoreAndState_data()
    {
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("state");
        QTest::addColumn<Outcome>("expected");
        QTest::newRow("never taken") << 0 << int(Begin) << Outcome::NotTaken;
        QTest::newRow("waiting for the test before") << 0 << int(Wait) << Outcome::NotTaken;
        QTest::newRow("opened by the test before, not taken") << 0 << int(Test) << Outcome::NotTaken;
        QTest::newRow("the pass mark") << 15 << int(Test) << Outcome::Passed;
        QTest::newRow("passed, then its chain head failed again") << 20 << int(Wait) << Outcome::Passed;
        QTest::newRow("short of the mark, practising") << 14 << int(Practise) << Outcome::Practising;
        QTest::newRow("a zero after an earlier result") << 0 << int(Practise) << Outcome::Practising;
        QTest::newRow("practice done, to be taken again") << 9 << int(Test) << Outcome::Failed;
        QTest::newRow("a fail whose chain head failed again") << 3 << int(Wait) << Outcome::Failed;
    }
    void outcomeOfScoreAndState()
    {
        QFETCH(int, score);
        QFETCH(int, state);
        QFETCH(Outcome, expected);
        PupilRecord p;
        p.score[7] = score;
        p.state[7] = std::uint8_t(state);
        QCOMPARE(outcomeOf(p, 7), expected);
    }

    // Thirty pupils of known results: every test's counts, shares, each pupil's passes and last
    // activity, and the tests the class finds hardest.
    void aClassIsCounted()
    {
        const ClassResults r = classResultsFrom(classFile());
        QCOMPARE(int(r.rows.size()), kPupils);
        QCOMPARE(r.damagedCount(), 0);
        const ClassSummary summary = summarise(all(r));
        for (int slot = 1; slot <= kSlots; ++slot) {
            const TestSummary &t = summary[std::size_t(slot - 1)];
            QCOMPARE(t.slot, slot);
            QCOMPARE(t.count(Outcome::Passed), passedOn(slot));
            QCOMPARE(t.count(Outcome::Practising), kPractising);
            QCOMPARE(t.count(Outcome::Failed), kFailed);
            QCOMPARE(t.count(Outcome::NotTaken), kPupils - passedOn(slot) - kPractising - kFailed);
            QCOMPARE(qRound(t.sharePassed() * 100), qRound(passedOn(slot) * 100.0 / kPupils));
        }
        for (int k = 1; k <= kPupils; ++k) {
            const OverviewRow &row = r.rows[std::size_t(k - 1)];
            QCOMPARE(row.recordNumber, k);
            QCOMPARE(row.passedCount, std::clamp(24 - k, 0, kSlots));
            if (k <= 28)
                QCOMPARE(row.lastActiveDay, activeOn(k));
            else
                QVERIFY(!row.lastActiveDay.isValid() && row.lastActivity == -1);
        }
        // Fewest passes among those who took it: test 20 (4 of 9), 19 (5 of 10), 18 (6 of 11).
        QCOMPARE(hardestTests(summary), (std::vector<int>{20, 19, 18}));
        QCOMPARE(hardestTests(summarise({})), std::vector<int>{});
    }

    // A damaged record keeps its row, named with what is wrong; the other pupils are
    // shown, and nothing of the damaged one is counted.
    void aDamagedRecordIsNamed_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");
        const auto number = [](qint32 v) {
            QByteArray b(4, '\0');
            qToLittleEndian(v, b.data());
            return b;
        };
        QTest::newRow("name longer than its room") << 0 << QByteArray(1, char(40)) << QStringLiteral("namnets längd är 40 tecken");
        QTest::newRow("no name") << 0 << QByteArray(1, '\0') << QStringLiteral("posten saknar namn");
        QTest::newRow("a bell in the name") << 2 << QByteArray(1, '\a') << QStringLiteral("tecken som inte syns");
        QTest::newRow("password longer than its room") << 22 << QByteArray(1, char(30)) << QStringLiteral("lösenordets längd är 30");
        QTest::newRow("unknown state") << 116 + 4 << QByteArray(1, char(9)) << QStringLiteral("test 5 har ett okänt läge (9)");
        QTest::newRow("negative score") << 36 + 4 * 2 << number(-3) << QStringLiteral("test 3 har -3 rätt");
        QTest::newRow("more right than questions") << 36 << number(25) << QStringLiteral("test 1 har 25 rätt");
        QTest::newRow("a thirteenth month") << 176 << QByteArray("\x0d\x00", 2) << QStringLiteral("test 1 har ett datum som inte finns");
    }
    void aDamagedRecordIsNamed()
    {
        QFETCH(int, at);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        QByteArray broken = recordBytes(named(QStringLiteral("Bea"), 12));
        broken.replace(at, bytes.size(), bytes);
        const QByteArray file = recordBytes(named(QStringLiteral("Adam"), 18)) + broken + recordBytes(named(QStringLiteral("Cem"), 16));
        const ClassResults r = classResultsFrom(file);
        QCOMPARE(int(r.rows.size()), 3);
        QCOMPARE(r.damagedCount(), 1);
        QVERIFY2(r.rows[1].damage.contains(said), qPrintable(r.rows[1].damage));
        QCOMPARE(r.rows[1].recordNumber, 2);
        QVERIFY(overviewCell(r.rows[1], kNameColumn).endsWith(QStringLiteral("(skadad post)")));
        QVERIFY(!r.rows[0].damaged() && !r.rows[2].damaged());
        const ClassSummary summary = summarise(all(r));
        QCOMPARE(summary[0].pupils(), 2);
        QCOMPARE(summary[0].count(Outcome::Passed), 2);
    }

    // Dates mean nothing while a test has no score: whatever they hold, the record is whole.
    void datesWithoutAScoreAreNoDamage()
    {
        PupilRecord p = named(QStringLiteral("Dan"));
        p.month[4] = 77;
        p.day[4] = 0;
        QCOMPARE(recordDamage(recordBytes(p)), QString());
    }

    // A file cut off in a record: every whole record is shown, the rest is a damaged row with
    // the name it still holds.
    void aCutFileKeepsItsWholeRecords()
    {
        const QByteArray whole = recordBytes(named(QStringLiteral("Adam"), 18)) + recordBytes(named(QStringLiteral("Bea"), 3));
        const ClassResults r = classResultsFrom(whole + recordBytes(named(QStringLiteral("Cem"), 16)).left(100));
        QCOMPARE(int(r.rows.size()), 3);
        QVERIFY(!r.rows[0].damaged() && !r.rows[1].damaged());
        QCOMPARE(r.rows[2].record.name, QStringLiteral("Cem"));
        QCOMPARE(r.rows[2].damage, QStringLiteral("filen slutar mitt i posten (100 byte av 336)"));
    }

    // What cannot be read is told in Swedish with the file's name; a link is never followed.
    void aFileThatCannotBeRead()
    {
        const QString missing = tree->path(QStringLiteral("RDIAG.DIA"));
        ClassResults r = readClassResults(missing);
        QCOMPARE(r.status, ClassResults::Status::Missing);
        QVERIFY2(r.problem.contains(missing) && r.problem.contains(QStringLiteral("saknas")), qPrintable(r.problem));

        tree->writeBytes(QStringLiteral("other.dia"), classFile());
        QVERIFY(QFile::link(tree->path(QStringLiteral("other.dia")), missing));
        r = readClassResults(missing);
        QCOMPARE(r.status, ClassResults::Status::Unreadable);
        QVERIFY(r.rows.empty());
        QVERIFY2(r.problem.contains(QStringLiteral("länk")), qPrintable(r.problem));
    }

    // Names sort as a Swedish reader expects, whatever the computer's language: Å, Ä, Ö after Z.
    void namesSortTheSwedishWay()
    {
        QByteArray file;
        for (const QString &n : {QStringLiteral("Örjan"), QStringLiteral("Åsa"), QStringLiteral("Zlatan"), QStringLiteral("Ärla"),
                                 QStringLiteral("adam"), QStringLiteral("Bo 10"), QStringLiteral("Bo 9")})
            file += recordBytes(named(n));
        ClassOverviewModel model;
        model.setResults(classResultsFrom(file));
        ClassOverviewFilter filter(&model);
        filter.sort(kNameColumn, Qt::AscendingOrder);
        QStringList order;
        for (const OverviewRow *row : filter.shownRows())
            order << row->record.name;
        QCOMPARE(order, (QStringList{"adam", "Bo 9", "Bo 10", "Zlatan", "Åsa", "Ärla", "Örjan"}));
    }

    // The name filter finds the class in the name, the date filter those active since; sorting
    // a test's column puts those without a result first, then the scores.
    void filterAndSort()
    {
        ClassOverviewModel model;
        model.setResults(classResultsFrom(classFile()));
        ClassOverviewFilter filter(&model);
        filter.setNameFilter(QStringLiteral(" 7b "));
        QCOMPARE(filter.rowCount(), 15);
        for (const OverviewRow *row : filter.shownRows())
            QVERIFY(row->record.name.startsWith(QStringLiteral("7B")));
        filter.setActiveSince(QDate(2026, 9, 20));
        // Pupils 20..28 were active on or after the 20th; 29 and 30 never were.
        QCOMPARE(filter.rowCount(), 9);
        filter.setNameFilter(QString());
        QCOMPARE(filter.rowCount(), 9);
        filter.setActiveSince(std::nullopt);
        QCOMPARE(filter.rowCount(), kPupils);

        filter.sort(kFirstTestColumn + 2, Qt::AscendingOrder);
        int previous = -2;
        for (int r = 0; r < filter.rowCount(); ++r) {
            const int key = filter.index(r, kFirstTestColumn + 2).data(SortRole).toInt();
            QVERIFY2(key >= previous, qPrintable(QStringLiteral("row %1").arg(r)));
            previous = key;
        }
        QCOMPARE(filter.index(0, kFirstTestColumn + 2).data().toString(), QStringLiteral("–"));
        filter.sort(kPassedColumn, Qt::DescendingOrder);
        QCOMPARE(filter.index(0, kNameColumn).data().toString(), nameOf(1));
        QCOMPARE(filter.index(0, kPassedColumn).data().toString(), QStringLiteral("20"));
    }

    // The table says each outcome by a symbol and a colour, and the tooltip tells the occasion.
    void cellsSayTheOutcome_data()
    {
        QTest::addColumn<int>("pupil");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("passed") << 1 << 1 << QStringLiteral("✓ 17") << Outcome::Passed;
        QTest::newRow("practising") << 24 << 1 << QStringLiteral("✎ 11") << Outcome::Practising;
        QTest::newRow("failed") << 27 << 1 << QStringLiteral("✗ 1") << Outcome::Failed;
        QTest::newRow("not taken") << 29 << 1 << QStringLiteral("–") << Outcome::NotTaken;
    }
    void cellsSayTheOutcome()
    {
        QFETCH(int, pupil);
        QFETCH(int, slot);
        QFETCH(QString, text);
        QFETCH(Outcome, outcome);
        ClassOverviewModel model;
        model.setResults(classResultsFrom(classFile()));
        const QModelIndex cell = model.index(pupil - 1, slot);
        QCOMPARE(cell.data().toString(), text);
        QCOMPARE(cell.data(OutcomeRole).toInt(), int(outcome));
        QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(), outcomeBackground(outcome));
        QVERIFY(look::contrastRatio(outcomeForeground(outcome), outcomeBackground(outcome)) >= 4.5);
        const QString tip = cell.data(Qt::ToolTipRole).toString();
        QVERIFY2(tip.contains(diagnosisSubject(slot)), qPrintable(tip));
        QCOMPARE(tip.contains(QStringLiteral("Senast 2026-09-%1").arg(pupil, 2, 10, QLatin1Char('0'))), outcome != Outcome::NotTaken);
    }

    // The CSV as a Swedish spreadsheet reads it: a byte-order mark, ";", one header row,
    // CR LF, every pupil's score, outcome and date per test, read back field by field.
    void theCsvReadsBack()
    {
        const ClassResults r = classResultsFrom(classFile());
        const QByteArray csv = classOverviewCsv(all(r));
        bool bom = false;
        const QList<QStringList> rows = readCsv(csv, &bom);
        QVERIFY(bom);
        QCOMPARE(csv.count("\r\n"), kPupils + 1);
        QCOMPARE(csv.count('\n'), kPupils + 1);
        QCOMPARE(rows.size(), kPupils + 1);
        QCOMPARE(rows[0], csvHeader());
        QCOMPARE(rows[0].size(), 1 + 3 * kSlots + 3);
        for (int k = 1; k <= kPupils; ++k) {
            const QStringList &f = rows[k];
            QCOMPARE(f.size(), rows[0].size());
            QCOMPARE(f[0], nameOf(k));
            for (int slot = 1; slot <= kSlots; ++slot) {
                const Outcome o = expectedOutcome(k, slot);
                const int at = 1 + 3 * (slot - 1);
                QCOMPARE(f[at], o == Outcome::NotTaken ? QString() : QString::number(expectedScore(k, slot)));
                QCOMPARE(f[at + 1], outcomeName(o).toLower());
                QCOMPARE(f[at + 2], o == Outcome::NotTaken ? QString() : activeOn(k).toString(Qt::ISODate));
            }
            QCOMPARE(f[1 + 3 * kSlots], QString::number(std::clamp(24 - k, 0, kSlots)));
            QCOMPARE(f[2 + 3 * kSlots], k <= 28 ? activeOn(k).toString(QStringLiteral("yyyy-MM-dd")) : QString());
            QCOMPARE(f[3 + 3 * kSlots], QString());
        }
    }

    // A name is data, never a formula: one that a spreadsheet would run gets an apostrophe and
    // quotes; ";", quotes and line breaks are quoted; everything reads back as it was written.
    void namesStayText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("readBack");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("formula") << QStringLiteral("=HYPERLINK(\"x\")") << QStringLiteral("'=HYPERLINK(\"x\")")
                                 << QByteArray("\"'=HYPERLINK(\"\"x\"\")\";");
        QTest::newRow("plus") << QStringLiteral("+46 70 123") << QStringLiteral("'+46 70 123") << QByteArray("\"'+46 70 123\";");
        QTest::newRow("minus") << QStringLiteral("-2+3") << QStringLiteral("'-2+3") << QByteArray("\"'-2+3\";");
        QTest::newRow("at") << QStringLiteral("@SUM(A1)") << QStringLiteral("'@SUM(A1)") << QByteArray("\"'@SUM(A1)\";");
        QTest::newRow("tab") << QStringLiteral("\t=1") << QStringLiteral("'\t=1") << QByteArray("\"'\t=1\";");
        QTest::newRow("semicolon") << QStringLiteral("7B;Anna") << QStringLiteral("7B;Anna") << QByteArray("\"7B;Anna\";");
        QTest::newRow("quotes") << QStringLiteral("Anna \"Nanna\" S") << QStringLiteral("Anna \"Nanna\" S")
                                << QByteArray("\"Anna \"\"Nanna\"\" S\";");
        QTest::newRow("plain Swedish") << QStringLiteral("7B Åsa Öberg") << QStringLiteral("7B Åsa Öberg")
                                       << QByteArray("\r\n7B \xC3\x85sa \xC3\x96" "berg;");
        QTest::newRow("a minus inside") << QStringLiteral("Anna-Lena") << QStringLiteral("Anna-Lena") << QByteArray("\r\nAnna-Lena;");
    }
    void namesStayText()
    {
        QFETCH(QString, name);
        QFETCH(QString, readBack);
        QFETCH(QByteArray, written);
        OverviewRow row;
        row.record = named(name, 16);
        row.recordNumber = 1;
        const QByteArray csv = classOverviewCsv({&row});
        QVERIFY2(csv.contains(written), csv.constData());
        const QList<QStringList> rows = readCsv(csv);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1][0], readBack);
        QCOMPARE(rows[1].size(), rows[0].size());
    }

    // A damaged record's row names it and says why; it has no results.
    void aDamagedRecordInTheCsv()
    {
        QByteArray file = recordBytes(named(QStringLiteral("Adam"), 18)) + recordBytes(named(QStringLiteral("Bea"), 3));
        file[336 + 116] = char(7);
        const ClassResults r = classResultsFrom(file);
        const QList<QStringList> rows = readCsv(classOverviewCsv(all(r)));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[2].size(), rows[0].size());
        QCOMPARE(rows[2][0], QStringLiteral("Bea"));
        QCOMPARE(rows[2][1], QString());
        QCOMPARE(rows[2].last(), QStringLiteral("Skadad post 2: test 1 har ett okänt läge (7)"));
        QCOMPARE(rows[1][1], QStringLiteral("18"));
    }
};

QTEST_MAIN(TestClassOverview)
#include "tst_classoverview.moc"
