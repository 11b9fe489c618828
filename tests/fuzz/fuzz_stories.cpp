// The story files of "Lyssna - skriva" as a teacher's editor or a broken disk
// may have left them: the crazy text's stories with their gaps, the story
// generator's three lists of sentence parts and the starters of Tell a
// story. The input's first byte chooses the file, the rest is the file as
// installed. Each is read as its form reads it; the crazy text's gaps take
// the pupil's words in order and leave no mark behind, and a file the data
// check passes gives each form all it needs.
#include "FuzzSeries.h"

#include "listening/CrazyTextForm.h"
#include "listening/StoryGenerator.h"
#include "listening/TellAStoryForm.h"

namespace {

QStringList linesOf(const QString &name, const QByteArray &bytes)
{
    const fuzz::Installation &inst = fuzz::Installation::get();
    inst.write(QStringLiteral("DATA/") + name, bytes);
    auto s = inst.state();
    bool read = false;
    const QStringList lines = services::plainLines(*s, name, &read);
    FUZZ_CHECK(read);
    return lines;
}

void crazyText(const QByteArray &bytes)
{
    const QString name = QStringLiteral("BRL41011.DAT");
    const dataformat::CheckResult checked = dataformat::check(bytes, name);
    const bool clean = checked.error.isEmpty() && checked.findings.isEmpty();
    const QList<listening::CrazyStory> stories = listening::crazyStories(linesOf(name, bytes));
    if (clean)
        FUZZ_CHECK(stories.size() == checked.itemCount && !stories.isEmpty());
    for (const listening::CrazyStory &story : stories) {
        FUZZ_CHECK(!story.lines.isEmpty() && story.lines.front().startsWith(QLatin1Char('$')));
        FUZZ_CHECK(story.title == story.lines.front().mid(1));
        // The words the pupil gives: as many of each kind as the story has
        // gaps, ten at most, each a word of its own.
        std::array<QStringList, listening::kCrazyGapKinds + 1> words;
        for (int kind = 1; kind <= listening::kCrazyGapKinds; ++kind) {
            const int gaps = story.gaps[std::size_t(kind)];
            FUZZ_CHECK(gaps >= 0);
            if (clean)
                FUZZ_CHECK(gaps <= listening::kCrazyWordsOfAKind);
            for (int w = 0; w < std::min(gaps, listening::kCrazyWordsOfAKind); ++w)
                // Marked with characters no installed file can hold, so as never to be met by chance.
                words[std::size_t(kind)] << QChar(0xE000 + kind) + QString::number(w + 1) + QChar(0xE000);
        }
        std::array<int, listening::kCrazyGapKinds + 1> used{};
        QString told;
        for (const QString &line : story.lines) {
            const QString filled = listening::fillCrazyLine(line, words, used);
            // No gap mark is left, and nothing is added but the words.
            FUZZ_CHECK(!filled.contains(QLatin1Char('#')));
            told += filled + QLatin1Char('\n');
        }
        for (int kind = 1; kind <= listening::kCrazyGapKinds; ++kind) {
            FUZZ_CHECK(used[std::size_t(kind)] <= story.gaps[std::size_t(kind)]);
            if (!clean)
                continue;
            FUZZ_CHECK(used[std::size_t(kind)] == story.gaps[std::size_t(kind)]);
            // Each word the pupil gave stands in the story once, in the order given.
            qsizetype at = 0;
            for (const QString &w : words[std::size_t(kind)]) {
                const qsizetype found = told.indexOf(w, at);
                FUZZ_CHECK(found >= 0 && told.indexOf(w, found + 1) < 0);
                at = found + w.size();
            }
        }
    }
}

void storyGenerator(const QByteArray &bytes)
{
    const QString name = QStringLiteral("BRL41021.DAT");
    const bool clean = fuzz::passesCheck(bytes, name);
    const std::array<QStringList, 3> parts = listening::storyParts(linesOf(name, bytes));
    for (const QStringList &section : parts) {
        // A round of photos draws a part of each section for each sentence.
        if (clean)
            FUZZ_CHECK(section.size() >= listening::kStoryRound);
        for (const QString &part : section) {
            FUZZ_CHECK(!part.isEmpty() && part == part.trimmed());
            // A part is never the mark that ends a list.
            if (clean)
                FUZZ_CHECK(part != QLatin1String("#"));
        }
    }
    for (int n = 0; n <= listening::kStoryRound; ++n)
        FUZZ_CHECK(listening::storyRemark(n).size() < 40);
}

void tellAStory(const QByteArray &bytes)
{
    const QString name = QStringLiteral("BRL41041.DAT");
    const dataformat::CheckResult checked = dataformat::check(bytes, name);
    const bool clean = checked.error.isEmpty() && checked.findings.isEmpty();
    const QStringList lines = linesOf(name, bytes);
    const QList<QStringList> starters = listening::storyStarters(lines);
    FUZZ_CHECK(starters.size() == lines.count(QStringLiteral("#")));
    for (const QStringList &starter : starters)
        FUZZ_CHECK(starter.size() == listening::kStarterLines);
    if (clean) {
        FUZZ_CHECK(starters.size() == checked.itemCount && !starters.isEmpty());
        // Every starter has its three lines: the form shows each as written.
        qsizetype at = 0;
        for (const QStringList &starter : starters) {
            FUZZ_CHECK(lines.mid(at, listening::kStarterLines) == starter);
            at += listening::kStarterLines + 1;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return fuzz::readWithKind(data, size,
                              {[](const QByteArray &b, int) { crazyText(b); }, [](const QByteArray &b, int) { storyGenerator(b); },
                               [](const QByteArray &b, int) { tellAStory(b); }});
}
