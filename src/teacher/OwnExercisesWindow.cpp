/*
 * Lists the school's own exercises for the teacher and carries out new, edit, copy, delete, import
 * and export on them. refresh rebuilds exercises_ from the folder and refills the table in the
 * same order, so the selected row indexes exercises_. It keeps the selected id across the rebuild
 * and also runs whenever the watched folder changes. New, edit and import all go through open,
 * which allows one OwnExerciseDialog at a time and refreshes the list after that dialog saves.
 * File dialogs go through a replaceable chooser, so import and export paths can be supplied
 * without showing a dialog.
 */
#include "teacher/OwnExercisesWindow.h"
#include "teacher/TeacherButtons.h"

#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "services/FileLocation.h"
#include "services/RegularFile.h"
#include "teacher/OwnExerciseDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace teacher {
namespace {

// save picks the save dialog and otherwise the open dialog; both give an empty string when the
// teacher cancels.
QString chooseWithDialog(QWidget *parent, bool save, const QString &suggested)
{
    const QString filter = QStringLiteral("Textfiler (*.txt *.TXT);;Alla filer (*)");
    return save ? QFileDialog::getSaveFileName(parent, QStringLiteral("Exportera övningen"), suggested, filter)
                : QFileDialog::getOpenFileName(parent, QStringLiteral("Importera en övning"), suggested, filter);
}

// A function-local static, so one chooser serves the whole program, starting out as the real
// dialogs.
OwnExercisesWindow::FileChooser &chooser()
{
    static OwnExercisesWindow::FileChooser c = chooseWithDialog;
    return c;
}

// The size limit passed to readRegularFile: 4 × 1024 × 1024 = 4,194,304 bytes.
constexpr qint64 kMaxImportBytes = 4 * 1024 * 1024;

const bool kRegistered = core::registerForm("OwnExercisesWindow", [](ProgramState &s, QWidget *parent) {
    return new OwnExercisesWindow(s, parent);
});

} // namespace

// Returns the previous chooser so a caller can put it back; an empty chooser restores the real
// dialogs.
OwnExercisesWindow::FileChooser OwnExercisesWindow::setFileChooser(FileChooser c)
{
    FileChooser before = chooser();
    chooser() = c ? std::move(c) : FileChooser(chooseWithDialog);
    return before;
}

OwnExercisesWindow::OwnExercisesWindow(ProgramState &state, QWidget *parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("OwnExercisesWindow"));
    setWindowTitle(QStringLiteral("Egna övningar"));

    auto *heading = new QLabel(QStringLiteral("Skolans egna övningar"), this);
    heading->setObjectName(QStringLiteral("Rubrik"));
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    heading->setFont(big);
    folderLabel_ = new QLabel(this);
    folderLabel_->setObjectName(QStringLiteral("Mapp"));
    folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // The table has four read-only columns and allows one whole row to be selected at a time;
    // selected() reads only the first range's top row.
    table_ = new QTableWidget(0, 4, this);
    table_->setObjectName(QStringLiteral("OwnExerciseTable"));
    table_->setAccessibleName(QStringLiteral("Egna övningar"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Titel"), QStringLiteral("Sort"), QStringLiteral("Författare"), QStringLiteral("Ändrad")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves focus out of the table instead of from cell to cell.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c)
        table_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);

    newButton_ = teacherButton(this, "Ny", QStringLiteral("&Ny"));
    editButton_ = teacherButton(this, "Redigera", QStringLiteral("&Redigera"));
    copyButton_ = teacherButton(this, "Kopiera", QStringLiteral("&Kopiera"));
    deleteButton_ = teacherButton(this, "TaBort", QStringLiteral("&Ta bort"));
    importButton_ = teacherButton(this, "Importera", QStringLiteral("&Importera …"));
    exportButton_ = teacherButton(this, "Exportera", QStringLiteral("&Exportera …"));
    closeButton_ = teacherButton(this, "Stang", QStringLiteral("St&äng"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {newButton_, editButton_, copyButton_, deleteButton_, importButton_, exportButton_})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(folderLabel_);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    connect(newButton_, &QPushButton::clicked, this, &OwnExercisesWindow::newExercise);
    connect(editButton_, &QPushButton::clicked, this, &OwnExercisesWindow::editSelected);
    connect(copyButton_, &QPushButton::clicked, this, &OwnExercisesWindow::copySelected);
    connect(deleteButton_, &QPushButton::clicked, this, &OwnExercisesWindow::deleteSelected);
    // Import starts in the home folder and does nothing when the chooser gives an empty path.
    connect(importButton_, &QPushButton::clicked, this, [this] {
        const QString path = chooser()(this, false, QDir::homePath());
        if (!path.isEmpty())
            importFile(path);
    });
    connect(exportButton_, &QPushButton::clicked, this, [this] {
        const own::Exercise *e = selected();
        if (!e)
            return;
        // Export suggests a file named after the exercise's id with .txt, in the home folder.
        const QString path = chooser()(this, true, files::join(QDir::homePath(), e->id + QStringLiteral(".txt")));
        if (!path.isEmpty())
            exportSelected(path);
    });
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(table_, &QTableWidget::itemSelectionChanged, this, &OwnExercisesWindow::updateButtons);
    // Activating a cell, for example by double click, edits the selected exercise.
    connect(table_, &QTableWidget::cellActivated, this, [this] { editSelected(); });

    // Another teacher's save shows at once: the data files are renamed into the folder.
    watcher_ = new QFileSystemWatcher(this);
    // Any change in the watched folder rebuilds the list.
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &OwnExercisesWindow::refresh);

    const QRect design = platform::designRect();
    // At least 640 × 400; otherwise four fifths of the design width and three quarters of its
    // height.
    resize(std::max(640, design.width() * 4 / 5), std::max(400, design.height() * 3 / 4));
    refresh();
}

void OwnExercisesWindow::refresh()
{
    // The id is read before the reload, because selected() points into exercises_, which the
    // reload replaces.
    const QString keep = selected() ? selected()->id : QString();
    folderLabel_->setText(QStringLiteral("Mapp: ") + files::shown(state_.ownFolder));
    // The folder is watched once it exists, and the contains check keeps it from being added
    // twice.
    if (files::isFolder(state_.ownFolder) && !watcher_->directories().contains(state_.ownFolder))
        watcher_->addPath(state_.ownFolder);
    QStringList problems;
    exercises_ = own::list(state_.ownFolder, &problems);
    // setRowCount drops surplus rows or adds new ones, and every cell is then replaced, so no row
    // keeps text from the previous list.
    table_->setRowCount(static_cast<int>(exercises_.size()));
    for (int r = 0; r < exercises_.size(); ++r) {
        const own::Exercise &e = exercises_[r];
        const own::Kind *k = own::kindOf(e.program);
        // A program with no known kind shows its number, and the change time is shown as
        // year-month-day hour:minute.
        const QStringList cells = {e.title, k ? QString::fromUtf16(k->name) : QString::number(e.program), e.author,
                                   e.changed.toString(QStringLiteral("yyyy-MM-dd HH:mm"))};
        for (int c = 0; c < 4; ++c)
            table_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    if (exercises_.isEmpty())
        folderLabel_->setText(folderLabel_->text() + QStringLiteral(" (inga övningar än: tryck Ny för att skriva den första)"));
    if (!problems.isEmpty())
        folderLabel_->setText(folderLabel_->text() + QLatin1Char('\n') + problems.join(QLatin1Char('\n')));
    // Selects the kept id again, or falls back to the first row.
    select(keep);
    updateButtons();
}

void OwnExercisesWindow::select(const QString &id)
{
    // Selects the row with that id; when no row has it and none is current, row 0 is chosen, as
    // long as the list is not empty.
    for (int r = 0; r < exercises_.size(); ++r)
        if (exercises_[r].id == id) {
            table_->selectRow(r);
            return;
        }
    if (!exercises_.isEmpty() && table_->currentRow() < 0)
        table_->selectRow(0);
}

const own::Exercise *OwnExercisesWindow::selected() const
{
    const QList<QTableWidgetSelectionRange> ranges = table_->selectedRanges();
    if (ranges.isEmpty())
        return nullptr;
    const int r = ranges.first().topRow();
    // The pointer points into exercises_ and holds only until the next refresh; it is null when
    // nothing is selected or the row lies past the list.
    return r >= 0 && r < exercises_.size() ? &exercises_[r] : nullptr;
}

void OwnExercisesWindow::updateButtons()
{
    const bool one = selected() != nullptr;
    for (QPushButton *b : {editButton_, copyButton_, deleteButton_, exportButton_})
        b->setEnabled(one);
}

OwnExerciseDialog *OwnExercisesWindow::open(const own::Exercise &e)
{
    // A second request does not open another dialog: it raises the open one, names its title and
    // returns null.
    if (dialog_) {
        // One exercise at a time: the one open is finished or closed first.
        dialog_->raise();
        dialog_->activateWindow();
        platform::messages().information(QStringLiteral("Övningen \"%1\" är redan öppen. Spara eller stäng den först.")
                                             .arg(dialog_->exercise().title));
        return nullptr;
    }
    auto *d = new OwnExerciseDialog(state_, e, this);
    // The dialog is deleted when it closes, and the destroyed connection then clears dialog_ so
    // the next one can open.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->resize(size());
    connect(d, &OwnExerciseDialog::saved, this, [this](const QString &id) {
        refresh();
        select(id);
    });
    dialog_ = d;
    // dialog_ is cleared only if it still holds this dialog.
    connect(d, &QObject::destroyed, this, [this, d] {
        if (dialog_ == d)
            dialog_ = nullptr;
    });
    d->show();
    return d;
}

OwnExerciseDialog *OwnExercisesWindow::newExercise()
{
    own::Exercise e;
    // A new exercise has an empty id and starts as the first kind, with that kind's default
    // instructions.
    const own::Kind &k = own::kinds().front();
    e.program = k.program;
    e.instruction = QString::fromUtf16(k.instruction);
    e.worksheetInstruction = QString::fromUtf16(k.worksheet);
    return open(e);
}

OwnExerciseDialog *OwnExercisesWindow::editSelected()
{
    const own::Exercise *e = selected();
    if (!e)
        return nullptr;
    QString error;
    // The listed row holds only what own::list read, so the full exercise is loaded by id before
    // editing; on a load error the message is shown and the list is read again from the folder.
    const own::Exercise full = own::load(state_.ownFolder, e->id, &error);
    if (!error.isEmpty()) {
        platform::messages().error(error);
        refresh();
        return nullptr;
    }
    return open(full);
}

void OwnExercisesWindow::copySelected()
{
    const own::Exercise *e = selected();
    if (!e)
        return;
    QString error;
    own::Exercise copy = own::load(state_.ownFolder, e->id, &error);
    if (!error.isEmpty()) {
        platform::messages().error(error);
        refresh();
        return;
    }
    // The copy is saved at once as a new exercise, with id and version cleared, no author and "
    // (kopia)" added to its title.
    copy.id.clear();
    copy.version = 0;
    copy.author.clear();
    copy.title += QStringLiteral(" (kopia)");
    const own::SaveOutcome out = own::save(state_.ownFolder, copy);
    if (out.kind != own::SaveOutcome::Kind::Saved) {
        platform::messages().error(out.message);
        return;
    }
    refresh();
    select(copy.id);
}

void OwnExercisesWindow::deleteSelected()
{
    const own::Exercise *e = selected();
    if (!e)
        return;
    // Copied before the question, because a folder change while the message box is open can run
    // refresh and replace what selected() points to.
    const own::Exercise doomed = *e;
    if (!platform::messages().question(QStringLiteral("Vill du ta bort övningen \"%1\"? Eleverna ser den inte längre. "
                                                      "Källfilen sparas som %2.borttagen-… i mappen %3.")
                                           .arg(doomed.title, doomed.id + QStringLiteral(".TXT"),
                                                files::shown(own::sourceFolder(state_.ownFolder)))))
        return;
    // An empty string from own::remove means the removal worked; either way the list is read
    // again.
    const QString problem = own::remove(state_.ownFolder, doomed);
    if (!problem.isEmpty())
        platform::messages().error(problem);
    refresh();
}

OwnExerciseDialog *OwnExercisesWindow::importFile(const QString &path)
{
    // Reads at most kMaxImportBytes; a missing file gets its own short message, and any other
    // failure gets the reader's text.
    const services::FileRead read = services::readRegularFile(path, kMaxImportBytes, QStringLiteral("Filen"));
    if (!read.ok()) {
        platform::messages().error(read.status == services::FileRead::Status::Missing
                                       ? QStringLiteral("Filen %1 finns inte.").arg(files::shown(path))
                                       : read.problem);
        return nullptr;
    }
    QString error;
    own::Exercise e = own::fromSource(read.bytes, path, &error);
    // A read error stops the import only when no known kind could be read either, so a partly
    // readable file still opens for fixing.
    if (!error.isEmpty() && !own::kindOf(e.program)) {
        platform::messages().error(QStringLiteral("Filen %1 kan inte importeras: %2.").arg(files::shown(path), error));
        return nullptr;
    }
    // Imported as a new exercise of this school, whatever its name was elsewhere.
    e.id.clear();
    e.version = 0;
    // Findings do not stop the import: up to fifteen are listed, and the dialog still opens so the
    // rows can be fixed there.
    const QList<layouts::Finding> found = own::check(e);
    if (!found.isEmpty()) {
        QStringList lines;
        for (const layouts::Finding &f : found.mid(0, 15))
            lines << (f.line > 0 ? QStringLiteral("Rad %1: %2").arg(f.line).arg(f.text) : f.text);
        platform::messages().information(QStringLiteral("Filen %1 har fel som måste rättas innan övningen kan sparas:\n")
                                             .arg(files::shown(path))
                                         + lines.join(QLatin1Char('\n'))
                                         + QStringLiteral("\n\nÖvningen öppnas nu så att du kan rätta raderna och spara den."));
    }
    return open(e);
}

bool OwnExercisesWindow::exportSelected(const QString &path)
{
    const own::Exercise *e = selected();
    if (!e)
        return false;
    QString error;
    // The full exercise is loaded by id, not taken from the listed row, and toSource turns it back
    // into source text.
    const own::Exercise full = own::load(state_.ownFolder, e->id, &error);
    if (!error.isEmpty()) {
        platform::messages().error(error);
        return false;
    }
    const QByteArray bytes = own::toSource(full);
    // The file at path is replaced as a whole, and an empty problem means it was written.
    const QString problem = services::replaceFileAtomically(path, bytes, QStringLiteral("Filen"));
    if (!problem.isEmpty()) {
        platform::messages().error(problem + QStringLiteral(" Välj en annan mapp, till exempel din hemkatalog."));
        return false;
    }
    return true;
}

} // namespace teacher
