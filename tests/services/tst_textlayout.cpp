#include "core/ProgramState.h"
#include "services/TextLayout.h"

#include <QtTest>

using services::boldArial;
using services::dela_mening;
using services::textWidth;

class TestTextLayout : public QObject
{
    Q_OBJECT
    std::unique_ptr<ProgramState> s;
    const QFont font14 = boldArial(14);

private slots:
    void init() { s = std::make_unique<ProgramState>(); }

    void breaksAfterTheComma()
    {
        const QString text = QStringLiteral("Tower Bridge, London.");
        dela_mening(*s, 0, textWidth(font14, QStringLiteral("Tower Bridge,")), 2, text);
        QCOMPARE(s->SentenceLines[1], QStringLiteral("Tower Bridge,"));
        QCOMPARE(s->SentenceLines[2], QStringLiteral("London."));
    }

    void textThatFitsStaysOnOneLine()
    {
        dela_mening(*s, 10, 2000, 3, QStringLiteral("I like <> music."));
        QCOMPARE(s->SentenceLines[1], QStringLiteral("I like <> music."));
        QCOMPARE(s->SentenceLines[2], QString());
    }

    void aGapIsNeverSplit()
    {
        const QString text = QStringLiteral("We have lived here <for a very long time> now.");
        const int w = textWidth(font14, QStringLiteral("We have lived here <for a very"));
        dela_mening(*s, 0, w, 2, text);
        QCOMPARE(s->SentenceLines[1], QStringLiteral("We have lived here "));
        QCOMPARE(s->SentenceLines[2], QStringLiteral("<for a very long time> now."));
    }

    void aWordWiderThanTheLineIsCut()
    {
        const QString text = QStringLiteral("Supercalifragilistic");
        const int w = textWidth(font14, QStringLiteral("Supercali"));
        dela_mening(*s, 0, w, 2, text);
        QVERIFY(textWidth(font14, s->SentenceLines[1]) < w);
        QCOMPARE(s->SentenceLines[1] + s->SentenceLines[2], text);
    }

    void restBeyondTheLastLineIsDropped()
    {
        const QString text = QStringLiteral("one two three four five six");
        const int w = textWidth(font14, QStringLiteral("one two th"));
        dela_mening(*s, 0, w, 2, text);
        QCOMPARE(s->SentenceLines[1], QStringLiteral("one two "));
        QVERIFY(s->SentenceLines[2].startsWith(QStringLiteral("three ")));
        QVERIFY(text.startsWith(s->SentenceLines[1] + s->SentenceLines[2]));
        QVERIFY(!s->SentenceLines[2].contains(QStringLiteral("six")));
        QCOMPARE(s->SentenceLines[3], QString());
    }

    void menuCaptionModeMeasuresSmallAndIsCleared()
    {
        const QString text = QStringLiteral("Golders Green, Northern London.");
        const int w = textWidth(boldArial(8), text) + 2;
        s->MenuCaptionMode = true;
        dela_mening(*s, 0, w, 2, text);
        QCOMPARE(s->SentenceLines[1], text);
        QVERIFY(!s->MenuCaptionMode);
        dela_mening(*s, 0, w, 2, text); // 14 point now: two lines
        QVERIFY(!s->SentenceLines[2].isEmpty());
    }
};

QTEST_MAIN(TestTextLayout)
#include "tst_textlayout.moc"
