#include "services/TextLayout.h"

#include "core/Catalogue.h"

#include <QFontMetrics>
#include <QHash>

namespace services {

QFont boldArial(int pointSize)
{
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPointSize(pointSize);
    return f;
}

int textWidth(const QFont &font, const QString &text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

int exercisePointSize(int programNumber)
{
    return core::textSizeOf(programNumber);
}

namespace {

bool isBreakChar(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('.')
        || c == QLatin1Char('>');
}

void trimLeading(QString &line)
{
    int i = 0;
    while (i < line.size() && line[i] == QLatin1Char(' '))
        ++i;
    line.remove(0, i);
}

// The width of a growing line, one character at a time. Measuring the whole
// line again for every character costs time by the square of its length,
// which a line of characters without width (a teacher's file full of soft
// hyphens) turns into minutes. Instead each character adds what it adds
// beside its left neighbour: the width of the pair less the neighbour's
// width, which counts the kerning between them. Characters that are never
// drawn (soft hyphens) add nothing and do not part a kerning pair. For plain
// text in a font that kerns by pairs this sum is the width itself; the line's
// own width still decides near the limit, so a sum that is off by a rounding
// or a shaping rule moves no break.
class GrowingLine
{
public:
    GrowingLine(const QFont &font, const QString &text, int limit, bool strict)
        : fm_(font), fmf_(font), text_(text), limit_(limit), strict_(strict), widths_(widthsOf(font))
    {
    }

    // Whether the line from `start` would still fit with character h added;
    // a character that fits is added. Characters come in order from `start`.
    bool fitsWith(int start, int h)
    {
        if (start != start_ || h != next_) {
            start_ = start;
            next_ = start;
            width_ = 0;
            last_ = -1;
        }
        const QChar c = text_[h];
        const qreal single = widthOf(c);
        qreal grown = width_;
        if (single > 0)
            grown += last_ < 0 ? single : widthOf(text_[last_], c) - widthOf(text_[last_]);
        bool fits;
        if (grown <= width_ && h > start)
            fits = true; // nothing wider than what already fitted
        else if (grown < limit_ - kUnsure)
            fits = true;
        else if (grown > limit_ + kUnsure)
            fits = false;
        else {
            const int w = fm_.horizontalAdvance(text_.mid(start, h - start + 1));
            fits = strict_ ? w < limit_ : w <= limit_;
        }
        if (fits) {
            width_ = std::max(width_, grown);
            if (single > 0)
                last_ = h;
            next_ = h + 1;
        }
        return fits;
    }

private:
    // Pixels within which the sum gives way to a measurement of the line.
    static constexpr qreal kUnsure = 3;
    // Enough for every pair of a code page in the four measuring fonts.
    static constexpr qsizetype kMaxKept = 300000;

    // Widths of single characters and of pairs, kept for the run by font: the
    // texts of an exercise share most of their pairs, and measuring a pair
    // costs about as much as measuring a line.
    using Widths = QHash<quint64, qreal>;
    static Widths &widthsOf(const QFont &font)
    {
        static QHash<QString, Widths> byFont;
        Widths &w = byFont[font.key()];
        if (w.size() > kMaxKept)
            w.clear(); // text that is no code page's
        return w;
    }

    qreal widthOf(QChar a) { return measured(quint64(a.unicode()), QString(a)); }
    qreal widthOf(QChar a, QChar b)
    {
        return measured(quint64(1) << 32 | quint64(a.unicode()) << 16 | b.unicode(), QString(a) + b);
    }
    qreal measured(quint64 key, const QString &s)
    {
        const auto it = widths_.constFind(key);
        if (it != widths_.cend())
            return *it;
        const qreal w = fmf_.horizontalAdvance(s);
        widths_.insert(key, w);
        return w;
    }

    QFontMetrics fm_;
    QFontMetricsF fmf_;
    const QString &text_;
    int limit_;
    bool strict_;
    int start_ = -1;
    int next_ = -1;
    qreal width_ = 0;
    int last_ = -1; // the last character that has a width
    Widths &widths_;
};

} // namespace

QStringList breakIntoLines(const QString &text, int width, int maxLines, int pointSize)
{
    const int W = width;
    maxLines = std::clamp(maxLines, 1, 3);
    QStringList lines(maxLines);
    const QFont font = boldArial(pointSize);
    if (text.isEmpty())
        return lines;
    GrowingLine growing(font, text, W, false);

    // Positions are 0-based here; "start" is the first character of the current line.
    const int n = text.size();
    int line = 1;
    int start = 0;
    int groupStart = -1; // position of an open "<", or -1
    int h = 0;
    while (h < n) {
        const QChar c = text[h];
        if (c == QLatin1Char('<'))
            groupStart = h;

        if (growing.fitsWith(start, h)) {
            if (c == QLatin1Char('>'))
                groupStart = -1;
            ++h;
            continue;
        }

        int g = -1; // the last character of the line being closed
        if (groupStart > start && c != QLatin1Char('<')) {
            g = groupStart - 1; // the whole group moves to the next line
            groupStart = -1;
        } else if (c == QLatin1Char(' ') || !QStringLiteral(",-.<>").contains(c)) {
            int p = h - 1;
            while (p > 0 && !isBreakChar(text[p]))
                --p;
            g = p; // 0 when no break character was found
            if (line > 1 && g < start)
                g = std::max(start, h - 1); // one word wider than a line: cut it
        } else if (c == QLatin1Char('<')) {
            g = h - 1; // the "<" goes with its group
        } else {
            g = h;
        }
        if (c == QLatin1Char('>'))
            groupStart = -1;

        if (g <= 0 && line == 1) {
            // A single word wider than the line: the longest beginning that fits,
            // and the rest on the second line.
            GrowingLine beginning(font, text, W, true);
            int fit = 0;
            while (fit < n && beginning.fitsWith(0, fit))
                ++fit;
            lines[0] = text.left(fit);
            if (maxLines >= 2)
                lines[1] = text.mid(fit);
            for (QString &l : lines)
                trimLeading(l);
            return lines;
        }
        if (g < start) // never step backwards
            g = start;

        lines[line - 1] = text.mid(start, g - start + 1);
        ++line;
        start = g + 1;
        h = g + 1;
        if (line > maxLines)
            break;
    }
    if (line <= maxLines)
        lines[line - 1] = text.mid(start);
    for (QString &l : lines)
        trimLeading(l);
    return lines;
}

} // namespace services
