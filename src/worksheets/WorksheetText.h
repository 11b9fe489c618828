#pragma once
// What a worksheet line looks like on paper: its runs of bold type, and how
// wide it prints. The printer draws by these, and the forms break their lines
// by the same measure, so that what they make is what fits the sheet.
#include <QFont>
#include <QList>
#include <QString>

namespace worksheets {

// A run of bold type in a list line stands between these two characters.
// They are for private use: no Windows-1252 text maps to them, so no item
// read from a data file can hold one, and angle brackets in a line (the
// answers of the answer key) stay text.
inline constexpr QChar kBoldBegin{u'\uE000'};
inline constexpr QChar kBoldEnd{u'\uE001'};

// `text` as a bold run.
QString boldRun(const QString &text);

struct TextRun
{
    QString text;
    bool bold = false;
};
// The line cut into its regular and bold runs, without the marks; empty runs left out.
QList<TextRun> textRuns(const QString &line);
// The line as it reads on paper, without the marks.
QString plainText(const QString &line);

// The A4 page in whole millimetres of the printable area; lines start at the left margin.
inline constexpr int kPageWidthMm = 210;
inline constexpr int kTextLeftMm = 20;
// Items and their lines are printed in this size.
inline constexpr int kLinePoints = 14;

// The worksheet's font: Arial of that size.
QFont printFont(int points, bool bold);

// How wide `line` prints at kLinePoints, its bold runs in bold, in points.
qreal printedWidthPoints(const QString &line);

// Lines are made no wider than this, in millimetres. The sheet leaves room
// to the right margin because a real printer's printable area is narrower
// than the paper: the millimetres of the page shrink with it, the type does not.
inline constexpr int kLineWidthMm = 180;
// Whether `line` prints within kLineWidthMm.
bool fitsOnLine(const QString &line);

} // namespace worksheets
