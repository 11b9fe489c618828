#pragma once
// The values that outlive a form: created before the main form, alive until
// the program ends, never saved. Forms own only their controls and the state
// of one opening.
#include "core/Table1.h"
#include "core/PupilRecord.h"
#include "core/RunMode.h"
#include "core/WorksheetLists.h"

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>

struct ErrorQueueEntry
{
    int itemNo = 0;     // 0 = empty entry
    int fileIndex = 0;  // DataFileIndex of the file the item belongs to
};

namespace core {
// How the dictation presents its items.
enum class DictationPresentation : std::uint8_t { OnlyHeard, OnlySeen, SeenAndHeard };
} // namespace core

struct ProgramState
{
    static constexpr int kMaxDataFiles = 200;
    static constexpr int kMaxPraiseFiles = 20;
    static constexpr int kErrorQueueSize = 400;
    static constexpr int kRandomRange = 1000;
    static constexpr int kMaxPictures = 50;

    // The mode and the exercise chosen: set by the menus and the diagnosis
    // window, read by the form they open and by what it opens in turn.
    core::RunMode RunMode = core::RunMode::Practice;
    QString CurrentDataFile;
    std::uint16_t ProgramNumber = 0;
    // The rules page last chosen. It outlives the viewer so that a rule
    // number without a page of its own shows the previous page again.
    QString RuleFile;

    // Folders and configuration: read once at start, for the whole run.
    QString DataFolder;
    QString ProgramFolder;
    QString ScoreFolder;     // ends in a separator unless empty
    QString DiagnosisFolder; // never ends in a separator
    QString UpgradeNote;
    // The configuration file read at start (empty when none was found), named
    // in the messages about missing folders, whose paths it gives.
    QString ConfigurationFile;

    // Screen and settings: the settings dialog changes them for the whole run.
    std::uint16_t ScalePercent = 100;
    std::uint16_t MarginUnit = 0;
    int AnswerShowSeconds = 3;
    std::uint8_t SoundLevel = 1;
    int RewardPictureLevel = 1;

    // The data files and their item counts, found at start and counted once
    // a run; DataFileIndex is the place of the file opened last.
    Table1<QString, kMaxDataFiles> DataFileTable;
    int DataFileCount = 0;
    Table1<QString, kMaxPraiseFiles> PraiseFileTable;
    int PraiseFileCount = 0;
    int DataFileIndex = 1;
    Table1<int, kMaxDataFiles> ItemCounts;
    Table1<int, kMaxPraiseFiles> PraiseItemCounts;
    // The headers of the file opened last, as its opening check read them for the form it opens.
    Table1<QString, 3> HeadingLines;
    QString InstructionText;
    QString WorksheetInstruction;
    // The wrong answers of every file, kept for the run so that they can be
    // corrected in a later opening of the same file.
    Table1<ErrorQueueEntry, kErrorQueueSize> ErrorQueue;
    Table1<int, kMaxDataFiles> ErrorCounts;

    // The run's random orders of items, praise and pictures: a file goes on
    // in its order at its next opening, and a picture is not shown twice
    // before all have been.
    Table1<int, kRandomRange> RandomOrder;
    Table1<int, kMaxDataFiles> DrawPositions;
    Table1<int, kMaxPraiseFiles> PraiseDrawPositions;
    int PictureCount = 26;
    Table1<int, kMaxPictures> PictureOrder;
    int PictureCursor = 1;
    QString PictureCaption; // the caption last given: a number without one keeps it
    bool NeedPictureOrder = true;
    // The sound folder of the file opened last.
    QString SoundSubfolder;

    // The counters of the series being run. They are one opening's, read
    // by the praise choice and the diagnosis bookkeeping besides the form.
    bool CorrectionMode = false;
    std::uint16_t QuestionNumber = 1;
    int SeriesLength = 10;
    int CorrectCount = 0;
    int WrongCount = 0;
    QString WorksheetTitle;

    // The diagnosis: the pupil being served and the test or practice being
    // run, kept while the protocol window opens one exercise after another.
    diagnosis::PupilRecord CurrentPupil;
    // CurrentPupil as the result file held it when this pupil was loaded or last saved: a save
    // applies only what changed since, so another computer's results of the same pupil stay.
    diagnosis::PupilRecord CurrentPupilAsRead;
    int CurrentTestSlot = 0;
    int SelectedProtocolRow = 1;
    bool ProtocolChanged = false;
    bool PractiseCompleted = false;
    bool TeacherMode = false;
    QString TeacherPassword;

    // The players' names of the games (at most 20 characters each), kept
    // while the program runs; the first is also the name of a single player.
    Table1<QString, 3> PlayerNames;

    // The worksheet being collected in worksheet mode.
    WorksheetLists Worksheet;

    // The word trainer, kept while the program runs so that a list goes on in
    // its order and its wrong words can be corrected after the window has
    // been closed. Keyed by the list's file name in upper case: a list never
    // shares its count, order or queue with another.
    struct WordListState
    {
        int itemCount = 0;    // 0: not counted yet
        int drawPosition = 1; // in the list's random order
    };
    struct ListErrorEntry
    {
        int itemNo = 0;
        QString list; // the key of its list
    };
    static constexpr int kListErrorQueueSize = 200;
    QHash<QString, WordListState> WordLists;
    QList<ListErrorEntry> ListErrorQueue; // oldest first
    int ListIndex = 1;  // the place of the chosen list in the window's list
    QString ListPath;   // the chosen list's file
    QString ListTitle;  // its title, at most 50 characters

    // How the dictation presents its items: the pupil's choice, kept between its openings.
    core::DictationPresentation DictationMode = core::DictationPresentation::OnlyHeard;

    // The main menu's pictures, drawn once for the run.
    std::array<int, 6> MenuPictureNumbers{};
    QString PicturePath;
};
