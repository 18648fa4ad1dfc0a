// The puzzle generator. From the request's difficulty and a budget carried
// from the previous puzzles it picks a board size, lays a track by a random
// self-avoiding walk between two edge stations, adds (as the request's
// features allow) a blue track, a branch line and coloured squares with
// flowers, then scrambles the solved board with row and column rotations
// that each leave the track broken. The next puzzle starts where this one's
// track ended.
//
// Index:
//   request          puzzle_request, the mode ids and feature bits (request.h)
//   state            generator_state, gen, reset_generator, generate
//   tables           the per-difficulty and per-size constants
//   steps            next_blue_countdown, random_edge_cell, build_board,
//                    draw_branch, place_coloured, transpose_board
//   scramble         scramble, line_uniform, one_move_solvable
//
// generator.cpp holds generate and its tables, build.cpp the board builder,
// scramble.cpp the scramble and its checks.
#pragma once

#include "board/board.h"
#include "generator/request.h"

// ---- state -------------------------------------------------------------
// Kept across the puzzles of one game.
struct generator_state {
    float budget_carry = 0;     // difficulty budget over- or undershot so far
    cell next_start = no_cell;  // start station cell of the next puzzle
    int next_side = -1;         // its station side, -1 for none
    int blue_countdown = 0;     // puzzles left until the next blue one
};
extern generator_state gen;

// Starts a game: no carried budget, no start station, a fresh countdown
// for the request's mode and difficulty. The play screen calls it before
// the first puzzle of every game.
void reset_generator(const puzzle_request& r);

// A new puzzle for the request's mode, features and player; never null.
board* generate(const puzzle_request& r);

// The generator retries a board that cannot be finished or stays too easy,
// and a blue start station that lands on an ordinary one. Normal play needs
// a handful of tries at most; reaching this many is an internal error.
// most_rebuilds is the largest number of rebuilds one generate() has needed
// so far in this run.
constexpr int rebuild_limit = 10000;
extern int most_rebuilds;

// ---- tables ------------------------------------------------------------
extern const float base_budget[5];
extern const int most_moves[5];
extern const int shortest_track[6];  // by n; 2..5 used
extern const int branch_minimum[6];  // by n; 2..5 used

// ---- steps -------------------------------------------------------------
// The number of puzzles until the next blue one, for the request's mode and
// difficulty.
int next_blue_countdown(const puzzle_request& r);

// A random cell on the edge of the given side.
cell random_edge_cell(int n, int side);

// A solved board: the ordinary track from start (whose station stands on
// side), and the blue track when blue. Null when a walk cannot finish.
board* build_board(bool blue, int n, int theme, cell start, int side);

// Lays a four-connected line of land and track from a to b, turning the
// cells it crosses into junctions.
void draw_branch(board* b, cell a, cell c);

// Scatters coloured squares over the water, each with a flower of its
// colour on its tile.
void place_coloured(board* b);

// Mirrors the board in its diagonal: cell (i, j) swaps with (j, i), and the
// direction bits swap left with down and right with up.
void transpose_board(board* b);

// ---- scramble ----------------------------------------------------------
// Moves the board by random rotations, each leaving the ordinary track
// broken and none on the line of the move before. False when four attempts
// in a row fail.
bool scramble(board* b, int moves);

// Every tile of the line is the same, so rotating it changes nothing.
bool line_uniform(const board* b, bool is_row, int index);

// Some single rotation completes the ordinary track.
bool one_move_solvable(board* b);
