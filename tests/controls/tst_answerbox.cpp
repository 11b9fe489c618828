// The answer box in a dialog, as every form has it: Enter hands the answer in
// and never presses the dialog's default button, Escape asks for a pause and
// never closes the dialog, Ctrl+S and Alt+S type "ß" where the cursor is.
#include "TestSupport.h"
#include "controls/AnswerBox.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestAnswerBox : public QObject
{
    Q_OBJECT

private slots:
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");     // in the box afterwards, typed "Stra" first, cursor after "St"
        QTest::addColumn<int>("answered");
        QTest::addColumn<int>("pauses");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << "Stra" << 1 << 0;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "Stra" << 1 << 0;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "Stra" << 0 << 1;
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier) << QString::fromUtf8("Stßra") << 0 << 0;
        QTest::newRow("Alt+S") << int(Qt::Key_S) << int(Qt::AltModifier) << QString::fromUtf8("Stßra") << 0 << 0;
        // Not the sharp s: the box's own keys work as in any box.
        QTest::newRow("Ctrl+Shift+S") << int(Qt::Key_S) << int(Qt::ControlModifier | Qt::ShiftModifier) << "Stra" << 0 << 0;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << "Sra" << 0 << 0;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, answered);
        QFETCH(int, pauses);

        QDialog dialog;
        auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setDefault(true);
        auto *box = new AnswerBox(&dialog, QStringLiteral("Edit1"), QFont());
        box->setGeometry(0, 40, 200, 30);
        QSignalSpy defaultPressed(ok, &QPushButton::clicked);
        QSignalSpy answers(box, &AnswerBox::answered);
        QSignalSpy pauseAsks(box, &AnswerBox::pauseAsked);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        box->setFocus();
        box->setText(QStringLiteral("Stra"));
        box->setCursorPosition(2);

        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QCOMPARE(box->text(), text);
        QCOMPARE(answers.count(), answered);
        QCOMPARE(pauseAsks.count(), pauses);
        QCOMPARE(defaultPressed.count(), 0);
        QVERIFY(dialog.isVisible());
    }
};

QTEST_MAIN(TestAnswerBox)
#include "tst_answerbox.moc"
