/*
 * Normalises item lines and HTML rules pages into comparable text and words, so that the builder's
 * cross-file checks can compare them. An item is a line of '#'-separated fields, and the first
 * field starting with '&' opens the accepted alternatives. itemKeys, answerSentences and
 * itemOnPage turn an item into normalised keys, sentences or runs of forms. pageText, pageWords
 * and pageSentences strip a page through plainText and words. wordDistance, nearlyShows and
 * showsAPart measure how close a page sentence comes to an item's, while pagesReachedFrom and
 * linkedPages find which pages to look at. No function keeps state beyond its static regular
 * expressions.
 */
#include "MaterialChecks.h"

#include "core/Catalogue.h"
#include "menus/MenuTable.h"
#include "menus/RulesViewer.h"
#include "vocabulary/SynonymList.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace materialchecks {
namespace {

// The marks normalised strips from both ends of a text. The apostrophe is not among them, so a
// leading or trailing apostrophe survives.
bool isEndMark(QChar c)
{
    return QStringLiteral(" .,!?;:-\"\u2013\u2014").contains(c);
}

} // namespace

// Maps curly quotes, acute and grave accents to straight ones, no-break spaces to spaces and the
// Unicode hyphens to '-' before lowering and collapsing white space, so text typed in either style
// compares equal. Example: "‘Hello’ , World! " becomes "'hello' , world!", then "'hello', world!"
// once the space before the comma goes, then "'hello', world" after the end marks are trimmed.
QString normalised(const QString &text)
{
    QString t = text;
    for (QChar &c : t) {
        switch (c.unicode()) {
        case 0x2018: case 0x2019: case 0x00B4: case 0x0060: c = QLatin1Char('\''); break;
        case 0x201C: case 0x201D: c = QLatin1Char('"'); break;
        case 0x00A0: c = QLatin1Char(' '); break;
        case 0x2010: case 0x2011: c = QLatin1Char('-'); break;
        default: break;
        }
    }
    t = t.toLower().simplified();
    static const QRegularExpression spaceBeforeMark(QStringLiteral(" ([.,!?;:])"));
    t.replace(spaceBeforeMark, QStringLiteral("\\1"));
    // Trims from both ends only, so marks inside the text stay. A text made only of marks, such as
    // "?!", gives an empty string.
    int b = 0, e = int(t.size());
    while (b < e && isEndMark(t[b]))
        ++b;
    while (e > b && isEndMark(t[e - 1]))
        --e;
    return t.mid(b, e - b);
}

// The bracket must hold no '(', ')', '<', '>' or '#', so one that wraps a gap or reaches into the
// next field is kept. Any other bracket is dropped wherever it stands, together with the white
// space before it. Example: "She <swims> (swim) daily" gives "She swims daily".
QString filledIn(const QString &line)
{
    // A hint is a bracket after a gap that holds no gap of its own.
    static const QRegularExpression hint(QStringLiteral("\\s*\\([^()<>#]*\\)"));
    QString t = line;
    t.replace(hint, QString());
    t.remove(QLatin1Char('<'));
    t.remove(QLatin1Char('>'));
    return t;
}

// Picks the fields that make the key: for layout 1 or 2 the field of that number, for a choice
// item or a one-field item the first field, and otherwise the first two joined by an arrow. A
// field that is empty or starts with '&' or '!' gives no key, and each key is added once. Example:
// the typed item "child#children" gives "child → children".
QStringList itemKeys(const QString &item, int layout, ItemKind kind)
{
    const QStringList fields = item.split(QLatin1Char('#'));
    QStringList keys;
    auto add = [&keys](const QString &field) {
        const QString f = field.trimmed();
        if (f.isEmpty() || f.startsWith(QLatin1Char('&')) || f.startsWith(QLatin1Char('!')))
            return;
        const QString k = normalised(filledIn(f));
        if (!k.isEmpty() && !keys.contains(k))
            keys << k;
    };
    if (layout == 1 || layout == 2) {
        // A fill-in item that lacks its answer-line field gives no key instead of reading past the
        // end.
        if (fields.size() >= layout)
            add(fields[layout - 1]);
    } else if (kind == ItemKind::Choice || fields.size() < 2) {
        add(fields.value(0));
    } else {
        const QString question = normalised(filledIn(fields[0].trimmed()));
        const QString answer = normalised(filledIn(fields[1].trimmed()));
        // Both halves must be non-empty, so an item with a blank answer gives no key.
        if (!question.isEmpty() && !answer.isEmpty())
            keys << question + QStringLiteral(" → ") + answer;
    }
    return keys;
}

namespace {

// A sentence with its gaps filled in by their answers, and once more for
// each alternative in each gap.
void addFilledIn(const QString &sentence, const QStringList &alternatives, QStringList &out)
{
    // Each version is filled in and normalised like any key, and a version that repeats an earlier
    // one is added once.
    auto add = [&out](const QString &text) {
        const QString k = normalised(filledIn(text));
        if (!k.isEmpty() && !out.contains(k))
            out << k;
    };
    add(sentence);
    static const QRegularExpression gap(QStringLiteral("<[^<>]*>"));
    // Each alternative replaces one gap at a time, and the other gaps keep their answers. The
    // inserted text carries no markers, and filledIn strips the markers of the remaining gaps.
    // Example: "He <swims> fast." with the alternative "swam" gives "he swims fast" and "he swam
    // fast".
    for (auto it = gap.globalMatch(sentence); it.hasNext();) {
        const auto m = it.next();
        for (const QString &alt : alternatives) {
            QString t = sentence;
            t.replace(m.capturedStart(), m.capturedLength(), alt);
            add(t);
        }
    }
}

} // namespace

QStringList answerSentences(const QString &item, int layout)
{
    const QStringList fields = item.split(QLatin1Char('#'));
    if (layout < 1 || layout > 2 || fields.size() < layout)
        return {};
    QStringList alternatives;
    bool alternative = false;
    for (const QString &f : fields) {
        alternative = alternative || f.trimmed().startsWith(QLatin1Char('&'));
        if (alternative)
            alternatives << f.trimmed().mid(f.trimmed().startsWith(QLatin1Char('&')) ? 1 : 0);
    }
    static const QRegularExpression hint(QStringLiteral("\\s*\\([^()<>#]*\\)"));
    QString line = fields[layout - 1];
    // Hints are removed before splitting, so a '.' or '?' inside a hint cannot end a sentence.
    line.replace(hint, QString());

    QStringList sentences;
    QString current;
    bool inGap = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        current += c;
        if (c == QLatin1Char('<'))
            inGap = true;
        else if (c == QLatin1Char('>'))
            inGap = false;
        // A mark inside a gap, as in "<Mr.>", does not end the sentence. Neither does a mark
        // followed by anything but white space, as in "3.5".
        const bool ends = !inGap && (c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?'))
            && (i + 1 == line.size() || line[i + 1].isSpace());
        // The final characters form a sentence even when no closing mark ends them.
        if (ends || i + 1 == line.size()) {
            if (current.contains(QLatin1Char('<')))
                addFilledIn(current, alternatives, sentences);
            current.clear();
        }
    }
    return sentences;
}

namespace {

// The text of an HTML page as a reader sees it, entities decoded; every tag
// that ends a block stands for `blockMark`.
QString plainText(const QString &html, QChar blockMark)
{
    // Comments and the head are removed first, so the title and anything else inside head never
    // reach the reader's text.
    QString t = html;
    static const QRegularExpression comments(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression head(QStringLiteral("<head\\b.*?</head>"),
                                         QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    t.remove(comments);
    t.remove(head);

    // Tags that end a block stand for a break; inline tags for nothing, so
    // that "<b>Tom</b>'s" reads "Tom's".
    static const QSet<QString> blocks = {
        QStringLiteral("p"), QStringLiteral("br"), QStringLiteral("li"), QStringLiteral("ul"), QStringLiteral("ol"),
        QStringLiteral("td"), QStringLiteral("th"), QStringLiteral("tr"), QStringLiteral("table"), QStringLiteral("div"),
        QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("hr"),
        QStringLiteral("body"), QStringLiteral("html"), QStringLiteral("dd"), QStringLiteral("dt"), QStringLiteral("dl"),
    };
    // Each tag's own text is dropped. A tag whose lower-cased name is in blocks adds one
    // blockMark. A '<' not followed by a name is left as text.
    static const QRegularExpression tag(QStringLiteral("<\\s*/?\\s*([a-zA-Z0-9]+)[^>]*>"));
    QString text;
    qsizetype at = 0;
    for (auto it = tag.globalMatch(t); it.hasNext();) {
        const auto m = it.next();
        text += t.mid(at, m.capturedStart() - at);
        if (blocks.contains(m.captured(1).toLower()))
            text += blockMark;
        at = m.capturedEnd();
    }
    text += t.mid(at);

    static const QHash<QString, QChar> named = {
        {QStringLiteral("nbsp"), QChar(0x00A0)}, {QStringLiteral("amp"), QLatin1Char('&')},
        {QStringLiteral("lt"), QLatin1Char('<')}, {QStringLiteral("gt"), QLatin1Char('>')},
        {QStringLiteral("quot"), QLatin1Char('"')}, {QStringLiteral("apos"), QLatin1Char('\'')},
        {QStringLiteral("ndash"), QChar(0x2013)}, {QStringLiteral("mdash"), QChar(0x2014)},
        {QStringLiteral("hellip"), QChar(0x2026)}, {QStringLiteral("rsquo"), QChar(0x2019)},
        {QStringLiteral("lsquo"), QChar(0x2018)}, {QStringLiteral("rdquo"), QChar(0x201D)},
        {QStringLiteral("ldquo"), QChar(0x201C)}, {QStringLiteral("aring"), QChar(0x00E5)},
        {QStringLiteral("auml"), QChar(0x00E4)}, {QStringLiteral("ouml"), QChar(0x00F6)},
        {QStringLiteral("Aring"), QChar(0x00C5)}, {QStringLiteral("Auml"), QChar(0x00C4)},
        {QStringLiteral("Ouml"), QChar(0x00D6)}, {QStringLiteral("eacute"), QChar(0x00E9)},
    };
    // Entities are decoded only after the tags are gone, so "&lt;b&gt;" ends as the text "<b>" and
    // is not taken for a tag. A named entity missing from the table becomes a space.
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z]+);"));
    QString decoded;
    at = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        decoded += text.mid(at, m.capturedStart() - at);
        const QString name = m.captured(1);
        // Hexadecimal and decimal references are read as numbers. "&#8217;" gives the right single
        // quote, which normalised later turns into an apostrophe.
        if (name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive))
            decoded += QChar(char16_t(name.mid(2).toUInt(nullptr, 16)));
        else if (name.startsWith(QLatin1Char('#')))
            decoded += QChar(char16_t(name.mid(1).toUInt()));
        else
            decoded += named.value(name, QLatin1Char(' '));
        at = m.capturedEnd();
    }
    decoded += text.mid(at);
    return decoded;
}

// A page's glosses and asides in brackets ("tall (lång)") left out.
QString withoutBrackets(const QString &text)
{
    // Only a bracket holding no other bracket matches, so one pass removes just the innermost part
    // of nested brackets. Each match becomes a space, so the words on either side do not run
    // together.
    static const QRegularExpression bracket(QStringLiteral("\\([^()]*\\)"));
    QString t = text;
    t.replace(bracket, QStringLiteral(" "));
    return t;
}

} // namespace

QString pageText(const QString &html)
{
    // Block ends become spaces here, so two paragraphs read as one run of text.
    return normalised(plainText(html, QLatin1Char(' ')));
}

QStringList words(const QString &text)
{
    // Splits the normalised text at every run of characters that are not letters, digits or
    // apostrophes, then strips apostrophes from each word's ends. Quotes made of apostrophes are
    // dropped while "tom's" keeps its own. Example: "'Tom's book'" gives tom's, book.
    static const QRegularExpression between(QStringLiteral("[^\\p{L}\\p{N}']+"));
    QStringList out;
    for (QString w : normalised(text).split(between, Qt::SkipEmptyParts)) {
        while (w.startsWith(QLatin1Char('\'')))
            w.remove(0, 1);
        while (w.endsWith(QLatin1Char('\'')))
            w.chop(1);
        if (!w.isEmpty())
            out << w;
    }
    return out;
}

ItemOnPage itemOnPage(const QString &item, int program)
{
    // A fill-in program is recognised by core::fillInLayout returning a layout and is looked for
    // only by its answer sentences. Every other program goes by its item layout, and a layout not
    // listed below gives nothing to look for.
    ItemOnPage on;
    // A sentence is kept only when it has at least fewestWords words, and only once.
    auto addSentence = [&on](const QString &text, int fewestWords) {
        const QString s = normalised(filledIn(text));
        if (!s.isEmpty() && words(s).size() >= fewestWords && !on.sentences.contains(s))
            on.sentences << s;
    };
    const QStringList fields = item.split(QLatin1Char('#'));
    const QString first = fields.value(0).trimmed();
    if (const int layout = core::fillInLayout(program)) {
        on.sentences = answerSentences(item, layout);
        return on;
    }
    // The answers a pupil types: the first answer field and every alternative.
    auto typedAnswers = [&fields](int firstAnswer, int count) {
        QStringList answers;
        bool alternative = false;
        for (int i = firstAnswer; i < fields.size(); ++i) {
            const QString f = fields[i].trimmed();
            alternative = alternative || f.startsWith(QLatin1Char('&'));
            if (alternative || i < firstAnswer + count)
                answers << (f.startsWith(QLatin1Char('&')) ? f.mid(1) : f);
        }
        return answers;
    };
    switch (core::itemLayoutOf(program)) {
    case core::ItemLayout::MultipleChoice:
        addSentence(first, 1);
        break;
    case core::ItemLayout::ClickWord:
        // A word to click on ("sung", "played") is no sentence to give away.
        addSentence(first, 3);
        break;
    case core::ItemLayout::WordForm: {
        const QStringList answers = typedAnswers(1, 1);
        for (const QString &a : answers) {
            // The question's words come first, then the answer's, so "child#children" gives the
            // form run "child children".
            const QString run = (words(first) + words(a)).join(QLatin1Char(' '));
            if (!a.isEmpty() && !on.forms.contains(run))
                on.forms << run;
            // A typed answer counts as a sentence only when it has three or more words.
            addSentence(a, 3);
        }
        break;
    }
    // Example: "good#better#best" gives "good better best", and an item with fewer than three
    // fields gives no form.
    case core::ItemLayout::Comparison: {
        // Both forms are asked: the word and its two forms in a row.
        if (fields.size() >= 3)
            on.forms << (words(first) + words(fields[1]) + words(fields[2])).join(QLatin1Char(' '));
        break;
    }
    default:
        break;
    }
    return on;
}

QString pageWords(const QString &html)
{
    // Brackets are removed from the plain text before it is split into words, so a gloss cannot
    // break a run of forms.
    return words(withoutBrackets(plainText(html, QLatin1Char(' ')))).join(QLatin1Char(' '));
}

QList<QStringList> pageSentences(const QString &html)
{
    // Splits at block ends (the newline block mark), at sentence marks, colons and semicolons, at
    // en and em dashes and the ellipsis, and at a hyphen with white space on both sides, so
    // "well-known" stays whole. A part with no words is dropped.
    static const QRegularExpression ends(QStringLiteral("[\\n.!?;:\u2013\u2014\u2026]|\\s-\\s"));
    QList<QStringList> sentences;
    for (const QString &part : withoutBrackets(plainText(html, QLatin1Char('\n'))).split(ends, Qt::SkipEmptyParts)) {
        const QStringList w = words(part);
        if (!w.isEmpty())
            sentences << w;
    }
    return sentences;
}

int wordDistance(const QStringList &sentence, const QStringList &within)
{
    // Edit distance in words where the run within may start and end anywhere
    // for free: row i holds the cost of matching the first i words of the
    // sentence so that the match ends after each word of `within`.
    const qsizetype n = sentence.size();
    const qsizetype m = within.size();
    // Row 0 is all zeros, so the match may start at any word of within for free. next[0] = i is
    // the cost of dropping the first i words of the sentence.
    QList<int> row(m + 1, 0);
    for (qsizetype i = 1; i <= n; ++i) {
        QList<int> next(m + 1);
        next[0] = int(i);
        for (qsizetype j = 1; j <= m; ++j)
            next[j] = std::min({row[j - 1] + (sentence[i - 1] == within[j - 1] ? 0 : 1), row[j] + 1, next[j - 1] + 1});
        row = next;
    }
    // Taking the least value of the last row lets the match end anywhere. Example: "i am ill"
    // against "today i am very ill" gives 1, one word added. An empty within gives the sentence's
    // length, and an empty sentence gives 0.
    return *std::min_element(row.cbegin(), row.cend());
}

bool nearlyShows(const QStringList &sentence, const QStringList &within)
{
    // Short sentences ("I am ill") differ from many a page's line by a word;
    // in a longer one, two words changed of five leave the same sentence.
    const int n = int(sentence.size());
    // A sentence of fewer than four words is never reported.
    if (n < 4)
        return false;
    const int d = wordDistance(sentence, within);
    // Four words allow one change, and five or more allow two. A distance of 0 also passes.
    // Example: five words with two changed gives d = 2 and 4 < 5, so true. Four words with two
    // changed gives 4 < 4, so false.
    return d <= 2 && 2 * d < n;
}

// The page sentence must have at least four words, have fewer words than the item's sentence, and
// lie within one change of a run inside it. Example: "thank you very much" against "thank you very
// much for helping me" has distance 0 and is reported.
bool showsAPart(const QStringList &pageSentence, const QStringList &sentence)
{
    // Two words changed in a short part leave only the pattern.
    return pageSentence.size() >= 4 && pageSentence.size() < sentence.size() && wordDistance(pageSentence, sentence) <= 1;
}

QStringList pagesReachedFrom(const QString &dataFile)
{
    // Pages are kept in the order they are found, each once, compared without case, so the file's
    // own Rules button page comes first when it has one. An empty name from rulePageFor is
    // skipped.
    QStringList pages;
    auto addRule = [&pages](int rule) {
        const QString page = rulePageFor(rule);
        if (!page.isEmpty() && !pages.contains(page, Qt::CaseInsensitive))
            pages << page;
    };
    auto addSynonymPages = [&addRule] {
        for (int i = 1; i <= vocabulary::kSynonyms; ++i)
            addRule(vocabulary::synonymAt(i).number);
    };
    auto addRulesButton = [&addRule](int program) {
        if (core::offersRulesButton(program))
            addRule(core::rulesPageOf(program));
    };
    const int program = core::programNumberOf(dataFile);
    addRulesButton(program);
    // When the file is one of the synonym list's exercises, every synonym's page is reached.
    // Repeated calls add nothing new, since addRule filters repeats.
    for (int i = 1; i <= vocabulary::kSynonyms; ++i)
        if (dataFile.compare(vocabulary::synonymExercise(vocabulary::synonymAt(i).number), Qt::CaseInsensitive) == 0)
            addSynonymPages();
    // Only a menu with an exercise button naming this data file, compared without case, counts. In
    // such a menu each exercise button adds its Rules page, and a form button targeting
    // SynonymList adds all synonym pages.
    for (const menus::Menu &menu : menus::allMenus()) {
        const bool opensIt = std::any_of(menu.buttons.begin(), menu.buttons.end(), [&dataFile](const menus::MenuButton &b) {
            return b.action == menus::Action::Exercise && dataFile.compare(QLatin1String(b.dataFile), Qt::CaseInsensitive) == 0;
        });
        if (!opensIt)
            continue;
        for (const menus::MenuButton &b : menu.buttons) {
            if (b.action == menus::Action::Exercise)
                addRulesButton(core::programNumberOf(QString::fromLatin1(b.dataFile)));
            else if (b.action == menus::Action::Form && std::string_view(b.target) == "SynonymList")
                addSynonymPages();
        }
    }
    return pages;
}

QStringList linkedPages(const QString &html)
{
    // Takes each href value up to a quote, '#', '>' or white space, so a fragment is cut off. Of
    // the values without ':', the last path segment is kept when it ends in .htm or .html, once
    // and without regard to case. Example: href="../regler/R35111.htm#top" gives "R35111.htm".
    static const QRegularExpression link(QStringLiteral("href\\s*=\\s*[\"']?([^\"'#>\\s]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList pages;
    for (auto it = link.globalMatch(html); it.hasNext();) {
        const QString target = it.next().captured(1);
        if (target.contains(QLatin1Char(':')))
            continue; // another scheme: no page of ours
        const QString name = target.section(QLatin1Char('/'), -1);
        if ((name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) || name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
            && !pages.contains(name, Qt::CaseInsensitive))
            pages << name;
    }
    return pages;
}

QStringList regularFormsAccepted(const QString &item)
{
    // Needs a question, an answer and at least one more field. The question with -s, -es, -d and
    // -ed added gives the regular forms. If the answer is one of these, the item asks for the
    // regular form and nothing is reported. Only fields after the answer, from the first '&', are
    // scanned. Example: "travel#travelled#&traveled" gives "traveled", since the answer is not a
    // regular form but the alternative is.
    const QStringList fields = item.split(QLatin1Char('#'));
    if (fields.size() < 3)
        return {};
    const QString question = normalised(filledIn(fields[0]));
    const QString answer = normalised(fields[1]);
    QStringList regular;
    for (const char *ending : {"s", "es", "d", "ed"})
        regular << question + QLatin1String(ending);
    if (question.isEmpty() || regular.contains(answer))
        return {};
    QStringList found;
    bool alternative = false;
    for (const QString &f : fields.mid(2)) {
        // An alternative and every field after it are accepted answers.
        alternative = alternative || f.trimmed().startsWith(QLatin1Char('&'));
        if (!alternative)
            continue;
        const QString accepted = normalised(f.trimmed().mid(f.trimmed().startsWith(QLatin1Char('&')) ? 1 : 0));
        if (regular.contains(accepted) && !found.contains(accepted))
            found << accepted;
    }
    return found;
}

QStringList inLawSpellingsMissing(const QString &item)
{
    // For each accepted spelling holding "-in-law" it makes the spaced twin, and for one holding
    // "in law" the hyphened twin. A twin that matches no accepted spelling, ignoring case and
    // spacing, is reported once. Example: "mother-in-law#mothers-in-law" gives "mothers in law",
    // and adding "#&mothers in law" gives nothing.
    const QStringList fields = item.split(QLatin1Char('#'));
    if (fields.size() < 2)
        return {};
    // The answer, then the alternative and every field after it.
    QStringList accepted{fields[1].trimmed()};
    bool alternative = false;
    for (const QString &f : fields.mid(2)) {
        const QString field = f.trimmed();
        alternative = alternative || field.startsWith(QLatin1Char('&'));
        if (alternative)
            accepted << field.mid(field.startsWith(QLatin1Char('&')) ? 1 : 0);
    }
    auto key = [](const QString &s) { return s.simplified().toLower(); };
    QStringList keys;
    for (const QString &a : accepted)
        keys << key(a);
    static const QRegularExpression hyphened(QStringLiteral("-in-law\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression spaced(QStringLiteral("\\bin law\\b"), QRegularExpression::CaseInsensitiveOption);
    QStringList missing;
    for (const QString &a : accepted) {
        QString twin = a;
        if (a.contains(hyphened))
            twin.replace(hyphened, QStringLiteral(" in law"));
        else if (a.contains(spaced))
            twin.replace(QRegularExpression(QStringLiteral("\\s+in law\\b"), QRegularExpression::CaseInsensitiveOption),
                         QStringLiteral("-in-law"));
        else
            continue;
        if (!keys.contains(key(twin)) && !missing.contains(twin))
            missing << twin;
    }
    return missing;
}

bool containsWords(const QString &text, const QString &needle)
{
    // An empty needle gives false, since indexOf would otherwise match at every position.
    if (needle.isEmpty())
        return false;
    // Tries each occurrence in turn and accepts the first one bounded on both sides by an end of
    // the text or by a character that is neither letter nor digit. Example: "tea" in "steam tea"
    // fails after the 's' of "steam" and succeeds at the second place.
    for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1)) {
        const qsizetype end = at + needle.size();
        const bool openBefore = at == 0 || !text[at - 1].isLetterOrNumber();
        const bool openAfter = end == text.size() || !text[end].isLetterOrNumber();
        if (openBefore && openAfter)
            return true;
    }
    return false;
}

} // namespace materialchecks
