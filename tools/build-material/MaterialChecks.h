#pragma once
// Checks across the material sources that no single file can make: a test
// must measure rather than recall, and a rules page must teach rather than
// answer.
#include <QString>
#include <QStringList>

#include "services/DataLayouts.h"

namespace materialchecks {

// Lower case, single spaces, straight apostrophes and quotes, no space
// before punctuation, no punctuation or dash at either end.
QString normalised(const QString &text);

// A line with its gaps filled in: the markers removed and the hints in
// brackets after a gap ("(swim)", "(talas)") dropped.
QString filledIn(const QString &line);

// How an item is told apart from another: by its completed answer line
// (fill-in), by its question and its answer together (typed forms), or by
// its sentence alone (the choice forms, whose answers are labels such as
// "d", "YES" or "adverb" that every item of a kind shares).
using ItemKind = layouts::ItemNature;

// What a pupil sees completed of an item, normalised: for a fill-in item
// (`layout` 1 or 2) its answer line; for a typed item its question and its
// answer as one; for a choice item its sentence.
QStringList itemKeys(const QString &item, int layout, ItemKind kind = ItemKind::Typed);

// The sentences of a fill-in item's answer line that hold a gap, filled in
// by the answers and, one gap at a time, by each alternative; normalised.
QStringList answerSentences(const QString &item, int layout);

// The text a reader sees of an HTML page: tags dropped, entities decoded,
// normalised.
QString pageText(const QString &html);

// Whether `needle` stands in `text` as whole words.
bool containsWords(const QString &text, const QString &needle);

} // namespace materialchecks
