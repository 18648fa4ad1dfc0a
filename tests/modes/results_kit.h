// Helpers for the results scenes' tests: the game opened in one of the
// four layouts (with the landscape for its shape), a results screen
// entered and the scene's clock read from that moment, a blank screen to
// leave to, what of the scene is still running, and pictures saved for
// looking at them.
#pragma once

#include "harness.h"

#include <string>

struct screen;

// The whole start-up with a new player, in virtual resolution index
// (0 480 x 320, 1 576 x 324, 2 480 x 360, 3 480 x 300).
void open_results_game(int layout = 0);

// race_lead = lead, then s replaces the top screen; returns once s is the
// top screen (its enter has run) and marks that moment as scene time 0.
void enter_results(screen* s, int lead);
// Seconds since the scene's enter.
double scene_time();
// Frames of dt until scene_time() reaches t.
void run_until(double t, double dt = 1.0 / 60);

// A screen with nothing on it, to leave a results screen to.
extern screen blank_screen;

// Registered systems, scene tweens and queued scene tasks (animators,
// resetter, rain generator and the one-shot tasks), added up.
int scene_running();

// How far a pixel is from a colour: its largest difference in a channel.
int off(rgba p, int r, int g, int b);

// With QUORRIN_SHOTS set: the virtual screen as name.png in that folder.
void shoot(const std::string& name);
