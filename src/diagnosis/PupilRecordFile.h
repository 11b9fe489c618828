#pragma once
// The stored form of a pupil's record, and the tables the protocol shows.
#include "core/PupilRecord.h"

#include <QByteArray>
#include <QString>

namespace diagnosis {

// The stored form: little-endian numbers, Windows-1252 text.
QByteArray recordBytes(const PupilRecord &record);
// Reads one record; false when `bytes` is not 336 bytes long.
bool readRecord(const QByteArray &bytes, PupilRecord &out);

// The subject of each slot, and the state texts, as the protocol shows them.
QString diagnosisSubject(int slot);
QString diagnosisStateText(int state);
// The slot whose test must be passed first (0 when none).
int previousTest(int slot);

} // namespace diagnosis
