// The horoscope (signs chosen from the list and on the board, the horoscope
// composed, the word list, printing on A4, missing files) and Top nine (name,
// boy or girl, nine names, the two answers, the reveal), on fixtures and the
// installed material.
#include "../engines/EngineFixture.h"
#include "../platform/PdfReading.h"
#include "reading/HoroscopeForm.h"
#include "reading/TopNineForm.h"
#include "services/ReadingTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace reading;

namespace {

QStringList horoscopeFile()
{
    QStringList lines;
    for (const services::ZodiacSign &z : services::kZodiac) {
        while (lines.size() < z.firstLine - 1)
            lines << QString();
        for (int n = z.firstLine; n <= z.lastLine; ++n)
            lines << QStringLiteral("%1 line %2.").arg(QLatin1String(z.name)).arg(n);
        for (int c = 1; c <= 3; ++c)
            lines << QStringLiteral("$Lucky %1 %2").arg(QLatin1String(z.name)).arg(c);
        lines << QString();
    }
    return lines;
}

} // namespace

class TestHoroscopeForm : public QObject, EngineTest
{
    Q_OBJECT

private slots:
    void init() { freshFixture(); }
    void cleanup() { dropFixture(); }

    void aSignFromTheListAndTheBoard()
    {
        auto form = openForm<HoroscopeForm>(QStringLiteral("BRL61031.DAT"), {}, horoscopeFile());
        QVERIFY(form);
        QCOMPARE(form->markedSign(), 0);
        FIND_CONTROL(QLabel, symbol, form.get(), "Label2");
        QVERIFY(symbol->text().startsWith(QChar(0x2648)));
        form->clickBoard(QPoint(300, 400));
        QCOMPARE(form->markedSign(), 5); // VIRGO
        QVERIFY(symbol->text().startsWith(QChar(0x264D)));
        FIND_CONTROL(QTreeWidget, list, form.get(), "ListBox3");
        QCOMPARE(list->currentItem()->text(0), QStringLiteral("VIRGO"));
        form->clickBoard(QPoint(330, 200)); // the middle chooses nothing
        QCOMPARE(form->markedSign(), 5);

        list->setCurrentItem(list->topLevelItem(8));
        QCOMPARE(list->currentItem()->text(0), QStringLiteral("SAGITTARIUS"));
        QTest::keyClick(list, Qt::Key_Return);
        const QStringList h = form->horoscope();
        QCOMPARE(h.size(), 11);
        QCOMPARE(h.first(), QStringLiteral("   SAGITTARIUS"));
        QCOMPARE(h.last(), QStringLiteral("Lucky SAGITTARIUS 3"));
        FIND_CONTROL(QWidget, panel, form.get(), "Panel1");
        QVERIFY(panel->isVisible());
        QVERIFY(!list->isVisible());
        FIND_CONTROL(QPlainTextEdit, memo, form.get(), "Memo1");
        QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')), h);

        // While the horoscope is shown the board chooses nothing.
        form->clickBoard(QPoint(50, 50));
        QCOMPARE(form->markedSign(), 8);
        // Escape on its buttons goes back to the list.
        FIND_CONTROL(QPushButton, leave, form.get(), "Button1");
        QTest::keyClick(leave, Qt::Key_Escape);
        QVERIFY(!panel->isVisible());
        QVERIFY(list->isVisible());
        QVERIFY(form->isVisible());
    }

    void theWordListAndItsFile()
    {
        auto form = openForm<HoroscopeForm>(QStringLiteral("BRL61031.DAT"), {}, horoscopeFile());
        QVERIFY(form);
        form->findChild<QTreeWidget *>(QStringLiteral("ListBox3"))->setFocus();
        QTest::keyClick(form->findChild<QTreeWidget *>(QStringLiteral("ListBox3")), Qt::Key_Return);
        FIND_CONTROL(QPushButton, words, form.get(), "Button3");
        const auto told = fx->messages.recorded.texts().size();
        words->click();
        QCOMPARE(fx->messages.recorded.texts().size(), told + 1);
        QVERIFY(fx->messages.recorded.texts().last().contains(QStringLiteral("BRL61032.ORD finns inte eller är felaktig")));
        FIND_CONTROL(QWidget, wordPanel, form.get(), "wordListPanel");
        QVERIFY(!wordPanel->isVisible());

        fx->tree.writeLines(QStringLiteral("pc/DATA/BRL61032.ORD"), {"brave#modig", "luck#tur"});
        words->click();
        QVERIFY(wordPanel->isVisible());
        FIND_CONTROL(QPlainTextEdit, wordListText, form.get(), "Memo2");
        QCOMPARE(wordListText->toPlainText(), QStringLiteral("brave\tmodig\nluck\ttur"));
        QVERIFY(!form->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->isEnabled());
        form->findChild<QPushButton *>(QStringLiteral("Button2"))->click();
        QVERIFY(!wordPanel->isVisible());
        QVERIFY(form->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->isEnabled());
    }

    // The word list shows both columns whole, the Swedish one too, on every
    // screen: nothing to scroll sideways, and the horoscope beside it keeps
    // its buttons on the screen.
    void theWordListIsWhole_data() { addScreenRows({QSize(640, 480), QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}); }
    void theWordListIsWhole()
    {
        QFETCH(QSize, screen);
        const ScreenOverride size(screen);
        auto form = openForm<HoroscopeForm>(QStringLiteral("BRL61031.DAT"), {}, horoscopeFile());
        QVERIFY(form);
        // Long enough to scroll: the scroll bar takes its part of the width.
        QStringList wordFile{"brave#modig", "come in handy#komma väl till pass", "be over the moon#vara i sjunde himlen",
                             "open-minded#fördomsfri", "thoughtfulness#omtänksamhet"};
        for (int n = 1; n <= 60; ++n)
            wordFile << QStringLiteral("word %1#ord %1").arg(n);
        fx->tree.writeLines(QStringLiteral("pc/DATA/BRL61032.ORD"), wordFile);
        auto *list = form->findChild<QTreeWidget *>(QStringLiteral("ListBox3"));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        FIND_CONTROL(QPushButton, words, form.get(), "Button3");
        words->click();
        FIND_CONTROL(QPlainTextEdit, wordListText, form.get(), "Memo2");
        QVERIFY(wordListText->isVisible());
        QApplication::processEvents();
        QCOMPARE(wordListText->horizontalScrollBar()->maximum(), 0);
        const QFontMetrics fm(wordListText->font());
        const int swedish = fm.horizontalAdvance(QStringLiteral("vara i sjunde himlen"));
        QVERIFY2(wordListText->tabStopDistance() + swedish <= wordListText->viewport()->width(),
                 qPrintable(QStringLiteral("%1 + %2 > %3").arg(wordListText->tabStopDistance()).arg(swedish).arg(wordListText->viewport()->width())));
        QVERIFY(buttonsOffScreen(form.get(), screen, QPoint(0, 0)).isEmpty());
        // The horoscope's panel and the list stand side by side.
        FIND_CONTROL(QWidget, panel, form.get(), "wordListPanel");
        FIND_CONTROL(QWidget, text, form.get(), "Memo1");
        QVERIFY(text->mapTo(form.get(), QPoint(text->width(), 0)).x() <= panel->mapTo(form.get(), QPoint(0, 0)).x());
        QVERIFY(QRect(QPoint(0, 0), screen).contains(QRect(panel->mapTo(form.get(), QPoint(0, 0)), panel->size())));
    }

    void aMissingFileIsTold()
    {
        auto form = openForm<HoroscopeForm>(QStringLiteral("BRL61031.DAT"), {}, horoscopeFile().mid(0, 100));
        QVERIFY(form);
        QTest::keyClick(form->findChild<QTreeWidget *>(QStringLiteral("ListBox3")), Qt::Key_End);
        QTest::keyClick(form->findChild<QTreeWidget *>(QStringLiteral("ListBox3")), Qt::Key_Return);
        QVERIFY(fx->messages.recorded.texts().last().contains(QStringLiteral("BRL61031.DAT finns inte eller är felaktig")));
        QVERIFY(!form->findChild<QWidget *>(QStringLiteral("Panel1"))->isVisible());
    }

    void printedOnA4()
    {
        QVERIFY(pdf::toolsAvailable());
        QTemporaryDir dir;
        platform::PdfPrinting printing(dir.path());
        const PrintingStandIn standIn(&printing);
        auto form = openForm<HoroscopeForm>(QStringLiteral("BRL61031.DAT"), {}, horoscopeFile());
        QVERIFY(form);
        QTest::keyClick(form->findChild<QTreeWidget *>(QStringLiteral("ListBox3")), Qt::Key_Return);
        form->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        const QStringList files = printing.files();
        QCOMPARE(files.size(), 1);
        if (const QString shots = screenshotFolder(); !shots.isEmpty())
            QFile::copy(files.first(), shots + QStringLiteral("/horoscope.pdf"));
        const QString text = pdf::textLines(files.first()).join('\n');
        QVERIFY(text.contains(QStringLiteral("Vistra - Horoskopet")));
        QVERIFY(text.contains(QStringLiteral("ARIES")));
        QVERIFY(text.contains(QStringLiteral("Lucky ARIES 3")));
        QCOMPARE(pdf::pageCount(files.first()), 1);
    }

    // ---- Top nine ----

    void topNineReadsTheMind_data()
    {
        QTest::addColumn<int>("favourite");
        for (int f = 0; f < 9; ++f)
            QTest::newRow(qPrintable(QStringLiteral("name %1").arg(f + 1))) << f;
    }
    void topNineReadsTheMind()
    {
        QFETCH(int, favourite);
        fx->s = std::make_unique<ProgramState>();
        TopNineForm form(*fx->s);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        FIND_CONTROL(QLineEdit, name, &form, "Edit1");
        EngineFixture::enter(name); // an empty name is not taken
        QVERIFY(name->isVisible());
        EngineFixture::type(name, QStringLiteral("Åsa"));
        EngineFixture::enter(name);
        FIND_CONTROL(QPushButton, boyGirl, &form, "Button2");
        QTRY_VERIFY(boyGirl->hasFocus());
        QTest::keyClick(boyGirl, Qt::Key_G);
        QCOMPARE(form.word(), QStringLiteral("boys"));
        form.findChild<QPushButton *>(QStringLiteral("Button4"))->click();
        FIND_CONTROL(QLabel, title, &form, "Label11");
        QCOMPARE(title->text(), QStringLiteral("My nine favourite boys are"));
        FIND_CONTROL(QLineEdit, names, &form, "Edit2");
        const QStringList nine{"Adam", "Björn", "Carl", "David", "Erik", "Filip", "Gustav", "Hugo", "Ivar"};
        for (const QString &n : nine) {
            EngineFixture::type(names, n);
            EngineFixture::enter(names);
        }
        FIND_CONTROL(QPushButton, groups, &form, "Button6");
        QVERIFY(groups->isVisible());
        const QString chosen = nine[favourite];
        const auto groupOf = [&] { return int(form.groupedNames().indexOf(chosen)) / 3 + 1; };
        QTest::keyClick(groups, Qt::Key_5); // not a group: the question stays
        QTest::keyClick(groups, Qt::Key(Qt::Key_0 + groupOf()));
        QTest::keyClick(groups, Qt::Key(Qt::Key_0 + groupOf()));
        QCOMPARE(form.favourite(), chosen);
        FIND_CONTROL(QLabel, favouriteLabel, &form, "favouriteLabel");
        QVERIFY(favouriteLabel->isVisible());
        QVERIFY(favouriteLabel->text().startsWith(chosen));
        FIND_CONTROL(QLabel, favouriteIntro, &form, "favouriteIntroLabel");
        QVERIFY(favouriteIntro->text().startsWith(QStringLiteral("Åsa")));
        form.findChild<QPushButton *>(QStringLiteral("Button7"))->click();
        QVERIFY(!form.isVisible());
    }

    // At the reveal "Leave" has the focus, and Enter leaves as the space bar does.
    void theRevealLeavesByEnterOrSpace_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("Enter") << int(Qt::Key_Return) << "\r";
        QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << "\r";
        QTest::newRow("the space bar") << int(Qt::Key_Space) << " ";
    }
    void theRevealLeavesByEnterOrSpace()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        fx->s = std::make_unique<ProgramState>();
        TopNineForm form(*fx->s);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        FIND_CONTROL(QLineEdit, name, &form, "Edit1");
        EngineFixture::type(name, QStringLiteral("Kim"));
        EngineFixture::enter(name);
        FIND_CONTROL(QPushButton, boyGirl, &form, "Button2");
        QTRY_VERIFY(boyGirl->hasFocus());
        QTest::keyClick(boyGirl, Qt::Key_B);
        form.findChild<QPushButton *>(QStringLiteral("Button4"))->click();
        FIND_CONTROL(QLineEdit, names, &form, "Edit2");
        for (const char *n : {"Ann", "Bea", "Cia", "Di", "Eva", "Fia", "Gun", "Hed", "Ida"}) {
            EngineFixture::type(names, QString::fromLatin1(n));
            EngineFixture::enter(names);
        }
        FIND_CONTROL(QPushButton, groups, &form, "Button6");
        QTest::keyClick(groups, Qt::Key_1);
        QTest::keyClick(groups, Qt::Key_1);
        FIND_CONTROL(QPushButton, leave, &form, "Button7");
        QVERIFY(leave->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(leave));
        QTest::sendKeyEvent(QTest::Click, leave, Qt::Key(key), text, Qt::NoModifier);
        QVERIFY(!form.isVisible());
    }

    void theInstalledHoroscope()
    {
        ProgramState st;
        QVERIFY(startOnBuiltMaterial(st));
        st.currentDataFile = QStringLiteral("BRL61031.DAT");
        HoroscopeForm form(st);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY2(fx->messages.recorded.texts().isEmpty(), qPrintable(fx->messages.recorded.texts().value(0)));
        auto *list = form.findChild<QTreeWidget *>(QStringLiteral("ListBox3"));
        for (int sign = 0; sign < services::kSigns; ++sign) {
            list->setCurrentItem(list->topLevelItem(sign));
            QTest::keyClick(list, Qt::Key_Return);
            QCOMPARE(form.horoscope().size(), 11);
            for (const QString &line : form.horoscope())
                QVERIFY2(!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('$')), qPrintable(line));
            form.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        }
        QVERIFY(form.wordList().size() >= 90);
    }
};

QTEST_MAIN(TestHoroscopeForm)
#include "tst_horoscopeform.moc"
