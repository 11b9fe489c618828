#pragma once
// The class overview's tables as Qt models, without a window: the pupils
// (one row each, a column per test), the filter and sorting over them, and
// the summary of the pupils the filter lets through.
#include "diagnosis/ClassOverview.h"

#include <QAbstractTableModel>
#include <QCollatorSortKey>
#include <QColor>
#include <QSortFilterProxyModel>

#include <optional>

namespace diagnosis {

// Roles beyond Qt's own.
enum OverviewRole {
    SortRole = Qt::UserRole + 1, // a number that orders the column
    OutcomeRole,                 // int(Outcome) of a test cell; -1 elsewhere and for a damaged record
    DamagedRole,                 // bool: the row is a damaged record
};

// The colours that stand behind an outcome's symbol: light, so that dark text reads on them.
QColor outcomeBackground(Outcome o);
QColor outcomeForeground(Outcome o);
// The grey of a damaged record's row.
QColor damagedBackground();

class ClassOverviewModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ClassOverviewModel(QObject *parent = nullptr);

    // Takes what a read gave; the table is made anew.
    void setResults(ClassResults results);
    const ClassResults &results() const { return results_; }
    const OverviewRow &row(int r) const { return results_.rows[static_cast<std::size_t>(r)]; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // What a cell says (overviewCell).
    QString cellText(int r, int column) const { return overviewCell(row(r), column); }
    // Orders two rows by a column: below 0 when `left` comes first, 0 when the column cannot
    // tell them apart. Names as Swedish sorts them (å, ä, ö after z).
    int compare(int left, int right, int column) const;

private:
    ClassResults results_;
    std::vector<QCollatorSortKey> nameKeys_;
};

// Which pupils the table shows: a part of the name (many schools put the class
// in it, "7B Anna S"), and those active since a date. Sorts by any column.
class ClassOverviewFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit ClassOverviewFilter(ClassOverviewModel *model, QObject *parent = nullptr);

    void setNameFilter(const QString &part);
    QString nameFilter() const { return nameFilter_; }
    // nullopt: every pupil, whenever last active.
    void setActiveSince(std::optional<QDate> since);
    std::optional<QDate> activeSince() const { return since_; }

    // The rows shown, in the order shown.
    std::vector<const OverviewRow *> shownRows() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    ClassOverviewModel *model_;
    QString nameFilter_;
    std::optional<QDate> since_;
};

// The summary of a group under the pupils' table, column for column: a row per
// outcome with its count, and the share passed.
class ClassSummaryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kShareRow = kOutcomes; // after the four outcomes
    explicit ClassSummaryModel(QObject *parent = nullptr);

    void setSummary(const ClassSummary &summary);
    const ClassSummary &summary() const { return summary_; }
    // The outcome of a row; the share row has none.
    static Outcome outcomeOfRow(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    ClassSummary summary_{};
};

} // namespace diagnosis
