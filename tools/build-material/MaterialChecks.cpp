#include "MaterialChecks.h"

#include <QRegularExpression>
#include <QSet>

namespace materialchecks {
namespace {

bool isEndMark(QChar c)
{
    return QStringLiteral(" .,!?;:-\"\u2013\u2014").contains(c);
}

} // namespace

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
    int b = 0, e = int(t.size());
    while (b < e && isEndMark(t[b]))
        ++b;
    while (e > b && isEndMark(t[e - 1]))
        --e;
    return t.mid(b, e - b);
}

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
        if (fields.size() >= layout)
            add(fields[layout - 1]);
    } else if (kind == ItemKind::Choice || fields.size() < 2) {
        add(fields.value(0));
    } else {
        const QString question = normalised(filledIn(fields[0].trimmed()));
        const QString answer = normalised(filledIn(fields[1].trimmed()));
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
    auto add = [&out](const QString &text) {
        const QString k = normalised(filledIn(text));
        if (!k.isEmpty() && !out.contains(k))
            out << k;
    };
    add(sentence);
    static const QRegularExpression gap(QStringLiteral("<[^<>]*>"));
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
        const bool ends = !inGap && (c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?'))
            && (i + 1 == line.size() || line[i + 1].isSpace());
        if (ends || i + 1 == line.size()) {
            if (current.contains(QLatin1Char('<')))
                addFilledIn(current, alternatives, sentences);
            current.clear();
        }
    }
    return sentences;
}

QString pageText(const QString &html)
{
    QString t = html;
    static const QRegularExpression comments(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression head(QStringLiteral("<head\\b.*?</head>"),
                                         QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    t.remove(comments);
    t.remove(head);

    // Tags that end a block stand for a space; inline tags for nothing, so
    // that "<b>Tom</b>'s" reads "Tom's".
    static const QSet<QString> blocks = {
        QStringLiteral("p"), QStringLiteral("br"), QStringLiteral("li"), QStringLiteral("ul"), QStringLiteral("ol"),
        QStringLiteral("td"), QStringLiteral("th"), QStringLiteral("tr"), QStringLiteral("table"), QStringLiteral("div"),
        QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("hr"),
        QStringLiteral("body"), QStringLiteral("html"), QStringLiteral("dd"), QStringLiteral("dt"), QStringLiteral("dl"),
    };
    static const QRegularExpression tag(QStringLiteral("<\\s*/?\\s*([a-zA-Z0-9]+)[^>]*>"));
    QString text;
    qsizetype at = 0;
    for (auto it = tag.globalMatch(t); it.hasNext();) {
        const auto m = it.next();
        text += t.mid(at, m.capturedStart() - at);
        if (blocks.contains(m.captured(1).toLower()))
            text += QLatin1Char(' ');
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
    static const QRegularExpression entity(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z]+);"));
    QString decoded;
    at = 0;
    for (auto it = entity.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        decoded += text.mid(at, m.capturedStart() - at);
        const QString name = m.captured(1);
        if (name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive))
            decoded += QChar(char16_t(name.mid(2).toUInt(nullptr, 16)));
        else if (name.startsWith(QLatin1Char('#')))
            decoded += QChar(char16_t(name.mid(1).toUInt()));
        else
            decoded += named.value(name, QLatin1Char(' '));
        at = m.capturedEnd();
    }
    decoded += text.mid(at);
    return normalised(decoded);
}

bool containsWords(const QString &text, const QString &needle)
{
    if (needle.isEmpty())
        return false;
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
