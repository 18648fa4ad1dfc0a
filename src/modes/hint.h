// Practice's hint: on asking, the board's tiles are searched on a thread of
// their own (board/solve.h) while the frames go on; the answer is an arrow
// over the line to move, pointing the way it goes, or, when no solution of
// six moves or fewer is found, a message on its plate. Either stands until
// the tiles change (the next move, its taking back, a new board).
//
//   state     hint_phase, hint_state, hint_shown_move
//   actions   ask_hint, drop_hint
//   drawing   draw_hint, hint_arrow_colour, too_far_message
#pragma once

#include "board/board.h"
#include "core/vec.h"
#include "modes/flow.h"

enum hint_phase {
    hint_idle,      // nothing asked, or the answer is out of date
    hint_searching, // the search runs
    hint_arrow,     // the arrow stands for hint_shown_move
    hint_far,       // nothing within reach: too_far_message stands
};
extern hint_phase hint_state;
extern line_move hint_shown_move;

// Starts the search on a copy of the board on screen, where moves are
// taken and no search or answer for these tiles stands already.
void ask_hint();
// Forgets the hint: a search running is told to stop (its answer is
// dropped), the arrow and the message go.
void drop_hint();

// Each frame, after the board: takes a finished search's answer if the
// tiles are still the ones it searched, forgets an answer the tiles have
// left behind, and draws the arrow.
void draw_hint();

// The arrow's core and its light rim.
constexpr vec4 hint_arrow_colour = {154 / 255.0f, 40 / 255.0f, 28 / 255.0f, 1};
constexpr vec4 hint_arrow_rim = {246 / 255.0f, 240 / 255.0f, 226 / 255.0f, 1};

// "Too far to see: take back some moves." on its plate, along the bottom
// left of the buttons.
extern plate_msg too_far_message;
