// What the mode on the play engine tells the generator: its mode_id and
// features, written by its enter before it asks for its first board, and
// the Move Challenge's moves_left, counted down as moves are made.
// current_request puts them together with the active player's difficulty
// and bonuses; every new puzzle and every fresh start of the generator
// asks with it, at that moment.
#pragma once

#include "generator/request.h"

extern int mode_id;  // mode_* (generator/request.h)
extern int features; // feature_* bits
extern float moves_left;

puzzle_request current_request();
