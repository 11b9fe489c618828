/*
 * Finds exercise data files in DATA or the school's own folder, reads them line by line through
 * LineReader, and keeps the results in ProgramState: the 1-based file table, each slot's item
 * count, the header lines and single items. buildDataFileTable fills the table at start-up.
 * checkDataFile then maps a name to its slot through dataFileIndexOf and counts that slot's items
 * only once; later calls re-read only the headers. The wrong-answer queue is one array shared by
 * every file: each entry carries its file's slot, and errorCounts keeps each slot's number of
 * entries, both kept in step by stepErrorQueue.
 */
#include "services/DataFiles.h"

#include "core/Catalogue.h"
#include "core/ProgramState.h"
#include "platform/Messages.h"
#include "services/Cp1252.h"
#include "services/FileLocation.h"
#include "services/Scrambling.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace services {
namespace {

// Reads a text file line by line in Windows-1252, CR LF or LF.
class LineReader
{
public:
    // An empty path is never opened and leaves ok false, so callers can pass an empty path to mean
    // a file that was not found.
    explicit LineReader(const QString &path) : file_(path) { ok_ = !path.isEmpty() && file_.open(QIODevice::ReadOnly); }
    bool ok() const { return ok_; }
    bool next(QString &line)
    {
        if (!ok_ || file_.atEnd())
            return false;
        // At most the longest line kept and its CR LF.
        QByteArray bytes = file_.readLine(kMaxLineLength + 3);
        // No newline and not at the end means readLine stopped at its size limit. The loop below
        // then discards 4095-byte chunks until one ends in a newline or nothing more can be read.
        if (!bytes.endsWith('\n') && !file_.atEnd()) {
            // Longer than any line kept: the rest is passed over, not read into memory.
            char rest[4096];
            qint64 got = 0;
            while ((got = file_.readLine(rest, sizeof rest)) > 0 && rest[got - 1] != '\n') {
            }
        }
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        // LF is removed first and then CR, so both CR LF and LF endings give the same text; a CR
        // elsewhere in the line stays.
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        if (bytes.size() > kMaxLineLength + 1)
            bytes.truncate(kMaxLineLength + 1);
        line = cp1252::decode(bytes);
        return true;
    }

private:
    QFile file_;
    bool ok_ = false;
};

// The installed DATA file wins. The own folder is searched only when nothing was found there and
// an own folder is set, and only a regular file counts. Otherwise the result is empty, which
// LineReader treats as unopenable.
QString dataPath(const ProgramState &s, const QString &name)
{
    const QString installed = files::locate(s, QStringLiteral("DATA"), name);
    if (!installed.isEmpty() || s.ownFolder.isEmpty())
        return installed;
    // The school's own exercises lie in a folder of their own on the share.
    const QString own = files::findEntry(s.ownFolder, name);
    return !own.isEmpty() && QFileInfo(own).isFile() ? own : QString();
}

} // namespace

QString shownDataFile(const ProgramState &s, const QString &name)
{
    const QString path = dataPath(s, name);
    return files::shown(path.isEmpty() ? name : path);
}

namespace {

void fetchMessage(const ProgramState &s, const QString &name)
{
    platform::messages().information(fileMessage(s, QStringLiteral("DATA"), name));
}

// Queue slots run from 1 to kErrorQueueSize; an itemNo of 0 marks an empty slot. Because entries
// stay packed in age order, the first match is the current file's oldest entry.
int firstEntryOfCurrentFile(const ProgramState &s)
{
    for (int i = 1; i <= ProgramState::kErrorQueueSize; ++i) {
        const ErrorQueueEntry &e = s.errorQueue[i];
        if (e.itemNo != 0 && e.fileIndex == s.dataFileIndex)
            return i;
    }
    return 0;
}

// Takes entry i out and closes the gap; returns the entry.
ErrorQueueEntry takeEntry(ProgramState &s, int i)
{
    // Later entries move down one slot and the last slot is cleared, so the queue stays packed
    // from slot 1 with its order kept; i must lie in 1..kErrorQueueSize.
    const ErrorQueueEntry taken = s.errorQueue[i];
    for (int j = i; j < ProgramState::kErrorQueueSize; ++j)
        s.errorQueue[j] = s.errorQueue[j + 1];
    s.errorQueue[ProgramState::kErrorQueueSize] = {};
    return taken;
}

// Returns 0 when every slot is taken; the callers below free a slot before they use the result.
int firstEmptyEntry(const ProgramState &s)
{
    for (int i = 1; i <= ProgramState::kErrorQueueSize; ++i)
        if (s.errorQueue[i].itemNo == 0)
            return i;
    return 0;
}

} // namespace

QString fileMessage(const QString &name)
{
    return QStringLiteral("Filen ") + name + QStringLiteral(" finns inte eller är felaktig");
}

QString fileMessage(const ProgramState &s, const QString &sub, const QString &name)
{
    return fileMessage(files::shown(files::join(s.dataFolder, {sub, name})));
}

bool isItemLine(const QString &line)
{
    return !line.isEmpty() && !line.startsWith(QLatin1Char(';')) && !line.startsWith(QLatin1Char('$'));
}

// True even when visit stopped the walk early; false only when the file could not be opened.
bool forEachLine(const QString &path, const std::function<bool(int line, const QString &text)> &visit)
{
    LineReader in(path);
    if (!in.ok())
        return false;
    QString line;
    int lineNo = 0;
    while (in.next(line))
        if (!visit(++lineNo, line))
            break;
    return true;
}

QStringList plainLines(const ProgramState &s, const QString &name, bool *read)
{
    QStringList lines;
    const bool opened = forEachLine(dataPath(s, name), [&](int, const QString &line) {
        // Empty lines are kept as they are, without going through unscrambleLine.
        lines << (line.isEmpty() ? line : unscrambleLine(line));
        return true;
    });
    if (read)
        *read = opened;
    return lines;
}

void forEachItem(const ProgramState &s, const QString &name,
                 const std::function<void(int item, int line, const QString &text)> &visit)
{
    LineReader in(dataPath(s, name));
    QString line;
    int lineNo = 0;
    int item = 0;
    while (in.next(line)) {
        ++lineNo;
        if (isItemLine(line))
            visit(++item, lineNo, line);
    }
}

// At most kNamed lines are listed. With 23 broken items, 20 "rad" lines are followed by "… och 3
// rader till", and the closing sentence is singular only for exactly one item.
QString brokenItemsMessage(const ProgramState &s, const QString &name, const QList<BrokenItem> &items, bool noneLeft)
{
    QString text = QStringLiteral("Filen ") + files::shown(files::locate(s, QStringLiteral("DATA"), name))
        + QStringLiteral(" är felaktig:");
    constexpr int kNamed = 20;
    for (int i = 0; i < std::min<int>(kNamed, items.size()); ++i)
        text += QStringLiteral("\nrad %1: %2").arg(items[i].line).arg(items[i].fault);
    if (items.size() > kNamed)
        text += QStringLiteral("\n… och %1 rader till").arg(items.size() - kNamed);
    if (!items.isEmpty())
        text += items.size() == 1 ? QStringLiteral("\nUppgiften på den raden hoppas över.")
                                  : QStringLiteral("\nUppgifterna på de raderna hoppas över.");
    if (noneLeft)
        text += QStringLiteral("\nFilen har ingen annan uppgift, så övningen avslutas.");
    return text;
}

bool buildDataFileTable(ProgramState &s)
{
    // Both counts are reset first, so a second call rebuilds the tables instead of appending to
    // them.
    s.dataFileCount = 0;
    s.praiseFileCount = 0;

    LineReader list(dataPath(s, QStringLiteral("datfiler.brl")));
    if (list.ok()) {
        QString line;
        // Names without a dot, names with any other extension, and names beyond the table limits
        // are dropped without notice.
        while (list.next(line)) {
            const QString name = line.trimmed();
            const QString ext = cp1252::toUpper(name.mid(name.lastIndexOf(QLatin1Char('.')) + 1));
            if (!name.contains(QLatin1Char('.')))
                continue;
            // A name, never a path: the list must not lead out of the DATA folder.
            if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith(QLatin1Char('.')))
                continue;
            if (ext == QLatin1String("DAT") && s.dataFileCount < ProgramState::kMaxDataFiles)
                s.dataFileTable[++s.dataFileCount] = name;
            else if (ext == QLatin1String("LOV") && s.praiseFileCount < ProgramState::kMaxPraiseFiles)
                s.praiseFileTable[++s.praiseFileCount] = name;
        }
        return true;
    }

    const QString folder = files::locateFolder(s, QStringLiteral("DATA"));
    if (folder.isEmpty()) {
        platform::messages().warning(files::missingFolderMessage(s, QStringLiteral("DATA")));
        return false;
    }
    QStringList names;
    const QStringList entries = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString &e : entries)
        if (files::matchesPattern(e, QStringLiteral("BR*.DAT")))
            names << e;
    // The cut keeps the first names in QDir's name order; std::sort then puts the kept names in
    // order of character code.
    if (names.size() > ProgramState::kMaxDataFiles)
        names = names.mid(0, ProgramState::kMaxDataFiles);
    std::sort(names.begin(), names.end()); // by character code
    for (const QString &n : names)
        s.dataFileTable[++s.dataFileCount] = n;
    return true;
}

// With count false only the first six lines are read, for their headers. Counts are added to and
// never reset, so a second counting pass over the same slot would double them.
bool countItems(ProgramState &s, const QString &name, int index, int target, bool count)
{
    LineReader in(name.isEmpty() ? QString() : dataPath(s, name));
    if (!in.ok()) {
        platform::messages().information(fileMessage(name));
        return false;
    }
    int h = 1;
    int lineNo = 0;
    QString line;
    while ((count || lineNo < 6) && in.next(line)) {
        ++lineNo;
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('$'))) {
            if (line.size() > 1 && line[1] == QChar(0x00A7)) { // §
                s.instructionText = line.mid(2, 80);
            } else if (line.size() > 1 && line[1] == QLatin1Char('%')) {
                s.worksheetInstruction = line.mid(2, 80);
            } else {
                // Plain "$" headers fill headingLines[1] and [2]; the third and every later one
                // are written to slot 3, so the last one wins. Every header text is capped at 80
                // characters.
                s.headingLines[h] = line.mid(1, 80);
                h = std::min(h + 1, 3);
            }
        } else if (count && !line.startsWith(QLatin1Char(';'))) {
            if (target == 0)
                ++s.itemCounts[index];
            else
                ++s.praiseItemCounts[index];
        }
    }
    return true;
}

// The search stops one short of kMaxDataFiles, so that last slot never matches a table entry.
// Every unknown name lands there and shares its item and error counts.
int dataFileIndexOf(const ProgramState &s, const QString &name)
{
    // Without regard to case: a name spelt in another case than the table is
    // the same file and must not share slot 200 with the unknown files.
    const int last = std::min(s.dataFileCount, ProgramState::kMaxDataFiles - 1);
    for (int i = 1; i <= last; ++i)
        if (s.dataFileTable[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return ProgramState::kMaxDataFiles;
}

bool checkDataFile(ProgramState &s, const QString &name)
{
    // Cleared first, so that a file without headers does not show those of the file opened before
    // it.
    s.headingLines.fill(QString());
    s.instructionText.clear();
    s.worksheetInstruction.clear();
    s.dataFileIndex = dataFileIndexOf(s, name);

    // The first visit to a slot counts its items and reads its headers in one pass; later visits
    // only re-read the headers. False when the slot still has no items.
    if (s.itemCounts[s.dataFileIndex] == 0) {
        const bool opened = countItems(s, name, s.dataFileIndex, 0, true);
        if (s.itemCounts[s.dataFileIndex] == 0) {
            // A file that could not be opened has been reported by the count already.
            if (opened)
                platform::messages().information(fileMessage(s.currentDataFile));
            return false;
        }
        return true;
    }
    countItems(s, name, s.dataFileIndex, 0, false);
    return true;
}

// k is one more than the number of item lines read, so the loop stops right after the nth item
// line. For "$Head", "a#b", ";c", "d#e" and n = 2, last is "d#e". When n ≤ 0 no line is read and
// last stays empty.
Item readItem(const ProgramState &s, const QString &name, int n)
{
    LineReader in(dataPath(s, name));
    if (!in.ok()) {
        fetchMessage(s, name);
        return {};
    }
    QString line, last;
    int k = 1;
    while (k <= n && in.next(line)) {
        last = line;
        if (isItemLine(line))
            ++k;
    }
    return Item::fromStoredLine(last, n);
}

int stepErrorQueue(ProgramState &s, QueueStep step, int itemNo)
{
    const int f = s.dataFileIndex;
    switch (step) {
    // A queued number above the file's current item count returns 0 but stays in the queue.
    case QueueStep::Fetch: {
        if (s.errorCounts[f] == 0)
            return 0;
        const int i = firstEntryOfCurrentFile(s);
        const int queued = i ? s.errorQueue[i].itemNo : 0;
        return queued <= s.itemCounts[f] ? queued : 0;
    }
    case QueueStep::Remove: {
        if (const int i = firstEntryOfCurrentFile(s))
            takeEntry(s, i);
        // The count drops even when no entry was found, but never below 0.
        if (s.errorCounts[f] > 0)
            --s.errorCounts[f];
        return 0;
    }
    case QueueStep::Rotate: {
        const int i = firstEntryOfCurrentFile(s);
        if (!i)
            return 0;
        // The first empty slot lies after every remaining entry, so the item goes to the back of
        // the whole queue.
        const ErrorQueueEntry e = takeEntry(s, i);
        s.errorQueue[firstEmptyEntry(s)] = e; // there is room: one was just taken out
        return 0;
    }
    case QueueStep::Append: {
        // A full queue first drops its oldest entry, whichever file it belongs to, and lowers that
        // file's count. The new file's own count is capped at the queue size.
        if (s.errorQueue[ProgramState::kErrorQueueSize].itemNo != 0) {
            const ErrorQueueEntry dropped = takeEntry(s, 1);
            if (dropped.fileIndex >= 1 && s.errorCounts[dropped.fileIndex] > 0)
                --s.errorCounts[dropped.fileIndex];
        }
        s.errorQueue[firstEmptyEntry(s)] = {itemNo, f};
        if (s.errorCounts[f] < ProgramState::kErrorQueueSize)
            ++s.errorCounts[f];
        return 0;
    }
    }
    return 0;
}

std::array<QString, 5> markedParts(const QString &text)
{
    std::array<QString, 5> parts;
    std::size_t part = 0;
    // The markers themselves are dropped. For example, "x<y>z" gives "x", "y", "z" and two empty
    // parts.
    for (const QChar c : text) {
        if (c == QLatin1Char('<') || c == QLatin1Char('>'))
            part = std::min<std::size_t>(part + 1, parts.size() - 1);
        else
            parts[part] += c;
    }
    return parts;
}

} // namespace services
