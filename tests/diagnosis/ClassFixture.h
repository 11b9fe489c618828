#pragma once
// A class of thirty pupils whose results are known by construction, for the
// class overview's tests, and a reader of the CSV the overview exports.
//
// Pupils 1..15 are "7A Elev NN", 16..30 "7B Elev NN". On test `slot`, pupils
// 1..passedOn(slot) passed, the next three are practising, the next two failed
// and the rest have no result. Pupil k's results are all dated 2026-09-k, so
// pupils 29 and 30, who never took a test, were never active.
#include "core/PupilRecord.h"
#include "diagnosis/ClassOverview.h"
#include "diagnosis/PupilRecordFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace classfixture {

using namespace diagnosis;

constexpr int kPupils = 30;
constexpr int kPractising = 3;
constexpr int kFailed = 2;

inline int passedOn(int slot) { return 24 - slot; }

inline QString nameOf(int k)
{
    return QStringLiteral("%1 Elev %2").arg(k <= 15 ? QStringLiteral("7A") : QStringLiteral("7B")).arg(k, 2, 10, QLatin1Char('0'));
}

inline Outcome expectedOutcome(int k, int slot)
{
    if (k <= passedOn(slot))
        return Outcome::Passed;
    if (k <= passedOn(slot) + kPractising)
        return Outcome::Practising;
    if (k <= passedOn(slot) + kPractising + kFailed)
        return Outcome::Failed;
    return Outcome::NotTaken;
}

inline int expectedScore(int k, int slot)
{
    switch (expectedOutcome(k, slot)) {
    case Outcome::Passed:
        return 15 + (k + slot) % 6;
    case Outcome::Practising:
        return 4 + (k + slot) % 9;
    case Outcome::Failed:
        return 1 + (k + slot) % 14;
    case Outcome::NotTaken:
        break;
    }
    return 0;
}

inline QDate activeOn(int k) { return QDate(2026, 9, k); }

inline PupilRecord pupil(int k)
{
    PupilRecord p;
    p.name = nameOf(k);
    for (int slot = 1; slot <= kSlots; ++slot) {
        const Outcome o = expectedOutcome(k, slot);
        p.score[slot] = expectedScore(k, slot);
        p.state[slot] = o == Outcome::Passed ? Test : o == Outcome::Practising ? Practise : o == Outcome::Failed ? Test : Begin;
        if (o != Outcome::NotTaken)
            p.setMoment(slot, QDateTime(activeOn(k), QTime(8 + slot % 8, slot)));
    }
    return p;
}

inline QByteArray classFile()
{
    QByteArray bytes;
    for (int k = 1; k <= kPupils; ++k)
        bytes += recordBytes(pupil(k));
    return bytes;
}

// Reads CSV as a spreadsheet program does: ";" between fields, fields in quotes
// may hold ";", line breaks and doubled quotes. Lines end in CR LF.
inline QList<QStringList> readCsv(const QByteArray &bytes, bool *hadByteOrderMark = nullptr)
{
    QByteArray body = bytes;
    const bool bom = body.startsWith("\xEF\xBB\xBF");
    if (hadByteOrderMark)
        *hadByteOrderMark = bom;
    if (bom)
        body = body.mid(3);
    const QString text = QString::fromUtf8(body);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !row.isEmpty())
        rows << (row << field);
    return rows;
}

} // namespace classfixture
