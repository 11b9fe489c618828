/*
 * Chooses and prepares the praise shown after a series. At start-up buildPraiseFileTable fills the
 * 1-based praiseFileTable with the REOM*.LOV names. praiseFileName picks a file from the series
 * result and the diagnosis score. praiseFileIndex finds that file's slot and counts its lines
 * once. fillPraisePlaceholders puts the pupil's name and score into the chosen line.
 */
#include "services/Praise.h"

#include "core/Catalogue.h"
#include "core/ProgramState.h"
#include "core/PupilRecord.h"
#include "platform/Messages.h"
#include "services/DataFiles.h"
#include "services/FileLocation.h"

#include <QDir>
#include <algorithm>

namespace services {

void buildPraiseFileTable(ProgramState &s)
{
    const QString folder = files::locateFolder(s, QStringLiteral("DATA"));
    if (folder.isEmpty()) {
        platform::messages().warning(files::missingFolderMessage(s, QStringLiteral("DATA")));
        return;
    }
    QStringList names;
    // The kMaxPraiseFiles limit is applied in the listing's order, before the sort.
    for (const QString &e : QDir(folder).entryList(QDir::Files, QDir::Name))
        if (files::matchesPattern(e, QStringLiteral("REOM*.LOV")) && names.size() < ProgramState::kMaxPraiseFiles)
            names << e;
    std::sort(names.begin(), names.end());
    s.praiseFileCount = 0;
    // Pre-increment keeps the table 1-based, leaving slot 0 free for the "none" that
    // praiseFileIndex returns.
    for (const QString &n : names)
        s.praiseFileTable[++s.praiseFileCount] = n;
}

QString praiseFileName(const ProgramState &s)
{
    const int r = s.correctCount;
    const int n = s.seriesLength;
    const int slot = core::diagnosisSlotOfProgram(s.programNumber);
    const bool named = !s.currentPupil.name.isEmpty();
    // 9001 stays for any result below n - 2, and for a diagnosis score outside 0..full.
    int number = 9001;
    if (slot == 0) {
        if (r == n)
            number = named ? 9005 : 9001;
        else if (r == n - 1)
            number = named ? 9006 : 9002;
        else if (r == n - 2)
            number = named ? 9015 : 9013;
    } else {
        // Example: a diagnosis exercise with one answer wrong and a score from 1 to full - 1 gives
        // REOM9010.LOV.
        const int S = s.currentPupil.score[slot];
        const int full = diagnosis::kQuestionCount;
        if (r == n - 2)
            number = named ? 9016 : 9014;
        else if (r == n || r == n - 1) {
            const bool all = r == n;
            if (S == full)
                number = all ? 9011 : 9012;
            else if (S > 0 && S < full)
                number = all ? 9009 : 9010;
            else if (S == 0)
                number = all ? (named ? 9007 : 9003) : (named ? 9008 : 9004);
        }
    }
    return QStringLiteral("REOM%1.LOV").arg(number);
}

QString fillPraisePlaceholders(const ProgramState &s, const QString &text)
{
    const int slot = core::diagnosisSlotOfProgram(s.programNumber);
    struct Placeholder
    {
        QLatin1String tag;
        QString value;
    };
    const Placeholder placeholders[] = {
        {QLatin1String("<namn>"), s.currentPupil.name},
        {QLatin1String("<diagnos>"), QString::number(slot)},
        {QLatin1String("<res>"), slot ? QString::number(s.currentPupil.score[slot]) : QStringLiteral("0")},
    };
    QString out;
    for (int p = 0; p < text.size();) {
        bool replaced = false;
        // Only a '<' can begin a tag; the first tag that matches wins, and a '<' matching none is
        // copied as it is.
        if (text[p] == QLatin1Char('<')) {
            for (const auto &ph : placeholders) {
                if (QStringView(text).mid(p).startsWith(ph.tag)) {
                    out += ph.value;
                    p += ph.tag.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += text[p++];
    }
    // Runs after substitution, so a '>' inside the inserted name is removed too.
    out.remove(QLatin1Char('>'));
    return out;
}

int praiseFileIndex(ProgramState &s, const QString &name)
{
    int index = 1;
    // The last slot is never compared; when no earlier slot matches, index ends at
    // praiseFileCount.
    while (index < s.praiseFileCount && s.praiseFileTable[index].compare(name, Qt::CaseInsensitive) != 0)
        ++index;
    // A positive cached count means the file was counted before, so it is not read again.
    if (s.praiseItemCounts[index] > 0)
        return index;
    if (s.praiseFileCount < index)
        return 0; // no praise files at all
    // Fills praiseItemCounts[index]; a file without lines still gives 0.
    countItems(s, name, index, 1, true);
    return s.praiseItemCounts[index] > 0 ? index : 0;
}

} // namespace services
