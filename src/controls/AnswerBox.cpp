#include "controls/AnswerBox.h"

#include "controls/Look.h"

#include <QKeyEvent>

AnswerBox::AnswerBox(QWidget *parent, const QString &name, const QFont &font, int maxLength, Look look)
    : QLineEdit(parent)
{
    setObjectName(name);
    setFont(font);
    // A screen reader names the box; an engine with several boxes names each.
    setAccessibleName(QStringLiteral("Svar"));
    setAccessibleDescription(QStringLiteral("Skriv svaret och tryck Enter."));
    if (maxLength > 0)
        setMaxLength(maxLength);
    QPalette pal = palette();
    if (look == Look::Line) {
        setFrame(false);
        pal.setColor(QPalette::Base, parent->palette().color(QPalette::Button));
        pal.setColor(QPalette::Text, look::kGreen);
        setPalette(pal);
        setStyleSheet(QString::fromLatin1(look::kAnswerBoxStyle));
    } else {
        pal.setColor(QPalette::Base, Qt::white);
        pal.setColor(QPalette::Text, look::kNavy);
        setPalette(pal);
    }
}

bool AnswerBox::typeSharpS(QLineEdit *box, const QKeyEvent *k)
{
    const auto mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
    if (k->key() != Qt::Key_S || (mods != Qt::ControlModifier && mods != Qt::AltModifier))
        return false;
    // Typed in as any letter is, so undo takes it back; what the pupil
    // copied stays on the clipboard.
    box->insert(QStringLiteral("ß"));
    return true;
}

void AnswerBox::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        emit answered();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        emit pauseAsked();
        return;
    }
    if (typeSharpS(this, e)) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}
