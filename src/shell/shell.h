// The services every subsystem uses: the game-state word and the flags
// (core/state.h), the shell's part of the fatal error
// (core/fatal.h), the timed notice, the save folder and the path of the
// game's data files.
#pragma once

#include "core/state.h"

#include <fstream>
#include <string>

// ---- services ----------------------------------------------------------
// Fills fatal_ending (core/fatal.h): a fatal error stops the threads
// decoding ahead, closes the sound device and shows its text in the "Fatal Error" dialog. start_game calls it
// first; test programs at their start.
void install_fatal_ending();

// Shows a one-line message for a while (0 means 5 s, negative until hidden).
void show_notice(const char* text, float seconds);

// The folder for saved files, ending in '/', created when needed; nullptr
// when it cannot be found or made. The buffer is rebuilt by every call.
const char* save_folder();

// Opens name inside the save folder as a binary stream, for reading or
// writing. 0 on success, -1 when the folder or the file cannot be opened.
int open_save_file(const char* name, std::fstream& stream, bool for_writing);

// The executable's folder followed by relative, e.g. "img/tiles.png".
std::string asset_path(const char* relative);
