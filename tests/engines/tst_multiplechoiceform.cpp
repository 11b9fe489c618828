/*
 * Tests the multiple-choice engine by driving a real MultipleChoiceForm with keys, clicks and
 * enter events, then reading its named child widgets and the shared state `s`. Each test builds a
 * form through `open`, which goes through the fixture's `openForm` with a fixed two-line header,
 * an item list and a run mode. The fixture is rebuilt before each test and dropped after it, so
 * the counters in `s` start fresh each time. Pure helpers such as `collectGapWords` and
 * `offeredSet` are checked directly. The screenshot rows save images only when a screenshot folder
 * is set.
 */
#include "EngineFixture.h"
#include "controls/OptionRow.h"
#include "controls/ProgressSquares.h"
#include "engines/MultipleChoiceForm.h"

#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <cmath>

using engines::MultipleChoiceForm;

class TestMultipleChoiceForm : public QObject, EngineTest
{
    Q_OBJECT


    std::unique_ptr<MultipleChoiceForm> open(const QString &file, const QStringList &items, RunMode mode = RunMode::Practice)
    {
        // Every test uses the same header pair, so only the data file name, the item lines and the
        // run mode differ; the mode defaults to Practice.
        auto form = openForm<MultipleChoiceForm>(file, {QStringLiteral("$A eller an"), QString::fromUtf8("$§Välj rätt ord.")}, items, mode);
        return form;
    }
    static OptionButton *option(QWidget *form, int n)
    {
        // Option n is the widget named Panel(n+1). Panel1 is the panel that shows on a pause, so
        // option 1 is Panel2.
        return child<OptionButton>(form, QStringLiteral("Panel%1").arg(n + 1).toLatin1().constData());
    }
    static QStringList shown(QWidget *form)
    {
        QStringList out;
        // Slots 1 to 12 are probed, and a missing or hidden button is skipped, so the list holds
        // the offered words in button order.
        for (int n = 1; n <= 12; ++n)
            if (OptionButton *b = option(form, n); b && b->isVisible())
                out << b->text();
        return out;
    }
    // The contrast of two colours as readers of a screen need it (1 to 21).
    static double contrast(const QColor &a, const QColor &b)
    {
        auto luminance = [](const QColor &c) {
            // This is the WCAG relative-luminance formula: each sRGB channel is linearised, then
            // the channels are weighted.
            auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        const double la = luminance(a), lb = luminance(b);
        // The 0.05 offsets keep the ratio finite for black. White against black gives (1 + 0.05) /
        // (0 + 0.05) = 21, the top of the range.
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }
    static void hover(QWidget *w)
    {
        // A QEnterEvent takes the point in the widget's, the window's and the screen's
        // coordinates. Point (2,2) lies inside the button, and sending the event straight to the
        // widget lights it without moving the real mouse.
        QEnterEvent e(QPointF(2, 2), w->mapTo(w->window(), QPointF(2, 2)), w->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(w, &e);
    }

private slots:
    void init() { freshFixture(); }
    void cleanup() { dropFixture(); }

    // The options are the file's distinct gap words, in the order they come;
    // a sentence that begins with its gap offers them with capitals.
    void theOptionSet()
    {
        // "<An>" and "<A>" add nothing new, so gap words are compared without case and kept in the
        // order they are first seen.
        QCOMPARE(engines::collectGapWords({"I saw <an> owl.", "It is <a> dog.", "<An> apple.", "<A> cat."}),
                 (QStringList{"an", "a"}));
        QCOMPARE(engines::offeredSet({"an", "a"}, QStringLiteral("An")), (QStringList{"An", "A"}));
        QCOMPARE(engines::offeredSet({"an", "a"}, QStringLiteral("an")), (QStringList{"an", "a"}));
        // The gap word "Åt" starts with a capital, so the lower-case set {in, on} is offered as
        // {In, On}.
        QCOMPARE(engines::offeredSet({"in", "on"}, QString::fromUtf8("Åt")), (QStringList{"In", "On"}));
        // Only the first option gets a capital, the options are joined with commas and a final
        // "or", and " ?" ends the text.
        QCOMPARE(engines::choiceInstruction({"a", "an"}), QStringLiteral("A or an ?"));
        QCOMPARE(engines::choiceInstruction({"in", "on", "at"}), QStringLiteral("In, on or at ?"));
        QStringList many;
        for (int i = 0; i < 14; ++i)
            many << QStringLiteral("x <w%1>.").arg(i);
        // Fourteen distinct gap words are cut to kMaxChoiceOptions.
        QCOMPARE(engines::collectGapWords(many).size(), engines::kMaxChoiceOptions);
    }

    // Seven options stand in one row; eight and more in two, the first the
    // longer; a row too wide for the screen takes two rows too.
    void rows_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("firstRow");
        const QString letters = QStringLiteral("a b c d e f g h i j k l");
        QTest::newRow("7") << letters << 7 << 7;
        // The first row holds the rounded-up half of the count: 8 gives 4+4, 9 gives 5+4, 12 gives
        // 6+6.
        QTest::newRow("8") << letters << 8 << 4;
        QTest::newRow("9") << letters << 9 << 5;
        QTest::newRow("12") << letters << 12 << 6;
        // Seven long words do not fit one row, so they split 4+3, like an odd count.
        QTest::newRow("7 long") << QStringLiteral("between opposite underneath throughout alongside beneath towards") << 7 << 4;
    }
    void rows()
    {
        QFETCH(QString, words);
        QFETCH(int, count);
        QFETCH(int, firstRow);
        const QStringList w = words.split(QLatin1Char(' '));
        QStringList items;
        for (int i = 0; i < 12; ++i)
            items << QStringLiteral("We meet <%1> noon.").arg(w[i % count]);
        auto form = open(QStringLiteral("BRL37011.DAT"), items);
        QVERIFY(form);
        QCOMPARE(shown(form.get()).size(), count);
        const int top = option(form.get(), 1)->y();
        for (int n = 1; n <= count; ++n)
            QCOMPARE(option(form.get(), n)->y() == top, n <= firstRow);
        // Every button lies on the screen.
        for (int n = 1; n <= count; ++n) {
            // The button's corner is mapped into form coordinates so it can be compared with
            // form->rect().
            const QRect r(option(form.get(), n)->mapTo(form.get(), QPoint(0, 0)), option(form.get(), n)->size());
            QVERIFY2(form->rect().contains(r), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(form->width()).arg(form->height())));
        }
    }

    // The word under the mouse stands in the gap; a wrong choice shows the
    // sentence completed and, for a or an, why.
    void hoverAndAWrongChoice()
    {
        // Twelve "an" items and one "a" item. The item order is not assumed, so the test skips
        // forward to an "an" item.
        QStringList items(12, QStringLiteral("It took <an> hour.#1"));
        items << QStringLiteral("I saw <a> dog.#4");
        auto form = open(QStringLiteral("BRL31011.DAT"), items);
        QVERIFY(form);
        // A long answer-show time keeps the correction on screen while it is checked; the Space
        // key below ends it.
        s->answerShowSeconds = 9;
        // On the "dog" item, key 2 picks option 2, "a", which is right there, so the series moves
        // on until an "an" item comes up.
        while (form->series().sentence().contains(QLatin1String("dog"))) // an item with "an"
            QTest::keyClick(form.get(), Qt::Key_2);
        auto *gap = child<QLabel>(form.get(), "Label5");
        QCOMPARE(gap->text(), QStringLiteral("?"));
        QCOMPARE(shown(form.get()), (QStringList{"an", "a"}));
        hover(option(form.get(), 2));
        QCOMPARE(gap->text(), QStringLiteral("a"));
        QVERIFY(option(form.get(), 2)->isLit());
        const int wrongBefore = s->wrongCount;
        // Option 2 is "a", a wrong choice in an "an" sentence, so wrongCount goes up by one.
        QTest::mouseClick(option(form.get(), 2), Qt::LeftButton);
        QCOMPARE(s->wrongCount, wrongBefore + 1);
        QVERIFY(child<QLabel>(form.get(), "KorrektSvarLabel")->isVisible());
        QCOMPARE(child<QLabel>(form.get(), "KorrektSvarLabel")->text(), QStringLiteral("an"));
        QVERIFY(!child<QWidget>(form.get(), "OptionRow")->isVisible());
        QCOMPARE(child<QLabel>(form.get(), "Label9")->text(), QStringLiteral("h uttalas inte i hour."));
        QCOMPARE(child<QLabel>(form.get(), "Label10")->text(), QString::fromUtf8("Uttalet bestämmer."));
        QTest::keyClick(form.get(), Qt::Key_Space); // the wait ends
        // The option row comes back through the event loop, so QTRY waits for it.
        QTRY_VERIFY(child<QWidget>(form.get(), "OptionRow")->isVisible());
        QVERIFY(!child<QLabel>(form.get(), "Label9")->isVisible());
    }

    // A right choice moves on at once; a right click pauses without counting.
    // The right word shown after a wrong choice reads clearly against its
    // own background: contrast at least 4.5:1.
    void theCorrectionReads()
    {
        QStringList items(12, QStringLiteral("It took <an> hour.#1"));
        items << QStringLiteral("I saw <a> dog.#4");
        auto form = open(QStringLiteral("BRL31011.DAT"), items);
        QVERIFY(form);
        s->answerShowSeconds = 9;
        while (form->series().sentence().contains(QLatin1String("dog")))
            QTest::keyClick(form.get(), Qt::Key_2);
        // Key 2 answers "a" on an "an" item, a wrong answer, which brings up the correction label.
        QTest::keyClick(form.get(), Qt::Key_2);
        auto *right = child<QLabel>(form.get(), "KorrektSvarLabel");
        QVERIFY(right->isVisible());
        // The label fills its own background, so the Window colour in its palette is the colour
        // actually painted behind the text. That makes the measured pair the real one.
        QVERIFY(right->autoFillBackground());
        const double c = contrast(right->palette().color(QPalette::WindowText), right->palette().color(QPalette::Window));
        QVERIFY2(c >= 4.5, qPrintable(QString::number(c)));
    }

    void rightChoiceAndPause()
    {
        auto form = open(QStringLiteral("BRL37011.DAT"), QStringList(12, QStringLiteral("We meet <at> noon.")) << QStringLiteral("It is <on> the desk."));
        QVERIFY(form);
        // Whichever item came first, the right word's position in the shown list plus one gives
        // its option number.
        const int right = shown(form.get()).indexOf(form->series().sentence().contains(QLatin1String("noon")) ? QStringLiteral("at") : QStringLiteral("on")) + 1;
        // A right click pauses, so Panel1 shows and the question number stays at 1.
        QTest::mouseClick(option(form.get(), right), Qt::RightButton);
        QVERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        QCOMPARE(s->questionNumber, std::uint16_t(1));
        // Button2 continues from the pause; the left click then answers right and advances to
        // question 2.
        child<QPushButton>(form.get(), "Button2")->click();
        QTest::mouseClick(option(form.get(), right), Qt::LeftButton);
        QCOMPARE(s->correctCount, 1);
        QCOMPARE(s->questionNumber, std::uint16_t(2));
        // The first Escape pauses and the second leaves the form.
        QTest::keyClick(form.get(), Qt::Key_Escape); // pause, then leave
        QVERIFY(child<QWidget>(form.get(), "Panel1")->isVisible());
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QVERIFY(!form->isVisible());
    }

    // In worksheet mode the options show but do not answer; the blank is as
    // long as the longest option, and the instruction names the options.
    void worksheet()
    {
        auto form = open(QStringLiteral("BRL31011.DAT"), QStringList(12, QStringLiteral("It took <an> hour.#1")) << QStringLiteral("I saw <a> dog.#4"),
                         RunMode::worksheet);
        QVERIFY(form);
        // The instruction follows the file's gap-word order, "an" before "a", with a capital on
        // the first.
        QCOMPARE(s->worksheetInstruction, QStringLiteral("An or a ?"));
        QTest::mouseClick(option(form.get(), 1), Qt::LeftButton);
        QCOMPARE(s->questionNumber, std::uint16_t(1));
        // In worksheet mode the click did not advance, so the current item is still the first one
        // when it is written. The question gets a blank and the answer keeps the marked gap.
        form->writeCurrentItem(worksheets::Choice::ByHand);
        const QString q = s->worksheet.questions.last(), a = s->worksheet.answers.last();
        QVERIFY2(q.contains(QStringLiteral(" ____ ")), qPrintable(q));
        QVERIFY2(a.contains(QLatin1Char('<')), qPrintable(a));
        QVERIFY(!q.contains(QLatin1Char('<')));
    }

    // A file with no gap to choose for is told, and the form leaves.
    void aFileWithoutWords()
    {
        // No item has a marked gap. The form may come back null or close itself later, so QTRY
        // waits, and a recorded message must name the file.
        auto form = open(QStringLiteral("BRL37012.DAT"), QStringList(12, QStringLiteral("No gap here.")));
        QTRY_VERIFY(!form || !form->isVisible());
        QVERIFY(!fx->messages.recorded.texts().isEmpty());
        QVERIFY(fx->messages.recorded.texts().join(' ').contains(QStringLiteral("BRL37012.DAT")));
    }

    void screenshots_data() { addScreenRows(); }
    void screenshots()
    {
        QFETCH(QSize, screen);
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("VISTRA_SCREENSHOT_DIR is not set");
        // The screen size is overridden only while onScreen lives, that is, until this test
        // returns.
        const ScreenOverride onScreen(screen);
        QStringList items;
        const QStringList words{"in", "on", "at", "by", "under", "between", "behind", "opposite", "near", "above", "below", "inside"};
        for (const QString &w : words)
            items << QStringLiteral("The cat is sleeping <%1> the old blue sofa in the living room.").arg(w);
        auto form = open(QStringLiteral("BRL37013.DAT"), items);
        QVERIFY(form);
        // Hovering option 3 puts its word into the gap for the first image.
        hover(option(form.get(), 3));
        form->grab().save(dir + QStringLiteral("/multiplechoice-%1x%2.png").arg(screen.width()).arg(screen.height()));
        // A wrong choice: the sentence with the right word marked.
        s->answerShowSeconds = 9;
        // Element 1 of markedParts is what the loop compares against button texts as the right
        // word.
        const QString right = services::markedParts(form->series().sentence())[1];
        // Only the first option whose text differs from the right word is clicked, so exactly one
        // wrong answer is shown in the second image.
        for (int n = 1; n <= words.size(); ++n) {
            if (option(form.get(), n)->text() != right) {
                QTest::mouseClick(option(form.get(), n), Qt::LeftButton);
                break;
            }
        }
        form->grab().save(dir + QStringLiteral("/multiplechoice-%1x%2-corrected.png").arg(screen.width()).arg(screen.height()));
    }
};

QTEST_MAIN(TestMultipleChoiceForm)
#include "tst_multiplechoiceform.moc"
