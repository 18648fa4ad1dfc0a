// The shell's globals and the services every subsystem uses: the game-state
// word, the quit and restart flags, the shell's part of the fatal error
// (core/fatal.h), the timed notice, the save folder and the path of the
// game's data files.
#pragma once

#include <atomic>
#include <cstdint>
#include <fstream>
#include <string>

// ---- global state ------------------------------------------------------
// Bit 0 set: game time runs. Start-up writes 1; the play engine 3 while
// moves are accepted and 5 from completion to the next board; the Race 9
// when the car has won; pausing saves it and writes 0x40.
extern uint32_t game_state;
// Atomic, because a signal handler sets it too (platform/platform.h).
extern std::atomic<bool> quit_requested;
extern bool restart_requested;
extern bool fullscreen_setting;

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
