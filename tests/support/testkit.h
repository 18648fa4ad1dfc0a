// Shared helpers for the test programs: where the build tree and the outside
// test data are, and a fresh temporary folder per test.
#pragma once
#include <string>

// The top of the build tree (where quorrin, img/ and snd/ are).
inline const char* binary_dir() { return QUORRIN_BINARY_DIR; }
// The outside test data (PngSuite); tests that need it skip when absent.
inline const char* testdata_dir() { return QUORRIN_TESTDATA; }

// Makes a new empty folder under the system's temporary folder and returns
// its path ending in '/'.
std::string make_temp_folder(const char* tag);
