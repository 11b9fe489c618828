#pragma once
// Word-wrapping item text to a pixel width, measured in bold Arial.
#include <QFont>
#include <QString>
#include <QStringList>

namespace services {

// The bold Arial the program measures and draws its texts in.
QFont boldArial(int pointSize);
int textWidth(const QFont &font, const QString &text);

// The point size program `programNumber` shows its exercise texts in: the
// body words large, the reading texts' questions a little larger than most.
int exercisePointSize(int programNumber);
// The captions under the main menu's pictures.
constexpr int kMenuCaptionPointSize = 8;

// `text` broken into lines of at most `width` pixels in bold Arial of
// `pointSize`: always maxLines (1..3) lines, those not needed empty. A "<…>"
// group is never split; a word wider than the first line is cut.
QStringList breakIntoLines(const QString &text, int width, int maxLines, int pointSize);

} // namespace services
