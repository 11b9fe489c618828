#include "engines/FillInWorksheet.h"

#include "worksheets/WorksheetItems.h"
#include "worksheets/WorksheetText.h"

#include <algorithm>
#include <functional>

namespace engines {
namespace {

// A word of a text: [begin, end).
struct Word
{
    int begin = 0;
    int end = 0;
};

// The words of `text`: the runs between blanks, a "<…>" group counting as
// one word, so that no line breaks inside a gap or a marked part.
QList<Word> wordsOf(const QString &text)
{
    QList<Word> words;
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        while (i < n && text[i] == QLatin1Char(' '))
            ++i;
        if (i == n)
            break;
        const int begin = i;
        bool inGroup = false;
        while (i < n && (inGroup || text[i] != QLatin1Char(' '))) {
            if (text[i] == QLatin1Char('<'))
                inGroup = true;
            else if (text[i] == QLatin1Char('>'))
                inGroup = false;
            ++i;
        }
        words << Word{begin, i};
    }
    return words;
}

// `text` broken at blanks into as many lines as it needs, each as long as
// `fits(i, line)` allows for line i. A word too wide for any line gets a line
// of its own. An empty text is one empty line.
QStringList breakLines(const QString &text, const std::function<bool(int, const QString &)> &fits)
{
    const QList<Word> words = wordsOf(text);
    QStringList lines;
    int first = 0;
    while (first < words.size()) {
        auto span = [&](int last) { return text.mid(words[first].begin, words[last].end - words[first].begin); };
        int last = first;
        while (last + 1 < words.size() && fits(int(lines.size()), span(last + 1)))
            ++last;
        lines << span(last);
        first = last + 1;
    }
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

// The model line's marked parts are shown to the pupil, not asked: in bold.
QString withBoldMarks(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('<'))
            out += worksheets::kBoldBegin;
        else if (c == QLatin1Char('>'))
            out += worksheets::kBoldEnd;
        else
            out += c;
    }
    return out;
}

// Line i of the answer line as the question sheet shows it: each gap a line
// to write on.
QString blanked(const QString &line, int i, const FillInItem &item, bool byComputer)
{
    const int gapsHere = int(line.count(QLatin1Char('<')));
    QString q;
    bool inGap = false;
    int gapLength = 0;
    for (const QChar c : line) {
        if (c == QLatin1Char('<')) {
            inGap = true;
            gapLength = 0;
        } else if (c == QLatin1Char('>')) {
            inGap = false;
            // At least four: a short line must not give away a short (or an
            // empty) answer.
            if (byComputer) {
                const int per = gapsHere == 2 ? 2 : 1;
                q += QStringLiteral(" _") + QString(std::max(4, per * gapLength), QLatin1Char('_')) + QStringLiteral("_ ");
            } else {
                q += QStringLiteral(" _") + QString(std::max(4, gapLength), QLatin1Char('_'));
                if (i > 0 || item.gapCount == 2)
                    q += QStringLiteral("_ ");
            }
        } else if (inGap) {
            ++gapLength;
        } else {
            q += c;
        }
    }
    return q;
}

// A line of the answer line as the answer key prints it: an empty answer
// ("no article") is the dash the screen shows for it, not an empty "<>".
QString withDashForNothing(QString line)
{
    return line.replace(QStringLiteral("<>"), QStringLiteral("<\u2013>"));
}

} // namespace

WorksheetLines fillInWorksheetLines(const FillInItem &item, const QString &prefix, bool byComputer)
{
    WorksheetLines out;
    const QString seven(worksheets::kContinuationIndent, QLatin1Char(' '));
    // The number stands once, on the item's first line: a layout-2 item's
    // answer line goes under its model line.
    auto leadOf = [&](bool numbered, int i) { return numbered && i == 0 ? prefix : seven; };

    if (item.layout == 2) {
        const QStringList model = breakLines(item.modelLine, [&](int i, const QString &line) {
            return worksheets::fitsOnLine(leadOf(true, i) + withBoldMarks(line));
        });
        for (int i = 0; i < model.size(); ++i) {
            const QString line = leadOf(true, i) + withBoldMarks(model[i]);
            out.questions << line;
            out.answers << line;
        }
    }

    // Both lists break the answer line at the same words, so that their
    // lines stay pairs; each line must fit with its answers and with its blanks.
    const bool numbered = out.questions.isEmpty();
    const QStringList answer = breakLines(item.answerLine, [&](int i, const QString &line) {
        const QString lead = leadOf(numbered, i);
        return worksheets::fitsOnLine(lead + withDashForNothing(line))
               && worksheets::fitsOnLine(lead + blanked(line, i, item, byComputer));
    });
    for (int i = 0; i < answer.size(); ++i) {
        const QString lead = leadOf(numbered, i);
        out.answers << lead + withDashForNothing(answer[i]);
        out.questions << lead + blanked(answer[i], i, item, byComputer);
    }
    return out;
}

} // namespace engines
