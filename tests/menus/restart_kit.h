// Helpers for the player and options tests: the game's own restart run in
// the harness, as the outer loop of main runs it; and the mean colour of
// the picture behind a text (its contrast is menu_look's contrast_ratio).
#pragma once

#include "harness.h"

#include <string>

struct msg;

// ---- restart -----------------------------------------------------------
// Runs frames until the main loop would end (at most 5 s); whether it did.
bool runs_until_quit();
// What main does when its loop has ended: shuts the game down and starts it
// again from the save folder (on the options screen when a restart was
// asked for), then waits out the opening fade. The players in memory are
// wiped first, so whatever comes back was read from players.dat.
void restart_game_in_harness();

// ---- pictures ----------------------------------------------------------
// A background picture file of the build (for example "img/players_3_2.png"),
// decoded: its mean colour (0..1 channels) over a rectangle given in
// virtual pixels from the bottom-left. False when it cannot be read.
bool picture_mean(const std::string& file, float x, float y, float w, float h, float rgb[3]);

// The rectangle the label's text covers: from its first line's origin to
// the widest line, one line height per line (virtual pixels).
void text_rect(const msg& m, float* x, float* y, float* w, float* h);
