#include "services/DataFileFormat.h"

#include <algorithm>
#include <array>

#include "core/Catalogue.h"
#include "services/Cp1252.h"
#include "services/ExerciseLayouts.h"
#include "services/ReadingTexts.h"
#include "services/FileLocation.h"
#include "services/Scrambling.h"
#include "services/DataLayouts.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace dataformat {
namespace {

constexpr int kMaxHeaderText = 80;
constexpr int kMaxItemLine = 250;

QStringList splitLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the final newline ends the last line, it does not start one
    for (QString &l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return lines;
}

QString describe(QChar c)
{
    return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

// A character that no text file of ours holds: undefined in Windows-1252, or
// a control character other than tab.
int firstForeignChar(const QString &line)
{
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\t') || u == 0x7F || u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D)
            return i;
    }
    return -1;
}

// Decodes installed bytes into plain lines, or explains why they are not
// text. `scrambled`, when given, says which lines were stored scrambled.
bool readInstalled(const QByteArray &bytes, QStringList &lines, QString &error, QList<bool> *scrambled = nullptr)
{
    lines = splitLines(cp1252::decode(bytes));
    if (scrambled)
        scrambled->clear();
    for (int i = 0; i < lines.size(); ++i) {
        if (scrambled)
            scrambled->push_back(lines[i].startsWith(QLatin1Char(')')));
        lines[i] = services::unscrambleLine(lines[i]);
        const int bad = firstForeignChar(lines[i]);
        if (bad >= 0) {
            error = QStringLiteral("rad %1 är inte Windows-1252-text (tecken %2 på plats %3)")
                        .arg(i + 1).arg(describe(lines[i][bad])).arg(bad + 1);
            return false;
        }
    }
    return true;
}

bool isItem(const QString &line)
{
    return !line.isEmpty() && !line.startsWith(QLatin1Char(';')) && !line.startsWith(QLatin1Char('$'));
}

// The alternatives are read from the end of the line, and a line is read as
// at most ten fields: an alternative anywhere else is never tried.
template <typename Add>
void checkAlternatives(const QStringList &fields, Add add)
{
    constexpr int kFieldsRead = 10;
    if (fields.size() > kFieldsRead)
        add(QStringLiteral("%1 fält: bara de tio första läses, så fält %2 och framåt nås aldrig").arg(fields.size()).arg(kFieldsRead + 1));
    for (int f = 0; f + 1 < fields.size() && f < kFieldsRead; ++f)
        if (fields[f].startsWith(QLatin1Char('&')) && !fields[f + 1].startsWith(QLatin1Char('&'))) {
            add(QStringLiteral("alternativet i fält %1 nås aldrig: alternativen (&) ska stå sist på raden").arg(f + 1));
            break;
        }
}

} // namespace

bool isPlainTextFile(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    return name.compare(QLatin1String("BRLMAN.TXT"), Qt::CaseInsensitive) == 0
        || name.endsWith(QLatin1String(".LAS"), Qt::CaseInsensitive)
        || name.compare(QLatin1String("datfiler.brl"), Qt::CaseInsensitive) == 0;
}

Result pack(const QByteArray &utf8, bool scramble)
{
    Result r;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(utf8);
    if (decoder.hasError()) {
        r.error = QStringLiteral("filen är inte UTF-8-text");
        return r;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = splitLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        for (const QChar c : line) {
            if (!cp1252::isRepresentable(c) || firstForeignChar(QString(c)) == 0) {
                r.error = QStringLiteral("rad %1: tecknet %2 (%3) kan inte sparas i Windows-1252")
                              .arg(i + 1).arg(QString(c)).arg(describe(c));
                return r;
            }
        }
        // An empty line stays empty: scrambled it would become an item.
        const QString stored = scramble && !line.isEmpty() ? services::scrambleLine(line) : line;
        if (stored != line && services::unscrambleLine(stored) != line) {
            // The scrambling leaves a byte alone when the result would be a
            // control character, so a tab (or another control character) far
            // enough into a line comes back as another character.
            int at = 0;
            const QString back = services::unscrambleLine(stored);
            while (at < line.size() && at < back.size() && line[at] == back[at])
                ++at;
            r.error = QStringLiteral("rad %1: tecknet %2 på plats %3 kan inte sparas i en krypterad rad")
                          .arg(i + 1).arg(describe(line[at])).arg(at + 1);
            return r;
        }
        if (scramble && line.startsWith(QLatin1Char(')'))) {
            // Stored as it stands, it would be read as a scrambled line.
            r.error = QStringLiteral("rad %1 börjar med \")\" och skulle läsas som en krypterad rad").arg(i + 1);
            return r;
        }
        r.bytes += cp1252::encode(stored);
        r.bytes += "\r\n";
    }
    return r;
}

Result unpack(const QByteArray &installed)
{
    Result r;
    QStringList lines;
    if (!readInstalled(installed, lines, r.error))
        return r;
    for (const QString &l : lines) {
        r.bytes += l.toUtf8();
        r.bytes += '\n';
    }
    return r;
}

CheckResult check(const QByteArray &installed, const QString &fileName)
{
    CheckResult r;
    // An editor that saves UTF-8 may put a byte-order mark first; the program
    // reads installed files as Windows-1252 and would show it as "ï»¿".
    if (installed.startsWith("\xEF\xBB\xBF"))
        r.findings.push_back({1, QString::fromUtf8("filen börjar med ett UTF-8-märke (BOM): installerade datafiler är Windows-1252; "
                                                   "spara källfilen som UTF-8 och gör om den med vistra-data pack")});
    QStringList lines;
    QList<bool> scrambled;
    if (!readInstalled(installed, lines, r.error, &scrambled))
        return r;
    const layouts::DataLayout &layout = layouts::layoutOfFile(fileName);
    auto noItems = [&] {
        if (r.itemCount == 0 && layout.noItems)
            r.findings.push_back({0, QString::fromUtf16(layout.noItems)});
    };
    if (layout.checkLines) {
        layout.checkLines(lines, r);
        noItems();
        return r;
    }

    layouts::ItemTally tally;
    tally.program = core::programNumberOf(QFileInfo(fileName).fileName());
    int firstItem = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const int n = i + 1;
        const layouts::AddFinding add = [&](const QString &t) { r.findings.push_back({n, t}); };
        // The program knows comments, headers and empty lines by the stored
        // line: a scrambled one is an item, whatever it reads as.
        if (scrambled.value(i) && !isItem(line)) {
            ++r.itemCount;
            if (!firstItem)
                firstItem = n;
            add(QStringLiteral("raden är förvrängd men blir tom, en kommentar eller en rubrik när den läses, "
                               "så programmet får en uppgift som det inte kan visa"));
            continue;
        }
        if (line.startsWith(QLatin1Char('$'))) {
            if (layout.headersAreButtons)
                add(QStringLiteral("Be-spelet gör en tom svarsknapp av en rubrikrad: skriv kommentarer med ;"));
            if (firstItem)
                add(QStringLiteral("rubrikrad efter första uppgiften (rad %1)").arg(firstItem));
            else if (n > layout.headerWindow)
                add(QStringLiteral("rubrikrad efter rad %1 läses inte om när övningen öppnas igen").arg(layout.headerWindow));
            const bool special = line.size() > 1 && (line[1] == QChar(0x00A7) || line[1] == QLatin1Char('%'));
            const QString body = line.mid(special ? 2 : 1);
            if (body.size() > kMaxHeaderText)
                add(QStringLiteral("rubriktexten har %1 tecken (högst %2)").arg(body.size()).arg(kMaxHeaderText));
            continue;
        }
        if (!isItem(line))
            continue;
        ++r.itemCount;
        tally.items = r.itemCount;
        if (!firstItem)
            firstItem = n;
        if (line.size() > kMaxItemLine)
            add(QStringLiteral("raden har %1 tecken (högst %2)").arg(line.size()).arg(kMaxItemLine));
        const QStringList fields = line.split(QLatin1Char('#'));
        if (layout.checkItem)
            layout.checkItem(layout, line, fields, tally, add);
        if (!layout.alternativesUsed
            && std::any_of(fields.begin(), fields.end(), [](const QString &f) { return f.startsWith(QLatin1Char('&')); }))
            add(QStringLiteral("alternativa svar (&) används inte i den här övningen"));
        checkAlternatives(fields, add);
        if (line.startsWith(QLatin1Char('#')))
            add(QStringLiteral("uppgiften börjar med # och får ett tomt första fält"));
        else if (!layout.emptyFieldsAllowed) {
            for (int f = 1; f < fields.size(); ++f)
                if (fields[f].trimmed().isEmpty()) {
                    add(QStringLiteral("fält %1 är tomt").arg(f + 1));
                    break;
                }
        }
    }
    if (layout.checkItems)
        layout.checkItems(tally, r);
    noItems();
    return r;
}

} // namespace dataformat
