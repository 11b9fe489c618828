#include "games/NameBox.h"

#include "services/Cp1252.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace games {

QString namePrompt(int retries, const QString &first)
{
    switch (retries) {
    case 0: return first;
    case 1: return QStringLiteral("Ditt namn tack!");
    case 2: return QStringLiteral("Ditt namn tack!!");
    case 3: return QStringLiteral("Ditt namn tack!!!");
    default: return QStringLiteral("Avbryt med Escape.");
    }
}

NameBox::NameBox(QLineEdit *edit, QLabel *prompt, int maxLength, QObject *parent)
    : QObject(parent), edit_(edit), prompt_(prompt), first_(prompt->text())
{
    edit_->setMaxLength(maxLength);
    edit_->installEventFilter(this);
}

void NameBox::reset()
{
    retries_ = 0;
    prompt_->setText(first_);
}

bool NameBox::eventFilter(QObject *watched, QEvent *e)
{
    if (watched != edit_ || e->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent *>(e)->key();
    if (key == Qt::Key_Escape) {
        emit escaped();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    const QString name = edit_->text().trimmed();
    if (name.isEmpty()) {
        // The count stops where the prompt stops changing.
        if (retries_ < 100)
            ++retries_;
        prompt_->setText(namePrompt(retries_, first_));
        return true;
    }
    // The names are kept in files that hold Windows-1252 only.
    for (const QChar c : name)
        if (!cp1252::isRepresentable(c)) {
            prompt_->setText(QStringLiteral("Tecknet %1 går inte att spara. Skriv namnet utan det!").arg(c));
            return true;
        }
    emit entered(name);
    return true;
}

} // namespace games
