#pragma once
// The box a pupil types an answer in. Enter hands the answer in, Escape asks
// for a pause, and Ctrl+S or Alt+S types "ß" (German words on a Swedish
// keyboard without the key); no key of these reaches the form behind it, so
// Enter never presses a default button and Escape never closes the form.
#include <QLineEdit>

class QKeyEvent;

class AnswerBox : public QLineEdit
{
    Q_OBJECT
public:
    enum class Look {
        White, // a white box, the typing in navy
        Line,  // borderless on the form with a line to write on, the typing in green
    };
    // Named `name`; `maxLength` 0 keeps QLineEdit's own limit.
    AnswerBox(QWidget *parent, const QString &name, const QFont &font, int maxLength = 0, Look look = Look::White);

    // Ctrl+S or Alt+S typed "ß" into `box`: true when `k` was that key.
    static bool typeSharpS(QLineEdit *box, const QKeyEvent *k);

signals:
    void answered();
    void pauseAsked();

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
