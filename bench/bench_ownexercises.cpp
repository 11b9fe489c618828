// The school's own exercises: opening the teacher's dialog on an exercise of
// 200 items (its editor filled and every row checked), opening such an
// exercise in its form from the pupils' menu, and the menu of 50 exercises.
#include "app/Forms.h"
#include "core/ProgramState.h"
#include "engines/ExerciseForm.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/Screen.h"
#include "services/OwnExercises.h"
#include "services/RandomDraws.h"
#include "teacher/OwnExerciseDialog.h"
#include "teacher/OwnExerciseMenu.h"

#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Its 200 item lines differ only in the lake number, so no two are alike.
own::Exercise twoHundred()
{
    own::Exercise e;
    e.program = 63021;
    e.title = QStringLiteral("Oregelbundna verb");
    e.instruction = QStringLiteral("Skriv verbet i imperfekt.");
    for (int i = 0; i < 200; ++i)
        e.items << QStringLiteral("Yesterday we (swim) in lake number %1.#swam#&swum").arg(i + 1);
    return e;
}

} // namespace

class BenchOwnExercises : public QObject
{
    Q_OBJECT
    QTemporaryDir dir_;
    ProgramState s_;
    platform::RecordedMessages messages_;
    own::Exercise saved_;

private slots:
    void initTestCase()
    {
        platform::setMessages(&messages_);
        platform::setScreenOverride(QSize(1024, 768));
        // All forms are registered before any exercise is opened in one.
        app::registerAllForms();
        s_.ownFolder = dir_.filePath(QStringLiteral("EGNA"));
        s_.soundLevel = 0;
        services::initRandomState(s_);
        saved_ = twoHundred();
        // The 200-item exercise is saved first and kept in saved_, whose id and data file name the
        // later slots use.
        QCOMPARE(int(own::save(s_.ownFolder, saved_).kind), int(own::SaveOutcome::Kind::Saved));
        // With 49 more, cut to their first 20 items and titled by number, the pupils' menu holds
        // 50.
        for (int i = 0; i < 49; ++i) {
            own::Exercise e = twoHundred();
            e.title = QStringLiteral("Övning %1").arg(i);
            e.items = e.items.mid(0, 20);
            QCOMPARE(int(own::save(s_.ownFolder, e).kind), int(own::SaveOutcome::Kind::Saved));
        }
    }

    void openTheEditorOn200Items()
    {
        QString error;
        // Loaded once outside the loop, so only the dialog's making, filling and showing are
        // timed.
        const own::Exercise e = own::load(s_.ownFolder, saved_.id, &error);
        QCOMPARE(e.items.size(), 200);
        QBENCHMARK {
            teacher::OwnExerciseDialog d(s_, e);
            d.show();
            QCoreApplication::processEvents();
        }
    }

    void openAnExerciseOf200ItemsInItsForm()
    {
        QPointer<QDialog> form;
        // The dialog is shown without blocking and caught in a QPointer, which is deleted after
        // each opening; a QPointer already emptied makes that delete do nothing.
        platform::setModalRunner([&](QDialog *d) {
            form = d;
            d->show();
        });
        QBENCHMARK {
            QVERIFY(teacher::OwnExerciseMenu::openExercise(s_, saved_.dataFileName(), nullptr));
            QCoreApplication::processEvents();
            delete form.data();
        }
        // The usual runner is restored, and no recorded message means the opening reported
        // nothing.
        platform::setModalRunner({});
        QVERIFY(messages_.texts().isEmpty());
    }

    void openThePupilsMenuOf50()
    {
        // The menu is built from the 50 saved exercises and shown in each iteration.
        QBENCHMARK {
            teacher::OwnExerciseMenu menu(s_);
            menu.show();
            QCoreApplication::processEvents();
        }
    }
};

QTEST_MAIN(BenchOwnExercises)
#include "bench_ownexercises.moc"
