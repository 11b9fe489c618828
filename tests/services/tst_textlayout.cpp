/*
 * Checks breakIntoLines, which splits a text into at most three lines of a given pixel width in
 * bold Arial, against chosen examples and against measuredEveryTime, a slow reference walk. The
 * reference measures the line from its start to each character, so its breaks are easy to follow.
 * The comparison runs over every text of the material data files and some kerning-heavy strings,
 * at the widths and point sizes of the exercises and menu captions. A timing test bounds the cost
 * of texts with thousands of soft hyphens.
 */
#include "core/OneBasedTable.h"
#include "services/TextLayout.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

using services::boldArial;
using services::breakIntoLines;
using services::textWidth;

namespace {

// The breaks as they were made by measuring the whole line again for every
// character: the yardstick for the faster walk.
OneBasedTable<QString, 3> measuredEveryTime(int pointSize, int W, int maxLines, const QString &text)
{
    // Indexed 1 to 3; a line the text does not reach stays empty.
    OneBasedTable<QString, 3> lines;
    const QFontMetrics fm(boldArial(pointSize));
    // Strips only leading spaces: breaking before a space leaves it at the head of the next line,
    // so "Tower Bridge, London." yields " London." before trimming. Trailing spaces are kept.
    auto trimAll = [&] {
        for (int i = 1; i <= 3; ++i) {
            int k = 0;
            while (k < lines[i].size() && lines[i][k] == QLatin1Char(' '))
                ++k;
            lines[i].remove(0, k);
        }
    };
    const int n = text.size();
    // line is the 1-based line being filled, start its first character, h the character being
    // tried, and groupStart the index of a '<' not yet closed, or -1.
    int line = 1, start = 0, groupStart = -1, h = 0;
    while (h < n) {
        const QChar c = text[h];
        if (c == QLatin1Char('<'))
            groupStart = h;
        // The whole line is measured again for each character, so a slow but plain walk; a line
        // fits while its width is at most W.
        if (fm.horizontalAdvance(text.mid(start, h - start + 1)) <= W) {
            if (c == QLatin1Char('>'))
                groupStart = -1;
            ++h;
            continue;
        }
        int g = -1;
        // The overflow fell inside a gap that opened after the line start, so the break goes just
        // before its '<' and the gap moves to the next line whole. A gap opening the line is not
        // pushed again, which would never advance.
        if (groupStart > start && c != QLatin1Char('<')) {
            g = groupStart - 1;
            groupStart = -1;
        } else if (c == QLatin1Char(' ') || !QStringLiteral(",-.<>").contains(c)) {
            int p = h - 1;
            while (p > 0 && !QStringLiteral(" ,-.>").contains(text[p]))
                --p;
            g = p;
            // On a later line with no break point, the word is cut just before the overflowing
            // character, keeping at least one character on the line.
            if (line > 1 && g < start)
                g = std::max(start, h - 1);
        } else if (c == QLatin1Char('<')) {
            g = h - 1;
        } else {
            // An overflowing ',', '-', '.' or '>' stays on its line even though the line then
            // exceeds W.
            g = h;
        }
        if (c == QLatin1Char('>'))
            groupStart = -1;
        if (g <= 0 && line == 1) {
            int fit = 0;
            while (fit < n && fm.horizontalAdvance(text.left(fit + 1)) < W)
                ++fit;
            lines[1] = text.left(fit);
            if (maxLines >= 2)
                lines[2] = text.mid(fit);
            trimAll();
            return lines;
        }
        if (g < start)
            g = start;
        lines[line] = text.mid(start, g - start + 1);
        ++line;
        start = g + 1;
        // The scan restarts after the break, so the character that overflowed is measured again on
        // the new line.
        h = g + 1;
        if (line > maxLines)
            break;
    }
    // Whatever remains goes on the current line if there is room; text beyond maxLines is dropped.
    if (line <= maxLines)
        lines[line] = text.mid(start);
    trimAll();
    return lines;
}

} // namespace

class TestTextLayout : public QObject
{
    Q_OBJECT
    const QFont font14 = boldArial(14);

private slots:
    void breaksAfterTheComma()
    {
        const QString text = QStringLiteral("Tower Bridge, London.");
        // Measuring "Tower Bridge, " overflows on the space, and the backward search stops at the
        // comma, so the first line ends with it.
        const QStringList lines = breakIntoLines(text, textWidth(font14, QStringLiteral("Tower Bridge,")), 2, 14);
        QCOMPARE(lines[0], QStringLiteral("Tower Bridge,"));
        QCOMPARE(lines[1], QStringLiteral("London."));
    }

    void textThatFitsStaysOnOneLine()
    {
        const QStringList lines = breakIntoLines(QStringLiteral("I like <> music."), 1990, 3, 14);
        QCOMPARE(lines[0], QStringLiteral("I like <> music."));
        // The result has an entry for each line asked for, empty where the text does not reach.
        QCOMPARE(lines[1], QString());
    }

    void aGapIsNeverSplit()
    {
        const QString text = QStringLiteral("We have lived here <for a very long time> now.");
        const int w = textWidth(font14, QStringLiteral("We have lived here <for a very"));
        const QStringList lines = breakIntoLines(text, w, 2, 14);
        QCOMPARE(lines[0], QStringLiteral("We have lived here "));
        QCOMPARE(lines[1], QStringLiteral("<for a very long time> now."));
    }

    void aWordWiderThanTheLineIsCut()
    {
        const QString text = QStringLiteral("Supercalifragilistic");
        const int w = textWidth(font14, QStringLiteral("Supercali"));
        const QStringList lines = breakIntoLines(text, w, 2, 14);
        QVERIFY(textWidth(font14, lines[0]) < w);
        QCOMPARE(lines[0] + lines[1], text);
    }

    void restBeyondTheLastLineIsDropped()
    {
        const QString text = QStringLiteral("one two three four five six");
        const int w = textWidth(font14, QStringLiteral("one two th"));
        const QStringList lines = breakIntoLines(text, w, 2, 14);
        QCOMPARE(lines[0], QStringLiteral("one two "));
        QVERIFY(lines[1].startsWith(QStringLiteral("three ")));
        QVERIFY(text.startsWith(lines[0] + lines[1]));
        QVERIFY(!lines[1].contains(QStringLiteral("six")));
        // The text goes past two lines, so the rest is dropped and the list holds exactly two
        // entries.
        QCOMPARE(lines.size(), 2);
    }

    // The lines of one call, as many as asked for (1 to 3): the forms read
    // the second line of every break, also of a text that fits on one.
    void asManyLinesAsAskedFor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("widthOf"); // the line is as wide as this text
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<QStringList>("lines");
        const QString sentence = QStringLiteral("My grandmother has lived in <a little house> by the sea since 1960.");
        // An empty text still gives one empty entry per line asked for.
        QTest::newRow("empty") << QString() << QStringLiteral("word") << 2 << QStringList{QString(), QString()};
        QTest::newRow("fits") << QStringLiteral("Hello.") << QStringLiteral("Hello, world") << 2
                              << QStringList{QStringLiteral("Hello."), QString()};
        QTest::newRow("long into three") << sentence << QStringLiteral("My grandmother has lived in <a") << 3
                                         << QStringList{QStringLiteral("My grandmother has lived in "),
                                                        QStringLiteral("<a little house> by the sea "),
                                                        QStringLiteral("since 1960.")};
        QTest::newRow("long into two: the rest dropped") << sentence << QStringLiteral("My grandmother has lived in <a") << 2
                                                         << QStringList{QStringLiteral("My grandmother has lived in "),
                                                                        QStringLiteral("<a little house> by the sea ")};
        // maxLines is held to 1 to 3: 0 gives one line, 5 gives three.
        QTest::newRow("none asked: one") << QStringLiteral("Hello.") << QStringLiteral("Hello, world") << 0
                                         << QStringList{QStringLiteral("Hello.")};
        QTest::newRow("more than three asked: three") << QStringLiteral("Hello.") << QStringLiteral("Hello, world") << 5
                                                      << QStringList{QStringLiteral("Hello."), QString(), QString()};
    }
    void asManyLinesAsAskedFor()
    {
        QFETCH(QString, text);
        QFETCH(QString, widthOf);
        QFETCH(int, maxLines);
        QFETCH(QStringList, lines);
        QCOMPARE(breakIntoLines(text, textWidth(font14, widthOf), maxLines, 14), lines);
    }

    void menuCaptionsMeasureSmall()
    {
        const QString text = QStringLiteral("Golders Green, Northern London.");
        // Two pixels wider than the text at 8 point, so the caption fits on one line at the
        // caption size, while 14 point for program 31021 needs two.
        const int w = textWidth(boldArial(8), text) + 2;
        const QStringList caption = breakIntoLines(text, w, 2, services::kMenuCaptionPointSize);
        QCOMPARE(caption, QStringList({text, QString()}));
        const QStringList exercise = breakIntoLines(text, w, 2, services::exercisePointSize(31021));
        QVERIFY(!exercise[1].isEmpty()); // an exercise's 14 point: two lines
    }

    // Every text of the material, each field and the whole line, at the widths
    // and sizes the forms and the worksheets use, breaks where measuring the
    // whole line every time breaks it; so do texts full of kerning pairs.
    void breaksAsMeasuringEveryCharacter_data()
    {
        QTest::addColumn<QStringList>("texts");
        const QDir data(QStringLiteral(VISTRA_SOURCE_DIR "/material/data"));
        QStringList all;
        for (const QString &name : data.entryList({QStringLiteral("*.DAT"), QStringLiteral("*.LOV")}, QDir::Files)) {
            QFile f(data.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QStringList texts;
            for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
                if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
                    continue;
                // Each '#'-separated field is a text of its own, and so is the whole line.
                texts << line.split(QLatin1Char('#')) << line;
            }
            texts.removeDuplicates();
            QTest::newRow(qPrintable(name)) << texts;
            all << texts;
        }
        // Guards against a wrong data folder silently giving few or no texts.
        QVERIFY(all.size() > 1000);
        QTest::newRow("kerning pairs") << QStringList{
            QStringLiteral("AVAVAV WAVE To Tyne, P. LT Yo! \"Ya\" fi ffi ffl AWAY TOWN Vo Wa yT."),
            QStringLiteral("Ta.Te,To-Tu Va.Ve,Vo Wa.We,Wo Ya.Ye,Yo LT LV LW LY P, P. F, F. r, r. y, y. 'A' \u2018A\u2019"),
            QStringLiteral("T\u00ADo a\u00ADbout <some\u00ADthing> in\u00ADter\u00ADest\u00ADing, AV\u00ADAV.")};
    }
    void breaksAsMeasuringEveryCharacter()
    {
        QFETCH(QStringList, texts);
        // The forms and the worksheets at 14 point, the vocabulary pictures,
        // the reading texts and the menu captions.
        const struct { int program; bool caption; int points; int width; int maxLines; } cases[] = {
            {31021, false, 14, 150, 3}, {31021, false, 14, 330, 2}, {31021, false, 14, 480, 2}, {31021, false, 14, 680, 2},
            {22011, false, 22, 330, 3}, {61051, false, 18, 500, 3}, {0, true, 8, 150, 2}};
        for (const auto &c : cases) {
            for (const QString &text : texts) {
                const int points = c.caption ? services::kMenuCaptionPointSize : services::exercisePointSize(c.program);
                // Pins the point size the program picks to the size the reference measures at, so
                // the comparison is like for like.
                QCOMPARE(points, c.points);
                const QStringList lines = breakIntoLines(text, c.width, c.maxLines, points);
                const OneBasedTable<QString, 3> expected = measuredEveryTime(c.points, c.width, c.maxLines, text);
                // The reference table is 1-based and the result 0-based, hence i and i - 1.
                for (int i = 1; i <= c.maxLines; ++i)
                    if (lines[i - 1] != expected[i])
                        QFAIL(qPrintable(QStringLiteral("%1 pt, %2 px, line %3 of \"%4\": \"%5\", not \"%6\"")
                                             .arg(c.points).arg(c.width).arg(i).arg(text, lines[i - 1], expected[i])));
            }
        }
    }

    // Characters without width do not make a line slow to break: 20,000 soft
    // hyphens took half a minute when every character measured the line again.
    void widthlessCharactersCostLittle_data()
    {
        QTest::addColumn<QString>("text");
        // Soft hyphens have no width, so none of them ever overflows the line; a walk that
        // measures the whole line again at each one does quadratic work.
        const QString shy(20000, QChar(0x00AD));
        QTest::newRow("soft hyphens only") << shy;
        QTest::newRow("after a word") << QStringLiteral("Hello ") + shy + QStringLiteral(" world.");
        QTest::newRow("at the edge of the line") << QString(40, QLatin1Char('m')) + shy + QStringLiteral(" end");
        QTest::newRow("in a gap") << QStringLiteral("A <") + shy + QStringLiteral("> b.");
    }
    void widthlessCharactersCostLittle()
    {
        QFETCH(QString, text);
        QElapsedTimer clock;
        clock.start();
        QStringList lines;
        for (const int width : {200, 500})
            lines = breakIntoLines(text, width, 2, 14);
        // Both widths together must stay under three seconds.
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
        // The first line must still be the start of the text, so speed was not gained by returning
        // something else.
        QVERIFY(text.startsWith(lines[0].left(10)));
    }
};

// Font metrics need a GUI application object, which QTEST_MAIN provides.
QTEST_MAIN(TestTextLayout)
#include "tst_textlayout.moc"
