/*
 * Asks for the teacher's password up to three times in a new modal dialog each time, and on a
 * match puts the program state into teacher mode. Cancel, closing the dialog, or a problem
 * reported by the check returns false at once, without using the remaining tries.
 */
#include "teacher/TeacherLogin.h"

#include "core/ProgramState.h"
#include "diagnosis/TeacherPassword.h"
#include "platform/Messages.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace teacher {

bool askTeacherPassword(ProgramState &s, QWidget *parent)
{
    // Each try builds a fresh dialog, so the prompt after a wrong password can differ from the
    // first one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QDialog d(parent);
        d.setObjectName(QStringLiteral("TeacherLogin"));
        d.setWindowTitle(QStringLiteral("Lärarlösenord"));
        auto *layout = new QVBoxLayout(&d);
        auto *prompt = new QLabel(attempt == 0 ? QStringLiteral("Skriv lärarlösenordet:")
                                               : QStringLiteral("Fel lösenord. Försök igen:"), &d);
        auto *box = new QLineEdit(&d);
        box->setObjectName(QStringLiteral("Losenord"));
        box->setAccessibleName(QStringLiteral("Lärarlösenord"));
        box->setEchoMode(QLineEdit::Password);
        box->setMaxLength(26);
        prompt->setBuddy(box);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Avbryt"));
        QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        layout->addWidget(prompt);
        layout->addWidget(box);
        layout->addWidget(buttons);
        if (d.exec() != QDialog::Accepted)
            return false;
        const diagnosis::TeacherLogin login = diagnosis::checkTeacherPassword(s, box->text());
        if (!login.problem.isEmpty()) {
            platform::messages().error(login.problem);
            return false;
        }
        // A password that is neither accepted nor reported as a problem counts as wrong, and the
        // loop asks again.
        if (login.accepted) {
            s.teacherMode = true;
            s.teacherPassword = box->text();
            return true;
        }
    }
    // Reached only after three wrong passwords, not after a cancel or a reported problem.
    platform::messages().information(QStringLiteral("Fel lösenord tre gånger. Egna övningar öppnas inte."));
    return false;
}

} // namespace teacher
