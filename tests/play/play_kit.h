// Helpers for the board view and play engine tests: a test mode screen on
// the play engine with hooks that record what they saw, the active player
// set to a difficulty and progress, boards written in the track code with
// their stations, the framebuffer read back in virtual
// pixels, texels of the tile atlas to compare it with, and a PNG dump for
// looking at a frame by eye.
#pragma once

#include "harness.h"
#include "board/board.h"
#include "save/players.h"

#include <string>
#include <vector>

// ---- boards ----------------------------------------------------------------
// text_board (fixtures.h) with the ordinary stations at start on side s1 and
// end on side s2.
board* station_board(int n, const char* ground, const char* tiles, cell start, int s1, cell end,
                     int s2, int theme = 0);
// Gives b its blue pair: start2 on side s1, end2 on side s2.
void add_blue_stations(board* b, cell start, int s1, cell end, int s2);

// ---- the player -------------------------------------------------------------
// Makes slot 0 the active player with the given difficulty and progress;
// the destructor puts back whoever was active before.
struct player_scope {
    player_record saved_record;
    int saved_active;
    player_scope(int difficulty, int progress)
    {
        saved_record = players[0];
        saved_active = active_player;
        reset_player(&players[0]);
        players[0].in_use = 1;
        players[0].difficulty = difficulty;
        players[0].progress = progress;
        active_player = 0;
    }
    ~player_scope()
    {
        players[0] = saved_record;
        active_player = saved_active;
    }
};

// ---- the test mode -----------------------------------------------------------
// A screen whose enter installs recording hooks and calls enter_play_screen;
// make_level hands out the boards queued in `boards` in order (the test
// owns them; the mode destroys none). Its draw is draw_board_screen.
struct hook_log {
    int solved = 0, blue_bonus = 0, moves = 0, next_levels = 0, quits = 0;
    unsigned state_at_move = 0; // game_state seen by the last on_move
    int moves_at_solved = -1;   // level_moves when on_solved ran
    double next_level_time = -1;
};
extern hook_log hooks_seen;
extern std::vector<board*> boards;
extern bool with_next_level; // the mode sets next_level (which advances)
extern struct screen test_mode;

// Opens the harness on test_mode (the whole start-up when full, so the
// pictures and sounds are there) and waits out the opening fade.
void open_play(bool full);
// Leaves the screen's engine and closes the harness; destroys `boards`.
void close_play();
// Puts b on screen as a fresh, unsolved board at full opacity, with the
// smoke's glow at glow; queued in `boards`, so close_play destroys it.
void show_fresh_board(board* b, float glow = 0);

// ---- pointer in cells ------------------------------------------------------
// Virtual pixels of a point given in cells of the current board.
float cell_x(float cx);
float cell_y(float cy);

// ---- frames ----------------------------------------------------------------
struct frame {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    rgba at(float vx, float vy) const; // the framebuffer pixel under a virtual point
};
frame grab_frame();
// Writes the frame as a PNG (for looking at it); false when it cannot.
bool save_png(const frame& f, const std::string& path);
// atlas_texel and colour_distance are the harness's (harness.h).
