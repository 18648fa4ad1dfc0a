// The shell's globals: the game-state word, the quit and restart flags, and
// the shell's part of the fatal error (core/fatal.h).
#pragma once

#include <atomic>
#include <cstdint>

// ---- global state ------------------------------------------------------
// Bit 0 set: game time runs. Start-up writes 1; the play engine 3 while
// moves are accepted and 5 from completion to the next board; the Race 9
// when the car has won; pausing saves it and writes 0x40.
extern uint32_t game_state;
// Atomic, because a signal handler sets it too (platform/platform.h).
extern std::atomic<bool> quit_requested;
extern bool restart_requested;
extern bool fullscreen_setting;

// ---- services ----------------------------------------------------------
// Fills fatal_ending (core/fatal.h): a fatal error stops the threads
// decoding ahead, closes the sound device and shows its text in the "Fatal Error" dialog. start_game calls it
// first; test programs at their start.
void install_fatal_ending();
