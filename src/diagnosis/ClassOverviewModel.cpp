/*
 * Serves the class results to Qt views. ClassOverviewModel gives one table row per OverviewRow,
 * with text, colours, tooltips and sort keys per role. ClassOverviewFilter hides rows by name and
 * activity date and sorts through the model's compare. ClassSummaryModel shows a ClassSummary as
 * one row per outcome plus a share row. setResults resets the model and rebuilds nameKeys_, which
 * is indexed by source row and must match results_.rows in length.
 */
#include "diagnosis/ClassOverviewModel.h"

#include "diagnosis/PupilRecordFile.h"

#include <QCollator>
#include <QLocale>

namespace diagnosis {
namespace {

// The order the summary lists the outcomes in: best first.
constexpr std::array<Outcome, kOutcomes> kSummaryOrder = {Outcome::Passed, Outcome::Practising, Outcome::Failed,
                                                          Outcome::NotTaken};

QString testHeading(int slot)
{
    // Number and short name on two lines, so slot 13 gives "13", a line break, then "Tempus"; the
    // header alignment turns on word wrap for it.
    return QStringLiteral("%1\n%2").arg(slot).arg(testShortName(slot));
}

QString momentText(const PupilRecord &p, int slot)
{
    // Only the date is checked; hour and minute are printed as stored, padded to two digits.
    const QDate d(p.year[slot], p.month[slot], p.day[slot]);
    if (!d.isValid())
        return {};
    return QStringLiteral("%1 %2:%3")
        .arg(d.toString(QStringLiteral("yyyy-MM-dd")))
        .arg(p.hour[slot], 2, 10, QLatin1Char('0'))
        .arg(p.minute[slot], 2, 10, QLatin1Char('0'));
}

// The key that orders a test column: no result below every score, a damaged record below that.
int testSortKey(const OverviewRow &row, int slot)
{
    if (row.damaged())
        return -2;
    // Keys run damaged -2, not taken -1, then the score, so a Practising result at score 0 sorts
    // above a test not taken.
    return outcomeOf(row.record, slot) == Outcome::NotTaken ? -1 : row.record.score[slot];
}

} // namespace

QColor outcomeBackground(Outcome o)
{
    switch (o) {
    case Outcome::Passed:
        return {198, 239, 198};
    case Outcome::Practising:
        return {255, 236, 160};
    case Outcome::Failed:
        return {248, 196, 196};
    case Outcome::NotTaken:
        break;
    }
    return Qt::white;
}

QColor outcomeForeground(Outcome o)
{
    switch (o) {
    case Outcome::Passed:
        return {0, 80, 0};
    case Outcome::Practising:
        return {90, 60, 0};
    case Outcome::Failed:
        return {128, 0, 0};
    case Outcome::NotTaken:
        break;
    }
    return {90, 90, 90};
}

QColor damagedBackground() { return {215, 215, 215}; }

ClassOverviewModel::ClassOverviewModel(QObject *parent) : QAbstractTableModel(parent) {}

void ClassOverviewModel::setResults(ClassResults results)
{
    // A reset rather than change signals, since the row count and every cell may differ between
    // reads.
    beginResetModel();
    results_ = std::move(results);
    // Swedish order, whatever the computer's own language: Å, Ä and Ö come after Z.
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Swedish, QLocale::Sweden)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        // Numeric mode puts "Post 2" before "Post 10".
        c.setNumericMode(true);
        return c;
    }();
    nameKeys_.clear();
    nameKeys_.reserve(results_.rows.size());
    for (const OverviewRow &r : results_.rows)
        nameKeys_.push_back(collator.sortKey(r.shownName()));
    endResetModel();
}

int ClassOverviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(results_.rows.size());
}

int ClassOverviewModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : kOverviewColumns; }

QVariant ClassOverviewModel::data(const QModelIndex &index, int role) const
{
    // A row beyond the current results gives an empty value.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int column = index.column();
    const OverviewRow &o = row(index.row());
    const bool test = column >= kFirstTestColumn && column <= kSlots;
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), column);
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole: {
        // A damaged row gives the same damage text in every column.
        if (o.damaged())
            return QStringLiteral("Skadad post %1 i diagnosfilen: %2. Inget av den räknas.").arg(o.recordNumber).arg(o.damage);
        // Columns that are not tests have no tooltip but still give a screen reader the cell text.
        if (!test)
            return role == Qt::AccessibleTextRole ? cellText(index.row(), column) : QVariant();
        const Outcome outcome = outcomeOf(o.record, column);
        QString text = QStringLiteral("%1, test %2 (%3): ").arg(o.record.name).arg(column).arg(diagnosisSubject(column));
        if (outcome == Outcome::NotTaken)
            return text + outcomeName(outcome).toLower() + QLatin1Char('.');
        // The two-argument arg fills %2 and %3 in one pass, so text inside the outcome name is
        // never read as a further placeholder.
        text += QStringLiteral("%1 rätt, %2 (%3).").arg(o.record.score[column]).arg(outcomeName(outcome).toLower(),
                                                                                      outcomeMeaning(outcome));
        if (const QString when = momentText(o.record, column); !when.isEmpty())
            text += QStringLiteral(" Senast %1.").arg(when);
        return text;
    }
    case Qt::BackgroundRole:
        if (o.damaged())
            return damagedBackground();
        return test ? QVariant(outcomeBackground(outcomeOf(o.record, column))) : QVariant();
    case Qt::ForegroundRole:
        return test && !o.damaged() ? QVariant(outcomeForeground(outcomeOf(o.record, column))) : QVariant();
    case Qt::TextAlignmentRole:
        return column == kNameColumn ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    // Mirrors compare, except that the name column gives the plain shown name, not the collator
    // key.
    case SortRole:
        if (test)
            return testSortKey(o, column);
        if (column == kPassedColumn)
            return o.damaged() ? -1 : o.passedCount;
        if (column == kLastActivityColumn)
            return o.lastActivity;
        return o.shownName();
    case OutcomeRole:
        // -1 stands for no outcome: a damaged row or a column that is not a test.
        return test && !o.damaged() ? int(outcomeOf(o.record, column)) : -1;
    case DamagedRole:
        return o.damaged();
    default:
        return {};
    }
}

QVariant ClassOverviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    const bool test = section >= kFirstTestColumn && section <= kSlots;
    if (role == Qt::DisplayRole) {
        if (test)
            return testHeading(section);
        if (section == kNameColumn)
            return QStringLiteral("Namn");
        if (section == kPassedColumn)
            return QStringLiteral("Godkända\ntest");
        if (section == kLastActivityColumn)
            return QStringLiteral("Senast\naktiv");
    }
    if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) {
        if (test)
            return QStringLiteral("Test %1: %2").arg(section).arg(diagnosisSubject(section));
        if (section == kPassedColumn)
            return QStringLiteral("Antal godkända test av %1").arg(kSlots);
        if (section == kLastActivityColumn)
            return QStringLiteral("Dagen för elevens senaste sparade test");
        // Reached by the name column and by any section not matched above.
        return QStringLiteral("Elevens namn");
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignCenter | Qt::TextWordWrap);
    return {};
}

int ClassOverviewModel::compare(int left, int right, int column) const
{
    if (column == kNameColumn)
        return nameKeys_[static_cast<std::size_t>(left)].compare(nameKeys_[static_cast<std::size_t>(right)]);
    const OverviewRow &a = row(left);
    const OverviewRow &b = row(right);
    // qint64 because lastActivity holds YYYYMMDDhhmm, which does not fit an int.
    qint64 ka = 0, kb = 0;
    if (column == kPassedColumn) {
        ka = a.damaged() ? -1 : a.passedCount;
        kb = b.damaged() ? -1 : b.passedCount;
    } else if (column == kLastActivityColumn) {
        ka = a.lastActivity;
        kb = b.lastActivity;
    } else {
        ka = testSortKey(a, column);
        kb = testSortKey(b, column);
    }
    return ka < kb ? -1 : ka > kb ? 1 : 0;
}

ClassOverviewFilter::ClassOverviewFilter(ClassOverviewModel *model, QObject *parent)
    : QSortFilterProxyModel(parent), model_(model)
{
    setSourceModel(model);
    // Dynamic sorting and filtering redo the order when the model resets with new results.
    setDynamicSortFilter(true);
}

void ClassOverviewFilter::setNameFilter(const QString &part)
{
    // simplified trims and collapses inner white space, so an extra typed space does not refilter.
    const QString trimmed = part.simplified();
    if (trimmed == nameFilter_)
        return;
    nameFilter_ = trimmed;
    invalidateRowsFilter();
}

void ClassOverviewFilter::setActiveSince(std::optional<QDate> since)
{
    if (since == since_)
        return;
    since_ = since;
    invalidateRowsFilter();
}

// Rows in the proxy's current filtered and sorted order, as pointers into the model's current
// results.
std::vector<const OverviewRow *> ClassOverviewFilter::shownRows() const
{
    std::vector<const OverviewRow *> out;
    const int n = rowCount();
    out.reserve(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r)
        out.push_back(&model_->row(mapToSource(index(r, 0)).row()));
    return out;
}

bool ClassOverviewFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    const OverviewRow &r = model_->row(sourceRow);
    // Matches anywhere in the shown name, ignoring case, so "Post 17" finds an unnamed record.
    if (!nameFilter_.isEmpty() && !r.shownName().contains(nameFilter_, Qt::CaseInsensitive))
        return false;
    // With a date set, rows without a last-active day are hidden, every damaged row among them.
    if (since_ && (!r.lastActiveDay.isValid() || r.lastActiveDay < *since_))
        return false;
    return true;
}

bool ClassOverviewFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // left.column() is the column being sorted.
    if (const int c = model_->compare(left.row(), right.row(), left.column()); c != 0)
        return c < 0;
    // Pupils alike in the column stay in the order of their names, whichever way the column
    // runs: the view turns the order round for a descending sort, so the names are turned first.
    const int byName = model_->compare(left.row(), right.row(), kNameColumn);
    return sortOrder() == Qt::DescendingOrder ? byName > 0 : byName < 0;
}

ClassSummaryModel::ClassSummaryModel(QObject *parent) : QAbstractTableModel(parent)
{
    // Slot numbers are set up front so tooltips name each test even before the first setSummary.
    for (int slot = 1; slot <= kSlots; ++slot)
        summary_[static_cast<std::size_t>(slot - 1)].slot = slot;
}

void ClassSummaryModel::setSummary(const ClassSummary &summary)
{
    summary_ = summary;
    // dataChanged rather than a reset, since only the counts change, never the table's shape.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

Outcome ClassSummaryModel::outcomeOfRow(int row)
{
    // Any row past the four outcomes falls back to NotTaken.
    return row >= 0 && row < kOutcomes ? kSummaryOrder[static_cast<std::size_t>(row)] : Outcome::NotTaken;
}

int ClassSummaryModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : kOutcomes + 1; }

int ClassSummaryModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : kOverviewColumns; }

QVariant ClassSummaryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    const bool test = column >= kFirstTestColumn && column <= kSlots;
    const bool shareRow = row == kShareRow;
    // Only test columns have a TestSummary; t stays null for the name, passed and last-active
    // columns.
    const TestSummary *t = test ? &summary_[static_cast<std::size_t>(column - 1)] : nullptr;
    switch (role) {
    case Qt::DisplayRole:
        if (column == kNameColumn)
            return shareRow ? QStringLiteral("Andel godkända")
                            : outcomeSymbol(outcomeOfRow(row)) + QLatin1Char(' ') + outcomeName(outcomeOfRow(row));
        if (!t)
            return {};
        // Rounded like percentText but without the space, so 0.736 gives "74%".
        return shareRow ? QString::number(qRound(t->sharePassed() * 100)) + QStringLiteral("%")
                        : QString::number(t->count(outcomeOfRow(row)));
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        if (!t)
            return column == kNameColumn && !shareRow ? QVariant(outcomeMeaning(outcomeOfRow(row))) : QVariant();
        if (shareRow)
            return QStringLiteral("Test %1 (%2): %3 av %4 elever godkända, %5.")
                .arg(column)
                .arg(diagnosisSubject(column))
                .arg(t->count(Outcome::Passed))
                .arg(t->pupils())
                .arg(percentText(t->sharePassed()));
        return QStringLiteral("Test %1 (%2): %3 elever %4.")
            .arg(column)
            .arg(diagnosisSubject(column))
            .arg(t->count(outcomeOfRow(row)))
            .arg(outcomeName(outcomeOfRow(row)).toLower());
    case Qt::BackgroundRole:
        // The share row stays black on white; the outcome rows reuse the table's outcome colours.
        return shareRow ? QVariant(QColor(Qt::white)) : QVariant(outcomeBackground(outcomeOfRow(row)));
    case Qt::ForegroundRole:
        return shareRow ? QVariant(QColor(Qt::black)) : QVariant(outcomeForeground(outcomeOfRow(row)));
    case Qt::TextAlignmentRole:
        return column == kNameColumn ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    case OutcomeRole:
        return shareRow ? -1 : int(outcomeOfRow(row));
    default:
        return {};
    }
}

} // namespace diagnosis
