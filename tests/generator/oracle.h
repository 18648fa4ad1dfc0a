// An oracle for the puzzle generator: the generator's rules written out a
// second time, one function per rule, as the game's rules state them and
// without a line of src/generator. Seeded like the game, it makes the same
// random draws in the same order, so it must build exactly the puzzles the
// game builds; any rule the game breaks (a wrong number, a wrong branch, a
// draw too many or too few) makes the two differ at once.
//
// It uses only the layers below the generator: the random generator itself
// (core/random.h: game_rand), the board record and its moves, the trace
// and the scenery dressing (board/). Its own random helpers follow the
// rules' own formulas rather than core/draws.h.
//
// Index:
//   rules table   oracle_rules, every number of the rules in one place
//   state         oracle_state, oracle_forget_normal, oracle_reset,
//                 oracle_generate
#pragma once

#include "board/board.h"
#include "generator/request.h"

// ---- rules table -------------------------------------------------------
// Every number the generator's rules use.
struct oracle_rules {
    float base_budget[5] = {10, 15.5f, 25, 45, 75};          // by difficulty
    int most_moves[5] = {2, 3, 4, 5, 6};                     // h, by difficulty
    int blue_time_challenge[5][3] = {                         // low, high, mean
        {15, 30, 18}, {12, 20, 17}, {10, 14, 12}, {7, 11, 9}, {2, 6, 4}};
    int blue_move_challenge_mean[5] = {7, 5, 6, 8, 8};       // low/high: mean -/+ spread
    int blue_move_challenge_spread = 2;
    int blue_other[3] = {3, 7, 5};                           // any other mode
    int shortest_track[6] = {0, 0, 4, 6, 11, 18};            // by n
    int branch_minimum[6] = {0, 0, 5, 9, 12, 16};            // by n
    float budget_low = 8, budget_high = 150;
    int n_low = 2, n_high = 5;
    int blue_n_before_blue_seen = 3; // most size of a blue board before the first blue bonus
    int blue_n_least = 3;
    int branch_odds = 3, branch_odds_blue = 4; // one in ...
    int branch_gap = 3;                        // b - a of the branch's ends at least
    int coloured_least_n = 3, coloured_least_difficulty = 2;
    int coloured_start_checked_from_n = 4;
    float coloured_odds_base = 0.5f, coloured_odds_step = 0.25f;
    int colours = 3;
    float coloured_sd = 1;
    int least_moves = 2;
    int scramble_tries = 3;    // tries per scramble move
    int scramble_failures = 3; // failed moves in a row allowed before giving up
    int scramble_rounds = 3;   // scrambles of one board before it is built anew
    int transpose_n = 5;       // the size on which top and bottom stations are turned
    int forbid_side_n = 5;     // the size on which the blue track keeps off a fourth side
};
extern const oracle_rules rules;

// ---- state -------------------------------------------------------------
// The oracle's own copy of the state kept across the puzzles of a game.
struct oracle_state {
    float budget_carry = 0;
    cell next_start = no_cell;
    int next_side = -1;
    int blue_countdown = 0;
};
extern oracle_state ostate;

// Forgets the cached normal value, as a fresh program has none; with
// game_srand, what a test calls before replaying a seed.
void oracle_forget_normal();
// Starts a game as reset_generator does.
void oracle_reset(const puzzle_request& r);
// The puzzle the rules build for this request, drawing from game_rand.
board* oracle_generate(const puzzle_request& r);
// One scramble of the board by the rules, as generate's steps use it.
bool oracle_scramble(board* b, int moves);

