#pragma once
// The catalogue of programs: what a program number means, in one table. A
// program number is the run of digits that ends a data file's base name
// (31021 for "BRL31021.DAT", 14 for the diagnosis test "BRLDI14.DAT", 114 for
// its practice "BROVN114.DAT"); the word trainer, which has no such file,
// has 1000 to 1003. The menus, the engines, answer checking, the data files
// and the diagnosis all read a program's meaning here.
#include <QString>
#include <cstdint>
#include <span>
#include <string_view>

namespace core {

// What answer checking and the error queue need to know of a program.
enum class Judging : std::uint8_t {
    Standard,
    // An empty answer is judged like any other: "no article" is typed as nothing.
    EmptyMayBeRight,
    // The item's number is the time on the clock face, so an item fetched
    // again from the error queue hands its number on to the clock.
    ClockFace,
};

// The per-program rules of an exercise form, as flags.
enum ProgramRule : unsigned {
    NoRules = 0,
    RulesButton = 1 << 0,        // the Rules button is offered (in practice)
    NoLamp = 1 << 1,             // the wrong-letter lamp is not offered
    SwedishCaptions = 1 << 2,    // the summary bar and the Rules button read in Swedish
    FirstBoxKeepsQueue = 1 << 3, // an answer in the first box leaves the error queue alone
    RulesAsHelp = 1 << 4,        // the Rules button reads "&Help" (word form)
    AskMeIfI = 1 << 5,           // the question reads "Ask me if I " + the question (word form)
    AskMeIfHe = 1 << 6,          // the question reads "Ask me if he " + the question (word form)
    SwappedFields = 1 << 7,      // the answer field is shown and the question field asked (word form)
    LargeText = 1 << 8,          // sentence and options in large type (click the word, multiple choice)
    FileOrderOptions = 1 << 9,   // options in the file's order, the first naming its tense by a digit (click the word)
    Spoken = 1 << 10,            // each item has a recording (click the word)
    ExplainsArticle = 1 << 11,   // a wrong choice is explained by the item's code (multiple choice, a or an)
    OnlyHeard = 1 << 12,         // the text is only heard, one letter at a time: no choice of mode, no lamp (dictation)
};

// How the lines of a program's data file are laid out: each layout has one
// descriptor (services/DataLayouts) that the data check, the material build
// and the form's own item check all read. Files without a program number
// (word lists, story texts, word pairs) get theirs by their extension.
enum class ItemLayout : std::uint8_t {
    NoLayout,       // item lines with no check beyond every file's
    FillIn,         // answer line with gaps (after a model line in layout 2), help texts, alternatives
    WordForm,       // question#answer#&alternatives: one typed answer
    Comparison,     // word#first form#second form: two typed answers
    Clock,          // the time as it is said, one line a five minutes
    ClickWord,      // sentence#options…, one button an option
    MultipleChoice, // a sentence with one gap; every distinct gap word a button
    Xact,           // level digits, then question#answer
    Dictation,      // the text to type#…
    PictureShow,    // right name#wrong name(s)#Swedish word
    Comprehension,  // question#right answer#wrong answer(s)
    FalseFriends,   // English = Swedish#sant|other#right translation
    Duel,           // word ending in s#z|other
    BeGame,         // a sentence with one gap whose word fits a button
    CrazyText,      // stories with gaps of three kinds
    StoryParts,     // three sections of sentence parts
    StoryStarters,  // three lines, then "#"
    RevealStories,  // stories revealed word by word
    SpeedTexts,     // texts read at a pace
    Horoscope,      // a block and three closing lines a sign
    WordList,       // the word trainer's lists (.RE1, .RE2, .RE3)
    StoryText,      // a reading text (.LAS)
    WordPairs,      // English#Swedish (.ORD)
};

// The record table a program keeps of its results, if any.
enum class RecordTable : std::uint8_t {
    NoTable,
    Times,  // times in tenths of a second: lower is better (the games)
    Counts, // counts: higher is better (the word trainer)
};

struct ProgramInfo
{
    int number;
    std::string_view form; // the form that runs it, by its class name ("FillInForm"); empty: none
    int layout;            // the item layout within its form (fill-in: 1 answer line first, 2 model line first); 0: its form has one
    Judging judging;
    unsigned rules;    // ProgramRule flags
    int rulesPage;     // the rule number the Rules button hands the rules viewer; 0: none
    int diagnosisSlot; // the diagnosis subject (1..20) a regular exercise trains; 0: none
    ItemLayout items;  // the layout of its data file's lines
    int textSize;      // the point size text is measured in when lines are broken
    RecordTable records;
    int testBefore;    // a diagnosis test: the test that must be passed before this one opens; 0: none
};

// The form of the fill-in exercises.
inline constexpr std::string_view kFillInForm = "FillInForm";

// Every program, by rising number.
std::span<const ProgramInfo> allPrograms();
// The program of that number; nullptr when the catalogue has none.
const ProgramInfo *findProgram(int programNumber);

// The program number of a data file name; 0 when its base name ends in no digit.
int programNumberOf(const QString &fileName);

// The readers of one column; a number without a program reads as a program
// without form, layout or rules.
std::string_view formOf(int programNumber);
// The layout of a fill-in program; 0 for a program of any other form.
int fillInLayout(int programNumber);
Judging judgingOf(int programNumber);
bool offersRulesButton(int programNumber);
bool offersLamp(int programNumber);
bool usesSwedishCaptions(int programNumber);
bool skipsQueueForFirstBox(int programNumber);
int rulesPageOf(int programNumber);
// Whether a program has the rule `rule`.
bool hasRule(int programNumber, ProgramRule rule);
// The layout column of any program (0 when its form has one layout).
int layoutOf(int programNumber);
// The slot (1..20) of the diagnosis subject a regular exercise trains; 0 for any other.
int diagnosisSlotOfProgram(int programNumber);
ItemLayout itemLayoutOf(int programNumber);
// The point size of the text measuring that breaks a program's lines (14 for a number without a program).
int textSizeOf(int programNumber);
RecordTable recordTableOf(int programNumber);
// The diagnosis test (its slot) that must be passed before test `slot` opens; 0 when none.
int testBefore(int slot);
// The test that waits for test `slot`; 0 when none does.
int testAfter(int slot);

} // namespace core
