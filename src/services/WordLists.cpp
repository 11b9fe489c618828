/*
 * Finds the word trainer's lists, gives them titles, reads their header lines and items, and keeps
 * each list's state in ProgramState under its upper-cased file name. wordListFiles gathers the
 * lists of a program number from the DATA folder and from the school's own exercises, and
 * wordListPath picks which copy of a file to read. readWordList stores the item count that
 * drawWordListItem relies on, so it has to run first; readWordListItem rescans the file on every
 * call. The wrong-word queue is one list shared by all word lists, each entry tagged with its
 * list's key, and the per-list helpers act on that list's oldest entry.
 */
#include "services/WordLists.h"

#include "core/ProgramState.h"
#include "services/Cp1252.h"
#include "services/DataFiles.h"
#include "services/FileLocation.h"
#include "services/OwnExercises.h"
#include "services/RandomDraws.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace services {
namespace {

// Pairs the upper-case stem of a list that comes with the program with the title it is shown
// under.
struct ListName
{
    const char *key;
    const char *title;
};

// The readable names of the lists that come with the program, in the order
// they are looked up.
constexpr ListName kListNames[] = {
    {"A_WORDS", "Words which begin with A"},
    {"B_WORDS", "Words which begin with B"},
    {"C_WORDS", "Words which begin with C"},
    {"TRY_ME_1", "Try me 1"},
    {"TRY_ME_2", "Try me 2"},
    {"TRY_ME_3", "Try me 3"},
    {"TRY_ME_4", "Try me 4"},
    {"DEF_1", "Definition 1"},
    {"DEF_2", "Definition 2"},
    {"DEF_3", "Definition 3"},
    {"DEF_4", "Definition 4"},
    {"GLOSOR_1", "Very easy words"},
    {"GLOSOR_2", "Rather easy words"},
    {"GLOSOR_3", "Rather difficult words"},
    {"GLOSOR_4", "Difficult words"},
    {"GLOSOR_5", "Very difficult words"},
    {"MOTSATS", "Find the opposite"},
    {"2ARD4U_1", "2ARD4U 1"},
    {"2ARD4U_2", "2ARD4U 2"},
    {"2ARD4U_3", "2ARD4U 3"},
    {"2ARD4U_4", "2ARD4U 4"},
    {"2ARD4U_5", "2ARD4U 5"},
    {"2ARD4U_6", "2ARD4U 6"},
    {"BATHROOM", "In the bathroom"},
    {"BEDROOM", "In the bedroom"},
    {"CHEMIST", "At the chemist's"},
    {"CLOTHES", "Your clothes"},
    {"FOOD", "Our food"},
    {"GARDEN", "In the garden"},
    {"HORSES", "Words about horses"},
    {"KITCHEN", "In the kitchen"},
    {"LIVINGRM", "In the living room"},
    {"PRTY_GMS", "Party games"},
    {"SHOPS", "Shops"},
    {"WAR", "War words"},
};

// Stems are cut to this many characters before the table lookup, and an unknown stem is shown cut
// the same way.
constexpr int kStemLength = 12;
constexpr int kTitleLength = 50;
constexpr int kHeaderLines = 5;
constexpr int kHeaderLength = 80;

// The state is found by file name alone, so files of the same name in different folders share one
// count and draw position; a name not seen before gets a fresh entry.
ProgramState::WordListState &tableOf(ProgramState &s, const QString &path)
{
    return s.wordLists[wordListKey(QFileInfo(path).fileName())];
}

// Entries are appended at the end, so the lowest index is the list's oldest queued word; -1 when
// the list has none queued.
int firstEntryOf(const ProgramState &s, const QString &key)
{
    for (int i = 0; i < s.listErrorQueue.size(); ++i)
        if (s.listErrorQueue[i].list == key)
            return i;
    return -1;
}

} // namespace

QString wordListExtension(int programNumber)
{
    switch (programNumber) {
    case 1001: return QStringLiteral(".re1");
    case 1002: return QStringLiteral(".re2");
    case 1003: return QStringLiteral(".re3");
    // An empty extension makes wordListFiles return no lists.
    default: return {};
    }
}

QString wordListTitle(const QString &fileName)
{
    // The stem is the name without its extension of three letters.
    const QString stem = fileName.left(std::max<int>(0, fileName.size() - 4)).left(kStemLength);
    // For example "GLOSOR_1.re1" (12 characters) gives the stem "GLOSOR_1", which upper-cased
    // matches "Very easy words"; a name of four characters or fewer gives an empty stem. Only the
    // lookup ignores case: an unknown stem is returned in its own case.
    const QString key = cp1252::toUpper(stem);
    for (const ListName &n : kListNames)
        if (key == QLatin1String(n.key))
            return QString::fromLatin1(n.title).left(kTitleLength);
    return stem.left(kTitleLength);
}

QString wordListStrip(const QString &title)
{
    // Only the character at index 7 is kept, so the title "2ARD4U 3" gives "Too hard for you 3";
    // the prefix test is case-sensitive.
    if (title.startsWith(QLatin1String("2ARD4U")))
        return QStringLiteral("Too hard for you ") + title.mid(7, 1);
    return title;
}

QList<WordListFile> wordListFiles(const ProgramState &s, int programNumber)
{
    QList<WordListFile> lists;
    const QString ext = wordListExtension(programNumber);
    if (ext.isEmpty())
        return lists;
    // With no DATA folder found, only the school's own lists are returned.
    const QString folder = files::findPath(s.dataFolder, {QStringLiteral("DATA")});
    QStringList names;
    if (!folder.isEmpty())
        for (const QString &name : QDir(folder).entryList(QDir::Files))
            if (files::matchesPattern(name, QLatin1Char('*') + ext))
                names << name;
    // QString ordering compares character codes, so upper-case names sort before lower-case ones.
    std::sort(names.begin(), names.end());
    for (const QString &name : names)
        lists.push_back({name, wordListTitle(name)});
    // The school's own lists follow, under the titles the teachers gave them.
    for (const own::Exercise &e : own::list(s.ownFolder))
        if (e.program == programNumber)
            lists.push_back({e.dataFileName(), e.title.left(50)});
    return lists;
}

QString wordListKey(const QString &fileName)
{
    return cp1252::toUpper(fileName);
}

QString wordListPath(const ProgramState &s, const QString &fileName)
{
    // The program folder's copy wins over the data folder's; the own folder is searched only when
    // the data folder has no such file.
    const QString inProgram = files::findPath(s.programFolder, {QStringLiteral("DATA"), fileName});
    if (!inProgram.isEmpty())
        return inProgram;
    const QString inData = files::findPath(s.dataFolder, {QStringLiteral("DATA"), fileName});
    if (inData.isEmpty() && !s.ownFolder.isEmpty()) {
        const QString own = files::findEntry(s.ownFolder, fileName);
        if (!own.isEmpty())
            return own;
    }
    // When no copy is found the data-folder path is still returned, so reading it fails and
    // readWordList returns -1.
    return inData.isEmpty() ? files::join(s.dataFolder, {QStringLiteral("DATA"), fileName}) : inData;
}

int readWordList(ProgramState &s, const QString &path)
{
    ProgramState::WordListState &table = tableOf(s, path);
    // The count is cached once it is non-zero; a list that counted zero items is counted again on
    // each read.
    const bool count = table.itemCount == 0;
    // Cleared first so the headers of the list read before never linger, even when this file
    // cannot be opened.
    s.headingLines.fill(QString());
    s.instructionText.clear();
    s.worksheetInstruction.clear();
    // Plain "$" lines fill headingLines[1] to [3]; from the fourth on, each overwrites [3].
    int heading = 1;
    int items = 0;
    const bool opened = forEachLine(path, [&](int lineNo, const QString &line) {
        if (lineNo <= kHeaderLines && line.startsWith(QLatin1Char('$'))) {
            if (line.size() > 1 && line[1] == QChar(0x00A7)) { // §
                s.instructionText = line.mid(2, kHeaderLength);
            } else if (line.size() > 1 && line[1] == QLatin1Char('%')) {
                s.worksheetInstruction = line.mid(2, kHeaderLength);
            } else {
                s.headingLines[heading] = line.mid(1, kHeaderLength);
                heading = std::min(heading + 1, 3);
            }
        }
        if (isItemLine(line))
            ++items;
        // Returning false stops the scan: with the count already known, reading ends after line
        // kHeaderLines.
        return count || lineNo < kHeaderLines;
    });
    if (!opened)
        return -1;
    if (count)
        table.itemCount = items;
    return table.itemCount;
}

int drawWordListItem(ProgramState &s, const QString &path)
{
    ProgramState::WordListState &table = tableOf(s, path);
    // A list that readWordList has not counted, or that has no items, draws nothing.
    if (table.itemCount <= 0)
        return 0;
    return drawFromOrder(s, table.drawPosition, table.itemCount);
}

Item readWordListItem(const QString &path, int n, bool *read)
{
    int k = 0;
    QString stored;
    const bool opened = forEachLine(path, [&](int, const QString &line) {
        // n is 1-based among item lines only; an n below 1 or past the last item leaves stored
        // empty, which gives an empty Item.
        if (isItemLine(line) && ++k == n) {
            stored = line;
            return false;
        }
        return true;
    });
    if (read)
        *read = opened;
    return Item::fromStoredLine(stored, n);
}

int listErrorCount(const ProgramState &s, const QString &path)
{
    const QString key = wordListKey(QFileInfo(path).fileName());
    return int(std::count_if(s.listErrorQueue.cbegin(), s.listErrorQueue.cend(),
                             [&](const ProgramState::ListErrorEntry &e) { return e.list == key; }));
}

int firstListError(const ProgramState &s, const QString &path)
{
    const int i = firstEntryOf(s, wordListKey(QFileInfo(path).fileName()));
    return i < 0 ? 0 : s.listErrorQueue[i].itemNo;
}

void removeListError(ProgramState &s, const QString &path)
{
    const int i = firstEntryOf(s, wordListKey(QFileInfo(path).fileName()));
    if (i >= 0)
        s.listErrorQueue.removeAt(i);
}

void rotateListError(ProgramState &s, const QString &path)
{
    const int i = firstEntryOf(s, wordListKey(QFileInfo(path).fileName()));
    if (i >= 0)
        s.listErrorQueue.append(s.listErrorQueue.takeAt(i));
}

void addListError(ProgramState &s, const QString &path, int itemNo)
{
    // Item numbers start at 1, which lets firstListError use 0 for none.
    if (itemNo <= 0)
        return;
    // The queue is shared, so a full queue drops its oldest word even when it belongs to another
    // list; the same word may be queued more than once.
    if (s.listErrorQueue.size() >= ProgramState::kListErrorQueueSize)
        s.listErrorQueue.removeFirst();
    s.listErrorQueue.append({itemNo, wordListKey(QFileInfo(path).fileName())});
}

} // namespace services
