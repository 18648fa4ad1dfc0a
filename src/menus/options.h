// The options screen: the active player's difficulty and sound, and the
// game's display mode.
//
// Difficulty and sound belong to the player's record and take effect at
// once; the players file is written when the screen is left, or by
// keep_option_changes when the game ends with the screen still open (with
// no active player the changes go to the fallback record and are not kept).
// The full-screen choice belongs to the game: ticking or clearing the box
// stores it, asks for a restart and pops the screen, so the whole game
// starts again in the other display mode and opens here once more.
//
//   screen    options_screen
//   widgets   its labels and controls, from the top (for the tests)
#pragma once

#include "ui/widget.h"

struct screen;

// ---- screen ------------------------------------------------------------
extern screen options_screen;

// Writes the players file when a choice made on the options screen has not
// been written yet. The game calls it when its main loop ends, which runs
// no screen's leave.
void keep_option_changes();

// ---- widgets -----------------------------------------------------------
extern msg options_title;                            // "Options"
extern msg difficulty_label, easier_label, harder_label;
extern slider difficulty_slider;                     // 0..4, five ticks
extern msg sound_label;                              // "Sound:"
extern button sound_off_button, sound_on_button;     // "Off", "On"
extern msg volume_label;                             // "Volume:", while sound is on
extern slider volume_slider;                         // 1..100, while sound is on
extern msg graphics_label, fullscreen_label;         // "Graphics:", "Fullscreen"
extern checkbox fullscreen_box;
extern button options_done;                          // "Done"
