/*
 * Asks for the teacher's password in a small dialog and logs the teacher in for the run when
 * checkTeacherPassword accepts it. passwordEntered is the one path from a typed password to a
 * verdict. A reported problem without acceptance closes the dialog at once. An accepted password
 * sets teacherMode and teacherPassword in the shared ProgramState. A wrong one is counted until
 * the third closes the dialog. askTeacherPassword runs the dialog through the platform's modal
 * runner and takes the verdict from the finished signal rather than from a return value.
 */
#include "diagnosis/TeacherLoginDialog.h"

#include "diagnosis/TeacherPassword.h"

#include "controls/Look.h"
#include "core/ProgramState.h"
#include "platform/Messages.h"
#include "platform/Modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace diagnosis {
namespace {
// As many as the diagnosis window allows.
constexpr int kWrongPasswordsAllowed = 3;
// The longest password the teacher's login takes.
constexpr int kLongestTeacherPassword = 26;
} // namespace

// Only the widgets are built here. The check runs from "Logga in", which is the default button, so
// Enter in the field triggers it.
TeacherLoginDialog::TeacherLoginDialog(ProgramState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("TeacherLoginDialog"));
    setWindowTitle(QStringLiteral("Vistra: lärarinloggning"));
    const QFont font = look::arialPixels(16, true);

    prompt_ = look::makeLabel(this, QStringLiteral("LararLosenLabel"), font, Qt::black);
    prompt_->setText(QStringLiteral("Skriv lärarlösenordet och tryck Enter:"));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("LararLosenEdit"));
    password_->setAccessibleName(QStringLiteral("Lärarlösenord"));
    password_->setFont(font);
    password_->setEchoMode(QLineEdit::Password);
    // The field itself cuts a longer password off, so the check never sees more than
    // kLongestTeacherPassword characters.
    password_->setMaxLength(kLongestTeacherPassword);
    prompt_->setBuddy(password_);
    wrong_ = look::makeLabel(this, QStringLiteral("FelLosenLabel"), font, look::kMaroon);
    wrong_->setText(QStringLiteral("Fel lösenord. Försök igen!"));
    // Hidden until the first wrong password, then left showing for the later tries.
    wrong_->hide();

    logIn_ = look::makeButton(this, QStringLiteral("LoggaInButton"), QStringLiteral("&Logga in"), font, true);
    logIn_->setDefault(true);
    cancel_ = look::makeButton(this, QStringLiteral("AvbrytButton"), QStringLiteral("&Avbryt"), font, true);
    connect(logIn_, &QPushButton::clicked, this, &TeacherLoginDialog::passwordEntered);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(logIn_);
    buttons->addWidget(cancel_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(10);
    layout->addWidget(prompt_);
    layout->addWidget(password_);
    layout->addWidget(wrong_);
    layout->addLayout(buttons);
    // The focus starts in the field so the teacher can type at once.
    password_->setFocus();
}

void TeacherLoginDialog::passwordEntered()
{
    const QString typed = password_->text();
    const TeacherLogin login = checkTeacherPassword(s_, typed);
    // A problem is always shown as a warning first. Only if the password was nonetheless accepted
    // does the login go on below.
    if (!login.problem.isEmpty()) {
        platform::messages().warning(login.problem);
        // Nothing can be checked (no password file, a broken one): asking again does not help.
        if (!login.accepted) {
            reject();
            return;
        }
    }
    if (login.accepted) {
        s_.teacherMode = true;
        // Kept for the run, as the diagnosis window keeps it: a new password must differ from it.
        s_.teacherPassword = typed;
        accept();
        return;
    }
    // With kWrongPasswordsAllowed at 3, the first and second wrong entries clear the field and
    // show the red line; the third rejects the dialog.
    ++wrongPasswords_;
    password_->clear();
    if (wrongPasswords_ >= kWrongPasswordsAllowed) {
        reject();
        return;
    }
    wrong_->show();
    password_->setFocus();
}

bool askTeacherPassword(ProgramState &s, QWidget *parent)
{
    // The dialog lives on the heap and is freed by WA_DeleteOnClose once it closes. The lambda
    // keeps its own share of the flag, so the flag outlives the dialog.
    auto *dialog = new TeacherLoginDialog(s, parent);
    // Shared: a test's modal runner returns before the dialog has finished.
    const auto accepted = std::make_shared<bool>(false);
    QObject::connect(dialog, &QDialog::finished, dialog, [accepted](int result) { *accepted = result == QDialog::Accepted; });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    platform::runModal(dialog);
    // The flag stays false until finished has fired with Accepted, so a dialog still open when
    // runModal returns counts as not accepted.
    return *accepted;
}

} // namespace diagnosis
