/*
 * Builds the form in which a teacher writes one own exercise, and runs its check, trial run and
 * save. exercise() reads every field and the item table back into one exercise. It starts from
 * exercise_, the copy last read or saved, and overwrites only the fields the dialog edits, so id,
 * version and any field it does not show pass through unchanged. showProblems, save and tryOut all
 * run own::check on that composed exercise, and save also refuses while the item table reports
 * faulty rows. A successful save replaces exercise_, and that copy is what hasUnsavedChanges
 * compares against when reject asks before closing.
 */
#include "teacher/OwnExerciseDialog.h"
#include "teacher/TeacherButtons.h"

#include "core/ProgramState.h"
#include "menus/SubMenu.h"
#include "platform/Messages.h"
#include "services/FileLocation.h"
#include "teacher/ItemTableEditor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace teacher {
namespace {

// Gives each field an object name taken as Latin-1, an accessible name for screen readers and a
// cap on how many characters can be typed.
QLineEdit *lineEdit(QWidget *parent, const char *name, const QString &accessible, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setAccessibleName(accessible);
    e->setMaxLength(maxLength);
    return e;
}

} // namespace

OwnExerciseDialog::OwnExerciseDialog(ProgramState &state, const own::Exercise &e, QWidget *parent)
    : QDialog(parent), state_(state), exercise_(e)
{
    setObjectName(QStringLiteral("OwnExerciseDialog"));
    // An empty id means a new exercise, so the title names none; otherwise it shows the saved
    // title.
    setWindowTitle(e.id.isEmpty() ? QStringLiteral("Ny egen övning") : QStringLiteral("Egen övning: ") + e.title);

    auto *form = new QFormLayout;
    title_ = lineEdit(this, "Titel", QStringLiteral("Titel"), 80);
    title_->setText(e.title);
    title_->setPlaceholderText(QStringLiteral("till exempel Veckans ord, vecka 50"));
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("Sort"));
    kind_->setAccessibleName(QStringLiteral("Sort av övning"));
    // Each kind stores its program number as item data; exercise() and kindChosen read that number
    // back, never the shown name.
    for (const own::Kind &k : own::kinds())
        kind_->addItem(QString::fromUtf16(k.name), k.program);
    // findData gives -1 when the exercise's program is not among the kinds, and max turns that
    // into the first entry; this runs before the signal is connected below, so it does not trigger
    // kindChosen.
    kind_->setCurrentIndex(std::max(0, kind_->findData(e.program)));
    // A saved exercise keeps its kind: its file name says which form it opens in.
    kind_->setEnabled(e.id.isEmpty());
    author_ = lineEdit(this, "Forfattare", QStringLiteral("Författare"), 60);
    author_->setText(e.author);
    instruction_ = lineEdit(this, "Instruktion", QStringLiteral("Instruktion på skärmen, på svenska"), 80);
    instruction_->setText(e.instruction);
    worksheet_ = lineEdit(this, "ArbetsbladInstruktion", QStringLiteral("Instruktion på arbetsbladet, på engelska"), 80);
    worksheet_->setText(e.worksheetInstruction);
    rules_ = new QPlainTextEdit(this);
    rules_->setObjectName(QStringLiteral("Regler"));
    rules_->setAccessibleName(QStringLiteral("Regler (valfritt, text eller enkel HTML)"));
    rules_->setPlaceholderText(QStringLiteral("Valfritt. Står här en text får eleverna knappen Rules i övningen."));
    rules_->setPlainText(e.rules);
    rules_->setTabChangesFocus(true);
    // Capped at about four lines of the dialog's font, so the rules box leaves the spare height to
    // the item table.
    rules_->setMaximumHeight(fontMetrics().height() * 4);

    // Each label gets its field as buddy, so the letter after & in the label moves focus to that
    // field.
    auto addRow = [&](const QString &label, QWidget *w) {
        auto *l = new QLabel(label, this);
        l->setBuddy(w);
        form->addRow(l, w);
    };
    addRow(QStringLiteral("T&itel:"), title_);
    addRow(QStringLiteral("S&ort:"), kind_);
    addRow(QStringLiteral("&Författare:"), author_);
    addRow(QStringLiteral("Instruktion på s&kärmen (svenska):"), instruction_);
    addRow(QStringLiteral("&Arbetsblad (engelska):"), worksheet_);
    addRow(QStringLiteral("&Regler:"), rules_);

    editor_ = new ItemTableEditor(this);
    // The table takes its columns from e.program and its rows from the saved item lines;
    // kindChosen loads it again when the kind changes.
    editor_->setItems(e.program, e.items);

    problems_ = new QLabel(this);
    problems_->setObjectName(QStringLiteral("Problem"));
    problems_->setWordWrap(true);
    // Plain text, so titles and finding texts are never read as markup.
    problems_->setTextFormat(Qt::PlainText);

    tryButton_ = teacherButton(this, "Provkor", QStringLiteral("&Provkör"));
    saveButton_ = teacherButton(this, "Spara", QStringLiteral("&Spara"));
    closeButton_ = teacherButton(this, "Stang", QStringLiteral("St&äng"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(tryButton_);
    buttons->addStretch(1);
    buttons->addWidget(saveButton_);
    buttons->addWidget(closeButton_);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(editor_, 1);
    layout->addWidget(problems_);
    layout->addLayout(buttons);

    connect(kind_, &QComboBox::currentIndexChanged, this, &OwnExerciseDialog::kindChosen);
    // Only item edits and title changes re-run the check; the other fields are checked when
    // saving.
    connect(editor_, &ItemTableEditor::itemsChanged, this, &OwnExerciseDialog::showProblems);
    connect(title_, &QLineEdit::textChanged, this, &OwnExerciseDialog::showProblems);
    connect(tryButton_, &QPushButton::clicked, this, &OwnExerciseDialog::tryOut);
    connect(saveButton_, &QPushButton::clicked, this, &OwnExerciseDialog::save);
    connect(closeButton_, &QPushButton::clicked, this, &OwnExerciseDialog::reject);
    // Runs once so that the problems of a loaded exercise show before any edit.
    showProblems();
}

// Fills in the new kind's default instructions and reloads the item table under the new program.
void OwnExerciseDialog::kindChosen()
{
    const own::Kind *k = own::kindOf(kind_->currentData().toInt());
    if (!k)
        return;
    // The instructions a new exercise starts with follow its kind, unless the teacher wrote others.
    for (const own::Kind &old : own::kinds()) {
        // A line is replaced only when it is empty or word for word the default of some kind.
        // Example: when switching from kind A to kind B with the screen line still A's default,
        // the line becomes B's default, while a line the teacher rewrote stays as it is.
        if (instruction_->text().isEmpty() || instruction_->text() == QString::fromUtf16(old.instruction))
            instruction_->setText(QString::fromUtf16(k->instruction));
        if (worksheet_->text().isEmpty() || worksheet_->text() == QString::fromUtf16(old.worksheet))
            worksheet_->setText(QString::fromUtf16(k->worksheet));
    }
    // The table's current lines are loaded again under the new program, so the items carry over
    // into the new kind's columns; setItems also clears the undo history.
    editor_->setItems(k->program, editor_->itemLines());
    showProblems();
}

own::Exercise OwnExerciseDialog::exercise() const
{
    // Starting from exercise_ keeps id, version and every unedited field; the edited texts are
    // trimmed of surrounding white space.
    own::Exercise e = exercise_;
    e.title = title_->text().trimmed();
    e.program = kind_->currentData().toInt();
    e.author = author_->text().trimmed();
    e.instruction = instruction_->text().trimmed();
    e.worksheetInstruction = worksheet_->text().trimmed();
    e.rules = rules_->toPlainText().trimmed();
    e.items = editor_->itemLines();
    return e;
}

void OwnExerciseDialog::showProblems()
{
    QStringList said;
    for (const layouts::Finding &f : own::check(exercise()))
        if (f.line == 0)
            said << f.text;
    if (editor_->problemCount() > 0)
        said << QStringLiteral("%1 rader har fel (se tabellen)").arg(editor_->problemCount());
    // Example: one general finding and 3 faulty rows give the finding's text, then "3 rader har
    // fel (se tabellen)", joined by "; " and ended with a full stop; with nothing to say the label
    // is emptied.
    problems_->setText(said.isEmpty() ? QString() : QStringLiteral("Att rätta innan övningen kan sparas: ") + said.join(QStringLiteral("; ")) + QLatin1Char('.'));
}

bool OwnExerciseDialog::save()
{
    own::Exercise e = exercise();
    const QList<layouts::Finding> found = own::check(e);
    // Nothing is written while any check fails; the teacher gets a message listing the findings.
    if (!found.isEmpty() || editor_->problemCount() > 0) {
        QStringList lines;
        for (const layouts::Finding &f : found) {
            // At most twelve findings are shown, followed by a single "…" line when more were left
            // out.
            if (lines.size() == 12) {
                lines << QStringLiteral("…");
                break;
            }
            // Findings on a line are prefixed with their line number, and general ones stand
            // alone.
            lines << (f.line > 0 ? QStringLiteral("Rad %1: %2").arg(f.line).arg(f.text) : f.text);
        }
        // When only the table found faults, just their count is reported.
        if (lines.isEmpty())
            lines << QStringLiteral("%1 rader har fel (se tabellen).").arg(editor_->problemCount());
        platform::messages().information(QStringLiteral("Övningen \"%1\" sparas inte förrän felen är rättade:\n").arg(e.title)
                                         + lines.join(QLatin1Char('\n')));
        return false;
    }
    own::SaveOutcome out = own::save(state_.ownFolder, e);
    // On Changed the teacher chooses between saving this text as a new exercise and going on
    // editing; No returns false with nothing written.
    if (out.kind == own::SaveOutcome::Kind::Changed) {
        // Nothing is lost: the other's version stands, and this one can go in beside it.
        if (!platform::messages().question(out.message + QStringLiteral("\n\nVill du spara din version som en ny övning, \"")
                                           + e.title + QStringLiteral(" (kopia)\"? Svarar du Nej kan du fortsätta ändra "
                                                                      "och öppna den andras version från listan.")))
            return false;
        // A cleared id and version make the second save store a new exercise titled with "
        // (kopia)", and since e is kept below, the dialog edits that copy from then on.
        e.id.clear();
        e.version = 0;
        e.title += QStringLiteral(" (kopia)");
        out = own::save(state_.ownFolder, e);
    }
    if (out.kind != own::SaveOutcome::Kind::Saved) {
        platform::messages().error(out.message);
        return false;
    }
    // exercise_ becomes the saved exercise, which hasUnsavedChanges compares against from now on.
    exercise_ = e;
    // The fields show what was saved, so that closing now asks nothing.
    title_->setText(e.title);
    author_->setText(e.author);
    instruction_->setText(e.instruction);
    worksheet_->setText(e.worksheetInstruction);
    rules_->setPlainText(e.rules);
    // Once saved, the kind is fixed, just as for any exercise opened with an id.
    kind_->setEnabled(false);
    setWindowTitle(QStringLiteral("Egen övning: ") + e.title);
    // OwnExercisesWindow refreshes its list and selects this id when it receives the signal.
    emit saved(e.id);
    return true;
}

void OwnExerciseDialog::tryOut()
{
    // The exercise as it stands, unsaved, in a folder of its own, opened as a pupil opens it.
    own::Exercise e = exercise();
    // A cleared id and version make the trial a new exercise, and it is saved only into the
    // temporary folder, never into the school's folder.
    e.id.clear();
    e.version = 0;
    QStringList rows;
    for (const layouts::Finding &f : own::check(e))
        rows << (f.line > 0 ? QStringLiteral("Rad %1: %2").arg(f.line).arg(f.text) : f.text);
    // Only own::check findings stop a trial, at most twelve of them shown; the table's row count
    // is not consulted here.
    if (!rows.isEmpty()) {
        platform::messages().information(QStringLiteral("Övningen kan inte provköras förrän felen är rättade:\n") + rows.mid(0, 12).join(QLatin1Char('\n')));
        return;
    }
    // The temporary folder and the trial file are removed when trial goes out of scope at the end
    // of this method.
    QTemporaryDir trial;
    const own::SaveOutcome out = own::save(trial.path(), e);
    if (out.kind != own::SaveOutcome::Kind::Saved) {
        platform::messages().error(out.message);
        return;
    }
    // ownFolder and runMode are switched to the trial for the open and put back after openExercise
    // returns; any mode other than the worksheet one runs as Practice.
    const QString folder = state_.ownFolder;
    const core::RunMode mode = state_.runMode;
    state_.ownFolder = trial.path();
    if (state_.runMode != core::RunMode::worksheet)
        state_.runMode = core::RunMode::Practice;
    own::prepareToOpen(state_, e.dataFileName());
    menus::openExercise(state_, e.dataFileName(), this);
    state_.ownFolder = folder;
    state_.runMode = mode;
}

// Compares field by field instead of whole objects, so id, version and fields the dialog does not
// edit never count as changes.
bool OwnExerciseDialog::hasUnsavedChanges() const
{
    const own::Exercise now = exercise();
    return now.title != exercise_.title || now.program != exercise_.program || now.author != exercise_.author
        || now.instruction != exercise_.instruction || now.worksheetInstruction != exercise_.worksheetInstruction
        || now.rules != exercise_.rules || now.items != exercise_.items;
}

// With unsaved changes the teacher is asked first, and a No keeps the dialog open with its edits.
void OwnExerciseDialog::reject()
{
    if (hasUnsavedChanges()
        && !platform::messages().question(QStringLiteral("Ändringarna i \"%1\" är inte sparade. Vill du stänga ändå och slänga dem?")
                                              .arg(exercise().title)))
        return;
    QDialog::reject();
}

} // namespace teacher
