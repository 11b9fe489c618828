/*
 * Converts a program's item lines to the teacher's editing table and back, checks the edited rows,
 * and puts or takes away gap brackets in a cell's text. itemColumns chooses the columns from the
 * program's item layout; cellsOfLine splits a "#"-separated line into those columns, and
 * lineOfCells joins cells back into a line while noting which column each field came from.
 * checkRows packs and checks the composed lines as one data file and uses those notes to name the
 * column behind each "fält N" in a finding. toggleGap works on a single text and selection and
 * keeps no state.
 */
#include "teacher/ItemRowCheck.h"

#include "core/Catalogue.h"
#include "services/DataFileFormat.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <span>

namespace teacher {
namespace {

using core::ItemLayout;

// One column of a layout table, turned by columnsOf into an ItemColumn with the same role and
// gapped flag.
struct ColumnRow
{
    const char16_t *title;
    const char16_t *hint;
    CellRole role;
    bool gapped;
};

// Short names that keep each table row on one line.
constexpr auto F = CellRole::Field;
constexpr auto A = CellRole::Alternatives;
constexpr auto T = CellRole::Translation;

constexpr const char16_t *kAlternativesHint = u"Fler svar som godtas, vart och ett efter &, till exempel &isn't&is not (valfritt).";

// The fill-in items: the sentence with one or two gaps, up to two help texts, alternatives.
constexpr std::array<ColumnRow, 4> kFillInAnswerFirst = {{
    {u"Mening med luckor", u"Meningen med en eller två luckor: markera svaret och tryck Markera lucka.", F, true},
    {u"Hjälp 1", u"Hjälptexten som Help-knappen visar först (valfri).", F, false},
    {u"Hjälp 2", u"En andra hjälptext (valfri).", F, false},
    {u"Andra godtagna svar", kAlternativesHint, A, false},
}};
// Layout 2 shows a model sentence above the one the pupil completes.
constexpr std::array<ColumnRow, 5> kFillInModelFirst = {{
    {u"Förebild", u"Meningen som visas som mönster; markerade ord visas i grönt.", F, true},
    {u"Mening med luckor", u"Meningen med en eller två luckor: markera svaret och tryck Markera lucka.", F, true},
    {u"Hjälp 1", u"Hjälptexten som Help-knappen visar först (valfri).", F, false},
    {u"Hjälp 2", u"En andra hjälptext (valfri).", F, false},
    {u"Andra godtagna svar", kAlternativesHint, A, false},
}};
constexpr std::array<ColumnRow, 3> kWordForm = {{
    {u"Fråga", u"Ordet eller frasen som visas.", F, false},
    {u"Svar", u"Formen som eleven ska skriva.", F, false},
    {u"Andra godtagna svar", kAlternativesHint, A, false},
}};
// Asked the other way round: the second field is shown, the first typed.
constexpr std::array<ColumnRow, 3> kWordFormSwapped = {{
    {u"Svar", u"Formen som eleven ska skriva.", F, false},
    {u"Fråga", u"Ordet eller frasen som visas.", F, false},
    {u"Andra godtagna svar", kAlternativesHint, A, false},
}};
constexpr std::array<ColumnRow, 5> kComparisonWithHelp = {{
    {u"Ord", u"Ordet som visas.", F, false},
    {u"Första svaret", u"Det första svaret eleven skriver.", F, false},
    {u"Andra svaret", u"Det andra svaret eleven skriver.", F, false},
    {u"Hjälptext", u"Texten som Help-knappen visar (valfri).", F, false},
    {u"Andra godtagna svar", kAlternativesHint, A, false},
}};
constexpr std::array<ColumnRow, 5> kComparisonWithGloss = {{
    {u"Adjektiv", u"Adjektivet som visas.", F, false},
    {u"Komparativ", u"Den första formen eleven skriver.", F, false},
    {u"Superlativ", u"Den andra formen eleven skriver.", F, false},
    {u"Svensk översättning", u"Visas under svaren (valfri).", F, false},
    {u"Andra godtagna svar", kAlternativesHint, A, false},
}};
// Seven buttons; the first option is the right one, the form sorts them.
constexpr std::array<ColumnRow, 9> kClickWord = {{
    {u"Mening", u"Meningen eller ordet som visas; ett markerat ord visas i grönt.", F, true},
    {u"Rätt alternativ", u"Det rätta svaret, en av knapparna.", F, false},
    {u"Alternativ 2", u"En knapp till.", F, false},
    {u"Alternativ 3", u"En knapp till (valfri).", F, false},
    {u"Alternativ 4", u"En knapp till (valfri).", F, false},
    {u"Alternativ 5", u"En knapp till (valfri).", F, false},
    {u"Alternativ 6", u"En knapp till (valfri).", F, false},
    {u"Alternativ 7", u"En knapp till (valfri).", F, false},
    {u"Översättning", u"En svensk översättning som visas efter svaret (valfri).", T, false},
}};
constexpr std::array<ColumnRow, 1> kMultipleChoice = {{
    {u"Mening med lucka", u"Meningen med exakt en lucka: markera ordet och tryck Markera lucka. Varje olikt luckord blir en knapp.", F, true},
}};
// The a/an exercise explains a wrong choice by the item's code.
constexpr std::array<ColumnRow, 2> kMultipleChoiceExplained = {{
    {u"Mening med lucka", u"Meningen med exakt en lucka: markera ordet och tryck Markera lucka. Varje olikt luckord blir en knapp.", F, true},
    {u"Förklaringskod", u"0 an före vokalljud, 1 stumt h, 2 y uttalas [j], 3 j-ljud, 4 a före konsonantljud.", F, false},
}};
constexpr std::array<ColumnRow, 3> kWordList = {{
    {u"Ord som visas", u"Ordet eller uttrycket eleven ser.", F, false},
    {u"Översättning", u"Översättningen eleven ska skriva.", F, false},
    {u"Andra godtagna svar", kAlternativesHint, A, false},
}};
// A layout without its own table gets this many plain field columns, only the first of them
// gapped.
constexpr int kGenericFields = 9;

QList<ItemColumn> columnsOf(std::span<const ColumnRow> rows)
{
    QList<ItemColumn> columns;
    for (const ColumnRow &r : rows)
        columns.push_back({QString::fromUtf16(r.title), QString::fromUtf16(r.hint), r.role, r.gapped});
    return columns;
}

// The file name the data check knows the program's layout by.
QString checkedFileName(int programNumber)
{
    // Program 1001, for example, gives "BRL1001.DAT".
    return QStringLiteral("BRL%1.DAT").arg(programNumber);
}

bool isWordChar(QChar c)
{
    // Apostrophes, hyphens and U+2019 count as word characters, so "isn't" or "well-known" is
    // taken whole when a gap is marked.
    return c.isLetterOrNumber() || c == QLatin1Char('\'') || c == QLatin1Char('-') || c == QChar(0x2019);
}

} // namespace

QList<ItemColumn> itemColumns(int programNumber)
{
    // Each layout with two tables chooses between them by the program's field layout or by one of
    // its rules.
    switch (core::itemLayoutOf(programNumber)) {
    case ItemLayout::FillIn:
        return core::fillInLayout(programNumber) == 2 ? columnsOf(kFillInModelFirst) : columnsOf(kFillInAnswerFirst);
    case ItemLayout::WordForm:
        return core::hasRule(programNumber, core::SwappedFields) ? columnsOf(kWordFormSwapped) : columnsOf(kWordForm);
    case ItemLayout::Comparison:
        return core::layoutOf(programNumber) == 1 ? columnsOf(kComparisonWithHelp) : columnsOf(kComparisonWithGloss);
    case ItemLayout::ClickWord:
        return columnsOf(kClickWord);
    case ItemLayout::MultipleChoice:
        return core::hasRule(programNumber, core::ExplainsArticle) ? columnsOf(kMultipleChoiceExplained)
                                                                   : columnsOf(kMultipleChoice);
    case ItemLayout::WordList:
        return columnsOf(kWordList);
    default:
        break;
    }
    QList<ItemColumn> columns;
    for (int f = 1; f <= kGenericFields; ++f)
        columns.push_back({QStringLiteral("Fält %1").arg(f), QString(), CellRole::Field, f == 1});
    return columns;
}

QStringList cellsOfLine(const QList<ItemColumn> &columns, const QString &line)
{
    // One cell per column, all empty; an empty line or no columns returns them as they are.
    QStringList cells(columns.size());
    if (line.isEmpty() || columns.isEmpty())
        return cells;
    QList<int> fieldColumns;
    int alternatives = -1, translation = -1;
    // Records the Field columns in order, and the last Alternatives column; any other role counts
    // as the translation column.
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].role == CellRole::Field)
            fieldColumns.push_back(c);
        else if (columns[c].role == CellRole::Alternatives)
            alternatives = c;
        else
            translation = c;
    }
    int nextField = 0;
    int last = -1; // the column the field before went to
    // Trace for the word-form columns (Field, Field, Alternatives) and the line
    // "go#went#&goes#&gone": "go" and "went" fill the two field columns, "&goes" opens the
    // alternatives and "&gone" joins it, giving "&goes&gone".
    for (const QString &field : line.split(QLatin1Char('#'))) {
        // An "&" field joins the alternatives only while they are being filled or are still empty,
        // so a later "&" field is handled as an ordinary field.
        if (alternatives >= 0 && field.startsWith(QLatin1Char('&')) && (last == alternatives || cells[alternatives].isEmpty())) {
            cells[alternatives] += field;
            last = alternatives;
            continue;
        }
        // Only one "!" field becomes the translation, stored without its "!", and not one that
        // comes right after the alternatives.
        if (translation >= 0 && field.startsWith(QLatin1Char('!')) && cells[translation].isEmpty() && last != alternatives) {
            cells[translation] = field.mid(1);
            last = translation;
            continue;
        }
        // Once the alternatives or the translation have taken a field, no later field goes back to
        // a field column.
        const bool pastFields = last >= 0 && (last == alternatives || last == translation);
        if (!pastFields && nextField < fieldColumns.size()) {
            last = int(fieldColumns[nextField++]);
            cells[last] = field;
            continue;
        }
        // More than the columns hold: kept, with its "#", where it stood.
        if (last < 0)
            last = fieldColumns.isEmpty() ? 0 : fieldColumns.constFirst();
        // The "#" is put back so lineOfCells can split the cell into the same fields again.
        cells[last] += QLatin1Char('#') + field;
    }
    return cells;
}

ComposedLine lineOfCells(const QList<ItemColumn> &columns, const QStringList &cells)
{
    // fieldColumns runs alongside the fields of text: entry k is the column the k-th field came
    // from.
    ComposedLine r;
    QStringList fields;
    auto add = [&](const QString &text, int column) {
        // A cell that kept extra fields gives them back one by one.
        const QStringList parts = text.split(QLatin1Char('#'));
        for (const QString &p : parts) {
            fields.push_back(p);
            r.fieldColumns.push_back(column);
        }
    };
    // Field columns after the last non-empty one are left out, while empty ones before it stay as
    // empty fields so later fields keep their positions: cells "a", "", "c" give "a##c".
    int lastField = -1;
    for (int c = 0; c < columns.size() && c < cells.size(); ++c)
        if (columns[c].role == CellRole::Field && !cells[c].isEmpty())
            lastField = c;
    for (int c = 0; c <= lastField; ++c)
        if (columns[c].role == CellRole::Field)
            add(cells.value(c), c);
    // Fields come first, then the translation with its "!", then the alternatives, the order in
    // which cellsOfLine reads them back.
    for (int c = 0; c < columns.size() && c < cells.size(); ++c)
        if (columns[c].role == CellRole::Translation && !cells[c].isEmpty())
            add(QLatin1Char('!') + cells[c], c);
    for (int c = 0; c < columns.size() && c < cells.size(); ++c) {
        if (columns[c].role != CellRole::Alternatives || cells[c].trimmed().isEmpty())
            continue;
        // Each alternative after its "&", as in the line; the "&" of the first
        // may be left out. An empty one ("&" alone) is an empty answer.
        QString text = cells[c].trimmed();
        // For the cell "goes & gone": it becomes "&goes & gone", splits into "", "goes " and "
        // gone", and the parts after the first give the fields "&goes" and "&gone"; the cell "&"
        // alone gives one empty "&" field.
        if (!text.startsWith(QLatin1Char('&')))
            text.prepend(QLatin1Char('&'));
        const QStringList alternatives = text.split(QLatin1Char('&')).mid(1);
        for (const QString &alternative : alternatives)
            add(QLatin1Char('&') + alternative.trimmed(), c);
    }
    r.text = fields.join(QLatin1Char('#'));
    // An empty line carries no column notes, matching the empty rows checkRows skips.
    if (r.text.isEmpty())
        r.fieldColumns.clear();
    return r;
}

// Counts the rows with a problem text; a row with several findings counts once.
int TableCheck::faultyRows() const
{
    int n = 0;
    for (const QString &p : rowProblems)
        n += p.isEmpty() ? 0 : 1;
    return n;
}

TableCheck checkRows(int programNumber, const QList<ItemColumn> &columns, const QList<ComposedLine> &rows)
{
    TableCheck r;
    // One problem text per row, all empty until the check fills them; general holds what belongs
    // to no row.
    r.rowProblems = QStringList(rows.size());
    QByteArray file;
    // Index 0 is filler so that line numbers index it directly. Only packed rows get a line: with
    // row 0 empty, row 1 fine, row 2 starting with ";" and row 3 fine, it becomes {-1, 1, 3}.
    QList<int> rowOfLine{-1}; // the data file's line n (1-based) is row rowOfLine[n]
    // Removes a leading "rad <number>: " from a pack error, as the message is already shown on its
    // own row.
    static const QRegularExpression packedLine(QStringLiteral("^rad \\d+: "));
    for (int i = 0; i < rows.size(); ++i) {
        const QString &line = rows[i].text;
        // An empty row gives no line and no problem.
        if (line.isEmpty())
            continue;
        // Such a row would be read as a comment or a heading, never as an item.
        if (line.startsWith(QLatin1Char(';'))) {
            r.rowProblems[i] = QStringLiteral("raden börjar med ; och blir en kommentar, inte en uppgift");
            continue;
        }
        if (line.startsWith(QLatin1Char('$'))) {
            r.rowProblems[i] = QStringLiteral("raden börjar med $ och blir en rubrik, inte en uppgift");
            continue;
        }
        // Packed alone, as the store packs it with the others: a character that
        // cannot be stored is this row's, and the other rows are still checked.
        const dataformat::Result packed = dataformat::pack(line.toUtf8(), true);
        if (!packed.error.isEmpty()) {
            r.rowProblems[i] = QString(packed.error).remove(packedLine);
            continue;
        }
        // Only rows that packed without an error join the file that is checked as a whole.
        file += packed.bytes;
        rowOfLine.push_back(i);
    }
    // The check sees the rows as one file of the program's layout; an error of its own goes to
    // general.
    const dataformat::CheckResult checked = dataformat::check(file, checkedFileName(programNumber));
    if (!checked.error.isEmpty())
        r.general.push_back(checked.error);
    // Finds each "fält N" in a finding so that its column title can follow it.
    static const QRegularExpression fieldNumber(QStringLiteral("\\bfält (\\d+)"));
    QList<int> plainColumns;
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].role == CellRole::Field)
            plainColumns << c;
    for (const dataformat::Finding &f : checked.findings) {
        // A finding without a line, or with a line past the packed ones, cannot be tied to a row.
        if (f.line <= 0 || f.line >= rowOfLine.size()) {
            r.general.push_back(f.text);
            continue;
        }
        const int row = rowOfLine[f.line];
        // "fält 3" is the third field of the line; the teacher sees columns.
        QString text = f.text;
        const QList<int> &fieldColumns = rows[row].fieldColumns;
        QRegularExpressionMatch m = fieldNumber.match(text);
        // Each match gets its column title inserted right after the number, and the search goes on
        // after the insertion, so the title is never rescanned. With fieldColumns {0, 1, 2, 2},
        // "fält 3" becomes "fält 3 (Andra godtagna svar)".
        while (m.hasMatch()) {
            const int field = m.captured(1).toInt();
            int end = int(m.capturedEnd());
            // A field that is missing is the column it should have been typed in.
            int column = field >= 1 && field <= fieldColumns.size() ? fieldColumns[field - 1] : -1;
            // A missing field has no entry of its own in fieldColumns, so when the text says "
            // saknas" the N-th Field column is used: a word-form row of "go" alone reporting "fält
            // 2 saknas" is named "Svar". The test covers the whole finding, so every match in it
            // is mapped this way.
            if (text.contains(QLatin1String(" saknas")) && field >= 1 && field <= plainColumns.size())
                column = plainColumns[field - 1];
            if (column >= 0 && column < columns.size()) {
                const QString named = QStringLiteral(" (%1)").arg(columns[column].title);
                text.insert(end, named);
                end += int(named.size());
            }
            m = fieldNumber.match(text, end);
        }
        // Several findings on one row are joined with "; ".
        QString &problem = r.rowProblems[row];
        if (!problem.isEmpty())
            problem += QStringLiteral("; ");
        problem += text;
    }
    return r;
}

GapEdit toggleGap(const QString &text, int start, int end)
{
    GapEdit r;
    // The selection may come in either order and reach past the text, so it is ordered and clamped
    // first.
    if (start > end)
        std::swap(start, end);
    start = std::clamp(start, 0, int(text.size()));
    end = std::clamp(end, start, int(text.size()));
    // A selection or cursor inside a gap (its brackets included) takes the gap away.
    for (int open = int(text.indexOf(QLatin1Char('<'))); open >= 0; open = int(text.indexOf(QLatin1Char('<'), open + 1))) {
        const int close = int(text.indexOf(QLatin1Char('>'), open));
        if (close < 0)
            break;
        // A cursor counts as inside from just after "<" to just before ">"; a selection counts
        // when it lies within the gap, its brackets included.
        const bool inside = start == end ? start > open && start <= close : start >= open && end <= close + 1;
        if (inside) {
            r.text = text;
            // The ">" is removed first so the index of "<" still holds. Example: "a <big> dog" has
            // open 2 and close 6, and gives "a big dog" with cursor 5, just after "big".
            r.text.remove(close, 1);
            r.text.remove(open, 1);
            r.cursor = close - 1;
            return r;
        }
    }
    const QString selected = text.mid(start, end - start);
    // A selection that holds part of another gap is refused with an error.
    if (selected.contains(QLatin1Char('<')) || selected.contains(QLatin1Char('>'))) {
        r.error = QStringLiteral("Det markerade går in i en annan lucka: markera bara orden som ska bli luckan.");
        return r;
    }
    // Whole words: a selection that begins or ends inside a word takes all of it.
    if (start == end || isWordChar(text[start]))
        while (start > 0 && isWordChar(text[start - 1]))
            --start;
    if (start == end || (end > 0 && isWordChar(text[end - 1])))
        while (end < text.size() && isWordChar(text[end]))
            ++end;
    // Without the blanks and the punctuation around them.
    const auto outside = [](QChar c) { return c.isSpace() || QStringLiteral(".,;:!?\"").contains(c); };
    while (start < end && outside(text[start]))
        ++start;
    while (end > start && outside(text[end - 1]))
        --end;
    // Nothing left, as for a cursor between two blanks or a selection of punctuation only, gives
    // an error.
    if (start == end) {
        r.error = QStringLiteral("Markera först orden som ska bli en lucka.");
        return r;
    }
    r.text = text.left(start) + QLatin1Char('<') + text.mid(start, end - start) + QLatin1Char('>') + text.mid(end);
    // end + 2 allows for both inserted brackets and puts the cursor just after ">": "big" at 4 to
    // 7 gives cursor 9.
    r.cursor = end + 2;
    return r;
}

} // namespace teacher
