#include "games/NameBox.h"

#include "platform/Messages.h"
#include "services/PersonNames.h"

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
    // What a screen reader says on the box: what it is for and what the prompt asks.
    edit_->setAccessibleName(QStringLiteral("Namn"));
    edit_->setAccessibleDescription(first_);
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
    const QString name = services::normalisedName(edit_->text());
    if (name.isEmpty()) {
        // The count stops where the prompt stops changing.
        if (retries_ < 100)
            ++retries_;
        prompt_->setText(namePrompt(retries_, first_));
        return true;
    }
    // The names are kept in files that hold Windows-1252 only; the name stays
    // in the box for the pupil to mend. The reason is a whole sentence: the
    // prompt, one short line, would cut it.
    if (const QString problem = services::nameProblem(name); !problem.isEmpty()) {
        platform::messages().information(problem);
        edit_->setFocus();
        return true;
    }
    emit entered(name);
    return true;
}

} // namespace games
