// The operating-system services the game needs, in one list. Everything that
// differs between systems sits behind these calls; a port supplies them.
// Nothing here knows about the window: that is the shell's (src/shell).
//
//   clock      monotonic seconds, replaceable by tests; a real sleep
//   folders    the data folder (beside the executable), the per-user base
//              folder that saves live under, folder creation
//   files      a read that cannot hang; a lock held for the process's life
//   signals    the requests to end (SIGTERM, SIGINT) as a flag
//   errors     the fatal error box
#pragma once

#include <atomic>
#include <cstdio>
#include <string>

// ---- clock -------------------------------------------------------------
// Seconds from an arbitrary start, never going backwards. Tests install a
// clock they step by hand with set_clock_source(); nullptr restores the
// system clock. The game clock (the scheduler) reads sys_seconds().
double sys_seconds();
void set_clock_source(double (*source)());

// The system's monotonic clock itself, which no test replaces, and a sleep
// on it. Frame pacing uses these: it measures real time even when the game
// clock is stepped by hand.
double real_seconds();
void sleep_seconds(double seconds);

// ---- folders -----------------------------------------------------------
// The folder of the running executable (from /proc/self/exe), ending in
// '/'; empty when it cannot be read. Computed on the first call and kept.
const std::string& data_folder();

// The per-user folder that applications keep their data under:
// $XDG_DATA_HOME when it is set and absolute, else $HOME/.local/share.
// No trailing '/'. Empty when neither gives an absolute path.
std::string user_data_folder();

// Creates the folder and any missing parents (mode 0700 for new ones).
// 0 when it exists afterwards, -1 when it cannot be made (or a file of that
// name is in the way).
int make_folder(const std::string& path);

// ---- files -------------------------------------------------------------
// Opens path for reading, binary, only when it is a regular file: a FIFO,
// a device or a folder in its place is refused without waiting on it (the
// open of a FIFO would wait for a writer). nullptr when it cannot be
// opened or is not a regular file.
FILE* open_regular_file(const char* path);

// Takes an exclusive lock on the file at path (created when missing) and
// keeps it until the process ends; the system releases it then, however
// the process ends. 0 when taken; -2 when another process holds it; -1
// when the file cannot be made, opened or locked.
int lock_for_life(const std::string& path);

// ---- signals -----------------------------------------------------------
// From now on SIGTERM and SIGINT (on Windows the console's Ctrl+C and
// Break) set *flag instead of ending the process, so that it can end
// as it does when asked to. end_signalled() is true once one came.
void catch_end_signals(std::atomic<bool>* flag);
bool end_signalled();

// ---- errors ------------------------------------------------------------
// Shows text in a modal dialog with the given title when a desktop is
// there and one of zenity, kdialog or xmessage is installed; waits until
// the player closes it. Returns 0 when a dialog was shown, -1 otherwise.
// The text goes to the program as one argument, never through a shell.
int show_error_dialog(const char* title, const char* text);

// True unless a test turns dialogs off: a test that runs the game's
// start-up on a display must not wait for a player to close a box.
extern bool error_dialogs;
