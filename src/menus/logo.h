// The studio logo: two grey creatures with one big green eye each above
// the words "Vantrell" and "Games", drawn from rectangles and the font.
// The eyes follow the pointer (look_at), blink now and then (the blinker
// task, sched/blinker.h, animates blink_value) and flinch when the logo is
// clicked (poke_logo), which also squashes both creatures for a moment.
//
//   state     logo_pos, logo_squash, logo_eyes, logo_click_hook
//   drawing   draw_logo
//   input     look_at, centre_pupils, poke_logo
#pragma once

#include "core/vec.h"

// ---- state -------------------------------------------------------------
// Centre of the logo in virtual pixels; the screen that shows it sets it.
extern vec2 logo_pos;
// Scale of both creatures about their own centres (1 at rest).
extern float logo_squash;

// Where each eye looks: the direction (radians) and distance from the
// eye's centre to the point last looked at. The pupil moves that way by
// the distance, at most 3 units.
struct eye_aim {
    float angle = 0, distance = 0;
};
extern eye_aim logo_eyes[2];

// Called after every poke when set (the title screen's credits counter).
extern void (*logo_click_hook)();

// Creature centres relative to logo_pos; each eye sits 8 below its centre.
constexpr float logo_creature_x[2] = {-10, 10};
constexpr float logo_eye_drop = 8;
// A poke must land closer than this to logo_pos on both axes.
constexpr float logo_hit_half = 20;

// The creatures at rest: unsquashed, the lids at blink_rest. The screens
// that show the logo call it in their enter, so that a blink or a poke cut
// short (the end of the game or a restart drops every tween) is not
// carried into the next showing.
void rest_logo();

// ---- drawing -----------------------------------------------------------
// Both creatures and the words around logo_pos. Leaves texturing on and
// the line width as it found it.
void draw_logo();

// ---- input -------------------------------------------------------------
// Both eyes turn towards (x, y).
void look_at(float x, float y);
// Both pupils back to their eyes' centres.
void centre_pupils();
// The logo screens' left-button handler: on a hit the eyes shut, open wide
// and relax while the creatures squash and spring back, then
// logo_click_hook runs; true. A miss is not handled.
bool poke_logo(float x, float y);
