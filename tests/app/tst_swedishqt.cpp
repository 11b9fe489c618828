// Qt's own dialogs and menus speak Swedish, like the rest of the program.
#include "app/Startup.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QtTest>

class TestSwedishQt : public QObject
{
    Q_OBJECT

    static QStringList captions(const QList<QAbstractButton *> &buttons)
    {
        QStringList out;
        for (const QAbstractButton *b : buttons)
            out << b->text().remove(QLatin1Char('&'));
        return out;
    }

private slots:
    void initTestCase() { QVERIFY(app::installSwedishQtTexts()); }

    void standardTexts_data()
    {
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("english");
        QTest::addColumn<QString>("swedish");
        QTest::newRow("cancel button") << QByteArray("QPlatformTheme") << QByteArray("Cancel") << QStringLiteral("Avbryt");
        QTest::newRow("copy in a text box") << QByteArray("QLineEdit") << QByteArray("&Copy") << QStringLiteral("&Kopiera");
        QTest::newRow("paste in a text box") << QByteArray("QLineEdit") << QByteArray("&Paste") << QStringLiteral("Klistra &in");
        QTest::newRow("print button") << QByteArray("QPrintDialog") << QByteArray("&Print") << QStringLiteral("&Skriv ut");
    }
    void standardTexts()
    {
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, english);
        QFETCH(QString, swedish);
        QCOMPARE(QCoreApplication::translate(context.constData(), english.constData()), swedish);
    }

    // The dialog the manual and the worksheets print through.
    void thePrintDialogIsSwedish()
    {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QStringList shown = captions(dialog.findChildren<QAbstractButton *>());
        QVERIFY2(shown.contains(QStringLiteral("Skriv ut")) && shown.contains(QStringLiteral("Avbryt")), qPrintable(shown.join(u'|')));
        QVERIFY2(!shown.contains(QStringLiteral("Print")) && !shown.contains(QStringLiteral("Cancel")), qPrintable(shown.join(u'|')));
        const QString dir = qEnvironmentVariable("VISTRA_SCREENSHOT_DIR");
        if (!dir.isEmpty()) { // for a person to look at
            for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>())
                if (b->text().startsWith(QStringLiteral("&Alternativ")))
                    b->click();
            QDir().mkpath(dir);
            dialog.grab().save(dir + QStringLiteral("/printdialog.png"));
        }
        dialog.reject();
    }

    void theContextMenuOfATextBoxIsSwedish()
    {
        QLineEdit edit;
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (const QAction *a : menu->actions())
            texts << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(texts.contains(QStringLiteral("Kopiera")) && texts.contains(QStringLiteral("Klistra in")), qPrintable(texts.join(u'|')));
    }
};

QTEST_MAIN(TestSwedishQt)
#include "tst_swedishqt.moc"
