// The manual BRLMAN.TXT as an editor or a broken disk may have left it: the
// input's first byte chooses the printed line height and which print button
// is pressed, the rest is the file. The manual window opens on it and shows
// every line of the file; the pages that printing makes of the shown text
// hold every line once, in order: none lost and none repeated at a page
// break.
#include "FuzzSupport.h"

#include "menus/ManualWindow.h"
#include "services/Cp1252.h"

#include <QPlainTextEdit>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    fuzz::InputScope scope;
    const QByteArray bytes = fuzz::bytesOf(data + 1, size - 1);
    const fuzz::Installation &inst = fuzz::Installation::get();
    inst.write(QStringLiteral("DATA/BRLMAN.TXT"), bytes);
    auto s = inst.state();

    const QStringList lines = menus::textLines(cp1252::decode(bytes));
    FUZZ_CHECK(lines.size() <= bytes.count('\n') + 1);
    for (const QString &line : lines)
        FUZZ_CHECK(!line.contains(QLatin1Char('\n')));

    QStringList printed;
    {
        ManualWindow manual(*s);
        FUZZ_CHECK(manual.isOpen());
        FUZZ_CHECK(fuzz::messages().texts().isEmpty());
        const auto *memo = manual.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        FUZZ_CHECK(memo);
        // "Skriv ut" prints the lines of the text box: each line of the file, two blanks before it.
        printed = menus::textLines(memo->toPlainText());
    }
    // Each line of the file, two blanks before it, one under the other. A
    // carriage return the line ends still hold (a lone one, as old Macintosh
    // editors end lines, or a doubled one) breaks the line in the text box as
    // a line end does, and what the box shows is what is printed.
    QStringList indented;
    for (const QString &line : lines)
        indented << QStringLiteral("  ") + line;
    QString shown = indented.join(QLatin1Char('\n'));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList expected = menus::textLines(shown);
    // The text box keeps a no-break space as a plain one.
    for (QString &line : expected)
        line.replace(QChar::Nbsp, QLatin1Char(' '));
    if (printed != expected) {
        // Which line differs, for the report.
        for (qsizetype i = 0; i < std::max(printed.size(), expected.size()); ++i)
            if (printed.value(i) != expected.value(i)) {
                fprintf(stderr, "line %d: shown \"%s\", file \"%s\"\n", int(i + 1), qPrintable(printed.value(i).toUtf8().toPercentEncoding(" ")),
                        qPrintable(expected.value(i).toUtf8().toPercentEncoding(" ")));
                break;
            }
        FUZZ_CHECK(printed == expected);
    }

    const int lineHeightMm = 1 + data[0] % 64;
    const int startMm = data[0] & 0x80 ? 5 : 10;
    const QList<menus::PrintedPage> pages = menus::manualPages(printed, startMm, lineHeightMm);
    FUZZ_CHECK(pages.isEmpty() == printed.isEmpty());
    QStringList back;
    for (int p = 0; p < pages.size(); ++p) {
        const menus::PrintedPage &page = pages[p];
        FUZZ_CHECK(page.number == p + 1);
        FUZZ_CHECK(!page.lines.isEmpty());
        int lastTop = 0;
        for (int l = 0; l < page.lines.size(); ++l) {
            const menus::PrintedLine &line = page.lines[l];
            // Down the page, and never starting below the last line's place.
            FUZZ_CHECK(line.topMm > lastTop);
            FUZZ_CHECK(line.topMm <= 256 + lineHeightMm);
            lastTop = line.topMm;
            if (p > 0 && l == 0)
                FUZZ_CHECK(line.topMm == 4 + lineHeightMm);
            back << line.text;
        }
    }
    FUZZ_CHECK(back == printed);
    return 0;
}
