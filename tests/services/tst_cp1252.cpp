/*
 * Tests the code page 1252 helpers in cp1252: decode and encode between bytes and QString, the ok
 * flag each sets when a byte or character has no mapping, and toUpper. The round trip over all 256
 * byte values shows that undefined bytes are carried through rather than lost.
 */
#include "services/Cp1252.h"

#include <QtTest>

class TestCp1252 : public QObject
{
    Q_OBJECT
private slots:
    void everyByteSurvivesDecodeAndEncode()
    {
        QByteArray all;
        // Every byte value from 0 to 255 appears once, so the round trip covers the whole code
        // page, undefined bytes included.
        for (int b = 0; b < 256; ++b)
            all += static_cast<char>(b);
        bool okDecode = true, okEncode = true;
        const QString text = cp1252::decode(all, &okDecode);
        // Encoding the decoded text must give back every byte unchanged, the undefined ones too;
        // okEncode is not checked.
        QCOMPARE(cp1252::encode(text, &okEncode), all);
        QVERIFY(!okDecode); // the five undefined bytes are reported
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("clean");
        QTest::newRow("swedish letters") << QByteArray("\xe5\xe4\xf6\xc5\xc4\xd6") << QString::fromUtf8("åäöÅÄÖ") << true;
        QTest::newRow("euro and quotes") << QByteArray("\x80\x91\x92\x93\x94") << QString::fromUtf8("€‘’“”") << true;
        QTest::newRow("dashes, paragraph, sharp s") << QByteArray("\x96\x97\xa7\xdf") << QString::fromUtf8("–—§ß") << true;
        // An undefined byte decodes to the code point of the same number, here 0x81 to U+0081, and
        // clears ok.
        QTest::newRow("undefined byte") << QByteArray("a\x81") << QStringLiteral("a\u0081") << false;
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, clean);
        // ok starts opposite to the expected value, so the comparison proves decode sets the flag
        // either way.
        bool ok = !clean;
        QCOMPARE(cp1252::decode(bytes, &ok), text);
        QCOMPARE(ok, clean);
    }

    void encodeReportsWhatTheCodePageCannotHold()
    {
        bool ok = true;
        // A character outside the code page is written as '?' and ok is cleared.
        QCOMPARE(cp1252::encode(QString::fromUtf8("a→b"), &ok), QByteArray("a?b"));
        QVERIFY(!ok);
    }

    void upperCase_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("ascii") << "tower bridge" << "TOWER BRIDGE";
        QTest::newRow("swedish") << QString::fromUtf8("åäöé") << QString::fromUtf8("ÅÄÖÉ");
        QTest::newRow("high letters") << QString::fromUtf8("šœžÿ") << QString::fromUtf8("ŠŒŽŸ");
        // toUpper leaves these characters as they are.
        QTest::newRow("sharp s, mu, division stay") << QString::fromUtf8("ßµ÷") << QString::fromUtf8("ßµ÷");
        // Characters without case pass through unchanged, while the letter between the angle
        // brackets is raised.
        QTest::newRow("digits and signs") << "12 <a>#&" << "12 <A>#&";
    }
    void upperCase()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(cp1252::toUpper(in), out);
    }
};

QTEST_APPLESS_MAIN(TestCp1252)
#include "tst_cp1252.moc"
