// The printed protocol: every column's texts stay inside their column on
// paper, whatever the screen whose proportions place the columns.
#include "../platform/PdfReading.h"
#include "TestSupport.h"
#include "diagnosis/DiagnosisPrintout.h"
#include "diagnosis/ProtocolTexts.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace diagnosis;

// Prints one pupil's protocol to a PDF for each screen size in the data rows, then reads the
// printed words back with their positions. It checks that the score, date, time and state in each
// row keep clear of each other and of the table's right border.
class TestDiagnosisPrintout : public QObject, public TestFixture
{
    Q_OBJECT

    // A pupil with every subject done: every cell of every column filled,
    // the widest texts each column can hold.
    static PupilRecord busyPupil()
    {
        // Slot 1 gets 100, the only three-digit score; the rest get 11 to 30. Every date is
        // 2026-12-28 23:58, so every column is filled with the widest text it can hold.
        PupilRecord p;
        p.name = QStringLiteral("Åsa Öberg");
        for (int slot = 1; slot <= kSlots; ++slot) {
            p.score[slot] = slot == 1 ? 100 : 10 + slot;
            // slot % 4 cycles the state through the values 0 to 3, so every state text gets
            // printed.
            p.state[slot] = std::uint8_t(slot % 4);
            p.setMoment(slot, QDateTime(QDate(2026, 12, 28), QTime(23, 58)));
        }
        return p;
    }

    // Builds the grid of kProtocolRows by kProtocolColumns cells from protocolCell, the texts
    // handed to printDiagnosis.
    static std::vector<QStringList> rowsOf(const PupilRecord &p)
    {
        std::vector<QStringList> rows;
        for (int r = 0; r < kProtocolRows; ++r) {
            QStringList cells;
            for (int c = 0; c < kProtocolColumns; ++c)
                cells << protocolCell(p, r, c);
            rows.push_back(cells);
        }
        return rows;
    }

private slots:
    void initTestCase() { QVERIFY(pdf::toolsAvailable()); }
    void init() { freshFixture(); }

    void columnsDoNotRunIntoEachOther_data()
    {
        // The screen's width, its margin unit and the width of a narrow
        // column on it, as the protocol window measures them.
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("marginUnit");
        QTest::addColumn<int>("narrowColumn");
        QTest::newRow("640x480") << 640 << 8 << 110;
        QTest::newRow("1024x768") << 1024 << 12 << 176;
        QTest::newRow("1366x768, narrower columns") << 1366 << 12 << 176;
        QTest::newRow("1920x1080") << 1920 << 18 << 247;
    }
    void columnsDoNotRunIntoEachOther()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, marginUnit);
        QFETCH(int, narrowColumn);
        platform::PdfPrinting *pdfs = printToPdf();
        const PupilRecord p = busyPupil();
        // printColumnPercents turns the screen's measures into the printed column widths, so each
        // data row exercises one set of column proportions.
        QVERIFY(printDiagnosis(nullptr, p.name, rowsOf(p), printColumnPercents(screenWidth, marginUnit, narrowColumn)));
        QCOMPARE(pdfs->files().size(), 1);
        const QList<pdf::Word> words = pdf::words(pdfs->files().first());

        // The words of each printed row, left to right.
        QMap<int, QList<pdf::Word>> lines;
        // Words are grouped into printed rows by their top edge, rounded to the nearest point.
        // QMap keeps the rows ordered top to bottom.
        for (const pdf::Word &w : words)
            lines[qRound(w.yMin)] << w;
        // One millimetre is about 2.835 pt, so the table's right border at 195 mm lies at about
        // 552.8 pt.
        const double mm = 72.0 / 25.4;
        const double rightBorder = 195 * mm;
        // Returns the first word that matches, or an empty Word; the isEmpty checks below catch a
        // column whose text is missing.
        const auto find = [](const QList<pdf::Word> &line, const QRegularExpression &re) {
            for (const pdf::Word &w : line)
                if (re.match(w.text).hasMatch())
                    return w;
            return pdf::Word{};
        };
        static const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d$"));
        static const QRegularExpression date(QStringLiteral("^\\d{6}$"));
        static const QRegularExpression state(QStringLiteral("^(Begin|Wait|Test|Practise|State)$"));
        static const QRegularExpression occasion(QStringLiteral("^Occasion$"));
        static const QRegularExpression result(QStringLiteral("^Result$"));
        static const QRegularExpression score(QStringLiteral("^\\d{2,3}$"));
        int rows = 0;
        for (const QList<pdf::Word> &line : lines) {
            const pdf::Word stateWord = find(line, state);
            // Lines without a state word, such as the title or the pupil's name, are not table
            // rows.
            if (stateWord.text.isEmpty())
                continue;
            ++rows;
            // The heading row carries Result and Occasion where data rows carry a score and a date
            // and time.
            const bool header = stateWord.text == QStringLiteral("State");
            // Result | Occasion | State: paper either side of the rule between them.
            const pdf::Word left = find(line, header ? result : score);
            const pdf::Word middleFirst = find(line, header ? occasion : date);
            const pdf::Word middleLast = find(line, header ? occasion : time);
            QVERIFY2(!left.text.isEmpty() && !middleFirst.text.isEmpty() && !middleLast.text.isEmpty(), qPrintable(stateWord.text));
            // At least 1.5 mm, about 4.25 pt, of paper must separate the texts of neighbouring
            // columns.
            QVERIFY2(left.xMax + 1.5 * mm <= middleFirst.xMin,
                     qPrintable(QStringLiteral("%1 runs into %2").arg(left.text, middleFirst.text)));
            QVERIFY2(middleLast.xMax + 1.5 * mm <= stateWord.xMin,
                     qPrintable(QStringLiteral("%1 runs into %2 (%3 pt to %4 pt)")
                                    .arg(middleLast.text, stateWord.text).arg(middleLast.xMax).arg(stateWord.xMin)));
            QVERIFY2(stateWord.xMax + 0.9 * mm <= rightBorder, qPrintable(stateWord.text + QStringLiteral(" runs past the table")));
        }
        // One heading row plus one row per slot. A row that was merged with another or lost its
        // state word makes this count fail.
        QCOMPARE(rows, 1 + kSlots);
        if (const QString shots = screenshotFolder(); !shots.isEmpty()) // for a person to look at
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                                           pdfs->files().first(),
                                                           shots + QStringLiteral("/protocol-print-%1").arg(screenWidth)});
    }
};

QTEST_MAIN(TestDiagnosisPrintout)
#include "tst_diagnosisprintout.moc"
