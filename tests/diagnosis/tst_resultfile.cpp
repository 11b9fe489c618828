// The result file RDIAG.DIA and the teacher password file: what a save, a
// removal and an archiving leave on disk, byte for byte.
#include "TestSupport.h"
#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "diagnosis/PupilRecordFile.h"
#include "diagnosis/ResultFile.h"
#include "diagnosis/TeacherPassword.h"
#include "services/Cp1252.h"
#include "services/Scrambling.h"
#include "services/SharedFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QFile>
#include <QtTest>

#include <unistd.h>

using namespace diagnosis;

namespace {

QString u8(const char *text) { return QString::fromUtf8(text); }

PupilRecord pupil(const QString &name, int firstScore = 0, const QString &password = {})
{
    PupilRecord r;
    r.name = name;
    r.password = password;
    r.score[1] = firstScore;
    r.state[1] = firstScore >= kPassMark ? Test : Begin;
    r.setMoment(1, QDateTime(QDate(2026, 3, 5), QTime(14, 7)));
    return r;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes a folder refuse new files for the life of a scope: write permission
// off, or, for root, whom permissions do not stop, the immutable attribute.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &folder) : folder_(folder)
    {
        if (geteuid() != 0) {
            made_ = QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            return;
        }
        made_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder_}) == 0;
        immutable_ = made_;
    }
    ~ReadOnlyFolder()
    {
        if (immutable_)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder_});
        else if (made_)
            QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool made() const { return made_; }

private:
    QString folder_;
    bool made_ = false;
    bool immutable_ = false;
};

} // namespace

class TestResultFile : public QObject, public TestFixture
{
    Q_OBJECT

    QString folder() const { return s->DiagnosisFolder; }
    QString resultPath() const { return folder() + QStringLiteral("/RDIAG.DIA"); }

    // A result file of these pupils, the i-th with score i + 1 in slot 1.
    QByteArray writeResults(const QStringList &names, const QString &fileName = QStringLiteral("RDIAG.DIA"))
    {
        QByteArray bytes;
        for (int i = 0; i < names.size(); ++i)
            bytes += recordBytes(pupil(names[i], i + 1));
        tree->writeBytes(QStringLiteral("RESULTAT/") + fileName, bytes);
        return bytes;
    }

    QStringList storedNames() const
    {
        QStringList names;
        for (const PupilRecord &r : ResultFile(folder()).read().records)
            names << r.name;
        return names;
    }

    QStringList folderEntries() const
    {
        return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

private slots:
    void init()
    {
        freshFixture();
        s->DiagnosisFolder = tree->path(QStringLiteral("RESULTAT"));
        s->DataFolder = tree->path(QStringLiteral("data"));
        s->ProgramFolder = tree->path(QStringLiteral("program"));
        QDir().mkpath(s->DiagnosisFolder);
    }

    void namesMatchWhateverTheirCase_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("ascii") << "kim" << "KIM" << true;
        QTest::newRow("å ä ö") << u8("åsa älg öst") << u8("ÅSA ÄLG ÖST") << true;
        QTest::newRow("ë ÿ") << u8("zoë ÿ") << u8("ZOË Ÿ") << true;
        QTest::newRow("a is not ä") << "Arla" << u8("Ärla") << false;
        QTest::newRow("a blank counts") << "Bo" << "Bo " << false;
    }
    void namesMatchWhateverTheirCase()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(sameName(a, b), same);
        QCOMPARE(sameName(b, a), same);
    }

    void saveReplacesOrAppends_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("replacedAt"); // -1: appended
        QTest::newRow("first pupil") << QStringList{} << "Kim" << QStringList{"Kim"} << -1;
        QTest::newRow("new pupil at the end") << QStringList{"Anna", "Bo"} << "Cia" << QStringList{"Anna", "Bo", "Cia"} << -1;
        QTest::newRow("same name in place") << QStringList{"Anna", "Bo", "Cia"} << "Bo" << QStringList{"Anna", "Bo", "Cia"} << 1;
        QTest::newRow("other case, new spelling kept") << QStringList{"Anna", "Bo"} << "ANNA" << QStringList{"ANNA", "Bo"} << 0;
        QTest::newRow("å matches Å") << QStringList{"Bo", u8("åsa öberg")} << u8("ÅSA ÖBERG") << QStringList{"Bo", u8("ÅSA ÖBERG")} << 1;
        QTest::newRow("a does not match ä") << QStringList{u8("Ärla")} << "Arla" << QStringList{u8("Ärla"), "Arla"} << -1;
        QTest::newRow("empty names left alone") << QStringList{"", "Bo", ""} << "Kim" << QStringList{"", "Bo", "", "Kim"} << -1;
    }
    void saveReplacesOrAppends()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, saved);
        QFETCH(QStringList, after);
        QFETCH(int, replacedAt);
        const QByteArray old = before.isEmpty() ? QByteArray() : writeResults(before);

        ResultFile file(folder());
        QCOMPARE(file.save(pupil(saved, 17, QStringLiteral("pw"))), QString());

        QCOMPARE(storedNames(), after);
        const QByteArray now = fileBytes(resultPath());
        const int savedAt = replacedAt >= 0 ? replacedAt : int(after.size()) - 1;
        QCOMPARE(now.mid(savedAt * kRecordSize, kRecordSize), recordBytes(pupil(saved, 17, QStringLiteral("pw"))));
        // Every other record is exactly as it was.
        for (int i = 0; i < before.size(); ++i)
            if (i != savedAt)
                QCOMPARE(now.mid(i * kRecordSize, kRecordSize), old.mid(i * kRecordSize, kRecordSize));
        QCOMPARE(folderEntries(), QStringList{"RDIAG.DIA"}); // no lock, no scratch file left
    }

    void fileIsFoundWhateverItsCase()
    {
        writeResults({"Anna"}, QStringLiteral("rdiag.dia"));
        ResultFile file(folder());
        QCOMPARE(file.path(), folder() + QStringLiteral("/rdiag.dia"));
        QCOMPARE(file.save(pupil("Bo")), QString());
        QCOMPARE(folderEntries(), QStringList{"rdiag.dia"});
        QCOMPARE(storedNames(), (QStringList{"Anna", "Bo"}));
    }

    void removeTakesExactNamesOnly()
    {
        writeResults({"Anna", "", "Bo", "", "anna", "Anna"});
        const QByteArray before = fileBytes(resultPath());
        QCOMPARE(ResultFile(folder()).remove(QStringLiteral("Anna")), QString());
        QCOMPARE(storedNames(), (QStringList{"", "Bo", "", "anna"}));
        const QByteArray after = fileBytes(resultPath());
        QCOMPARE(after.mid(0, kRecordSize), before.mid(1 * kRecordSize, kRecordSize));
        QCOMPARE(after.mid(3 * kRecordSize, kRecordSize), before.mid(4 * kRecordSize, kRecordSize));
        QCOMPARE(folderEntries(), QStringList{"RDIAG.DIA"});
    }

    void removeOfNobodyWritesNothing()
    {
        writeResults({"Anna", "", "Bo"});
        const QByteArray before = fileBytes(resultPath());
        const QDateTime modified = QFileInfo(resultPath()).lastModified();
        QTest::qWait(20);
        QCOMPARE(ResultFile(folder()).remove(QStringLiteral("Cia")), QString());
        QCOMPARE(ResultFile(folder()).remove(QString()), QString());
        QCOMPARE(fileBytes(resultPath()), before);
        QCOMPARE(QFileInfo(resultPath()).lastModified(), modified);
        QCOMPARE(folderEntries(), QStringList{"RDIAG.DIA"});
    }

    void removeWithoutFileSaysSo()
    {
        const QString message = ResultFile(folder()).remove(QStringLiteral("Anna"));
        QCOMPARE(message, u8("Diagnosfilen ") + QDir::toNativeSeparators(resultPath()) + u8(" saknas eller är felaktig"));
        QCOMPARE(folderEntries(), QStringList());
    }

    void archiveStampIsTenDigits_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("stamp");
        QTest::newRow("example") << QDateTime(QDate(2004, 3, 5), QTime(14, 7, 59)) << "0403051407";
        QTest::newRow("midnight of a new century") << QDateTime(QDate(2000, 1, 1), QTime(0, 0)) << "0001010000";
        QTest::newRow("year end") << QDateTime(QDate(2026, 12, 31), QTime(23, 59)) << "2612312359";
    }
    void archiveStampIsTenDigits()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, stamp);
        QCOMPARE(ArchiveStamp(moment), stamp);
    }

    void archiveRenamesAndASecondInTheSameMinuteFails()
    {
        const QByteArray first = writeResults({"Anna", "Bo"});
        ResultFile file(folder());
        QString archived;
        QCOMPARE(file.archive(QDateTime(QDate(2004, 3, 5), QTime(14, 7, 3)), &archived), QString());
        QCOMPARE(archived, folder() + QStringLiteral("/BR0403051407.DIS"));
        QCOMPARE(fileBytes(archived), first);
        QVERIFY(!QFileInfo::exists(resultPath()));
        QCOMPARE(file.read().status, services::SharedFile::Status::Missing);

        // The next save starts a new file; archiving it in the same minute must not lose either.
        QCOMPARE(file.save(pupil("Cia", 5)), QString());
        const QByteArray second = fileBytes(resultPath());
        QString again = QStringLiteral("untouched");
        const QString message = file.archive(QDateTime(QDate(2004, 3, 5), QTime(14, 7, 48)), &again);
        QVERIFY2(message.contains(QStringLiteral("BR0403051407.DIS")) && message.contains(u8("finns redan")), qPrintable(message));
        QCOMPARE(again, QStringLiteral("untouched"));
        QCOMPARE(fileBytes(resultPath()), second);
        QCOMPARE(fileBytes(archived), first);
        QCOMPARE(folderEntries(), (QStringList{"BR0403051407.DIS", "RDIAG.DIA"}));

        // A minute later it works.
        QCOMPARE(file.archive(QDateTime(QDate(2004, 3, 5), QTime(14, 8)), &again), QString());
        QCOMPARE(fileBytes(again), second);
    }

    void archiveWithoutFileSaysSo()
    {
        const QString message = ResultFile(folder()).archive(QDateTime(QDate(2004, 3, 5), QTime(14, 7)));
        QCOMPARE(message, u8("Diagnosfilen ") + QDir::toNativeSeparators(resultPath()) + u8(" saknas eller är felaktig"));
        QCOMPARE(folderEntries(), QStringList());
    }

    void loadPupilTakesTheStoredRecordWhateverTheCase()
    {
        QByteArray bytes = recordBytes(pupil("Bo", 3));
        PupilRecord asa = pupil(u8("Åsa Öberg"), 16, QStringLiteral("hemlig"));
        asa.score[20] = 12;
        asa.state[20] = Practise;
        bytes += recordBytes(asa);
        tree->writeBytes(QStringLiteral("RESULTAT/RDIAG.DIA"), bytes);

        QCOMPARE(LoadPupil(*s, u8("åsa öberg")), QStringLiteral("hemlig"));
        QCOMPARE(s->CurrentPupil.name, u8("åsa öberg")); // the name given replaces the stored one
        QCOMPARE(s->CurrentPupil.score[1], 16);
        QCOMPARE(s->CurrentPupil.score[20], 12);
        QCOMPARE(int(s->CurrentPupil.state[20]), int(Practise));
        QCOMPARE(s->CurrentPupil.password, QStringLiteral("hemlig"));
    }

    void loadPupilOfAnUnknownNameIsAFreshRecord_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("not in the file") << true;
        QTest::newRow("no file") << false;
    }
    void loadPupilOfAnUnknownNameIsAFreshRecord()
    {
        QFETCH(bool, fileExists);
        if (fileExists)
            writeResults({"Anna", "Bo"});
        s->CurrentPupil = pupil("Someone else", 20, QStringLiteral("x"));
        const QString longName = QStringLiteral("Abcdefghij Klmnopqrst Uvw"); // 25 characters
        QCOMPARE(LoadPupil(*s, longName), QString());
        QCOMPARE(s->CurrentPupil.name, longName.left(21));
        QCOMPARE(s->CurrentPupil.password, QString());
        QCOMPARE(s->CurrentPupil.score[1], 0);
        QCOMPARE(int(s->CurrentPupil.state[2]), int(Wait));
        QCOMPARE(int(s->CurrentPupil.state[1]), int(Begin));
    }

    void pupilExistsLoadsNothing()
    {
        writeResults({"Anna", u8("Örjan")});
        s->CurrentPupil = pupil("Kept", 9, QStringLiteral("pw"));
        QVERIFY(PupilExists(*s, u8("ÖRJAN")));
        QCOMPARE(s->CurrentPupil.name, u8("ÖRJAN"));
        QCOMPARE(s->CurrentPupil.score[1], 9); // not loaded: what was there stays
        QCOMPARE(s->CurrentPupil.password, QStringLiteral("pw"));

        QVERIFY(!PupilExists(*s, QStringLiteral("Orjan")));
        QCOMPARE(s->CurrentPupil.name, QStringLiteral("Orjan"));
        QCOMPARE(s->CurrentPupil.score[1], 0);
        QCOMPARE(s->CurrentPupil.password, QString());
        QCOMPARE(int(s->CurrentPupil.state[16]), int(Wait));
    }


    // Files that are not what they should be.

    void brokenFilesAreNeverOverwritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray two = recordBytes(pupil("Anna", 3)) + recordBytes(pupil("Bo", 4));
        QByteArray random(1000, '\0');
        QRandomGenerator generator(7);
        for (char &c : random)
            c = static_cast<char>(generator.bounded(256));
        QTest::newRow("one byte") << QByteArray("A");
        QTest::newRow("a record and a half") << two.left(kRecordSize + kRecordSize / 2);
        QTest::newRow("a byte short") << two.left(two.size() - 1);
        QTest::newRow("a byte too many") << two + QByteArray(1, '\0');
        QTest::newRow("random bytes") << random;
    }
    void brokenFilesAreNeverOverwritten()
    {
        QFETCH(QByteArray, bytes);
        tree->writeBytes(QStringLiteral("RESULTAT/RDIAG.DIA"), bytes);
        const QString shown = QDir::toNativeSeparators(resultPath());
        ResultFile file(folder());

        const ResultFile::Pupils pupils = file.read();
        QCOMPARE(pupils.status, services::SharedFile::Status::Broken);
        QVERIFY(pupils.records.empty());
        QVERIFY2(pupils.problem.startsWith(u8("Diagnosfilen ") + shown + u8(" är skadad (fel längd")), qPrintable(pupils.problem));
        QVERIFY2(pupils.problem.contains(u8("skrivs inte över")), qPrintable(pupils.problem));

        const QString saved = file.save(pupil("Anna", 20));
        QCOMPARE(saved, u8("Resultatet sparades inte: d") + pupils.problem.mid(1));
        const QString removed = file.remove(QStringLiteral("Anna"));
        QCOMPARE(removed, u8("Diagnosen togs inte bort: d") + pupils.problem.mid(1));
        QCOMPARE(fileBytes(resultPath()), bytes);
        QCOMPARE(folderEntries(), QStringList{"RDIAG.DIA"});

        QCOMPARE(LoadPupil(*s, QStringLiteral("Anna")), QString());
        QCOMPARE(s->CurrentPupil.score[1], 0);
        QVERIFY(!PupilExists(*s, QStringLiteral("Anna")));

        // The teacher's way out: the whole file goes to the archive as it is.
        QString archived;
        QCOMPARE(file.archive(QDateTime(QDate(2026, 1, 2), QTime(8, 0)), &archived), QString());
        QCOMPARE(fileBytes(archived), bytes);
        QCOMPARE(file.save(pupil("Anna", 20)), QString());
        QCOMPARE(storedNames(), QStringList{"Anna"});
    }

    void emptyFileHoldsNobody()
    {
        tree->writeBytes(QStringLiteral("RESULTAT/RDIAG.DIA"), QByteArray());
        QVERIFY(QFileInfo::exists(resultPath()));
        ResultFile file(folder());
        QCOMPARE(file.read().status, services::SharedFile::Status::Ok);
        QVERIFY(file.read().records.empty());
        QVERIFY(!PupilExists(*s, QStringLiteral("Kim")));
        QCOMPARE(file.save(pupil("Kim", 2)), QString());
        QCOMPARE(fileBytes(resultPath()), recordBytes(pupil("Kim", 2)));
    }

    void strangeRecordsPassThroughUntouched()
    {
        // Whole records of random bytes: names of any length byte, states and dates out of range.
        QByteArray garbage(3 * kRecordSize, '\0');
        QRandomGenerator generator(11);
        for (char &c : garbage)
            c = static_cast<char>(generator.bounded(256));
        garbage[0] = char(255);
        garbage[kRecordSize] = char(0);
        tree->writeBytes(QStringLiteral("RESULTAT/RDIAG.DIA"), garbage);

        ResultFile file(folder());
        const ResultFile::Pupils pupils = file.read();
        QCOMPARE(pupils.status, services::SharedFile::Status::Ok);
        QCOMPARE(int(pupils.records.size()), 3);
        QCOMPARE(pupils.records[0].name.size(), kNameLength);
        QCOMPARE(pupils.records[1].name, QString());
        QCOMPARE(file.save(pupil("Kim", 2)), QString());
        QCOMPARE(fileBytes(resultPath()), garbage + recordBytes(pupil("Kim", 2)));
        QCOMPARE(file.remove(QStringLiteral("Kim")), QString());
        QCOMPARE(fileBytes(resultPath()), garbage); // the nameless record stays
    }

    void namesThatFillTheirArea_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("lengthByte"); // of the stored name, 21 or more
        const QString full = QStringLiteral("Abcdefghij Klmnopqrst"); // 21 characters
        QTest::newRow("the same 21 characters") << full << 21;
        QTest::newRow("another case") << full.toUpper() << 21;
        QTest::newRow("a longer name cut to the same") << full + QStringLiteral("uvw") << 21;
        QTest::newRow("a length byte past the area") << full << 255;
    }
    void namesThatFillTheirArea()
    {
        QFETCH(QString, saved);
        QFETCH(int, lengthByte);
        const QString full = QStringLiteral("Abcdefghij Klmnopqrst");
        QByteArray bytes = recordBytes(pupil("Anna")) + recordBytes(pupil(full, 7, QStringLiteral("pw")));
        bytes[kRecordSize] = static_cast<char>(lengthByte);
        tree->writeBytes(QStringLiteral("RESULTAT/RDIAG.DIA"), bytes);

        QCOMPARE(LoadPupil(*s, saved), QStringLiteral("pw"));
        QCOMPARE(s->CurrentPupil.score[1], 7);
        QCOMPARE(s->CurrentPupil.name, saved.left(21));
        QVERIFY(PupilExists(*s, saved));

        QCOMPARE(ResultFile(folder()).save(pupil(saved, 19)), QString());
        QCOMPARE(storedNames(), (QStringList{"Anna", saved.left(21)}));
        QCOMPARE(fileBytes(resultPath()).mid(kRecordSize), recordBytes(pupil(saved, 19)));
    }

    void unreadableFilesAreNeverOverwritten_data()
    {
        QTest::addColumn<bool>("aFolder");
        QTest::newRow("a folder named RDIAG.DIA") << true;
        QTest::newRow("a file without read permission") << false;
    }
    void unreadableFilesAreNeverOverwritten()
    {
        QFETCH(bool, aFolder);
        if (aFolder) {
            QDir().mkpath(resultPath());
            tree->writeBytes(QStringLiteral("RESULTAT/RDIAG.DIA/inside"), QByteArray("kept"));
        } else {
            if (geteuid() == 0)
                QSKIP("Root reads a file whatever its permissions; the folder row covers an unreadable file.");
            tree->writeBytes(QStringLiteral("RESULTAT/RDIAG.DIA"), recordBytes(pupil("Anna")));
            QVERIFY(QFile::setPermissions(resultPath(), QFileDevice::WriteOwner));
        }
        ResultFile file(folder());
        const ResultFile::Pupils pupils = file.read();
        QCOMPARE(pupils.status, services::SharedFile::Status::Unreadable);
        QVERIFY2(pupils.problem.startsWith(u8("Diagnosfilen ") + QDir::toNativeSeparators(resultPath())), qPrintable(pupils.problem));
        const QString saved = file.save(pupil("Anna", 20));
        QVERIFY2(saved.startsWith(u8("Resultatet sparades inte: diagnosfilen ")), qPrintable(saved));
        QVERIFY(!file.remove(QStringLiteral("Anna")).isEmpty());
        QCOMPARE(LoadPupil(*s, QStringLiteral("Anna")), QString());
        QCOMPARE(folderEntries(), QStringList{"RDIAG.DIA"});
        if (aFolder) {
            QVERIFY(QFileInfo(resultPath()).isDir());
            QCOMPARE(fileBytes(resultPath() + QStringLiteral("/inside")), QByteArray("kept"));
        } else {
            QFile::setPermissions(resultPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QCOMPARE(fileBytes(resultPath()), recordBytes(pupil("Anna")));
        }
    }

    void failedSavesAreTold_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("because");
        QTest::newRow("write-protected folder") << "protected" << u8("(skrivskyddad mapp)");
        QTest::newRow("full disk") << "full" << u8("det finns inte plats på disken");
        QTest::newRow("no folder") << "missing" << u8("finns inte");
        QTest::newRow("a file where the folder should be") << "file" << u8("finns inte");
    }
    void failedSavesAreTold()
    {
        QFETCH(QString, how);
        QFETCH(QString, because);
        const QByteArray before = writeResults({"Anna", "Bo"});
        std::optional<ReadOnlyFolder> protectedFolder;
        std::optional<FileSizeLimit> limit;
        if (how == QLatin1String("protected")) {
            protectedFolder.emplace(folder());
            if (!protectedFolder->made())
                QSKIP("This file system cannot make a folder refuse new files to root (no immutable attribute).");
        } else if (how == QLatin1String("full")) {
            limit.emplace(before.size()); // the file may not grow by a record
        } else if (how == QLatin1String("missing")) {
            s->DiagnosisFolder = tree->path(QStringLiteral("gone"));
        } else {
            s->DiagnosisFolder = resultPath();
        }
        QElapsedTimer took;
        took.start();
        const QString message = ResultFile(folder()).save(pupil("Cia", 20));
        QVERIFY2(message.startsWith(u8("Resultatet sparades inte: diagnosfilen ")), qPrintable(message));
        QVERIFY2(message.contains(because), qPrintable(message));
        QVERIFY2(took.elapsed() < 2000, "a save that cannot succeed is told at once, not after the lock's wait");
        limit.reset();
        protectedFolder.reset();
        QCOMPARE(fileBytes(tree->path(QStringLiteral("RESULTAT/RDIAG.DIA"))), before);
        QCOMPARE(QDir(tree->path(QStringLiteral("RESULTAT"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"RDIAG.DIA"});
    }

    void aFileLockedByAnotherIsToldAfterTheWait()
    {
        const QByteArray before = writeResults({"Anna"});
        QLockFile other(resultPath() + QStringLiteral(".lock"));
        QVERIFY(other.tryLock(0));
        ResultFile file(folder());
        file.setLockTimes(300, 60000);
        QElapsedTimer took;
        took.start();
        const QString message = file.save(pupil("Bo"));
        QVERIFY(took.elapsed() >= 300);
        QCOMPARE(message, u8("Resultatet sparades inte: diagnosfilen ") + QDir::toNativeSeparators(resultPath())
                              + u8(" är upptagen av en annan dator. Försök igen om en stund."));
        QVERIFY(!file.remove(QStringLiteral("Anna")).isEmpty());
        QVERIFY(!file.archive(QDateTime(QDate(2026, 1, 2), QTime(8, 0))).isEmpty());
        QCOMPARE(fileBytes(resultPath()), before);

        other.unlock();
        QCOMPARE(file.save(pupil("Bo")), QString());
        QCOMPARE(storedNames(), (QStringList{"Anna", "Bo"}));
    }

    void aLockLeftByAnotherComputerIsTakenOver()
    {
        writeResults({"Anna"});
        // As a computer that stopped half-way leaves it; its clock may be anything.
        tree->writeBytes(QStringLiteral("RESULTAT/RDIAG.DIA.lock"), QByteArray("4242\nvistra\nskolans-dator-17\n"));
        {
            QFile lock(resultPath() + QStringLiteral(".lock"));
            QVERIFY(lock.open(QIODevice::ReadWrite));
            QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(2), QFileDevice::FileModificationTime));
        }
        ResultFile file(folder());
        file.setLockTimes(5000, 400);
        QElapsedTimer took;
        took.start();
        QCOMPARE(file.save(pupil("Bo")), QString());
        QVERIFY2(took.elapsed() >= 400, "another computer's lock is watched before it is taken over");
        QCOMPARE(storedNames(), (QStringList{"Anna", "Bo"}));
        QCOMPARE(folderEntries(), QStringList{"RDIAG.DIA"});
    }

    // The teacher password file.

    void teacherRecordLayout()
    {
        const QByteArray record = teacherPasswordRecord(QStringLiteral("KORPMYRA"));
        QCOMPARE(record.size(), 54);
        QCOMPARE(int(uchar(record[0])), 7); // marker + "LÄRARE"
        QCOMPARE(record[1], ')');
        QCOMPARE(cp1252::decode(record.mid(1, 7)), services::kryptrad(u8("LÄRARE")));
        QCOMPARE(int(uchar(record[27])), 9);
        QCOMPARE(record[28], ')');
        QCOMPARE(cp1252::decode(record.mid(28, 9)), services::kryptrad(QStringLiteral("KORPMYRA")));
        QCOMPARE(record.mid(37), QByteArray(17, '\0'));
        QString back;
        QVERIFY(readTeacherPasswordRecord(record, back));
        QCOMPARE(back, QStringLiteral("KORPMYRA"));
    }

    void teacherPasswordsRoundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("readBack");
        const QString p26 = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        QTest::newRow("26 characters lose the last") << p26 << p26.left(25);
        QTest::newRow("25 characters") << p26.left(25) << p26.left(25);
        QTest::newRow("Swedish letters") << u8("Älgö Åre") << u8("Älgö Åre");
        QTest::newRow("one character") << "x" << "x";
        // Characters the line scrambling would otherwise pass through unchanged.
        QTest::newRow("starts with )") << ")hemlig" << ")hemlig";
        QTest::newRow("starts with #") << "#hemlig" << "#hemlig";
        QTest::newRow("starts with ;") << ";hemlig" << ";hemlig";
    }
    void teacherPasswordsRoundTrip()
    {
        QFETCH(QString, password);
        QFETCH(QString, readBack);
        QString back;
        QVERIFY(readTeacherPasswordRecord(teacherPasswordRecord(password), back));
        QCOMPARE(back, readBack);
    }

    void brokenTeacherRecordsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("record");
        const QByteArray good = teacherPasswordRecord(QStringLiteral("KORPMYRA"));
        QByteArray tooLong = good;
        tooLong[27] = char(27);
        QByteArray empty = good;
        empty[27] = char(0);
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("one byte short") << good.left(53);
        QTest::newRow("one byte more") << good + QByteArray(1, '\0');
        QTest::newRow("field longer than its area") << tooLong;
        QTest::newRow("empty password") << empty;
    }
    void brokenTeacherRecordsAreRefused()
    {
        QFETCH(QByteArray, record);
        QString password = QStringLiteral("before");
        QVERIFY(!readTeacherPasswordRecord(record, password));
        QCOMPARE(password, QStringLiteral("before"));
    }

    void firstTeacherLoginCreatesTheFile()
    {
        QCOMPARE(teacherPasswordFileToRead(*s), QString());
        QCOMPARE(LoadTeacherPassword(*s), QString());
        QCOMPARE(s->TeacherPassword, QStringLiteral("KORPMYRA"));
        const QString written = folder() + QStringLiteral("/BRL45444.DOT");
        QCOMPARE(teacherPasswordFileToRead(*s), written);
        QCOMPARE(fileBytes(written), teacherPasswordRecord(QStringLiteral("KORPMYRA")));
        QCOMPARE(folderEntries(), QStringList{"BRL45444.DOT"});
    }

    void storedPasswordIsReadBack()
    {
        QCOMPARE(LoadTeacherPassword(*s), QString());
        s->TeacherPassword = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        QCOMPARE(StoreTeacherPassword(*s), QString());
        QVERIFY(teacherPasswordAccepted(*s, QStringLiteral("abcdefghijklmnopqrstuvwxyz"))); // until read again

        ProgramState restarted;
        restarted.DiagnosisFolder = s->DiagnosisFolder;
        QCOMPARE(LoadTeacherPassword(restarted), QString());
        QCOMPARE(restarted.TeacherPassword, QStringLiteral("abcdefghijklmnopqrstuvwxy"));
        QVERIFY(!teacherPasswordAccepted(restarted, QStringLiteral("abcdefghijklmnopqrstuvwxyz")));
        QVERIFY(!teacherPasswordAccepted(restarted, QStringLiteral("KORPMYRA")));
        QVERIFY(teacherPasswordAccepted(restarted, QStringLiteral("abcdefghijklmnopqrstuvwxy")));
    }

    void teacherAdmission_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("admitted");
        QTest::newRow("the password") << "KORPMYRA" << "KORPMYRA" << true;
        QTest::newRow("case counts") << "KORPMYRA" << "korpmyra" << false;
        QTest::newRow("reserve") << "Nytt" << "Ada Prim" << true;
        QTest::newRow("reserve, case counts") << "Nytt" << "ada prim" << false;
        QTest::newRow("reserve without its blank") << "Nytt" << "AdaPrim" << false;
        QTest::newRow("reserve with no password read") << "" << "Ada Prim" << true;
        QTest::newRow("no password read admits no empty text") << "" << "" << false;
    }
    void teacherAdmission()
    {
        QFETCH(QString, password);
        QFETCH(QString, typed);
        QFETCH(bool, admitted);
        s->TeacherPassword = password;
        QCOMPARE(teacherPasswordAccepted(*s, typed), admitted);
    }

    void teacherFileLookupOrder_data()
    {
        QTest::addColumn<QStringList>("present"); // relative to the fixture tree
        QTest::addColumn<QString>("read");
        QTest::newRow("diagnosis folder first")
            << QStringList{"RESULTAT/BRL45444.DOT", "data/DATA/BRL45444.DOT", "program/DATA/BRL45444.DOT"} << "RESULTAT/BRL45444.DOT";
        QTest::newRow("data folder next") << QStringList{"data/DATA/BRL45444.DOT", "program/DATA/BRL45444.DOT"} << "data/DATA/BRL45444.DOT";
        QTest::newRow("program folder last") << QStringList{"program/DATA/BRL45444.DOT"} << "program/DATA/BRL45444.DOT";
        QTest::newRow("any case") << QStringList{"RESULTAT/brl45444.dot"} << "RESULTAT/brl45444.dot";
        QTest::newRow("any case of DATA too") << QStringList{"data/Data/Brl45444.Dot"} << "data/Data/Brl45444.Dot";
    }
    void teacherFileLookupOrder()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, read);
        for (int i = 0; i < present.size(); ++i)
            tree->writeBytes(present[i], teacherPasswordRecord(QStringLiteral("pw%1").arg(i)));
        QCOMPARE(teacherPasswordFileToRead(*s), tree->path(read));
        QCOMPARE(LoadTeacherPassword(*s), QString());
        QCOMPARE(s->TeacherPassword, QStringLiteral("pw0"));

        // A change goes beside the results, whatever case the file there has, and is read from then on.
        s->TeacherPassword = QStringLiteral("ny");
        QCOMPARE(StoreTeacherPassword(*s), QString());
        const QString written = teacherPasswordFileToWrite(*s);
        QCOMPARE(QFileInfo(written).absolutePath(), folder());
        QCOMPARE(written.compare(folder() + QStringLiteral("/BRL45444.DOT"), Qt::CaseInsensitive), 0);
        QCOMPARE(teacherPasswordFileToRead(*s), written);
        QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), 1);
        ProgramState again;
        again.DiagnosisFolder = s->DiagnosisFolder;
        again.DataFolder = s->DataFolder;
        again.ProgramFolder = s->ProgramFolder;
        QCOMPARE(LoadTeacherPassword(again), QString());
        QCOMPARE(again.TeacherPassword, QStringLiteral("ny"));
        // The install's own files are never changed.
        for (int i = 0; i < present.size(); ++i)
            if (!present[i].startsWith(QLatin1String("RESULTAT/")))
                QCOMPARE(fileBytes(tree->path(present[i])), teacherPasswordRecord(QStringLiteral("pw%1").arg(i)));
    }

    void teacherFileThatCannotBeMade()
    {
        s->DiagnosisFolder = tree->path(QStringLiteral("missing"));
        s->TeacherPassword.clear();
        const QString message = LoadTeacherPassword(*s);
        QVERIFY2(message.startsWith(u8("Kunde inte skapa lärarlösenfilen.")), qPrintable(message));
        QVERIFY2(message.contains(QDir::toNativeSeparators(tree->path(QStringLiteral("missing")))), qPrintable(message));
        // No file: the default password holds, as it would in a file made just now.
        QCOMPARE(s->TeacherPassword, QStringLiteral("KORPMYRA"));
        QVERIFY(!QFileInfo::exists(s->DiagnosisFolder));

        s->TeacherPassword = QStringLiteral("nytt");
        const QString stored = StoreTeacherPassword(*s);
        QVERIFY2(stored.startsWith(u8("Lösenordet sparades inte")), qPrintable(stored));
    }

    void brokenTeacherFileKeepsThePasswordAndIsReplacedByANewOne()
    {
        tree->writeBytes(QStringLiteral("RESULTAT/BRL45444.DOT"), QByteArray("not a password file"));
        s->TeacherPassword = QStringLiteral("earlier");
        const QString message = LoadTeacherPassword(*s);
        QVERIFY2(message.contains(u8("skadad")), qPrintable(message));
        QCOMPARE(s->TeacherPassword, QStringLiteral("earlier"));
        QCOMPARE(fileBytes(folder() + QStringLiteral("/BRL45444.DOT")), QByteArray("not a password file"));

        // The teacher, let in by the reserve password, sets a new one.
        s->TeacherPassword = QStringLiteral("nytt");
        QCOMPARE(StoreTeacherPassword(*s), QString());
        s->TeacherPassword.clear();
        QCOMPARE(LoadTeacherPassword(*s), QString());
        QCOMPARE(s->TeacherPassword, QStringLiteral("nytt"));
    }
};

QTEST_MAIN(TestResultFile)
#include "tst_resultfile.moc"
