#include "diagnosis/TNLOS.h"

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

TNLOS::TNLOS(ProgramState &s, QWidget *parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("TNLOS"));
    setWindowTitle(QStringLiteral("Vistra"));
    paintBackground(this, QColor(0, 255, 255));

    Label1 = makeLabel(this, QStringLiteral("Label1"), arialPixels(15, true), Qt::black);
    Label1->setText(QStringLiteral("Type your new password and press Enter."));
    Label1->adjustSize();
    Label1->move(10, 10);
    Label2 = makeLabel(this, QStringLiteral("Label2"), arialPixels(15, true), kRed);
    Label2->setText(QStringLiteral("Try again."));
    Label2->adjustSize();
    Label2->move(64, 32);
    Label2->hide();

    maskedit1 = new QLineEdit(this);
    maskedit1->setObjectName(QStringLiteral("maskedit1"));
    maskedit1->setEchoMode(QLineEdit::Password);
    maskedit1->setFont(arialPixels(15, true));
    maskedit1->setGeometry(10, 56, 113, 26);
    maskedit1->setMaxLength(s_.TeacherMode ? kTeacherPasswordLength : kPasswordLength);
    connect(maskedit1, &QLineEdit::textEdited, this, &TNLOS::textEdited);
    connect(maskedit1, &QLineEdit::returnPressed, this, &TNLOS::enterPressed);

    BitBtn1 = new QPushButton(QStringLiteral("&Leave"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFont(arialPixels(15, true));
    BitBtn1->setAutoDefault(false);
    BitBtn1->setGeometry(150, 54, 110, 30);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(std::max(330, Label1->width() + 30), 100);
    const int percent = s_.ScalePercent ? s_.ScalePercent : 100;
    if (percent != 100) {
        platform::scaleChildren(this, percent);
        setFixedSize(platform::scaled(width(), percent), platform::scaled(height(), percent));
    }
    maskedit1->clear();
    maskedit1->setFocus();
}

QString &TNLOS::current() { return s_.TeacherMode ? s_.TeacherPassword : s_.CurrentPupil.password; }

void TNLOS::say(const QString &message)
{
    Label1->move(15, Label1->y());
    Label1->setText(message);
    Label1->adjustSize();
}

void TNLOS::enterPressed()
{
    const QString typed = maskedit1->text();
    for (const QChar c : typed)
        if (!cp1252::isRepresentable(c)) {
            // The password files hold Windows-1252 text: this letter would come back as another.
            maskedit1->clear();
            MessageShown = true;
            say(QStringLiteral("Tecknet %1 kan inte användas i ett lösenord.").arg(c));
            return;
        }
    if (typed == current()) {
        maskedit1->clear();
        MessageShown = true;
        say(QStringLiteral("Det gamla lösenordet gäller inte!"));
        Label2->show();
        return;
    }
    if (typed != FirstEntry) {
        Label2->hide();
        if (typed.isEmpty()) {
            say(QStringLiteral("Det riktiga lösenordet, tack!"));
            MessageShown = true;
        } else if (!FirstEntry.isEmpty()) {
            say(QStringLiteral("Samma lösenord, tack!"));
            Label2->show();
            maskedit1->clear();
            MessageShown = true;
        } else {
            FirstEntry = typed;
            say(QStringLiteral("Skriv lösenordet en gång till!"));
            Label2->hide();
            maskedit1->clear();
        }
        return;
    }
    if (typed.isEmpty()) {
        say(QStringLiteral("Det riktiga lösenordet, tack!"));
        MessageShown = true;
        return;
    }
    current() = s_.TeacherMode ? typed : typed.left(kPasswordLength);
    changed_ = true;
    accept();
}

void TNLOS::textEdited()
{
    if (!MessageShown)
        return;
    MessageShown = false;
    Label1->move(16, Label1->y());
    Label1->setText(QStringLiteral("Go on typing your new password."));
    Label1->adjustSize();
    Label2->hide();
}

void TNLOS::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace diagnosis
