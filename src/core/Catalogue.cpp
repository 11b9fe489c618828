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
    {1,     "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {2,     "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 1},
    {3,     "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 2},
    {4,     "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 3},
    {5,     "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {6,     "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {7,     "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 6},
    {8,     "Tskriv2",  2, Standard,       NoLamp,                                          0,     0,  Comparison,     14, NoTable, 0},
    {9,     "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {10,    "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {11,    "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 10},
    {12,    "TPassAkt", 0, Standard,       LargeText,                                       0,     0,  ClickWord,      14, NoTable, 0},
    {13,    "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {14,    "TSkrivinf",1, Standard,       NoRules,                                         0,     0,  FillIn,         14, NoTable, 0},
    {15,    "TSkrivinf",2, Standard,       NoRules,                                         0,     0,  FillIn,         14, NoTable, 0},
    {16,    "TSKRIV",   0, Standard,       SwappedFields,                                   0,     0,  WordForm,       14, NoTable, 15},
    {17,    "TSkrivinf",1, Standard,       NoRules,                                         0,     0,  FillIn,         14, NoTable, 0},
    {18,    "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {19,    "TPassAkt", 0, Standard,       LargeText,                                       0,     0,  ClickWord,      14, NoTable, 0},
    {20,    "TSkrivinf",1, Standard,       NoLamp,                                          0,     0,  FillIn,         14, NoTable, 0},
    // Diagnosis practices, "BROVN1" + the slot in two digits + ".DAT"
    {101,   "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {102,   "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {103,   "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {104,   "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {105,   "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {106,   "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {107,   "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {108,   "Tskriv2",  2, Standard,       NoLamp,                                          0,     0,  Comparison,     14, NoTable, 0},
    {109,   "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {110,   "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {111,   "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {112,   "TPassAkt", 0, Standard,       LargeText,                                       0,     0,  ClickWord,      14, NoTable, 0},
    {113,   "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {114,   "TSkrivinf",1, Standard,       NoRules,                                         0,     0,  FillIn,         14, NoTable, 0},
    {115,   "TSkrivinf",2, Standard,       NoRules,                                         0,     0,  FillIn,         14, NoTable, 0},
    {116,   "TSkrivinf",2, Standard,       NoRules,                                         0,     0,  FillIn,         14, NoTable, 0},
    {117,   "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {118,   "TSkrivinf",1, Standard,       NoRules,                                         0,     0,  FillIn,         14, NoTable, 0},
    {119,   "TPassAkt", 0, Standard,       LargeText,                                       0,     0,  ClickWord,      14, NoTable, 0},
    {120,   "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    // The word trainer's kinds of list, without a data file; 1004 is a
    // subject of its own that no form opens
    {1000,  "TDinaOrd", 0, Standard,       NoRules,                                         0,     0,  WordList,       14, Counts,  0},
    {1001,  "TDinaOrd", 0, Standard,       NoRules,                                         0,     1,  WordList,       14, Counts,  0},
    {1002,  "TDinaOrd", 0, Standard,       NoRules,                                         0,     2,  WordList,       14, Counts,  0},
    {1003,  "TDinaOrd", 0, Standard,       NoRules,                                         0,     3,  WordList,       14, Counts,  0},
    {1004,  "",         0, Standard,       NoRules,                                         0,     4,  NoLayout,       14, NoTable, 0},
    // Dina ord: Lite biologi
    {21301, "TBilden",  0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {21302, "TBilden",  0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {21303, "TBilden",  0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {21304, "TBilden",  0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {21305, "TBilden",  0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {21306, "TBilden",  0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {21307, "TBilden",  0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {21410, "TBildvis", 0, Standard,       NoRules,                                         0,     0,  PictureShow,    14, NoTable, 0},
    {21420, "TBildvis", 0, Standard,       NoRules,                                         0,     0,  PictureShow,    14, NoTable, 0},
    {21430, "TBildvis", 0, Standard,       NoRules,                                         0,     0,  PictureShow,    14, NoTable, 0},
    {21440, "TBildvis", 0, Standard,       NoRules,                                         0,     0,  PictureShow,    14, NoTable, 0},
    {21510, "TBildvis", 0, Standard,       NoRules,                                         0,     0,  PictureShow,    14, NoTable, 0},
    {21520, "TBildvis", 0, Standard,       NoRules,                                         0,     0,  PictureShow,    14, NoTable, 0},
    {21530, "TBildvis", 0, Standard,       NoRules,                                         0,     0,  PictureShow,    14, NoTable, 0},
    {21540, "TBildvis", 0, Standard,       NoRules,                                         0,     0,  PictureShow,    14, NoTable, 0},
    {21550, "TBildvis", 0, Standard,       NoRules,                                         0,     0,  PictureShow,    14, NoTable, 0},
    {21560, "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    // Synonymer: one multiple-choice exercise for each Swedish word of the list
    {22011, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22021, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22031, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22041, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22051, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22061, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22071, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22081, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22091, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22101, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22111, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22121, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22131, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22141, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22151, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22161, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22171, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22181, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22191, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22201, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22211, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22221, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22231, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22241, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22251, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22261, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22271, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22281, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22291, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    {22301, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 22, NoTable, 0},
    // Dina ord
    {23011, "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {24011, "TPassAkt", 0, Standard,       LargeText | Spoken,                              0,     0,  ClickWord,      14, NoTable, 0},
    {24300, "TSkrivinf",1, Standard,       NoRules,                                         0,     0,  FillIn,         14, NoTable, 0}, // no menu leaf opens it
    {25001, "TFalska",  0, Standard,       NoRules,                                         0,     0,  FalseFriends,   14, NoTable, 0},
    // Grammatik: Substantiv
    {31011, "TFLERBAR", 0, Standard,       LargeText | ExplainsArticle,                     0,     0,  MultipleChoice, 14, NoTable, 0},
    {31021, "TSkrivinf",1, EmptyMayBeRight,NoLamp,                                          0,     0,  FillIn,         14, NoTable, 0},
    {31031, "TSkrivinf",1, Standard,       NoRules,                                         0,     0,  FillIn,         14, NoTable, 0},
    {31041, "TSKRIV",   0, Standard,       NoRules,                                         0,     5,  WordForm,       14, NoTable, 0},
    {31051, "TSKRIV",   0, Standard,       NoRules,                                         0,     6,  WordForm,       14, NoTable, 0},
    {31052, "TSKRIV",   0, Standard,       NoRules,                                         0,     7,  WordForm,       14, NoTable, 0},
    {31061, "TSkrivinf",1, Standard,       RulesButton,                                     31061, 0,  FillIn,         14, NoTable, 0},
    {31071, "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {31072, "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {31073, "TPassAkt", 0, Standard,       LargeText,                                       0,     0,  ClickWord,      14, NoTable, 0},
    {31074, "TPassAkt", 0, Standard,       LargeText,                                       0,     0,  ClickWord,      14, NoTable, 0},
    {31081, "TFalska",  0, Standard,       NoRules,                                         0,     0,  Duel,           14, NoTable, 0},
    {31091, "TSkrivinf",1, Standard,       NoRules,                                         0,     0,  FillIn,         14, NoTable, 0},
    // Grammatik: Adjektiv
    {32011, "TPassAkt", 0, Standard,       LargeText,                                       0,     0,  ClickWord,      14, NoTable, 0},
    {32012, "Tskriv2",  2, Standard,       RulesButton | NoLamp,                            32010, 0,  Comparison,     14, NoTable, 0},
    {32013, "Tskriv2",  2, Standard,       RulesButton | NoLamp,                            32010, 0,  Comparison,     14, NoTable, 0},
    {32014, "Tskriv2",  2, Standard,       RulesButton | NoLamp,                            32010, 8,  Comparison,     14, NoTable, 0},
    {32015, "TSkrivinf",1, Standard,       RulesButton,                                     32010, 8,  FillIn,         14, NoTable, 0},
    {32016, "TFLERBAR", 0, Standard,       RulesButton | LargeText,                         32016, 0,  MultipleChoice, 14, NoTable, 0},
    // Grammatik: Räkneord
    {33011, "TStegran", 0, Standard,       NoRules,                                         0,     0,  Xact,           14, NoTable, 0},
    {33021, "TKlockan", 0, ClockFace,      NoRules,                                         0,     0,  Clock,          14, NoTable, 0},
    // Grammatik: Pronomen
    {34011, "TFLERBAR", 0, Standard,       RulesButton | LargeText,                         34100, 0,  MultipleChoice, 14, NoTable, 0},
    {34021, "TFLERBAR", 0, Standard,       RulesButton | LargeText,                         34100, 0,  MultipleChoice, 14, NoTable, 0},
    {34031, "TSkrivinf",1, Standard,       NoRules,                                         0,     0,  FillIn,         14, NoTable, 0},
    {34041, "TSkrivinf",1, Standard,       RulesButton | NoLamp,                            34100, 0,  FillIn,         14, NoTable, 0},
    {34051, "TSkrivinf",1, Standard,       RulesButton,                                     34300, 0,  FillIn,         14, NoTable, 0},
    {34061, "TSkrivinf",1, Standard,       RulesButton | NoLamp,                            34400, 0,  FillIn,         14, NoTable, 0},
    {34071, "TSkrivinf",1, Standard,       NoRules,                                         0,     0,  FillIn,         14, NoTable, 0},
    // Grammatik: Verb
    {35011, "TPassAkt", 0, Standard,       LargeText | Spoken,                              0,     12, ClickWord,      14, NoTable, 0},
    {35021, "TSKRIV",   0, Standard,       NoRules,                                         0,     9,  WordForm,       14, NoTable, 0},
    {35031, "Tskriv2",  1, Standard,       SwedishCaptions,                                 0,     0,  Comparison,     14, NoTable, 0},
    {35032, "TPassAkt", 0, Standard,       LargeText | SwedishCaptions,                     0,     0,  ClickWord,      14, NoTable, 0},
    {35033, "TSKRIV",   0, Standard,       RulesButton,                                     35030, 10, WordForm,       14, NoTable, 0},
    {35034, "TSKRIV",   0, Standard,       RulesButton,                                     35030, 11, WordForm,       14, NoTable, 0},
    {35035, "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {35041, "TPassAkt", 0, Standard,       LargeText,                                       0,     0,  ClickWord,      14, NoTable, 0},
    {35042, "TSkrivinf",1, Standard,       RulesButton | NoLamp,                            35040, 0,  FillIn,         14, NoTable, 0},
    {35043, "TSkrivinf",2, Standard,       RulesButton,                                     35040, 0,  FillIn,         14, NoTable, 0},
    {35044, "TPassAkt", 0, Standard,       RulesButton | SwedishCaptions | FileOrderOptions,35040, 0,  ClickWord,      14, NoTable, 0},
    {35045, "TSkrivinf",1, Standard,       RulesButton,                                     35040, 13, FillIn,         14, NoTable, 0},
    {35046, "TSkrivinf",1, Standard,       RulesButton,                                     35040, 0,  FillIn,         14, NoTable, 0},
    {35051, "TSKRIV",   0, Standard,       RulesButton | RulesAsHelp,                       35051, 0,  WordForm,       14, NoTable, 0},
    {35061, "TSKRIV",   0, Standard,       NoRules,                                         0,     0,  WordForm,       14, NoTable, 0},
    {35071, "TSKRIV",   0, Standard,       RulesButton,                                     35070, 0,  WordForm,       14, NoTable, 0},
    {35072, "TSKRIV",   0, Standard,       RulesButton,                                     35070, 0,  WordForm,       14, NoTable, 0},
    {35073, "TSKRIV",   0, Standard,       RulesButton,                                     35070, 0,  WordForm,       14, NoTable, 0},
    {35081, "TSkrivinf",1, Standard,       NoRules,                                         0,     14, FillIn,         14, NoTable, 0},
    {35082, "TSkrivinf",1, Standard,       NoRules,                                         0,     14, FillIn,         14, NoTable, 0},
    {35091, "TSEIN",    0, Standard,       NoRules,                                         0,     0,  BeGame,         14, Times,   0},
    {35092, "TSEIN",    0, Standard,       NoRules,                                         0,     0,  BeGame,         14, Times,   0},
    {35093, "TSEIN",    0, Standard,       NoRules,                                         0,     0,  BeGame,         14, Times,   0},
    {35094, "TSEIN",    0, Standard,       NoRules,                                         0,     0,  BeGame,         14, Times,   0},
    {35095, "TSEIN",    0, Standard,       NoRules,                                         0,     0,  BeGame,         14, Times,   0},
    {35096, "TSEIN",    0, Standard,       NoRules,                                         0,     0,  BeGame,         14, Times,   0},
    {35101, "TSkrivinf",2, Standard,       RulesButton | FirstBoxKeepsQueue,                35100, 0,  FillIn,         14, NoTable, 0},
    {35102, "TSKRIV",   0, Standard,       RulesButton | AskMeIfI,                          35100, 0,  WordForm,       14, NoTable, 0},
    {35103, "TSkrivinf",2, Standard,       RulesButton,                                     35100, 0,  FillIn,         14, NoTable, 0},
    {35104, "TSKRIV",   0, Standard,       RulesButton | AskMeIfHe,                         35100, 0,  WordForm,       14, NoTable, 0},
    {35105, "TSkrivinf",2, Standard,       RulesButton,                                     35100, 0,  FillIn,         14, NoTable, 0},
    {35106, "TSkrivinf",2, Standard,       RulesButton,                                     35100, 0,  FillIn,         14, NoTable, 0},
    {35107, "TSKRIV",   0, Standard,       NoRules,                                         0,     15, WordForm,       14, NoTable, 0},
    {35108, "TSkrivinf",1, Standard,       NoLamp,                                          0,     16, FillIn,         14, NoTable, 0},
    {35109, "TSkrivinf",1, Standard,       NoLamp,                                          0,     0,  FillIn,         14, NoTable, 0},
    {35111, "TPassAkt", 0, Standard,       RulesButton | LargeText | SwedishCaptions,       35110, 0,  ClickWord,      14, NoTable, 0},
    {35112, "TSkrivinf",2, Standard,       RulesButton | NoLamp | SwedishCaptions,          35110, 17, FillIn,         14, NoTable, 0},
    {35113, "TSKRIV",   0, Standard,       RulesButton | SwedishCaptions,                   35110, 0,  WordForm,       14, NoTable, 0},
    {35114, "TSKRIV",   0, Standard,       RulesButton | SwedishCaptions,                   35110, 0,  WordForm,       14, NoTable, 0},
    {35115, "TSkrivinf",2, Standard,       RulesButton | NoLamp,                            35110, 0,  FillIn,         14, NoTable, 0},
    {35116, "TSkrivinf",2, Standard,       RulesButton | NoLamp | SwedishCaptions,          35110, 17, FillIn,         14, NoTable, 0},
    {35117, "TSkrivinf",1, Standard,       RulesButton | NoLamp,                            35110, 18, FillIn,         14, NoTable, 0},
    {35121, "TSkrivinf",1, Standard,       RulesButton | NoLamp,                            35121, 0,  FillIn,         14, NoTable, 0},
    {35131, "TSkrivinf",1, Standard,       RulesButton,                                     35131, 0,  FillIn,         14, NoTable, 0},
    // Grammatik: Adverb
    {36011, "TPassAkt", 0, Standard,       RulesButton | LargeText | SwedishCaptions,       36100, 19, ClickWord,      14, NoTable, 0},
    {36012, "TSKRIV",   0, Standard,       RulesButton,                                     36100, 20, WordForm,       14, NoTable, 0},
    {36013, "TSkrivinf",1, Standard,       RulesButton,                                     36100, 0,  FillIn,         14, NoTable, 0},
    {36014, "TSkrivinf",1, Standard,       RulesButton,                                     36100, 0,  FillIn,         14, NoTable, 0},
    {36015, "TSkrivinf",1, Standard,       RulesButton,                                     36100, 0,  FillIn,         14, NoTable, 0},
    // Grammatik: Prepositioner, Konjunktioner, Diverse grammatik
    {37011, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 14, NoTable, 0},
    {37012, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 14, NoTable, 0},
    {37013, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 14, NoTable, 0},
    {37014, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 14, NoTable, 0},
    {37015, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 14, NoTable, 0},
    {37016, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 14, NoTable, 0},
    {37017, "TFLERBAR", 0, Standard,       LargeText,                                       0,     0,  MultipleChoice, 14, NoTable, 0},
    {37021, "TSkrivinf",1, Standard,       NoRules,                                         0,     0,  FillIn,         14, NoTable, 0},
    {38011, "TSkrivinf",1, Standard,       NoRules,                                         0,     0,  FillIn,         14, NoTable, 0},
    {39011, "TSkrivinf",1, Standard,       NoRules,                                         0,     0,  FillIn,         14, NoTable, 0},
    {39012, "TSkrivinf",1, Standard,       NoRules,                                         0,     0,  FillIn,         14, NoTable, 0},
    // Skriva
    {41011, "TPrank",   0, Standard,       NoRules,                                         0,     0,  CrazyText,      14, NoTable, 0},
    {41021, "TStorygin",0, Standard,       NoRules,                                         0,     0,  StoryParts,     14, NoTable, 0},
    {41031, "Tfive",    0, Standard,       NoRules,                                         0,     0,  ClickWord,      14, Times,   0},
    {41032, "",         0, Standard,       NoRules,                                         0,     0,  ClickWord,      14, Times,   0}, // the Five's second and third files, opened with the first
    {41033, "",         0, Standard,       NoRules,                                         0,     0,  WordForm,       14, Times,   0},
    {41041, "Tberaetta",0, Standard,       NoRules,                                         0,     0,  StoryStarters,  14, NoTable, 0},
    {41051, "TSkrivinf",1, Standard,       NoRules,                                         0,     0,  FillIn,         14, NoTable, 0},
    // Lyssna - skriva
    {51011, "TDiktam",  0, Standard,       NoRules,                                         0,     0,  Dictation,      14, NoTable, 0},
    {51012, "TDiktam",  0, Standard,       NoRules,                                         0,     0,  Dictation,      14, NoTable, 0},
    {52021, "TDiktam",  0, Standard,       OnlyHeard,                                       0,     0,  Dictation,      14, NoTable, 0},
    {52022, "TDiktam",  0, Standard,       OnlyHeard,                                       0,     0,  Dictation,      14, NoTable, 0},
    // Läsa
    {61011, "Tavsloj",  0, Standard,       NoRules,                                         0,     0,  RevealStories,  14, NoTable, 0},
    {61021, "TSpeed",   0, Standard,       NoRules,                                         0,     0,  SpeedTexts,     14, NoTable, 0},
    {61031, "Thoroskop",0, Standard,       NoRules,                                         0,     0,  Horoscope,      14, NoTable, 0},
    {61051, "TInseTxt", 0, Standard,       NoRules,                                         0,     0,  Comprehension,  18, NoTable, 0},
    {61052, "TInseTxt", 0, Standard,       NoRules,                                         0,     0,  Comprehension,  18, NoTable, 0},
    {61053, "TInseTxt", 0, Standard,       NoRules,                                         0,     0,  Comprehension,  18, NoTable, 0},
    {61054, "TInseTxt", 0, Standard,       NoRules,                                         0,     0,  Comprehension,  18, NoTable, 0},
    {61055, "TInseTxt", 0, Standard,       NoRules,                                         0,     0,  Comprehension,  18, NoTable, 0},
    {61056, "TInseTxt", 0, Standard,       NoRules,                                         0,     0,  Comprehension,  18, NoTable, 0},
    {61057, "TInseTxt", 0, Standard,       NoRules,                                         0,     0,  Comprehension,  18, NoTable, 0},
});

constexpr bool risingNumbers()
{
    for (std::size_t i = 1; i < kPrograms.size(); ++i)
        if (kPrograms[i - 1].number >= kPrograms[i].number)
            return false;
    return true;
}
static_assert(risingNumbers(), "the catalogue is looked up by halving: one row per number, by rising number");

// A fill-in program without its layout would be shown as layout 1 whatever
// its items hold.
constexpr bool everyFillInProgramHasItsLayout()
{
    for (const ProgramInfo &p : kPrograms)
        if (p.form == kFillInForm && p.layout != 1 && p.layout != 2)
            return false;
    return true;
}
static_assert(everyFillInProgramHasItsLayout(), "a fill-in program has layout 1 or 2");

// Only a diagnosis test waits for another, and only for one before it.
constexpr bool testsWaitForEarlierTests()
{
    for (const ProgramInfo &p : kPrograms)
        if (p.testBefore != 0 && (p.number > 20 || p.testBefore >= p.number))
            return false;
    return true;
}
static_assert(testsWaitForEarlierTests(), "a test waits for an earlier test");

constexpr ProgramInfo kNoProgram{0, {}, 0, Standard, NoRules, 0, 0, ItemLayout::NoLayout, 14, RecordTable::NoTable, 0};

const ProgramInfo &rowOf(int programNumber)
{
    const ProgramInfo *p = findProgram(programNumber);
    return p ? *p : kNoProgram;
}

} // namespace

std::span<const ProgramInfo> allPrograms()
{
    return kPrograms;
}

const ProgramInfo *findProgram(int programNumber)
{
    const auto it = std::lower_bound(kPrograms.begin(), kPrograms.end(), programNumber,
                                     [](const ProgramInfo &p, int n) { return p.number < n; });
    return it != kPrograms.end() && it->number == programNumber ? &*it : nullptr;
}

int programNumberOf(const QString &fileName)
{
    const QString base = QFileInfo(fileName).baseName(); // before the first "."
    int start = base.size();
    while (start > 0 && base[start - 1].isDigit())
        --start;
    return start == base.size() ? 0 : base.mid(start).toInt();
}

std::string_view formOf(int n) { return rowOf(n).form; }
int fillInLayout(int n) { return rowOf(n).form == kFillInForm ? rowOf(n).layout : 0; }
Judging judgingOf(int n) { return rowOf(n).judging; }
bool offersRulesButton(int n) { return rowOf(n).rules & RulesButton; }
bool offersLamp(int n) { return !(rowOf(n).rules & NoLamp); }
bool usesSwedishCaptions(int n) { return rowOf(n).rules & SwedishCaptions; }
bool skipsQueueForFirstBox(int n) { return rowOf(n).rules & FirstBoxKeepsQueue; }
int rulesPageOf(int n) { return rowOf(n).rulesPage; }
bool hasRule(int n, ProgramRule rule) { return rowOf(n).rules & rule; }
int layoutOf(int n) { return rowOf(n).layout; }
int DiagnosisSlotOfProgram(int n) { return rowOf(n).diagnosisSlot; }
ItemLayout itemLayoutOf(int n) { return rowOf(n).items; }
int textSizeOf(int n) { return rowOf(n).textSize; }
RecordTable recordTableOf(int n) { return rowOf(n).records; }
int testBefore(int slot) { return slot >= 1 && slot <= 20 ? rowOf(slot).testBefore : 0; }

int testAfter(int slot)
{
    if (slot == 0)
        return 0;
    const auto it = std::find_if(kPrograms.begin(), kPrograms.end(), [slot](const ProgramInfo &p) { return p.testBefore == slot; });
    return it != kPrograms.end() ? it->number : 0;
}

} // namespace core
