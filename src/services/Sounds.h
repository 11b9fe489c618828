#pragma once
// Where an exercise's recordings lie.
#include <QString>

struct ProgramState;

namespace services {

// Starts playing the sound file `name` from LJUD (in soundSubfolder when one
// is set), under the program folder first, the data folder second, and
// returns at once. A missing file is reported and nothing plays.
void playWavSound(const ProgramState &s, const QString &name);
// Where playWavSound finds `name`: the same lookup, for a form that shows
// a sound's button only when the sound is there. Empty when it is in neither folder.
QString soundPath(const ProgramState &s, const QString &name);
// Halts the sound playing, if any; the player stays open for the next sound.
void stopSound();

// Sets soundSubfolder for the exercises that have recordings of their own
// (B2411 for 24011 …); any other program keeps the folder it had.
void chooseSoundFolder(ProgramState &s);

// The sub-folder of LJUD holding the recordings of `program`'s items; empty
// when its items are not spoken.
QString soundFolderOf(int program);
// The recording of item `item` in `folder`: "B2411" and 7 give "B2411007.WAV".
// Empty outside 1 to 999, where no item has a recording.
QString itemSoundName(const QString &folder, int item);

} // namespace services
