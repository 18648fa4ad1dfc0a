// Reading and replacing the save files in the save folder.
//
// A save never writes over the old file in place: it writes the new bytes
// to a temporary file beside it, flushes them to the disk and renames the
// temporary over the old name, then flushes the folder. A crash, a full disk
// or a failed write at any point leaves either the old file or the new one,
// complete, and never a mix; a truncated players.dat would stop the game
// from ever starting again.
#pragma once

#include <string>

// Reads up to size bytes of the save file into buf. Returns the number of
// bytes read (fewer than size when the file is shorter), or -1 when the
// save folder or the file cannot be opened.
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

// The rename that puts a finished temporary in place. Tests point it at a
// function that fails, to check that a failed save destroys nothing.
extern int (*save_rename)(const char* from, const char* to);
