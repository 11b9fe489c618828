#pragma once
// What the protocol grid says, cell by cell. The leading blanks are part of
// the texts: they align the columns on screen and on paper alike, and the
// printout prints exactly what the grid shows.
#include "core/PupilRecord.h"

#include <QString>
#include <array>

namespace diagnosis {

constexpr int kProtocolColumns = 5;
constexpr int kProtocolRows = kSlots + 2; // the header, the twenty subjects, the total
constexpr int kTotalRow = kSlots + 1;
// The width of a narrow column is measured on this text in the grid's font.
inline constexpr char16_t kNarrowColumnSample[] = u"  970523 24:55  ";

// When the slot's last result was stored, "YYMMDD HH:MM"; empty while its score is 0.
QString occasionText(const PupilRecord &p, int slot);
int totalScore(const PupilRecord &p);
// Row 0 the header, rows 1..20 the subjects, row 21 the total.
QString protocolCell(const PupilRecord &p, int row, int column);
QString stateCell(int state);

// The left edges of the columns Subject, Result, Occasion and State in
// percent of the printed width, from the screen's proportions.
std::array<int, 4> printColumnPercents(int screenWidth, int marginUnit, int narrowColumnWidth);

// The two lines of the information panel for a row a pupil cannot take yet
// ("You have to do …"); both empty when the row says nothing.
struct WaitReason
{
    QString first;
    QString second;
};
WaitReason waitReason(const PupilRecord &p, int row);

} // namespace diagnosis
