// Qt's own dialogs and menus speak Swedish, like the rest of the program.
#include "app/Startup.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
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
        // Strips the '&' mnemonics, so "&Skriv ut" compares as "Skriv ut".
        QStringList out;
        for (const QAbstractButton *b : buttons)
            out << b->text().remove(QLatin1Char('&'));
        return out;
    }

private slots:
    // If installation fails here, Qt skips every remaining test.
    void initTestCase() { QVERIFY(app::installSwedishQtTexts()); }

    // Each row holds a context, the source text as Qt uses it, and the expected Swedish. Mnemonics
    // and %1 placeholders are part of both texts.
    void standardTexts_data()
    {
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QByteArray>("english");
        QTest::addColumn<QString>("swedish");
        QTest::newRow("cancel button") << QByteArray("QPlatformTheme") << QByteArray("Cancel") << QStringLiteral("Avbryt");
        QTest::newRow("copy in a text box") << QByteArray("QLineEdit") << QByteArray("&Copy") << QStringLiteral("&Kopiera");
        QTest::newRow("paste in a text box") << QByteArray("QLineEdit") << QByteArray("&Paste") << QStringLiteral("Klistra &in");
        QTest::newRow("print button") << QByteArray("QPrintDialog") << QByteArray("&Print") << QStringLiteral("&Skriv ut");
        QTest::newRow("file dialog, folder box") << QByteArray("QFileDialog") << QByteArray("Look in:") << QStringLiteral("Leta i:");
        QTest::newRow("file dialog, choose a folder") << QByteArray("QFileDialog") << QByteArray("&Choose") << QStringLiteral("&Välj");
        QTest::newRow("file dialog, new folder") << QByteArray("QFileDialog") << QByteArray("&New Folder") << QStringLiteral("&Ny mapp");
        QTest::newRow("file dialog, delete?") << QByteArray("QFileDialog") << QByteArray("Are you sure you want to delete '%1'?")
                                              << QStringLiteral("Vill du verkligen ta bort ”%1”?");
        QTest::newRow("print to file") << QByteArray("QPrintDialog") << QByteArray("Print To File ...")
                                       << QStringLiteral("Skriv ut till fil ...");
    }
    void standardTexts()
    {
        QFETCH(QByteArray, context);
        QFETCH(QByteArray, english);
        QFETCH(QString, swedish);
        // translate looks up the context and source text in the installed translators and returns
        // the source unchanged when nothing matches.
        QCOMPARE(QCoreApplication::translate(context.constData(), english.constData()), swedish);
    }

    // The dialog the manual and the worksheets print through.
    void thePrintDialogIsSwedish()
    {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialog(&printer);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Collects the captions of every button in the dialog, hidden ones included.
        const QStringList shown = captions(dialog.findChildren<QAbstractButton *>());
        QVERIFY2(shown.contains(QStringLiteral("Skriv ut")) && shown.contains(QStringLiteral("Avbryt")), qPrintable(shown.join(u'|')));
        QVERIFY2(!shown.contains(QStringLiteral("Print")) && !shown.contains(QStringLiteral("Cancel")), qPrintable(shown.join(u'|')));
        const QString dir = qEnvironmentVariable("VISTRA_SCREENSHOT_DIR");
        if (!dir.isEmpty()) { // for a person to look at
            // Clicks "&Alternativ" so the picture also shows the expanded options.
            for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>())
                if (b->text().startsWith(QStringLiteral("&Alternativ")))
                    b->click();
            QDir().mkpath(dir);
            dialog.grab().save(dir + QStringLiteral("/printdialog.png"));
        }
        // Rejecting closes the dialog without printing.
        dialog.reject();
    }

    // The file dialog behind the print dialog's "Skriv ut till fil": every
    // label, button, tip, column heading and file type the pupil sees is
    // Swedish.
    void theFileDialogIsSwedish_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("save (print to file)") << int(QFileDialog::AcceptSave);
        QTest::newRow("open") << int(QFileDialog::AcceptOpen);
    }
    void theFileDialogIsSwedish()
    {
        QFETCH(int, mode);
        QTemporaryDir dir;
        QFileDialog dialog(nullptr, QString(), dir.path(), QStringLiteral("PDF (*.pdf)"));
        // Qt's own widgets are forced, since those are what the checks below inspect.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptMode(mode));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList shown;
        // Gathers visible labels, button texts, tips and accessible texts, the title, column
        // headings and every entry in the combo boxes.
        for (const QLabel *l : dialog.findChildren<QLabel *>())
            if (l->isVisible())
                shown << l->text();
        for (const QAbstractButton *b : dialog.findChildren<QAbstractButton *>()) {
            if (!b->isVisible())
                continue;
            shown << b->text() << b->toolTip() << b->accessibleName() << b->accessibleDescription();
        }
        shown << dialog.windowTitle();
        for (const QHeaderView *h : dialog.findChildren<QHeaderView *>()) {
            if (!h->isVisible() || !h->model())
                continue;
            for (int c = 0; c < h->count(); ++c)
                shown << h->model()->headerData(c, h->orientation()).toString();
        }
        for (const QComboBox *box : dialog.findChildren<QComboBox *>())
            for (int i = 0; i < box->count(); ++i)
                shown << box->itemText(i);
        // Removes empty strings so blank tips or names count as nothing.
        shown.removeAll(QString());
        static const QStringList english{"Look in:", "File name:", "Files of type:", "Back", "Forward", "Parent Directory",
                                         "Create New Folder", "List View", "Detail View", "Name", "Size", "Type",
                                         "Date Modified", "&Open", "&Save", "Open", "Save", "Cancel", "&Cancel",
                                         "&Choose", "Save As", "Find Directory", "Kind", "Date", "Computer",
                                         "Go back", "Go forward", "Go to the parent directory", "Create a New Folder",
                                         "Change to list view mode", "Change to detail view mode"};
        if (const QString shots = qEnvironmentVariable("VISTRA_SCREENSHOT_DIR"); !shots.isEmpty()) { // for a person to look at
            QDir().mkpath(shots);
            dialog.grab().save(shots + QStringLiteral("/filedialog-%1.png").arg(mode));
        }
        // Any shown text exactly equal to an English one fails, naming the text along with
        // everything shown.
        for (const QString &text : shown)
            QVERIFY2(!english.contains(text), qPrintable(text + QStringLiteral(" in ") + shown.join(u'|')));
        dialog.reject();
    }

    void theContextMenuOfATextBoxIsSwedish()
    {
        QLineEdit edit;
        // createStandardContextMenu returns a new menu that the caller must delete, hence the
        // unique_ptr.
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (const QAction *a : menu->actions())
            texts << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(texts.contains(QStringLiteral("Kopiera")) && texts.contains(QStringLiteral("Klistra in")), qPrintable(texts.join(u'|')));
    }
};

QTEST_MAIN(TestSwedishQt)
#include "tst_swedishqt.moc"
