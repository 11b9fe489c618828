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

// The accepted alternatives of a typed item (`question#answer#&alt…`) that
// are its question with a plain regular ending (-s, -es, -d, -ed) where its
// answer is another form: "father-in-laws" beside "fathers-in-law",
// "traveled" beside "travelled". Hints in brackets are dropped from the
// question; letter case and spacing are ignored.
QStringList regularFormsAccepted(const QString &item);

// The spellings of an in-law compound that a typed item (`question#answer#&alt…`)
// does not accept beside one it does: "fathers in law" where it takes
// "fathers-in-law", and the other way round. Both are taken wherever one is,
// so one rule holds in every exercise, practice and test.
QStringList inLawSpellingsMissing(const QString &item);

// Whether `needle` stands in `text` as whole words.
bool containsWords(const QString &text, const QString &needle);

// The words of a text, lower case, without the punctuation between them
// (apostrophes within a word kept): "Does he like tea?" → does, he, like, tea.
QStringList words(const QString &text);

// What a pupil sees of an item when it is done, to look for on a rules page:
// whole sentences (a filled-in answer line, a chosen sentence, a typed answer
// of three words or more), and the forms a typed item asks for in the order
// a page would list them ("good better best", "child children").
struct ItemOnPage
{
    QStringList sentences; // normalised
    QStringList forms;     // words joined by single spaces
};
// `program` picks the layout: fill-in (its answer line), multiple choice and
// click the word (the sentence), word form and comparison (the forms, and
// the answer when it is a sentence).
ItemOnPage itemOnPage(const QString &item, int program);

// A page's words without the glosses in brackets ("good (bra) better best"
// → "good better best"), joined by single spaces, to find a run of forms in.
QString pageWords(const QString &html);

// The sentences of a page as a reader meets them, one by one (split at the
// ends of blocks and sentences and at dashes), each as its words.
QList<QStringList> pageSentences(const QString &html);

// The fewest words to change, add or drop to turn `sentence` into some run
// of words within `within`.
int wordDistance(const QStringList &sentence, const QStringList &within);

// Whether a page's sentence is the item's sentence with a word or two
// changed (another subject or object): near enough for a person to judge,
// but not the same.
bool nearlyShows(const QStringList &sentence, const QStringList &within);

// The rules pages a pupil can open from the menu that opens a data file's
// exercise, its own Rules button's page first: the pages of the Rules
// buttons of every exercise in that menu, and all the synonym list's pages
// where the menu holds the list or the file is one of its exercises. The
// pages those pages link to are not among them.
QStringList pagesReachedFrom(const QString &dataFile);

// Whether a page's sentence is a part of the item's sentence, or that part
// with one word changed ("Thank you very much!" of "Thank you very much for
// helping me."): the part that holds the answer, perhaps.
bool showsAPart(const QStringList &pageSentence, const QStringList &sentence);

// The pages a page links to ("R35111.htm"), by the names in its links.
QStringList linkedPages(const QString &html);

} // namespace materialchecks
