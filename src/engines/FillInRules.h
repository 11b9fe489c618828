#pragma once
// The per-program rules of the fill-in exercises, as tables by program number.
namespace engines {

bool offersRulesButton(int programNumber);   // in practice
bool offersLamp(int programNumber);          // the wrong-letter lamp
bool usesSwedishCaptions(int programNumber); // on the summary bar
// A wrong or right answer in the first box leaves the error queue alone.
bool skipsQueueForFirstBox(int programNumber);
// The rules page the Rules button opens; 0 when there is none.
int rulesPageOf(int programNumber);

} // namespace engines
