#pragma once
// The rows of a teacher's item table and what is wrong with them. A row is
// one item of a data file, its cells the fields the item's layout has; a row
// is turned into the readable item line that `vistra-data pack` takes, and
// the lines are checked by the same data check the material build and
// `vistra-data check` run, so the editor refuses exactly what they refuse.
// No widgets here: the editor (ItemTableEditor) shows what these return.
#include <QList>
#include <QString>
#include <QStringList>

namespace teacher {

// What a cell of the table holds.
enum class CellRole {
    Field,        // the next plain field of the line
    Alternatives, // the "&" fields at the end, typed as one cell: "&is not&isn't"
    Translation,  // a field written "!" + text (click the word's translation)
};

struct ItemColumn
{
    QString title;  // the column's Swedish name
    QString hint;   // what the teacher writes there, in a sentence
    CellRole role = CellRole::Field;
    bool gapped = false; // words are marked here with "<" and ">" (a gap, or a word shown in green)
};

// The columns of a program's items, by its layout (and, where a layout has
// two, the program's layout column). An item layout the editor has no
// columns for gets one column a field, so that nothing is lost.
QList<ItemColumn> itemColumns(int programNumber);

// A row made into its item line; `fieldColumns[f]` is the column field f + 1
// came from, so that a finding about "fält 3" can name the column.
struct ComposedLine
{
    QString text;
    QList<int> fieldColumns;
};

// The cells of an item line, one a column. A line with more fields than the
// columns keeps the rest, with their "#", in the cell where they stood, so
// that every line comes back whole from lineOfCells.
QStringList cellsOfLine(const QList<ItemColumn> &columns, const QString &line);
// The item line of a row's cells; an empty row gives an empty line.
ComposedLine lineOfCells(const QList<ItemColumn> &columns, const QStringList &cells);

// What the check finds: one text a row (empty where the row is fine) and the
// findings about the items as a whole.
struct TableCheck
{
    QStringList rowProblems;
    QStringList general;
    int faultyRows() const;
};

// Checks the rows' lines (an empty line is an empty row: not an item, no
// finding) as the lines of one data file of the program, each as it would be
// stored (Windows-1252, scrambled). A finding that names a field also names
// its column.
TableCheck checkRows(int programNumber, const QList<ItemColumn> &columns, const QList<ComposedLine> &rows);

// Marking a gap: the words of `text` between `start` and `end` (a selection;
// an empty one means the word at `start`) are put between "<" and ">",
// widened to whole words and without the blanks around them. A selection or
// cursor inside a gap takes that gap's brackets away again.
struct GapEdit
{
    QString text;       // the new text; empty together with an error
    int cursor = 0;     // where the cursor goes: after the gap
    QString error;      // why nothing could be marked, in Swedish
};
GapEdit toggleGap(const QString &text, int start, int end);

} // namespace teacher
