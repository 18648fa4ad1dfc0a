// The play engine's values that the board's scoring reads and writes, kept
// here, below the engine: score and shown_score are the total and the
// number on display, which add_score counts one up to the other over the
// ride of current_board, the board on screen (owned by the mode).
#pragma once

struct board;

extern board* current_board;
extern unsigned score;
extern unsigned shown_score;
