#pragma once
// The 26 pictures of Britain: their random order and their captions.
#include <QString>

struct ProgramState;

namespace services {

// The caption of picture n: the short table while MenuCaptionMode is set,
// else the reward table. Outside 1..26 the last caption stays. Kept in PictureCaption.
QString PictureCaptionText(ProgramState &s, int n, int screenWidth);

// The next picture of the run's picture order; sets PictureCaption.
int haemta_Bildslumptal(ProgramState &s, int screenWidth);

} // namespace services
