// Scoring a completed puzzle: puzzle points for the ordinary track, ten
// points per flower standing on its own colour, and the count-up of the
// score on display. The play engine's completion routine pays them; the
// challenges add the puzzle points in their on_solved hooks.
#pragma once

#include "board/board.h"

// Seconds per step of the solution ride on a board of side n; it also
// bounds the count-up.
float step_time(int n);

// Cells whose flower stands on a coloured square of its own colour.
int matching_flowers(const board* b);

// Points for a solved board after moves_made counted moves: with
// a = max(2, min(moves_made, par)) and L cells in the route,
// L * a * (a - 1) / 2. A puzzle solved in fewer moves than its par is paid
// as if it took them all, up to the par.
unsigned puzzle_points(const board* b, int moves_made);

// What each flower on its own colour is worth.
constexpr unsigned flower_points = 10;

// Adds points to score and counts shown_score up to it: as long as the
// train ride when the gain is large, never slower than 14 points a second
// and never shorter than 2/3 s. A count-up still running is cut short where
// it stands and the new one starts from there.
void add_score(unsigned points);

// A count-up still running is stopped and shown_score jumps to score (the
// play screen being left or entered afresh).
void finish_count_up();
