// The play engine's shared values that the board's logic reads or writes,
// kept here, below the engine, for the generator and the scoring. A mode
// writes mode_id and features when it enters (before it asks for its
// first board); the generator reads them for every board. The Move
// Challenge counts its moves down in moves_left, which the generator reads
// so that it never asks for more moves than are left. score and shown_score
// are the total and the number on display; add_score counts one up to the
// other. current_board is the board on screen, owned by the mode.
#pragma once

struct board;

enum {
    mode_none = 0, // no mode, or the tutorial
    mode_race = 1,
    mode_practice = 2,
    mode_time_challenge = 3,
    mode_move_challenge = 4,
};

enum {
    feature_flowers = 1, // coloured squares and flowers
    feature_branch = 2,  // a branch line off the ordinary track
    feature_blue = 4,    // now and then a second, blue pair of stations
};

extern int mode_id;
extern int features;
extern float moves_left;

extern board* current_board;
extern unsigned score;
extern unsigned shown_score;
