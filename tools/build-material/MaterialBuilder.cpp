/*
 * Builds the installed material tree from the sources and then checks it. run makes the output
 * folders and then works in order: it converts data files (packed, then checked), renders pictures
 * from SVG along with the map, synthesises the spoken items, and builds the birds' calls and the
 * anthem. It then copies the sound and rules folders and runs the checks. Every step appends to
 * errors_ and notes_ and counts written files in written_, so run's result is simply whether
 * errors_ stayed empty. Outputs are rewritten only when sources are newer or bytes differ, and the
 * data, picture and spoken-item folders are pruned of files the build did not name.
 */
#include "MaterialBuilder.h"
#include "BuildFiles.h"

#include "Anthem.h"
#include "BirdCalls.h"
#include "BritainMap.h"
#include "Loudness.h"
#include "Pronunciation.h"
#include "MaterialChecks.h"
#include "Speech.h"
#include "services/ReadingTexts.h"
#include "core/Catalogue.h"
#include "core/ProgramState.h"
#include "menus/RulesViewer.h"
#include "vocabulary/PictureNamingForm.h"
#include "vocabulary/PictureShowForm.h"
#include "services/DataFileFormat.h"
#include "services/DataLayouts.h"
#include "services/FileLocation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace {

// Pairs an item's text with its place in the source, for messages of the form path:line.
struct SourceItem
{
    int line; // 1-based, in the source file
    QString text;
};

// The item lines of a readable data file: every line that is not empty, a
// comment or a header.
QList<SourceItem> sourceItems(const QString &path)
{
    // An unreadable file reads as empty and so yields no items. No error is raised here.
    bool ok = false;
    const QByteArray bytes = buildfiles::readWhole(path, &ok);
    QList<SourceItem> items;
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString l = lines[i];
        // Chopping the carriage return makes CRLF and LF files give the same items.
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        if (l.isEmpty() || l.startsWith(QLatin1Char(';')) || l.startsWith(QLatin1Char('$')))
            continue;
        items.push_back({i + 1, l});
    }
    return items;
}

bool isDataFile(const QFileInfo &fi)
{
    // The comparison ignores case, so x.dat and X.DAT both count, while names starting with a dot
    // never do.
    return fi.suffix().compare(QLatin1String("DAT"), Qt::CaseInsensitive) == 0 && !fi.fileName().startsWith(QLatin1Char('.'));
}

bool isDiagnosisTest(const QString &name)
{
    // BRLDI12.DAT and brldi3.dat match, but BRLDI.DAT, with no digits, does not.
    static const QRegularExpression test(QStringLiteral("^BRLDI\\d+\\.DAT$"), QRegularExpression::CaseInsensitiveOption);
    return test.match(name).hasMatch();
}

int layoutOf(const QString &name)
{
    // The number is passed on to itemKeys, and two of the checks skip files for which it is
    // nonzero.
    return core::fillInLayout(core::programNumberOf(name));
}

materialchecks::ItemKind kindOf(const QString &name)
{
    return layouts::layoutOfFile(name).nature;
}

} // namespace

MaterialBuilder::MaterialBuilder(QString sourceDir, QString outputDir, QString speechCache)
    : src_(std::move(sourceDir)), out_(std::move(outputDir)), speechCache_(std::move(speechCache))
{
    // With no cache given, the cache sits beside the output folder: an output of /a/material
    // caches in /a/speech-cache.
    if (speechCache_.isEmpty())
        speechCache_ = QFileInfo(out_).absolutePath() + QStringLiteral("/speech-cache");
}

bool MaterialBuilder::run()
{
    // Every top-level output folder exists before any step writes into it.
    for (const char *sub : {"DATA", "BILD", "LJUD", "REGLER", "RESULTAT"})
        QDir().mkpath(out_ + QLatin1Char('/') + QLatin1String(sub));
    // Data comes first because buildSpeech takes its recordings from the installed data files, and
    // the checks at the end inspect what the steps wrote, so this order matters.
    buildData();
    buildPictures();
    buildSpeech();
    const birdcalls::Built birds = birdcalls::build(src_, out_);
    errors_ += birds.errors;
    written_ += birds.written;
    anthem::build(src_, out_, speechCache_, errors_, written_);
    // The recordings of spoken items and the birds' calls are made above, never copied.
    QStringList made{QString::fromLatin1(speech::kOverridesFile), QString::fromLatin1(birdcalls::kFolder)};
    for (const speech::SpokenFile &f : speech::spokenFiles())
        made << f.folder;
    copyTree(src_ + QStringLiteral("/ljud"), out_ + QStringLiteral("/LJUD"), false, made);
    copyTree(src_ + QStringLiteral("/regler"), out_ + QStringLiteral("/REGLER"), true);
    checkTestsAgainstPractice();
    checkTestsAcceptNoRegularForm();
    checkInLawSpellings();
    checkRulesPages();
    checkFiveGameCounts();
    checkPicturesOfItems();
    checkRecordings();
    comparePronunciations();
    // Checks add both errors and notes, but only errors make the build fail.
    return errors_.isEmpty();
}

void MaterialBuilder::comparePronunciations()
{
    // An explicit list in lexicons_ wins. Otherwise every *.out file in the lexicon folder is
    // used, in name order.
    QStringList lexicons = lexicons_;
    if (lexicons.isEmpty()) {
        const QDir folder(QString::fromLatin1(pronunciation::kLexiconFolder));
        for (const QString &name : folder.entryList({QStringLiteral("*.out")}, QDir::Files, QDir::Name))
            lexicons << folder.filePath(name);
    }
    if (lexicons.isEmpty()) {
        notes_ << QStringLiteral("Uttalen jämförs inte med någon ordbok: ingen brittisk uttalsordbok är installerad "
                                 "(Festivals OALD-lexikon i %1, Debianpaketet %2)")
                      .arg(QString::fromLatin1(pronunciation::kLexiconFolder), QString::fromLatin1(pronunciation::kLexiconPackage));
        return;
    }
    pronunciation::Lexicon lexicon;
    // Lexicons are merged word by word, keeping each pronunciation once in the order first met, so
    // a later lexicon only adds forms.
    for (const QString &path : lexicons) {
        bool ok = false;
        const pronunciation::Lexicon part = pronunciation::readLexicon(buildfiles::readWhole(path, &ok));
        // An unreadable lexicon is noted, and the rest are still used.
        if (!ok)
            notes_ << QStringLiteral("%1: uttalsordboken kan inte läsas").arg(path);
        for (auto it = part.cbegin(); it != part.cend(); ++it)
            for (const QString &ipa : it.value())
                if (!lexicon[it.key()].contains(ipa))
                    lexicon[it.key()] << ipa;
    }
    // The words said as written; an item whose pronunciation is already
    // mended has been judged.
    const speech::Overrides overrides =
        speech::readOverrides(src_ + QStringLiteral("/ljud/") + QLatin1String(speech::kOverridesFile));
    static const QRegularExpression notWord(QStringLiteral("[^\\p{L}']+"));
    QHash<QString, QStringList> words;
    for (const speech::SpokenFile &file : speech::spokenFiles()) {
        // Files said letter by letter or spelled out hold no words a lexicon can judge.
        if (file.saying == speech::Saying::Letter || file.saying == speech::Saying::Spelled)
            continue;
        const QString path = files::findEntry(src_ + QStringLiteral("/data"), file.dataFile);
        if (path.isEmpty())
            continue;
        for (const SourceItem &item : sourceItems(path)) {
            const QString field1 = item.text.section(QLatin1Char('#'), 0, 0);
            if (overrides.byItem.contains(speech::Overrides::key(file.dataFile, field1)))
                continue;
            // Takes field 1 without its angle brackets and splits it on anything but letters and
            // apostrophes: "<don't> stop!" gives don't and stop.
            for (const QString &w : QString(field1).remove(QLatin1Char('<')).remove(QLatin1Char('>')).split(notWord, Qt::SkipEmptyParts))
                words[file.dataFile] << w;
        }
    }
    QString problem;
    // Differences become notes, never errors: a person decides which espeak-ng pronunciations to
    // mend.
    const QList<pronunciation::Difference> found = pronunciation::differences(words, lexicon, speech::Voice{}.name, &problem);
    if (!problem.isEmpty()) {
        notes_ << QStringLiteral("Uttalen kan inte jämföras: %1").arg(problem);
        return;
    }
    notes_ << QStringLiteral("Uttal att bedöma: %1 ord som espeak-ng säger annorlunda än ordboken (%2); "
                             "rätta dem som är fel i %3")
                  .arg(found.size())
                  .arg(lexicons.join(QStringLiteral(", ")), QLatin1String(speech::kOverridesFile));
    for (const pronunciation::Difference &d : found)
        notes_ << QStringLiteral("  %1 (%2): espeak-ng /%3/, ordboken /%4/").arg(d.word, d.where, d.espeak, d.lexicon.join(QStringLiteral("/, /")));
}

void MaterialBuilder::checkRecordings()
{
    const QString root = out_ + QStringLiteral("/LJUD");
    QDirIterator it(root, {QStringLiteral("*.wav"), QStringLiteral("*.WAV")}, QDir::Files, QDirIterator::Subdirectories);
    // quietest starts at 0 and loudest at -200, so any real measurement moves both.
    double quietest = 0, loudest = -200;
    int measured = 0;
    QStringList found;
    while (it.hasNext())
        found << it.next();
    // Sorted so the messages come in the same order on every run.
    found.sort();
    for (const QString &path : found) {
        bool ok = false;
        const loudness::Pcm pcm = loudness::readWav(buildfiles::readWhole(path, &ok));
        if (!ok || !pcm.problem.isEmpty()) {
            error(QStringLiteral("%1: kan inte mätas (%2)").arg(path, ok ? pcm.problem : QStringLiteral("kan inte läsas")));
            continue;
        }
        const double level = loudness::integrated(pcm.samples, pcm.sampleRate);
        const double peak = loudness::peakDb(pcm.samples);
        ++measured;
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
        // With kTarget -23 and kTolerance 1.5, levels from -24.5 to -21.5 LUFS pass, and peaks up
        // to -0.95 dBFS, which is 0.05 dB of leeway over kCeilingDb.
        if (std::abs(level - loudness::kTarget) > loudness::kTolerance || peak > loudness::kCeilingDb + 0.05)
            error(QStringLiteral("%1: ljudstyrkan är %2 LUFS med toppen på %3 dBFS; alla inspelningar ska ligga inom %4 ± %5 LUFS "
                                 "med toppen under %6 dBFS, så att eleven inte behöver vrida på ljudet")
                      .arg(QDir::toNativeSeparators(path), QString::number(level, 'f', 1), QString::number(peak, 'f', 1),
                           QString::number(loudness::kTarget, 'f', 1), QString::number(loudness::kTolerance, 'f', 1),
                           QString::number(loudness::kCeilingDb, 'f', 1)));
        // A bird's call starts and ends a short silence from its sound, as
        // the recipes promise: a long tail sounds like a call cut short.
        if (QFileInfo(path).dir().dirName().compare(QLatin1String(birdcalls::kFolder), Qt::CaseInsensitive) == 0) {
            const loudness::Ends ends = loudness::silentEnds(pcm.samples, pcm.sampleRate);
            // A silence is accepted from 0.02 s shorter to 0.04 s longer than birdcalls::kSilence,
            // at both ends.
            const auto off = [](double s) { return s < birdcalls::kSilence - 0.02 || s > birdcalls::kSilence + 0.04; };
            if (off(ends.head) || off(ends.tail))
                error(QStringLiteral("%1: lätet har %2 s tystnad före och %3 s efter; det ska vara %4 s i båda ändarna")
                          .arg(QDir::toNativeSeparators(path), QString::number(ends.head, 'f', 2), QString::number(ends.tail, 'f', 2),
                               QString::number(birdcalls::kSilence, 'f', 2)));
        }
    }
    // The summary appears only when at least one recording was measured.
    if (measured)
        notes_ << QStringLiteral("Ljudstyrka: %1 inspelningar mellan %2 och %3 LUFS (målet %4 ± %5)")
                      .arg(measured)
                      .arg(QString::number(quietest, 'f', 1), QString::number(loudest, 'f', 1),
                           QString::number(loudness::kTarget, 'f', 1), QString::number(loudness::kTolerance, 'f', 1));
}

void MaterialBuilder::checkPicturesOfItems()
{
    // A picture-show item shows its own picture, a bird item may play its own
    // call, and a drawing exercise asks about its drawing: each must be built.
    const QDir in(src_ + QStringLiteral("/data"));
    for (const QFileInfo &fi : in.entryInfoList(QDir::Files, QDir::Name)) {
        if (!isDataFile(fi))
            continue;
        // The program number picks the form, and only the two picture forms are checked.
        const int program = core::programNumberOf(fi.fileName());
        const std::string_view form = core::formOf(program);
        if (form == "PictureNamingForm") {
            // A naming exercise has one drawing for the whole file, not one per item.
            const QString drawing = vocabulary::drawingOf(program);
            if (!QFileInfo::exists(out_ + QStringLiteral("/BILD/") + drawing))
                error(QStringLiteral("%1: teckningen BILD/%2 finns inte bland bilderna").arg(fi.filePath(), drawing));
            continue;
        }
        if (form != "PictureShowForm")
            continue;
        const auto items = sourceItems(fi.filePath());
        // Items are numbered from 1, and an empty picture name means the item shows no picture.
        for (int n = 1; n <= int(items.size()); ++n) {
            const QString picture = vocabulary::pictureOfItem(program, n);
            if (!picture.isEmpty() && !QFileInfo::exists(out_ + QStringLiteral("/BILD/") + picture))
                error(QStringLiteral("%1:%2: uppgift %3 (%4) har ingen bild BILD/%5")
                          .arg(fi.filePath()).arg(items[n - 1].line).arg(n)
                          .arg(items[n - 1].text.section(QLatin1Char('#'), 0, 0), picture));
            // Only program 21510 has bird calls, and for it an empty name means the item has no
            // call.
            const QString call = program == 21510 ? vocabulary::birdCallOfItem(n) : QString();
            if (!call.isEmpty() && !QFileInfo::exists(out_ + QStringLiteral("/LJUD/BIRDS/") + call))
                error(QStringLiteral("%1:%2: fågeln %3 (%4) har inget läte LJUD/BIRDS/%5")
                          .arg(fi.filePath()).arg(items[n - 1].line).arg(n)
                          .arg(items[n - 1].text.section(QLatin1Char('#'), 0, 0), call));
        }
        // Fåglar must reach every bird that has a call.
        if (program == 21510 && items.size() < 32)
            error(QStringLiteral("%1: fåglarna behöver minst 32 uppgifter, eftersom lätena hör till uppgift 1 till 32; filen har %2")
                      .arg(fi.filePath()).arg(items.size()));
    }
}

void MaterialBuilder::checkFiveGameCounts()
{
    // The Five game draws an item number for all three files with the first
    // file's count: a shorter file would repeat its last item, a longer one
    // never show its end.
    QStringList counts;
    QList<int> sizes;
    // Example: counts of 40, 40 and 38 give one error listing all three.
    for (const char *name : {"BRL41031.DAT", "BRL41032.DAT", "BRL41033.DAT"}) {
        const QString path = files::findEntry(src_ + QStringLiteral("/data"), QString::fromLatin1(name));
        // If any of the three files is missing, the whole check is skipped and nothing is
        // reported.
        if (path.isEmpty())
            return;
        sizes << int(sourceItems(path).size());
        counts << QStringLiteral("%1: %2").arg(QString::fromLatin1(name)).arg(sizes.back());
    }
    if (sizes[0] != sizes[1] || sizes[0] != sizes[2])
        error(QStringLiteral("Femmans tre filer måste ha lika många uppgifter (%1)").arg(counts.join(QStringLiteral(", "))));
}

// Judges by timestamps only. A missing output is always stale, and an existing one is current when
// no input was modified after it, which includes the case of no inputs at all.
bool MaterialBuilder::upToDate(const QString &out, const QStringList &inputs) const
{
    const QFileInfo o(out);
    if (!o.exists())
        return false;
    for (const QString &in : inputs)
        if (QFileInfo(in).lastModified() > o.lastModified())
            return false;
    return true;
}

// Only files directly in the folder are considered, and names are compared case-sensitively, so a
// kept name written in another case does not protect the file.
void MaterialBuilder::removeStale(const QString &folder, const QStringList &keep)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files))
        if (!keep.contains(name))
            QFile::remove(dir.filePath(name));
}

void MaterialBuilder::buildData()
{
    const QDir in(src_ + QStringLiteral("/data"));
    const QString outDir = out_ + QStringLiteral("/DATA");
    QStringList built;
    QStringList listed; // the exercise and praise files, for datfiler.brl
    for (const QFileInfo &fi : in.entryInfoList(QDir::Files, QDir::Name)) {
        const QString name = fi.fileName();
        // Hidden files and editor backups ending in ~ are neither built nor kept.
        if (name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char('~')))
            continue;
        const QString target = outDir + QLatin1Char('/') + name;
        const QString ext = fi.suffix().toUpper();
        // The name is recorded before any step can fail, so a file that fails to read, pack or
        // check keeps its earlier output instead of being pruned by removeStale.
        built << name;
        if (ext == QLatin1String("DAT") || ext == QLatin1String("LOV"))
            listed << name;
        if (upToDate(target, {fi.filePath()}))
            continue;

        bool ok = false;
        const QByteArray source = buildfiles::readWhole(fi.filePath(), &ok);
        if (!ok) {
            error(QStringLiteral("%1: kan inte läsas").arg(fi.filePath()));
            continue;
        }
        QByteArray bytes = source;
        if (ext != QLatin1String("R01")) { // markers are copied as they are
            // The second argument is true except for files that dataformat counts as plain text.
            const auto packed = dataformat::pack(source, !dataformat::isPlainTextFile(name));
            if (!packed.error.isEmpty()) {
                error(QStringLiteral("%1: %2").arg(fi.filePath(), packed.error));
                continue;
            }
            bytes = packed.bytes;
        }
        // Only these kinds are checked, and any finding keeps the file from being written, so its
        // output stays as it was.
        if (ext == QLatin1String("DAT") || ext == QLatin1String("LOV") || ext.startsWith(QLatin1String("RE"))
            || ext == QLatin1String("LAS") || ext == QLatin1String("ORD")) {
            const auto checked = dataformat::check(bytes, name);
            for (const auto &f : checked.findings)
                error(QStringLiteral("%1:%2: %3").arg(fi.filePath()).arg(f.line).arg(f.text));
            if (!checked.findings.isEmpty())
                continue;
        }
        if (!buildfiles::writeAtomically(target, bytes))
            error(QStringLiteral("%1: kan inte skrivas").arg(target));
        else
            ++written_;
    }

    // The program keeps a place in its table for each exercise file; the last
    // place is shared with every name it does not know, so a file there would
    // share its draws and wrong answers with them.
    const auto exercises = std::count_if(listed.cbegin(), listed.cend(), [](const QString &n) {
        return n.endsWith(QLatin1String(".DAT"), Qt::CaseInsensitive);
    });
    // kExerciseFileRoom is one less than the program's table size, as the static_assert at the end
    // pins down.
    if (exercises > MaterialBuilder::kExerciseFileRoom)
        error(QStringLiteral("%1 övningsfiler (.DAT), men programmet har bara plats för %2").arg(exercises).arg(MaterialBuilder::kExerciseFileRoom));

    // A reading-comprehension exercise shows its questions beside its text.
    for (const QString &n : listed)
        if (core::itemLayoutOf(core::programNumberOf(n)) == core::ItemLayout::Comprehension
            && !built.contains(services::storyTextFileOf(n), Qt::CaseInsensitive))
            error(QStringLiteral("%1: texten %2 saknas").arg(n, services::storyTextFileOf(n)));

    // Latin-1 with CRLF endings, one name a line, in the name order of the directory listing.
    QByteArray list;
    for (const QString &n : listed)
        list += n.toLatin1() + "\r\n";
    const QString listPath = outDir + QStringLiteral("/datfiler.brl");
    bool same = false;
    // Rewritten when the content differs or the file cannot be read. Without !same, an absent file
    // (read as empty) and an empty list would compare equal, and the file would never be written.
    if (buildfiles::readWhole(listPath, &same) != list || !same)
        buildfiles::writeAtomically(listPath, list);
    built << QStringLiteral("datfiler.brl");
    // Removes DATA files that no longer have a source.
    removeStale(outDir, built);
}

bool MaterialBuilder::renderSvg(const QString &svgPath, const QSize &size, const QString &bmpPath)
{
    QSvgRenderer svg(svgPath);
    // An unreadable or invalid SVG reports failure before anything is written.
    if (!svg.isValid())
        return false;
    QRectF box = svg.viewBoxF();
    if (box.isEmpty())
        box = QRectF(QPointF(0, 0), svg.defaultSize());
    // Scaled to cover the whole size and centred, so the overflow is cut off. Example: a 100 x 50
    // view box drawn into 200 x 200 scales by 4 to 400 x 200, drawn from x = -100, losing 100 px
    // on each side.
    const double scale = std::max(size.width() / box.width(), size.height() / box.height());
    const QSizeF drawn(box.width() * scale, box.height() * scale);
    // White fills whatever the drawing leaves transparent.
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        svg.render(&p, QRectF(QPointF((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2), drawn));
    }
    // A picture of a sub-folder (KROPP, VAXTER, DJUR) makes its folder.
    QDir().mkpath(QFileInfo(bmpPath).path());
    // Converted from RGB32 and saved as a 24-bit BMP.
    return img.convertToFormat(QImage::Format_RGB888).save(bmpPath, "BMP");
}

void MaterialBuilder::buildPictures()
{
    const QDir in(src_ + QStringLiteral("/bild"));
    const QString outDir = out_ + QStringLiteral("/BILD");
    // A manifest line gives the output name, width x height, and the SVG path relative to the bild
    // folder, e.g. "DOG.BMP 320x240 dog.svg".
    static const QRegularExpression lineRe(QStringLiteral("^(\\S+)\\s+(\\d+)x(\\d+)\\s+(\\S+)$"));
    QStringList built;
    for (const QFileInfo &manifest : in.entryInfoList({QStringLiteral("*.pictures")}, QDir::Files, QDir::Name)) {
        QFile f(manifest.filePath());
        if (!f.open(QIODevice::ReadOnly)) {
            error(QStringLiteral("%1: kan inte läsas").arg(manifest.filePath()));
            continue;
        }
        int lineNo = 0;
        while (!f.atEnd()) {
            ++lineNo;
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            // Blank lines and lines starting with ; or # are skipped as comments.
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
                continue;
            const auto m = lineRe.match(line);
            if (!m.hasMatch()) {
                error(QStringLiteral("%1:%2: väntade \"NAMN.BMP BREDDxHÖJD källa.svg\"").arg(manifest.filePath()).arg(lineNo));
                continue;
            }
            const QString name = m.captured(1);
            const QSize size(m.captured(2).toInt(), m.captured(3).toInt());
            const QString svg = in.filePath(m.captured(4));
            const QString target = outDir + QLatin1Char('/') + name;
            // The name is recorded before the source is checked, so a missing SVG leaves the old
            // picture in place.
            built << name;
            if (!QFileInfo::exists(svg)) {
                error(QStringLiteral("%1:%2: %3 finns inte").arg(manifest.filePath()).arg(lineNo).arg(svg));
                continue;
            }
            // The manifest is an input too, so changing a size there redraws every picture it
            // lists.
            if (upToDate(target, {svg, manifest.filePath()}))
                continue;
            if (!renderSvg(svg, size, target))
                error(QStringLiteral("%1: kan inte ritas").arg(svg));
            else
                ++written_;
        }
    }
    // The map's pictures join built so that removeStale keeps them. Only files directly in BILD
    // are pruned, not those in sub-folders.
    built << britainmap::build(src_, outDir, atlas_, errors_, written_);
    removeStale(outDir, built);
}

void MaterialBuilder::copyTree(const QString &from, const QString &to, bool textPages, const QStringList &skip)
{
    // With no source folder there is nothing to copy, and no error.
    if (!QFileInfo(from).isDir())
        return;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(".md")))
            continue;
        const QString relative = QDir(from).relativeFilePath(path);
        // skip entries are compared, ignoring case, with the first folder of the relative path.
        if (skip.contains(relative.section(QLatin1Char('/'), 0, 0), Qt::CaseInsensitive))
            continue;
        const QString target = to + QLatin1Char('/') + relative;
        if (upToDate(target, {path}))
            continue;
        QDir().mkpath(QFileInfo(target).path());
        bool ok = false;
        QByteArray bytes = buildfiles::readWhole(path, &ok);
        // .htm pages of a text tree are packed with a false second argument, and every other file
        // is copied byte for byte.
        if (ok && textPages && path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive)) {
            const auto page = dataformat::pack(bytes, false);
            if (!page.error.isEmpty()) {
                error(QStringLiteral("%1: %2").arg(path, page.error));
                continue;
            }
            bytes = page.bytes;
        }
        // A read failure and a write failure give the same message.
        if (!ok || !buildfiles::writeAtomically(target, bytes))
            error(QStringLiteral("%1: kan inte kopieras").arg(path));
        else
            ++written_;
    }
}

void MaterialBuilder::buildSpeech()
{
    const QString soundSource = src_ + QStringLiteral("/ljud");
    const QString overridesPath = soundSource + QLatin1Char('/') + QLatin1String(speech::kOverridesFile);
    const speech::Overrides overrides = speech::readOverrides(overridesPath);
    for (const QString &e : overrides.errors)
        error(e);

    // used holds the override keys some recording took. read and spoken hold uppercase file names,
    // telling a file not yet in the sources apart from one that is never spoken.
    QSet<QString> used;
    QSet<QString> read;   // the spoken files the sources hold
    QSet<QString> spoken; // every spoken file's name
    QList<speech::Recording> recordings;
    QHash<QString, QStringList> kept; // output folder → the recordings it keeps
    for (const speech::SpokenFile &file : speech::spokenFiles()) {
        spoken.insert(file.dataFile.toUpper());
        const QString folder = out_ + QStringLiteral("/LJUD/") + file.folder;
        // Touching the entry registers the folder even when no recording follows, so the
        // recordings of a data file that is gone are pruned at the end.
        kept[folder];
        // A folder of the same name in the sources would hold hand-made recordings, but these
        // folders are written only by the build.
        const QString handMade = files::findEntry(soundSource, file.folder);
        if (!handMade.isEmpty())
            error(QStringLiteral("%1: inspelningarna i %2 görs av bygget från %3 och kan inte läggas dit för hand; "
                                 "rätta ett uttal i %4")
                      .arg(handMade, file.folder, file.dataFile, QLatin1String(speech::kOverridesFile)));
        // Counted in the installed file, which the program reads; a source
        // that is gone leaves no recordings behind.
        if (files::findEntry(src_ + QStringLiteral("/data"), file.dataFile).isEmpty())
            continue;
        read.insert(file.dataFile.toUpper());
        const speech::SpokenItems items = speech::recordingsOf(file, out_, overrides);
        for (const QString &p : items.problems)
            error(QStringLiteral("%1/data/%2").arg(src_, p));
        for (const speech::Recording &r : items.recordings)
            kept[folder] << QFileInfo(r.path).fileName();
        recordings += items.recordings;
        used += items.overridesUsed;
    }
    // A mended item whose text has changed would silently lose its mending.
    // One of a spoken file not yet written waits for it.
    QMap<int, QString> unused; // by line
    // Each key is FILE#field1. Keeping the map by line reports unused overrides in the order they
    // stand in the overrides file.
    for (auto o = overrides.byItem.cbegin(); o != overrides.byItem.cend(); ++o) {
        const QString file = o.key().section(QLatin1Char('#'), 0, 0);
        const QString item = o.key().section(QLatin1Char('#'), 1);
        if (!spoken.contains(file))
            unused[o->line] = QStringLiteral("%1 är ingen fil vars uppgifter läses upp").arg(file);
        else if (read.contains(file) && !used.contains(o.key()))
            unused[o->line] = QStringLiteral("ingen uppgift i %1 har fält 1 \"%2\"").arg(file, item);
    }
    for (auto u = unused.cbegin(); u != unused.cend(); ++u)
        error(QStringLiteral("%1:%2: %3").arg(overridesPath).arg(u.key()).arg(u.value()));

    // Without recordings no synthesiser is started, and the pruning below empties every spoken
    // folder.
    if (!recordings.isEmpty()) {
        speech::Synthesiser voice(speechCache_);
        if (!voice.ready()) {
            error(QStringLiteral("Inspelningarna kan inte göras: %1").arg(voice.error()));
            // Returning here also skips the pruning, so the recordings already in place are left.
            return;
        }
        QStringList texts;
        for (const speech::Recording &r : recordings)
            texts << r.text;
        // All texts are synthesised into the cache in one call. Each recording is then copied from
        // the cache only when its bytes differ from the file in place.
        for (const QString &e : voice.make(texts))
            error(QStringLiteral("Inspelningen av %1").arg(e));
        synthesised_ += voice.synthesised();
        for (const speech::Recording &r : recordings) {
            bool ok = false;
            const QByteArray bytes = buildfiles::readWhole(voice.cachedPath(r.text), &ok);
            if (!ok)
                continue; // its synthesis failed and has been reported
            bool present = false;
            if (buildfiles::readWhole(r.path, &present) == bytes && present)
                continue;
            QDir().mkpath(QFileInfo(r.path).path());
            if (!buildfiles::writeAtomically(r.path, bytes))
                error(QStringLiteral("%1: kan inte skrivas").arg(r.path));
            else
                ++written_;
        }
        // The cache is pruned against the texts of this build.
        voice.prune(texts);
    }
    for (auto k = kept.cbegin(); k != kept.cend(); ++k)
        removeStale(k.key(), k.value());
}

void MaterialBuilder::checkTestsAgainstPractice()
{
    const QDir in(src_ + QStringLiteral("/data"));
    const QFileInfoList files = in.entryInfoList(QDir::Files, QDir::Name);
    struct Place
    {
        QString file;
        int line;
    };
    // Keyed by itemKeys. The first practice file in name order that has a key is the one reported.
    QHash<QString, Place> taught; // completed item → where a practice file has it
    for (const QFileInfo &fi : files) {
        // Practice files are every data file except the diagnosis tests.
        if (!isDataFile(fi) || isDiagnosisTest(fi.fileName()))
            continue;
        const int layout = layoutOf(fi.fileName());
        for (const SourceItem &item : sourceItems(fi.filePath()))
            for (const QString &key : materialchecks::itemKeys(item.text, layout, kindOf(fi.fileName())))
                if (!taught.contains(key))
                    taught.insert(key, {fi.fileName(), item.line});
    }
    for (const QFileInfo &fi : files) {
        if (!isDataFile(fi) || !isDiagnosisTest(fi.fileName()))
            continue;
        const int layout = layoutOf(fi.fileName());
        for (const SourceItem &item : sourceItems(fi.filePath()))
            for (const QString &key : materialchecks::itemKeys(item.text, layout, kindOf(fi.fileName()))) {
                const auto found = taught.constFind(key);
                if (found == taught.cend())
                    continue;
                error(QStringLiteral("%1:%2: provuppgiften finns redan i övningsfilen %3:%4 (\"%5\"); "
                                     "ett prov ska mäta, inte fråga efter det eleven har övat in – skriv en ny mening")
                          .arg(fi.filePath()).arg(item.line).arg(found->file).arg(found->line).arg(key));
                // Gives one error per test item, for the first of its keys that a practice file
                // has.
                break;
            }
    }
}

void MaterialBuilder::checkTestsAcceptNoRegularForm()
{
    // A test asks for a form to find out whether the pupil knows it; one that
    // also takes the word with a plain -s or -ed passes the pupil who does not.
    const QDir in(src_ + QStringLiteral("/data"));
    for (const QFileInfo &fi : in.entryInfoList(QDir::Files, QDir::Name)) {
        // Only diagnosis tests with fill-in layout 0 and typed answers are checked.
        if (!isDataFile(fi) || !isDiagnosisTest(fi.fileName()) || layoutOf(fi.fileName())
            || kindOf(fi.fileName()) != materialchecks::ItemKind::Typed)
            continue;
        for (const SourceItem &item : sourceItems(fi.filePath())) {
            const QStringList accepted = materialchecks::regularFormsAccepted(item.text);
            if (!accepted.isEmpty())
                error(QStringLiteral("%1:%2: provet godtar den regelbundna formen \"%3\", fast uppgiften frågar efter \"%4\"; "
                                     "då klarar sig också den elev som inte kan formen – ta bort alternativet eller välj ett ord med bara en rätt form")
                          .arg(fi.filePath()).arg(item.line).arg(accepted.join(QStringLiteral("\", \"")),
                                                                 item.text.section(QLatin1Char('#'), 1, 1).trimmed()));
        }
    }
}

void MaterialBuilder::checkInLawSpellings()
{
    // Dictionaries hyphenate the in-laws, but a pupil who writes "fathers in
    // law" has the plural right, and a teacher does not mark it wrong; what
    // one exercise takes, every other one must take too.
    const QDir in(src_ + QStringLiteral("/data"));
    for (const QFileInfo &fi : in.entryInfoList(QDir::Files, QDir::Name)) {
        const layouts::DataLayout &layout = layouts::layoutOfFile(fi.fileName());
        const bool wordList = layout.id == core::ItemLayout::WordList;
        // Word lists are checked whatever their extension, other files only as .DAT with layout 0,
        // and in both cases only typed answers.
        if (fi.fileName().startsWith(QLatin1Char('.')) || (!wordList && !isDataFile(fi))
            || layout.nature != materialchecks::ItemKind::Typed || (!wordList && layoutOf(fi.fileName())))
            continue;
        for (const SourceItem &item : sourceItems(fi.filePath())) {
            const QStringList missing = materialchecks::inLawSpellingsMissing(item.text);
            if (!missing.isEmpty())
                error(QStringLiteral("%1:%2: uppgiften godtar inte \"%3\" fast den godtar samma ord skrivet på det andra sättet; "
                                     "en in-law-sammansättning godtas både med bindestreck och med mellanslag – lägg till formen")
                          .arg(fi.filePath()).arg(item.line).arg(missing.join(QStringLiteral("\", \""))));
        }
    }
}

void MaterialBuilder::checkRulesPages()
{
    const QDir in(src_ + QStringLiteral("/data"));
    const QDir folder(src_ + QStringLiteral("/regler"));
    const QStringList onDisk = folder.entryList(QDir::Files);
    // Looks a name up without case and returns it as it lies on disk, or an empty string.
    auto findPage = [&onDisk](const QString &name) {
        for (const QString &n : onDisk)
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return n;
        return QString();
    };
    struct Page
    {
        QString text;                  // as pageText
        QString words;                 // as pageWords
        QList<QStringList> sentences;  // as pageSentences
        QStringList links;             // the pages it links to, as they lie on disk
    };
    // Every page read once, before any is looked at.
    QHash<QString, Page> read; // by its name on disk
    // Only .htm pages are read, and a link is kept only when the linked file exists.
    for (const QString &name : onDisk) {
        if (!name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const QString html = QString::fromUtf8(buildfiles::readWhole(folder.filePath(name), &ok));
        Page p{materialchecks::pageText(html), materialchecks::pageWords(html), materialchecks::pageSentences(html), {}};
        for (const QString &l : materialchecks::linkedPages(html))
            if (const QString linked = findPage(l); !linked.isEmpty())
                p.links << linked;
        read.insert(name, p);
    }
    // The name must be a key of read, and every use below checks that first.
    auto page = [&read](const QString &name) -> const Page & { return *read.constFind(name); };

    for (const QFileInfo &fi : in.entryInfoList(QDir::Files, QDir::Name)) {
        if (!isDataFile(fi))
            continue;
        const int program = core::programNumberOf(fi.fileName());
        const QStringList reached = materialchecks::pagesReachedFrom(fi.fileName());
        // The page of its own Rules button must be there; the other pages are
        // each their own exercise's to name.
        const QString own = core::offersRulesButton(program) ? rulePageFor(core::rulesPageOf(program)) : QString();
        QStringList pages;
        for (const QString &name : reached) {
            const QString found = findPage(name);
            // Only a missing Rules-button page is an error; other missing pages are passed over.
            if (found.isEmpty() && name.compare(own, Qt::CaseInsensitive) == 0)
                error(QStringLiteral("%1: regelsidan %2, som knappen Regler öppnar, finns inte i %3")
                          .arg(fi.filePath(), name, folder.path()));
            if (read.contains(found) && !pages.contains(found))
                pages << found;
        }
        // And every page those pages link to, however deep.
        for (qsizetype i = 0; i < pages.size(); ++i)
            for (const QString &linked : page(pages[i]).links)
                if (read.contains(linked) && !pages.contains(linked))
                    pages << linked;
        auto how = [&own](const QString &name) {
            return name.compare(own, Qt::CaseInsensitive) == 0 ? QStringLiteral("som knappen Regler öppnar")
                                                                : QStringLiteral("som eleven når från samma meny");
        };

        for (const SourceItem &item : sourceItems(fi.filePath())) {
            const materialchecks::ItemOnPage shown = materialchecks::itemOnPage(item.text, program);
            // Only the first give-away is reported, so an item gets at most one error, and an item
            // with an error gets no notes.
            QString given; // the first give-away of this item, as an error
            for (const QString &name : pages) {
                const Page &p = page(name);
                for (const QString &s : shown.sentences)
                    if (given.isEmpty() && materialchecks::containsWords(p.text, s))
                        given = QStringLiteral("%1:%2: regelsidan %3, %4, visar uppgiften ifylld (\"%5\"); "
                                               "byt exemplet på sidan mot en ny mening")
                                    .arg(fi.filePath()).arg(item.line).arg(name, how(name), s);
                for (const QString &f : shown.forms)
                    if (given.isEmpty() && materialchecks::containsWords(p.words, f))
                        given = QStringLiteral("%1:%2: regelsidan %3, %4, visar svaret på uppgiften (\"%5\"); "
                                               "byt exemplet på sidan mot ett annat ord, eller uppgiften om sidan måste visa just det")
                                    .arg(fi.filePath()).arg(item.line).arg(name, how(name), f);
            }
            if (!given.isEmpty()) {
                error(given);
                continue;
            }
            // A page of another menu is further away, but a pupil may have
            // read it: listed for a person to judge.
            for (const QString &name : onDisk) {
                if (!read.contains(name) || pages.contains(name))
                    continue;
                const QString &text = page(name).text;
                const auto shows = std::find_if(shown.sentences.cbegin(), shown.sentences.cend(), [&text](const QString &s) {
                    return materialchecks::containsWords(text, s);
                });
                if (shows != shown.sentences.cend())
                    notes_ << QStringLiteral("%1:%2: regelsidan %3, som eleven når från en annan meny, visar uppgiften ifylld (\"%4\")")
                                  .arg(fi.filePath()).arg(item.line).arg(name, *shows);
            }
            // The same sentence with another subject or object is for a
            // person to judge: a pattern the page must show, or the answer.
            for (const QString &s : shown.sentences) {
                // Near matches give a note for every sentence and reachable page, so one item can
                // get several.
                const QStringList w = materialchecks::words(s);
                for (const QString &name : pages) {
                    const Page &p = page(name);
                    const auto near = std::find_if(p.sentences.cbegin(), p.sentences.cend(), [&w](const QStringList &line) {
                        return materialchecks::nearlyShows(w, line) || materialchecks::showsAPart(line, w);
                    });
                    if (near != p.sentences.cend())
                        notes_ << QStringLiteral("%1:%2: regelsidan %3, %4, visar nästan uppgiften: \"%5\" – på sidan \"%6\"")
                                      .arg(fi.filePath()).arg(item.line).arg(name, how(name), s, near->join(QLatin1Char(' ')));
                }
            }
        }
    }
}
// The compile fails if the program's table size and the builder's count drift apart.
static_assert(MaterialBuilder::kExerciseFileRoom == ProgramState::kMaxDataFiles - 1, "the builder counts the places of the program's file table");
