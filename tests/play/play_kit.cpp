// Helpers for the view and play tests (described in play_kit.h).
#include "play_kit.h"

#include "core/state.h"
#include "fixtures.h"
#include "testkit.h"

#include "board/play_globals.h"
#include "boardview/view.h"
#include "gfx/pixmap.h"
#include "gfx/vres.h"
#include "play/play.h"
#include "play/state.h"
#include "ui/screen.h"

#include <cstdio>

// ---- boards ------------------------------------------------------------------

board* station_board(int n, const char* ground, const char* tiles, cell start, int s1, cell end,
                     int s2, int theme)
{
    board* b = text_board(n, ground, tiles, theme);
    b->start1 = start;
    b->end1 = end;
    add_station(b, start, s1);
    add_station(b, end, s2);
    return b;
}

// Changes b in place and leaves its first pair of stations alone, so it goes on top of a board
// from station_board.
void add_blue_stations(board* b, cell start, int s1, cell end, int s2)
{
    b->has_blue = true;
    b->start2 = start;
    b->end2 = end;
    add_station(b, start, s1);
    add_station(b, end, s2);
}

// ---- the test mode -------------------------------------------------------------

hook_log hooks_seen;
// Handed out front to back by give_board and destroyed by close_play, so a test must not free a
// board it has put here.
std::vector<board*> boards;
// Read when the mode is entered, so a test that wants no next_level hook clears it before
// open_play; close_play sets it back to true.
bool with_next_level = true;
static size_t next_board = 0;

// Returns null once the list is used up, and next_board then stays at the end.
static board* give_board()
{
    return next_board < boards.size() ? boards[next_board++] : nullptr;
}

static void saw_solved()
{
    hooks_seen.solved++;
    hooks_seen.moves_at_solved = level_moves;
}

static void saw_move()
{
    hooks_seen.moves++;
    hooks_seen.state_at_move = game_state;
}

// The time is noted before advance_level, so it marks when the hook was called.
static void saw_next_level()
{
    hooks_seen.next_levels++;
    hooks_seen.next_level_time = harness_time();
    advance_level();
}

static void test_enter()
{
    // Empties every hook first, so next_level stays unset when with_next_level is false.
    play_hook = {};
    play_hook.make_level = give_board;
    play_hook.on_solved = saw_solved;
    play_hook.on_blue_bonus = [] { hooks_seen.blue_bonus++; };
    play_hook.on_move = saw_move;
    play_hook.on_quit = [] { hooks_seen.quits++; };
    if (with_next_level)
        play_hook.next_level = saw_next_level;
    mode_id = mode_none;
    features = 0;
    enter_play_screen();
}

static void test_leave()
{
    leave_play_screen();
}

screen test_mode = {test_enter, test_leave, draw_board_screen, nullptr, nullptr,
                    nullptr, nullptr, nullptr, nullptr};

void open_play(bool full)
{
    // The log and next_board are reset before the harness opens, so that entering the mode starts
    // from boards[0] with clean counts.
    hooks_seen = {};
    next_board = 0;
    harness_open(full, &test_mode);
    step_seconds(1.0); // the opening fade
}

void close_play()
{
    // The engine forgets the board; the test owns them all.
    harness_close();
    // Cleared before the loop so that it never points at a destroyed board.
    current_board = nullptr;
    for (board* b : boards)
        destroy_board(b);
    boards.clear();
    with_next_level = true;
}

// Takes ownership of b through the list: close_play destroys it.
void show_fresh_board(board* b, float glow)
{
    boards.push_back(b);
    current_board = b;
    reset_drag();
    game_state = state_playing;
    board_opacity = 1;
    solved_highlight = 1;
    solution_glow = glow;
    blue_link = false;
}

// ---- pointer in cells --------------------------------------------------------

float cell_x(float cx)
{
    // Fractions reach inside a cell: 1.5 is the middle of column 1.
    return board_origin(current_board).x + cx * cell_size();
}

float cell_y(float cy)
{
    return board_origin(current_board).y + cy * cell_size();
}

// ---- frames --------------------------------------------------------------------

rgba frame::at(float vx, float vy) const
{
    // Uses the viewport and scale of the moment, so sample a frame before the resolution changes.
    int x = (int)(viewport_x + vx * scale_factor);
    int y = (int)(viewport_y + vy * scale_factor);
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {0, 0, 0, 0};
    // Four bytes a pixel, row by row: with width 480, pixel (2, 1) starts at (480 + 2) * 4 = 1928.
    const uint8_t* p = &pixels[((size_t)y * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

frame grab_frame()
{
    frame f;
    f.pixels = read_pixels(&f.width, &f.height);
    return f;
}

bool save_png(const frame& f, const std::string& path)
{
    return save_framebuffer_png(f.pixels, f.width, f.height, path);
}
