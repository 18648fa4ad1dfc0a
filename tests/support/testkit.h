// Shared helpers for the test programs: where the build tree and the outside
// test data are, a fresh temporary folder per test, and whole files read
// and written in one call.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The top of the build tree (where quorrin, img/ and snd/ are).
inline const char* binary_dir() { return QUORRIN_BINARY_DIR; }
// The outside test data (PngSuite); tests that need it skip when absent.
inline const char* testdata_dir() { return QUORRIN_TESTDATA; }

// Makes a new empty folder under the system's temporary folder and returns
// its path ending in '/'.
std::string make_temp_folder(const char* tag);

// A whole file's bytes (empty when it cannot be read), and a file written
// from bytes (false when it cannot be). The text versions do the same with
// a string.
std::vector<unsigned char> read_bytes(const std::string& path);
bool write_bytes(const std::string& path, const std::vector<unsigned char>& bytes);
std::string read_file(const std::string& path);
bool write_file(const std::string& path, const std::string& text);

