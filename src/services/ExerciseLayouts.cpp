#include "services/ExerciseLayouts.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <array>

namespace layouts {
namespace {

// Answer line first: `answer-line#help1#help2#&alt…`.
constexpr std::array kLayout1 = {14, 17, 20, 114, 118, 24300, 31021, 31031, 31061, 31091, 32015, 34031,
                                 34041, 34051, 34061, 34071, 35042, 35045, 35046, 35081, 35082, 35107,
                                 35108, 35109, 35117, 35121, 35131, 36013, 36014, 36015, 37021, 38011,
                                 39011, 39012, 41051};
// Model line, then answer line: `model-line#answer-line#help1#help2#&alt…`.
constexpr std::array kLayout2 = {15, 115, 116, 35043, 35101, 35103, 35105, 35106, 35112, 35115, 35116};

template <std::size_t N>
bool contains(const std::array<int, N> &table, int n)
{
    return std::find(table.begin(), table.end(), n) != table.end();
}

} // namespace

int programNumberOf(const QString &fileName)
{
    const QString base = QFileInfo(fileName).baseName(); // before the first "."
    int start = base.size();
    while (start > 0 && base[start - 1].isDigit())
        --start;
    return start == base.size() ? 0 : base.mid(start).toInt();
}

int fillInLayout(int programNumber)
{
    if (contains(kLayout1, programNumber))
        return 1;
    if (contains(kLayout2, programNumber))
        return 2;
    return 0;
}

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
