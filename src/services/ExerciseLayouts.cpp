#include "services/ExerciseLayouts.h"

#include <QStringList>

namespace layouts {

int plainFieldCount(const QStringList &fields)
{
    int plain = 0;
    while (plain < fields.size() && !fields[plain].trimmed().startsWith(QLatin1Char('&')))
        ++plain;
    return plain;
}

QString fillInItemFault(const QString &plainLine, int layout)
{
    const QStringList fields = plainLine.split(QLatin1Char('#'));
    if (plainFieldCount(fields) < layout)
        return layout == 2 ? QStringLiteral("förebildsraden eller svarsraden saknas") : QStringLiteral("svarsraden saknas");
    int gaps = 0;
    bool open = false;
    for (const QChar c : fields[layout - 1]) {
        if (c == QLatin1Char('<')) {
            if (open)
                return QStringLiteral("svarsraden har en lucka som inte stängs eller öppnas rätt");
            open = true;
        } else if (c == QLatin1Char('>')) {
            if (!open)
                return QStringLiteral("svarsraden har en lucka som inte stängs eller öppnas rätt");
            open = false;
            ++gaps;
        }
    }
    if (open)
        return QStringLiteral("svarsraden har en lucka som inte stängs eller öppnas rätt");
    if (gaps < 1 || gaps > 2)
        return QStringLiteral("svarsraden har %1 luckor (en eller två)").arg(gaps);
    return {};
}

} // namespace layouts
