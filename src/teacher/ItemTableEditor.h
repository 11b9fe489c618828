#pragma once
// The table in which a teacher writes the items of an exercise: one row an
// item, one column a field of the exercise's layout, each row checked as it
// is typed by the checks the material build runs, the problem shown at the
// row in Swedish. Gaps are marked by selecting words and pressing "Markera
// lucka"; rows are added, removed and moved by buttons and keys; every edit
// can be undone. The last row is always empty, to type the next item into.
#include "teacher/ItemRowCheck.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QUndoStack;

namespace teacher {

class CellDelegate;
class TableCommand;

class ItemTableEditor : public QWidget
{
    Q_OBJECT
public:
    explicit ItemTableEditor(QWidget *parent = nullptr);
    ~ItemTableEditor() override;

    // The kind is the program number of the form the exercise opens in (its
    // catalogue row gives the layout); lines are the readable item lines
    // (UTF-8, "#"-separated fields, "&" alternatives, "<...>" gaps). Header
    // and comment lines ("$", ";") among them are kept as they are and given
    // back first by itemLines(); they are not rows. Clears the undo history.
    void setItems(int programNumber, const QStringList &itemLines);
    // The rows as readable item lines, empty rows left out; a cell being
    // typed into counts with what is typed so far.
    QStringList itemLines() const;
    // Rows whose check finds a fault (shown at the row, in Swedish).
    int problemCount() const;
    // Undo/redo of every edit (cell edits, rows added/removed/moved, gaps).
    QUndoStack *undoStack() const;

    // The problem of a row (0-based), as shown at it; empty when it is fine.
    QString rowProblem(int row) const;
    // The findings about the items as a whole (too many answer buttons, none at all).
    QStringList generalProblems() const;
    int programNumber() const { return program_; }

signals:
    void itemsChanged(); // after every edit, undo or redo

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class CellDelegate;
    friend class TableCommand;
    int problemColumn() const;
    bool isEmptyRow(int row) const;
    QStringList rowCells(int row) const;
    // Used by the undo commands: they change the model, nothing else.
    void writeCell(int row, int column, const QString &text);
    void insertRow(int row, const QStringList &cells);
    void removeRow(int row);
    void moveRow(int from, int to);

    void addRow();
    void removeCurrentRow();
    void moveCurrentRow(int step);
    void markGap();
    void clearCurrentCell();
    void finishEditing();
    void cellEdited(int row, int column, const QString &oldText, const QString &newText);
    // A cell's text as it is being typed: the row is checked with it at once.
    void cellTyped(int row, int column, const QString &text);
    // After every change: the empty last row, the checks, the buttons.
    void refresh();
    void recheck(int typedRow = -1, const ComposedLine &typed = {});
    void showCurrentProblem();
    void updateButtons();
    void notify(const QString &text);
    void fitColumns();

    int program_ = 0;
    QList<ItemColumn> columns_;
    QStringList asideLines_; // header and comment lines given to setItems
    QList<ComposedLine> lines_; // each row's line, kept in step with the model
    TableCheck check_;
    QStringList shown_; // the problem each row shows
    QString pendingName_; // what the next cell command is called in the undo history
    bool loading_ = false;

    QStandardItemModel *model_ = nullptr;
    QTableView *table_ = nullptr;
    QUndoStack *undo_ = nullptr;
    CellDelegate *delegate_ = nullptr;
    QPointer<QLineEdit> editor_; // the cell being typed into, if any
    int editorRow_ = -1, editorColumn_ = -1;
    QPushButton *addButton_ = nullptr;
    QPushButton *removeButton_ = nullptr;
    QPushButton *upButton_ = nullptr;
    QPushButton *downButton_ = nullptr;
    QPushButton *gapButton_ = nullptr;
    QPushButton *undoButton_ = nullptr;
    QPushButton *redoButton_ = nullptr;
    QLabel *rowProblemLabel_ = nullptr;
    QLabel *summaryLabel_ = nullptr;
    QLabel *noticeLabel_ = nullptr;
};

} // namespace teacher
