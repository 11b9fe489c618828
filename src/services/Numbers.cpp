#include "services/Numbers.h"

#include <QLocale>

namespace services {
namespace {

QString decimal(const QLocale &locale, double value, int decimals)
{
    QLocale l = locale;
    // No thousands separators: the counts and times are small, and a blank
    // in the middle of a number would break it across a label's lines.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(value, 'f', decimals);
}

} // namespace

QString swedishDecimal(double value, int decimals)
{
    return decimal(QLocale(QLocale::Swedish, QLocale::Sweden), value, decimals);
}

QString englishDecimal(double value, int decimals)
{
    return decimal(QLocale(QLocale::English, QLocale::UnitedKingdom), value, decimals);
}

} // namespace services
