// The game-wide state word and flags: whether game time runs and moves are
// taken, and the requests to quit, to restart and to run full screen.
#pragma once

#include <atomic>
#include <cstdint>

// Bit 0 set: game time runs. Start-up writes 1; the play engine 3 while
// moves are accepted and 5 from completion to the next board; the Race 9
// when the car has won; pausing saves it and writes 0x40.
extern uint32_t game_state;
// Atomic, because a signal handler sets it too (platform/platform.h).
extern std::atomic<bool> quit_requested;
extern bool restart_requested;
extern bool fullscreen_setting;
