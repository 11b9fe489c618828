#include "services/DataFileFormat.h"

#include <algorithm>
#include <array>

#include "core/Catalogue.h"
#include "services/Cp1252.h"
#include "services/ExerciseLayouts.h"
#include "services/ReadingTexts.h"
#include "services/FileLocation.h"
#include "services/Scrambling.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace dataformat {
namespace {

constexpr int kMaxHeaderText = 80;
constexpr int kMaxItemLine = 250;
constexpr int kHeaderWindow = 6; // later openings re-read only this many lines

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
        lines[i] = services::dekryptrad(lines[i]);
        const int bad = firstForeignChar(lines[i]);
        if (bad >= 0) {
            error = QStringLiteral("rad %1 är inte Windows-1252-text (tecken %2 på plats %3)")
                        .arg(i + 1).arg(describe(lines[i][bad])).arg(bad + 1);
            return false;
        }
    }
    return true;
}

// What the typed forms' answer boxes hold, and the clock's count of times.
constexpr int kWordFormAnswer = 45;
constexpr int kComparisonAnswer = 40;
constexpr int kClockAnswer = 60;
constexpr int kXactAnswer = 80;
// The picture show's items that have pictures.
constexpr int kPicturedItems = 99;
// The X-act ladder's levels, and the questions one level may have.
constexpr int kXactLevels = 20;
constexpr int kXactLevelItems = 120;
// A word list's header lines stand among its first five lines.
constexpr int kWordListHeaderWindow = 5;
constexpr int kClockTimes = 144;
// The choice forms' buttons.
constexpr int kClickButtons = 7;
constexpr int kMaxClickOption = 30;
constexpr int kChoiceButtons = 12;
constexpr int kMaxChoiceWord = 11;

bool isItem(const QString &line)
{
    return !line.isEmpty() && !line.startsWith(QLatin1Char(';')) && !line.startsWith(QLatin1Char('$'));
}

// The fields of a fill-in item: the answer line (after the model line in
// layout 2) holds one or two gaps, at most two help texts follow, and the
// alternatives end the line.
template <typename Add>
void checkFillInItem(const QString &line, int layout, Add add)
{
    const int plain = layouts::plainFieldCount(line.split(QLatin1Char('#')));
    if (const QString fault = layouts::fillInItemFault(line, layout); !fault.isEmpty())
        add(fault);
    if (plain >= layout && plain - layout > 2)
        add(QStringLiteral("%1 hjälptexter (högst två)").arg(plain - layout));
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

// The fields a form reads before its alternatives, each required: the
// question and answer of a word form, the word and its two forms in the
// comparison form, the time as it is said on the clock. The answers the
// pupil types must fit the box: the alternatives, and the required fields
// of `typed` (bit f for field f + 1; by default every required field but a
// first one, which is the question shown).
template <typename Add>
void checkTypedItem(const QStringList &fields, int required, int maxAnswer, Add add, unsigned typed = 0)
{
    if (typed == 0)
        typed = required > 1 ? ((1u << required) - 1) & ~1u : 1u;
    for (int f = 0; f < required; ++f)
        if (f >= fields.size() || fields[f].trimmed().isEmpty() || fields[f].startsWith(QLatin1Char('&'))) {
            add(QStringLiteral("fält %1 saknas (uppgiften behöver %2 fält före alternativen)").arg(f + 1).arg(required));
            return;
        }
    for (int f = 0; f < fields.size(); ++f) {
        if (f < required ? !(typed & (1u << f)) : !fields[f].startsWith(QLatin1Char('&')))
            continue;
        const QString answer = fields[f].startsWith(QLatin1Char('&')) ? fields[f].mid(1) : fields[f];
        if (answer.size() > maxAnswer) {
            add(QStringLiteral("svaret i fält %1 har %2 tecken, men rutan tar bara %3").arg(f + 1).arg(answer.size()).arg(maxAnswer));
            return;
        }
    }
}

// A click-the-word item: the sentence, then its options up to the first
// empty field or the translation ("!"); seven buttons, thirty characters each.
template <typename Add>
void checkClickItem(const QStringList &fields, Add add)
{
    if (fields.size() < 3 || fields[0].trimmed().isEmpty() || fields[1].trimmed().isEmpty()) {
        add(QStringLiteral("uppgiften behöver en mening och minst två alternativ"));
        return;
    }
    int options = 0;
    for (int f = 1; f < fields.size() && f <= 8; ++f) {
        if (fields[f].isEmpty() || fields[f].startsWith(QLatin1Char('!')) || fields[f].startsWith(QChar(0x00A3)))
            break;
        ++options;
        if (fields[f].size() > kMaxClickOption) {
            add(QStringLiteral("alternativet i fält %1 har %2 tecken (högst %3)").arg(f + 1).arg(fields[f].size()).arg(kMaxClickOption));
            return;
        }
    }
    // A translation may follow the first option: the list of options ends there.
    if (options < 2) {
        add(QStringLiteral("uppgiften behöver en mening och minst två alternativ"));
        return;
    }
    if (options > kClickButtons)
        add(QStringLiteral("%1 alternativ, men det finns bara %2 knappar").arg(options).arg(kClickButtons));
    for (const QString &f : fields)
        if (f.startsWith(QLatin1Char('&'))) {
            add(QStringLiteral("alternativa svar (&) används inte i den här övningen"));
            return;
        }
}

// The tenses a digit names, as the click-the-word form has them: the digit
// that begins the first option of a tense item names the right answer.
constexpr std::array<const char16_t *, 5> kTenseNames = {u"Presens", u"Imperfekt", u"Perfekt", u"Pluskvamperfekt", u"Futurum"};

// A click item whose options keep the file's order and whose first option
// begins with the digit of the right tense: the tense it names is an option.
template <typename Add>
void checkTenseItem(const QStringList &fields, Add add)
{
    const QString first = fields.value(1);
    const int digit = first.isEmpty() ? 0 : first[0].digitValue();
    if (digit < 1 || digit > int(kTenseNames.size())) {
        add(QStringLiteral("det första alternativet ska börja med siffran 1–%1 för det rätta tempuset").arg(kTenseNames.size()));
        return;
    }
    const QString tense = QString::fromUtf16(kTenseNames[static_cast<std::size_t>(digit - 1)]);
    for (int f = 1; f < fields.size() && f <= 8; ++f) {
        const QString option = f == 1 ? first.mid(1) : fields[f];
        if (option.isEmpty() || option.startsWith(QLatin1Char('!')) || option.startsWith(QChar(0x00A3)))
            break;
        if (option.trimmed() == tense)
            return;
    }
    add(QStringLiteral("siffran %1 står för %2, men %2 finns inte bland alternativen").arg(digit).arg(tense));
}

// A Be-game item: a sentence (the first field) with exactly one gap, whose
// word as written, blanks and all, fits its button; the game reads it so.
constexpr int kBeGameButtons = 8;
constexpr int kBeGameWord = 10;
template <typename Add>
QString checkBeGameItem(const QString &line, Add add)
{
    const QString sentence = line.section(QLatin1Char('#'), 0, 0);
    const qsizetype open = sentence.indexOf(QLatin1Char('<'));
    const qsizetype close = sentence.indexOf(QLatin1Char('>'));
    if (open < 0 || close < open || sentence.count(QLatin1Char('<')) != 1 || sentence.count(QLatin1Char('>')) != 1) {
        add(QStringLiteral("meningen behöver exakt en lucka <…>"));
        return {};
    }
    const QString word = sentence.mid(open + 1, close - open - 1);
    if (word.trimmed().isEmpty() || word.size() > kBeGameWord) {
        add(QStringLiteral("luckordet \"%1\" får inte plats på en knapp (1–%2 tecken)").arg(word).arg(kBeGameWord));
        return {};
    }
    return word;
}

// A line of the false-friends game ("English = Swedish#sant|other#right
// translation") or of the duel ("word ending in s#z|other").
template <typename Add>
void checkCountingItem(int program, const QStringList &fields, Add add)
{
    if (fields.size() < 2 || fields[1].trimmed().isEmpty()) {
        add(QStringLiteral("fält 2 saknas: det säger om raden räknas"));
        return;
    }
    if (program == 25001) {
        if (!fields[0].contains(QLatin1Char('=')))
            add(QStringLiteral("fält 1 behöver ett engelskt ord, = och ett svenskt"));
        else if (cp1252::toUpper(fields[1].trimmed()) != QStringLiteral("SANT") && (fields.size() < 3 || fields[2].trimmed().isEmpty()))
            add(QStringLiteral("en luring behöver den rätta översättningen i fält 3"));
    } else if (!fields[0].trimmed().endsWith(QLatin1Char('s'), Qt::CaseInsensitive)) {
        add(QStringLiteral("ordet i fält 1 slutar inte på s"));
    }
}

// A multiple-choice item: one gap, and a gap word short enough for its button.
template <typename Add>
QString checkChoiceItem(const QStringList &fields, Add add)
{
    const QString sentence = fields.value(0);
    if (sentence.count(QLatin1Char('<')) != 1 || sentence.count(QLatin1Char('>')) != 1) {
        add(QStringLiteral("meningen ska ha exakt en lucka <…>"));
        return {};
    }
    const QString gap = sentence.section(QLatin1Char('<'), 1).section(QLatin1Char('>'), 0, 0);
    if (gap.isEmpty())
        add(QStringLiteral("luckan är tom"));
    else if (gap.size() > kMaxChoiceWord)
        add(QStringLiteral("luckordet \"%1\" har %2 tecken (högst %3)").arg(gap).arg(gap.size()).arg(kMaxChoiceWord));
    return gap;
}

} // namespace

// The crazy text's stories: "$Title", text lines with gaps "#1", "#2", "#3",
// a line "#" after each story; at most ten gaps of a kind a story.
void checkCrazyText(const QStringList &lines, CheckResult &r)
{
    constexpr int kGapsOfAKind = 10;
    bool inStory = false;
    std::array<int, 4> gaps{};
    int titleLine = 0;
    auto endStory = [&](int line) {
        for (int kind = 1; kind <= 3; ++kind)
            if (gaps[std::size_t(kind)] > kGapsOfAKind)
                r.findings.push_back({titleLine, QStringLiteral("berättelsen har %1 luckor av sort %2 (högst %3)")
                                                     .arg(gaps[std::size_t(kind)]).arg(kind).arg(kGapsOfAKind)});
        Q_UNUSED(line);
        gaps.fill(0);
        inStory = false;
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const int n = i + 1;
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char(';')) || line.startsWith(QStringLiteral("$\u00A7")) || line.startsWith(QStringLiteral("$%"))) {
            r.findings.push_back({n, QStringLiteral("Stolliga texten visar varje $-rad som en titel: inga kommentarer eller instruktioner")});
            continue;
        }
        if (line == QLatin1String("#")) {
            if (!inStory)
                r.findings.push_back({n, QStringLiteral("\"#\" utan en berättelse före")});
            endStory(n);
            continue;
        }
        if (line.startsWith(QLatin1Char('$'))) {
            if (inStory)
                r.findings.push_back({n, QStringLiteral("ny titel innan berättelsen före har slutat med en rad \"#\"")});
            endStory(n);
            inStory = true;
            titleLine = n;
            ++r.itemCount;
        } else if (!inStory) {
            r.findings.push_back({n, QStringLiteral("text utan titel ($) före")});
            continue;
        }
        for (int at = line.indexOf(QLatin1Char('#')); at >= 0; at = line.indexOf(QLatin1Char('#'), at + 1)) {
            const QChar kind = at + 1 < line.size() ? line[at + 1] : QChar();
            if (kind < QLatin1Char('1') || kind > QLatin1Char('3')) {
                r.findings.push_back({n, QStringLiteral("\"#\" ska följas av 1, 2 eller 3")});
                break;
            }
            ++gaps[std::size_t(kind.digitValue())];
        }
    }
    if (inStory)
        r.findings.push_back({titleLine, QStringLiteral("den sista berättelsen slutar inte med en rad \"#\"")});
    endStory(int(lines.size()));
}

// The story generator's three sections of sentence parts, each closed by "#";
// a section needs the sentences of a whole round (21), or the remarks and the
// end never come.
void checkStoryParts(const QStringList &lines, CheckResult &r)
{
    constexpr int kSections = 3, kRound = 21;
    int section = 0, entries = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const int n = i + 1;
        // The generator passes over lines of blanks, and ends a list only at a "#" alone.
        if (line.trimmed().isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('$')) || line.startsWith(QLatin1Char(';'))) {
            r.findings.push_back({n, QStringLiteral("berättelsemaskinen läser varje rad som en del av en mening: inga $- eller ;-rader")});
            continue;
        }
        if (line != QLatin1String("#") && line.trimmed() == QLatin1String("#")) {
            r.findings.push_back({n, QStringLiteral("raden har blanksteg runt \"#\" och blir en del av en mening: skriv # ensamt på raden")});
            continue;
        }
        if (section >= kSections) {
            r.findings.push_back({n, QStringLiteral("text efter den tredje raden \"#\"")});
            break;
        }
        if (line == QLatin1String("#")) {
            if (entries < kRound)
                r.findings.push_back({n, QStringLiteral("del %1 har %2 rader; den behöver minst %3").arg(section + 1).arg(entries).arg(kRound)});
            ++section;
            entries = 0;
            continue;
        }
        ++entries;
        ++r.itemCount;
    }
    if (section < kSections)
        r.findings.push_back({0, QStringLiteral("filen har %1 delar som slutar med \"#\"; den ska ha %2").arg(section).arg(kSections)});
}

// The story starters: three lines each, then "#".
void checkStarters(const QStringList &lines, CheckResult &r)
{
    constexpr int kStarterLines = 3;
    int inStarter = 0, first = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const int n = i + 1;
        if (line.startsWith(QLatin1Char('$')) || line.startsWith(QLatin1Char(';'))) {
            r.findings.push_back({n, QStringLiteral("inledningarna visar varje rad: inga $- eller ;-rader")});
            continue;
        }
        if (line == QLatin1String("#")) {
            if (inStarter != kStarterLines)
                r.findings.push_back({first ? first : n, QStringLiteral("inledningen har %1 rader; den ska ha %2").arg(inStarter).arg(kStarterLines)});
            ++r.itemCount;
            inStarter = 0;
            first = 0;
            continue;
        }
        if (!first)
            first = n;
        ++inStarter;
    }
    if (inStarter > 0 && !(inStarter == 1 && lines.constLast().isEmpty()))
        r.findings.push_back({first, QStringLiteral("den sista inledningen slutar inte med en rad \"#\"")});
}

// Lines the reading activities show as they stand: no header or comment lines.
void refuseHeaderLines(const QStringList &lines, const QString &what, CheckResult &r)
{
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(QLatin1Char('$')) || lines[i].startsWith(QLatin1Char(';')))
            r.findings.push_back({i + 1, what + QStringLiteral(" visar varje rad: inga $- eller ;-rader")});
}

// The stories to reveal: at most seven rows, 49 word places, 30 letters a word.
void checkRevealStories(const QStringList &lines, CheckResult &r)
{
    refuseHeaderLines(lines, QStringLiteral("Avslöja"), r);
    int first = 1; // the story's first line
    const QList<QStringList> stories = services::revealStories(lines);
    for (const QStringList &story : stories) {
        const services::RevealStory parsed = services::parseRevealStory(story);
        if (story.size() > services::kRevealRows)
            r.findings.push_back({first, QStringLiteral("berättelsen har %1 rader (högst %2)").arg(story.size()).arg(services::kRevealRows)});
        if (parsed.placesUsed > services::kRevealPlaces)
            r.findings.push_back({first, QStringLiteral("berättelsen behöver %1 ordplatser (högst %2: sju rader med sju ord)")
                                             .arg(parsed.placesUsed).arg(services::kRevealPlaces)});
        if (parsed.longWords > 0)
            r.findings.push_back({first, QStringLiteral("ett ord är längre än %1 tecken").arg(services::kRevealWordLength)});
        if (parsed.countedWords == 0)
            r.findings.push_back({first, QStringLiteral("berättelsen har inga ord")});
        for (const services::RevealWord &w : parsed.words)
            if (w.written.endsWith(QLatin1Char('-')) && w.written != QLatin1String("-"))
                r.findings.push_back({first, QStringLiteral("ordet \"%1\" slutar med bindestreck och kan inte visas").arg(w.written)});
        first += int(story.size()) + 1;
        ++r.itemCount;
    }
    for (int i = first - 1; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty()) {
            r.findings.push_back({i + 1, QStringLiteral("den sista berättelsen slutar inte med en rad \"#\"")});
            break;
        }
}

// The texts to read at a pace: at most 29 lines of 80 characters, no empty line inside.
void checkSpeedTexts(const QStringList &lines, CheckResult &r)
{
    refuseHeaderLines(lines, QStringLiteral("Lästräningen"), r);
    int inText = 0, first = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const int n = i + 1;
        if (line == QLatin1String("#")) {
            if (inText == 0)
                r.findings.push_back({n, QStringLiteral("\"#\" utan en text före")});
            else if (inText > services::kSpeedMaxLines)
                r.findings.push_back({first, QStringLiteral("texten har %1 rader (högst %2)").arg(inText).arg(services::kSpeedMaxLines)});
            else
                ++r.itemCount;
            inText = 0;
            first = 0;
            continue;
        }
        if (line.isEmpty()) {
            if (inText > 0 || i + 1 < lines.size())
                r.findings.push_back({n, QStringLiteral("tom rad: den avslutar texten och resten läses aldrig")});
            continue;
        }
        if (!first)
            first = n;
        ++inText;
        if (line.size() > services::kSpeedLineLength)
            r.findings.push_back({n, QStringLiteral("raden har %1 tecken; bara %2 läses").arg(line.size()).arg(services::kSpeedLineLength)});
        if (line.contains(QStringLiteral("  ")) || line.startsWith(QLatin1Char(' ')) || line.endsWith(QLatin1Char(' ')))
            r.findings.push_back({n, QStringLiteral("orden ska skiljas med ett mellanslag, utan mellanslag först eller sist")});
        if (line.contains(QLatin1Char('\t')))
            r.findings.push_back({n, QStringLiteral("tabbtecken i texten")});
    }
    if (inText > 0)
        r.findings.push_back({first, QStringLiteral("den sista texten slutar inte med en rad \"#\"")});
}

// The horoscopes are read by physical line: each sign's block, then its three
// closing lines ("$"). One line too many or too few shifts every later sign.
void checkHoroscope(const QStringList &lines, CheckResult &r)
{
    if (lines.size() < services::kHoroscopeFileLines)
        r.findings.push_back({0, QStringLiteral("filen har %1 rader; tecknens block och slutrader behöver %2")
                                     .arg(lines.size()).arg(services::kHoroscopeFileLines)});
    for (const services::ZodiacSign &z : services::kZodiac) {
        const QString sign = QString::fromLatin1(z.name);
        for (int n = z.firstLine; n <= z.lastLine && n <= lines.size(); ++n) {
            const QString &line = lines[n - 1];
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('$')) || line.startsWith(QLatin1Char(';')))
                r.findings.push_back({n, QStringLiteral("rad %1 hör till blocket för %2 och ska vara en mening, inte tom eller en $- eller ;-rad")
                                             .arg(n).arg(sign)});
            else
                ++r.itemCount;
        }
        for (int n = z.lastLine + 1; n <= z.lastLine + services::kHoroscopeClosingLines && n <= lines.size(); ++n)
            if (!lines[n - 1].startsWith(QLatin1Char('$')) || lines[n - 1].size() < 2)
                r.findings.push_back({n, QStringLiteral("rad %1 ska vara en av de tre slutraderna för %2 och börja med \"$\"").arg(n).arg(sign)});
    }
}

// The horoscope's word list: English#Swedish on every line.
void checkWordPairs(const QStringList &lines, CheckResult &r)
{
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QLatin1Char('#'));
        if (lines[i].isEmpty() && i + 1 == lines.size())
            break;
        if (f.size() != 2 || f[0].trimmed().isEmpty() || f[1].trimmed().isEmpty())
            r.findings.push_back({i + 1, QStringLiteral("raden ska vara engelskt ord#svenskt ord")});
        else
            ++r.itemCount;
    }
}

// A story text: the lines as the form shows them must be there, and no empty line before the last.
void checkStoryText(const QStringList &lines, CheckResult &r)
{
    for (int i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].trimmed().isEmpty())
            r.findings.push_back({i + 1, QStringLiteral("tom rad i texten (bara den sista raden får vara tom)")});
    const QStringList shown = services::adjustStoryLines(lines);
    int words = 0;
    for (const QString &l : shown)
        words += int(l.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
    r.itemCount = words;
    if (words == 0)
        r.findings.push_back({0, QStringLiteral("texten är tom")});
}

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
        const QString stored = scramble && !line.isEmpty() ? services::kryptrad(line) : line;
        if (stored != line && services::dekryptrad(stored) != line) {
            // The scrambling leaves a byte alone when the result would be a
            // control character, so a tab (or another control character) far
            // enough into a line comes back as another character.
            int at = 0;
            const QString back = services::dekryptrad(stored);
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
    const QString base = QFileInfo(fileName).fileName();
    const int program = core::programNumberOf(base);
    const int fillIn = core::fillInLayout(program);
    const std::string_view form = core::formOf(program);
    // Picture-show items, and questions with two answers, leave a field empty.
    const bool emptyFieldsAllowed = files::matchesPattern(base, QStringLiteral("BRL21[45]*.DAT")) || form == "TInseTxt";

    const bool wordList = files::matchesPattern(base, QStringLiteral("*.RE1")) || files::matchesPattern(base, QStringLiteral("*.RE2"))
                          || files::matchesPattern(base, QStringLiteral("*.RE3"));
    const int headerWindow = wordList ? kWordListHeaderWindow : kHeaderWindow;
    std::array<int, kXactLevels + 1> levelItems{}; // X-act: the items of each level

    if (form == "TStorygin" || form == "Tberaetta") {
        if (form == "TStorygin")
            checkStoryParts(lines, r);
        else
            checkStarters(lines, r);
        if (r.itemCount == 0)
            r.findings.push_back({0, QStringLiteral("filen är tom")});
        return r;
    }
    if (files::matchesPattern(base, QStringLiteral("*.LAS"))) {
        checkStoryText(lines, r);
        return r;
    }
    if (files::matchesPattern(base, QStringLiteral("*.ORD"))) {
        checkWordPairs(lines, r);
        if (r.itemCount == 0)
            r.findings.push_back({0, QStringLiteral("ordlistan är tom")});
        return r;
    }
    if (form == "Tavsloj" || form == "TSpeed" || form == "Thoroskop") {
        if (form == "Tavsloj")
            checkRevealStories(lines, r);
        else if (form == "TSpeed")
            checkSpeedTexts(lines, r);
        else
            checkHoroscope(lines, r);
        if (r.itemCount == 0)
            r.findings.push_back({0, QStringLiteral("filen har inga texter")});
        return r;
    }
    if (form == "TPrank") {
        checkCrazyText(lines, r);
        if (r.itemCount == 0)
            r.findings.push_back({0, QStringLiteral("filen har inga berättelser")});
        return r;
    }

    int firstItem = 0;
    QStringList gapWords; // a multiple-choice file's distinct gap words, upper-cased
    QStringList beWords;  // the same for the Be-game
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const int n = i + 1;
        auto add = [&](const QString &t) { r.findings.push_back({n, t}); };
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
            // The Be-game makes a button of every line it reads.
            if (form == "TSEIN")
                add(QStringLiteral("Be-spelet gör en tom svarsknapp av en rubrikrad: skriv kommentarer med ;"));
            if (firstItem)
                add(QStringLiteral("rubrikrad efter första uppgiften (rad %1)").arg(firstItem));
            else if (n > headerWindow)
                add(QStringLiteral("rubrikrad efter rad %1 läses inte om när övningen öppnas igen").arg(headerWindow));
            const bool special = line.size() > 1 && (line[1] == QChar(0x00A7) || line[1] == QLatin1Char('%'));
            const QString body = line.mid(special ? 2 : 1);
            if (body.size() > kMaxHeaderText)
                add(QStringLiteral("rubriktexten har %1 tecken (högst %2)").arg(body.size()).arg(kMaxHeaderText));
            continue;
        }
        if (!isItem(line))
            continue;
        ++r.itemCount;
        if (!firstItem)
            firstItem = n;
        if (line.size() > kMaxItemLine)
            add(QStringLiteral("raden har %1 tecken (högst %2)").arg(line.size()).arg(kMaxItemLine));
        const QStringList fields = line.split(QLatin1Char('#'));
        if (fillIn)
            checkFillInItem(line, fillIn, add);
        else if (wordList)
            checkTypedItem(fields, 2, kWordFormAnswer, add);
        else if (form == "TStegran") {
            // "7tjugoett#twenty-one": the level, then the question and its answers.
            int digits = 0;
            while (digits < 2 && digits < line.size() && line[digits] >= QLatin1Char('0') && line[digits] <= QLatin1Char('9'))
                ++digits;
            const int level = line.left(digits).toInt();
            if (digits == 0 || level < 1 || level > kXactLevels)
                add(QStringLiteral("raden ska börja med sin nivå, 1 till %1").arg(kXactLevels));
            else if (line.size() > digits && line[digits].isDigit())
                add(QStringLiteral("frågan får inte börja med en siffra (den läses som en del av nivån)"));
            else {
                ++levelItems[static_cast<std::size_t>(level)];
                checkTypedItem(line.mid(digits).split(QLatin1Char('#')), 2, kXactAnswer, add);
            }
        }
        else if (form == "TSKRIV" || form == "TBilden")
            // A test that asks the other way round shows field 2 and has field 1 typed.
            checkTypedItem(fields, 2, kWordFormAnswer, add, core::hasRule(program, core::SwappedFields) ? 1u : 0u);
        else if (form == "TDiktam")
            // What the pupil hears or sees is typed in full into a box of 45 characters.
            checkTypedItem(fields, 1, kWordFormAnswer, add);
        else if (form == "TBildvis") {
            // The right name, one or two wrong ones, the Swedish word.
            if (fields.size() < 2 || fields[0].trimmed().isEmpty() || fields[1].trimmed().isEmpty())
                add(QStringLiteral("det rätta namnet och minst ett felaktigt behövs"));
            else if (fields.size() > 4)
                add(QStringLiteral("%1 fält: rätt namn, två felaktiga och det svenska ordet är högst fyra").arg(fields.size()));
            else if (fields.size() >= 3 && !fields[2].trimmed().isEmpty()
                     && (fields[2].trimmed() == fields[0].trimmed() || fields[2].trimmed() == fields[1].trimmed()))
                add(QStringLiteral("samma namn står två gånger"));
            else if (fields[0].trimmed() == fields[1].trimmed())
                add(QStringLiteral("samma namn står två gånger"));
            else if (r.itemCount > kPicturedItems)
                add(QStringLiteral("uppgift %1 har ingen bild: bara de %2 första har bilder").arg(r.itemCount).arg(kPicturedItems));
        }
        else if (form == "Tskriv2")
            checkTypedItem(fields, 3, kComparisonAnswer, add);
        else if (form == "TInseTxt") {
            // The question, the right answer, one or two wrong ones.
            if (fields.size() < 3 || fields.size() > 4 || fields[0].trimmed().isEmpty() || fields[1].trimmed().isEmpty()
                || fields[2].trimmed().isEmpty())
                add(QStringLiteral("raden ska vara fråga#rätt svar#fel svar#(ett andra fel svar)"));
            else {
                QStringList answers;
                for (int f = 1; f < fields.size(); ++f)
                    if (!fields[f].trimmed().isEmpty())
                        answers << cp1252::toUpper(fields[f].trimmed());
                answers.removeDuplicates();
                if (answers.size() < fields.size() - 1 - (fields.size() == 4 && fields[3].trimmed().isEmpty() ? 1 : 0))
                    add(QStringLiteral("samma svar står två gånger"));
            }
        }
        else if (form == "TKlockan")
            checkTypedItem(fields, 1, kClockAnswer, add);
        else if (form == "TPassAkt" || program == 41031 || program == 41032) {
            const int before = int(r.findings.size());
            checkClickItem(fields, add);
            if (core::hasRule(program, core::FileOrderOptions) && int(r.findings.size()) == before)
                checkTenseItem(fields, add);
        }
        else if (program == 41033)
            checkTypedItem(fields, 2, kWordFormAnswer, add);
        else if (form == "TFalska")
            checkCountingItem(program, fields, add);
        else if (form == "TSEIN") {
            if (const QString gap = checkBeGameItem(line, add); !gap.isEmpty()) {
                const QString key = cp1252::toUpper(gap);
                if (!beWords.contains(key)) {
                    beWords << key;
                    if (beWords.size() == kBeGameButtons + 1)
                        add(QStringLiteral("luckordet \"%1\" är det %2:e olika: spelet har bara %3 knappar").arg(gap).arg(beWords.size()).arg(kBeGameButtons));
                }
            }
        }
        else if (form == "TFLERBAR") {
            // Every distinct gap word of the file is a button.
            if (const QString gap = checkChoiceItem(fields, add); !gap.isEmpty()) {
                const QString key = cp1252::toUpper(gap);
                if (!gapWords.contains(key)) {
                    gapWords << key;
                    if (gapWords.size() == kChoiceButtons + 1)
                        add(QStringLiteral("luckordet \"%1\" är det %2:e olika: det finns bara %3 knappar").arg(gap).arg(gapWords.size()).arg(kChoiceButtons));
                }
            }
        }
        // Answers chosen from rows have no alternatives: one marked so would be judged right.
        if ((form == "TBildvis" || form == "TInseTxt")
            && std::any_of(fields.begin(), fields.end(), [](const QString &f) { return f.startsWith(QLatin1Char('&')); }))
            add(QStringLiteral("alternativa svar (&) används inte i den här övningen"));
        checkAlternatives(fields, add);
        if (line.startsWith(QLatin1Char('#')))
            add(QStringLiteral("uppgiften börjar med # och får ett tomt första fält"));
        else if (!emptyFieldsAllowed) {
            const QStringList fields = line.split(QLatin1Char('#'));
            for (int f = 1; f < fields.size(); ++f)
                if (fields[f].trimmed().isEmpty()) {
                    add(QStringLiteral("fält %1 är tomt").arg(f + 1));
                    break;
                }
        }
    }
    if (form == "TStegran") {
        // The ladder ends at the first level without questions.
        int top = 0;
        while (top < kXactLevels && levelItems[static_cast<std::size_t>(top + 1)] > 0)
            ++top;
        for (int v = top + 2; v <= kXactLevels; ++v)
            if (levelItems[static_cast<std::size_t>(v)] > 0) {
                r.findings.push_back({0, QStringLiteral("nivå %1 har inga frågor, så stegen slutar vid nivå %2 och nivå %3 nås aldrig")
                                             .arg(top + 1).arg(top).arg(v)});
                break;
            }
        for (int v = 1; v <= kXactLevels; ++v)
            if (levelItems[static_cast<std::size_t>(v)] > kXactLevelItems)
                r.findings.push_back({0, QStringLiteral("nivå %1 har %2 frågor (högst %3)").arg(v).arg(levelItems[static_cast<std::size_t>(v)]).arg(kXactLevelItems)});
    }
    if (r.itemCount == 0)
        r.findings.push_back({0, QStringLiteral("filen har inga uppgifter")});
    else if (form == "TKlockan" && r.itemCount != kClockTimes)
        r.findings.push_back({0, QStringLiteral("klockan behöver exakt %1 uppgifter, en för var femte minut från 12.00 till 11.55; filen har %2")
                                     .arg(kClockTimes).arg(r.itemCount)});
    return r;
}

} // namespace dataformat
