#pragma once
// Item lines are stored scrambled so that answers cannot be read at a glance
// in a text editor. The rule works on Windows-1252 bytes.
#include <QString>

namespace services {

// The stored form of a plain line: ")…". Lines starting with ";", "$", "#"
// or ")" pass unchanged; an empty line becomes ")".
QString scrambleLine(const QString &plain);
// The stored form of a text that may begin with any character, such as a
// password: always with the marker, so that unscrambleLine gives it back.
QString scrambleLineAlways(const QString &plain);
// The plain form of a stored line; anything not starting with ")" passes unchanged.
QString unscrambleLine(const QString &stored);

} // namespace services
