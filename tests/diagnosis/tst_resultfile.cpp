// The result file RDIAG.DIA and the teacher password file: what a save, a
// removal and an archiving leave on disk, byte for byte.
#include "TestSupport.h"
#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "diagnosis/PupilRecordFile.h"
#include "diagnosis/ResultFile.h"
#include "diagnosis/TeacherPassword.h"
#include "platform/Clock.h"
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

#include <sys/stat.h>
#include <unistd.h>

using namespace diagnosis;

namespace {

// Builds a QString from UTF-8 text. Every name, password and message with å, ä, ö, ë or ÿ in these
// tests goes through it, so that the letters reach the code under test as the intended characters.
QString u8(const char *text) { return QString::fromUtf8(text); }

// Builds a record with only slot 1 filled. Its score is firstScore, its state is Test when that
// score reaches kPassMark and Begin otherwise, and its moment is fixed. Because the moment is
// fixed, two calls with the same arguments give byte-identical recordBytes, which lets many tests
// compare file contents with a freshly built record.
PupilRecord pupil(const QString &name, int firstScore = 0, const QString &password = {})
{
    PupilRecord r;
    r.name = name;
    r.password = password;
    r.score[1] = firstScore;
    // With the default firstScore of 0 the record stays at Begin. Only scores at or above
    // kPassMark mark slot 1 as tested.
    r.state[1] = firstScore >= kPassMark ? Test : Begin;
    r.setMoment(1, QDateTime(QDate(2026, 3, 5), QTime(14, 7)));
    return r;
}

// Reads the whole file. If the file cannot be opened it returns an empty array, so a missing file
// and an empty file look alike here; tests that must tell them apart also check QFileInfo::exists.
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
    // Without root, the owner keeps only read and execute on the folder, so nothing can be
    // created, renamed or removed in it. With root, chattr +i is used instead, and made() tells
    // the caller whether either way took effect.
    explicit ReadOnlyFolder(const QString &folder) : folder_(folder)
    {
        if (geteuid() != 0) {
            // setPermissions reports failure by returning false. made_ then stays false and the
            // caller skips the test rather than asserting on a folder that still accepts files.
            made_ = QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            return;
        }
        // QProcess::execute returns chattr's exit code, or a negative value when chattr cannot be
        // started or crashes. Only an exit code of 0 counts, so a file system without the
        // attribute leaves made_ false.
        made_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder_}) == 0;
        immutable_ = made_;
    }
    // Undoes whichever change the constructor made. Root's attribute is removed; otherwise the
    // owner gets read, write and execute back, so later steps and the fixture can write in the
    // folder again.
    ~ReadOnlyFolder()
    {
        if (immutable_)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder_});
        else if (made_)
            QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Lets a test skip on a machine where the folder could not be made to refuse new files.
    bool made() const { return made_; }

private:
    QString folder_;
    // True only when the folder was actually made to refuse new files; the destructor touches
    // nothing when it is false.
    bool made_ = false;
    // Set only on the root path. It tells the destructor to run chattr -i instead of resetting
    // permissions.
    bool immutable_ = false;
};

} // namespace

// s and tree come from TestFixture and are rebuilt by freshFixture in init before each test
// function. Each test therefore starts with an empty temporary tree and a fresh ProgramState.
class TestResultFile : public QObject, public TestFixture
{
    Q_OBJECT

    QString folder() const { return s->diagnosisFolder; }
    // Always the upper-case name. The test that plants a lower-case file asks the ResultFile for
    // its path instead.
    QString resultPath() const { return folder() + QStringLiteral("/RDIAG.DIA"); }

    // A result file of these pupils, the i-th with score i + 1 in slot 1.
    QByteArray writeResults(const QStringList &names, const QString &fileName = QStringLiteral("RDIAG.DIA"))
    {
        // Record i gets score i + 1, so every record differs from its neighbours. For {"Anna",
        // "Bo"} that is two records with scores 1 and 2, 2 × kRecordSize bytes in all.
        QByteArray bytes;
        for (int i = 0; i < names.size(); ++i)
            bytes += recordBytes(pupil(names[i], i + 1));
        // Written through tree, not through ResultFile, so the file starts as exactly these bytes,
        // with no lock and no backup.
        tree->writeBytes(QStringLiteral("RESULTAT/") + fileName, bytes);
        // Returned so a test can compare untouched records with what lies on disk after a save or
        // a removal.
        return bytes;
    }

    // Goes through ResultFile::read. For a broken or unreadable file the record list is empty, so
    // this then gives an empty list rather than failing.
    QStringList storedNames() const
    {
        QStringList names;
        // Records with an empty name are listed as empty strings, which is how the removal tests
        // see nameless records kept in place.
        for (const PupilRecord &r : ResultFile(folder()).read().records)
            names << r.name;
        return names;
    }

    // What the folder holds besides the backups (tested on their own).
    QStringList folderEntries() const
    {
        // Hidden entries are included so that a dot-named scratch or lock file left behind would
        // show up. Sorting by name makes the comparisons with fixed lists stable.
        QStringList names = QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        // Backups named RDIAG-….BAK are dropped because every save may add one;
        // backupsAreThinnedOut checks them by themselves.
        names.removeIf([](const QString &n) { return n.startsWith(QLatin1String("RDIAG-")) && n.endsWith(QLatin1String(".BAK")); });
        return names;
    }
    QStringList backupNames() const
    {
        // Sorted by name, which lets the backup test compare the count with what
        // ResultFile::backups returns.
        return QDir(folder()).entryList({QStringLiteral("RDIAG-*.BAK")}, QDir::Files, QDir::Name);
    }

private slots:
    // QtTest runs this before every test function. All folders point inside the fresh tree, so
    // nothing reaches outside it.
    void init()
    {
        // Must come first: it replaces s and tree, and the folder assignments that follow rely on
        // the new objects.
        freshFixture();
        s->diagnosisFolder = tree->path(QStringLiteral("RESULTAT"));
        s->dataFolder = tree->path(QStringLiteral("data"));
        s->programFolder = tree->path(QStringLiteral("program"));
        // Only RESULTAT is created. data and program are only named, and tests that need more
        // build it themselves.
        QDir().mkpath(s->diagnosisFolder);
    }

    void namesMatchWhateverTheirCase_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        // Plain ASCII letters that differ only in case are the same pupil.
        QTest::newRow("ascii") << "kim" << "KIM" << true;
        QTest::newRow("å ä ö") << u8("åsa älg öst") << u8("ÅSA ÄLG ÖST") << true;
        QTest::newRow("ë ÿ") << u8("zoë ÿ") << u8("ZOË Ÿ") << true;
        // Ä is a letter of its own here, not an A with a mark, so Arla and Ärla are two pupils.
        QTest::newRow("a is not ä") << "Arla" << u8("Ärla") << false;
        // A trailing blank is ignored, and a run of blanks counts as one, but removing a blank
        // between words makes another name.
        QTest::newRow("a blank at the end is no other pupil") << "Bo" << "Bo " << true;
        QTest::newRow("two blanks between the names are one") << u8("Åsa  Öberg") << u8("åsa öberg") << true;
        QTest::newRow("a blank inside counts") << "Bo Ek" << "BoEk" << false;
    }
    // Every row is checked in both orders, so sameName must be symmetric on each of them.
    void namesMatchWhateverTheirCase()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(sameName(a, b), same);
        QCOMPARE(sameName(b, a), same);
    }

    // Each row gives the names stored before, the name saved, the names expected afterwards, and
    // the index that was replaced, or -1 when the record was appended.
    void saveReplacesOrAppends_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("replacedAt"); // -1: appended
        QTest::newRow("first pupil") << QStringList{} << "Kim" << QStringList{"Kim"} << -1;
        QTest::newRow("new pupil at the end") << QStringList{"Anna", "Bo"} << "Cia" << QStringList{"Anna", "Bo", "Cia"} << -1;
        QTest::newRow("same name in place") << QStringList{"Anna", "Bo", "Cia"} << "Bo" << QStringList{"Anna", "Bo", "Cia"} << 1;
        // A match in another case replaces the record in place and stores the newly typed
        // spelling.
        QTest::newRow("other case, new spelling kept") << QStringList{"Anna", "Bo"} << "ANNA" << QStringList{"ANNA", "Bo"} << 0;
        QTest::newRow("å matches Å") << QStringList{"Bo", u8("åsa öberg")} << u8("ÅSA ÖBERG") << QStringList{"Bo", u8("ÅSA ÖBERG")} << 1;
        QTest::newRow("a does not match ä") << QStringList{u8("Ärla")} << "Arla" << QStringList{u8("Ärla"), "Arla"} << -1;
        // Empty names never match a real name. Kim is appended at index 3, and both empty records
        // keep their places.
        QTest::newRow("empty names left alone") << QStringList{"", "Bo", ""} << "Kim" << QStringList{"", "Bo", "", "Kim"} << -1;
    }
    // Each save uses score 17 and password pw, so the saved slot can be checked byte for byte
    // against recordBytes of the same pupil.
    void saveReplacesOrAppends()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, saved);
        QFETCH(QStringList, after);
        QFETCH(int, replacedAt);
        // With no earlier names no file is written at all, so the first row checks that a save
        // creates the file.
        const QByteArray old = before.isEmpty() ? QByteArray() : writeResults(before);

        ResultFile file(folder());
        // An empty string from save means success. Every failure path in these tests returns a
        // message instead.
        QCOMPARE(file.save(pupil(saved, 17, QStringLiteral("pw"))), QString());

        QCOMPARE(storedNames(), after);
        const QByteArray now = fileBytes(resultPath());
        // For an appended record the saved slot is the last one: before {Anna, Bo} and saved Cia
        // give index 2, that is bytes 2 × kRecordSize up to 3 × kRecordSize.
        const int savedAt = replacedAt >= 0 ? replacedAt : int(after.size()) - 1;
        // The slot must hold exactly what recordBytes makes of the saved pupil.
        QCOMPARE(now.mid(savedAt * kRecordSize, kRecordSize), recordBytes(pupil(saved, 17, QStringLiteral("pw"))));
        // Every other record is exactly as it was.
        for (int i = 0; i < before.size(); ++i)
            if (i != savedAt)
                QCOMPARE(now.mid(i * kRecordSize, kRecordSize), old.mid(i * kRecordSize, kRecordSize));
        // Only the result file may remain, apart from backups.
        QCOMPARE(folderEntries(), QStringList{"RDIAG.DIA"}); // no lock, no scratch file left
    }

    // What one computer changed is applied to what the file holds now; what another computer
    // changed in the meantime stays. Subject 12 is read with 5 right at 09:00 on both computers.
    void mergeAppliesOnlyThisOpeningsChanges_data()
    {
        // -1 means the other computer did not touch subject 12 after reading it.
        QTest::addColumn<int>("theirScore");  // -1: the other computer left subject 12 alone
        QTest::addColumn<int>("theirMinute"); // minutes after 09:00
        QTest::addColumn<int>("myScore");     // -1: this computer left it alone
        QTest::addColumn<int>("myMinute");
        QTest::addColumn<int>("expected");
        // Only the other computer tested, giving 19 at 09:10. This computer just leaves, so the 19
        // already in the file must survive.
        QTest::newRow("only Leave keeps the other's new result") << 19 << 10 << -1 << 0 << 19;
        QTest::newRow("my new result, nobody else's") << -1 << 0 << 16 << 10 << 16;
        QTest::newRow("both tested, mine later") << 19 << 10 << 12 << 20 << 12;
        // Their 19 at 09:20 beats my 12 at 09:10 even though my save comes later.
        QTest::newRow("both tested, theirs later") << 19 << 20 << 12 << 10 << 19;
        // Equal moments go to this save, the one that comes later.
        QTest::newRow("both tested in the same minute: the later save") << 19 << 10 << 12 << 10 << 12;
        // My moment is 08:30, older than their 09:10, so 19 is kept although mine is written last.
        QTest::newRow("a clock behind never replaces a newer result") << 19 << 10 << 20 << -30 << 19;
    }
    // Three records stand in for the file as both computers read it (asRead), the file as it is
    // now (stored) and this computer's record (mine). Each row changes subject 12 in stored, in
    // mine, in both or in neither.
    void mergeAppliesOnlyThisOpeningsChanges()
    {
        QFETCH(int, theirScore);
        QFETCH(int, theirMinute);
        QFETCH(int, myScore);
        QFETCH(int, myMinute);
        QFETCH(int, expected);
        const QDateTime nine(QDate(2026, 12, 1), QTime(9, 0));
        PupilRecord asRead = pupil(u8("Åsa Öberg"), 3, QStringLiteral("pw"));
        asRead.score[12] = 5;
        asRead.state[12] = Practise;
        asRead.setMoment(12, nine);
        // Both start as copies of asRead, so any field they do not change counts as untouched for
        // mergePupil.
        PupilRecord stored = asRead, mine = asRead;
        if (theirScore >= 0) {
            stored.score[12] = theirScore;
            stored.state[12] = Test;
            stored.setMoment(12, nine.addSecs(60 * theirMinute));
        }
        if (myScore >= 0) {
            mine.score[12] = myScore;
            // A passing score sets Test and a failing one Practise, as a real test result would.
            mine.state[12] = myScore >= kPassMark ? Test : Practise;
            mine.setMoment(12, nine.addSecs(60 * myMinute));
        }
        // The arguments are, in order, the file now, this computer's record, and the record as
        // this computer read it.
        const PupilRecord merged = mergePupil(stored, mine, asRead);
        QCOMPARE(merged.score[12], expected);
        // The record whose result should win. In the row "only Leave…" expected 19 equals stored's
        // 19, so it is stored; with theirScore -1 it is mine. Checking minute and state against
        // the same winner proves the three fields move together rather than being mixed.
        const PupilRecord &winner = expected == stored.score[12] && theirScore >= 0 ? stored : mine;
        QCOMPARE(merged.minute[12], winner.minute[12]);
        QCOMPARE(int(merged.state[12]), int(winner.state[12]));
        // Slot 1 was changed by neither side, so its 3 from asRead must come through.
        QCOMPARE(merged.score[1], 3);
    }

    // Each side changes different fields, and the merge must take each changed field from the side
    // that changed it rather than one whole record.
    void mergeTakesFieldsOneByOne()
    {
        const QDateTime ten(QDate(2026, 12, 1), QTime(10, 0));
        const PupilRecord asRead = pupil(QStringLiteral("Kim"), 3, QStringLiteral("old"));
        PupilRecord stored = asRead, mine = asRead;
        // The other computer: a new password and a test of subject 5.
        stored.password = QStringLiteral("theirs");
        stored.score[5] = 17;
        stored.state[5] = Test;
        stored.setMoment(5, ten);
        // This one: a test of subject 6 and a completed practice of subject 8 (state only).
        mine.score[6] = 9;
        mine.state[6] = Practise;
        mine.setMoment(6, ten);
        mine.state[8] = Test;
        // Only this computer changes the name's case, so KIM is expected in the merged record.
        mine.name = QStringLiteral("KIM");
        const PupilRecord merged = mergePupil(stored, mine, asRead);
        QCOMPARE(merged.name, QStringLiteral("KIM"));
        // Only the other computer changed the password, so its value stays.
        QCOMPARE(merged.password, QStringLiteral("theirs"));
        QCOMPARE(merged.score[5], 17);
        QCOMPARE(merged.score[6], 9);
        // Subject 8 changed only in state, with no new moment, and that change still counts.
        QCOMPARE(int(merged.state[8]), int(Test));
        QCOMPARE(merged.score[1], 3);
        // A password this computer changed is applied.
        mine.password = QStringLiteral("mine");
        // When both sides changed the password, this computer's value wins.
        QCOMPARE(mergePupil(stored, mine, asRead).password, QStringLiteral("mine"));
    }

    // The fault a school found: a pupil open on two computers, one finishes a test and
    // saves, the other only leaves - and the result was gone.
    void leavingOnASecondComputerKeepsTheFirstOnesResult()
    {
        // Two pupils are stored, so the second record must be found by name and not by position.
        writeResults({"Anna", u8("Åsa Öberg")});
        // a and b stand for two computers with the same results folder, each with its own loaded
        // copy of the pupil.
        ProgramState a, b;
        a.diagnosisFolder = b.diagnosisFolder = folder();
        loadPupil(a, u8("Åsa Öberg"));
        // b loads the pupil by a lower-case spelling, which also tests that loading matches
        // regardless of case.
        loadPupil(b, u8("åsa öberg"));
        // A fixed clock gives the result of subject 12 a known moment; it is cleared again before
        // anything else runs.
        platform::setFixedNow(QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
        a.currentTestSlot = 12;
        // Stores a score of 19 in the slot given by currentTestSlot, here 12, in a's record.
        recordDiagnosisResult(a, 19, nullptr);
        QCOMPARE(savePupil(a).problem, QString());
        // b saves its record unchanged, after a has already saved the new result.
        QCOMPARE(savePupil(b).problem, QString()); // "Leave" on the other computer
        platform::setFixedNow(std::nullopt);
        loadPupil(*s, u8("Åsa Öberg"));
        QCOMPARE(s->currentPupil.score[12], 19);
        // b's own record now shows 19, so a save also brings the merged record back into the state
        // that saved it.
        QCOMPARE(b.currentPupil.score[12], 19); // and the second computer now shows it
        // The stored spelling is b's, because b saved last and the name comes from the saving
        // side.
        QCOMPARE(storedNames(), (QStringList{"Anna", u8("åsa öberg")}));
    }

    // A thousand saves over three weeks keep the backups of the last ten saves and one a
    // day for the last fourteen days, and no more.
    void backupsAreThinnedOut()
    {
        // One ResultFile object makes all thousand saves, so the thinning has to work across saves
        // made by the same object.
        ResultFile file(folder());
        const QDateTime start(QDate(2026, 11, 1), QTime(8, 0));
        for (int i = 0; i < 1000; ++i) {
            // About 48 saves a day, for 21 days.
            const QDateTime at = start.addSecs(qint64(i) * 1800);
            platform::setFixedNow(at);
            // Thirty names are cycled, so most saves replace a record rather than append one.
            QCOMPARE(file.save(pupil(QStringLiteral("P%1").arg(i % 30), i % 21)), QString());
        }
        // The moment of the last save, against which the ten newest backups are checked.
        const QDateTime last = start.addSecs(qint64(999) * 1800);
        platform::setFixedNow(std::nullopt);
        const std::vector<ResultBackup> kept = file.backups();
        // The count is bounded by the two kinds of kept backup added together, and it must equal
        // the number of backup files on disk.
        QVERIFY(int(kept.size()) <= kBackupsOfLastSaves + kBackupDays);
        QCOMPARE(int(kept.size()), int(backupNames().size()));
        // The ten newest are the last ten saves, half an hour apart.
        for (int i = 0; i < kBackupsOfLastSaves; ++i)
            QCOMPARE(kept[std::size_t(i)].made, last.addSecs(-qint64(i) * 1800));
        // One for each of the fourteen days.
        QSet<QDate> days;
        for (const ResultBackup &b : kept) {
            // whole is checked for every kept backup, so none of them may be a partial or damaged
            // copy.
            QVERIFY(b.whole);
            // No backup may be older than the window of kBackupDays dates that ends on the last
            // save's date.
            QVERIFY(b.made.date() > last.date().addDays(-kBackupDays));
            days.insert(b.made.date());
        }
        // With every date in the window present, each day in it keeps at least one backup.
        QCOMPARE(int(days.size()), kBackupDays);
        // The newest backup is exactly what the file holds.
        QCOMPARE(fileBytes(kept.front().path), fileBytes(resultPath()));
    }

    // The teacher's "remove all" archives the file: a missing file is then no loss. A file
    // deleted, emptied or broken behind the program's back is, and the newest whole backup
    // is offered; putting it back loses nothing that was saved before.
    void aLostFileIsFoundAndRestored_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("deleted") << "deleted";
        QTest::newRow("emptied") << "emptied";
        QTest::newRow("broken") << "broken";
    }
    // Three pupils are saved at a fixed time, so the message can name that moment and count.
    void aLostFileIsFoundAndRestored()
    {
        QFETCH(QString, damage);
        ResultFile file(folder());
        platform::setFixedNow(QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
        for (const char *name : {"Anna", "Bo", "Cia"})
            QCOMPARE(file.save(pupil(QString::fromLatin1(name), 16)), QString());
        platform::setFixedNow(std::nullopt);
        const QByteArray before = fileBytes(resultPath());
        // Before any damage the file is reported Fine, so the Lost reported later comes from the
        // damage itself.
        QCOMPARE(int(file.health().kind), int(ResultFile::Health::Kind::Fine));

        if (damage == QLatin1String("deleted"))
            QVERIFY(QFile::remove(resultPath()));
        else
            tree->writeBytes(QStringLiteral("RESULTAT/RDIAG.DIA"), damage == QLatin1String("emptied") ? QByteArray() : before.left(500));
        // After deletion, emptying or cutting to 500 bytes, health reports Lost. Its message names
        // the backup's moment, 2026-12-01 10:00, the three pupils, and the result file's path.
        const ResultFile::Health h = file.health();
        QCOMPARE(int(h.kind), int(ResultFile::Health::Kind::Lost));
        QVERIFY2(h.message.contains(QStringLiteral("2026-12-01 10:00")) && h.message.contains(QStringLiteral("3 elever")), qPrintable(h.message));
        QVERIFY(h.message.contains(QDir::toNativeSeparators(resultPath())));

        // The restore moment, 2 December 07:30, names the file the damaged copy is kept in:
        // RDIAG-SKADAD-20261202-073000.DIA.
        QCOMPARE(file.restore(h.offered.path, QDateTime(QDate(2026, 12, 2), QTime(7, 30))), QString());
        // The restored file equals, byte for byte, the file as it was before the damage.
        QCOMPARE(fileBytes(resultPath()), before);
        QCOMPARE(int(file.health().kind), int(ResultFile::Health::Kind::Fine));
        if (damage == QLatin1String("broken")) // kept aside, not thrown away
            QCOMPARE(fileBytes(folder() + QStringLiteral("/RDIAG-SKADAD-20261202-073000.DIA")), before.left(500));
        // Pupils keep saving into the restored file.
        QCOMPARE(file.save(pupil(QStringLiteral("Dan"), 3)), QString());
        // Dan is appended after the three restored pupils, which shows later saves build on the
        // restored file.
        QCOMPARE(storedNames(), (QStringList{"Anna", "Bo", "Cia", "Dan"}));
    }

    // A pupil's link among the backups: never read, restored, written through or followed
    // when the old ones are thinned out.
    void aLinkAmongTheBackupsIsLeftAlone()
    {
        // A file outside the results folder stands in for the teacher's own file, which must never
        // be touched.
        tree->writeBytes(QStringLiteral("teacher/own.txt"), QByteArray("the teacher's own file"));
        const QString victim = tree->path(QStringLiteral("teacher/own.txt"));
        // A link named as a backup would be, dated later than any real save.
        const QString link = folder() + QStringLiteral("/RDIAG-20990101-000000-000.BAK");
        QVERIFY(QFile::link(victim, link));
        ResultFile file(folder());
        // Thirty saves make backups and give the thinning work to do while the link lies among
        // them.
        for (int i = 0; i < 30; ++i)
            QCOMPARE(file.save(pupil(QStringLiteral("P%1").arg(i), 3)), QString());
        QCOMPARE(fileBytes(victim), QByteArray("the teacher's own file"));
        for (const ResultBackup &b : file.backups())
            QVERIFY(b.path != link);
        // Restoring from the link is refused with a message, and the teacher's file keeps its
        // bytes.
        QVERIFY(!file.restore(link, QDateTime::currentDateTime()).isEmpty());
        QCOMPARE(fileBytes(victim), QByteArray("the teacher's own file"));
    }

    void anArchivedFileIsNoLoss()
    {
        ResultFile file(folder());
        QCOMPARE(file.save(pupil(QStringLiteral("Anna"), 16)), QString());
        // After the teacher archives the file, there is no result file and no offer of a backup,
        // so health is Fine and not Lost.
        QCOMPARE(file.archive(QDateTime(QDate(2026, 12, 1), QTime(11, 0))), QString());
        QCOMPARE(int(file.health().kind), int(ResultFile::Health::Kind::Fine));
    }

    // A restore as root leaves a file the pupils' group may read and save over.
    void aRestoredFileKeepsTheFoldersGroupAndMode()
    {
        // A file is saved so a backup exists, the result file is deleted, and the backup is
        // restored.
        ResultFile file(folder());
        QCOMPARE(file.save(pupil(QStringLiteral("Anna"), 16)), QString());
        const QString backup = file.backups().front().path;
        QFile::remove(resultPath());
        // With umask 077 a newly created file would get no group bits at all. The restore must
        // still leave group read and write and the folder's group.
        const mode_t old = ::umask(077);
        const QString why = file.restore(backup, QDateTime::currentDateTime());
        ::umask(old);
        QCOMPARE(why, QString());
        const QFileDevice::Permissions p = QFileInfo(resultPath()).permissions();
        QVERIFY(p & QFileDevice::ReadGroup);
        QVERIFY(p & QFileDevice::WriteGroup);
        QCOMPARE(QFileInfo(resultPath()).groupId(), QFileInfo(folder()).groupId());
    }

    void fileIsFoundWhateverItsCase()
    {
        // The file on disk is lower-case. ResultFile must use it as it is and must not make a
        // second, upper-case file next to it.
        writeResults({"Anna"}, QStringLiteral("rdiag.dia"));
        ResultFile file(folder());
        QCOMPARE(file.path(), folder() + QStringLiteral("/rdiag.dia"));
        QCOMPARE(file.save(pupil("Bo")), QString());
        QCOMPARE(folderEntries(), QStringList{"rdiag.dia"});
        QCOMPARE(storedNames(), (QStringList{"Anna", "Bo"}));
    }

    void removeTakesExactNamesOnly()
    {
        // Anna appears at indexes 0 and 5, with anna in another case and empty names between them.
        writeResults({"Anna", "", "Bo", "", "anna", "Anna"});
        const QByteArray before = fileBytes(resultPath());
        // Removal takes only exact names: both Annas go, while anna and the empty records stay.
        QCOMPARE(ResultFile(folder()).remove(QStringLiteral("Anna")), QString());
        QCOMPARE(storedNames(), (QStringList{"", "Bo", "", "anna"}));
        const QByteArray after = fileBytes(resultPath());
        // The remaining records move up with their bytes unchanged: the new first record is the
        // old second one, and the new fourth is the old fifth.
        QCOMPARE(after.mid(0, kRecordSize), before.mid(1 * kRecordSize, kRecordSize));
        QCOMPARE(after.mid(3 * kRecordSize, kRecordSize), before.mid(4 * kRecordSize, kRecordSize));
        QCOMPARE(folderEntries(), QStringList{"RDIAG.DIA"});
    }

    void removeOfNobodyWritesNothing()
    {
        writeResults({"Anna", "", "Bo"});
        const QByteArray before = fileBytes(resultPath());
        const QDateTime modified = QFileInfo(resultPath()).lastModified();
        // The wait makes any rewrite show up as a new modification time, even where timestamps are
        // coarse.
        QTest::qWait(20);
        QCOMPARE(ResultFile(folder()).remove(QStringLiteral("Cia")), QString());
        // An empty name removes nothing, not even the nameless records.
        QCOMPARE(ResultFile(folder()).remove(QString()), QString());
        QCOMPARE(fileBytes(resultPath()), before);
        // An unchanged modification time shows the file was not even rewritten with the same
        // bytes.
        QCOMPARE(QFileInfo(resultPath()).lastModified(), modified);
        QCOMPARE(folderEntries(), QStringList{"RDIAG.DIA"});
    }

    void removeWithoutFileSaysSo()
    {
        // Removing from a folder with no result file returns a message naming the path and creates
        // no file.
        const QString message = ResultFile(folder()).remove(QStringLiteral("Anna"));
        QCOMPARE(message, u8("Diagnosfilen ") + QDir::toNativeSeparators(resultPath()) + u8(" saknas eller är felaktig"));
        QCOMPARE(folderEntries(), QStringList());
    }

    void archiveStampIsTenDigits_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("stamp");
        // Two digits each of year, month, day, hour and minute, with seconds dropped: 2004-03-05
        // 14:07:59 gives 04 03 05 14 07.
        QTest::newRow("example") << QDateTime(QDate(2004, 3, 5), QTime(14, 7, 59)) << "0403051407";
        QTest::newRow("midnight of a new century") << QDateTime(QDate(2000, 1, 1), QTime(0, 0)) << "0001010000";
        // The last minute of a year, so the largest month, day, hour and minute values are
        // checked.
        QTest::newRow("year end") << QDateTime(QDate(2026, 12, 31), QTime(23, 59)) << "2612312359";
    }
    void archiveStampIsTenDigits()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, stamp);
        QCOMPARE(archiveStamp(moment), stamp);
    }

    void archiveRenamesAndASecondInTheSameMinuteFails()
    {
        // The two-pupil file is kept so the archived copy can be compared with it byte for byte.
        const QByteArray first = writeResults({"Anna", "Bo"});
        ResultFile file(folder());
        QString archived;
        // At 14:07:03 the archive is named BR0403051407.DIS, built from the stamp. The result file
        // itself is moved away.
        QCOMPARE(file.archive(QDateTime(QDate(2004, 3, 5), QTime(14, 7, 3)), &archived), QString());
        QCOMPARE(archived, folder() + QStringLiteral("/BR0403051407.DIS"));
        QCOMPARE(fileBytes(archived), first);
        QVERIFY(!QFileInfo::exists(resultPath()));
        // Once archived, reading finds no file at all, which is Missing rather than Broken.
        QCOMPARE(file.read().status, services::SharedFile::Status::Missing);

        // The next save starts a new file; archiving it in the same minute must not lose either.
        QCOMPARE(file.save(pupil("Cia", 5)), QString());
        const QByteArray second = fileBytes(resultPath());
        QString again = QStringLiteral("untouched");
        // At 14:07:48 the stamp is the same as before. The archive is refused with a message
        // naming the existing file, and both files stay as they are.
        const QString message = file.archive(QDateTime(QDate(2004, 3, 5), QTime(14, 7, 48)), &again);
        QVERIFY2(message.contains(QStringLiteral("BR0403051407.DIS")) && message.contains(u8("finns redan")), qPrintable(message));
        // The out parameter is left alone on refusal, so a caller cannot mistake the old archive
        // for a new one.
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
        // Bo comes first, so the pupil is found by name and not by position.
        QByteArray bytes = recordBytes(pupil("Bo", 3));
        PupilRecord asa = pupil(u8("Åsa Öberg"), 16, QStringLiteral("hemlig"));
        asa.score[20] = 12;
        asa.state[20] = Practise;
        bytes += recordBytes(asa);
        tree->writeBytes(QStringLiteral("RESULTAT/RDIAG.DIA"), bytes);

        // loadPupil returns the stored password; here the lower-case name finds the record stored
        // as Åsa Öberg.
        QCOMPARE(loadPupil(*s, u8("åsa öberg")), QStringLiteral("hemlig"));
        // The spelling just typed replaces the stored one in the loaded record.
        QCOMPARE(s->currentPupil.name, u8("åsa öberg")); // the name given replaces the stored one
        QCOMPARE(s->currentPupil.score[1], 16);
        QCOMPARE(s->currentPupil.score[20], 12);
        QCOMPARE(int(s->currentPupil.state[20]), int(Practise));
        QCOMPARE(s->currentPupil.password, QStringLiteral("hemlig"));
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
        // A record full of another pupil's data is put in place first, so every field checked
        // below proves it was cleared.
        s->currentPupil = pupil("Someone else", 20, QStringLiteral("x"));
        const QString longName = QStringLiteral("Abcdefghij Klmnopqrst Uvw"); // 25 characters
        // An unknown name gives an empty password.
        QCOMPARE(loadPupil(*s, longName), QString());
        // The 25-character name is cut to its first 21 characters, Abcdefghij Klmnopqrst.
        QCOMPARE(s->currentPupil.name, longName.left(21));
        QCOMPARE(s->currentPupil.password, QString());
        QCOMPARE(s->currentPupil.score[1], 0);
        // A fresh record has Begin in slot 1 and Wait in the later slots, as slot 2 shows.
        QCOMPARE(int(s->currentPupil.state[2]), int(Wait));
        QCOMPARE(int(s->currentPupil.state[1]), int(Begin));
    }

    void pupilExistsLoadsNothing()
    {
        writeResults({"Anna", u8("Örjan")});
        s->currentPupil = pupil("Kept", 9, QStringLiteral("pw"));
        // A match in another case is found. The typed name replaces the stored one, but the rest
        // of the record is not loaded.
        QVERIFY(pupilExists(*s, u8("ÖRJAN")));
        QCOMPARE(s->currentPupil.name, u8("ÖRJAN"));
        QCOMPARE(s->currentPupil.score[1], 9); // not loaded: what was there stays
        QCOMPARE(s->currentPupil.password, QStringLiteral("pw"));

        // O is not Ö, so Orjan is not found. The current record is then reset to a fresh one with
        // the typed name.
        QVERIFY(!pupilExists(*s, QStringLiteral("Orjan")));
        QCOMPARE(s->currentPupil.name, QStringLiteral("Orjan"));
        QCOMPARE(s->currentPupil.score[1], 0);
        QCOMPARE(s->currentPupil.password, QString());
        QCOMPARE(int(s->currentPupil.state[16]), int(Wait));
    }


    // Files that are not what they should be.

    void brokenFilesAreNeverOverwritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Two whole records, so cutting or adding a single byte gives a length that is not a whole
        // number of records.
        const QByteArray two = recordBytes(pupil("Anna", 3)) + recordBytes(pupil("Bo", 4));
        QByteArray random(1000, '\0');
        // A fixed seed gives the same random bytes on every run.
        QRandomGenerator generator(7);
        for (char &c : random)
            c = static_cast<char>(generator.bounded(256));
        QTest::newRow("one byte") << QByteArray("A");
        QTest::newRow("a record and a half") << two.left(kRecordSize + kRecordSize / 2);
        QTest::newRow("a byte short") << two.left(two.size() - 1);
        QTest::newRow("a byte too many") << two + QByteArray(1, '\0');
        QTest::newRow("random bytes") << random;
    }
    // Each kind of damage must be reported as Broken, and no save, removal or load may change the
    // file.
    void brokenFilesAreNeverOverwritten()
    {
        QFETCH(QByteArray, bytes);
        tree->writeBytes(QStringLiteral("RESULTAT/RDIAG.DIA"), bytes);
        const QString shown = QDir::toNativeSeparators(resultPath());
        ResultFile file(folder());

        const ResultFile::Pupils pupils = file.read();
        // A broken file yields no records at all, not just the whole records before the damage.
        QCOMPARE(pupils.status, services::SharedFile::Status::Broken);
        QVERIFY(pupils.records.empty());
        QVERIFY2(pupils.problem.startsWith(u8("Diagnosfilen ") + shown + u8(" är skadad (fel längd")), qPrintable(pupils.problem));
        QVERIFY2(pupils.problem.contains(u8("skrivs inte över")), qPrintable(pupils.problem));

        const QString saved = file.save(pupil("Anna", 20));
        // The save message is the read problem with its capital D replaced by d after a prefix:
        // Diagnosfilen … becomes Resultatet sparades inte: diagnosfilen ….
        QCOMPARE(saved, u8("Resultatet sparades inte: d") + pupils.problem.mid(1));
        const QString removed = file.remove(QStringLiteral("Anna"));
        QCOMPARE(removed, u8("Diagnosen togs inte bort: d") + pupils.problem.mid(1));
        QCOMPARE(fileBytes(resultPath()), bytes);
        QCOMPARE(folderEntries(), QStringList{"RDIAG.DIA"});

        // A broken file loads as a fresh record with no password, and the pupil is not counted as
        // existing.
        QCOMPARE(loadPupil(*s, QStringLiteral("Anna")), QString());
        QCOMPARE(s->currentPupil.score[1], 0);
        QVERIFY(!pupilExists(*s, QStringLiteral("Anna")));

        // The teacher's way out: the whole file goes to the archive as it is.
        QString archived;
        // Archiving moves even a broken file aside unchanged. After that a save starts a new file
        // holding only Anna.
        QCOMPARE(file.archive(QDateTime(QDate(2026, 1, 2), QTime(8, 0)), &archived), QString());
        QCOMPARE(fileBytes(archived), bytes);
        QCOMPARE(file.save(pupil("Anna", 20)), QString());
        QCOMPARE(storedNames(), QStringList{"Anna"});
    }

    void emptyFileHoldsNobody()
    {
        // An empty file that exists is a file of zero records, not a broken one.
        tree->writeBytes(QStringLiteral("RESULTAT/RDIAG.DIA"), QByteArray());
        QVERIFY(QFileInfo::exists(resultPath()));
        ResultFile file(folder());
        QCOMPARE(file.read().status, services::SharedFile::Status::Ok);
        QVERIFY(file.read().records.empty());
        QVERIFY(!pupilExists(*s, QStringLiteral("Kim")));
        QCOMPARE(file.save(pupil("Kim", 2)), QString());
        // The first save writes exactly one record and nothing else.
        QCOMPARE(fileBytes(resultPath()), recordBytes(pupil("Kim", 2)));
    }

    void strangeRecordsPassThroughUntouched()
    {
        // Whole records of random bytes: names of any length byte, states and dates out of range.
        QByteArray garbage(3 * kRecordSize, '\0');
        // A fixed seed keeps the garbage records the same on every run.
        QRandomGenerator generator(11);
        for (char &c : garbage)
            c = static_cast<char>(generator.bounded(256));
        // Gives the first record a length byte far beyond its name area; the name read back is
        // then cut to kNameLength.
        garbage[0] = char(255);
        // Gives the second record a length byte of zero, so its name reads as empty.
        garbage[kRecordSize] = char(0);
        tree->writeBytes(QStringLiteral("RESULTAT/RDIAG.DIA"), garbage);

        ResultFile file(folder());
        const ResultFile::Pupils pupils = file.read();
        QCOMPARE(pupils.status, services::SharedFile::Status::Ok);
        QCOMPARE(int(pupils.records.size()), 3);
        QCOMPARE(pupils.records[0].name.size(), kNameLength);
        QCOMPARE(pupils.records[1].name, QString());
        QCOMPARE(file.save(pupil("Kim", 2)), QString());
        // Kim is appended after the three garbage records, which stay byte for byte as they were.
        QCOMPARE(fileBytes(resultPath()), garbage + recordBytes(pupil("Kim", 2)));
        QCOMPARE(file.remove(QStringLiteral("Kim")), QString());
        // Removing Kim takes away only the appended record; the garbage before it, including the
        // nameless record, stays.
        QCOMPARE(fileBytes(resultPath()), garbage); // the nameless record stays
    }

    void namesThatFillTheirArea_data()
    {
        QTest::addColumn<QString>("saved");
        // The length byte written into the stored record, set at or past the width of the name
        // area.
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
        // Anna first, so the name that fills its area is in the second record.
        QByteArray bytes = recordBytes(pupil("Anna")) + recordBytes(pupil(full, 7, QStringLiteral("pw")));
        // Overwrites the second record's length byte, which is the byte at offset kRecordSize.
        bytes[kRecordSize] = static_cast<char>(lengthByte);
        tree->writeBytes(QStringLiteral("RESULTAT/RDIAG.DIA"), bytes);

        // Every row, including a longer name and a length byte of 255, must still find the stored
        // record and return its password.
        QCOMPARE(loadPupil(*s, saved), QStringLiteral("pw"));
        QCOMPARE(s->currentPupil.score[1], 7);
        QCOMPARE(s->currentPupil.name, saved.left(21));
        QVERIFY(pupilExists(*s, saved));

        QCOMPARE(ResultFile(folder()).save(pupil(saved, 19)), QString());
        // The stored name becomes the saved spelling cut to 21 characters; the upper-case row
        // stores it in upper case.
        QCOMPARE(storedNames(), (QStringList{"Anna", saved.left(21)}));
        // A save changes only what it changed: the stored password stays.
        QCOMPARE(fileBytes(resultPath()).mid(kRecordSize), recordBytes(pupil(saved, 19, QStringLiteral("pw"))));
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
        // A folder named RDIAG.DIA, holding a file of its own, cannot be read as a result file.
        if (aFolder) {
            QDir().mkpath(resultPath());
            tree->writeBytes(QStringLiteral("RESULTAT/RDIAG.DIA/inside"), QByteArray("kept"));
        } else {
            // Root can read the file despite its permissions, so this row is skipped for root and
            // the folder row stands for unreadable input.
            if (geteuid() == 0)
                QSKIP("Root reads a file whatever its permissions; the folder row covers an unreadable file.");
            tree->writeBytes(QStringLiteral("RESULTAT/RDIAG.DIA"), recordBytes(pupil("Anna")));
            // Write-only for the owner: the file exists but cannot be read.
            QVERIFY(QFile::setPermissions(resultPath(), QFileDevice::WriteOwner));
        }
        ResultFile file(folder());
        const ResultFile::Pupils pupils = file.read();
        // Such a file is reported Unreadable, and save and remove both refuse it with messages.
        QCOMPARE(pupils.status, services::SharedFile::Status::Unreadable);
        QVERIFY2(pupils.problem.startsWith(u8("Diagnosfilen ") + QDir::toNativeSeparators(resultPath())), qPrintable(pupils.problem));
        const QString saved = file.save(pupil("Anna", 20));
        QVERIFY2(saved.startsWith(u8("Resultatet sparades inte: diagnosfilen ")), qPrintable(saved));
        QVERIFY(!file.remove(QStringLiteral("Anna")).isEmpty());
        // Loading gives no password, just as for a missing pupil.
        QCOMPARE(loadPupil(*s, QStringLiteral("Anna")), QString());
        QCOMPARE(folderEntries(), QStringList{"RDIAG.DIA"});
        if (aFolder) {
            QVERIFY(QFileInfo(resultPath()).isDir());
            QCOMPARE(fileBytes(resultPath() + QStringLiteral("/inside")), QByteArray("kept"));
        } else {
            // Read permission is given back first so the unchanged bytes can be checked.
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
        // Held in optionals so the protection and the size limit last until they are reset
        // explicitly before the checks.
        std::optional<ReadOnlyFolder> protectedFolder;
        std::optional<FileSizeLimit> limit;
        if (how == QLatin1String("protected")) {
            protectedFolder.emplace(folder());
            if (!protectedFolder->made())
                QSKIP("This file system cannot make a folder refuse new files to root (no immutable attribute).");
        } else if (how == QLatin1String("full")) {
            // The limit is the file's current size, so appending even one record fails as on a
            // full disk.
            limit.emplace(before.size()); // the file may not grow by a record
        } else if (how == QLatin1String("missing")) {
            // A folder that was never made.
            s->diagnosisFolder = tree->path(QStringLiteral("gone"));
        } else {
            // The result file's own path is given as the folder, so a file stands where the folder
            // should be.
            s->diagnosisFolder = resultPath();
        }
        QElapsedTimer took;
        took.start();
        const QString message = ResultFile(folder()).save(pupil("Cia", 20));
        QVERIFY2(message.startsWith(u8("Resultatet sparades inte: diagnosfilen ")), qPrintable(message));
        QVERIFY2(message.contains(because), qPrintable(message));
        // A save that cannot succeed must report within two seconds rather than waiting out the
        // lock.
        QVERIFY2(took.elapsed() < 2000, "a save that cannot succeed is told at once, not after the lock's wait");
        // The limit and the protection are lifted before reading and listing, so those checks run
        // normally.
        limit.reset();
        protectedFolder.reset();
        // Uses tree's path because s->diagnosisFolder may now point elsewhere.
        QCOMPARE(fileBytes(tree->path(QStringLiteral("RESULTAT/RDIAG.DIA"))), before);
        QCOMPARE(QDir(tree->path(QStringLiteral("RESULTAT"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"RDIAG.DIA"});
    }

    void aFileLockedByAnotherIsToldAfterTheWait()
    {
        const QByteArray before = writeResults({"Anna"});
        // The same lock file name the program uses next to the result file, held here by another
        // QLockFile.
        QLockFile other(resultPath() + QStringLiteral(".lock"));
        // tryLock(0) takes the lock without waiting; the test fails at once if it is already
        // taken.
        QVERIFY(other.tryLock(0));
        ResultFile file(folder());
        // With these times, a lock held by a live holder makes the save give up after at least 300
        // ms with the message below.
        file.setLockTimes(300, 60000);
        QElapsedTimer took;
        took.start();
        const QString message = file.save(pupil("Bo"));
        QVERIFY(took.elapsed() >= 300);
        QCOMPARE(message, u8("Resultatet sparades inte: diagnosfilen ") + QDir::toNativeSeparators(resultPath())
                              + u8(" är upptagen av en annan dator. Försök igen om en stund."));
        // Removal and archiving are refused too while the lock is held.
        QVERIFY(!file.remove(QStringLiteral("Anna")).isEmpty());
        QVERIFY(!file.archive(QDateTime(QDate(2026, 1, 2), QTime(8, 0))).isEmpty());
        QCOMPARE(fileBytes(resultPath()), before);

        // Once the lock is released, the same ResultFile saves normally.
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
            // A modification time two days ahead, so the lock's age gives no reason to take it
            // over.
            QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addDays(2), QFileDevice::FileModificationTime));
        }
        ResultFile file(folder());
        // With these times the left-over lock is taken over after at least 400 ms of watching,
        // long before 5000 ms.
        file.setLockTimes(5000, 400);
        QElapsedTimer took;
        took.start();
        QCOMPARE(file.save(pupil("Bo")), QString());
        QVERIFY2(took.elapsed() >= 400, "another computer's lock is watched before it is taken over");
        QCOMPARE(storedNames(), (QStringList{"Anna", "Bo"}));
        // The taken-over lock is gone after the save, and only the result file remains.
        QCOMPARE(folderEntries(), QStringList{"RDIAG.DIA"});
    }

    // The teacher password file.

    void teacherRecordLayout()
    {
        // The record is 54 bytes. It holds two length-prefixed fields, each starting with ')' and
        // scrambled with scrambleLine.
        const QByteArray record = teacherPasswordRecord(QStringLiteral("KORPMYRA"));
        QCOMPARE(record.size(), 54);
        // 7 is the first field's length: the marker plus the six letters of LÄRARE, at offsets 1
        // to 7.
        QCOMPARE(int(uchar(record[0])), 7); // marker + "LÄRARE"
        QCOMPARE(record[1], ')');
        QCOMPARE(cp1252::decode(record.mid(1, 7)), services::scrambleLine(u8("LÄRARE")));
        // The second field starts at offset 27. Its length 9 is the marker plus the eight letters
        // of KORPMYRA, at offsets 28 to 36.
        QCOMPARE(int(uchar(record[27])), 9);
        QCOMPARE(record[28], ')');
        QCOMPARE(cp1252::decode(record.mid(28, 9)), services::scrambleLine(QStringLiteral("KORPMYRA")));
        // The remaining 17 bytes, offsets 37 to 53, are zero.
        QCOMPARE(record.mid(37), QByteArray(17, '\0'));
        QString back;
        // Reading the record back returns the password that was written.
        QVERIFY(readTeacherPasswordRecord(record, back));
        QCOMPARE(back, QStringLiteral("KORPMYRA"));
    }

    void teacherPasswordsRoundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("readBack");
        const QString p26 = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
        // The password area holds 54 − 28 = 26 bytes. One of them is the marker, which leaves 25
        // characters, so the 26th is lost.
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
        // A length of 27 is longer than the 26 bytes left from offset 28.
        tooLong[27] = char(27);
        QByteArray empty = good;
        // A length of zero would mean an empty password.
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
        // Every broken record is refused, and the output string keeps its earlier value.
        QVERIFY(!readTeacherPasswordRecord(record, password));
        QCOMPARE(password, QStringLiteral("before"));
    }

    // Where the configuration is, the teacher's password is: never in the results folder.
    QString configured()
    {
        // Points the configuration at etc/Brlconf.Ini and writes a minimal one there.
        s->configurationFile = tree->path(QStringLiteral("etc/Brlconf.Ini"));
        tree->writeBytes(QStringLiteral("etc/Brlconf.Ini"), QByteArray("[Path]\r\n"));
        // The password file lies in etc/larare beside the configuration. The path is returned
        // without the file being made.
        return tree->path(QStringLiteral("etc/larare/Lararlosen"));
    }

    // No file, no teacher: no default and no reserve password opens anything.
    void withoutAPasswordFileNobodyIsATeacher_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("the old default") << "KORPMYRA";
        QTest::newRow("the old reserve") << "Ada Prim";
        QTest::newRow("nothing") << "";
    }
    void withoutAPasswordFileNobodyIsATeacher()
    {
        QFETCH(QString, typed);
        configured();
        // With no password file every login is refused, and the problem tells the teacher which
        // command sets a password.
        const TeacherLogin login = checkTeacherPassword(*s, typed);
        QVERIFY(!login.accepted);
        QVERIFY2(login.problem.contains(QStringLiteral("sudo vistra-data teacher-password")), qPrintable(login.problem));
        // Checking the password creates nothing in the results folder.
        QCOMPARE(folderEntries(), QStringList()); // nothing is made in the results folder
    }

    void theStoredPasswordIsASaltedHash()
    {
        const QString path = configured();
        // An empty string means the file was written.
        QCOMPARE(writeTeacherPasswordFile(path, u8("Gröna äpplen 7")), QString());
        const QByteArray stored = fileBytes(path);
        // The stored text begins with "$y$" and ends with a newline.
        QVERIFY2(stored.startsWith("$y$") && stored.endsWith('\n'), stored.constData());
        // Nothing of the password is kept: a run of five of its letters would
        // turn up in a hash by chance less than once in ten million files.
        QVERIFY(!stored.contains("pplen"));
        QVERIFY(!stored.contains(u8("Gröna").toUtf8()));
        QVERIFY(!stored.contains(u8("Gröna").toLatin1()));
        // Pupils may read it (to check a login), not write it.
        const QFileDevice::Permissions p = QFileInfo(path).permissions();
        // Read for others lets pupils' logins check the password, while no write for others keeps
        // them from replacing it.
        QVERIFY(p & QFileDevice::ReadOther);
        QVERIFY(!(p & QFileDevice::WriteOther));
        // The same password twice gives two different hashes: the salt is fresh.
        QVERIFY(hashTeacherPassword(QStringLiteral("x")) != hashTeacherPassword(QStringLiteral("x")));
    }

    void teacherAdmission_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("admitted");
        QTest::newRow("the password") << "Korpmyra9" << "Korpmyra9" << true;
        QTest::newRow("case counts") << "Korpmyra9" << "korpmyra9" << false;
        QTest::newRow("å ä ö") << u8("Hälsa på Åsa") << u8("Hälsa på Åsa") << true;
        QTest::newRow("one letter short") << "Korpmyra9" << "Korpmyra" << false;
        QTest::newRow("the old reserve is nothing now") << "Nytt" << "Ada Prim" << false;
        QTest::newRow("empty text") << "Nytt" << "" << false;
    }
    void teacherAdmission()
    {
        QFETCH(QString, password);
        QFETCH(QString, typed);
        QFETCH(bool, admitted);
        // Each row writes its own password file, then checks what is typed.
        QCOMPARE(writeTeacherPasswordFile(configured(), password), QString());
        const TeacherLogin login = checkTeacherPassword(*s, typed);
        QCOMPARE(login.accepted, admitted);
        // A refused password is just a wrong password: the problem stays empty because the file
        // itself is sound.
        QCOMPARE(login.problem, QString());
    }

    void aChangedPasswordIsTheOnlyOne()
    {
        QCOMPARE(writeTeacherPasswordFile(configured(), QStringLiteral("first")), QString());
        s->teacherPassword = QStringLiteral("second");
        // Writes s->teacherPassword to the password file in place of the old one.
        QCOMPARE(storeTeacherPassword(*s), QString());
        QVERIFY(checkTeacherPassword(*s, QStringLiteral("second")).accepted);
        // The old password no longer admits anyone.
        QVERIFY(!checkTeacherPassword(*s, QStringLiteral("first")).accepted);
    }

    void aBrokenPasswordFileSaysHowToMendIt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("plain text") << QByteArray("KORPMYRA\n");
        // The old fixed-length record is not accepted in the new file either; it counts as broken.
        QTest::newRow("an old record") << teacherPasswordRecord(QStringLiteral("KORPMYRA"));
    }
    void aBrokenPasswordFileSaysHowToMendIt()
    {
        QFETCH(QByteArray, bytes);
        tree->writeBytes(QStringLiteral("etc/larare/Lararlosen"), bytes);
        configured();
        // Even the password written in the file is refused, and the problem says skadad and names
        // the command that mends it.
        const TeacherLogin login = checkTeacherPassword(*s, QStringLiteral("KORPMYRA"));
        QVERIFY(!login.accepted);
        QVERIFY2(login.problem.contains(u8("skadad")) && login.problem.contains(QStringLiteral("vistra-data teacher-password")),
                 qPrintable(login.problem));
    }

    // An old installation: the password of BRL45444.DOT in the results folder is carried over
    // once, by an account that may write the new file, and the old file goes.
    void anOldPasswordIsCarriedOverOnce()
    {
        const QString path = configured();
        // An old record under a lower-case name in the results folder.
        tree->writeBytes(QStringLiteral("RESULTAT/brl45444.dot"), teacherPasswordRecord(QStringLiteral("Gammalt")));
        const TeacherLogin wrong = checkTeacherPassword(*s, QStringLiteral("KORPMYRA"));
        QVERIFY(!wrong.accepted);
        // The first check finds the old file. A wrong password is then refused with no problem
        // text.
        QCOMPARE(wrong.problem, QString()); // just a wrong password
        QVERIFY(checkTeacherPassword(*s, QStringLiteral("Gammalt")).accepted);
        // The new file now exists, and the results folder is empty, so the old file has been
        // removed.
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(folderEntries(), QStringList());
        // A pupil who puts a file of their own there later changes nothing.
        tree->writeBytes(QStringLiteral("RESULTAT/BRL45444.DOT"), teacherPasswordRecord(QStringLiteral("pupil")));
        QVERIFY(!checkTeacherPassword(*s, QStringLiteral("pupil")).accepted);
        QVERIFY(checkTeacherPassword(*s, QStringLiteral("Gammalt")).accepted);
    }

    void anOldPasswordThatCannotBeCarriedOverAdmitsNobody()
    {
        // Root could write into the read-only folder, so the test has nothing to check and is
        // skipped.
        if (geteuid() == 0)
            QSKIP("root may write any folder");
        configured();
        QDir().mkpath(tree->path(QStringLiteral("etc/larare")));
        // The folder of the new file is made read-only, so the carry-over cannot write there.
        QFile::setPermissions(tree->path(QStringLiteral("etc/larare")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        tree->writeBytes(QStringLiteral("RESULTAT/BRL45444.DOT"), teacherPasswordRecord(QStringLiteral("Gammalt")));
        const TeacherLogin login = checkTeacherPassword(*s, QStringLiteral("Gammalt"));
        // Write permission comes back before any check, so a failing check leaves no locked folder
        // behind for cleanup.
        QFile::setPermissions(tree->path(QStringLiteral("etc/larare")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!login.accepted);
        // The refusal names --carry-over, which tells how to finish the carry-over from an account
        // that may write there.
        QVERIFY2(login.problem.contains(QStringLiteral("--carry-over")), qPrintable(login.problem));
    }

    void aPupilCannotChangeThePassword()
    {
        const QString path = configured();
        QCOMPARE(writeTeacherPasswordFile(path, QStringLiteral("first")), QString());
        // Stays read-only until the end of the test, when the destructor gives write back.
        ReadOnlyFolder locked(QFileInfo(path).absolutePath());
        if (!locked.made())
            QSKIP("this machine cannot make a folder read-only");
        s->teacherPassword = QStringLiteral("mine");
        const QString why = storeTeacherPassword(*s);
        // The refusal names vistra-larare, and the first password still works.
        QVERIFY2(why.contains(QStringLiteral("vistra-larare")), qPrintable(why));
        QVERIFY(checkTeacherPassword(*s, QStringLiteral("first")).accepted);
    }
};

// Runs each private slot in turn, with init before each.
QTEST_MAIN(TestResultFile)
#include "tst_resultfile.moc"
