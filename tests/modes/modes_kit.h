// Helpers for the game-flow tests, on top of screen_steps.h (the whole
// game started on a blank screen, moving between screens, labels found by
// their text, real clicks): rows and columns dragged with the mouse and a
// board's shortest solution found by a search; whether a sound plays; the
// saved player read back from the file; and a small mode that uses the
// flow's pause overlay, as the Race and the Time Challenge do.
#pragma once

#include "harness.h"
#include "screen_steps.h"
#include "board/board.h"
#include "save/players.h"

#include <functional>
#include <string>
#include <vector>

struct board;
struct msg;
struct widget;
struct screen;

// ---- playing by hand --------------------------------------------------------
// One rotation: row or column `line` moved by k cells.
struct move {
    bool is_row;
    int line, k;
};
// Drags row or column `line` of the current board by `shift` cells with the
// mouse, starting on the cell centre from which the whole way stays on the
// board, in small steps as a hand would; a frame after each step.
void drag_line(bool is_row, int line, int shift);
// The fewest moves (at most `most`) that solve b, searched on a copy of its
// layers, never moving the same line twice running; empty when none is
// that short.
std::vector<move> solution_of(const board* b, int most = 6);
// Solves the board on screen with the mouse, its moves found by that
// search; fails the test when none is found or the drags do not solve it.
void solve_by_hand();

// ---- waiting -------------------------------------------------------------------
// Frames until done() holds, for at most `seconds` of the wall clock: for
// what runs in real time on a thread of its own (the hint's search).
bool wait_wall(const std::function<bool()>& done, double seconds = 60);

// ---- boards made by hand ------------------------------------------------------
// A board of side n from track-code rows (row 0 first), its stations on the
// left of start and the right of end (their bits on the tiles only where
// these carry track), par 1.
board* made_board(int n, const char* ground, const char* tiles, cell start, cell end);
// 3 x 3: the track along row 0 lacks its middle straight, which column 1
// holds one cell up (the one move: column 1 down); the top row is two
// curves and a straight that no move here brings down. path1 is row 0.
board* near_board();
// 5 x 5: a straight track across the middle row, its five straights in
// row 0; each column must come up two cells, ten moves.
board* far_board();

// ---- sounds --------------------------------------------------------------------
// Whether the sound in that slot is playing now.
bool sound_playing(int slot);

// ---- saved player ------------------------------------------------------------
// Slot k of players.dat as the file holds it now.
player_record saved_player(int k = 0);
// Writes players.dat byte by byte, apart from the game's encoder: slot k
// holds r and is the active one, the others are free. Then the game's own
// loader reads it; whether both went well.
bool load_hand_written_player(const player_record& r, int k = 0);

// ---- a mode with a pause -----------------------------------------------------
// Plays lesson board 0 with hooks that count: on_resume puts its own draw
// back, on_quit records game_state as it saw it.
struct pause_log {
    int resumes = 0, quits = 0;
    unsigned state_at_quit = 0;
};
extern pause_log paused_seen;
extern screen pause_mode;
void pause_mode_draw();
