#include "engines/FillInWorksheet.h"

#include "core/ProgramState.h"
#include "services/TextLayout.h"

namespace engines {

WorksheetLines fillInWorksheetLines(ProgramState &s, const FillInItem &item, const QString &prefix, bool byComputer)
{
    WorksheetLines out;
    const QString seven(7, QLatin1Char(' '));
    auto broken = [&](const QString &text) {
        services::dela_mening(s, 20, 700, 2, text);
        QStringList lines{s.SentenceLines[1]};
        if (!s.SentenceLines[2].isEmpty())
            lines << s.SentenceLines[2];
        return lines;
    };
    if (item.layout == 2) {
        const QStringList model = broken(item.modelLine);
        for (int i = 0; i < model.size(); ++i) {
            const QString line = (i == 0 ? prefix : seven) + model[i];
            out.questions << line;
            out.answers << line;
        }
    }
    const QStringList answer = broken(item.answerLine);
    for (int i = 0; i < answer.size(); ++i) {
        const QString lead = i > 0 || (byComputer && item.layout == 2) ? seven : prefix;
        out.answers << lead + answer[i];
        // The question list: each gap becomes a line to write on.
        const int gapsHere = int(answer[i].count(QLatin1Char('<')));
        QString q;
        bool inGap = false;
        QString gap;
        for (const QChar c : answer[i]) {
            if (c == QLatin1Char('<')) {
                inGap = true;
                gap.clear();
            } else if (c == QLatin1Char('>')) {
                inGap = false;
                if (byComputer) {
                    // At least four, as by hand: a short line must not give away a short
                    // (or an empty) answer.
                    const int per = gapsHere == 2 ? 2 : 1;
                    q += QStringLiteral(" _") + QString(std::max(4, per * int(gap.size())), QLatin1Char('_')) + QStringLiteral("_ ");
                } else {
                    q += QStringLiteral(" _") + QString(std::max<int>(int(gap.size()), 4), QLatin1Char('_'));
                    if (i > 0 || item.gapCount == 2)
                        q += QStringLiteral("_ ");
                }
            } else if (inGap) {
                gap += c;
            } else {
                q += c;
            }
        }
        out.questions << lead + q;
    }
    return out;
}

} // namespace engines
