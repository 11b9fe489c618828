/*
 * Table-driven Qt tests for answer judging. Each judging row builds an Item from a stored line,
 * takes its alternatives, runs judgeAnswer with a Comparison and an empty-answer rule, and checks
 * the verdict through a short written form. The capital-first-letter rows use the comparison a
 * form would use: gapComparison for fill-in gaps, or the layout's own comparison otherwise. Those
 * rows also require typedCanStillBeRight to hold for every prefix of an accepted answer. The lamp
 * rows test typedCanStillBeRight against an item's answer and its alternatives, and the last rows
 * pin down removeSpaces.
 */
#include "services/AnswerChecking.h"
#include "services/DataLayouts.h"
#include "services/Item.h"

#include <QtTest>

using namespace services;

// Registering both enum types lets QTest::addColumn and QFETCH carry them as column types.
Q_DECLARE_METATYPE(services::Comparison)
Q_DECLARE_METATYPE(core::ItemLayout)

namespace {

// A verdict as the tables write it: right, empty, wrong, or capitals and how many.
QString written(const Verdict &v)
{
    switch (v.kind) {
    case Verdict::Kind::Right: return QStringLiteral("right");
    case Verdict::Kind::Empty: return QStringLiteral("empty");
    case Verdict::Kind::Wrong: return QStringLiteral("wrong");
    // The count is part of the text so rows can check how many capitals were missing, as in
    // "capitals 3".
    case Verdict::Kind::RightButCapitals: return QStringLiteral("capitals %1").arg(v.missingCapitals);
    }
    // Reached only if kind holds a value outside the four cases; the empty text then matches no
    // row's verdict.
    return {};
}

// Parses a stored item line; judging reaches it as ::item because its own fetched QString named
// item hides this name.
Item item(const QString &line) { return Item::fromStoredLine(line); }

} // namespace

class TestAnswerChecking : public QObject
{
    Q_OBJECT

private slots:
    // Rows with an empty item column have only the correct text to match; emptyJudged picks
    // EmptyAnswer::Judged over NeverRight.
    void judging_data()
    {
        using C = Comparison;
        QTest::addColumn<QString>("item"); // the item the answer belongs to, as stored
        QTest::addColumn<bool>("emptyJudged");
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("given");
        QTest::addColumn<Comparison>("comparison");
        QTest::addColumn<QString>("verdict");
        const C exact = C::Exact, punct = C::ExactButOuterPunctuation, anyCase = C::AnyLetterCase,
                anyCasePunct = C::AnyLetterCaseButOuterPunctuation, capitals = C::CapitalsCounted;
        // Under ExactButOuterPunctuation a missing full stop, leading spaces and a doubled inner
        // space are all forgiven, while letter case is not (see "punctuation, letter case").
        QTest::newRow("punctuation, no full stop") << "" << false << "Tower Bridge." << "Tower Bridge" << punct << "right";
        QTest::newRow("punctuation, leading space") << "" << false << "Tower Bridge." << " Tower Bridge." << punct << "right";
        QTest::newRow("punctuation, two spaces inside") << "" << false << "Tower Bridge." << "Tower  Bridge" << punct << "right";
        QTest::newRow("exact, no full stop") << "" << false << "Tower Bridge." << "Tower Bridge" << exact << "wrong";
        QTest::newRow("exact, exact") << "" << false << "Tower Bridge." << "Tower Bridge." << exact << "right";
        // Exact still collapses a run of inner spaces: only the full stop and letter case make the
        // exact rows wrong.
        QTest::newRow("exact, two spaces inside") << "" << false << "Tower Bridge." << "Tower  Bridge." << exact << "right";
        QTest::newRow("exact, letter case") << "" << false << "Tower Bridge." << "tower bridge." << exact << "wrong";
        QTest::newRow("any case, letter case") << "" << false << "Tower Bridge" << "tower bridge" << anyCase << "right";
        // AnyLetterCase forgives case but not an added full stop.
        QTest::newRow("any case, full stop") << "" << false << "Tower Bridge" << "tower bridge." << anyCase << "wrong";
        QTest::newRow("punctuation, letter case") << "" << false << "Tower Bridge" << "tower bridge" << punct << "wrong";
        // Case folding covers the Swedish letters too, and this comparison also drops the full
        // stop.
        QTest::newRow("any case and punctuation, swedish capitals")
            << "" << false << QString::fromUtf8("Åsa är här.") << QString::fromUtf8("åsa ÄR HÄR") << anyCasePunct << "right";
        // CapitalsCounted gives RightButCapitals with the number of capitals typed in small
        // letters: three capitalised words, three missing.
        QTest::newRow("capitals, small letters") << "" << false << "Tower Bridge London" << "tower bridge london" << capitals << "capitals 3";
        QTest::newRow("capitals, one missing") << "" << false << "Tower bridge" << "tower bridge" << capitals << "capitals 1";
        // Capitals the correct text lacks are not forgiven: the all-capitals answer is wrong, not
        // right with a count.
        QTest::newRow("capitals, all capitals") << "" << false << "Tower bridge london" << "TOWER BRIDGE LONDON" << capitals << "wrong";
        // Outer punctuation is forgiven here too: the extra full stop still judges right.
        QTest::newRow("capitals, exact") << "" << false << "Tower bridge london" << "Tower bridge london." << capitals << "right";
        // Six capitals are missing but the verdict reports five, so the count stops there.
        QTest::newRow("capitals, six missing count five") << "" << false << "A B C D E F" << "a b c d e f" << capitals << "capitals 5";
        // Alternatives are judged with the same comparison; the lower-case alternative matches the
        // answer exactly, so it is right where the correct text would not match at all.
        QTest::newRow("capitals, an alternative right") << "Q#A#&tower bridge" << false << "London Bridge" << "tower bridge"
                                                        << capitals << "right";
        // Here the alternative itself has two capitals the answer misses, giving "capitals 2".
        QTest::newRow("capitals, an alternative's missing") << "Q#A#&Tower Bridge" << false << "London Bridge" << "tower bridge"
                                                            << capitals << "capitals 2";
        // With NeverRight an empty answer gets its own verdict and is never right; with Judged, an
        // empty answer to an empty correct text is right and anything typed is wrong.
        QTest::newRow("empty answer") << "" << false << "the" << "" << punct << "empty";
        QTest::newRow("empty answer where nothing may be right") << "" << true << "" << "" << punct << "right";
        QTest::newRow("wrong answer where nothing may be right") << "" << true << "" << "the" << punct << "wrong";
        // An answer of punctuation alone is judged wrong rather than empty.
        QTest::newRow("only punctuation") << "" << false << "a" << "." << punct << "wrong";
        // In "Q#A#&X#Y" the correct text "A" is passed separately. Both X and Y count as right
        // alternatives, while the first field Q does not.
        QTest::newRow("main answer") << "Q#A#&X#Y" << false << "A" << "A" << exact << "right";
        QTest::newRow("first alternative") << "Q#A#&X#Y" << false << "A" << "X" << exact << "right";
        QTest::newRow("last alternative") << "Q#A#&X#Y" << false << "A" << "Y" << exact << "right";
        QTest::newRow("question is no answer") << "Q#A#&X#Y" << false << "A" << "Q" << exact << "wrong";
        QTest::newRow("alternative in any case") << "Q#A#&X#Yes" << false << "A" << "YES" << anyCase << "right";
        QTest::newRow("alternative not in exact case") << "Q#A#&X#Yes" << false << "A" << "YES" << exact << "wrong";
        // The second field of a fill-in line is not an alternative: typing it is wrong, while the
        // &-marked field after it is accepted.
        QTest::newRow("help text is no alternative")
            << "I <can't> swim.#Hjälp.#&cannot" << false << "can't" << "Hjälp." << exact << "wrong";
        QTest::newRow("contraction alternative")
            << "I <can't> swim.#Förkortning.#&cannot" << false << "can't" << "cannot" << anyCasePunct << "right";
        // The key beside the apostrophe on a Swedish keyboard, and a typeset apostrophe.
        QTest::newRow("acute accent for apostrophe") << "" << false << "don't" << QString::fromUtf8("don´t") << punct << "right";
        QTest::newRow("typeset apostrophe") << "" << false << "Emil's" << QString::fromUtf8("Emil’s") << punct << "right";
        // The acute accent and the typeset apostrophe are taken as the plain apostrophe, but
        // leaving the apostrophe out is still wrong.
        QTest::newRow("apostrophe still needed") << "" << false << "don't" << "dont" << punct << "wrong";
    }
    void judging()
    {
        QFETCH(QString, item);
        QFETCH(bool, emptyJudged);
        QFETCH(QString, correct);
        QFETCH(QString, given);
        QFETCH(Comparison, comparison);
        QFETCH(QString, verdict);
        // Alternatives come from the parsed stored line, while the correct text is passed on its
        // own.
        const Verdict v = judgeAnswer(correct, ::item(item).alternatives(), given, comparison,
                                      emptyJudged ? EmptyAnswer::Judged : EmptyAnswer::NeverRight);
        QCOMPARE(written(v), verdict);
        // isRight must agree with the written verdict, so RightButCapitals and Empty do not count
        // as right.
        QCOMPARE(v.isRight(), verdict == QStringLiteral("right"));
    }

    // A capital first letter is no fault in an answer typed on its own (a
    // word, a phrase, a whole sentence), whichever form asks it; inside a
    // sentence it is, unless the gap begins the sentence. A capital the
    // answer has is still needed. Each form judges with its layout's comparison.
    void capitalFirstLetter_data()
    {
        using L = core::ItemLayout;
        // The before column is read only for FillIn rows, where gapComparison decides from the
        // text ahead of the gap whether a capital there is allowed.
        QTest::addColumn<L>("layout");
        QTest::addColumn<QString>("before"); // fill-in: the text before the gap
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("right");
        // Word-list answers forgive a capital first letter, with or without a full stop, Swedish
        // letters included.
        QTest::newRow("word trainer, Apple") << L::WordList << "" << "apple" << "Apple" << true;
        QTest::newRow("word trainer, Apple with a full stop") << L::WordList << "" << "apple" << "Apple." << true;
        QTest::newRow("word trainer, Swedish capital") << L::WordList << "" << QString::fromUtf8("ärta") << QString::fromUtf8("Ärta") << true;
        // Capitals beyond the first letter, a capital on a second word, and a capital the correct
        // answer has but the typed one lacks are all still faults.
        QTest::newRow("word trainer, capitals inside") << L::WordList << "" << "apple" << "APPLE" << false;
        QTest::newRow("word trainer, second word's capital") << L::WordList << "" << "good night" << "good Night" << false;
        QTest::newRow("word trainer, monday") << L::WordList << "" << "Monday" << "monday" << false;
        QTest::newRow("word trainer, swedish") << L::WordList << "" << "Swedish" << "swedish" << false;
        QTest::newRow("word trainer, another word") << L::WordList << "" << "apple" << "Pear" << false;
        QTest::newRow("clock") << L::Clock << "" << "twenty-five minutes to ten" << "Twenty-five minutes to ten" << true;
        QTest::newRow("clock, capitals inside") << L::Clock << "" << "twenty-five to ten" << "TWenty-five to ten" << false;
        QTest::newRow("X-act, a phrase") << L::Xact << "" << "in the park" << "In the park" << true;
        QTest::newRow("X-act, on Monday") << L::Xact << "" << "on Monday" << "On monday" << false;
        // A whole-sentence answer still needs its own capital, so the small i is wrong.
        QTest::newRow("X-act, a sentence") << L::Xact << "" << "I'm hungry." << "i'm hungry." << false;
        QTest::newRow("word form") << L::WordForm << "" << "children" << "Children" << true;
        QTest::newRow("comparison") << L::Comparison << "" << "bigger" << "Bigger" << true;
        QTest::newRow("dictation, a word") << L::Dictation << "" << "colour" << "Colour" << true;
        // Inside a sentence the capital is a fault; at the start, after a sentence end, or after
        // an opening quote it is allowed.
        QTest::newRow("fill-in, inside the sentence") << L::FillIn << "Can you play " << "the" << "The" << false;
        QTest::newRow("fill-in, at the sentence start") << L::FillIn << "" << "how" << "How" << true;
        QTest::newRow("fill-in, after the sentence before") << L::FillIn << "It is late. " << "where" << "Where" << true;
        QTest::newRow("fill-in, after an opening quote") << L::FillIn << "She said, \"" << "stop" << "Stop" << true;
        // A comma, or a closed quotation that ends no sentence, keeps the gap inside the sentence;
        // a quoted sentence ending in a full stop does not.
        QTest::newRow("fill-in, after a comma") << L::FillIn << "Yes, " << "please" << "Please" << false;
        QTest::newRow("fill-in, after a quotation") << L::FillIn << "He said \"hi\" and " << "left" << "Left" << false;
        QTest::newRow("fill-in, after a quoted sentence") << L::FillIn << "\"Go.\" " << "then" << "Then" << true;
        // A correct text that starts with a capital still needs it, even at the sentence start.
        QTest::newRow("fill-in, a capital the answer has") << L::FillIn << "" << "Does" << "does" << false;
    }
    void capitalFirstLetter()
    {
        QFETCH(core::ItemLayout, layout);
        QFETCH(QString, before);
        QFETCH(QString, correct);
        QFETCH(QString, given);
        QFETCH(bool, right);
        // Picks the comparison as the form would: fill-in gaps from the preceding text, every
        // other layout from layouts::layoutOf.
        const Comparison comparison = layout == core::ItemLayout::FillIn ? gapComparison(before)
                                                                         : layouts::layoutOf(layout).comparison;
        // No alternatives are passed, and the empty-answer rule is left at judgeAnswer's default.
        QCOMPARE(judgeAnswer(correct, {}, given, comparison).isRight(), right);
        // The lamp stays green all the way where the answer is taken (up to
        // the outer punctuation, which only the judging forgives).
        const QString typed = given.endsWith(QLatin1Char('.')) ? given.chopped(1) : given;
        bool green = true;
        // Every prefix from length 1 to the whole typed text must keep the lamp green; once green
        // is false, the && skips the remaining calls.
        for (qsizetype n = 1; n <= typed.size(); ++n)
            green = green && typedCanStillBeRight(QStringList{correct}, typed.left(n), comparison);
        // Only accepted rows require a green lamp; for rejected rows the lamp's state is not
        // checked.
        if (right)
            QVERIFY(green);
    }

    // Each row is a typed text checked against the item "I <can't> swim.#Hjälp.#&cannot" with the
    // correct text "can't".
    void lamp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("green");
        // Nothing typed gives no green lamp.
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("beginning of the answer") << "ca" << true;
        // A leading space does not turn the lamp off.
        QTest::newRow("leading space") << " ca" << true;
        // The lamp follows the &-alternative "cannot" as well as "can't".
        QTest::newRow("beginning of the alternative") << "canno" << true;
        QTest::newRow("whole alternative") << "cannot" << true;
        QTest::newRow("off the track") << "cb" << false;
        // A text longer than every accepted answer can no longer become right.
        QTest::newRow("longer than any") << "cannots" << false;
    }
    void lamp()
    {
        QFETCH(QString, typed);
        QFETCH(bool, green);
        // Uses the Item overload, which gathers the alternatives from the item itself.
        QCOMPARE(typedCanStillBeRight(item(QStringLiteral("I <can't> swim.#Hjälp.#&cannot")), typed, QStringLiteral("can't")),
                 green);
    }

    void lampWithoutAlternatives()
    {
        const Item plain = item(QStringLiteral("I <am> here."));
        QVERIFY(typedCanStillBeRight(plain, QStringLiteral("a"), QStringLiteral("am")));
        // The sentence's own words are not answers: "I" is not a prefix of "am", so the lamp is
        // off.
        QVERIFY(!typedCanStillBeRight(plain, QStringLiteral("I"), QStringLiteral("am")));
    }

    // A line of ten fields: the lamp knows the tenth, as the judging does.
    void lampOnTheTenthField()
    {
        const Item ten = item(QStringLiteral("one#&a1#&a2#&a3#&a4#&a5#&a6#&a7#&a8#&midnight"));
        // The prefix "midn" keeps the lamp green, and the full "midnight" judges right, although
        // the correct text is "one".
        QVERIFY(typedCanStillBeRight(ten, QStringLiteral("midn"), QStringLiteral("one")));
        QVERIFY(judgeAnswer(QStringLiteral("one"), ten.alternatives(), QStringLiteral("midnight"),
                            Comparison::ExactButOuterPunctuation)
                    .isRight());
    }

    void spaces_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // removeSpaces trims both ends and reduces each inner run of spaces to a single space.
        QTest::newRow("outer and inner") << "  a   b  " << "a b";
        QTest::newRow("empty") << "" << "";
        // A text of spaces alone becomes empty.
        QTest::newRow("only spaces") << "    " << "";
        QTest::newRow("nothing to do") << "a b" << "a b";
    }
    void spaces()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(removeSpaces(in), out);
    }
};

// Runs the test class without creating a QApplication.
QTEST_APPLESS_MAIN(TestAnswerChecking)
#include "tst_answerchecking.moc"
