#include "services/DataLayouts.h"

#include "services/Cp1252.h"
#include "services/DataFiles.h"
#include "services/ExerciseLayouts.h"
#include "services/FileLocation.h"
#include "services/ReadingTexts.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace layouts {
namespace {

// The answer boxes of the typed forms: the word form, the picture naming,
// the dictation, the word trainer and the Five share one size.
constexpr int kAnswerBox = 45;
constexpr int kComparisonBox = 40;
constexpr int kClockBox = 60;
constexpr int kXactBox = 80;
// The picture show's items that have pictures.
constexpr int kPicturedItems = 99;
// The questions one level of the X-act ladder may have.
constexpr int kXactLevelItems = 120;
// A word list's header lines stand among its first five lines.
constexpr int kWordListHeaderWindow = 5;
constexpr int kClockTimes = 144;
// The choice forms' buttons.
constexpr int kClickButtons = 7;
constexpr int kMaxClickOption = 30;
constexpr int kChoiceButtons = 12;
constexpr int kMaxChoiceWord = 11;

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

// The answers the pupil types must fit the box: the alternatives, and the
// required fields of `typed` (bit f for field f + 1; by default every
// required field but a first one, which is the question shown).
QString answerTooLong(const QStringList &fields, int required, int maxAnswer, unsigned typed = 0)
{
    if (typed == 0)
        typed = required > 1 ? ((1u << required) - 1) & ~1u : 1u;
    for (int f = 0; f < fields.size(); ++f) {
        if (f < required ? !(typed & (1u << f)) : !fields[f].startsWith(QLatin1Char('&')))
            continue;
        const QString answer = fields[f].startsWith(QLatin1Char('&')) ? fields[f].mid(1) : fields[f];
        if (answer.size() > maxAnswer)
            return QStringLiteral("svaret i fält %1 har %2 tecken, men rutan tar bara %3").arg(f + 1).arg(answer.size()).arg(maxAnswer);
    }
    return {};
}

// The fields a form reads before its alternatives, each required: the
// question and answer of a word form, the word and its two forms in the
// comparison form, the time as it is said on the clock; and the answers
// typed must fit the box.
template <typename Add>
void checkTypedItem(const QStringList &fields, int required, int maxAnswer, Add add, unsigned typed = 0)
{
    for (int f = 0; f < required; ++f)
        if (f >= fields.size() || fields[f].trimmed().isEmpty() || fields[f].startsWith(QLatin1Char('&'))) {
            add(QStringLiteral("fält %1 saknas (uppgiften behöver %2 fält före alternativen)").arg(f + 1).arg(required));
            return;
        }
    if (const QString fault = answerTooLong(fields, required, maxAnswer, typed); !fault.isEmpty())
        add(fault);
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
// translation") or of the duel ("word ending in s#z|other"): field 2 says
// whether the line counts.
template <typename Add>
bool checkCountingField(const QStringList &fields, Add add)
{
    if (fields.size() < 2 || fields[1].trimmed().isEmpty()) {
        add(QStringLiteral("fält 2 saknas: det säger om raden räknas"));
        return false;
    }
    return true;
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


// The crazy text's stories: "$Title", text lines with gaps "#1", "#2", "#3",
// a line "#" after each story; at most ten gaps of a kind a story.
void checkCrazyText(const QStringList &lines, Findings &r)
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
void checkStoryParts(const QStringList &lines, Findings &r)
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
void checkStarters(const QStringList &lines, Findings &r)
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
void refuseHeaderLines(const QStringList &lines, const QString &what, Findings &r)
{
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(QLatin1Char('$')) || lines[i].startsWith(QLatin1Char(';')))
            r.findings.push_back({i + 1, what + QStringLiteral(" visar varje rad: inga $- eller ;-rader")});
}

// The stories to reveal: at most seven rows, 49 word places, 30 letters a word.
void checkRevealStories(const QStringList &lines, Findings &r)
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
void checkSpeedTexts(const QStringList &lines, Findings &r)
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
void checkHoroscope(const QStringList &lines, Findings &r)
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
void checkWordPairs(const QStringList &lines, Findings &r)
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
void checkStoryText(const QStringList &lines, Findings &r)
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

// ---- The item checks of each layout ----

using core::ItemLayout;

// The fields the pupil types into the box: the word form asked the other way
// round shows field 2 and has field 1 typed.
unsigned typedFields(const DataLayout &layout, int program)
{
    return layout.id == ItemLayout::WordForm && core::hasRule(program, core::SwappedFields) ? 1u : 0u;
}

// An alternative that only writes another answer of the item with a capital
// first letter, in a file whose form takes that capital anyway: a field spent
// on nothing, where a real alternative could stand.
void checkCapitalCopies(const DataLayout &layout, const QStringList &fields, const AddFinding &add)
{
    if (!services::forgivesCapitalFirstLetter(layout.comparison))
        return;
    int first = 0;
    while (first < fields.size() && !fields[first].startsWith(QLatin1Char('&')))
        ++first;
    const auto plain = [](QString f) {
        f = f.trimmed();
        return f.startsWith(QLatin1Char('&')) ? f.mid(1) : f;
    };
    for (int a = first; a < fields.size(); ++a) {
        const QString alternative = plain(fields[a]);
        for (int o = 0; o < fields.size(); ++o) {
            const QString other = plain(fields[o]);
            if (o == a || other.isEmpty() || other.front() == alternative.front())
                continue;
            if (cp1252::toUpper(other.front()) == alternative.front() && other.mid(1) == alternative.mid(1)) {
                add(QStringLiteral("alternativet \"%1\" i fält %2 är \"%3\" med stor första bokstav, som övningen ändå "
                                   "godtar: stryk det eller skriv ett annat svar där")
                        .arg(alternative).arg(a + 1).arg(other));
                break;
            }
        }
    }
}

void typedItem(const DataLayout &layout, const QString &, const QStringList &fields, ItemTally &tally, const AddFinding &add)
{
    checkTypedItem(fields, layout.requiredFields, layout.answerLimit, add, typedFields(layout, tally.program));
    checkCapitalCopies(layout, fields, add);
}

void fillInItem(const DataLayout &, const QString &line, const QStringList &, ItemTally &tally, const AddFinding &add)
{
    checkFillInItem(line, std::max(1, core::fillInLayout(tally.program)), add);
}

// "7tjugoett#twenty-one": the level, then the question and its answers.
void xactItem(const DataLayout &layout, const QString &line, const QStringList &, ItemTally &tally, const AddFinding &add)
{
    int digits = 0;
    while (digits < 2 && digits < line.size() && line[digits] >= QLatin1Char('0') && line[digits] <= QLatin1Char('9'))
        ++digits;
    const int level = line.left(digits).toInt();
    if (digits == 0 || level < 1 || level > kXactLevels)
        add(QStringLiteral("raden ska börja med sin nivå, 1 till %1").arg(kXactLevels));
    else if (line.size() > digits && line[digits].isDigit())
        add(QStringLiteral("frågan får inte börja med en siffra (den läses som en del av nivån)"));
    else {
        ++tally.levelItems[static_cast<std::size_t>(level)];
        const QStringList fields = line.mid(digits).split(QLatin1Char('#'));
        checkTypedItem(fields, layout.requiredFields, layout.answerLimit, add);
        checkCapitalCopies(layout, fields, add);
    }
}

// The ladder ends at the first level without questions.
void xactLadder(const ItemTally &tally, Findings &r)
{
    int top = 0;
    while (top < kXactLevels && tally.levelItems[static_cast<std::size_t>(top + 1)] > 0)
        ++top;
    for (int v = top + 2; v <= kXactLevels; ++v)
        if (tally.levelItems[static_cast<std::size_t>(v)] > 0) {
            r.findings.push_back({0, QStringLiteral("nivå %1 har inga frågor, så stegen slutar vid nivå %2 och nivå %3 nås aldrig")
                                         .arg(top + 1).arg(top).arg(v)});
            break;
        }
    for (int v = 1; v <= kXactLevels; ++v)
        if (tally.levelItems[static_cast<std::size_t>(v)] > kXactLevelItems)
            r.findings.push_back({0, QStringLiteral("nivå %1 har %2 frågor (högst %3)").arg(v).arg(tally.levelItems[static_cast<std::size_t>(v)]).arg(kXactLevelItems)});
}

// The right name, one or two wrong ones, the Swedish word.
void pictureShowItem(const DataLayout &, const QString &, const QStringList &fields, ItemTally &tally, const AddFinding &add)
{
    if (fields.size() < 2 || fields[0].trimmed().isEmpty() || fields[1].trimmed().isEmpty())
        add(QStringLiteral("det rätta namnet och minst ett felaktigt behövs"));
    else if (fields.size() > 4)
        add(QStringLiteral("%1 fält: rätt namn, två felaktiga och det svenska ordet är högst fyra").arg(fields.size()));
    else if (fields.size() >= 3 && !fields[2].trimmed().isEmpty()
             && (fields[2].trimmed() == fields[0].trimmed() || fields[2].trimmed() == fields[1].trimmed()))
        add(QStringLiteral("samma namn står två gånger"));
    else if (fields[0].trimmed() == fields[1].trimmed())
        add(QStringLiteral("samma namn står två gånger"));
    else if (tally.items > kPicturedItems)
        add(QStringLiteral("uppgift %1 har ingen bild: bara de %2 första har bilder").arg(tally.items).arg(kPicturedItems));
}

// The question, the right answer, one or two wrong ones.
void comprehensionItem(const DataLayout &, const QString &, const QStringList &fields, ItemTally &, const AddFinding &add)
{
    if (fields.size() < 3 || fields.size() > 4 || fields[0].trimmed().isEmpty() || fields[1].trimmed().isEmpty()
        || fields[2].trimmed().isEmpty()) {
        add(QStringLiteral("raden ska vara fråga#rätt svar#fel svar#(ett andra fel svar)"));
        return;
    }
    QStringList answers;
    for (int f = 1; f < fields.size(); ++f)
        if (!fields[f].trimmed().isEmpty())
            answers << cp1252::toUpper(fields[f].trimmed());
    answers.removeDuplicates();
    if (answers.size() < fields.size() - 1 - (fields.size() == 4 && fields[3].trimmed().isEmpty() ? 1 : 0))
        add(QStringLiteral("samma svar står två gånger"));
}

void clickItem(const DataLayout &, const QString &, const QStringList &fields, ItemTally &tally, const AddFinding &add)
{
    bool found = false;
    checkClickItem(fields, [&](const QString &t) { found = true; add(t); });
    if (!found && core::hasRule(tally.program, core::FileOrderOptions))
        checkTenseItem(fields, add);
}

void falseFriendItem(const DataLayout &, const QString &, const QStringList &fields, ItemTally &, const AddFinding &add)
{
    if (!checkCountingField(fields, add))
        return;
    if (!fields[0].contains(QLatin1Char('=')))
        add(QStringLiteral("fält 1 behöver ett engelskt ord, = och ett svenskt"));
    else if (cp1252::toUpper(fields[1].trimmed()) != QStringLiteral("SANT") && (fields.size() < 3 || fields[2].trimmed().isEmpty()))
        add(QStringLiteral("en luring behöver den rätta översättningen i fält 3"));
}

void duelItem(const DataLayout &, const QString &, const QStringList &fields, ItemTally &, const AddFinding &add)
{
    if (checkCountingField(fields, add) && !fields[0].trimmed().endsWith(QLatin1Char('s'), Qt::CaseInsensitive))
        add(QStringLiteral("ordet i fält 1 slutar inte på s"));
}

// Every distinct gap word of the file is a button.
void countButton(const QString &gap, int buttons, ItemTally &tally, const AddFinding &add, const char16_t *whose)
{
    const QString key = cp1252::toUpper(gap);
    if (tally.distinctWords.contains(key))
        return;
    tally.distinctWords << key;
    if (tally.distinctWords.size() == buttons + 1)
        add(QStringLiteral("luckordet \"%1\" är det %2:e olika: %3 bara %4 knappar")
                .arg(gap).arg(tally.distinctWords.size()).arg(QString::fromUtf16(whose)).arg(buttons));
}

void beGameItem(const DataLayout &, const QString &line, const QStringList &, ItemTally &tally, const AddFinding &add)
{
    if (const QString gap = checkBeGameItem(line, add); !gap.isEmpty())
        countButton(gap, kBeGameButtons, tally, add, u"spelet har");
}

void choiceItem(const DataLayout &, const QString &, const QStringList &fields, ItemTally &tally, const AddFinding &add)
{
    if (const QString gap = checkChoiceItem(fields, add); !gap.isEmpty())
        countButton(gap, kChoiceButtons, tally, add, u"det finns");
}

void clockTimes(const ItemTally &tally, Findings &r)
{
    if (tally.items > 0 && tally.items != kClockTimes)
        r.findings.push_back({0, QStringLiteral("klockan behöver exakt %1 uppgifter, en för var femte minut från 12.00 till 11.55; filen har %2")
                                     .arg(kClockTimes).arg(tally.items)});
}

// ---- What makes a form skip an item, in the form's own words ----

QStringList fieldsOf(const QString &plain) { return plain.split(QLatin1Char('#')); }
bool blank(const QStringList &f, int i) { return f.size() <= i || f[i].trimmed().isEmpty(); }
bool missing(const QStringList &f, int i) { return blank(f, i) || f[i].startsWith(QLatin1Char('&')); }

QString fillInMissing(const QString &plain, int program)
{
    return layouts::fillInItemFault(plain, std::max(1, core::fillInLayout(program)));
}
QString wordFormMissing(const QString &plain, int)
{
    const QStringList f = fieldsOf(plain);
    return blank(f, 0) || missing(f, 1) ? QStringLiteral("frågan eller svaret saknas") : QString();
}
QString wordListMissing(const QString &plain, int)
{
    const QStringList f = fieldsOf(plain);
    return blank(f, 0) || missing(f, 1) ? QStringLiteral("ordet eller översättningen saknas") : QString();
}
QString comparisonMissing(const QString &plain, int)
{
    const QStringList f = fieldsOf(plain);
    return missing(f, 0) || missing(f, 1) || missing(f, 2) ? QStringLiteral("ordet eller ett av de två svaren saknas") : QString();
}
QString clockMissing(const QString &plain, int)
{
    return missing(fieldsOf(plain), 0) ? QStringLiteral("svaret saknas") : QString();
}
QString dictationMissing(const QString &plain, int)
{
    return blank(fieldsOf(plain), 0) ? QStringLiteral("texten att skriva saknas") : QString();
}
QString clickMissing(const QString &plain, int)
{
    const QStringList f = fieldsOf(plain);
    return f.size() < 3 || blank(f, 0) || blank(f, 1) ? QStringLiteral("meningen eller alternativen saknas") : QString();
}
QString choiceMissing(const QString &plain, int)
{
    const QString sentence = plain.section(QLatin1Char('#'), 0, 0);
    if (sentence.count(QLatin1Char('<')) != 1 || sentence.count(QLatin1Char('>')) != 1 || services::markedParts(sentence)[1].isEmpty())
        return QStringLiteral("meningen har inte exakt en lucka");
    return {};
}
QString pictureShowMissing(const QString &plain, int)
{
    const QStringList f = fieldsOf(plain);
    return blank(f, 0) || blank(f, 1) ? QStringLiteral("namnet eller ett felaktigt namn saknas") : QString();
}
QString comprehensionMissing(const QString &plain, int)
{
    const QStringList f = fieldsOf(plain);
    return blank(f, 0) || blank(f, 1) || blank(f, 2) ? QStringLiteral("frågan, det rätta svaret eller ett felaktigt svar saknas") : QString();
}

// ---- The descriptors ----

DataLayout itemLines(ItemLayout id)
{
    DataLayout l;
    l.id = id;
    return l;
}

DataLayout textLayout(ItemLayout id, void (*checkLines)(const QStringList &, Findings &), const char16_t *noItems)
{
    DataLayout l;
    l.id = id;
    l.checkLines = checkLines;
    l.noItems = noItems;
    return l;
}

DataLayout typedLayout(ItemLayout id, int requiredFields, int answerLimit, QString (*missingFields)(const QString &, int),
                       services::Comparison comparison)
{
    DataLayout l;
    l.id = id;
    l.comparison = comparison;
    l.requiredFields = requiredFields;
    l.answerLimit = answerLimit;
    l.checkItem = typedItem;
    l.missingFields = missingFields;
    return l;
}

const std::vector<DataLayout> &allLayouts()
{
    static const std::vector<DataLayout> layouts = [] {
        std::vector<DataLayout> v;
        constexpr auto anyCase = services::Comparison::AnyLetterCaseButOuterPunctuation;
        constexpr auto capitalFree = services::Comparison::CapitalFirstLetterFree;
        v.push_back(itemLines(ItemLayout::NoLayout));

        DataLayout fillIn = itemLines(ItemLayout::FillIn);
        fillIn.checkItem = fillInItem;
        fillIn.missingFields = fillInMissing;
        fillIn.nature = ItemNature::FillIn;
        v.push_back(fillIn);

        // Word forms, comparisons and dictation ignore letter case; the
        // clock, the word lists and X-act take a capital first letter only.
        v.push_back(typedLayout(ItemLayout::WordForm, 2, kAnswerBox, wordFormMissing, anyCase));
        v.push_back(typedLayout(ItemLayout::Comparison, 3, kComparisonBox, comparisonMissing, anyCase));
        DataLayout clock = typedLayout(ItemLayout::Clock, 1, kClockBox, clockMissing, capitalFree);
        clock.checkItems = clockTimes;
        v.push_back(clock);
        v.push_back(typedLayout(ItemLayout::Dictation, 1, kAnswerBox, dictationMissing, anyCase));
        DataLayout wordList = typedLayout(ItemLayout::WordList, 2, kAnswerBox, wordListMissing, capitalFree);
        wordList.headerWindow = kWordListHeaderWindow;
        v.push_back(wordList);

        DataLayout xact = typedLayout(ItemLayout::Xact, 2, kXactBox, nullptr, capitalFree);
        xact.checkItem = xactItem;
        xact.checkItems = xactLadder;
        v.push_back(xact);

        DataLayout click = itemLines(ItemLayout::ClickWord);
        click.checkItem = clickItem;
        click.missingFields = clickMissing;
        click.nature = ItemNature::Choice;
        v.push_back(click);

        DataLayout choice = itemLines(ItemLayout::MultipleChoice);
        choice.checkItem = choiceItem;
        choice.missingFields = choiceMissing;
        choice.nature = ItemNature::Choice;
        v.push_back(choice);

        // Picture-show items, and questions with two answers, leave a field
        // empty; their answers are chosen from rows.
        DataLayout pictures = itemLines(ItemLayout::PictureShow);
        pictures.checkItem = pictureShowItem;
        pictures.missingFields = pictureShowMissing;
        pictures.emptyFieldsAllowed = true;
        pictures.alternativesUsed = false;
        v.push_back(pictures);
        DataLayout comprehension = itemLines(ItemLayout::Comprehension);
        comprehension.checkItem = comprehensionItem;
        comprehension.missingFields = comprehensionMissing;
        comprehension.emptyFieldsAllowed = true;
        comprehension.alternativesUsed = false;
        v.push_back(comprehension);

        DataLayout falseFriends = itemLines(ItemLayout::FalseFriends);
        falseFriends.checkItem = falseFriendItem;
        v.push_back(falseFriends);
        DataLayout duel = itemLines(ItemLayout::Duel);
        duel.checkItem = duelItem;
        v.push_back(duel);
        DataLayout be = itemLines(ItemLayout::BeGame);
        be.checkItem = beGameItem;
        be.headersAreButtons = true;
        v.push_back(be);

        v.push_back(textLayout(ItemLayout::CrazyText, checkCrazyText, u"filen har inga berättelser"));
        v.push_back(textLayout(ItemLayout::StoryParts, checkStoryParts, u"filen är tom"));
        v.push_back(textLayout(ItemLayout::StoryStarters, checkStarters, u"filen är tom"));
        v.push_back(textLayout(ItemLayout::RevealStories, checkRevealStories, u"filen har inga texter"));
        v.push_back(textLayout(ItemLayout::SpeedTexts, checkSpeedTexts, u"filen har inga texter"));
        v.push_back(textLayout(ItemLayout::Horoscope, checkHoroscope, u"filen har inga texter"));
        v.push_back(textLayout(ItemLayout::StoryText, checkStoryText, nullptr));
        v.push_back(textLayout(ItemLayout::WordPairs, checkWordPairs, u"ordlistan är tom"));
        return v;
    }();
    return layouts;
}

// The files without a program number, by their extension.
struct fileKind_
{
    const char16_t *pattern;
    ItemLayout layout;
};
constexpr std::array<fileKind_, 5> kFileKinds = {{
    {u"*.RE1", ItemLayout::WordList},
    {u"*.RE2", ItemLayout::WordList},
    {u"*.RE3", ItemLayout::WordList},
    {u"*.LAS", ItemLayout::StoryText},
    {u"*.ORD", ItemLayout::WordPairs},
}};

} // namespace

const DataLayout &layoutOf(core::ItemLayout id)
{
    for (const DataLayout &l : allLayouts())
        if (l.id == id)
            return l;
    return allLayouts().front();
}

const DataLayout &layoutOfFile(const QString &fileName)
{
    const QString base = QFileInfo(fileName).fileName();
    for (const fileKind_ &k : kFileKinds)
        if (files::matchesPattern(base, QString::fromUtf16(k.pattern)))
            return layoutOf(k.layout);
    return layoutOfProgram(core::programNumberOf(base));
}

const DataLayout &layoutOfProgram(int programNumber)
{
    return layoutOf(core::itemLayoutOf(programNumber));
}

QString itemFault(int programNumber, const QString &plainLine)
{
    const DataLayout &layout = layoutOfProgram(programNumber);
    if (layout.missingFields)
        if (QString fault = layout.missingFields(plainLine, programNumber); !fault.isEmpty())
            return fault;
    if (layout.answerLimit > 0 && layout.requiredFields > 0)
        return answerTooLong(fieldsOf(plainLine), layout.requiredFields, layout.answerLimit, typedFields(layout, programNumber));
    return {};
}

std::function<QString(const QString &)> itemCheckOf(int programNumber)
{
    return [programNumber](const QString &plainLine) { return itemFault(programNumber, plainLine); };
}

int answerLimitOf(int programNumber)
{
    return layoutOfProgram(programNumber).answerLimit;
}

} // namespace layouts
