#include "services/TextLayout.h"

#include "core/ProgramState.h"

#include <QFontMetrics>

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

namespace {

int measuringPointSize(ProgramState &s)
{
    if (s.MenuCaptionMode) {
        s.MenuCaptionMode = false;
        return 8;
    }
    if (s.ProgramNumber >= 22011 && s.ProgramNumber <= 22301)
        return 22;
    if (s.ProgramNumber >= 61051 && s.ProgramNumber <= 61112)
        return 18;
    return 14;
}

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

} // namespace

void dela_mening(ProgramState &s, int left, int right, int maxLines, const QString &text)
{
    const int W = right - left;
    maxLines = std::clamp(maxLines, 1, 3);
    for (int i = 1; i <= maxLines; ++i)
        s.SentenceLines[i].clear();
    const QFont font = boldArial(measuringPointSize(s));
    if (text.isEmpty())
        return;
    const QFontMetrics fm(font);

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

        if (fm.horizontalAdvance(text.mid(start, h - start + 1)) <= W) {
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
            int fit = 0;
            while (fit < n && fm.horizontalAdvance(text.left(fit + 1)) < W)
                ++fit;
            s.SentenceLines[1] = text.left(fit);
            if (maxLines >= 2)
                s.SentenceLines[2] = text.mid(fit);
            if (maxLines >= 3)
                s.SentenceLines[3].clear();
            for (int i = 1; i <= maxLines; ++i)
                trimLeading(s.SentenceLines[i]);
            return;
        }
        if (g < start) // never step backwards
            g = start;

        s.SentenceLines[line] = text.mid(start, g - start + 1);
        ++line;
        start = g + 1;
        h = g + 1;
        if (line > maxLines)
            break;
    }
    if (line <= maxLines)
        s.SentenceLines[line] = text.mid(start);
    for (int i = 1; i <= maxLines; ++i)
        trimLeading(s.SentenceLines[i]);
}

} // namespace services
