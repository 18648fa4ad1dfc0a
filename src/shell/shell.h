// The shell's globals and the services every subsystem uses: the game-state
// word, the quit and restart flags, the fatal error, the timed notice, the
// save folder and the path of the game's data files.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

// ---- global state ------------------------------------------------------
// Bit 0 set: game time runs. Start-up writes 1; the play engine 3 while
// moves are accepted and 5 from completion to the next board; the Race 9
// when the car has won; pausing saves it and writes 0x40.
extern uint32_t game_state;
extern bool quit_requested;
extern bool restart_requested;
extern bool fullscreen_setting;

// ---- services ----------------------------------------------------------
// Writes "Fatal Error: text" to standard error, and below it detail when
// given (which file, and what is wrong with it: the player's text names
// neither); closes the sound device; shows text alone in a dialog when a
// desktop is there, and exits with status 1.
[[noreturn]] void fatal_error(const char* text, const std::string& detail = {});

// Called by fatal_error with everything it wrote to standard error, in
// place of the dialog and the exit, when set. Test programs set it, so that
// a fatal error fails the test that met it, with its text, instead of
// ending the program or waiting for a dialog. It must not return.
extern void (*fatal_error_hook)(const std::string& message);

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
