#pragma once
// The 26 pictures of Britain: their random order and their captions.
#include <QString>

struct ProgramState;

namespace services {

// Where a picture is shown: as a reward after a series, or on the main menu,
// whose captions are a table of their own.
enum class CaptionTable { Reward, MainMenu };

// The caption of picture n from that table. Outside 1..26 the last caption
// stays. Kept in pictureCaption.
QString pictureCaptionText(ProgramState &s, int n, int screenWidth, CaptionTable table = CaptionTable::Reward);

// The next picture of the run's picture order; sets pictureCaption.
int drawPictureNumber(ProgramState &s, int screenWidth);

} // namespace services
