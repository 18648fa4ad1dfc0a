// The operating-system services the game needs, in one list. Everything that
// differs between systems sits behind these calls; a port supplies them.
// Nothing here knows about the window: that is the shell's (src/shell).
//
//   clock      monotonic seconds, replaceable by tests; a real sleep
//   folders    the data folder (beside the executable), the per-user base
//              folder that saves live under, folder creation
//   files      opening, replacing and removing files by their UTF-8 paths;
//              a read that cannot hang; a lock held for the process's life
//   signals    the requests to end (SIGTERM, SIGINT) as a flag
//   errors     the fatal error box
//   memory     the heap's handing back of freed memory
//   console    standard output for a windowed program started from a shell
//
// Paths are UTF-8 strings everywhere in the game. On Windows every call
// here converts them to UTF-16 and uses the wide-character system calls, so
// a user name or install folder with any letters works whatever the ANSI
// code page; nothing outside this folder opens a file by itself.
#pragma once

#include <atomic>
#include <cstdio>
#include <fstream>
#include <vector>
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
// The folder of the running executable (from /proc/self/exe, on Windows
// GetModuleFileNameW), ending in its separator; empty when it cannot be
// read. Computed on the first call and kept.
const std::string& data_folder();

// The data folder followed by relative, e.g. "img/tiles.png".
inline std::string asset_path(const char* relative)
{
    return data_folder() + relative;
}

// The per-user folder that applications keep their data under:
// $XDG_DATA_HOME when it is set and absolute, else $HOME/.local/share.
// On Windows the user's roaming application-data folder (the all-users
// one is not writable by an ordinary user there). No trailing separator.
// Empty when there is none.
std::string user_data_folder();

// Creates the folder and any missing parents (mode 0700 for new ones).
// 0 when it exists afterwards, -1 when it cannot be made (or a file of that
// name is in the way). On Windows both '\\' and '/' separate its parts.
int make_folder(const std::string& path);

// ---- files -------------------------------------------------------------
// fopen by a UTF-8 path (the mode as fopen's, "b" for binary).
FILE* open_file(const std::string& path, const char* mode);

// A C++ stream opened by a UTF-8 path; false when it could not be.
bool open_stream(std::fstream& stream, const std::string& path, std::ios::openmode mode);

// Puts from in the place of to, replacing a file already there in one
// step (a reader sees the old file or the new, never neither). 0, or -1
// with the old to untouched.
int rename_file(const char* from, const char* to);

// Deletes a file. 0, or -1 when it is not there or cannot be deleted.
int remove_file(const char* path);

// True when nothing of that name exists: no file, folder or link, not even
// one that cannot be read. False also when the answer is unknown.
bool path_missing(const std::string& path);

// Creates (or truncates) path, writes size bytes of data and flushes them
// to the disk before closing. A new file takes the permissions of the file
// named like, when that exists (POSIX; Windows files take their folder's).
// 0; -1 when the file cannot be created; -4 when writing, flushing or
// closing failed (the file is then left for the caller to remove).
int write_new_file(const std::string& path, const unsigned char* data, int size,
                   const std::string& like);

// Where a write to path really lands: symbolic links followed, to a file
// that need not exist yet; path itself when a chain of links does not end.
// Windows keeps path as it is.
std::string link_target(const std::string& path);

// Flushes a folder's own entries (a rename in it) to the disk where the
// system can; nothing happens where it cannot.
void sync_folder(const std::string& folder);

// The running process's id.
long process_id();

// Opens path for reading, binary, only when it is a regular file: a FIFO,
// a device or a folder in its place is refused without waiting on it (the
// open of a FIFO would wait for a writer). nullptr when it cannot be
// opened or is not a regular file.
FILE* open_regular_file(const char* path);

// The names of the regular files in folder (no folders, links or devices);
// empty when it cannot be read.
std::vector<std::string> regular_files_in(const std::string& folder);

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
// there and one of zenity, kdialog or xmessage is installed (on Windows a
// system message box); waits until the player closes it. Returns 0 when a dialog was shown, -1 otherwise.
// The text goes to the program as one argument, never through a shell.
int show_error_dialog(const char* title, const char* text);

// True unless a test turns dialogs off: a test that runs the game's
// start-up on a display must not wait for a player to close a box.
extern bool error_dialogs;

// ---- memory ------------------------------------------------------------
// Makes freed big blocks (from 256 kB) go back to the system at once, and
// hands back what the heap keeps free. The game calls the first at start
// and the second once its files are loaded.
void heap_give_back_big_blocks();
void heap_trim();

// ---- console -----------------------------------------------------------
// A Windows program built as a windowed one has no standard output of its
// own: when it was started from a console and its output goes nowhere
// else, this joins that console, so --help and the fatal error's text
// show there. Elsewhere it does nothing.
void join_parent_console();
