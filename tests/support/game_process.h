// The real game executable in a child process, for the tests that start it
// as a player would: its own save folder, OpenAL Soft on a chosen backend,
// standard error and output in files when asked. The game shows its window
// on the test's X display (own-display gives each test program its own).
//
//   game_launch    how the game is started
//   game_process   start, wait for its end, stop; killed when forgotten
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

struct game_launch {
    std::string exe;              // empty: the build's quorrin
    std::string saves;            // XDG_DATA_HOME; empty: a fresh temporary folder
    const char* backend = "null"; // ALSOFT_DRIVERS (ALSOFT_CONF is unset)
    std::string folder;           // working folder; empty: the test's own
    std::string err_file;         // standard error into this file, when set
    std::string out_file;         // standard output likewise
    bool with_display = true;     // false: DISPLAY unset, as on a machine without X
    bool no_programs = false;     // PATH finds no program (so no error dialog opens)
    std::vector<std::string> args; // the command line after the program's name
};

struct game_process {
    pid_t pid = -1;  // while it runs
    int status = -1; // its wait status, once it has ended
    long long peak_resident = -1; // bytes, its peak resident set, once wait saw it end

    // False when no process could be started.
    bool start(const game_launch& how = {});
    // True when the game ended within seconds; status is then set.
    bool wait(double seconds);
    // Ends a game still running: SIGTERM, and SIGKILL if that has not ended
    // it within 10 seconds. True when it was running.
    bool stop();
    // True when the game still runs after seconds; it is stopped either way.
    bool runs_for(double seconds);
    // A game still running when the test ends is killed.
    ~game_process();
};
