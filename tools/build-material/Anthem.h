#pragma once
// The recording of the national anthem, LJUD/ENGLAND.WAV, played from its
// readable score (material/music/england.abc): abc2midi turns the score into
// MIDI, fluidsynth plays that with a General MIDI soundfont, and sox makes
// the program's format of it. The recording is kept in the cache, keyed by
// the score and the tools, so that a build without a change costs nothing.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace anthem {

inline constexpr char kScore[] = "music/england.abc"; // in the material sources
inline constexpr char kRecording[] = "ENGLAND.WAV";   // in LJUD
inline constexpr int kSampleRate = 22050;
inline constexpr double kTail = 1.5;  // seconds kept after the last note ends, faded out
inline constexpr double kFadeIn = 0.08; // seconds: the first chord swells in rather than clicks
// Its loudness is that of every recording (see Loudness.h).

// The soundfonts tried, in order.
QStringList soundfonts();

// From the start of a standard MIDI file to the end of its last note, in
// seconds, following its tempo changes; below 0 when the file cannot be read
// or holds no note.
double musicSeconds(const QByteArray &midi);

// Plays `materialDir`/music/england.abc into `outputDir`/LJUD/ENGLAND.WAV,
// through a cache in `cacheDir`/music, and writes the recording only when it
// has changed. Problems, each naming the score or the tool, are added to
// `errors`; `written` counts the recording when it is written. Without a
// score nothing is made.
void build(const QString &materialDir, const QString &outputDir, const QString &cacheDir, QStringList &errors,
           int &written);

} // namespace anthem
