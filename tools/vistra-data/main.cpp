// vistra-data: turns a readable data file into an installed one and back, and
// checks an installed file's layout. For teachers who write their own exercises.
// For the administrator: sets the teacher's password, lists the backups of the
// results and puts one back, and writes every pupil's results as CSV.
#include "app/Configuration.h"
#include "core/ProgramState.h"
#include "diagnosis/ClassOverview.h"
#include "diagnosis/ResultFile.h"
#include "diagnosis/TeacherPassword.h"
#include "services/DataFileFormat.h"
#include "services/FileLocation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <grp.h>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#ifndef VISTRA_SYSTEM_CONFIG
// Builds that don't define this pass an empty system path to the configuration search, so only the
// explicit path, the environment variable and the program's folder take part.
#define VISTRA_SYSTEM_CONFIG ""
#endif

namespace {

// Exit codes: 0 means success, kFindings means `check` reported layout findings, and kBadInput
// covers every usage, input or write error.
constexpr int kFindings = 1;
constexpr int kBadInput = 2;

// Writes one message and always ends it with a newline; the explicit byte count writes the
// local-encoded text exactly as converted.
void say(FILE *to, const QString &text)
{
    const QByteArray b = text.toLocal8Bit();
    std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), to);
    std::fputc('\n', to);
}

// Every error goes to stderr with the tool's prefix, so callers can write `return fail(...)` to
// exit with kBadInput.
int fail(const QString &text)
{
    say(stderr, QStringLiteral("vistra-data: ") + text);
    return kBadInput;
}

// The text lists every verb that main accepts. Any unknown verb or wrong argument count ends here.
int usage()
{
    say(stderr, QStringLiteral(
        "Användning:\n"
        "  vistra-data pack KÄLLA MÅL   läsbar fil (UTF-8) till installerad datafil\n"
        "  vistra-data unpack FIL       installerad datafil som läsbar text på standard ut\n"
        "  vistra-data check FIL        granska en installerad datafils uppställning\n"
        "  vistra-data teacher-password [--carry-over]\n"
        "                               sätt lärarlösenordet (som root eller lärare i gruppen vistra-larare);\n"
        "                               --carry-over för över lösenordet ur en gammal BRL45444.DOT\n"
        "  vistra-data backups          lista säkerhetskopiorna av diagnosfilen\n"
        "  vistra-data restore [KOPIA]  lägg tillbaka en säkerhetskopia (den senaste hela när ingen anges)\n"
        "  vistra-data results [FIL]    alla elevers diagnosresultat som CSV för kalkylprogram på standard ut\n"
        "                               (FIL: diagnosfilen eller dess mapp; utan FIL den som Brlconf.Ini anger)\n"
        "Före kommandot kan --config FIL välja en annan Brlconf.Ini."));
    return kBadInput;
}

// The configuration the program itself would read.
ProgramState configured(const QString &explicitPath)
{
    // The configuration file is found from the same four sources the program uses, so
    // administrators see the same folders the program would.
    config::Location where;
    where.explicitPath = explicitPath;
    where.environment = qEnvironmentVariable("VISTRA_CONFIG");
    where.programDir = QCoreApplication::applicationDirPath();
    where.systemPath = QStringLiteral(VISTRA_SYSTEM_CONFIG);
    ProgramState s;
    // The configuration is read into a default ProgramState; commands that need folders, such as
    // diagnosisFolder, take them from here.
    config::readConfiguration(s, config::IniFile::load(config::findConfiguration(where)));
    return s;
}

// A line typed without echo on a terminal; a plain line from a pipe.
bool readSecret(const QString &prompt, QString &line)
{
    const bool terminal = ::isatty(STDIN_FILENO) != 0;
    // The original terminal settings are only filled and restored when stdin is a terminal.
    termios old{};
    if (terminal) {
        say(stderr, prompt);
        ::tcgetattr(STDIN_FILENO, &old);
        termios quiet = old;
        // Only ECHO is cleared, so canonical line input stays on and getline still waits for
        // Enter.
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string text;
    // getline fails at end of input with nothing read, for example an empty pipe. The caller
    // treats that as no password.
    const bool got = static_cast<bool>(std::getline(std::cin, text));
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &old);
        // The newline replaces the Enter key that was not echoed, so the next message starts on
        // its own line.
        std::fputc('\n', stderr);
    }
    line = QString::fromLocal8Bit(text.c_str());
    return got;
}

// Sets the password either from stdin or by carrying over the record in the old file. It writes
// the new file, hands ownership to the teachers' group when run as root, and removes the old file
// only after a carry-over.
int teacherPassword(const ProgramState &s, bool carryOver)
{
    const QString path = diagnosis::teacherPasswordFile(s);
    if (path.isEmpty())
        return fail(QStringLiteral("ingen Brlconf.Ini hittades; ange den med --config FIL"));
    QString password;
    if (carryOver) {
        const QString old = diagnosis::oldTeacherPasswordFile(s);
        QFile f(old);
        if (old.isEmpty() || !f.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("det finns ingen BRL45444.DOT i %1").arg(files::shown(s.diagnosisFolder)));
        // At most the first 1024 bytes of the old file are given to the record parser.
        if (!diagnosis::readTeacherPasswordRecord(f.read(1024), password))
            return fail(QStringLiteral("%1 är skadad; sätt ett nytt lösenord utan --carry-over").arg(files::shown(old)));
    } else {
        QString again;
        if (!readSecret(QStringLiteral("Nytt lärarlösenord: "), password) || password.isEmpty())
            return fail(QStringLiteral("inget lösenord angavs"));
        // A second entry is asked for only on a terminal. From a pipe, one line is enough, so a
        // script can set the password.
        if (::isatty(STDIN_FILENO) && (!readSecret(QStringLiteral("Samma lösenord en gång till: "), again) || again != password))
            return fail(QStringLiteral("lösenorden var inte lika; inget ändrades"));
    }
    const QString why = diagnosis::writeTeacherPasswordFile(path, password);
    if (!why.isEmpty())
        return fail(why);
    // The teachers' group may change it from the program; pupils only read it.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    // Only root may change owners. For other users the file keeps the caller's ownership, and a
    // missing teachers' group skips this step silently.
    if (::geteuid() == 0)
        if (const group *g = ::getgrnam(diagnosis::kTeachersGroup)) {
            // Mode 02775 sets the setgid bit, so files created later in the folder inherit the
            // teachers' group. The group can write and others can read. The mode is only applied
            // if the group change succeeded.
            if (::chown(folder.constData(), 0, g->gr_gid) == 0)
                ::chmod(folder.constData(), 02775);
            // A failed group change on the file itself is only a warning. The password has already
            // been saved and the exit code stays 0.
            if (::chown(QFile::encodeName(path).constData(), 0, g->gr_gid) != 0)
                say(stderr, QStringLiteral("vistra-data: gruppen kunde inte sättas på %1").arg(files::shown(path)));
        }
    if (carryOver) {
        QFile::remove(diagnosis::oldTeacherPasswordFile(s));
        say(stdout, QStringLiteral("Lärarlösenordet är överfört till %1; den gamla filen är borttagen.").arg(files::shown(path)));
    } else {
        say(stdout, QStringLiteral("Lärarlösenordet är sparat i %1.").arg(files::shown(path)));
    }
    return 0;
}

int listBackups(const ProgramState &s)
{
    const std::vector<diagnosis::ResultBackup> backups = diagnosis::ResultFile(s.diagnosisFolder).backups();
    if (backups.empty()) {
        say(stdout, QStringLiteral("Inga säkerhetskopior i %1.").arg(files::shown(s.diagnosisFolder)));
        return 0;
    }
    // Each backup prints as its timestamp, then its pupil count right-aligned to five places, or
    // "skadad" when it is not whole, then its path.
    for (const diagnosis::ResultBackup &b : backups)
        say(stdout, QStringLiteral("%1  %2  %3")
                        .arg(b.made.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                             b.whole ? QStringLiteral("%1 elever").arg(b.pupils, 5) : QStringLiteral("   skadad"), files::shown(b.path)));
    return 0;
}

int restoreBackup(const ProgramState &s, QString chosen)
{
    diagnosis::ResultFile file(s.diagnosisFolder);
    if (chosen.isEmpty()) {
        // Without an argument, the first backup in backups() order that is whole and holds at
        // least one pupil is chosen. Empty whole backups are skipped.
        for (const diagnosis::ResultBackup &b : file.backups())
            if (b.whole && b.pupils > 0) {
                chosen = b.path;
                break;
            }
        if (chosen.isEmpty())
            return fail(QStringLiteral("det finns ingen hel säkerhetskopia i %1").arg(files::shown(s.diagnosisFolder)));
    } else if (!chosen.contains(QLatin1Char('/'))) {
        chosen = files::join(s.diagnosisFolder, chosen);
    }
    const QString why = file.restore(chosen, QDateTime::currentDateTime());
    if (!why.isEmpty())
        return fail(why);
    say(stdout, QStringLiteral("%1 är tillbaka som %2.").arg(files::shown(chosen), files::shown(file.path())));
    return 0;
}

// Every pupil's results as the class overview exports them, for an administrator's scripts.
int results(const ProgramState &s, const QString &given)
{
    QString path = given;
    // An explicit file is used directly. A folder, or no argument, is resolved through ResultFile
    // to the results file inside it, with the configured diagnosis folder as the default.
    if (path.isEmpty() || files::isFolder(path))
        path = diagnosis::ResultFile(path.isEmpty() ? s.diagnosisFolder : path).path();
    const diagnosis::ClassResults read = diagnosis::readClassResults(path);
    if (read.status != diagnosis::ClassResults::Status::Ok)
        return fail(read.problem);
    // These are pointers into read.rows, valid only while `read` lives. Damaged rows are still
    // exported and are only reported on stderr.
    std::vector<const diagnosis::OverviewRow *> rows;
    rows.reserve(read.rows.size());
    for (const diagnosis::OverviewRow &row : read.rows) {
        rows.push_back(&row);
        if (row.damaged())
            say(stderr, QStringLiteral("vistra-data: %1: post %2 är skadad: %3").arg(files::shown(path)).arg(row.recordNumber).arg(row.damage));
    }
    const QByteArray csv = diagnosis::classOverviewCsv(rows);
    // Both a short write and a failed flush count as failure, so a truncated CSV never ends with
    // exit code 0.
    if (std::fwrite(csv.constData(), 1, static_cast<size_t>(csv.size()), stdout) != static_cast<size_t>(csv.size())
        || std::fflush(stdout) != 0)
        return fail(QStringLiteral("kunde inte skriva till standard ut"));
    return 0;
}

// Reads a whole file, or says why it cannot.
bool readFile(const QString &path, QByteArray &bytes, QString &why)
{
    // Missing paths and folders are reported separately before opening, giving clearer messages
    // than QFile's error text.
    const QFileInfo info(path);
    if (!info.exists()) {
        why = QStringLiteral("%1 finns inte").arg(path);
        return false;
    }
    if (info.isDir()) {
        why = QStringLiteral("%1 är en katalog, inte en fil").arg(path);
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("kan inte läsa %1: %2").arg(path, f.errorString());
        return false;
    }
    bytes = f.readAll();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The program name is dropped, so args[0] is either `--config` or the verb.
    QStringList args = QCoreApplication::arguments().mid(1);
    QString configPath;
    // `--config` is recognised only before the verb and only when a value follows it. A lone
    // `--config` becomes the verb and leads to the usage text.
    if (args.size() >= 2 && args[0] == QLatin1String("--config")) {
        configPath = args[1];
        args = args.mid(2);
    }
    if (args.isEmpty())
        return usage();
    const QString verb = args[0];
    QByteArray bytes;
    QString why;

    if (verb == QLatin1String("pack") && args.size() == 3) {
        if (!readFile(args[1], bytes, why))
            return fail(why);
        // The flag passed to pack is the negation of isPlainTextFile applied to the target's name,
        // so the output form depends on where it is installed.
        const auto r = dataformat::pack(bytes, !dataformat::isPlainTextFile(args[2]));
        if (!r.error.isEmpty())
            return fail(args[1] + QStringLiteral(": ") + r.error);
        // QSaveFile replaces the target only on commit(). A failed read, pack or write leaves any
        // existing installed file untouched.
        QSaveFile out(args[2]);
        if (!out.open(QIODevice::WriteOnly) || out.write(r.bytes) != r.bytes.size() || !out.commit())
            return fail(QStringLiteral("kan inte skriva %1: %2").arg(args[2], out.errorString()));
        return 0;
    }
    if (verb == QLatin1String("unpack") && args.size() == 2) {
        if (!readFile(args[1], bytes, why))
            return fail(why);
        const auto r = dataformat::unpack(bytes);
        if (!r.error.isEmpty())
            return fail(args[1] + QStringLiteral(": ") + r.error);
        // The unpacked bytes go to stdout as they are, with no newline added, so they can be
        // redirected into a file and packed again.
        std::fwrite(r.bytes.constData(), 1, static_cast<size_t>(r.bytes.size()), stdout);
        return 0;
    }
    if (verb == QLatin1String("check") && args.size() == 2) {
        if (!readFile(args[1], bytes, why))
            return fail(why);
        const auto r = dataformat::check(bytes, args[1]);
        if (!r.error.isEmpty())
            return fail(args[1] + QStringLiteral(": ") + r.error);
        for (const auto &f : r.findings)
            say(stdout, QStringLiteral("%1:%2: %3").arg(args[1]).arg(f.line).arg(f.text));
        return r.findings.isEmpty() ? 0 : kFindings;
    }
    // The only second argument accepted is exactly `--carry-over`. Anything else falls through to
    // the usage text.
    if (verb == QLatin1String("teacher-password") && args.size() <= 2
        && (args.size() == 1 || args[1] == QLatin1String("--carry-over")))
        return teacherPassword(configured(configPath), args.size() == 2);
    if (verb == QLatin1String("backups") && args.size() == 1)
        return listBackups(configured(configPath));
    if (verb == QLatin1String("results") && args.size() <= 2)
        return results(args.size() == 2 ? ProgramState() : configured(configPath), args.value(1));
    if (verb == QLatin1String("restore") && args.size() <= 2)
        return restoreBackup(configured(configPath), args.value(1));
    // Unknown verbs and wrong argument counts for known verbs both print the usage text and exit
    // with kBadInput.
    return usage();
}
