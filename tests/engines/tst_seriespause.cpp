// Pausing a series and going on, whatever the engine and the mode: the
// series goes on at the question where it stopped, the last one too, and
// then ends as every series ends. The skeleton owns this, so the test runs
// it on a typed engine and on a choosing one.
#include "EngineFixture.h"
#include "controls/OptionRow.h"
#include "engines/ClickWordForm.h"
#include "engines/FillInForm.h"

#include <QLabel>
#include <QPushButton>

#include <functional>

using engines::ClickWordForm;
using engines::FillInForm;

class TestSeriesPause : public QObject, EngineTest
{
    Q_OBJECT

    static constexpr int kFillInSlot = 14;
    static constexpr int kClickSlot = 19;

    // What the test does with a form, whichever engine it is.
    struct Form
    {
        std::unique_ptr<QWidget> widget;
        std::function<void()> answerRight;
        std::function<void()> pause;
        std::function<bool()> takesAnAnswer;
    };

    // The engine's data file in each mode: a practice file, or the test or
    // practice file of the engine's diagnosis slot.
    static QString fileFor(RunMode mode, int program, int slot)
    {
        if (mode == RunMode::Test)
            return QStringLiteral("BRLDI%1.DAT").arg(slot);
        if (mode != RunMode::Practice)
            return QStringLiteral("BROVN%1.DAT").arg(100 + slot);
        return QStringLiteral("BRL%1.DAT").arg(program);
    }

    Form open(const QString &engine, RunMode mode)
    {
        Form f;
        if (engine == QLatin1String("fill-in")) {
            auto form = openForm<FillInForm>(fileFor(mode, 31031, kFillInSlot),
                                            {QStringLiteral("$Artiklar"), QString::fromUtf8("$§Skriv rätt artikel.")},
                                            QStringList(24, QStringLiteral("Look, it is <an> apple.")), mode);
            if (!form)
                return f;
            FillInForm *form_ = form.get();
            auto *edit = child<QLineEdit>(form_, "Edit1");
            f.answerRight = [edit] {
                EngineFixture::type(edit, QStringLiteral("an"));
                EngineFixture::enter(edit);
            };
            f.pause = [edit] { QTest::keyClick(edit, Qt::Key_Escape); };
            f.takesAnAnswer = [edit] { return edit->isVisible() && edit->isEnabled() && edit->hasFocus(); };
            f.widget = std::move(form);
        } else {
            auto form = openForm<ClickWordForm>(fileFor(mode, 36011, kClickSlot),
                                           {QStringLiteral("$Ordklasser"), QString::fromUtf8("$§Klicka på rätt svar.")},
                                           QStringList(24, QStringLiteral("She sings <beautifully>.#adverb#adjektiv")), mode);
            if (!form)
                return f;
            s->soundLevel = 0; // the fixture has no recordings
            ClickWordForm *form_ = form.get();
            f.answerRight = [form_] {
                const int option = int(form_->series().item().options.indexOf(form_->series().item().expected)) + 1;
                QTest::keyClick(form_, char('0' + option));
            };
            f.pause = [form_] { QTest::keyClick(form_, Qt::Key_Escape); };
            f.takesAnAnswer = [form_] {
                auto *row = child<QWidget>(form_, "OptionRow");
                return row->isVisible() && row->isEnabled();
            };
            f.widget = std::move(form);
        }
        return f;
    }

private slots:
    void init() { freshFixture(); }
    void cleanup() { dropFixture(); }

    void pausingAtTheLastQuestionKeepsTheSeries_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("mode");
        for (const char *engine : {"fill-in", "click-the-word"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, practice").arg(QLatin1String(engine))))
                << QString::fromLatin1(engine) << int(RunMode::Practice);
            QTest::newRow(qPrintable(QStringLiteral("%1, diagnosis practice").arg(QLatin1String(engine))))
                << QString::fromLatin1(engine) << int(RunMode::FirstPractice);
            QTest::newRow(qPrintable(QStringLiteral("%1, diagnosis test").arg(QLatin1String(engine))))
                << QString::fromLatin1(engine) << int(RunMode::Test);
        }
    }
    void pausingAtTheLastQuestionKeepsTheSeries()
    {
        QFETCH(QString, engine);
        QFETCH(int, mode);
        const auto runMode = static_cast<RunMode>(mode);
        Form f = open(engine, runMode);
        QVERIFY(f.widget);
        const int slot = engine == QLatin1String("fill-in") ? kFillInSlot : kClickSlot;
        s->currentTestSlot = slot;
        s->currentPupil.name = QStringLiteral("Anna");
        const int length = s->seriesLength;
        QCOMPARE(length, runMode == RunMode::Practice ? 10 : 20);

        // Every question but the last answered right, then a pause at the last.
        for (int q = 1; q < length; ++q)
            f.answerRight();
        QCOMPARE(int(s->questionNumber), length);
        QTRY_VERIFY(f.takesAnAnswer());
        f.pause();
        auto *bar = child<QWidget>(f.widget.get(), "Panel1");
        QVERIFY(bar->isVisible());

        // Continue: the same question, the same count, nothing shown of an end.
        child<QPushButton>(f.widget.get(), "Button2")->click();
        QCOMPARE(int(s->questionNumber), length);
        QCOMPARE(s->correctCount, length - 1);
        QCOMPARE(s->runMode, runMode);
        QVERIFY(!bar->isVisible());
        QVERIFY(f.takesAnAnswer());
        if (runMode != RunMode::Practice)
            QCOMPARE(child<QLabel>(f.widget.get(), "DiagLabel3")->text(), QStringLiteral("%1/20").arg(length));

        // The last answer ends the series as every series ends.
        f.answerRight();
        if (runMode == RunMode::Test) {
            // The test is over: its result stored, the form closed.
            QCOMPARE(s->currentPupil.score[slot], 20);
            QTRY_VERIFY(!f.widget->isVisible());
            return;
        }
        QVERIFY(bar->isVisible());
        QCOMPARE(int(s->questionNumber), length + 1);
        QCOMPARE(s->correctCount, length);
        QVERIFY(child<QWidget>(f.widget.get(), "BildPanelen")->isVisible());
        if (runMode == RunMode::Practice) {
            QVERIFY(child<QWidget>(f.widget.get(), "LovordPanel")->isVisible());
            QVERIFY(child<QLabel>(f.widget.get(), "LovordLabel1")->text().contains(QStringLiteral("Praise")));
        } else {
            QCOMPARE(s->runMode, RunMode::SecondPractice); // the practice was passed: "Practice 2" follows
        }

        // Continue now starts a new series.
        child<QPushButton>(f.widget.get(), "Button2")->click();
        QCOMPARE(int(s->questionNumber), 1);
        QCOMPARE(s->correctCount, 0);
        QVERIFY(f.takesAnAnswer());
    }
};

QTEST_MAIN(TestSeriesPause)
#include "tst_seriespause.moc"
