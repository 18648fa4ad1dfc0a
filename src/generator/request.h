// What a new puzzle is asked for: the mode that plays it, the features the
// mode allows, the player's difficulty and the bonuses the player has
// already earned. The generator reads nothing else of the game, so it
// builds and is tested on its own; the play engine fills one from the mode
// and the active player (play/state.h).
#pragma once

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

struct puzzle_request {
    int mode = mode_none;
    int features = 0;          // feature_* bits
    int difficulty = 0;        // 0..4; a value outside is taken as the nearest
    bool blue_seen = false;    // the player has joined blue stations before
    bool flowers_seen = false; // the player has earned a flower bonus before
    // The Move Challenge's moves left: no puzzle there asks for more whole
    // moves than this.
    float moves_left = 0;
};
