/*
 * Shows a program's items as an editable table, one row an item and one cell a column from
 * itemColumns, with an empty last row to type the next item into, and keeps each row's composed
 * item line in lines_ beside the model. The teacher's edits reach the table only through the undo
 * stack: the delegate, buttons and keys push commands, the commands call writeCell, insertRow,
 * removeRow or moveRow, and the stack's indexChanged then runs refresh and emits itemsChanged.
 * While a cell is typed into, its text is checked at once but stays out of the table until
 * commitData pushes a command. shown_ holds the problem text each row displays, in step with the
 * model's rows, and the model's vertical header reads it. setItems builds the columns, the model
 * and the selection connection that the other methods rely on.
 */
#include "teacher/ItemTableEditor.h"
#include "teacher/TeacherButtons.h"

#include "controls/Look.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>

namespace teacher {

// The cells are typed into line edits; what is typed is checked at once and
// goes into the table only through the undo history.
class CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(ItemTableEditor *editor)
        : QStyledItemDelegate(editor)
        , owner_(editor)
    {
    }

    // Each open cell records itself in the editor as editor_, editorRow_ and editorColumn_, which
    // itemLines, markGap and refresh read; the closeEditor handler clears them again. textEdited
    // fires for typing but not for setText, so every keystroke goes to cellTyped for an immediate
    // check without touching the table.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *line = new QLineEdit(parent);
        line->setObjectName(QStringLiteral("cellEditor"));
        line->setFrame(false);
        // Captured when the cell opens, so every keystroke is reported for the cell the line edit
        // was made for.
        const int row = index.row(), column = index.column();
        const ItemColumn &c = owner_->columns_.at(column);
        line->setAccessibleName(QStringLiteral("%1, rad %2").arg(c.title).arg(row + 1));
        line->setAccessibleDescription(c.hint);
        line->setToolTip(c.hint);
        ItemTableEditor *owner = owner_;
        QObject::connect(line, &QLineEdit::textEdited, owner,
                         [owner, row, column](const QString &text) { owner->cellTyped(row, column, text); });
        owner_->editor_ = line;
        owner_->editorRow_ = row;
        owner_->editorColumn_ = column;
        return line;
    }

    // The alternatives read "a mirror & looking-glass" in the table; typed, each stands after its "&".
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only the shown text changes; the edit role keeps the raw form. Trace: "&is not&isn't"
        // loses its first "&" to give "is not&isn't", then each "&" becomes " & ", giving "is not
        // & isn't". The size guard leaves the problem column, which has no ItemColumn, alone.
        if (index.column() < owner_->columns_.size() && owner_->columns_[index.column()].role == CellRole::Alternatives
            && option->text.startsWith(QLatin1Char('&')))
            option->text = option->text.mid(1).replace(QLatin1Char('&'), QLatin1String(" & "));
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // Written back while it is typed into (a gap marked), the cell keeps its cursor.
        auto *line = static_cast<QLineEdit *>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        // setText moves the cursor to the end, so it is called only when the table holds something
        // other than the line.
        if (line->text() != text)
            line->setText(text);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        // The model is not written here: the old and new texts go to cellEdited, which pushes a
        // command, and an unchanged cell pushes nothing, so opening and leaving a cell adds no
        // undo step.
        QString text = static_cast<QLineEdit *>(editor)->text();
        // A line pasted from elsewhere may bring its line breaks: an item is one line.
        text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        const QString old = index.data(Qt::EditRole).toString();
        if (text != old)
            owner_->cellEdited(index.row(), index.column(), old, text);
    }

private:
    ItemTableEditor *owner_;
};

// The edits of the undo history change the table and nothing else; the
// editor re-checks and tells of the change when the history moves.
class TableCommand : public QUndoCommand
{
public:
    TableCommand(ItemTableEditor *editor, const QString &name)
        : QUndoCommand(name)
        , e(editor)
    {
    }

protected:
    // These forward to the editor's row and cell operations, which keep lines_ and shown_ in step
    // with the model.
    void write(int row, int column, const QString &text) { e->writeCell(row, column, text); }
    void insert(int row, const QStringList &cells) { e->insertRow(row, cells); }
    void remove(int row) { e->removeRow(row); }
    void move(int from, int to) { e->moveRow(from, to); }
    // Undo and redo show the teacher where the change was; the first redo is
    // the edit itself, made where the teacher already is.
    void show(int row, int column)
    {
        if (!first_) {
            QTableView *t = e->table_;
            // The row is clamped because the row the command names may no longer exist, as after
            // undoing a new last row; max(0, …) keeps the bound valid on an empty model, and the
            // column stays among the item columns, never the problem column.
            const int r = std::clamp(row, 0, std::max(0, t->model()->rowCount() - 1));
            t->setCurrentIndex(t->model()->index(r, std::clamp(column, 0, int(e->columns_.size()) - 1)));
        }
        // The stack calls redo once on push; the caller has already placed the current cell then,
        // so only later redos and undos move it.
        first_ = false;
    }
    ItemTableEditor *e;

private:
    bool first_ = true;
};

namespace {

// The row numbers carry the warning of a row with a problem, so that it is
// seen also where the problem column lies beyond the window's edge.
class ItemModel : public QStandardItemModel
{
public:
    // problems_ points at the editor's shown_, so the row numbers follow what recheck last
    // displayed without a copy.
    ItemModel(int columns, const QStringList *problems, QObject *parent)
        : QStandardItemModel(0, columns, parent), problems_(problems)
    {
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Only the vertical header's icon and tooltip come from the problems; a row without one
        // returns nothing and shows its plain number.
        if (orientation == Qt::Vertical && (role == Qt::DecorationRole || role == Qt::ToolTipRole)) {
            const QString problem = problems_->value(section);
            if (problem.isEmpty())
                return {};
            if (role == Qt::ToolTipRole)
                return problem;
            // Made once, on the first row with a problem.
            static const QIcon warning = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
            return warning;
        }
        return QStandardItemModel::headerData(section, orientation, role);
    }

private:
    const QStringList *problems_;
};

// Holds both texts of one cell, so undo writes the old one back and redo the new.
class CellCommand : public TableCommand
{
public:
    CellCommand(ItemTableEditor *editor, const QString &name, int row, int column, QString oldText, QString newText)
        : TableCommand(editor, name), row_(row), column_(column), old_(std::move(oldText)), new_(std::move(newText))
    {
    }
    void redo() override { write(row_, column_, new_); show(row_, column_); }
    void undo() override { write(row_, column_, old_); show(row_, column_); }

private:
    int row_, column_;
    QString old_, new_;
};

// One command for both directions: removing swaps what redo and undo do. For a removal cells_ are
// the removed row's cells, so undo puts the row back whole; the name counts rows from 1.
class InsertRowCommand : public TableCommand
{
public:
    InsertRowCommand(ItemTableEditor *editor, int row, QStringList cells, bool removing)
        : TableCommand(editor, removing ? QStringLiteral("Ta bort rad %1").arg(row + 1) : QStringLiteral("Ny rad %1").arg(row + 1))
        , row_(row), cells_(std::move(cells)), removing_(removing)
    {
    }
    void redo() override { removing_ ? remove(row_) : insert(row_, cells_); show(row_, 0); }
    void undo() override { removing_ ? insert(row_, cells_) : remove(row_); show(row_, 0); }

private:
    int row_;
    QStringList cells_;
    bool removing_;
};

// Undo moves the row back from to_ to from_; column_ keeps the cell the teacher was in.
class MoveRowCommand : public TableCommand
{
public:
    MoveRowCommand(ItemTableEditor *editor, int from, int to, int column)
        : TableCommand(editor, QStringLiteral("Flytta rad %1").arg(from + 1)), from_(from), to_(to), column_(column)
    {
    }
    void redo() override { move(from_, to_); show(to_, column_); }
    void undo() override { move(to_, from_); show(from_, column_); }

private:
    int from_, to_, column_;
};

QLabel *makeLabel(QWidget *parent, const char *name, const QString &accessibleName)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAccessibleName(accessibleName);
    l->setWordWrap(true);
    // Plain text, so a finding that quotes an item's "<" and ">" is shown as written rather than
    // read as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

ItemTableEditor::ItemTableEditor(QWidget *parent)
    : QWidget(parent)
    , undo_(new QUndoStack(this))
{
    setObjectName(QStringLiteral("ItemTableEditor"));
    setAccessibleName(QStringLiteral("Uppgifter"));

    addButton_ = teacherButton(this, "addRowButton", QStringLiteral("&Ny rad"),
                            QStringLiteral("Lägger in en tom rad under den markerade (Insert)"));
    removeButton_ = teacherButton(this, "removeRowButton", QStringLiteral("&Ta bort rad"),
                               QStringLiteral("Tar bort den markerade raden (Ctrl+Delete)"));
    upButton_ = teacherButton(this, "moveUpButton", QStringLiteral("Flytta &upp"),
                           QStringLiteral("Flyttar den markerade raden ett steg upp (Ctrl+Uppil)"));
    downButton_ = teacherButton(this, "moveDownButton", QStringLiteral("Flytta n&ed"),
                             QStringLiteral("Flyttar den markerade raden ett steg ned (Ctrl+Nedpil)"));
    gapButton_ = teacherButton(this, "markGapButton", QStringLiteral("Markera &lucka"),
                            QStringLiteral("Gör de markerade orden i meningen till en lucka, eller tar bort luckan "
                                           "som markören står i (Ctrl+L)"));
    // The button leaves the focus in the cell, or the words marked there would be lost.
    gapButton_->setFocusPolicy(Qt::NoFocus);
    undoButton_ = teacherButton(this, "undoButton", QStringLiteral("Ån&gra"), QStringLiteral("Ångrar den senaste ändringen (Ctrl+Z)"));
    redoButton_ = teacherButton(this, "redoButton", QStringLiteral("Gö&r om"), QStringLiteral("Gör om det som ångrades (Ctrl+Y)"));

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *b : {addButton_, removeButton_, upButton_, downButton_, gapButton_, undoButton_, redoButton_})
        buttons->addWidget(b);
    buttons->addStretch(1);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("itemTable"));
    table_->setAccessibleName(QStringLiteral("Uppgifter, en rad för varje"));
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed opens a cell as soon as the teacher types into it; Delete and Backspace are
    // taken first by the event filter.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideRight);
    table_->horizontalHeader()->setStretchLastSection(false);
    table_->horizontalHeader()->setHighlightSections(false);
    // A fixed row height from the font, so the rows do not change size with their contents.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 10);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    delegate_ = new CellDelegate(this);
    table_->setItemDelegate(delegate_);
    // The table's own key presses come to eventFilter, which clears a cell on Delete or Backspace.
    table_->installEventFilter(this);
    // The viewport learns its width after this widget's resize event (and a
    // hidden table not until it is shown), so the columns follow the viewport.
    table_->viewport()->installEventFilter(this);
    connect(delegate_, &QAbstractItemDelegate::closeEditor, this, [this] {
        editor_ = nullptr;
        editorRow_ = editorColumn_ = -1;
        // A typing left with Escape: the row shows what the table holds again.
        recheck();
        showCurrentProblem();
    });

    rowProblemLabel_ = makeLabel(this, "rowProblemLabel", QStringLiteral("Fel på den markerade raden"));
    summaryLabel_ = makeLabel(this, "problemSummaryLabel", QStringLiteral("Sammanfattning av felen"));
    noticeLabel_ = makeLabel(this, "noticeLabel", QStringLiteral("Meddelande"));
    // Room for a long finding, so that the table does not jump when one comes.
    rowProblemLabel_->setMinimumHeight(2 * rowProblemLabel_->fontMetrics().lineSpacing() + 2);
    rowProblemLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette warn = rowProblemLabel_->palette();
    warn.setColor(QPalette::WindowText, look::kMaroon);
    rowProblemLabel_->setPalette(warn);
    noticeLabel_->setPalette(warn);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(table_, 1);
    layout->addWidget(rowProblemLabel_);
    layout->addWidget(summaryLabel_);
    layout->addWidget(noticeLabel_);

    connect(addButton_, &QPushButton::clicked, this, &ItemTableEditor::addRow);
    connect(removeButton_, &QPushButton::clicked, this, &ItemTableEditor::removeCurrentRow);
    connect(upButton_, &QPushButton::clicked, this, [this] { moveCurrentRow(-1); });
    connect(downButton_, &QPushButton::clicked, this, [this] { moveCurrentRow(1); });
    connect(gapButton_, &QPushButton::clicked, this, &ItemTableEditor::markGap);
    // The open cell is committed first, so its typing becomes the last step of the history and
    // undo takes that back rather than an earlier change.
    connect(undoButton_, &QPushButton::clicked, this, [this] { finishEditing(); undo_->undo(); });
    connect(redoButton_, &QPushButton::clicked, this, [this] { finishEditing(); undo_->redo(); });

    // The keys work wherever the focus is inside the editor; in a cell being
    // typed into, the line's own keys (Ctrl+Z, Ctrl+Delete) come first.
    const auto shortcut = [this](std::initializer_list<QKeySequence> keys, auto slot) {
        auto *a = new QAction(this);
        a->setShortcuts(QList<QKeySequence>(keys));
        // The shortcuts apply only while the focus is in this editor or one of its children.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
    };
    shortcut({QKeySequence(Qt::Key_Insert)}, [this] { addRow(); });
    shortcut({QKeySequence(Qt::CTRL | Qt::Key_Delete)}, [this] { removeCurrentRow(); });
    shortcut({QKeySequence(Qt::CTRL | Qt::Key_Up)}, [this] { moveCurrentRow(-1); });
    shortcut({QKeySequence(Qt::CTRL | Qt::Key_Down)}, [this] { moveCurrentRow(1); });
    shortcut({QKeySequence(Qt::CTRL | Qt::Key_L)}, [this] { markGap(); });
    shortcut({QKeySequence::Undo}, [this] { finishEditing(); undo_->undo(); });
    // Ctrl+Y as well as the desktop's own redo key, once.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        redoKeys << QKeySequence(Qt::CTRL | Qt::Key_Y);
    auto *redoAction = new QAction(this);
    redoAction->setShortcuts(redoKeys);
    redoAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(redoAction, &QAction::triggered, this, [this] { finishEditing(); undo_->redo(); });
    addAction(redoAction);

    // indexChanged follows every push, undo and redo; while setItems runs, loading_ keeps the
    // clearing and loading from being reported as the teacher's change.
    connect(undo_, &QUndoStack::indexChanged, this, [this] {
        if (loading_)
            return;
        refresh();
        emit itemsChanged();
    });

    // Gives the editor a model and columns from the start, so model_ and the table's selection
    // model are set before any other call.
    setItems(0, {});
}

ItemTableEditor::~ItemTableEditor()
{
    // The history and the cells are taken down after this editor's rows:
    // what they say on the way is no longer news to anyone.
    disconnect(undo_, nullptr, this, nullptr);
    disconnect(delegate_, nullptr, this, nullptr);
}

void ItemTableEditor::setItems(int programNumber, const QStringList &itemLines)
{
    // Set before finishEditing, so a cell committed from the old items is not reported as a
    // change.
    loading_ = true;
    finishEditing();
    undo_->clear();
    program_ = programNumber;
    columns_ = itemColumns(programNumber);
    asideLines_.clear();
    lines_.clear();
    shown_.clear();
    noticeLabel_->clear();

    // A fresh model, filled before the table shows it: one reset, not a
    // signal for every row.
    auto *model = new ItemModel(int(columns_.size()) + 1, &shown_, this);
    QStringList titles;
    for (const ItemColumn &c : columns_)
        titles << c.title;
    titles << QStringLiteral("Problem");
    model->setHorizontalHeaderLabels(titles);
    for (int c = 0; c < columns_.size(); ++c)
        model->setHeaderData(c, Qt::Horizontal, columns_[c].hint, Qt::ToolTipRole);
    model->setHeaderData(int(columns_.size()), Qt::Horizontal, QStringLiteral("Vad kontrollen hittar på raden"), Qt::ToolTipRole);
    // The old model lives until the table has the new one, then it is deleted.
    QStandardItemModel *old = model_;
    model_ = model;
    for (const QString &line : itemLines) {
        if (line.isEmpty())
            continue;
        // Lines beginning with "$" or ";" are not shown as rows; they are kept apart and put back
        // first by itemLines.
        if (line.startsWith(QLatin1Char('$')) || line.startsWith(QLatin1Char(';'))) {
            asideLines_ << line;
            continue;
        }
        // Straight into the model, not through the history: loading is not an edit to undo.
        insertRow(model_->rowCount(), cellsOfLine(columns_, line));
    }
    table_->setModel(model_);
    delete old;
    // setModel gives the table a new selection model, so the connection is made again for each
    // load.
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        showCurrentProblem();
        updateButtons();
    });

    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setMinimumSectionSize(60);
    fitColumns();
    refresh();
    // The first cell is current, so the row problem and the buttons start from a row.
    table_->setCurrentIndex(model_->index(0, 0));
    loading_ = false;
}

QStringList ItemTableEditor::itemLines() const
{
    // A cell still being typed into counts as typed: a key that saves the
    // exercise need not take the focus from it first.
    ComposedLine typed;
    // The guard also covers a row removed while its cell is open.
    if (editor_ && editorRow_ >= 0 && editorRow_ < lines_.size()) {
        QStringList cells = rowCells(editorRow_);
        cells[editorColumn_] = editor_->text();
        typed = lineOfCells(columns_, cells);
    }
    // The kept-aside lines come first, then every non-empty row in table order; the empty last row
    // gives nothing.
    QStringList lines = asideLines_;
    for (int row = 0; row < lines_.size(); ++row) {
        const QString &text = editor_ && row == editorRow_ ? typed.text : lines_[row].text;
        if (!text.isEmpty())
            lines << text;
    }
    return lines;
}

int ItemTableEditor::problemCount() const
{
    return check_.faultyRows();
}

QUndoStack *ItemTableEditor::undoStack() const
{
    return undo_;
}

QString ItemTableEditor::rowProblem(int row) const
{
    return check_.rowProblems.value(row);
}

QStringList ItemTableEditor::generalProblems() const
{
    return check_.general;
}

int ItemTableEditor::problemColumn() const
{
    // The problem column follows the item columns, so its index is their count.
    return int(columns_.size());
}

bool ItemTableEditor::isEmptyRow(int row) const
{
    // Out of range gives false, so rowCount() - 1 on an empty model asks safely.
    return row >= 0 && row < lines_.size() && lines_[row].text.isEmpty();
}

QStringList ItemTableEditor::rowCells(int row) const
{
    // Only the item columns: the problem column is never part of an item line.
    QStringList cells;
    for (int c = 0; c < columns_.size(); ++c)
        cells << model_->index(row, c).data(Qt::EditRole).toString();
    return cells;
}

void ItemTableEditor::writeCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= model_->rowCount() || column < 0 || column >= columns_.size())
        return;
    model_->item(row, column)->setText(text);
    // The whole row is recomposed, since a cell's text can change the line's other fields; the
    // check runs later, from refresh.
    lines_[row] = lineOfCells(columns_, rowCells(row));
}

void ItemTableEditor::insertRow(int row, const QStringList &cells)
{
    // Clamped into 0 … rowCount, so a command's stale row still inserts at the end at worst.
    row = std::clamp(row, 0, model_->rowCount());
    QList<QStandardItem *> items;
    for (int c = 0; c < columns_.size(); ++c)
        items << new QStandardItem(cells.value(c));
    auto *problem = new QStandardItem;
    // No ItemIsEditable: the problem cell can be selected but not typed into.
    problem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    problem->setForeground(look::kMaroon);
    items << problem;
    model_->insertRow(row, items);
    lines_.insert(row, lineOfCells(columns_, cells));
    // Starts empty, so the next recheck writes this row's problem if it has one.
    shown_.insert(row, QString());
}

void ItemTableEditor::removeRow(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    model_->removeRow(row);
    lines_.removeAt(row);
    shown_.removeAt(row);
}

void ItemTableEditor::moveRow(int from, int to)
{
    if (from < 0 || from >= model_->rowCount() || to < 0 || to >= model_->rowCount() || from == to)
        return;
    // takeRow keeps the items, and QList::move puts an element at index to just as inserting after
    // the take does, so lines_ and shown_ stay in step with the model.
    const QList<QStandardItem *> items = model_->takeRow(from);
    model_->insertRow(to, items);
    lines_.move(from, to);
    shown_.move(from, to);
}

void ItemTableEditor::finishEditing()
{
    // A local copy, because the closeEditor handler sets editor_ to null. commitData runs
    // setModelData and so pushes the typed text before the cell closes.
    if (QLineEdit *line = editor_) {
        emit delegate_->commitData(line);
        emit delegate_->closeEditor(line, QAbstractItemDelegate::NoHint);
    }
}

void ItemTableEditor::cellEdited(int row, int column, const QString &oldText, const QString &newText)
{
    // markGap sets pendingName_ just before its commit; clearing it keeps later edits to the
    // default name, as "Ändra … på rad 3" for row index 2.
    const QString name = pendingName_.isEmpty()
                             ? QStringLiteral("Ändra %1 på rad %2").arg(columns_.value(column).title).arg(row + 1)
                             : pendingName_;
    pendingName_.clear();
    undo_->push(new CellCommand(this, name, row, column, oldText, newText));
}

void ItemTableEditor::cellTyped(int row, int column, const QString &text)
{
    if (row < 0 || row >= lines_.size())
        return;
    QStringList cells = rowCells(row);
    cells[column] = text;
    // The table and lines_ stay unchanged; only the check and the shown problems see the typed
    // line.
    recheck(row, lineOfCells(columns_, cells));
    showCurrentProblem();
}

void ItemTableEditor::addRow()
{
    finishEditing();
    const QModelIndex current = table_->currentIndex();
    const int last = model_->rowCount() - 1;
    // Below the empty last row there is nothing to add: it is the new row.
    int row = current.isValid() ? current.row() + 1 : last;
    if (row > last && isEmptyRow(last))
        row = last;
    // When the current row is the empty last row, or there is no current row and the last row is
    // empty, that row is only selected and nothing is pushed.
    if (row == last && isEmptyRow(last) && (!current.isValid() || current.row() == last)) {
        table_->setCurrentIndex(model_->index(last, 0));
    } else {
        undo_->push(new InsertRowCommand(this, row, QStringList(columns_.size()), false));
        table_->setCurrentIndex(model_->index(row, 0));
    }
    table_->setFocus();
}

void ItemTableEditor::removeCurrentRow()
{
    finishEditing();
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    if (row == model_->rowCount() - 1 && isEmptyRow(row)) {
        notify(QStringLiteral("Den sista raden är alltid tom för nästa uppgift och kan inte tas bort."));
        return;
    }
    // The row's cells go into the command, so undo restores exactly what was removed.
    undo_->push(new InsertRowCommand(this, row, rowCells(row), true));
    // The command's refresh has run by now; min keeps the selection on the row that took the
    // removed one's place, or on the last row.
    table_->setCurrentIndex(model_->index(std::min(row, model_->rowCount() - 1), current.column()));
}

void ItemTableEditor::moveCurrentRow(int step)
{
    finishEditing();
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid())
        return;
    // The empty last row stays last.
    const int items = model_->rowCount() - (isEmptyRow(model_->rowCount() - 1) ? 1 : 0);
    const int from = current.row(), to = from + step;
    if (from >= items || to < 0 || to >= items) {
        notify(step < 0 ? QStringLiteral("Raden står redan först.") : QStringLiteral("Raden står redan sist."));
        return;
    }
    undo_->push(new MoveRowCommand(this, from, to, current.column()));
    table_->setCurrentIndex(model_->index(to, current.column()));
}

void ItemTableEditor::markGap()
{
    // An open cell decides the column; otherwise the current cell does, and with no current cell
    // the column is -1 and refused.
    const int column = editor_ ? editorColumn_ : table_->currentIndex().column();
    if (column < 0 || column >= columns_.size() || !columns_[column].gapped) {
        QStringList gapped;
        for (const ItemColumn &c : columns_)
            if (c.gapped)
                gapped << QStringLiteral("\"%1\"").arg(c.title);
        notify(gapped.isEmpty() ? QStringLiteral("Den här övningen har inga luckor.")
                                : QStringLiteral("Luckor markeras i kolumnen %1.").arg(gapped.join(QStringLiteral(" eller "))));
        return;
    }
    if (!editor_) {
        notify(QStringLiteral("Skriv i cellen (F2 eller dubbelklick), markera orden som ska bli en lucka och tryck Markera lucka."));
        return;
    }
    QLineEdit *line = editor_;
    // Without a selection both ends are the cursor, which toggleGap takes as the word at that
    // place.
    const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    const int end = line->hasSelectedText() ? line->selectionEnd() : line->cursorPosition();
    const GapEdit edit = toggleGap(line->text(), start, end);
    if (!edit.error.isEmpty()) {
        notify(edit.error);
        return;
    }
    // Taking brackets away shortens the text and adding them lengthens it, so the size tells which
    // name the step gets.
    const bool removing = edit.text.size() < line->text().size();
    line->setText(edit.text);
    line->setCursorPosition(edit.cursor);
    pendingName_ = removing ? QStringLiteral("Ta bort lucka på rad %1").arg(editorRow_ + 1)
                            : QStringLiteral("Markera lucka på rad %1").arg(editorRow_ + 1);
    // Into the table and the undo history at once; the cell stays open for more typing.
    emit delegate_->commitData(line);
    pendingName_.clear();
    noticeLabel_->clear();
}

void ItemTableEditor::clearCurrentCell()
{
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid() || current.column() >= columns_.size())
        return;
    const QString old = current.data(Qt::EditRole).toString();
    // Through cellEdited, so a cleared cell is undoable; an empty cell pushes nothing, and the
    // problem column is never cleared.
    if (!old.isEmpty())
        cellEdited(current.row(), current.column(), old, QString());
}

bool ItemTableEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == table_->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    // Only while no cell is open: in an open cell Delete and Backspace edit its text as usual.
    if (watched == table_ && event->type() == QEvent::KeyPress && !editor_) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) && key->modifiers() == Qt::NoModifier) {
            clearCurrentCell();
            // The key is consumed, so it does not also start an edit of the cell.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ItemTableEditor::refresh()
{
    // One empty row at the end, to type the next item into; more than one
    // (left by an undo) are taken away again.
    const int rows = model_->rowCount();
    if (rows == 0 || !isEmptyRow(rows - 1))
        insertRow(rows, QStringList(columns_.size()));
    // The editorRow_ condition keeps an empty row that a cell is open in. Trace: rows "a", "", ""
    // with no open cell lose the third row and keep one empty last row.
    while (model_->rowCount() > 1 && isEmptyRow(model_->rowCount() - 1) && isEmptyRow(model_->rowCount() - 2)
           && editorRow_ < model_->rowCount() - 1)
        removeRow(model_->rowCount() - 1);
    recheck();
    showCurrentProblem();
    updateButtons();
}

void ItemTableEditor::recheck(int typedRow, const ComposedLine &typed)
{
    if (typedRow >= 0 && typedRow < lines_.size()) {
        QList<ComposedLine> lines = lines_;
        lines[typedRow] = typed;
        // A copy with the typed line in the row's place is checked, so lines_ keeps the table's
        // contents.
        check_ = checkRows(program_, columns_, lines);
    } else {
        check_ = checkRows(program_, columns_, lines_);
    }
    static const QIcon warning = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const int column = problemColumn();
    for (int row = 0; row < lines_.size(); ++row) {
        const QString problem = check_.rowProblems.value(row);
        // Rows whose problem is unchanged are skipped, so unchanged cells are not rewritten on
        // every keystroke.
        if (shown_.value(row) == problem)
            continue;
        shown_[row] = problem;
        QStandardItem *item = model_->item(row, column);
        item->setText(problem);
        item->setToolTip(problem);
        item->setIcon(problem.isEmpty() ? QIcon() : warning);
        item->setData(problem.isEmpty() ? QString() : QStringLiteral("Fel: %1").arg(problem), Qt::AccessibleTextRole);
        // The row number's warning icon and tooltip come from headerData, which reads shown_, so
        // the header is told to read again.
        emit model_->headerDataChanged(Qt::Vertical, row, row);
    }

    bool anyItem = false;
    for (const ComposedLine &l : lines_)
        anyItem = anyItem || !l.text.isEmpty();
    QStringList summary;
    const int faulty = check_.faultyRows();
    if (faulty == 1)
        summary << QStringLiteral("1 rad har fel: den kan inte sparas så.");
    else if (faulty > 1)
        summary << QStringLiteral("%1 rader har fel: de kan inte sparas så.").arg(faulty);
    // With no item at all only the invitation to type is shown; the general findings appear once
    // some item exists, each capitalised with a full stop, so "x" is shown as "X.".
    if (!anyItem)
        summary << QStringLiteral("Skriv uppgifterna i tabellen, en rad för varje.");
    else
        for (const QString &g : std::as_const(check_.general)) {
            QString text = g;
            text[0] = text[0].toUpper();
            summary << text + QLatin1Char('.');
        }
    if (summary.isEmpty())
        summary << QStringLiteral("Inga fel.");
    summaryLabel_->setText(summary.join(QLatin1Char(' ')));
}

void ItemTableEditor::showCurrentProblem()
{
    const int row = table_->currentIndex().row();
    // With no current cell the row is -1, value() gives an empty string and the label is cleared.
    const QString problem = check_.rowProblems.value(row);
    rowProblemLabel_->setText(problem.isEmpty() ? QString() : QStringLiteral("Rad %1: %2").arg(row + 1).arg(problem));
}

void ItemTableEditor::updateButtons()
{
    const QModelIndex current = table_->currentIndex();
    const int rows = model_->rowCount();
    // The empty last row is not an item. With four rows, the last empty, items is 3: on row 0
    // remove and down are on and up is off; on row 3 all three are off.
    const int items = rows - (isEmptyRow(rows - 1) ? 1 : 0);
    const int row = current.isValid() ? current.row() : -1;
    removeButton_->setEnabled(row >= 0 && row < items);
    upButton_->setEnabled(row > 0 && row < items);
    downButton_->setEnabled(row >= 0 && row + 1 < items);
    undoButton_->setEnabled(undo_->canUndo());
    redoButton_->setEnabled(undo_->canRedo());
}

void ItemTableEditor::fitColumns()
{
    // Each column its least useful width; what the window has beyond that
    // goes to the sentences, which are the longest, and a little to the problems.
    // Without sentences the spare width goes to every column alike.
    bool anyGapped = false;
    for (const ItemColumn &c : columns_)
        anyGapped = anyGapped || c.gapped;
    const QFontMetrics titles = table_->horizontalHeader()->fontMetrics();
    const auto least = [this, &titles](int c) {
        if (c == problemColumn())
            return 200;
        // Least widths: 200 for the problems and for a gapped column, 140 for alternatives, 100
        // otherwise, or the title's width plus 20 if that is more.
        const int base = columns_[c].gapped ? 200 : columns_[c].role == CellRole::Alternatives ? 140 : 100;
        return std::max(base, titles.horizontalAdvance(columns_[c].title) + 20);
    };
    const auto widens = [&](int c) { return c < problemColumn() && (!anyGapped || columns_[c].gapped); };
    int total = 0, widening = 0;
    for (int c = 0; c <= problemColumn(); ++c) {
        total += least(c);
        widening += widens(c) ? 1 : 0;
    }
    const int spare = std::max(0, table_->viewport()->width() - total);
    // A quarter of the spare width goes to the problems when some column widens, else all of it.
    // Trace: a gapped column (200), a plain one (100) and the problems (200) total 500; a
    // 900-pixel viewport leaves 400, so the problems get 300, the gapped column 500 and the plain
    // one 100.
    const int toProblems = widening > 0 ? spare / 4 : spare;
    QHeaderView *header = table_->horizontalHeader();
    for (int c = 0; c <= problemColumn(); ++c) {
        int width = least(c);
        if (c == problemColumn())
            width += toProblems;
        else if (widens(c))
            width += (spare - toProblems) / widening;
        header->resizeSection(c, width);
    }
}

void ItemTableEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}

void ItemTableEditor::notify(const QString &text)
{
    // The notice stays until a new one replaces it, setItems loads other items, or a gap is
    // marked.
    noticeLabel_->setText(text);
}

} // namespace teacher
