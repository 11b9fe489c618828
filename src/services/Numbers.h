#pragma once
// Numbers with decimals in the texts a user reads: a Swedish text writes a
// decimal comma ("3,9 bokstäver per ord"), an English one a decimal point
// ("12.05 seconds"), whatever the computer's own locale says.
#include <QString>

namespace services {

// `value` with `decimals` decimals, as Swedish writes it.
QString swedishDecimal(double value, int decimals);
// `value` with `decimals` decimals, as English writes it.
QString englishDecimal(double value, int decimals);

} // namespace services
