#include "core/ProgramState.h"
#include "services/AnswerChecking.h"
#include "services/DataFiles.h"

#include <QtTest>

using namespace services;

class TestAnswerChecking : public QObject
{
    Q_OBJECT

private slots:
    void judging_data()
    {
        QTest::addColumn<QString>("item"); // the current item, as str_postarray leaves it
        QTest::addColumn<int>("program");
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("given");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        QTest::newRow("kind 1, no full stop") << "" << 0 << "Tower Bridge." << "Tower Bridge" << 1 << 0;
        QTest::newRow("kind 1, leading space") << "" << 0 << "Tower Bridge." << " Tower Bridge." << 1 << 0;
        QTest::newRow("kind 1, two spaces inside") << "" << 0 << "Tower Bridge." << "Tower  Bridge" << 1 << 0;
        QTest::newRow("kind 0, no full stop") << "" << 0 << "Tower Bridge." << "Tower Bridge" << 0 << 60000;
        QTest::newRow("kind 0, exact") << "" << 0 << "Tower Bridge." << "Tower Bridge." << 0 << 0;
        QTest::newRow("kind 2, letter case") << "" << 0 << "Tower Bridge" << "tower bridge" << 2 << 0;
        QTest::newRow("kind 1, letter case") << "" << 0 << "Tower Bridge" << "tower bridge" << 1 << 60000;
        QTest::newRow("kind 3, swedish capitals") << "" << 0 << QString::fromUtf8("Åsa är här.") << QString::fromUtf8("åsa ÄR HÄR") << 3 << 0;
        QTest::newRow("kind 4, small letters") << "" << 0 << "Tower Bridge London" << "tower bridge london" << 4 << 11 + 2;
        QTest::newRow("kind 4, one capital missing") << "" << 0 << "Tower bridge" << "tower bridge" << 4 << 11;
        QTest::newRow("kind 4, all capitals") << "" << 0 << "Tower bridge london" << "TOWER BRIDGE LONDON" << 4 << 60000;
        QTest::newRow("kind 4, exact") << "" << 0 << "Tower bridge london" << "Tower bridge london." << 4 << 0;
        QTest::newRow("kind 4, six missing count five") << "" << 0 << "A B C D E F" << "a b c d e f" << 4 << 15;
        QTest::newRow("empty answer") << "" << 0 << "the" << "" << 1 << 6000;
        QTest::newRow("empty answer in 31021") << "" << 31021 << "" << "" << 1 << 0;
        QTest::newRow("wrong answer in 31021") << "" << 31021 << "" << "the" << 1 << 60000;
        QTest::newRow("only punctuation") << "" << 0 << "a" << "." << 1 << 60000;
        QTest::newRow("main answer") << "Q#A#&X#Y" << 0 << "A" << "A" << 0 << 0;
        QTest::newRow("first alternative") << "Q#A#&X#Y" << 0 << "A" << "X" << 0 << 0;
        QTest::newRow("last alternative") << "Q#A#&X#Y" << 0 << "A" << "Y" << 0 << 0;
        QTest::newRow("question is no answer") << "Q#A#&X#Y" << 0 << "A" << "Q" << 0 << 60000;
        QTest::newRow("contraction alternative")
            << "I <can't> swim.#Förkortning.#&cannot" << 0 << "can't" << "cannot" << 3 << 0;
        // The key beside the apostrophe on a Swedish keyboard, and a typeset apostrophe.
        QTest::newRow("acute accent for apostrophe") << "" << 0 << "don't" << QString::fromUtf8("don´t") << 1 << 0;
        QTest::newRow("typeset apostrophe") << "" << 0 << "Emil's" << QString::fromUtf8("Emil’s") << 1 << 0;
        QTest::newRow("apostrophe still needed") << "" << 0 << "don't" << "dont" << 1 << 60000;
    }
    void judging()
    {
        QFETCH(QString, item);
        QFETCH(int, program);
        QFETCH(QString, correct);
        QFETCH(QString, given);
        QFETCH(int, kind);
        QFETCH(int, code);
        ProgramState s;
        s.ProgramNumber = static_cast<std::uint16_t>(program);
        str_postarray(s, item);
        QCOMPARE(int(svarstest(s, correct, given, kind)), code);
    }

    void lamp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("colour");
        QTest::newRow("nothing") << "" << 2;
        QTest::newRow("beginning of the answer") << "ca" << 1;
        QTest::newRow("leading space") << " ca" << 1;
        QTest::newRow("beginning of the alternative") << "canno" << 1;
        QTest::newRow("whole alternative") << "cannot" << 1;
        QTest::newRow("off the track") << "cb" << 2;
        QTest::newRow("longer than any") << "cannots" << 2;
    }
    void lamp()
    {
        QFETCH(QString, typed);
        QFETCH(int, colour);
        ProgramState s;
        str_postarray(s, QStringLiteral("I <can't> swim.#Hjälp.#&cannot"));
        QCOMPARE(GreenRedTest(s, typed, QStringLiteral("can't")), colour);
    }

    void lampWithoutAlternatives()
    {
        ProgramState s;
        str_postarray(s, QStringLiteral("I <am> here."));
        QCOMPARE(GreenRedTest(s, QStringLiteral("a"), QStringLiteral("am")), 1);
        QCOMPARE(GreenRedTest(s, QStringLiteral("I"), QStringLiteral("am")), 2);
    }

    // A line of ten fields: the lamp knows the tenth, as the judging does.
    void lampOnTheTenthField()
    {
        ProgramState s;
        str_postarray(s, QStringLiteral("one#&a1#&a2#&a3#&a4#&a5#&a6#&a7#&a8#&midnight"));
        QCOMPARE(GreenRedTest(s, QStringLiteral("midn"), QStringLiteral("one")), 1);
        QCOMPARE(svarstest(s, QStringLiteral("one"), QStringLiteral("midnight"), 1), kAnswerRight);
    }

    void spaces_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("outer and inner") << "  a   b  " << "a b";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("only spaces") << "    " << "";
        QTest::newRow("nothing to do") << "a b" << "a b";
    }
    void spaces()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(MellanslagBort(in), out);
    }
};

QTEST_APPLESS_MAIN(TestAnswerChecking)
#include "tst_answerchecking.moc"
