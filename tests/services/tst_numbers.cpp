// Decimals as each language writes them, whatever the computer's locale.
#include "services/Numbers.h"

#include <QLocale>
#include <QtTest>

// The same four values are checked under four default locales, so a formatter that followed the
// computer's locale instead of its own language would fail in at least one row.
class TestNumbers : public QObject
{
    Q_OBJECT

private slots:
    void decimals_data()
    {
        QTest::addColumn<QString>("systemLocale");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("swedish");
        QTest::addColumn<QString>("english");
        // Each locale name prefixes the row tags, keeping them unique, as in "sv_SE, seconds".
        for (const char *system : {"C", "en_US", "sv_SE", "de_DE"}) {
            const QByteArray tag(system);
            // 3.857 to one decimal rounds up to 3,9 and 3.9.
            QTest::newRow(tag + ", letters per word") << QString::fromLatin1(system) << 3.857 << 1 << "3,9" << "3.9";
            QTest::newRow(tag + ", seconds") << QString::fromLatin1(system) << 1234.05 << 2 << "1234,05" << "1234.05";
            QTest::newRow(tag + ", under one") << QString::fromLatin1(system) << 0.05 << 2 << "0,05" << "0.05";
            // A whole number still shows the asked-for decimals: 3.0 with one decimal keeps its
            // zero.
            QTest::newRow(tag + ", whole") << QString::fromLatin1(system) << 3.0 << 1 << "3,0" << "3.0";
        }
    }
    void decimals()
    {
        QFETCH(QString, systemLocale);
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, swedish);
        QFETCH(QString, english);
        // setDefault changes the whole process, so the default found here is put back at the end
        // of the row.
        const QLocale before;
        QLocale::setDefault(QLocale(systemLocale));
        QCOMPARE(services::swedishDecimal(value, decimals), swedish);
        QCOMPARE(services::englishDecimal(value, decimals), english);
        QLocale::setDefault(before);
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
