// What a pupil can put in the shared folders in place of each shared file: a
// link to a teacher's file, a link to /dev/zero, a named pipe, a folder, a file
// far larger than any the program writes. Each
// reader and writer of the program refuses it in a moment, says so, and
// writes nothing anywhere: neither through the link nor over the thing.
#include "FinishesWithin.h"
#include "TestSupport.h"
#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "diagnosis/ResultFile.h"
#include "diagnosis/TeacherPassword.h"
#include "games/RecordTable.h"
#include "games/XactLadder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kLargeFile = qint64(113) * 371280; // about 40 MB

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(4096) : QByteArray();
}

// Puts `what` at `path`; the teacher's own file is `victim`.
bool plant(const QString &what, const QString &path, const QString &victim)
{
    if (what == QLatin1String("link to the teacher's file"))
        return QFile::link(victim, path);
    if (what == QLatin1String("link to /dev/zero"))
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (what == QLatin1String("named pipe"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0;
    if (what == QLatin1String("file too large")) {
        // Sparse: it costs no disk, and no reader may read it whole. A whole number of
        // records of every file (336, 260 and 34 bytes), so that only its size is wrong.
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.resize(kLargeFile);
    }
    return QDir().mkpath(path); // a folder
}

} // namespace

class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void eachSharedFileRefusesWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("what");
        for (const char *file : {"RDIAG.DIA", "Lararlosen", "BRL1000.BRR", "RXACT.STE"})
            for (const char *what : {"link to the teacher's file", "link to /dev/zero", "named pipe", "folder", "file too large"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(file), QLatin1String(what))))
                    << QString::fromLatin1(file) << QString::fromLatin1(what);
    }
    void eachSharedFileRefusesWhatIsNotAFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, what);
        QTemporaryDir dir;
        const QString shared = dir.path() + QStringLiteral("/RESULTAT");
        const QString teacher = dir.path() + QStringLiteral("/teacher");
        QDir().mkpath(shared);
        QDir().mkpath(teacher);
        const QString victim = teacher + QStringLiteral("/own.txt");
        QFile own(victim);
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("the teacher's own file");
        own.close();

        ProgramState s;
        s.diagnosisFolder = shared;
        // The teacher's password lies beside the configuration, in a folder of its own.
        s.configurationFile = dir.path() + QStringLiteral("/etc/Brlconf.Ini");
        const QString path = file == QLatin1String("Lararlosen") ? diagnosis::teacherPasswordFile(s) : shared + QLatin1Char('/') + file;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QVERIFY(plant(what, path, victim));

        QString read, written;
        const bool inTime = finishesWithin(
            5000,
            [&] {
                if (file == QLatin1String("RDIAG.DIA")) {
                    read = diagnosis::ResultFile(shared).read().problem;
                    diagnosis::PupilRecord p = diagnosis::freshPupil();
                    p.name = QStringLiteral("Kim");
                    written = diagnosis::ResultFile(shared).save(p);
                } else if (file == QLatin1String("Lararlosen")) {
                    read = diagnosis::checkTeacherPassword(s, QStringLiteral("x")).problem;
                    written = diagnosis::writeTeacherPasswordFile(path, QStringLiteral("ny"));
                } else if (file == QLatin1String("BRL1000.BRR")) {
                    games::RecordEntry e;
                    e.name = QStringLiteral("Kim");
                    e.score = 7;
                    written = games::enterRecord(path, e, false);
                    read = written;
                } else {
                    games::loadLevel(path, QStringLiteral("Kim"), 10, &read);
                    written = games::saveLevel(path, QStringLiteral("Kim"), 5);
                }
            },
            {path});
        QVERIFY2(inTime, "a reader or writer waited on what a pupil put there");
        QVERIFY2(!read.isEmpty(), "what is not a file must be told");
        QVERIFY2(!written.isEmpty(), "a save over what is not a file must be refused and told");
        QVERIFY2(read.contains(QDir::toNativeSeparators(path)) || written.contains(QDir::toNativeSeparators(path)),
                 qPrintable(read + QStringLiteral(" | ") + written));
        QCOMPARE(bytesOf(victim), QByteArray("the teacher's own file"));
        // The thing is still what the pupil put there: not replaced, not grown.
        const QFileInfo after(path);
        if (what.startsWith(QLatin1String("link")))
            QVERIFY(after.isSymLink());
        else if (what == QLatin1String("folder"))
            QVERIFY(after.isDir());
        else if (what == QLatin1String("file too large"))
            QCOMPARE(after.size(), kLargeFile);
        QCOMPARE(QFileInfo(QStringLiteral("/dev/zero")).isFile(), false);
        // Nothing else was left behind in the folder.
        QStringList left = QDir(QFileInfo(path).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        left.removeAll(QFileInfo(path).fileName());
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral(", "))));
    }
};

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
