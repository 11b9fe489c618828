/*
 * Produces the text of every cell in the protocol grid from a PupilRecord: the header, each slot's
 * number, subject, score, occasion and state, and the total row. Number cells get leading blanks
 * chosen by magnitude, so the columns line up. The file also computes the printed column edges
 * from the screen's proportions, and the two lines that explain why a row cannot be taken yet.
 */
#include "diagnosis/ProtocolTexts.h"

#include "diagnosis/PupilRecordFile.h"
#include "platform/Printing.h"

namespace diagnosis {
namespace {

// Keeps only the last two digits, zero-padded: 1997 gives "97" and 5 gives "05".
QString twoDigits(int v) { return QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0')); }

// Pads with fewer blanks the more digits the value has, so the digits end near the same place. For
// example, padded(7, 10, 8, 6) gives ten blanks and "7", while 123 gives six blanks and "123".
QString padded(int value, int blanksBelowTen, int blanksBelowHundred, int blanksAbove)
{
    const int blanks = value < 10 ? blanksBelowTen : value < 100 ? blanksBelowHundred : blanksAbove;
    return QString(blanks, QLatin1Char(' ')) + QString::number(value);
}

} // namespace

QString occasionText(const PupilRecord &p, int slot)
{
    // A slot without a positive score has never been stored, so it shows no date.
    if (p.score[slot] <= 0)
        return {};
    return twoDigits(p.year[slot]) + twoDigits(p.month[slot]) + twoDigits(p.day[slot]) + QLatin1Char(' ')
           + twoDigits(p.hour[slot]) + QLatin1Char(':') + twoDigits(p.minute[slot]);
}

int totalScore(const PupilRecord &p)
{
    int sum = 0;
    // The score table is one-based, slots 1 to kSlots.
    for (int slot = 1; slot <= kSlots; ++slot)
        sum += p.score[slot];
    return sum;
}

QString stateCell(int state) { return QStringLiteral("    ") + diagnosisStateText(state); }

QString protocolCell(const PupilRecord &p, int row, int column)
{
    static const std::array<QString, kProtocolColumns> kHeader = {
        QStringLiteral("  No."), QStringLiteral("                  Subject"), QStringLiteral("    Result"),
        QStringLiteral("    Occasion"), QStringLiteral("    State")};
    // Row 0 returns the fixed header for any column; a column outside 0 to 4 would index past
    // kHeader.
    if (row == 0)
        return kHeader[static_cast<std::size_t>(column)];
    // The total row fills only the label column and the score column. Its score takes one blank
    // more than a row score above 99.
    if (row == kTotalRow) {
        if (column == 1)
            return QString(56, QLatin1Char(' ')) + QStringLiteral("Total:");
        if (column == 2)
            return padded(totalScore(p), 10, 8, 7);
        return {};
    }
    // Rows outside the header, subject and total rows give empty text.
    if (row < 1 || row > kSlots)
        return {};
    switch (column) {
    case 0:
        return QString(row < 10 ? 3 : 2, QLatin1Char(' ')) + QString::number(row);
    case 1:
        return QStringLiteral("  ") + diagnosisSubject(row);
    case 2:
        return padded(p.score[row], 10, 8, 6);
    case 3:
        return QStringLiteral("  ") + occasionText(p, row);
    case 4:
        return stateCell(p.state[row]);
    }
    return {};
}

// For example, with a screen width of 640, a margin unit of 8 and a narrow column of 120, x0 is
// round(3.75) = 4 and percent is round(18.75) = 19. Then x1 is 4 + (100 − 4 − 54) = 46, x2 is 64
// and x3 is 84. A screen width of zero or less gives all zeros rather than dividing by it.
std::array<int, 4> printColumnPercents(int screenWidth, int marginUnit, int narrowColumnWidth)
{
    if (screenWidth <= 0)
        return {0, 0, 0, 0};
    const int x0 = platform::roundHalfEven(3.0 * marginUnit / screenWidth * 100.0);
    const int percent = platform::roundHalfEven(double(narrowColumnWidth) / screenWidth * 100.0);
    const int x1 = x0 + (100 - x0 - 3 * (percent - 1));
    const int x2 = x1 + (percent - 1);
    const int x3 = x2 + (percent + 1);
    return {x0, x1, x2, x3};
}

// Only a row in state Wait or Practise that has a preceding test gets lines. The second line asks
// for better work when that preceding test is itself in Practise.
WaitReason waitReason(const PupilRecord &p, int row)
{
    if (row < 1 || row > kSlots)
        return {};
    const int state = p.state[row];
    const int previous = previousTest(row);
    if ((state != Wait && state != Practise) || !previous)
        return {};
    return {QStringLiteral("You have to do ") + diagnosisSubject(previous),
            p.state[previous] == Practise ? QStringLiteral("better before you do this test.")
                                          : QStringLiteral("before you do this test.")};
}

} // namespace diagnosis
