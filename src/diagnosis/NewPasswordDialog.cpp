/*
 * Runs the dialog in which a new password is typed twice before it replaces the current one. The
 * constructor builds a prompt label, a red "Try again." label, a masked line edit and a Leave
 * button. Pressing Enter in the box runs enterPressed, which checks the entry and either shows a
 * message in the prompt or, on a matching second entry, writes the password through current() and
 * accepts. The flag messageShown_ ties enterPressed to textEdited: after a message, the pupil's
 * next edit restores the normal prompt and hides the red label. The stored password lives in the
 * shared ProgramState, so the caller decides when it reaches a file.
 */
#include "diagnosis/NewPasswordDialog.h"

#include "controls/Look.h"
#include "core/ProgramState.h"
#include "core/PupilRecord.h"
#include "platform/FormScaling.h"
#include "services/Cp1252.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace diagnosis {
namespace {

using namespace look;

// The teacher password file holds 26 bytes of which the scrambling takes
// one: a longer password would be cut when stored and refused after the next start.
constexpr int kTeacherPasswordLength = 25;

} // namespace

NewPasswordDialog::NewPasswordDialog(ProgramState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("NewPasswordDialog"));
    setWindowTitle(QStringLiteral("Vistra"));
    paintBackground(this, QColor(0, 255, 255));

    promptLabel_ = makeLabel(this, QStringLiteral("Label1"), arialPixels(15, true), Qt::black);
    promptLabel_->setText(QStringLiteral("Type your new password and press Enter."));
    promptLabel_->adjustSize();
    promptLabel_->move(10, 10);
    messageLabel_ = makeLabel(this, QStringLiteral("Label2"), arialPixels(15, true), kRed);
    messageLabel_->setText(QStringLiteral("Try again."));
    messageLabel_->adjustSize();
    messageLabel_->move(64, 32);
    messageLabel_->hide();

    passwordBox_ = new QLineEdit(this);
    passwordBox_->setObjectName(QStringLiteral("maskedit1"));
    passwordBox_->setEchoMode(QLineEdit::Password);
    passwordBox_->setFont(arialPixels(15, true));
    passwordBox_->setGeometry(10, 56, 113, 26);
    // Pupil passwords are limited to kPasswordLength and the teacher's to kTeacherPasswordLength,
    // so the box cannot take more than can be stored.
    passwordBox_->setMaxLength(s_.teacherMode ? kTeacherPasswordLength : kPasswordLength);
    connect(passwordBox_, &QLineEdit::textEdited, this, &NewPasswordDialog::textEdited);
    connect(passwordBox_, &QLineEdit::returnPressed, this, &NewPasswordDialog::enterPressed);

    leaveButton_ = new QPushButton(QStringLiteral("&Leave"), this);
    leaveButton_->setObjectName(QStringLiteral("BitBtn1"));
    leaveButton_->setFont(arialPixels(15, true));
    leaveButton_->setAutoDefault(false);
    leaveButton_->setGeometry(150, 54, 110, 30);
    connect(leaveButton_, &QPushButton::clicked, this, &QDialog::reject);

    // The sizes are in design pixels: the dialog is at least 330 wide, or wider when the prompt
    // plus a 30-pixel margin needs it. Scaling then applies to the children and to the dialog's
    // own size.
    setFixedSize(std::max(330, promptLabel_->width() + 30), 100);
    // A scale of 0 in the state means unscaled, the same as 100.
    const int percent = s_.scalePercent ? s_.scalePercent : 100;
    if (percent != 100) {
        platform::scaleChildren(this, percent);
        setFixedSize(platform::scaled(width(), percent), platform::scaled(height(), percent));
    }
    passwordBox_->clear();
    passwordBox_->setFocus();
}

// Returns a reference into the shared state, so assigning to it in enterPressed changes the stored
// password. Which password it is depends on teacherMode at the moment of the call.
QString &NewPasswordDialog::current() { return s_.teacherMode ? s_.teacherPassword : s_.currentPupil.password; }

// Moves the prompt to x 15 and resizes it to fit the new text, because messages differ in length
// from the first prompt.
void NewPasswordDialog::say(const QString &message)
{
    promptLabel_->move(15, promptLabel_->y());
    promptLabel_->setText(message);
    promptLabel_->adjustSize();
}

// The checks run in a fixed order. Unencodable letters come first, then reuse of the current
// password, then the comparison with the first entry. A mismatch keeps firstEntry_, so every later
// entry must match the first. For example, "abc" is stored as the first entry, "abd" is refused
// with "Samma lösenord", and "abc" is then accepted. An empty entry with no first entry equals the
// empty firstEntry_ and reaches the empty check at 113. When the current password is empty, an
// empty entry is refused as the old password.
void NewPasswordDialog::enterPressed()
{
    const QString typed = passwordBox_->text();
    for (const QChar c : typed)
        if (!cp1252::isRepresentable(c)) {
            // The password files hold Windows-1252 text: this letter would come back as another.
            passwordBox_->clear();
            // Set so that the pupil's next edit in the box restores the normal prompt.
            messageShown_ = true;
            // The %1 shows the refused character itself.
            say(QStringLiteral("Tecknet %1 kan inte användas i ett lösenord.").arg(c));
            return;
        }
    if (typed == current()) {
        passwordBox_->clear();
        messageShown_ = true;
        say(QStringLiteral("Det gamla lösenordet gäller inte!"));
        messageLabel_->show();
        return;
    }
    if (typed != firstEntry_) {
        messageLabel_->hide();
        if (typed.isEmpty()) {
            say(QStringLiteral("Det riktiga lösenordet, tack!"));
            messageShown_ = true;
        } else if (!firstEntry_.isEmpty()) {
            say(QStringLiteral("Samma lösenord, tack!"));
            messageLabel_->show();
            passwordBox_->clear();
            messageShown_ = true;
        } else {
            firstEntry_ = typed;
            say(QStringLiteral("Skriv lösenordet en gång till!"));
            messageLabel_->hide();
            passwordBox_->clear();
        }
        return;
    }
    if (typed.isEmpty()) {
        say(QStringLiteral("Det riktiga lösenordet, tack!"));
        messageShown_ = true;
        return;
    }
    // The pupil's password is cut to kPasswordLength characters; the teacher's is stored as typed,
    // already limited by the box.
    current() = s_.teacherMode ? typed : typed.left(kPasswordLength);
    // The caller reads this through changed() after the dialog closes; nothing here writes a file.
    changed_ = true;
    accept();
}

// QLineEdit emits textEdited only for the user's own edits, not for clear(). Clearing the box
// after a message therefore leaves the message visible until the pupil types again.
void NewPasswordDialog::textEdited()
{
    if (!messageShown_)
        return;
    messageShown_ = false;
    promptLabel_->move(16, promptLabel_->y());
    promptLabel_->setText(QStringLiteral("Keep typing your new password."));
    promptLabel_->adjustSize();
    messageLabel_->hide();
}

void NewPasswordDialog::keyPressEvent(QKeyEvent *e)
{
    // Escape closes the dialog without changing any password, like the Leave button.
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace diagnosis
