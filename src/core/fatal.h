// The fatal error: how the game ends on an internal error or on a broken
// install. Any code may call it; what only the shell can add (stopping its
// worker threads, closing the sound device, the dialog) comes in through
// fatal_ending.
//
//   ending    fatal_error
//   hooks     fatal_error_hook (the test programs), fatal_ending (the shell)
#pragma once

#include <string>

// ---- ending ------------------------------------------------------------
// Writes "Fatal Error: text" to standard error, and below it detail when
// given (which file, and what is wrong with it: the player's text names
// neither); stops the game's worker threads and closes the sound device;
// shows text alone in a dialog when a desktop is there, and exits with
// status 1.
[[noreturn]] void fatal_error(const char* text, const std::string& detail = {});

// ---- hooks -------------------------------------------------------------
// Called by fatal_error with everything it wrote to standard error, in
// place of the dialog and the exit, when set. Test programs set it, so that
// a fatal error fails the test that met it, with its text, instead of
// ending the program or waiting for a dialog. It must not return.
extern void (*fatal_error_hook)(const std::string& message);

// The shell's part of the ending, filled by install_fatal_ending (shell/fatal_ending.h)
// when the game starts. A program without the shell leaves both empty: its
// fatal errors only write standard error and exit.
struct fatal_ending_hooks {
    // fatal_error, before fatal_error_hook: stops and joins the threads
    // decoding ahead, then closes the sound device as at shutdown.
    void (*close_devices)() = nullptr;
    // fatal_error, after fatal_error_hook (when that is not set): shows
    // text to the player.
    void (*show)(const char* text) = nullptr;
};
extern fatal_ending_hooks fatal_ending;
