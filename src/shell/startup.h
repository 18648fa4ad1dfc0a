// Start-up and shutdown of one run of the game. main runs start_game,
// run_main_loop and shut_down_game, again while restart_requested is set.
#pragma once

#include "core/vec.h"

struct screen;

// Opens the window and the OpenGL context (windowed, or full screen when
// run_fullscreen() says so), chooses the virtual resolution, opens the
// sound device, installs the window callbacks, attaches input, installs
// the overlay and sets game_state to state_running. Returns the virtual resolution
// index. Fatal on failures the game cannot run without.
int init_platform(const vec2* sizes, float window_factor);

// The whole start-up: saved files, init_platform, font, pictures, sounds,
// hooks, the seed, and the first screen (first, or when null the screen
// the game opens on: the options screen when a restart was asked for,
// which clears the request). Returns 0, or a negative number on failure.
int start_game(screen* first = nullptr);

// Everything start_game acquired, released in the reverse order. While
// restart_requested is set GLFW itself stays open for the next start_game
// (only the window and its context go); otherwise it is closed too.
void shut_down_game();

