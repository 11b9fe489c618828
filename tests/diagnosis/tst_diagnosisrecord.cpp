/*
 * Checks the fixed 336-byte pupil record that recordBytes writes and readRecord reads back, and
 * the rules recordDiagnosisResult follows when it stores a test result in a slot of the current
 * pupil. init gives each test a new ProgramState with a reset pupil. Every stored moment comes
 * from the clock that storedAt fixes, so year, hour and minute compare exactly. Table rows name a
 * slot, an earlier score, the right answers and the states expected for the slot and the one after
 * it.
 */
#include "FakeProtocol.h"
#include "TestSupport.h"
#include "core/ProgramState.h"
#include "diagnosis/PupilRecordFile.h"
#include "diagnosis/DiagnosisRules.h"
#include "core/PupilRecord.h"

#include <QtEndian>
#include <QtTest>

using namespace diagnosis;

class TestDiagnosisRecord : public QObject
{
    Q_OBJECT
    std::unique_ptr<ProgramState> s;
    // Every result is stored at one moment.
    const FixedNow storedAt{QDateTime(QDate(2026, 12, 12), QTime(9, 41, 37))};

    // Joins the numeric state of slots 1 to kSlots into one string, so a whole record compares in
    // one line, as freshRecord does.
    QString states() const
    {
        QString out;
        for (int slot = 1; slot <= kSlots; ++slot)
            out += QString::number(s->currentPupil.state[slot]);
        return out;
    }

private slots:
    void init()
    {
        s = std::make_unique<ProgramState>();
        resetPupil(*s);
    }

    // Offsets traced: byte 0 is the name length and 1–21 the name; byte 22 is the password length
    // and 23–32 the password; 33–35 are zero. Twenty little-endian qint32 scores start at 36, one
    // state byte per slot at 116, then twenty quint16 each for year, month, day, hour and minute
    // at 136, 176, 216, 256 and 296, and 296 + 40 = 336.
    void recordLayoutByteForByte()
    {
        PupilRecord p;
        p.name = QString::fromUtf8("Åsa Öberg");
        p.password = QStringLiteral("hemligt");
        p.score[1] = 15;
        p.score[20] = 0x01020304;
        p.state[2] = Wait;
        p.state[20] = Practise;
        p.year[1] = 2026;
        p.month[1] = 12;
        p.day[20] = 31;
        p.hour[1] = 23;
        p.minute[20] = 59;
        const QByteArray b = diagnosis::recordBytes(p);
        QCOMPARE(b.size(), 336);
        QCOMPARE(int(uchar(b[0])), 9);
        // Å and Ö are one byte each, 0xC5 and 0xD6, so nine characters fill nine bytes.
        QCOMPARE(b.mid(1, 9), QByteArray("\xc5sa \xd6" "berg"));
        QCOMPARE(b.mid(10, 12), QByteArray(12, '\0')); // the rest of the name area is zero
        QCOMPARE(int(uchar(b[22])), 7);
        QCOMPARE(b.mid(23, 7), QByteArray("hemligt"));
        QCOMPARE(b.mid(33, 3), QByteArray(3, '\0'));
        QCOMPARE(qFromLittleEndian<qint32>(b.constData() + 36), 15);
        // score[20] lies 19 × 4 = 76 bytes after score[1], lowest byte first.
        QCOMPARE(b.mid(36 + 76, 4), QByteArray("\x04\x03\x02\x01"));
        // Slot n's state is at 116 + n − 1, so Wait in slot 2 reads 1 and Practise in slot 20
        // reads 3.
        QCOMPARE(int(b[116 + 1]), 1);
        QCOMPARE(int(b[116 + 19]), 3);
        QCOMPARE(qFromLittleEndian<quint16>(b.constData() + 136), quint16(2026));
        QCOMPARE(qFromLittleEndian<quint16>(b.constData() + 176), quint16(12));
        // day[20] lies 19 × 2 = 38 bytes into the day array.
        QCOMPARE(qFromLittleEndian<quint16>(b.constData() + 216 + 38), quint16(31));
        QCOMPARE(qFromLittleEndian<quint16>(b.constData() + 256), quint16(23));
        QCOMPARE(qFromLittleEndian<quint16>(b.constData() + 296 + 38), quint16(59));

        PupilRecord back;
        QVERIFY(diagnosis::readRecord(b, back));
        QCOMPARE(diagnosis::recordBytes(back), b);
        QCOMPARE(back.name, p.name);
        // A buffer one byte short of a record is refused.
        QVERIFY(!diagnosis::readRecord(b.left(335), back));
    }

    // Texts longer than their areas are cut to 21 and 10 characters, and the length bytes record
    // the cut lengths.
    void longTextsAreCutToTheirAreas()
    {
        PupilRecord p;
        p.name = QStringLiteral("N").repeated(30);
        p.password = QStringLiteral("P").repeated(30);
        const QByteArray b = diagnosis::recordBytes(p);
        QCOMPARE(int(uchar(b[0])), 21);
        QCOMPARE(int(uchar(b[22])), 10);
        PupilRecord back;
        QVERIFY(diagnosis::readRecord(b, back));
        QCOMPARE(back.name.size(), 21);
        QCOMPARE(back.password.size(), 10);
    }

    // Length bytes beyond the area are capped at 21 and 10 when read, and readRecord still
    // succeeds.
    void corruptLengthBytesDoNotReadPastTheArea()
    {
        QByteArray b(336, '\0');
        b[0] = char(200);
        b[22] = char(255);
        PupilRecord back;
        QVERIFY(diagnosis::readRecord(b, back));
        QCOMPARE(back.name.size(), 21);
        QCOMPARE(back.password.size(), 10);
    }

    void freshRecord()
    {
        // A fresh pupil waits in slots 2, 3, 4, 7, 11 and 16 (1) and is at Begin (0) everywhere
        // else.
        QCOMPARE(states(), QStringLiteral("01110010001000010000"));
        QCOMPARE(diagnosisStateText(s->currentPupil.state[2]), QStringLiteral("Wait"));
        QCOMPARE(diagnosisSubject(17), QStringLiteral("Passivum - \"dela upp\""));
    }

    // Traced rows: 15 right passes slot 1 and opens slot 2 at Test. 14 leaves it at Practise with
    // slot 2 waiting, even after an earlier 18. Zero right leaves Begin or Wait as it was. After
    // 12, a zero keeps Practise. Slot 20 has no successor, so its nextState is −1.
    void storingResults_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("earlierScore"); // stored before, in the same slot
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("nextState");
        QTest::addColumn<int>("score");
        QTest::newRow("head passed") << 1 << 0 << 15 << int(Test) << int(Test) << 15;
        QTest::newRow("head failed") << 1 << 0 << 14 << int(Practise) << int(Wait) << 14;
        QTest::newRow("head retaken and failed") << 1 << 18 << 3 << int(Practise) << int(Wait) << 3;
        QTest::newRow("nothing right, first time") << 5 << 0 << 0 << int(Begin) << int(Begin) << 0;
        QTest::newRow("nothing right, waiting dependent") << 2 << 0 << 0 << int(Wait) << int(Wait) << 0;
        QTest::newRow("nothing right after a score") << 14 << 12 << 0 << int(Practise) << int(Begin) << 0;
        QTest::newRow("full score") << 20 << 0 << 20 << int(Test) << -1 << 20;
    }
    void storingResults()
    {
        QFETCH(int, slot);
        QFETCH(int, earlierScore);
        QFETCH(int, right);
        QFETCH(int, state);
        QFETCH(int, nextState);
        QFETCH(int, score);
        FakeProtocol protocol;
        s->currentTestSlot = slot;
        // A first result is stored in the same slot, so the second call is a retake.
        if (earlierScore) {
            recordDiagnosisResult(*s, earlierScore, &protocol);
            if (slot < 20)
                s->currentPupil.score[slot + 1] = 9; // the successor has a score of its own
        }
        recordDiagnosisResult(*s, right, &protocol);
        const PupilRecord &p = s->currentPupil;
        QCOMPARE(int(p.state[slot]), state);
        QCOMPARE(p.score[slot], score);
        if (nextState >= 0)
            QCOMPARE(int(p.state[slot + 1]), nextState);
        QCOMPARE(p.year[slot], quint16(2026));
        QCOMPARE(p.hour[slot], quint16(9));
        QCOMPARE(p.minute[slot], quint16(41));
        QVERIFY(s->protocolChanged);
        // One redraw, and one enabling, per stored result.
        QCOMPARE(protocol.redrawn, earlierScore ? 2 : 1);
        QCOMPARE(protocol.enabled, protocol.redrawn);
    }

    void noTestRunningStoresNothing()
    {
        // Slot 0 means no test is running; the protocol may then be null.
        s->currentTestSlot = 0;
        recordDiagnosisResult(*s, 12, nullptr);
        QVERIFY(!s->protocolChanged);
    }

    // Digits are read after the letters up to the first dot, in either case. Test files (BRLDI07),
    // diagnosis practices (BROVN107) and practice 31021 map to no slot.
    void programNumbers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("slot");
        QTest::newRow("practice") << "BRL31041.DAT" << 31041 << 5;
        QTest::newRow("test") << "BRLDI07.DAT" << 7 << 0;
        QTest::newRow("diagnosis practice") << "BROVN107.DAT" << 107 << 0;
        QTest::newRow("comparison") << "BRL32015.DAT" << 32015 << 8;
        QTest::newRow("adverbs") << "BRL36012.DAT" << 36012 << 20;
        QTest::newRow("be") << "brl35082.dat" << 35082 << 14;
        QTest::newRow("two dots") << "BRL35107.X.DAT" << 35107 << 15;
        QTest::newRow("no slot") << "BRL31021.DAT" << 31021 << 0;
    }
    void programNumbers()
    {
        QFETCH(QString, name);
        QFETCH(int, number);
        QFETCH(int, slot);
        QCOMPARE(int(dataFileProgramNumber(name)), number);
        QCOMPARE(diagnosisSlotOfProgram(number), slot);
    }
};

// QTEST_APPLESS_MAIN runs without an application object; these tests open no windows.
QTEST_APPLESS_MAIN(TestDiagnosisRecord)
#include "tst_diagnosisrecord.moc"
