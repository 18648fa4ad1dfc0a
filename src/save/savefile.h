// Reading and replacing the save files in the save folder.
//
// A save never writes over the old file in place: it writes the new bytes
// to a temporary file beside it, flushes them to the disk and renames the
// temporary over the old name, then flushes the folder. A crash, a full disk
// or a failed write at any point leaves either the old file or the new one,
// complete, and never a mix; a truncated players.dat would stop the game
// from ever starting again.
#pragma once

#include <fstream>
#include <string>

// The folder for saved files, ending in '/', created when needed; nullptr
// when it cannot be found or made. The buffer is rebuilt by every call.
const char* save_folder();

// Opens name inside the save folder as a binary stream, for reading or
// writing. 0 on success, -1 when the folder or the file cannot be opened.
int open_save_file(const char* name, std::fstream& stream, bool for_writing);

// Reads up to size bytes of the save file into buf. Returns the number of
// bytes read (fewer than size when the file is shorter), or -1 when the
// save folder or the file cannot be opened or read, or is not a regular
// file (a FIFO in its place is refused, not waited on).
int read_save_file(const char* name, unsigned char* buf, int size);

// True when the save folder exists and holds no file or folder of that name.
bool save_file_missing(const char* name);

// Replaces the save file with size bytes of data. 0 on success; -1 when the
// save folder cannot be found or the temporary file cannot be created; -4
// when writing, flushing or renaming failed. On failure the old file is
// left exactly as it was and the temporary is removed.
int write_save_file(const char* name, const unsigned char* data, int size);

// The temporary a save of name goes through (name + ".tmp-" + process id),
// inside the save folder; empty when there is no save folder.
std::string save_temp_path(const char* name);

// ---- one copy per folder ------------------------------------------------
// Two copies of the game on one save folder would each overwrite the
// other's changes. The first copy locks this file in the folder for as long
// as it runs (the system drops the lock when the process ends, a crash
// included); a second copy finds it taken.
constexpr const char* save_lock_name = "quorrin.lock";

// Takes the folder's lock for the life of the process. 0 when taken, -2
// when another copy holds it, -1 when there is no save folder or the lock
// cannot be taken at all (a file system without locks).
int lock_save_folder();

// Removes the temporaries that saves of name killed before their rename
// left in the save folder (name + ".tmp-" + a process id other than this
// one's); regular files only. Safe only while this copy holds the folder's
// lock: then no other copy is in the middle of a save. Returns how many
// were removed, -1 when the folder cannot be read.
int remove_save_leftovers(const char* name);

// The rename that puts a finished temporary in place. Tests point it at a
// function that fails, to check that a failed save destroys nothing.
extern int (*save_rename)(const char* from, const char* to);
