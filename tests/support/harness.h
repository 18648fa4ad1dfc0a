// The test harness: the real game window under the virtual display, with
// time stepped by hand, on the window kit (glkit.h).
//
// harness_open() starts the game the way main does (init_platform, or the
// whole start-up), with the game clock replaced by the kit's hand-stepped
// one, the pointer read from the kit, the save folder in a fresh temporary
// folder and OpenAL on its null device. The kit's step() then runs whole
// frames of the real main loop body (run_frame), which draws and swaps only
// frames in which something happened; the kit's pixel readers draw the
// current picture themselves (draw_frame), so they see it either way. Input
// goes through the callbacks the game installed in GLFW, so detached input
// (during fades) really is lost. harness_close() shuts the game down so the
// next test can open it again.
//
//   session   harness_open, harness_folder, harness_fullscreen
//   frames    still_copy_mismatch
//   the rest  glkit.h: harness_close, monitors, time, input, pixels
#pragma once

#include "glkit.h"

#include <string>

struct screen;

// ---- session -------------------------------------------------------------
// full_startup false: init_platform only (window, GL, virtual resolution,
// input, overlay), then first is pushed when it is not null. true: the
// whole start-up sequence (saved files, font, pictures, sounds, hooks),
// opening on first (or on the game's own first screen when null).
void harness_open(bool full_startup = false, screen* first = nullptr);
// The temporary folder that XDG_DATA_HOME points at during the session,
// ending in '/'.
const std::string& harness_folder();

// True: the next sessions start full screen, as for a player who chose it
// (the virtual resolution then follows the monitor). False by default.
extern bool harness_fullscreen;

// ---- frames --------------------------------------------------------------
// Three frames of the picture as it stands, with the board view keeping
// its still layer (the first finds it changed, the second makes the copy,
// the third is drawn from it), each against the same picture drawn layer
// by layer: empty when all three have its very bytes and the third came
// from the copy, otherwise what went wrong.
std::string still_copy_mismatch();
