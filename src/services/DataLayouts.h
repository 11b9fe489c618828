#pragma once
// The layout of every kind of data file, one descriptor each: the fields of
// an item, the limits of the boxes and buttons that show them, and the checks
// that follow from them. The data check (`dataformat::check`, and through it
// `vistra-data check` and the material build) and the forms' own item checks
// read the same descriptor, so a limit changed here is changed for both.
// Which layout a file has is its program's catalogue row (core/Catalogue.h),
// or, for the files without a program number, its extension.
#include "core/Catalogue.h"
#include "services/AnswerChecking.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace layouts {

struct Finding
{
    int line = 0; // 1-based; 0 for the file as a whole
    QString text;
};

struct Findings
{
    QList<Finding> findings;
    int itemCount = 0;
};

// How the material build tells one item from another (by its completed
// answer line, by question and answer, or by its sentence alone).
enum class ItemNature { FillIn, Typed, Choice };

// The X-act ladder's levels.
inline constexpr int kXactLevels = 20;

// What a check of one file's item lines keeps from one item to the next.
struct ItemTally
{
    int program = 0;
    int items = 0;                // the items so far, this one included
    QStringList distinctWords;    // the gap words seen, upper-cased: each is a button
    std::array<int, kXactLevels + 1> levelItems{}; // X-act: the items of each level
};

using AddFinding = std::function<void(const QString &)>;

struct DataLayout
{
    core::ItemLayout id;
    // The layouts of whole texts check every line themselves and count their texts.
    void (*checkLines)(const QStringList &lines, Findings &r) = nullptr;
    // What is said of a file in which no item or text was counted; null: nothing more.
    const char16_t *noItems = u"filen har inga uppgifter";

    // The layouts of item lines, one item a line:
    // the characters the answer box takes; 0 when the pupil types into no box of fixed size
    int answerLimit = 0;
    // the fields before the alternatives that the item needs (0: checked by checkItem alone)
    int requiredFields = 0;
    // findings for one item (its plain line and its fields)
    void (*checkItem)(const DataLayout &layout, const QString &line, const QStringList &fields, ItemTally &tally,
                      const AddFinding &add) = nullptr;
    // findings for the file after its last item
    void (*checkItems)(const ItemTally &tally, Findings &r) = nullptr;
    // why the form cannot show an item, in its own words; empty when it can
    QString (*missingFields)(const QString &plain, int program) = nullptr;
    bool headersAreButtons = false;  // the form makes a button of every line, headers too
    bool emptyFieldsAllowed = false; // an item may leave a field empty
    bool alternativesUsed = true;    // false: the answer is chosen, so "&" fields mean nothing
    int headerWindow = 6;            // later openings re-read only this many lines for headers
    ItemNature nature = ItemNature::Typed;
    // How a typed answer is judged. An answer typed on its own takes a
    // capital first letter; a gap inside a sentence does not, unless it
    // begins the sentence (services::gapComparison).
    services::Comparison comparison = services::Comparison::ExactButOuterPunctuation;
};

// The descriptor of a layout.
const DataLayout &layoutOf(core::ItemLayout id);
// The layout of a data file by its name: its extension, else its program's row.
const DataLayout &layoutOfFile(const QString &fileName);
// The layout of a program's data file.
const DataLayout &layoutOfProgram(int programNumber);

// Why a form cannot show an item of its program (its plain line): a field it
// needs is missing, or an answer will not fit the answer box. Empty when it
// can. The forms skip such items and name them once; the data check reports
// the same items, so that they stop the material build.
QString itemFault(int programNumber, const QString &plainLine);
// The same, as the item check a series is given.
std::function<QString(const QString &plainLine)> itemCheckOf(int programNumber);
// The characters the answer box of a program's form takes (0: no box of fixed size).
int answerLimitOf(int programNumber);

} // namespace layouts
