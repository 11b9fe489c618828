#pragma once
// The one rule for the names pupils type: in the diagnosis, the games' name
// boxes, the X-act ladder and the word trainer. A name is kept in files that
// hold Windows-1252 only (the result file, the record tables, the level file)
// and is found again by comparing it with what a pupil types later, so two
// names that look alike on screen must compare equal, and a name that the
// file would change must be refused while the pupil can still mend it.
#include <QString>

namespace services {

// The name as it is kept and compared: composed (a letter typed as base and
// accent becomes the one letter, as the code page holds it), without white
// space at either end, every run of white space inside it (blanks, tabs,
// no-break and other Unicode spaces, line breaks) one blank.
QString normalisedName(const QString &typed);

// Why the name (as normalisedName makes it) cannot be stored, in Swedish, or
// "" when it can: empty; a character that is not drawn (a control or format
// character, "\0" among them); a character that Windows-1252 cannot hold,
// named whole as the pupil sees it (an emoji with its modifiers, a letter with
// an accent the code page lacks).
QString nameProblem(const QString &typed);

// Whether a file keeps the name as it is shown: every character drawn and
// held by Windows-1252 (an empty name fits).
bool nameFits(const QString &name);

// The texts of nameProblem.
QString emptyNameMessage();
QString invisibleCharacterMessage();
QString unstorableCharacterMessage(const QString &character);

// Both names are the same person: compared normalised, letter case ignored as
// the code page upper-cases (å matches Å). A name stored with a blank at its
// end is found by the name typed without it.
bool sameName(const QString &a, const QString &b);

// A name cut to the `length` characters a record holds, without the blank the
// cut may leave at its end.
QString cutName(const QString &name, int length);

} // namespace services
