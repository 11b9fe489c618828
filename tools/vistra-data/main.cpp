// vistra-data: turns a readable data file into an installed one and back, and
// checks an installed file's layout. For teachers who write their own exercises.
#include "services/DataFileFormat.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace {

constexpr int kFindings = 1;
constexpr int kBadInput = 2;

void say(FILE *to, const QString &text)
{
    const QByteArray b = text.toLocal8Bit();
    std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), to);
    std::fputc('\n', to);
}

int fail(const QString &text)
{
    say(stderr, QStringLiteral("vistra-data: ") + text);
    return kBadInput;
}

int usage()
{
    say(stderr, QStringLiteral(
        "Användning:\n"
        "  vistra-data pack KÄLLA MÅL   läsbar fil (UTF-8) till installerad datafil\n"
        "  vistra-data unpack FIL       installerad datafil som läsbar text på standard ut\n"
        "  vistra-data check FIL        granska en installerad datafils uppställning"));
    return kBadInput;
}

// Reads a whole file, or says why it cannot.
bool readFile(const QString &path, QByteArray &bytes, QString &why)
{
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
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString verb = args[0];
    QByteArray bytes;
    QString why;

    if (verb == QLatin1String("pack") && args.size() == 3) {
        if (!readFile(args[1], bytes, why))
            return fail(why);
        const auto r = dataformat::pack(bytes, !dataformat::isPlainTextFile(args[2]));
        if (!r.error.isEmpty())
            return fail(args[1] + QStringLiteral(": ") + r.error);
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
    return usage();
}
