#pragma once
// Where an exercise's recordings lie.
struct ProgramState;

namespace services {

// Sets SoundSubfolder for the exercises that have recordings of their own
// (B2411 for 24011 …); any other program keeps the folder it had.
void GeLjudDirectory(ProgramState &s);

} // namespace services
