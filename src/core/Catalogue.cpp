/*
 * Keeps one table of programs, one row per program number in rising order, and answers each
 * per-program question from it: the form that runs it, its layout, judging, rule flags, rules
 * page, diagnosis slot, item layout, text size, record table and the test it waits for.
 * Compile-time checks keep the rows sorted without duplicates, give each fill-in row layout 1 or
 * 2, and let only diagnosis tests wait for an earlier test. findProgram finds a row by binary
 * search. The one-line accessors go through rowOf, which answers an unknown number from a fallback
 * row instead of failing.
 */
#include "core/Catalogue.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

namespace core {
namespace {

using enum Judging;
using enum ItemLayout;
using enum RecordTable;

// One row per program. The layouts and rules are those of the forms built so
// far (fill-in, word form, comparison, clock, click the word,
// multiple choice); a program of another form
// carries its form, its judging and its diagnosis subject, and gets its
// layout and rules with its form. The diagnosis subject is that of a regular exercise: the tests and
// practices of the diagnosis know their slot by their number.
// Columns: number, form, layout, judging, rules, rules page, diagnosis slot,
// item layout of its data file, text size, record table, test before.
constexpr std::array kPrograms = std::to_array<ProgramInfo>({
    // Diagnosis tests, "BRLDI" + the slot in two digits + ".DAT"
    {1,     "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {2,     "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 1},
    {3,     "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 2},
    {4,     "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 3},
    {5,     "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {6,     "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {7,     "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 6},
    {8,     "ComparisonForm",           2, Standard,        NoLamp,                                           0,     0,  Comparison,     14, NoTable, 0},
    {9,     "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {10,    "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {11,    "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 10},
    {12,    "ClickWordForm",            0, Standard,        LargeText,                                        0,     0,  ClickWord,      14, NoTable, 0},
    {13,    "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {14,    "FillInForm",               1, Standard,        NoRules,                                          0,     0,  FillIn,         14, NoTable, 0},
    {15,    "FillInForm",               2, Standard,        NoRules,                                          0,     0,  FillIn,         14, NoTable, 0},
    {16,    "WordFormForm",             0, Standard,        SwappedFields,                                    0,     0,  WordForm,       14, NoTable, 15},
    {17,    "FillInForm",               1, Standard,        NoRules,                                          0,     0,  FillIn,         14, NoTable, 0},
    {18,    "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {19,    "ClickWordForm",            0, Standard,        LargeText,                                        0,     0,  ClickWord,      14, NoTable, 0},
    {20,    "FillInForm",               1, Standard,        NoLamp,                                           0,     0,  FillIn,         14, NoTable, 0},
    // Diagnosis practices, "BROVN1" + the slot in two digits + ".DAT"
    {101,   "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {102,   "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {103,   "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {104,   "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {105,   "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {106,   "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {107,   "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {108,   "ComparisonForm",           2, Standard,        NoLamp,                                           0,     0,  Comparison,     14, NoTable, 0},
    {109,   "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {110,   "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {111,   "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {112,   "ClickWordForm",            0, Standard,        LargeText,                                        0,     0,  ClickWord,      14, NoTable, 0},
    {113,   "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {114,   "FillInForm",               1, Standard,        NoRules,                                          0,     0,  FillIn,         14, NoTable, 0},
    {115,   "FillInForm",               2, Standard,        NoRules,                                          0,     0,  FillIn,         14, NoTable, 0},
    {116,   "FillInForm",               2, Standard,        NoRules,                                          0,     0,  FillIn,         14, NoTable, 0},
    {117,   "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {118,   "FillInForm",               1, Standard,        NoRules,                                          0,     0,  FillIn,         14, NoTable, 0},
    {119,   "ClickWordForm",            0, Standard,        LargeText,                                        0,     0,  ClickWord,      14, NoTable, 0},
    {120,   "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    // The word trainer's kinds of list, without a data file; 1004 is a
    // subject of its own that no form opens
    {1000,  "WordTrainer",              0, Standard,        NoRules,                                          0,     0,  WordList,       14, Counts,  0},
    {1001,  "WordTrainer",              0, Standard,        NoRules,                                          0,     1,  WordList,       14, Counts,  0},
    {1002,  "WordTrainer",              0, Standard,        NoRules,                                          0,     2,  WordList,       14, Counts,  0},
    {1003,  "WordTrainer",              0, Standard,        NoRules,                                          0,     3,  WordList,       14, Counts,  0},
    {1004,  "",                         0, Standard,        NoRules,                                          0,     4,  NoLayout,       14, NoTable, 0},
    // Dina ord: Lite biologi
    {21301, "PictureNamingForm",        0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {21302, "PictureNamingForm",        0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {21303, "PictureNamingForm",        0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {21304, "PictureNamingForm",        0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {21305, "PictureNamingForm",        0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {21306, "PictureNamingForm",        0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {21307, "PictureNamingForm",        0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {21410, "PictureShowForm",          0, Standard,        NoRules,                                          0,     0,  PictureShow,    14, NoTable, 0},
    {21420, "PictureShowForm",          0, Standard,        NoRules,                                          0,     0,  PictureShow,    14, NoTable, 0},
    {21430, "PictureShowForm",          0, Standard,        NoRules,                                          0,     0,  PictureShow,    14, NoTable, 0},
    {21440, "PictureShowForm",          0, Standard,        NoRules,                                          0,     0,  PictureShow,    14, NoTable, 0},
    {21510, "PictureShowForm",          0, Standard,        NoRules,                                          0,     0,  PictureShow,    14, NoTable, 0},
    {21520, "PictureShowForm",          0, Standard,        NoRules,                                          0,     0,  PictureShow,    14, NoTable, 0},
    {21530, "PictureShowForm",          0, Standard,        NoRules,                                          0,     0,  PictureShow,    14, NoTable, 0},
    {21540, "PictureShowForm",          0, Standard,        NoRules,                                          0,     0,  PictureShow,    14, NoTable, 0},
    {21550, "PictureShowForm",          0, Standard,        NoRules,                                          0,     0,  PictureShow,    14, NoTable, 0},
    {21560, "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    // Synonymer: one multiple-choice exercise for each Swedish word of the list
    {22011, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22021, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22031, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22041, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22051, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22061, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22071, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22081, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22091, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22101, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22111, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22121, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22131, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22141, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22151, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22161, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22171, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22181, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22191, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22201, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22211, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22221, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22231, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22241, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22251, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22261, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22271, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22281, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22291, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    {22301, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 22, NoTable, 0},
    // Dina ord
    {23011, "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {24011, "ClickWordForm",            0, Standard,        LargeText | Spoken,                               0,     0,  ClickWord,      14, NoTable, 0},
    {24300, "FillInForm",               1, Standard,        NoRules,                                          0,     0,  FillIn,         14, NoTable, 0}, // no menu leaf opens it
    {25001, "CountingRace",             0, Standard,        NoRules,                                          0,     0,  FalseFriends,   14, NoTable, 0},
    // Grammatik: Substantiv
    {31011, "MultipleChoiceForm",       0, Standard,        LargeText | ExplainsArticle,                      0,     0,  MultipleChoice, 14, NoTable, 0},
    {31021, "FillInForm",               1, EmptyMayBeRight, NoLamp,                                           0,     0,  FillIn,         14, NoTable, 0},
    {31031, "FillInForm",               1, Standard,        NoRules,                                          0,     0,  FillIn,         14, NoTable, 0},
    {31041, "WordFormForm",             0, Standard,        NoRules,                                          0,     5,  WordForm,       14, NoTable, 0},
    {31051, "WordFormForm",             0, Standard,        NoRules,                                          0,     6,  WordForm,       14, NoTable, 0},
    {31052, "WordFormForm",             0, Standard,        NoRules,                                          0,     7,  WordForm,       14, NoTable, 0},
    {31061, "FillInForm",               1, Standard,        RulesButton,                                      31061, 0,  FillIn,         14, NoTable, 0},
    {31071, "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {31072, "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {31073, "ClickWordForm",            0, Standard,        LargeText,                                        0,     0,  ClickWord,      14, NoTable, 0},
    {31074, "ClickWordForm",            0, Standard,        LargeText,                                        0,     0,  ClickWord,      14, NoTable, 0},
    {31081, "CountingRace",             0, Standard,        NoRules,                                          0,     0,  Duel,           14, NoTable, 0},
    {31091, "FillInForm",               1, Standard,        NoRules,                                          0,     0,  FillIn,         14, NoTable, 0},
    // Grammatik: Adjektiv
    {32011, "ClickWordForm",            0, Standard,        LargeText,                                        0,     0,  ClickWord,      14, NoTable, 0},
    {32012, "ComparisonForm",           2, Standard,        RulesButton | NoLamp,                             32010, 0,  Comparison,     14, NoTable, 0},
    {32013, "ComparisonForm",           2, Standard,        RulesButton | NoLamp,                             32010, 0,  Comparison,     14, NoTable, 0},
    {32014, "ComparisonForm",           2, Standard,        RulesButton | NoLamp,                             32010, 8,  Comparison,     14, NoTable, 0},
    {32015, "FillInForm",               1, Standard,        RulesButton,                                      32010, 8,  FillIn,         14, NoTable, 0},
    {32016, "MultipleChoiceForm",       0, Standard,        RulesButton | LargeText,                          32016, 0,  MultipleChoice, 14, NoTable, 0},
    // Grammatik: Räkneord
    {33011, "XactLadderForm",           0, Standard,        NoRules,                                          0,     0,  Xact,           14, NoTable, 0},
    {33021, "ClockForm",                0, ClockFace,       NoRules,                                          0,     0,  Clock,          14, NoTable, 0},
    // Grammatik: Pronomen
    {34011, "MultipleChoiceForm",       0, Standard,        RulesButton | LargeText,                          34100, 0,  MultipleChoice, 14, NoTable, 0},
    {34021, "MultipleChoiceForm",       0, Standard,        RulesButton | LargeText,                          34100, 0,  MultipleChoice, 14, NoTable, 0},
    {34031, "FillInForm",               1, Standard,        NoRules,                                          0,     0,  FillIn,         14, NoTable, 0},
    {34041, "FillInForm",               1, Standard,        RulesButton | NoLamp,                             34100, 0,  FillIn,         14, NoTable, 0},
    {34051, "FillInForm",               1, Standard,        RulesButton,                                      34300, 0,  FillIn,         14, NoTable, 0},
    {34061, "FillInForm",               1, Standard,        RulesButton | NoLamp,                             34400, 0,  FillIn,         14, NoTable, 0},
    {34071, "FillInForm",               1, Standard,        NoRules,                                          0,     0,  FillIn,         14, NoTable, 0},
    // Grammatik: Verb
    {35011, "ClickWordForm",            0, Standard,        LargeText | Spoken,                               0,     12, ClickWord,      14, NoTable, 0},
    {35021, "WordFormForm",             0, Standard,        NoRules,                                          0,     9,  WordForm,       14, NoTable, 0},
    {35031, "ComparisonForm",           1, Standard,        SwedishCaptions,                                  0,     0,  Comparison,     14, NoTable, 0},
    {35032, "ClickWordForm",            0, Standard,        LargeText | SwedishCaptions,                      0,     0,  ClickWord,      14, NoTable, 0},
    {35033, "WordFormForm",             0, Standard,        RulesButton,                                      35030, 10, WordForm,       14, NoTable, 0},
    {35034, "WordFormForm",             0, Standard,        RulesButton,                                      35030, 11, WordForm,       14, NoTable, 0},
    {35035, "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {35041, "ClickWordForm",            0, Standard,        LargeText,                                        0,     0,  ClickWord,      14, NoTable, 0},
    {35042, "FillInForm",               1, Standard,        RulesButton | NoLamp,                             35040, 0,  FillIn,         14, NoTable, 0},
    {35043, "FillInForm",               2, Standard,        RulesButton,                                      35040, 0,  FillIn,         14, NoTable, 0},
    {35044, "ClickWordForm",            0, Standard,        RulesButton | SwedishCaptions | FileOrderOptions, 35040, 0,  ClickWord,      14, NoTable, 0},
    {35045, "FillInForm",               1, Standard,        RulesButton,                                      35040, 13, FillIn,         14, NoTable, 0},
    {35046, "FillInForm",               1, Standard,        RulesButton,                                      35040, 0,  FillIn,         14, NoTable, 0},
    {35051, "WordFormForm",             0, Standard,        RulesButton | RulesAsHelp,                        35051, 0,  WordForm,       14, NoTable, 0},
    {35061, "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {35071, "WordFormForm",             0, Standard,        RulesButton,                                      35070, 0,  WordForm,       14, NoTable, 0},
    {35072, "WordFormForm",             0, Standard,        RulesButton,                                      35070, 0,  WordForm,       14, NoTable, 0},
    {35073, "WordFormForm",             0, Standard,        RulesButton,                                      35070, 0,  WordForm,       14, NoTable, 0},
    {35081, "FillInForm",               1, Standard,        NoRules,                                          0,     14, FillIn,         14, NoTable, 0},
    {35082, "FillInForm",               1, Standard,        NoRules,                                          0,     14, FillIn,         14, NoTable, 0},
    {35091, "BeGame",                   0, Standard,        NoRules,                                          0,     0,  BeGame,         14, Times,   0},
    {35092, "BeGame",                   0, Standard,        NoRules,                                          0,     0,  BeGame,         14, Times,   0},
    {35093, "BeGame",                   0, Standard,        NoRules,                                          0,     0,  BeGame,         14, Times,   0},
    {35094, "BeGame",                   0, Standard,        NoRules,                                          0,     0,  BeGame,         14, Times,   0},
    {35095, "BeGame",                   0, Standard,        NoRules,                                          0,     0,  BeGame,         14, Times,   0},
    {35096, "BeGame",                   0, Standard,        NoRules,                                          0,     0,  BeGame,         14, Times,   0},
    {35101, "FillInForm",               2, Standard,        RulesButton | FirstBoxKeepsQueue,                 35100, 0,  FillIn,         14, NoTable, 0},
    {35102, "WordFormForm",             0, Standard,        RulesButton | AskMeIfI,                           35100, 0,  WordForm,       14, NoTable, 0},
    {35103, "FillInForm",               2, Standard,        RulesButton,                                      35100, 0,  FillIn,         14, NoTable, 0},
    {35104, "WordFormForm",             0, Standard,        RulesButton | AskMeIfHe,                          35100, 0,  WordForm,       14, NoTable, 0},
    {35105, "FillInForm",               2, Standard,        RulesButton,                                      35100, 0,  FillIn,         14, NoTable, 0},
    {35106, "FillInForm",               2, Standard,        RulesButton,                                      35100, 0,  FillIn,         14, NoTable, 0},
    {35107, "WordFormForm",             0, Standard,        NoRules,                                          0,     15, WordForm,       14, NoTable, 0},
    {35108, "FillInForm",               1, Standard,        NoLamp,                                           0,     16, FillIn,         14, NoTable, 0},
    {35109, "FillInForm",               1, Standard,        NoLamp,                                           0,     0,  FillIn,         14, NoTable, 0},
    {35111, "ClickWordForm",            0, Standard,        RulesButton | LargeText | SwedishCaptions,        35110, 0,  ClickWord,      14, NoTable, 0},
    {35112, "FillInForm",               2, Standard,        RulesButton | NoLamp | SwedishCaptions,           35110, 17, FillIn,         14, NoTable, 0},
    {35113, "WordFormForm",             0, Standard,        RulesButton | SwedishCaptions,                    35110, 0,  WordForm,       14, NoTable, 0},
    {35114, "WordFormForm",             0, Standard,        RulesButton | SwedishCaptions,                    35110, 0,  WordForm,       14, NoTable, 0},
    {35115, "FillInForm",               2, Standard,        RulesButton | NoLamp,                             35110, 0,  FillIn,         14, NoTable, 0},
    {35116, "FillInForm",               2, Standard,        RulesButton | NoLamp | SwedishCaptions,           35110, 17, FillIn,         14, NoTable, 0},
    {35117, "FillInForm",               1, Standard,        RulesButton | NoLamp,                             35110, 18, FillIn,         14, NoTable, 0},
    {35121, "FillInForm",               1, Standard,        RulesButton | NoLamp,                             35121, 0,  FillIn,         14, NoTable, 0},
    {35131, "FillInForm",               1, Standard,        RulesButton,                                      35131, 0,  FillIn,         14, NoTable, 0},
    // Grammatik: Adverb
    {36011, "ClickWordForm",            0, Standard,        RulesButton | LargeText | SwedishCaptions,        36100, 19, ClickWord,      14, NoTable, 0},
    {36012, "WordFormForm",             0, Standard,        RulesButton,                                      36100, 20, WordForm,       14, NoTable, 0},
    {36013, "FillInForm",               1, Standard,        RulesButton,                                      36100, 0,  FillIn,         14, NoTable, 0},
    {36014, "FillInForm",               1, Standard,        RulesButton,                                      36100, 0,  FillIn,         14, NoTable, 0},
    {36015, "FillInForm",               1, Standard,        RulesButton,                                      36100, 0,  FillIn,         14, NoTable, 0},
    // Grammatik: Prepositioner, Konjunktioner, Diverse grammatik
    {37011, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 14, NoTable, 0},
    {37012, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 14, NoTable, 0},
    {37013, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 14, NoTable, 0},
    {37014, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 14, NoTable, 0},
    {37015, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 14, NoTable, 0},
    {37016, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 14, NoTable, 0},
    {37017, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 14, NoTable, 0},
    {37021, "FillInForm",               1, Standard,        NoRules,                                          0,     0,  FillIn,         14, NoTable, 0},
    {38011, "FillInForm",               1, Standard,        NoRules,                                          0,     0,  FillIn,         14, NoTable, 0},
    {39011, "FillInForm",               1, Standard,        NoRules,                                          0,     0,  FillIn,         14, NoTable, 0},
    {39012, "FillInForm",               1, Standard,        NoRules,                                          0,     0,  FillIn,         14, NoTable, 0},
    // Skriva
    {41011, "CrazyTextForm",            0, Standard,        NoRules,                                          0,     0,  CrazyText,      14, NoTable, 0},
    {41021, "StoryGenerator",           0, Standard,        NoRules,                                          0,     0,  StoryParts,     14, NoTable, 0},
    {41031, "FiveGame",                 0, Standard,        NoRules,                                          0,     0,  ClickWord,      14, Times,   0},
    {41032, "",                         0, Standard,        NoRules,                                          0,     0,  ClickWord,      14, Times,   0}, // the Five's second and third files, opened with the first
    {41033, "",                         0, Standard,        NoRules,                                          0,     0,  WordForm,       14, Times,   0},
    {41041, "TellAStoryForm",           0, Standard,        NoRules,                                          0,     0,  StoryStarters,  14, NoTable, 0},
    {41051, "FillInForm",               1, Standard,        NoRules,                                          0,     0,  FillIn,         14, NoTable, 0},
    // Lyssna - skriva
    {51011, "DictationForm",            0, Standard,        NoRules,                                          0,     0,  Dictation,      14, NoTable, 0},
    {51012, "DictationForm",            0, Standard,        NoRules,                                          0,     0,  Dictation,      14, NoTable, 0},
    {52021, "DictationForm",            0, Standard,        OnlyHeard,                                        0,     0,  Dictation,      14, NoTable, 0},
    {52022, "DictationForm",            0, Standard,        OnlyHeard,                                        0,     0,  Dictation,      14, NoTable, 0},
    // Läsa
    {61011, "RevealStoryForm",          0, Standard,        NoRules,                                          0,     0,  RevealStories,  14, NoTable, 0},
    {61021, "ReadingSpeedForm",         0, Standard,        NoRules,                                          0,     0,  SpeedTexts,     14, NoTable, 0},
    {61031, "HoroscopeForm",            0, Standard,        NoRules,                                          0,     0,  Horoscope,      14, NoTable, 0},
    {61051, "ReadingComprehensionForm", 0, Standard,        NoRules,                                          0,     0,  Comprehension,  18, NoTable, 0},
    {61052, "ReadingComprehensionForm", 0, Standard,        NoRules,                                          0,     0,  Comprehension,  18, NoTable, 0},
    {61053, "ReadingComprehensionForm", 0, Standard,        NoRules,                                          0,     0,  Comprehension,  18, NoTable, 0},
    {61054, "ReadingComprehensionForm", 0, Standard,        NoRules,                                          0,     0,  Comprehension,  18, NoTable, 0},
    {61055, "ReadingComprehensionForm", 0, Standard,        NoRules,                                          0,     0,  Comprehension,  18, NoTable, 0},
    {61056, "ReadingComprehensionForm", 0, Standard,        NoRules,                                          0,     0,  Comprehension,  18, NoTable, 0},
    {61057, "ReadingComprehensionForm", 0, Standard,        NoRules,                                          0,     0,  Comprehension,  18, NoTable, 0},
    // The school's own exercises ("Egna övningar"): one number for each kind a
    // teacher can write, so they run in their forms without another program's
    // rules page, lamp rules or diagnosis subject.
    {63011, "FillInForm",               1, Standard,        NoRules,                                          0,     0,  FillIn,         14, NoTable, 0},
    {63012, "FillInForm",               2, Standard,        NoRules,                                          0,     0,  FillIn,         14, NoTable, 0},
    {63021, "WordFormForm",             0, Standard,        NoRules,                                          0,     0,  WordForm,       14, NoTable, 0},
    {63031, "ComparisonForm",           2, Standard,        NoLamp,                                           0,     0,  Comparison,     14, NoTable, 0},
    {63041, "ClickWordForm",            0, Standard,        LargeText,                                        0,     0,  ClickWord,      14, NoTable, 0},
    {63051, "MultipleChoiceForm",       0, Standard,        LargeText,                                        0,     0,  MultipleChoice, 14, NoTable, 0},
});

// Compares each row with the one before it. A pair that is equal or falling fails, so a duplicated
// number and a row out of place both stop the build. findProgram's lower_bound depends on this
// order: were 21410 placed before 21307, a search for 21307 could miss its row and report no
// program. An empty or one-row table passes, since the loop never runs.
constexpr bool risingNumbers()
{
    for (std::size_t i = 1; i < kPrograms.size(); ++i)
        if (kPrograms[i - 1].number >= kPrograms[i].number)
            return false;
    return true;
}
// Evaluated at compile time over the constexpr table, so a row inserted in the wrong place fails
// the build with this message rather than making lookups fail quietly at run time.
static_assert(risingNumbers(), "the catalogue is looked up by halving: one row per number, by rising number");

// A fill-in program without its layout would be shown as layout 1 whatever
// its items hold.
constexpr bool everyFillInProgramHasItsLayout()
{
    // Only rows whose form is kFillInForm are held to layout 1 or 2. Rows of other forms keep
    // whatever layout they carry, such as the comparison rows with 2, 35031 with 1, and the many
    // rows with 0. A fill-in row with layout 0 or 3 would fail the build.
    for (const ProgramInfo &p : kPrograms)
        if (p.form == kFillInForm && p.layout != 1 && p.layout != 2)
            return false;
    return true;
}
// fillInLayout passes this column on unchanged for fill-in rows and gives 0 for the rest, so with
// this check it returns only 0, 1 or 2.
static_assert(everyFillInProgramHasItsLayout(), "a fill-in program has layout 1 or 2");

// Only a diagnosis test waits for another, and only for one before it.
constexpr bool testsWaitForEarlierTests()
{
    // A row passes when it waits for nothing (testBefore 0), or when its number is at most 20 and
    // the test it waits for has a smaller number. Example: row 16 waits for 15 and passes. A
    // practice such as 107 given testBefore 6 would fail on number > 20. Row 6 given testBefore 7
    // would fail on the second condition. Because each wait points to a smaller number, a test can
    // never wait for itself or a later test, so the waits cannot form a loop.
    for (const ProgramInfo &p : kPrograms)
        if (p.testBefore != 0 && (p.number > 20 || p.testBefore >= p.number))
            return false;
    return true;
}
// The check does not require that at most one test waits for a given test, and testAfter returns
// only the first such row. In the table each earlier test that is waited for (1, 2, 3, 6, 10 and
// 15) has exactly one test waiting for it.
static_assert(testsWaitForEarlierTests(), "a test waits for an earlier test");

// The row rowOf answers for a number not in the table: number 0, an empty form, layout 0, Standard
// judging, NoRules, no rules page, slot 0, NoLayout items, text size 14, no record table and no
// test before. It sits at namespace scope with static storage, so it outlives every caller and
// rowOf can return a reference to it.
constexpr ProgramInfo kNoProgram{0, {}, 0, Standard, NoRules, 0, 0, ItemLayout::NoLayout, 14, RecordTable::NoTable, 0};

// Every accessor below goes through here, so each call does its own binary search, and
// fillInLayout calls it twice for one answer. The reference points either into the static table or
// at kNoProgram, so it stays valid for the life of the program and no row is copied.
const ProgramInfo &rowOf(int programNumber)
{
    const ProgramInfo *p = findProgram(programNumber);
    // Example: rowOf(24300) gives that fill-in row. rowOf(500) falls between 120 and 1000, so
    // findProgram returns null and kNoProgram answers: formOf(500) is empty and layoutOf(500) is
    // 0.
    return p ? *p : kNoProgram;
}

} // namespace

std::span<const ProgramInfo> allPrograms()
{
    // The array converts to a read-only span that views the static table without copying it, in
    // rising number order. It includes the rows with an empty form (1004, 41032 and 41033), which
    // a caller can tell apart by that empty form.
    return kPrograms;
}

const ProgramInfo *findProgram(int programNumber)
{
    // The comparator places a row before the number while the row's number is smaller, so
    // lower_bound returns the first row whose number is not less than programNumber. Example:
    // 35091 lands on its own row, 35090 also lands on 35091, and 99999 lands on end because the
    // last row is 63051.
    const auto it = std::lower_bound(kPrograms.begin(), kPrograms.end(), programNumber,
                                     [](const ProgramInfo &p, int n) { return p.number < n; });
    // Both tests are needed. The end test covers numbers above the last row, and the equality test
    // rejects numbers that fall between rows, such as 35090. The returned pointer into the static
    // table stays valid for the program's life.
    return it != kPrograms.end() && it->number == programNumber ? &*it : nullptr;
}

// Reads the run of digits at the end of the file's base name as the program number. Example: the
// diagnosis test file BRLDI07.DAT has base BRLDI07 and trailing digits 07, giving 7. The practice
// file BROVN107.DAT gives 107, one of the rows 101 to 120.
int programNumberOf(const QString &fileName)
{
    // baseName drops the folders and stops at the first dot. So dir.v2/ex31061.old.dat yields
    // ex31061 and the number 31061, while ex12.v2.dat yields ex12 and 12.
    const QString base = QFileInfo(fileName).baseName(); // before the first "."
    // start begins just past the last character.
    int start = base.size();
    // The loop steps left while the character before start is a digit, so start ends on the first
    // character of the trailing digit run, or stays at the end when there is none.
    while (start > 0 && base[start - 1].isDigit())
        --start;
    // If start is still at the end, there is no trailing digit (an empty name included), and 0 is
    // returned. No row carries 0, so findProgram gives null for it. A digit run too long for an
    // int also yields 0, since toInt returns 0 when conversion fails. Leading zeros drop out, so
    // 007 and 7 give the same program.
    return start == base.size() ? 0 : base.mid(start).toInt();
}

// Empty for an unknown number and for the rows 1004, 41032 and 41033, which carry no form of their
// own.
std::string_view formOf(int n) { return rowOf(n).form; }
// Gives the layout only when the form is kFillInForm and 0 otherwise, even where another form's
// row carries a layout. Example: 31021 gives 1 and 35101 gives 2, but the comparison row 32012
// gives 0 here while layoutOf(32012) gives 2.
int fillInLayout(int n) { return rowOf(n).form == kFillInForm ? rowOf(n).layout : 0; }
Judging judgingOf(int n) { return rowOf(n).judging; }
// The rules column combines flags with |, and each of these accessors tests one flag. Example:
// 35044 carries RulesButton | SwedishCaptions | FileOrderOptions, so offersRulesButton and
// usesSwedishCaptions are true for it and skipsQueueForFirstBox is false.
bool offersRulesButton(int n) { return rowOf(n).rules & RulesButton; }
// Inverted: a program offers the lamp unless its row sets NoLamp. So 31021 and 34041 give false,
// while 35044, whose flags leave out NoLamp, gives true.
bool offersLamp(int n) { return !(rowOf(n).rules & NoLamp); }
bool usesSwedishCaptions(int n) { return rowOf(n).rules & SwedishCaptions; }
// Tests the FirstBoxKeepsQueue flag, which in the table only row 35101 sets.
bool skipsQueueForFirstBox(int n) { return rowOf(n).rules & FirstBoxKeepsQueue; }
// 0 when the row has no rules page. The page number need not equal the program's own number, and
// rows share pages: 32012 to 32015 all give 32010, and 35101 to 35106 all give 35100.
int rulesPageOf(int n) { return rowOf(n).rulesPage; }
// The general test for one flag, covering the flags without an accessor of their own here, such as
// LargeText, Spoken, ExplainsArticle, OnlyHeard, AskMeIfI and AskMeIfHe. For example,
// hasRule(24011, Spoken) is true.
bool hasRule(int n, ProgramRule rule) { return rowOf(n).rules & rule; }
// The raw layout column whatever the form, unlike fillInLayout. It is 0 for most rows and for
// unknown numbers.
int layoutOf(int n) { return rowOf(n).layout; }
// The row's diagnosis slot, 0 when it has none. Some programs share a slot: 35081 and 35082 both
// give 14, and 32014 and 32015 both give 8. The word trainer rows 1000 to 1004 give 0 to 4. The
// diagnosis tests 1 to 20 and practices 101 to 120 carry 0 here, since their slot is read from
// their number.
int diagnosisSlotOfProgram(int n) { return rowOf(n).diagnosisSlot; }
// NoLayout for 1004 and, through kNoProgram, for any unknown number.
ItemLayout itemLayoutOf(int n) { return rowOf(n).items; }
// 14 for most rows and, through kNoProgram, for unknown numbers. It is 22 for the synonym rows
// 22011 to 22301 and 18 for the reading comprehension rows 61051 to 61057.
int textSizeOf(int n) { return rowOf(n).textSize; }
// Counts for the word trainer rows 1000 to 1003, Times for the BeGame rows 35091 to 35096 and for
// 41031 to 41033, and NoTable for all other rows and for unknown numbers.
RecordTable recordTableOf(int n) { return rowOf(n).records; }
// Only slots 1 to 20 are looked up, the same range the compile-time check lets wait, so any other
// slot gives 0 without a search. The slot is the test's program number: testBefore(16) gives 15,
// testBefore(5) gives 0, and testBefore(107) gives 0.
int testBefore(int slot) { return slot >= 1 && slot <= 20 ? rowOf(slot).testBefore : 0; }

// The reverse of testBefore: the number of the first row that waits for slot. It uses a linear
// scan because the table is sorted by number, not by testBefore. Example: testAfter(15) gives 16,
// testAfter(3) gives 4, and testAfter(5) gives 0.
int testAfter(int slot)
{
    // Needed because each row that waits for nothing carries testBefore 0. Without this guard,
    // testAfter(0) would match row 1, the first such row, and return 1.
    if (slot == 0)
        return 0;
    const auto it = std::find_if(kPrograms.begin(), kPrograms.end(), [slot](const ProgramInfo &p) { return p.testBefore == slot; });
    // 0 when no row waits for slot, which includes every slot outside 1 to 20.
    return it != kPrograms.end() ? it->number : 0;
}

} // namespace core
