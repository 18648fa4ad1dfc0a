// Shared helpers for the test programs: where the build tree and the outside
// test data are, a fresh temporary folder per test, and whole files read
// and written in one call.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// The top of the build tree (where quorrin, img/ and snd/ are).
inline const char* binary_dir() { return QUORRIN_BINARY_DIR; }
// The outside test data (PngSuite); QUORRIN_TESTDATA in the environment
// points elsewhere. Tests that need it skip when absent (MISSING below).
const char* testdata_dir();

// True in a CI run (CI=true in the environment).
bool in_ci();

// For a test whose data or built files are not there: skipped on a
// developer's machine, failed in CI, where a skip would give a green run
// that tested nothing. why is a string. Returns from the calling function.
#define MISSING(why)                                                                  \
    do {                                                                              \
        std::string missing_why_ = (why);                                             \
        if (in_ci())                                                                  \
            GTEST_FAIL() << missing_why_ << " (a CI run must have it)";               \
        GTEST_SKIP() << missing_why_;                                                 \
    } while (0)

// A fatal error in a test fails the test (fatal_in_tests.cpp). A death
// test that checks the game's own ending (standard error and exit status
// 1) calls this in the child first.
void real_fatal_errors();

// Runs f as a death test's child: the game's own fatal ending, without a
// display, so that no error box is tried and the child ends at once.
template <class F> void quiet_death(F f)
{
    real_fatal_errors();
#ifndef _WIN32 // Windows has its message box whatever the environment says
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
#endif
    f();
}

// Makes a new empty folder under the system's temporary folder and returns
// its path (UTF-8) ending in '/'.
std::string make_temp_folder(const char* tag);

// A whole file's bytes (empty when it cannot be read), and a file written
// from bytes (false when it cannot be). The text versions do the same with
// a string.
std::vector<unsigned char> read_bytes(const std::string& path);
bool write_bytes(const std::string& path, const std::vector<unsigned char>& bytes);
std::string read_file(const std::string& path);
bool write_file(const std::string& path, const std::string& text);


#ifndef _WIN32
// Makes a FIFO at path and runs read, which should refuse it without
// waiting. A read that waits for a writer instead is released after
// seconds by opening the FIFO for writing, so that the test fails rather
// than hangs. True when read returned by itself in time.
bool refuses_fifo_in_time(const std::string& path, const std::function<void()>& read,
                          double seconds = 10);
#endif
