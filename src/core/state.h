// The game's global state word and the flags every part of the game reads:
// quitting, restarting and the full-screen setting.
#pragma once

#include <atomic>
#include <cstdint>

// ---- global state ------------------------------------------------------
// Bit 0 set: game time runs (the scheduler, the tweens and the particles
// advance each frame); every value but state_paused keeps it set. The
// values are stored and compared as they are, never as separate bits.
constexpr uint32_t state_running = 1; // start-up, before any puzzle
constexpr uint32_t state_playing = 3; // a puzzle is on and takes moves
constexpr uint32_t state_solved = 5;  // from the solving move to the next board
constexpr uint32_t state_car_won = 9; // the Race's car reached the town first
constexpr uint32_t state_paused = 0x40; // saved aside and written by a pause
extern uint32_t game_state;

// Atomic, because a signal handler sets it too (platform/platform.h).
extern std::atomic<bool> quit_requested;
extern bool restart_requested;
extern bool fullscreen_setting;
