#pragma once
// One pupil's diagnosis record: name, password and, per subject, the score of
// the last test, a state and the moment it was stored. Stored as 336 bytes
// (diagnosis/PupilRecordFile.h).
#include "core/OneBasedTable.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace diagnosis {

constexpr int kSlots = 20;
constexpr int kPassMark = 15;       // DiagnosisPassMark: of 20 items
constexpr int kQuestionCount = 20;  // DiagnosisQuestionCount
constexpr int kRecordSize = 336;
constexpr int kNameLength = 21;
constexpr int kPasswordLength = 10;

enum State : std::uint8_t { Begin = 0, Wait = 1, Test = 2, Practise = 3 };

struct PupilRecord
{
    QString name;     // at most 21 characters
    QString password; // at most 10 characters
    OneBasedTable<std::int32_t, kSlots> score;
    OneBasedTable<std::uint8_t, kSlots> state;
    OneBasedTable<std::uint16_t, kSlots> year, month, day, hour, minute;

    void setMoment(int slot, const QDateTime &t)
    {
        year[slot] = static_cast<std::uint16_t>(t.date().year());
        month[slot] = static_cast<std::uint16_t>(t.date().month());
        day[slot] = static_cast<std::uint16_t>(t.date().day());
        hour[slot] = static_cast<std::uint16_t>(t.time().hour());
        minute[slot] = static_cast<std::uint16_t>(t.time().minute());
    }
};

} // namespace diagnosis
