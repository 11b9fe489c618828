// The word trainer, X-act and the synonym list on a 1024x768 screen, with the
// built material:
//   bench_vocabulary        (QtTest's own timing; -iterations N for more)
// the word trainer opened on its lists; opened, a list chosen and a name
// given, to the first word painted; X-act opened (its file read and its levels counted) to
// its first question painted; the picture show and picture naming to their
// first item painted; the synonym list opened.
#include "app/Configuration.h"
#include "app/Startup.h"
#include "app/MainForm.h"
#include "core/ProgramState.h"
#include "games/XactLadderForm.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "services/DataFiles.h"
#include "vocabulary/PictureNamingForm.h"
#include "vocabulary/PictureShowForm.h"
#include "vocabulary/WordTrainer.h"
#include "vocabulary/SynonymList.h"

#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

class BenchVocabulary : public QObject
{
    Q_OBJECT
    std::unique_ptr<ProgramState> s;
    std::unique_ptr<MainForm> main;
    platform::RecordedMessages quiet;

    static void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }

private slots:
    void initTestCase()
    {
        platform::setMessages(&quiet);
        platform::setScreenOverride({1024, 768});
        s = std::make_unique<ProgramState>();
        QVERIFY(app::initialiseProgramState(*s, config::IniFile::load(QStringLiteral(VISTRA_BIN_DIR "/Brlconf.Ini"))));
        main = std::make_unique<MainForm>(*s);
        s->playerNames[1] = QStringLiteral("Kim");
    }

    void wordTrainerOpens()
    {
        QBENCHMARK {
            s->programNumber = 1001;
            vocabulary::WordTrainer form(*s);
            form.show();
            form.repaint();
        }
    }

    // Opened, a list chosen and the name given: the first word on screen.
    void openToFirstWord()
    {
        QBENCHMARK {
            s->programNumber = 1002;
            vocabulary::WordTrainer form(*s);
            form.show();
            auto *lists = form.findChild<QListWidget *>(QStringLiteral("ListBox1"));
            lists->setCurrentRow(4);
            enter(lists);
            enter(form.findChild<QLineEdit *>(QStringLiteral("Edit2")));
            form.repaint();
        }
    }

    void xactToFirstQuestion()
    {
        QBENCHMARK {
            s->currentDataFile = QStringLiteral("BRL33011.DAT");
            services::checkDataFile(*s, s->currentDataFile);
            games::XactLadderForm form(*s);
            form.show();
            enter(form.findChild<QLineEdit *>(QStringLiteral("Edit2")));
            form.repaint();
        }
    }

    // The picture show (the birds, 34 pictures) and picture naming (the
    // skeleton), from the leaf's check to the first item painted.
    void pictureFormsToFirstItem_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("birds") << QStringLiteral("BRL21510.DAT");
        QTest::newRow("skeleton") << QStringLiteral("BRL21307.DAT");
    }
    void pictureFormsToFirstItem()
    {
        QFETCH(QString, file);
        QBENCHMARK {
            s->currentDataFile = file;
            services::checkDataFile(*s, s->currentDataFile);
            std::unique_ptr<QWidget> form;
            if (file == QLatin1String("BRL21510.DAT"))
                form = std::make_unique<vocabulary::PictureShowForm>(*s);
            else
                form = std::make_unique<vocabulary::PictureNamingForm>(*s);
            form->show();
            form->repaint();
        }
    }

    void synonymListOpens()
    {
        QBENCHMARK {
            vocabulary::SynonymList form(*s, {});
            form.show();
            form.repaint();
        }
    }
};

QTEST_MAIN(BenchVocabulary)
#include "bench_vocabulary.moc"
