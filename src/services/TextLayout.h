#pragma once
// Word-wrapping item text to a pixel width, measured in bold Arial.
#include <QFont>
#include <QString>

struct ProgramState;

namespace services {

// The bold Arial the program measures and draws its texts in.
QFont boldArial(int pointSize);
int textWidth(const QFont &font, const QString &text);

// What a text is measured for: an exercise's text in the size its program
// shows it in, or a caption under a picture of the main menu in 8 point.
enum class Measuring { Exercise, MenuCaption };

// Splits `text` into at most maxLines (1..3) lines of at most right − left
// pixels into SentenceLines. A "<…>" group is never split.
void dela_mening(ProgramState &s, int left, int right, int maxLines, const QString &text,
                 Measuring measuring = Measuring::Exercise);

} // namespace services
