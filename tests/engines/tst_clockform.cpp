#include "EngineFixture.h"
#include "controls/ProgressSquares.h"
#include "engines/ClockForm.h"

#include <QLabel>
#include <QPushButton>

using engines::ClockForm;

class TestClockForm : public QObject, EngineTest
{
    Q_OBJECT


    // 144 times in order, each answered "time n" (after `lead`, as a file may write the whole sentence).
    std::unique_ptr<ClockForm> open(const QString &lead = {})
    {
        QStringList items;
        for (int n = 1; n <= 144; ++n)
            items << lead + QStringLiteral("time %1#&Time %1").arg(n);
        auto form = openForm<ClockForm>(QStringLiteral("BRL33021.DAT"), {QStringLiteral("$Klockan")}, items);
        return form;
    }

private slots:
    void init() { freshFixture(); }
    void cleanup() { dropFixture(); }

    // Item n is the time n: the hour hand moves on with the minutes, halves
    // rounded to the even degree.
    void theHands_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::newRow("12:00") << 1 << 0 << 0;
        QTest::newRow("12:30") << 7 << 15 << 180;
        QTest::newRow("1:05") << 14 << 32 << 30;
        QTest::newRow("1:55") << 24 << 58 << 330;
        QTest::newRow("6:45") << 82 << 202 << 270;
        QTest::newRow("11:55") << 144 << 358 << 330;
    }
    void theHands()
    {
        QFETCH(int, item);
        QFETCH(int, hour);
        QFETCH(int, minute);
        const engines::ClockHands h = engines::clockHands(item);
        QCOMPARE(h.hour, hour);
        QCOMPARE(h.minute, minute);
    }

    // The face shows the item asked; a right answer moves on, a wrong one
    // shows the time as it is said.
    void aSeries()
    {
        auto form = open();
        QVERIFY(form);
        auto *face = dynamic_cast<engines::ClockFace *>(child<QWidget>(form.get(), "PaintBox1"));
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        auto *said = child<QLabel>(form.get(), "Label4");
        QVERIFY(face && edit && said);
        QCOMPARE(face->item(), form->series().itemNumber());
        QVERIFY(edit->hasFocus());
        EngineFixture::type(edit, form->series().answer());
        EngineFixture::enter(edit);
        QCOMPARE(s->correctCount, 1);
        QCOMPARE(face->item(), form->series().itemNumber());
        s->answerShowSeconds = 9;
        EngineFixture::type(edit, QStringLiteral("half past"));
        EngineFixture::enter(edit);
        QCOMPARE(s->wrongCount, 1);
        QVERIFY(said->isVisible());
        QCOMPARE(said->text(), QStringLiteral("time %1").arg(face->item()));
        QVERIFY(!child<ProgressSquares>(form.get(), "Aster1")->isRight(2));
        QTest::keyClick(form.get(), Qt::Key_Space);
        QTRY_VERIFY(edit->isEnabled() && edit->hasFocus());
        // The clock is no worksheet: its end has praise and no picture.
        s->answerShowSeconds = 0;
        for (int i = 2; i < 10; ++i) {
            EngineFixture::type(edit, form->series().answer());
            EngineFixture::enter(edit);
        }
        QVERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        QVERIFY(child<QWidget>(form.get(), "LovordPanel")->isVisible());
        QVERIFY(!child<QWidget>(form.get(), "BildPanelen")->isVisible());
        QVERIFY(child<QPushButton>(form.get(), "Button1")->hasFocus()); // the wrong item to correct
    }

    // "It is" typed again before the time is no fault.
    void itIsBeforeTheTime_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("right");
        QTest::newRow("none") << "" << true;
        QTest::newRow("It is") << "It is " << true;
        QTest::newRow("it's") << "it's " << true;
        QTest::newRow("something else") << "Now " << false;
    }
    void itIsBeforeTheTime()
    {
        QFETCH(QString, prefix);
        QFETCH(bool, right);
        auto form = open();
        QVERIFY(form);
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        EngineFixture::type(edit, prefix + form->series().answer());
        EngineFixture::enter(edit);
        QCOMPARE(s->correctCount, right ? 1 : 0);
    }

    // A file may write the whole sentence, "It is" and the time: the pupil
    // types it so, or the time alone after the form's own "It is".
    void aFileWithWholeSentences_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::newRow("the whole sentence") << "It is ";
        QTest::newRow("the time alone") << "";
        QTest::newRow("it's") << "it's ";
    }
    void aFileWithWholeSentences()
    {
        QFETCH(QString, prefix);
        auto form = open(QStringLiteral("It is "));
        QVERIFY(form);
        const QString answer = form->series().answer();
        QVERIFY(answer.startsWith(QStringLiteral("It is time ")));
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        EngineFixture::type(edit, prefix + answer.mid(6));
        EngineFixture::enter(edit);
        QCOMPARE(s->correctCount, 1);
    }

    // The time as it is said: the British forms the file gives, a capital
    // first letter, and the American forms a Swedish school accepts ("ten
    // after one", "quarter of two"); half past stays half past. The lamp
    // stays lime all the way through an answer that is taken.
    void howTheTimeIsSaid_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        const QString tenPast = QStringLiteral("ten past one#&ten minutes past one#&one ten");
        const QString quarterTo = QStringLiteral("quarter to two#&a quarter to two#&one forty-five");
        const QString twentyFiveTo = QStringLiteral("twenty-five to ten#&twenty-five minutes to ten#&nine thirty-five");
        const QString halfPast = QStringLiteral("half past two#&two thirty#&half two");
        QTest::newRow("British") << tenPast << "ten past one" << true;
        QTest::newRow("capital first letter") << twentyFiveTo << "Twenty-five minutes to ten" << true;
        QTest::newRow("capital first letter, It is") << tenPast << "It is Ten past one" << true;
        QTest::newRow("capitals throughout") << tenPast << "TEN PAST ONE" << false;
        QTest::newRow("a capital inside") << tenPast << "ten past One" << false;
        QTest::newRow("ten after one") << tenPast << "ten after one" << true;
        QTest::newRow("ten minutes after one") << tenPast << "ten minutes after one" << true;
        QTest::newRow("Ten after one") << tenPast << "Ten after one" << true;
        QTest::newRow("It is ten after one") << tenPast << "It is ten after one." << true;
        QTest::newRow("quarter of two") << quarterTo << "quarter of two" << true;
        QTest::newRow("a quarter of two") << quarterTo << "a quarter of two" << true;
        QTest::newRow("twenty-five of ten") << twentyFiveTo << "twenty-five of ten" << true;
        QTest::newRow("half after two") << halfPast << "half after two" << false;
        QTest::newRow("half past two") << halfPast << "Half past two" << true;
        QTest::newRow("of for past") << tenPast << "ten of one" << false;
        QTest::newRow("after for to") << quarterTo << "quarter after two" << false;
        QTest::newRow("another hour") << tenPast << "ten after two" << false;
    }
    void howTheTimeIsSaid()
    {
        QFETCH(QString, item);
        QFETCH(QString, typed);
        QFETCH(bool, right);
        auto form = openForm<ClockForm>(QStringLiteral("BRL33021.DAT"), {QStringLiteral("$Klockan")}, QStringList(144, item));
        QVERIFY(form);
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        child<QPushButton>(form.get(), "lampknapp")->click();
        auto *lamp = child<look::RoundedBox>(form.get(), "LampShape");
        QVERIFY(lamp && lamp->isVisible());
        EngineFixture::type(edit, typed);
        if (right && !typed.startsWith(QLatin1String("It is")))
            QCOMPARE(lamp->colour(), look::kLime);
        EngineFixture::enter(edit);
        QCOMPARE(s->correctCount, right ? 1 : 0);
        QCOMPARE(s->wrongCount, right ? 0 : 1);
    }

    // The lamp: lime while the typing can still become right.
    void theLamp()
    {
        auto form = open();
        QVERIFY(form);
        auto *edit = child<QLineEdit>(form.get(), "Edit1");
        child<QPushButton>(form.get(), "lampknapp")->click();
        auto *lamp = child<look::RoundedBox>(form.get(), "LampShape");
        QVERIFY(lamp && lamp->isVisible());
        EngineFixture::type(edit, QStringLiteral("tim"));
        QCOMPARE(lamp->colour(), look::kLime);
        EngineFixture::type(edit, QStringLiteral("x"));
        QCOMPARE(lamp->colour(), look::kRed);
    }

    // The face lies wholly on the screen, clear of the squares and the bar.
    void theFaceFits_data() { addScreenRows(); }
    void theFaceFits()
    {
        QFETCH(QSize, screen);
        const ScreenOverride onScreen(screen);
        auto form = open();
        QVERIFY(form);
        auto *face = child<QWidget>(form.get(), "PaintBox1");
        const QRect f = face->geometry();
        QVERIFY(f.width() >= f.height());
        QVERIFY(f.right() < child<QWidget>(form.get(), "Aster1")->x());
        QVERIFY(f.bottom() < child<QWidget>(form.get(), "LovordPanel")->y());
        if (const QString dir = screenshotFolder(); !dir.isEmpty())
            form->grab().save(dir + QStringLiteral("/clock-%1x%2.png").arg(screen.width()).arg(screen.height()));
    }
};

QTEST_MAIN(TestClockForm)
#include "tst_clockform.moc"
