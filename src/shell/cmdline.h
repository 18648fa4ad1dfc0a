// The command line: the few options a player can start the game with.
// Everything else the game is told comes from the pointer, the keys and
// its two saved files.
//
//   display   display_choice, run_fullscreen
//   options   read_command_line, the texts it prints
#pragma once

#include <cstdio>

// ---- display -------------------------------------------------------------
// --windowed and --fullscreen choose the display of this run only: the
// saved setting (fullscreen_setting, which the options screen shows and
// players.dat keeps) is left as it is. A restart asked for by the options
// screen follows the player's new setting instead (the outer loop sets
// display_choice back to display_saved).
enum { display_saved = 0, display_windowed = 1, display_fullscreen = 2 };
extern int display_choice;

// Whether the window opens full screen: the choice of the command line,
// else the saved setting.
bool run_fullscreen();

// ---- options -------------------------------------------------------------
// Reads argv[1..argc-1] in order and sets display_choice. Returns
//   0    play (no option, or only --windowed and --fullscreen; the last wins)
//   1    --help (the usage) or --version printed to out: exit with status 0
//   -2   an unknown option or an argument: what was wrong and the usage
//        printed to err: exit with status 2
// Nothing else is touched: no window, no save folder, no sound device.
int read_command_line(int argc, const char* const* argv, FILE* out, FILE* err);

extern const char usage_text[];   // --help
extern const char version_text[]; // --version
