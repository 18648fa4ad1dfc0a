// What the fuzz targets share: a private temporary folder for the files the
// loaders read (they all take a path, not memory), and the save folder under
// it that players.dat and scores.dat live in.
//
//   fuzz_folder   the temporary folder, made on first use, ending in '/'
//   put_file      writes one input where a loader will read it
//   use_save_home points the per-user data folder into the temporary folder
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

const std::string& fuzz_folder();
// Writes size bytes to path; false when it cannot.
bool put_file(const std::string& path, const uint8_t* data, size_t size);
// Sets XDG_DATA_HOME inside fuzz_folder() and creates the game's save
// folder there; returns that folder, ending in '/'.
std::string use_save_home();
