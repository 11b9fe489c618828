#include "services/OwnExercises.h"

#include "core/Catalogue.h"
#include "core/ProgramState.h"
#include "services/DataFileFormat.h"
#include "services/DataFiles.h"
#include "services/FileLocation.h"
#include "services/RegularFile.h"
#include "services/SharedFile.h"
#include "services/WordLists.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <array>
#include <optional>

namespace own {
namespace {

constexpr std::array kKinds = std::to_array<Kind>({
    {63011, u"Lucktext", u"Skriv de ord som fattas.", u"Fill in the missing words."},
    {63012, u"Lucktext med förebild", u"Gör likadant som i meningen ovanför.", u"Do the same as in the first sentence."},
    {63021, u"Ordform", u"Skriv rätt form av ordet.", u"Write the right form of the word."},
    {63031, u"Komparation", u"Skriv komparativ och superlativ.", u"Write the comparative and the superlative."},
    {63041, u"Klicka på ordet", u"Klicka på rätt ord.", u"Underline the right word."},
    {63051, u"Flerval", u"Välj rätt ord.", u"Choose the right word."},
    {1001, u"Ordlista: allmänna glosor", u"Skriv ordet på engelska.", u"Translate the words."},
    {1002, u"Ordlista: speciella glosor", u"Skriv ordet på engelska.", u"Translate the words."},
});

const QStringList kDataPatterns = {QStringLiteral("EGEN*.DAT"), QStringLiteral("EGEN*.RE1"), QStringLiteral("EGEN*.RE2")};

// The comment lines that carry what the data file's own lines do not.
const QString kMark = QStringLiteral("; Vistra: egen övning");
const QString kTitle = QStringLiteral("; Titel: ");
const QString kKind = QStringLiteral("; Sort: ");
const QString kAuthor = QStringLiteral("; Författare: ");
const QString kSaved = QStringLiteral("; Sparad: ");
const QString kVersion = QStringLiteral("; Version: ");
const QString kRules = QStringLiteral("; Regler: ");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kSavedBy = QStringLiteral(" av ");

constexpr qint64 kMaxSourceBytes = 4 * 1024 * 1024;

QString loginName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    return name.isEmpty() ? QStringLiteral("okänd") : name;
}

QString oneLine(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t.trimmed();
}

// The exercise's data file name before it has one: the check needs its program.
QString checkName(const Exercise &e)
{
    if (!e.id.isEmpty())
        return e.dataFileName();
    Exercise named = e;
    named.id = QStringLiteral("EGEN0000-%1").arg(e.program);
    return named.dataFileName();
}

int numberOf(const QString &id)
{
    static const QRegularExpression re(QStringLiteral("^EGEN(\\d{4})-"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(id);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

QString Exercise::dataFileName() const
{
    const QString list = services::wordListExtension(program).toUpper();
    return id + (list.isEmpty() ? QStringLiteral(".DAT") : list);
}

bool Exercise::isWordList() const
{
    return !services::wordListExtension(program).isEmpty();
}

std::span<const Kind> kinds()
{
    return kKinds;
}

const Kind *kindOf(int program)
{
    for (const Kind &k : kKinds)
        if (k.program == program)
            return &k;
    return nullptr;
}

int kindForProgram(int program)
{
    if (kindOf(program))
        return program;
    const core::ProgramInfo *p = core::findProgram(program);
    if (!p)
        return 0;
    for (const Kind &k : kKinds) {
        const core::ProgramInfo *own = core::findProgram(k.program);
        if (own && own->form == p->form && own->layout == p->layout && own->items == p->items)
            return k.program;
    }
    return 0;
}

QByteArray toSource(const Exercise &e)
{
    // The header lines first: a form re-reads only the first six lines for them.
    QStringList lines;
    lines << QStringLiteral("$") + oneLine(e.title);
    if (!e.instruction.trimmed().isEmpty())
        lines << QStringLiteral("$§") + oneLine(e.instruction);
    if (!e.worksheetInstruction.trimmed().isEmpty())
        lines << QStringLiteral("$%") + oneLine(e.worksheetInstruction);
    lines << kMark << kTitle + oneLine(e.title) << kKind + QString::number(e.program);
    if (!e.author.isEmpty())
        lines << kAuthor + oneLine(e.author);
    if (e.changed.isValid())
        lines << kSaved + e.changed.toString(kDateFormat) + (e.changedBy.isEmpty() ? QString() : kSavedBy + oneLine(e.changedBy));
    lines << kVersion + QString::number(e.version);
    if (!e.rules.trimmed().isEmpty()) {
        QString rules = e.rules;
        rules.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (const QString &l : rules.split(QLatin1Char('\n')))
            lines << kRules + l;
    }
    for (const QString &item : e.items)
        if (!item.trimmed().isEmpty())
            lines << oneLine(item);
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

Exercise fromSource(const QByteArray &utf8, const QString &fileName, QString *error)
{
    Exercise e;
    QString text = QString::fromUtf8(utf8);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (text.contains(QChar(QChar::ReplacementCharacter))) {
        if (error)
            *error = QStringLiteral("filen är inte UTF-8-text (spara den som UTF-8 i textredigeraren)");
        return e;
    }
    QStringList rules;
    QStringList headings;
    bool own = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char(';'))) {
            if (line == kMark)
                own = true;
            else if (line.startsWith(kTitle))
                e.title = line.mid(kTitle.size());
            else if (line.startsWith(kKind))
                e.program = line.mid(kKind.size()).trimmed().toInt();
            else if (line.startsWith(kAuthor))
                e.author = line.mid(kAuthor.size());
            else if (line.startsWith(kSaved)) {
                const QString rest = line.mid(kSaved.size());
                const int by = rest.indexOf(kSavedBy);
                e.changed = QDateTime::fromString(by < 0 ? rest : rest.left(by), kDateFormat);
                if (by >= 0)
                    e.changedBy = rest.mid(by + kSavedBy.size());
            } else if (line.startsWith(kVersion))
                e.version = line.mid(kVersion.size()).trimmed().toInt();
            else if (line.startsWith(kRules))
                rules << line.mid(kRules.size());
            continue;
        }
        if (line.startsWith(QLatin1Char('$'))) {
            if (line.startsWith(QStringLiteral("$§")))
                e.instruction = line.mid(2);
            else if (line.startsWith(QStringLiteral("$%")))
                e.worksheetInstruction = line.mid(2);
            else
                headings << line.mid(1);
            continue;
        }
        e.items << line;
    }
    if (e.title.isEmpty() && !headings.isEmpty())
        e.title = headings.first();
    if (e.title.isEmpty())
        e.title = QFileInfo(fileName).completeBaseName();
    if (!own || e.program == 0) {
        // A word list made for vistra-data tells its kind by its extension alone.
        const QString suffix = QFileInfo(fileName).suffix().toLower();
        const int byList = suffix == QLatin1String("re1") ? 1001 : (suffix == QLatin1String("re2") ? 1002 : 0);
        e.program = byList ? byList : kindForProgram(core::programNumberOf(fileName));
    }
    e.rules = rules.join(QLatin1Char('\n'));
    if (error) {
        if (e.program == 0 || !kindOf(e.program))
            *error = QStringLiteral("det framgår inte vilken sorts övning filen är (ingen rad \"; Sort:\", och filnamnet "
                                    "slutar inte på numret av en övning av någon sort som går att skriva här)");
        else if (e.items.isEmpty())
            *error = QStringLiteral("filen har inga uppgifter");
    }
    return e;
}

QList<layouts::Finding> check(const Exercise &e)
{
    QList<layouts::Finding> out;
    if (!kindOf(e.program)) {
        out.push_back({0, QStringLiteral("välj vilken sorts övning det är")});
        return out;
    }
    if (e.title.trimmed().isEmpty())
        out.push_back({0, QStringLiteral("övningen behöver en titel")});
    if (oneLine(e.title).startsWith(QChar(0x00A7)) /* § */ || oneLine(e.title).startsWith(QLatin1Char('%')))
        out.push_back({0, QStringLiteral("titeln får inte börja med § eller %")});
    const QByteArray source = toSource(e);
    const dataformat::Result packed = dataformat::pack(source, false);
    if (!packed.error.isEmpty()) {
        // The packer counts the lines of the whole source; the teacher counts the rows.
        static const QRegularExpression lineNo(QStringLiteral("^rad (\\d+): (.*)$"));
        const auto m = lineNo.match(packed.error);
        int firstItemLine = 0;
        const QStringList lines = QString::fromUtf8(source).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i)
            if (services::isItemLine(lines[i])) {
                firstItemLine = i + 1;
                break;
            }
        if (m.hasMatch() && firstItemLine > 0 && m.captured(1).toInt() >= firstItemLine)
            out.push_back({m.captured(1).toInt() - firstItemLine + 1, m.captured(2)});
        else
            out.push_back({0, m.hasMatch() ? m.captured(2) : packed.error});
        return out;
    }
    const dataformat::CheckResult r = dataformat::check(packed.bytes, checkName(e));
    if (!r.error.isEmpty())
        out.push_back({0, r.error});
    // Item rows by their line in the source: every item line after the headers.
    const QStringList lines = QString::fromUtf8(source).split(QLatin1Char('\n'));
    QList<int> rowOfLine(lines.size() + 2, 0);
    int row = 0;
    for (int i = 0; i < lines.size(); ++i)
        if (services::isItemLine(lines[i]))
            rowOfLine[i + 1] = ++row;
    for (const layouts::Finding &f : r.findings) {
        const int at = f.line > 0 && f.line < rowOfLine.size() ? rowOfLine[f.line] : 0;
        out.push_back({at, f.text});
    }
    return out;
}

QString sourceFolder(const QString &folder)
{
    return files::join(folder, QStringLiteral("KALLOR"));
}

QString sourcePath(const QString &folder, const QString &id)
{
    return files::join(sourceFolder(folder), id + QStringLiteral(".TXT"));
}

QString dataPath(const QString &folder, const Exercise &e)
{
    return files::join(folder, e.dataFileName());
}

QList<Exercise> list(const QString &folder, QStringList *problems)
{
    QList<Exercise> out;
    if (!files::isFolder(folder))
        return out;
    const QStringList names = QDir(folder).entryList(kDataPatterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        const QString path = files::join(folder, name);
        const services::FileRead read = services::readRegularFile(path, kMaxSourceBytes, QStringLiteral("Datafilen"));
        if (!read.ok()) {
            if (problems && !read.problem.isEmpty())
                problems->append(read.problem);
            continue;
        }
        const dataformat::Result plain = dataformat::unpack(read.bytes);
        QString error;
        Exercise e = fromSource(plain.bytes, name, &error);
        if (!plain.error.isEmpty() || !error.isEmpty()) {
            if (problems)
                problems->append(QStringLiteral("Datafilen %1 kan inte läsas: %2.")
                                     .arg(files::shown(path), plain.error.isEmpty() ? error : plain.error));
            continue;
        }
        e.id = QFileInfo(name).completeBaseName();
        out.push_back(e);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Exercise &a, const Exercise &b) { return a.title.localeAwareCompare(b.title) < 0; });
    return out;
}

bool hasExercises(const QString &folder)
{
    if (!files::isFolder(folder))
        return false;
    return !QDir(folder).entryList({QStringLiteral("EGEN*.DAT")}, QDir::Files).isEmpty();
}

Exercise load(const QString &folder, const QString &id, QString *error)
{
    const QString path = sourcePath(folder, id);
    const services::FileRead read = services::readRegularFile(path, kMaxSourceBytes, QStringLiteral("Källfilen"));
    if (!read.ok()) {
        if (error)
            *error = read.status == services::FileRead::Status::Missing
                ? QStringLiteral("Källfilen %1 finns inte. Övningen kan ha tagits bort av en annan lärare.").arg(files::shown(path))
                : read.problem;
        return {};
    }
    QString problem;
    Exercise e = fromSource(read.bytes, id + QStringLiteral(".TXT"), &problem);
    if (!problem.isEmpty() && error && !kindOf(e.program))
        *error = QStringLiteral("Källfilen %1 kan inte läsas: %2.").arg(files::shown(path), problem);
    e.id = id;
    return e;
}

SaveOutcome save(const QString &folder, Exercise &e)
{
    SaveOutcome out;
    if (!QDir().mkpath(sourceFolder(folder))) {
        out.message = QStringLiteral("Mappen %1 finns inte och kan inte skapas. Be den som sköter datorerna att skapa den "
                                     "och ge lärarna rätt att skriva i den.")
                          .arg(files::shown(sourceFolder(folder)));
        return out;
    }

    Exercise next = e;
    next.version = e.version + 1;
    next.changed = QDateTime::currentDateTime();
    next.changed.setTime(QTime(next.changed.time().hour(), next.changed.time().minute(), next.changed.time().second()));
    next.changedBy = loginName();
    if (next.author.isEmpty())
        next.author = next.changedBy;

    // A new exercise takes the first number after every one the folder has
    // held (a removed one's source keeps its number), under the lock of its own name.
    QList<QString> candidates;
    if (e.id.isEmpty()) {
        int highest = 0;
        for (const QString &dir : {folder, sourceFolder(folder)})
            for (const QString &name : QDir(dir).entryList({QStringLiteral("EGEN*")}, QDir::Files))
                highest = std::max(highest, numberOf(name));
        for (int n = highest + 1; n <= 9999 && candidates.size() < 50; ++n)
            candidates << QStringLiteral("EGEN%1-%2").arg(n, 4, 10, QLatin1Char('0')).arg(e.program);
        if (candidates.isEmpty()) {
            out.message = QStringLiteral("Mappen %1 har inga fler nummer för nya övningar.").arg(files::shown(folder));
            return out;
        }
    } else {
        candidates << e.id;
    }

    for (const QString &id : candidates) {
        next.id = id;
        bool taken = false;
        bool changed = false;
        QString dataProblem;
        services::SharedFile source(sourcePath(folder, id));
        source.setNoun(QStringLiteral("Källfilen"));
        source.setMaxBytes(kMaxSourceBytes);
        const QString problem = source.change([&](const services::SharedFile::Contents &now) -> std::optional<QByteArray> {
            if (e.id.isEmpty() && now.status != services::SharedFile::Status::Missing) {
                taken = true;
                return std::nullopt;
            }
            if (!e.id.isEmpty() && now.status == services::SharedFile::Status::Ok) {
                Exercise theirs = fromSource(now.bytes, id + QStringLiteral(".TXT"), nullptr);
                theirs.id = id;
                if (theirs.version != e.version) {
                    changed = true;
                    out.theirs = theirs;
                    return std::nullopt;
                }
            }
            // The pupils' file first: a source is never newer than what the pupils get.
            const QByteArray source = toSource(next);
            const dataformat::Result packed = dataformat::pack(source, true);
            if (!packed.error.isEmpty()) {
                dataProblem = QStringLiteral("Övningen kan inte sparas: %1.").arg(packed.error);
                return std::nullopt;
            }
            QSaveFile data(dataPath(folder, next));
            if (!data.open(QIODevice::WriteOnly) || data.write(packed.bytes) != packed.bytes.size() || !data.commit()) {
                dataProblem = QStringLiteral("Datafilen %1 kan inte sparas: %2. Övningen är inte sparad; "
                                             "kontrollera att du får skriva i mappen och att disken inte är full.")
                                  .arg(files::shown(dataPath(folder, next)), data.errorString());
                return std::nullopt;
            }
            return source;
        });
        if (taken)
            continue;
        if (changed) {
            out.kind = SaveOutcome::Kind::Changed;
            out.message = describeChanges(e, out.theirs);
            return out;
        }
        if (!dataProblem.isEmpty() || !problem.isEmpty()) {
            out.message = dataProblem.isEmpty() ? problem : dataProblem;
            return out;
        }
        e = next;
        out.kind = SaveOutcome::Kind::Saved;
        return out;
    }
    out.message = QStringLiteral("Ingen ledig filnamn hittades i mappen %1.").arg(files::shown(folder));
    return out;
}

QString remove(const QString &folder, const Exercise &e)
{
    bool changed = false;
    Exercise theirs;
    services::SharedFile source(sourcePath(folder, e.id));
    source.setNoun(QStringLiteral("Källfilen"));
    source.setMaxBytes(kMaxSourceBytes);
    QString problem = source.change([&](const services::SharedFile::Contents &now) -> std::optional<QByteArray> {
        if (now.status == services::SharedFile::Status::Ok) {
            theirs = fromSource(now.bytes, e.id + QStringLiteral(".TXT"), nullptr);
            changed = theirs.version != e.version;
        }
        return std::nullopt;
    });
    if (!problem.isEmpty())
        return problem;
    if (changed)
        return QStringLiteral("Övningen \"%1\" har sparats av %2 sedan du öppnade listan och tas inte bort. "
                              "Listan visar nu den nya versionen.")
            .arg(theirs.title, theirs.changedBy.isEmpty() ? QStringLiteral("en annan lärare") : theirs.changedBy);
    const QString data = dataPath(folder, e);
    if (QFileInfo::exists(data) && !QFile::remove(data))
        return QStringLiteral("Datafilen %1 kan inte tas bort. Kontrollera att du får skriva i mappen %2.")
            .arg(files::shown(data), files::shown(folder));
    if (QFileInfo::exists(source.path())) {
        const QString kept = source.path() + QStringLiteral(".borttagen-")
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        const QString renamed = source.renameTo(kept);
        if (!renamed.isEmpty())
            return renamed;
    }
    return {};
}

QString describeChanges(const Exercise &mine, const Exercise &theirs)
{
    QStringList parts;
    const QString who = theirs.changedBy.isEmpty() ? QStringLiteral("En annan lärare") : theirs.changedBy;
    parts << QStringLiteral("%1 sparade övningen \"%2\" %3, efter att du öppnade den. Din ändring är inte sparad över deras.")
                 .arg(who, theirs.title, theirs.changed.isValid() ? theirs.changed.toString(QStringLiteral("'kl.' HH:mm:ss")) : QString());
    QStringList diff;
    if (mine.title != theirs.title)
        diff << QStringLiteral("Titel: \"%1\"").arg(theirs.title);
    if (mine.instruction != theirs.instruction)
        diff << QStringLiteral("Instruktion: \"%1\"").arg(theirs.instruction);
    if (mine.worksheetInstruction != theirs.worksheetInstruction)
        diff << QStringLiteral("Instruktion på arbetsbladet: \"%1\"").arg(theirs.worksheetInstruction);
    if (mine.rules != theirs.rules)
        diff << QStringLiteral("Reglerna är ändrade.");
    const QSet<QString> mineSet(mine.items.begin(), mine.items.end());
    const QSet<QString> theirSet(theirs.items.begin(), theirs.items.end());
    int shown = 0;
    for (const QString &i : theirs.items)
        if (!mineSet.contains(i) && shown++ < 10)
            diff << QStringLiteral("Bara hos dem: %1").arg(i);
    for (const QString &i : mine.items)
        if (!theirSet.contains(i) && shown++ < 20)
            diff << QStringLiteral("Bara hos dig: %1").arg(i);
    if (diff.isEmpty())
        diff << QStringLiteral("Innehållet är detsamma som ditt.");
    parts << QStringLiteral("Deras version skiljer sig så här från din:\n") + diff.join(QLatin1Char('\n'));
    return parts.join(QStringLiteral("\n\n"));
}

QString rulesText(const ProgramState &s, const QString &dataFile)
{
    if (s.ownFolder.isEmpty() || !files::locate(s, QStringLiteral("DATA"), dataFile).isEmpty())
        return {};
    const QString path = files::findEntry(s.ownFolder, dataFile);
    if (path.isEmpty())
        return {};
    const services::FileRead read = services::readRegularFile(path, kMaxSourceBytes, QStringLiteral("Datafilen"));
    if (!read.ok())
        return {};
    return fromSource(dataformat::unpack(read.bytes).bytes, dataFile, nullptr).rules.trimmed();
}

void prepareToOpen(ProgramState &s, const QString &dataFile)
{
    int index = services::dataFileIndexOf(s, dataFile);
    if (index == ProgramState::kMaxDataFiles && s.dataFileCount < ProgramState::kMaxDataFiles - 1) {
        ++s.dataFileCount;
        s.dataFileTable[s.dataFileCount] = dataFile;
        index = s.dataFileCount;
    }
    s.itemCounts[index] = 0;
}

} // namespace own
