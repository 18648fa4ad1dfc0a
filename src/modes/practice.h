// Practice: endless, untimed play of generated puzzles without a score,
// with the features the player has already met elsewhere (the branch line
// always; blue stations after the blue bonus, flowers after the flower
// bonus). Each solved puzzle ends with a welcome to the next town and
// counts towards the 30 that make the Time Challenge available; "Skip"
// goes on without counting, "Quit" (and Escape) ends it. It shows the
// moves made on the board and gives a hint on asking (modes/hint.h).
#pragma once

#include "modes/flow.h"
#include "ui/widget.h"

struct screen;

extern screen practice_screen;

// Its buttons, at the bottom right: "Hint" above "Skip" above "Quit".
extern button practice_hint;
extern button practice_skip;
extern button practice_quit;

// "Moves: " and the counted moves standing on the board (a move taken back
// is taken off), at the top right on a plate.
extern plate_msg practice_moves;

// The features of a Practice puzzle for the active player.
int practice_features();

// Solved Practice puzzles that count: once the Time Challenge is
// available, or 30 are counted, no more are.
constexpr int practice_goal = 30;
