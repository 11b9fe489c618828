// The shared result file RDIAG.DIA: the input is the file as another computer,
// a broken disk or a teacher's editor may have left it. It is read as the
// diagnosis window reads it, a pupil is looked up and saved, and one removed;
// the teacher's class overview reads it, whole or cut, and counts and exports it.
// The first byte chooses the pupil: the name of one of the file's records, or
// a name of its own.
#include "FuzzSupport.h"

#include "diagnosis/ClassOverview.h"
#include "diagnosis/PupilRecordFile.h"
#include "diagnosis/ResultFile.h"
#include "services/SharedFile.h"

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    fuzz::InputScope scope;
    using diagnosis::kRecordSize;
    using Status = services::SharedFile::Status;
    const fuzz::Installation &inst = fuzz::Installation::get();
    const QByteArray before = fuzz::bytesOf(data + 1, size - 1);
    inst.write(QStringLiteral("RESULTAT/RDIAG.DIA"), before);
    auto s = inst.state();
    s->diagnosisFolder = inst.path(QStringLiteral("RESULTAT"));

    diagnosis::ResultFile file(s->diagnosisFolder);
    const diagnosis::ResultFile::Pupils pupils = file.read();
    const bool whole = before.size() % kRecordSize == 0;
    FUZZ_CHECK(pupils.status == (whole ? Status::Ok : Status::Broken));
    FUZZ_CHECK(pupils.problem.isEmpty() == whole);
    FUZZ_CHECK(qsizetype(pupils.records.size()) == (whole ? before.size() / kRecordSize : 0));
    for (const diagnosis::PupilRecord &r : pupils.records) {
        FUZZ_CHECK(r.name.size() <= diagnosis::kNameLength && r.password.size() <= diagnosis::kPasswordLength);
        // What was read is written the same way again.
        diagnosis::PupilRecord again;
        FUZZ_CHECK(diagnosis::readRecord(diagnosis::recordBytes(r), again));
        FUZZ_CHECK(diagnosis::recordBytes(again) == diagnosis::recordBytes(r));
    }

    // The overview: a row for every record begun, the last one damaged when the file is cut,
    // every whole one counted, and the CSV beginning with its byte-order mark.
    const diagnosis::ClassResults overview = diagnosis::classResultsFrom(before);
    FUZZ_CHECK(qsizetype(overview.rows.size()) == (before.size() + kRecordSize - 1) / kRecordSize);
    FUZZ_CHECK(whole || overview.rows.back().damaged());
    std::vector<const diagnosis::OverviewRow *> rows;
    for (const diagnosis::OverviewRow &row : overview.rows) {
        rows.push_back(&row);
        for (int column = 0; column < diagnosis::kOverviewColumns; ++column)
            FUZZ_CHECK(!row.damaged() || column == diagnosis::kNameColumn || column == diagnosis::kPassedColumn
                       || diagnosis::overviewCell(row, column).isEmpty());
    }
    const diagnosis::ClassSummary summary = diagnosis::summarise(rows);
    for (const diagnosis::TestSummary &t : summary)
        FUZZ_CHECK(t.pupils() == int(overview.rows.size()) - overview.damagedCount());
    FUZZ_CHECK(diagnosis::hardestTests(summary).size() <= 3);
    FUZZ_CHECK(diagnosis::classOverviewCsv(rows).startsWith("\xEF\xBB\xBF"));

    const std::size_t pick = data[0];
    const QString name = !pupils.records.empty() && pick < 128 ? pupils.records[pick % pupils.records.size()].name
                                                               : QStringLiteral("Åsa Öberg %1").arg(pick);
    const QString password = diagnosis::loadPupil(*s, name);
    FUZZ_CHECK(s->currentPupil.name == name.left(diagnosis::kNameLength));
    const bool exists = diagnosis::pupilExists(*s, name);
    FUZZ_CHECK(exists || password.isEmpty());

    diagnosis::PupilRecord saved = s->currentPupil;
    saved.score[1] = 15;
    const QString savedWhy = file.save(saved);
    const QByteArray after = fileBytes(file.path());
    if (!whole) {
        // A broken file is told about and left exactly as it was.
        FUZZ_CHECK(!savedWhy.isEmpty());
        FUZZ_CHECK(after == before);
        FUZZ_CHECK(!file.remove(name).isEmpty());
        FUZZ_CHECK(fileBytes(file.path()) == before);
        return 0;
    }
    FUZZ_CHECK(savedWhy.isEmpty());
    FUZZ_CHECK(after.size() == before.size() + (exists ? 0 : kRecordSize));
    FUZZ_CHECK(diagnosis::loadPupil(*s, name) == saved.password.left(diagnosis::kPasswordLength));
    FUZZ_CHECK(s->currentPupil.score[1] == 15);

    // Removing by the stored name takes that record and no nameless one.
    qsizetype nameless = 0;
    for (const diagnosis::PupilRecord &r : file.read().records)
        nameless += r.name.isEmpty();
    FUZZ_CHECK(file.remove(s->currentPupil.name).isEmpty());
    qsizetype namelessAfter = 0;
    for (const diagnosis::PupilRecord &r : file.read().records) {
        namelessAfter += r.name.isEmpty();
        FUZZ_CHECK(s->currentPupil.name.isEmpty() || r.name != s->currentPupil.name);
    }
    FUZZ_CHECK(namelessAfter == nameless);
    return 0;
}
