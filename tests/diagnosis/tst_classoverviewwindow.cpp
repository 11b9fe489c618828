// The teacher's class overview as a teacher uses it: a class of thirty pupils
// with known results counted, coloured, sorted and filtered on the screen,
// the chart's bars, the CSV export read back, the printout's text; other
// computers saving while it is open (real processes: this program run again
// with --save-child or --save-many); a damaged record; the way in from the
// diagnosis window and from the command line.
#include "../platform/PdfReading.h"
#include "ClassFixture.h"
#include "TestSupport.h"
#include "diagnosis/ClassOverviewChart.h"
#include "diagnosis/ClassOverviewModel.h"
#include "diagnosis/ClassOverviewPrintout.h"
#include "diagnosis/ClassOverviewWindow.h"
#include "diagnosis/DiagnosisWindow.h"
#include "diagnosis/ResultFile.h"
#include "diagnosis/TeacherLoginDialog.h"
#include "diagnosis/TeacherPassword.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QtTest>

#include <cstdio>

using namespace diagnosis;
using namespace classfixture;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A child: one computer saving one result of a pupil, as the protocol does (only what
// changed is applied to the record the file holds now).
int saveChild(const QStringList &args)
{
    if (args.size() != 4)
        return 2;
    ResultFile file(args[0]);
    PupilRecord asRead = PupilRecord();
    asRead.name = args[1];
    bool found = false;
    for (const PupilRecord &r : file.read().records)
        if (sameName(r.name, args[1])) {
            asRead = r;
            found = true;
        }
    PupilRecord mine = asRead;
    const int slot = args[2].toInt();
    mine.score[slot] = args[3].toInt();
    mine.state[slot] = mine.score[slot] >= kPassMark ? Test : Practise;
    mine.setMoment(slot, QDateTime::currentDateTime());
    const QString why = found ? file.save(mine, asRead).problem : file.save(mine);
    if (!why.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    return 0;
}

// A child: a computer whose pupils save one after another, `pause` ms apart.
int saveManyChild(const QStringList &args)
{
    if (args.size() != 4)
        return 2;
    ResultFile file(args[0]);
    for (int i = 1; i <= args[2].toInt(); ++i) {
        PupilRecord p;
        p.name = QStringLiteral("%1 %2").arg(args[1]).arg(i);
        p.score[1] = 10 + i % 11;
        p.state[1] = p.score[1] >= kPassMark ? Test : Practise;
        p.setMoment(1, QDateTime::currentDateTime());
        if (const QString why = file.save(p); !why.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            return 1;
        }
        QThread::msleep(static_cast<unsigned long>(args[3].toInt()));
    }
    return 0;
}

QProcess *startChild(QObject *owner, const QStringList &args)
{
    auto *child = new QProcess(owner);
    child->setProgram(QCoreApplication::applicationFilePath());
    child->setArguments(args);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start();
    return child;
}

// The row of the table that shows `name`, or -1.
int rowOf(const QTableView *table, const QString &name)
{
    for (int r = 0; r < table->model()->rowCount(); ++r)
        if (table->model()->index(r, kNameColumn).data().toString() == name)
            return r;
    return -1;
}

// A school of many classes, for a person to look at: names as a school writes them.
QByteArray schoolFile(int pupils)
{
    static const char *first[] = {"Alva", "Elias", "Maja", "Noah", "Ebba", "Hugo", "Wilma", "Liam", "Saga", "Oscar",
                                  "Alice", "Lucas", "Ella", "William", "Astrid", "Adam", "Vera", "Ali", "Selma", "Åke",
                                  "Ines", "Örjan", "Tilda", "Emir", "Freja", "Sixten", "Leia", "Malte", "Nora", "Ivar"};
    static const char *last[] = {"A", "B", "E", "H", "J", "K", "L", "M", "N", "P", "R", "S", "T", "W", "Ö"};
    QByteArray bytes;
    for (int k = 0; k < pupils; ++k) {
        PupilRecord p;
        const int cls = k / 28;
        p.name = QStringLiteral("%1%2 %3 %4")
                     .arg(7 + cls / 4 % 3)
                     .arg(QChar(u'A' + cls % 4))
                     .arg(QString::fromUtf8(first[k % 30]))
                     .arg(QString::fromUtf8(last[(k / 30 + cls) % 15]));
        std::uint32_t x = std::uint32_t(k) * 2654435761u + 12345u;
        for (int slot = 1; slot <= kSlots; ++slot) {
            x = x * 1103515245u + 12345u;
            const int roll = int((x >> 8) % 100);
            // Later tests are taken by fewer and passed by fewer.
            if (roll < 10 + slot * 3)
                continue;
            const int score = std::clamp(int((x >> 16) % 21) + 6 - slot / 3, 1, 20);
            p.score[slot] = score;
            p.state[slot] = score >= kPassMark ? Test : (x >> 4) % 3 == 0 ? Test : Practise;
            p.setMoment(slot, QDateTime(QDate(2026, 8 + slot % 4, 1 + int(x >> 20) % 28), QTime(8 + slot % 7, slot)));
        }
        bytes += recordBytes(p);
    }
    return bytes;
}

} // namespace

class TestClassOverviewWindow : public QObject, public TestFixture
{
    Q_OBJECT
    std::optional<ModalRunnerStandIn> modal_;
    std::optional<FixedNow> now_;

    QString folder() const { return s->diagnosisFolder; }
    QString resultPath() const { return folder() + QStringLiteral("/RDIAG.DIA"); }
    void writeFile(const QByteArray &bytes) const { tree->writeBytes(QStringLiteral("RESULTAT/RDIAG.DIA"), bytes); }

    // The overview as the diagnosis window opens it: over the whole (stand-in) screen.
    ClassOverviewWindow *openOverview(const QSize &screen = QSize(1024, 768))
    {
        platform::setScreenOverride(screen);
        openClassOverview(*s, nullptr);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *o = qobject_cast<ClassOverviewWindow *>(w); o && o->isVisible()) {
                o->activateWindow();
                if (!QTest::qWaitForWindowActive(o))
                    return nullptr;
                return o;
            }
        return nullptr;
    }

private slots:
    void initTestCase() { QVERIFY(pdf::toolsAvailable()); }
    void init()
    {
        freshFixture();
        now_.emplace(QDateTime(QDate(2026, 10, 5), QTime(10, 30)));
        modal_.emplace([](QDialog *d) { d->show(); });
        s->diagnosisFolder = tree->path(QStringLiteral("RESULTAT"));
        QDir().mkpath(s->diagnosisFolder);
        s->configurationFile = tree->path(QStringLiteral("Brlconf.Ini"));
    }
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog *>(w))
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        modal_.reset();
        now_.reset();
    }

    // Thirty pupils of known results: the table's symbols and colours, the summary under it,
    // the chart, sorting by a click on a heading and the filters, all on the screen.
    void aClassOnTheScreen()
    {
        writeFile(classFile());
        ClassOverviewWindow *w = openOverview();
        QVERIFY(w);
        FIND_CONTROL(QTableView, table, w, QStringLiteral("PupilTable"));
        FIND_CONTROL(QTableView, summary, w, QStringLiteral("SummaryTable"));
        FIND_CONTROL(QLabel, shown, w, QStringLiteral("ShownLabel"));
        FIND_CONTROL(QLabel, hardest, w, QStringLiteral("HardestLabel"));
        QCOMPARE(table->model()->rowCount(), kPupils);
        QCOMPARE(shown->text(), QStringLiteral("Visar alla 30 elever."));
        QVERIFY(msgs->recorded.entries.empty());
        // The teacher starts in the name box.
        QVERIFY(findControl<QLineEdit>(w, QStringLiteral("NameFilter"))->hasFocus());

        // Every cell: its symbol and score, its colour, its outcome.
        for (int r = 0; r < kPupils; ++r) {
            const int k = table->model()->index(r, kNameColumn).data().toString().right(2).toInt();
            for (int slot = 1; slot <= kSlots; ++slot) {
                const QModelIndex cell = table->model()->index(r, slot);
                const Outcome o = expectedOutcome(k, slot);
                const QString text = o == Outcome::NotTaken ? QStringLiteral("–")
                                                            : outcomeSymbol(o) + QLatin1Char(' ') + QString::number(expectedScore(k, slot));
                QCOMPARE(cell.data().toString(), text);
                QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(), outcomeBackground(o));
            }
        }
        // The summary under the table, column for column, and the share passed.
        for (int slot : {1, 12, 20}) {
            QCOMPARE(summary->model()->index(0, slot).data().toString(), QString::number(passedOn(slot)));
            QCOMPARE(summary->model()->index(1, slot).data().toString(), QString::number(kPractising));
            QCOMPARE(summary->model()->index(2, slot).data().toString(), QString::number(kFailed));
            QCOMPARE(summary->model()->index(3, slot).data().toString(), QString::number(kPupils - passedOn(slot) - 5));
            QCOMPARE(summary->model()->index(4, slot).data().toString(), QStringLiteral("%1%").arg(qRound(passedOn(slot) * 100.0 / 30)));
        }
        // The chart's bars: the share of the class that passed each test.
        std::array<int, kSlots> bars{};
        for (int slot = 1; slot <= kSlots; ++slot)
            bars[std::size_t(slot - 1)] = qRound(passedOn(slot) * 100.0 / kPupils);
        QCOMPARE(w->chart()->barPercents(), bars);
        QCOMPARE(w->chart()->hardest(), (std::vector<int>{20, 19, 18}));
        QVERIFY2(hardest->text().contains(QStringLiteral("Test 20, Adverb. Bilda adverb: 4 av 9 godkända")), qPrintable(hardest->text()));

        // A click on test 3's heading sorts by it: no result first, then the scores rising;
        // a second click turns the order round.
        QHeaderView *header = table->horizontalHeader();
        const QPoint test3(header->sectionViewportPosition(3) + header->sectionSize(3) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, test3);
        QCOMPARE(table->model()->index(0, 3).data().toString(), QStringLiteral("–"));
        int previous = -2;
        for (int r = 0; r < kPupils; ++r) {
            const int key = table->model()->index(r, 3).data(SortRole).toInt();
            QVERIFY(key >= previous);
            previous = key;
        }
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, test3);
        QCOMPARE(table->model()->index(0, 3).data().toString(), QStringLiteral("✓ 20"));

        // The class in the name: the table, the summary and the chart count 7B alone.
        FIND_CONTROL(QLineEdit, filterBox, w, QStringLiteral("NameFilter"));
        // The header's click took the focus to the table; Ctrl+F brings it back to the box.
        QVERIFY(table->hasFocus());
        QTest::keyClick(table, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(filterBox->hasFocus());
        QTest::keyClicks(filterBox, QStringLiteral("7b"));
        QCOMPARE(table->model()->rowCount(), 15);
        QCOMPARE(shown->text(), QStringLiteral("Visar 15 av 30 elever."));
        // Of pupils 16..30, test 1 was passed by 16..23 and test 20 by nobody.
        QCOMPARE(summary->model()->index(0, 1).data().toString(), QStringLiteral("8"));
        QCOMPARE(w->chart()->barPercents()[0], qRound(8 * 100.0 / 15));
        QCOMPARE(w->chart()->barPercents()[19], 0);

        // Active since the 20th, by keyboard: Tab to the box, Space, then the date.
        QTest::keyClick(filterBox, Qt::Key_Tab);
        FIND_CONTROL(QCheckBox, since, w, QStringLiteral("ActiveSinceBox"));
        FIND_CONTROL(QDateEdit, date, w, QStringLiteral("ActiveSinceDate"));
        QVERIFY(since->hasFocus());
        QVERIFY(!date->isEnabled());
        QTest::keyClick(since, Qt::Key_Space);
        QVERIFY(date->isEnabled());
        date->setDate(QDate(2026, 9, 20));
        QCOMPARE(table->model()->rowCount(), 9);
        QCOMPARE(w->selectionText(), QStringLiteral("namn som innehåller ”7b”, aktiva sedan 2026-09-20"));
        QTest::keyClick(since, Qt::Key_Space);
        QCOMPARE(table->model()->rowCount(), 15);
    }

    // The export, read back as a spreadsheet reads it: the pupils the table shows, in its order.
    void theExportReadsBack()
    {
        writeFile(classFile());
        ClassOverviewWindow *w = openOverview();
        QVERIFY(w);
        const QString target = tree->path(QStringLiteral("ut/klass 7B"));
        QDir().mkpath(tree->path(QStringLiteral("ut")));
        QString suggested;
        w->setSaveFileChooser([&](QWidget *, const QString &s) {
            suggested = s;
            return target;
        });
        findControl<QLineEdit>(w, QStringLiteral("NameFilter"))->setText(QStringLiteral("7B"));
        auto *table = findControl<QTableView>(w, QStringLiteral("PupilTable"));
        table->sortByColumn(kPassedColumn, Qt::AscendingOrder);
        findControl<QPushButton>(w, QStringLiteral("ExportButton"))->click();
        QVERIFY2(suggested.endsWith(QStringLiteral("Klassöversikt 2026-10-05.csv")), qPrintable(suggested));
        bool bom = false;
        const QList<QStringList> rows = readCsv(fileBytes(target + QStringLiteral(".csv")), &bom);
        QVERIFY(bom);
        QCOMPARE(rows.size(), 16);
        QCOMPARE(rows[0], csvHeader());
        for (int r = 0; r < 15; ++r) {
            const QString name = table->model()->index(r, kNameColumn).data().toString();
            const int k = name.right(2).toInt();
            QCOMPARE(rows[r + 1][0], name);
            QCOMPARE(rows[r + 1][1], expectedOutcome(k, 1) == Outcome::NotTaken ? QString() : QString::number(expectedScore(k, 1)));
            QCOMPARE(rows[r + 1][2], outcomeName(expectedOutcome(k, 1)).toLower());
        }
        const QString said = msgs->recorded.texts().join(QLatin1Char('\n'));
        QVERIFY2(said.contains(QStringLiteral("15 elever är sparad i")) && said.contains(target), qPrintable(said));

        // A folder that takes no file: told, and nothing half written is left.
        msgs->recorded.clear();
        QVERIFY(!w->exportTo(tree->path(QStringLiteral("finns/inte/alls.csv"))));
        QCOMPARE(msgs->recorded.entries.size(), std::size_t(1));
        QVERIFY2(msgs->recorded.entries[0].text.contains(QStringLiteral("kan inte skrivas: mappen"))
                     && msgs->recorded.entries[0].text.contains(QStringLiteral("Välj en annan mapp")),
                 qPrintable(msgs->recorded.entries[0].text));
    }

    // The printout: A4 on its side, one document, the page heading and the column headings on
    // every page, every pupil, and the summary page with the hardest tests.
    void thePrintout_data()
    {
        QTest::addColumn<int>("pupils");
        QTest::newRow("a class") << 30;
        QTest::newRow("a year of 100") << 100;
    }
    void thePrintout()
    {
        QFETCH(int, pupils);
        QByteArray bytes = classFile();
        for (int k = kPupils + 1; k <= pupils; ++k) {
            PupilRecord p = pupil(k % kPupils + 1);
            p.name = QStringLiteral("9C Elev %1").arg(k);
            bytes += recordBytes(p);
        }
        writeFile(bytes);
        platform::PdfPrinting *pdfs = printToPdf();
        ClassOverviewWindow *w = openOverview();
        QVERIFY(w);
        findControl<QPushButton>(w, QStringLiteral("PrintButton"))->click();
        QCOMPARE(pdfs->files().size(), 1);
        const QString file = pdfs->files().first();
        const int pages = overviewPageCount(pupils);
        QCOMPARE(pages, (pupils + overviewRowsPerPage() - 1) / overviewRowsPerPage() + 1);
        QCOMPARE(pdf::pageCount(file), pages);
        const QString info = pdf::run(QStringLiteral("pdfinfo"), {file});
        const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
        QVERIFY2(size.hasMatch() && size.captured(1).toDouble() > size.captured(2).toDouble(), qPrintable(info));

        const QList<QStringList> text = pdf::pages(file);
        QCOMPARE(text.size(), pages);
        QStringList printedNames;
        for (int page = 1; page <= pages; ++page) {
            const QStringList &lines = text[page - 1];
            const QString all = lines.join(QLatin1Char('\n'));
            QVERIFY2(lines.value(0).startsWith(QStringLiteral("Klassöversikt, diagnosen i Vistra")), qPrintable(all));
            QVERIFY2(lines.value(0).endsWith(QStringLiteral("Sida %1 av %2").arg(page).arg(pages)), qPrintable(lines.value(0)));
            QVERIFY2(lines.value(1).contains(QStringLiteral("Utskriven 2026-10-05 10:30")) && lines.value(1).contains(resultPath())
                         && lines.value(1).contains(QStringLiteral("%1 elever (alla)").arg(pupils)),
                     qPrintable(lines.value(1)));
            // The column headings: the twenty test numbers on one line.
            QVERIFY2(all.contains(QRegularExpression(QStringLiteral("\\b1\\s+2\\s+3\\s+4\\s+5\\s+6\\s+7\\s+8\\s+9\\s+10\\s+11\\s+12\\s+13\\s+14\\s+"
                                                                    "15\\s+16\\s+17\\s+18\\s+19\\s+20\\b"))),
                     qPrintable(all));
            for (const QString &line : lines)
                if (const auto m = QRegularExpression(QStringLiteral("^(\\d[A-C] Elev \\d+)\\s")).match(line); m.hasMatch())
                    printedNames << m.captured(1);
            if (page == pages) {
                QVERIFY2(all.contains(QStringLiteral("Sammanställning")) && all.contains(QStringLiteral("Andel godkända per test")),
                         qPrintable(all));
                QVERIFY2(all.contains(QStringLiteral("Svårast för gruppen: test 20, Adverb. Bilda adverb")), qPrintable(all));
                QVERIFY2(all.contains(hardestLegend().left(30)), qPrintable(all));
            }
        }
        // Every pupil once, in the table's order, with the symbols and scores of the screen.
        QCOMPARE(printedNames.size(), pupils);
        auto *table = findControl<QTableView>(w, QStringLiteral("PupilTable"));
        for (int r = 0; r < pupils; ++r)
            QCOMPARE(printedNames[r], table->model()->index(r, kNameColumn).data().toString());
        const QString first = text[0].filter(nameOf(1)).value(0);
        QVERIFY2(first.contains(QStringLiteral("✓ 17")) && first.contains(QStringLiteral("2026-09-01")), qPrintable(first));

        if (const QString shots = screenshotFolder(); !shots.isEmpty())
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"), file,
                                                           shots + QStringLiteral("/overview-print-%1").arg(pupils)});
    }

    // Another computer saves while the overview is open: the overview shows the new result and
    // the new pupil by itself, and what it shows is exactly what the file holds.
    void aSaveFromAnotherComputerShows()
    {
        writeFile(classFile());
        ClassOverviewWindow *w = openOverview();
        QVERIFY(w);
        auto *table = findControl<QTableView>(w, QStringLiteral("PupilTable"));
        // The teacher stands on pupil 16 and keeps standing there.
        table->setCurrentIndex(table->model()->index(rowOf(table, nameOf(16)), 15));
        QCOMPARE(table->model()->index(rowOf(table, nameOf(16)), 15).data().toString(), QStringLiteral("–"));
        const int readsBefore = w->readCount();

        QObject owner;
        QProcess *child = startChild(&owner, {QStringLiteral("--save-child"), folder(), nameOf(16), QStringLiteral("15"), QStringLiteral("18")});
        QVERIFY(child->waitForFinished(30000));
        QCOMPARE(child->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(table->model()->index(rowOf(table, nameOf(16)), 15).data().toString(), QStringLiteral("✓ 18"), 10000);
        QCOMPARE(table->currentIndex().row(), rowOf(table, nameOf(16)));
        QVERIFY(w->readCount() > readsBefore);

        child = startChild(&owner, {QStringLiteral("--save-child"), folder(), QStringLiteral("7B Ny Elev"), QStringLiteral("2"),
                                    QStringLiteral("9")});
        QVERIFY(child->waitForFinished(30000));
        QCOMPARE(child->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), kPupils + 1, 10000);
        QCOMPARE(table->model()->index(rowOf(table, QStringLiteral("7B Ny Elev")), 2).data().toString(), QStringLiteral("✎ 9"));
        // Nothing lost: the file holds both saves, and the overview shows that very file.
        const ResultFile::Pupils stored = ResultFile(folder()).read();
        QCOMPARE(int(stored.records.size()), kPupils + 1);
        QCOMPARE(stored.records[15].score[15], 18);
        QCOMPARE(w->model()->results().bytes, fileBytes(resultPath()));
        QVERIFY(msgs->recorded.entries.empty());
    }

    // On a network share no watcher hears of another computer's save: the overview still sees
    // it, by looking at the file now and then.
    void aSaveOnANetworkShareShows()
    {
        writeFile(classFile());
        ClassOverviewWindow *w = openOverview();
        QVERIFY(w);
        w->stopWatching();
        QObject owner;
        QProcess *child = startChild(&owner, {QStringLiteral("--save-child"), folder(), QStringLiteral("7C Ny"), QStringLiteral("1"),
                                              QStringLiteral("20")});
        QVERIFY(child->waitForFinished(30000));
        QCOMPARE(child->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(w->model()->rowCount(), kPupils + 1, 6000);
        QCOMPARE(w->model()->results().bytes, fileBytes(resultPath()));
    }

    // Five computers saving pupil after pupil while the overview is open: every save lands,
    // and the overview ends showing all of them, reading without ever holding the lock.
    void keepsUpWhileComputersSave()
    {
        writeFile(classFile());
        ClassOverviewWindow *w = openOverview();
        QVERIFY(w);
        QObject owner;
        QList<QProcess *> children;
        for (int c = 1; c <= 5; ++c)
            children << startChild(&owner, {QStringLiteral("--save-many"), folder(), QStringLiteral("Dator %1").arg(c),
                                            QStringLiteral("20"), QStringLiteral("15")});
        // The overview reads as the saves come, as a teacher's screen would.
        QVERIFY(QTest::qWaitFor([&] {
            return std::all_of(children.begin(), children.end(), [](QProcess *p) { return p->state() == QProcess::NotRunning; });
        }, 60000));
        for (QProcess *child : children)
            QCOMPARE(child->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(w->model()->rowCount(), kPupils + 100, 10000);
        QCOMPARE(w->model()->results().bytes, fileBytes(resultPath()));
        QVERIFY2(w->readCount() > 2, qPrintable(QString::number(w->readCount())));
        QVERIFY(!QFileInfo::exists(resultPath() + QStringLiteral(".lock")));
    }

    // A damaged record is a named row; every other pupil is shown and counted.
    void aDamagedRecordIsShownAsSuch()
    {
        QByteArray bytes = classFile();
        bytes[kRecordSize * 4 + 116 + 2] = char(12); // pupil 5, test 3: a state no program writes
        writeFile(bytes);
        ClassOverviewWindow *w = openOverview();
        QVERIFY(w);
        auto *table = findControl<QTableView>(w, QStringLiteral("PupilTable"));
        QCOMPARE(table->model()->rowCount(), kPupils);
        const int r = rowOf(table, nameOf(5) + QStringLiteral(" (skadad post)"));
        QVERIFY(r >= 0);
        QVERIFY(table->model()->index(r, 0).data(DamagedRole).toBool());
        QVERIFY2(table->model()->index(r, 3).data(Qt::ToolTipRole).toString().contains(QStringLiteral("test 3 har ett okänt läge (12)")),
                 qPrintable(table->model()->index(r, 3).data(Qt::ToolTipRole).toString()));
        QCOMPARE(findControl<QLabel>(w, QStringLiteral("ShownLabel"))->text(),
                 QStringLiteral("Visar alla 30 elever. 1 skadad post i filen (post 5) räknas inte."));
        // Test 1 was passed by pupils 1..23; pupil 5 is not counted.
        QCOMPARE(w->summaryModel()->index(0, 1).data().toString(), QString::number(passedOn(1) - 1));
        QVERIFY(msgs->recorded.entries.empty());
    }

    // No result file yet: the program's message, an empty overview, and the first save shows.
    void aMissingFileIsToldAndAwaited()
    {
        ClassOverviewWindow *w = openOverview();
        QVERIFY(w);
        QCOMPARE(msgs->recorded.entries.size(), std::size_t(1));
        QVERIFY2(msgs->recorded.entries[0].text.contains(QStringLiteral("Diagnosfilen %1 saknas").arg(resultPath())),
                 qPrintable(msgs->recorded.entries[0].text));
        QCOMPARE(w->model()->rowCount(), 0);
        QObject owner;
        QProcess *child = startChild(&owner, {QStringLiteral("--save-child"), folder(), QStringLiteral("Första"), QStringLiteral("1"),
                                              QStringLiteral("16")});
        QVERIFY(child->waitForFinished(30000));
        QCOMPARE(child->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(w->model()->rowCount(), 1, 10000);
        QCOMPARE(findControl<QLabel>(w, QStringLiteral("ShownLabel"))->text(), QStringLiteral("Visar alla 1 elev."));
        QCOMPARE(msgs->recorded.entries.size(), std::size_t(1));
    }

    // The teacher's way in: the button beside the teacher's panel after the login, and only then.
    void theDiagnosisWindowOpensIt()
    {
        QCOMPARE(writeTeacherPasswordFile(teacherPasswordFile(*s), QStringLiteral("Korpmyra 9")), QString());
        writeFile(classFile());
        DiagnosisWindow d(*s, {});
        d.show();
        FIND_CONTROL(QPushButton, button, &d, QStringLiteral("KlassoversiktButton"));
        QVERIFY(!button->isVisible());
        findControl<QPushButton>(&d, QStringLiteral("NyAnvandareButton"))->click();
        auto *name = findControl<QLineEdit>(&d, QStringLiteral("Edit1"));
        for (const QChar c : QStringLiteral("Lärare"))
            QTest::sendKeyEvent(QTest::KeyAction::Click, name, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(name, Qt::Key_Return);
        auto *password = findControl<QLineEdit>(&d, QStringLiteral("MaskEdit1"));
        QTest::keyClicks(password, QStringLiteral("Korpmyra 9"));
        QTest::keyClick(password, Qt::Key_Return);
        QVERIFY(button->isVisible());
        // Beside the teacher's panel, not over it, and within the window.
        const QRect panel = findControl<QWidget>(&d, QStringLiteral("Panel3"))->geometry();
        QVERIFY(!button->geometry().intersects(panel));
        QVERIFY(d.rect().contains(QRect(button->mapTo(&d, QPoint(0, 0)), button->size())));
        if (const QString shots = screenshotFolder(); !shots.isEmpty())
            d.grab().save(shots + QStringLiteral("/diagnosis-teacher.png"));
        button->click();
        ClassOverviewWindow *w = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *o = qobject_cast<ClassOverviewWindow *>(top); o && o->isVisible())
                w = o;
        QVERIFY(w);
        QCOMPARE(w->model()->rowCount(), kPupils);
        QCOMPARE(w->resultPath(), resultPath());
    }

    // `vistra --class-overview`: the teacher's password first; three wrong ones and no overview.
    void theCommandLineAsksThePasswordFirst_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right at once") << QStringList{"Korpmyra 9"} << true;
        QTest::newRow("right at the third try") << QStringList{"korpmyra 9", "Korpmyra", "Korpmyra 9"} << true;
        QTest::newRow("three wrong") << QStringList{"a", "b", "c", "Korpmyra 9"} << false;
    }
    void theCommandLineAsksThePasswordFirst()
    {
        QFETCH(QStringList, typed);
        QFETCH(bool, opens);
        QCOMPARE(writeTeacherPasswordFile(teacherPasswordFile(*s), QStringLiteral("Korpmyra 9")), QString());
        writeFile(classFile());
        platform::setScreenOverride(QSize(1024, 768));
        ClassOverviewWindow *opened = nullptr;
        modal_.reset();
        modal_.emplace([&](QDialog *d) {
            d->show();
            if (auto *login = qobject_cast<TeacherLoginDialog *>(d)) {
                auto *field = login->findChild<QLineEdit *>(QStringLiteral("LararLosenEdit"));
                for (const QString &t : typed) {
                    if (!login->isVisible())
                        break;
                    QTest::keyClicks(field, t);
                    QTest::keyClick(field, Qt::Key_Return);
                }
            } else if (auto *o = qobject_cast<ClassOverviewWindow *>(d)) {
                opened = o;
            }
        });
        QCOMPARE(runClassOverview(*s), opens);
        QCOMPARE(opened != nullptr, opens);
        QCOMPARE(s->teacherMode, opens);
    }

    // For a person to look at: the window with a class and with a school, on three screens.
    void looks_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("pupils");
        for (const QSize &size : {QSize(640, 480), QSize(1024, 768), QSize(1920, 1080)})
            for (int pupils : {30, 1000})
                QTest::newRow(qPrintable(QStringLiteral("%1x%2, %3").arg(size.width()).arg(size.height()).arg(pupils))) << size << pupils;
    }
    void looks()
    {
        QFETCH(QSize, screen);
        QFETCH(int, pupils);
        const QString shots = screenshotFolder();
        if (shots.isEmpty())
            QSKIP("VISTRA_SCREENSHOT_DIR is not set");
        writeFile(pupils == kPupils ? classFile() : schoolFile(pupils));
        ClassOverviewWindow *w = openOverview(screen);
        QVERIFY(w);
        QCoreApplication::processEvents();
        auto *table = findControl<QTableView>(w, QStringLiteral("PupilTable"));
        table->setCurrentIndex(table->model()->index(2, 4));
        const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        w->grab().save(shots + QStringLiteral("/overview-%1-%2.png").arg(size).arg(pupils));
        if (screen == QSize(1024, 768) && pupils > kPupils) {
            platform::PdfPrinting *pdfs = printToPdf();
            w->printOut();
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-f"),
                                                           QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), pdfs->files().value(0),
                                                           shots + QStringLiteral("/overview-print-school")});
        }
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && (qstrcmp(argv[1], "--save-child") == 0 || qstrcmp(argv[1], "--save-many") == 0)) {
        QCoreApplication app(argc, argv);
        const QStringList args = app.arguments();
        return args[1] == QLatin1String("--save-child") ? saveChild(args.mid(2)) : saveManyChild(args.mid(2));
    }
    QApplication app(argc, argv);
    TestClassOverviewWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_classoverviewwindow.moc"
