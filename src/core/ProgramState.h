#pragma once
// The values that outlive a form: created before the main form, alive until
// the program ends, never saved. Forms own only their controls and the state
// of one opening.
#include "core/OneBasedTable.h"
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
    int fileIndex = 0;  // dataFileIndex of the file the item belongs to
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
    core::RunMode runMode = core::RunMode::Practice;
    QString currentDataFile;
    std::uint16_t programNumber = 0;
    // The rules page last chosen. It outlives the viewer so that a rule
    // number without a page of its own shows the previous page again.
    QString ruleFile;

    // Folders and configuration: read once at start, for the whole run.
    QString dataFolder;
    QString programFolder;
    QString scoreFolder;     // ends in a separator unless empty
    QString diagnosisFolder; // never ends in a separator
    // The school's own exercises, written by the teachers and read by every
    // pupil; beside the results unless the configuration names it.
    QString ownFolder;
    QString upgradeNote;
    // The configuration file read at start (empty when none was found), named
    // in the messages about missing folders, whose paths it gives.
    QString configurationFile;

    // Screen and settings: the settings dialog changes them for the whole run.
    std::uint16_t scalePercent = 100;
    std::uint16_t marginUnit = 0;
    int answerShowSeconds = 3;
    std::uint8_t soundLevel = 1;
    int rewardPictureLevel = 1;

    // The data files and their item counts, found at start and counted once
    // a run; dataFileIndex is the place of the file opened last.
    OneBasedTable<QString, kMaxDataFiles> dataFileTable;
    int dataFileCount = 0;
    OneBasedTable<QString, kMaxPraiseFiles> praiseFileTable;
    int praiseFileCount = 0;
    int dataFileIndex = 1;
    OneBasedTable<int, kMaxDataFiles> itemCounts;
    OneBasedTable<int, kMaxPraiseFiles> praiseItemCounts;
    // The headers of the file opened last, as its opening check read them for the form it opens.
    OneBasedTable<QString, 3> headingLines;
    QString instructionText;
    QString worksheetInstruction;
    // The wrong answers of every file, kept for the run so that they can be
    // corrected in a later opening of the same file.
    OneBasedTable<ErrorQueueEntry, kErrorQueueSize> errorQueue;
    OneBasedTable<int, kMaxDataFiles> errorCounts;

    // The run's random orders of items, praise and pictures: a file goes on
    // in its order at its next opening, and a picture is not shown twice
    // before all have been.
    OneBasedTable<int, kRandomRange> randomOrder;
    OneBasedTable<int, kMaxDataFiles> drawPositions;
    OneBasedTable<int, kMaxPraiseFiles> praiseDrawPositions;
    int pictureCount = 26;
    OneBasedTable<int, kMaxPictures> pictureOrder;
    int pictureCursor = 1;
    QString pictureCaption; // the caption last given: a number without one keeps it
    bool needPictureOrder = true;
    // The sound folder of the file opened last.
    QString soundSubfolder;

    // The counters of the series being run. They are one opening's, read
    // by the praise choice and the diagnosis bookkeeping besides the form.
    bool correctionMode = false;
    std::uint16_t questionNumber = 1;
    int seriesLength = 10;
    int correctCount = 0;
    int wrongCount = 0;
    QString worksheetTitle;

    // The diagnosis: the pupil being served and the test or practice being
    // run, kept while the protocol window opens one exercise after another.
    diagnosis::PupilRecord currentPupil;
    // currentPupil as the result file held it when this pupil was loaded or last saved: a save
    // applies only what changed since, so another computer's results of the same pupil stay.
    diagnosis::PupilRecord currentPupilAsRead;
    int currentTestSlot = 0;
    int selectedProtocolRow = 1;
    bool protocolChanged = false;
    bool practiseCompleted = false;
    bool teacherMode = false;
    QString teacherPassword;

    // The players' names of the games (at most 20 characters each), kept
    // while the program runs; the first is also the name of a single player.
    OneBasedTable<QString, 3> playerNames;

    // The worksheet being collected in worksheet mode.
    WorksheetLists worksheet;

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
    QHash<QString, WordListState> wordLists;
    QList<ListErrorEntry> listErrorQueue; // oldest first
    int listIndex = 1;  // the place of the chosen list in the window's list
    QString listPath;   // the chosen list's file
    QString listTitle;  // its title, at most 50 characters

    // How the dictation presents its items: the pupil's choice, kept between its openings.
    core::DictationPresentation dictationMode = core::DictationPresentation::OnlyHeard;

    // The main menu's pictures, drawn once for the run.
    std::array<int, 6> menuPictureNumbers{};
    QString picturePath;
};
