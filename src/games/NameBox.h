#pragma once
// The name box of the games and the word trainer: the player types a name
// and presses Enter. An empty name is refused with a prompt that grows more
// insistent, until it tells the player how to get out instead; a name the
// files cannot keep is refused with the reason in a message box
// (services/PersonNames.h).
// Escape is the game's to decide.
#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;

namespace games {

// The prompt after `retries` presses of Enter on an empty box; `first` is the
// box's own prompt, shown before any.
QString namePrompt(int retries, const QString &first);

class NameBox : public QObject
{
    Q_OBJECT
public:
    // `edit` takes at most `maxLength` characters; `prompt` shows namePrompt().
    NameBox(QLineEdit *edit, QLabel *prompt, int maxLength, QObject *parent);

    int retries() const { return retries_; }
    // A new name is asked for: the box's own prompt again, no retries.
    void reset();

signals:
    // Enter on a name the files can keep: the name as services::normalisedName
    // gives it (no blanks at its ends, one between its words).
    void entered(const QString &name);
    void escaped();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QLineEdit *edit_;
    QLabel *prompt_;
    QString first_;
    int retries_ = 0;
};

} // namespace games
