// The play screen's input (described in play.h): a press on a tile, the
// drag that makes its row or column follow the pointer, the release that
// rotates the line and counts the move, and Escape.
#include "core/state.h"
#include "play/play.h"

#include "audio/sound.h"
#include "audio/tunes.h"
#include "board/play_globals.h"
#include "board/trace.h"
#include "boardview/view.h"
#include "core/draws.h"
#include "sched/sched.h"
#include "ui/keys.h"
#include "ui/screen.h"

#include <algorithm>
#include <cmath>

static void leave_pause_and_quit()
{
    resume_game_time();
    if (play_hook.on_quit)
        play_hook.on_quit();
}

void (*quit_from_pause)() = leave_pause_and_quit;

vec2 pointer_cells(float x, float y)
{
    if (!current_board)
        return {};
    vec2 o = board_origin(current_board);
    float c = cell_size();
    return {(x - o.x) / c, (y - o.y) / c};
}

// The pointer in cells, held to the board's edges.
static vec2 clamped_cells(float x, float y)
{
    vec2 p = pointer_cells(x, y);
    float n = (float)current_board->n;
    return {std::clamp(p.x, 0.0f, n), std::clamp(p.y, 0.0f, n)};
}

bool on_press(float x, float y)
{
    // Not during the ride, the fade to the next board, a pause or a lost race.
    if (game_state != state_playing || !current_board || board_swap_running())
        return false;
    vec2 p = pointer_cells(x, y);
    float n = (float)current_board->n;
    if (!(p.x >= 0 && p.x < n && p.y >= 0 && p.y < n))
        return false;
    // The pointer takes over from the keys.
    stop_slide();
    key_cursor.shown = false;
    play(sound(snd_click));
    drag.press = p;
    drag.state = 1;
    drag.row = (int)p.y;
    drag.col = (int)p.x;
    drag.row_alpha = drag.col_alpha = 0.5f;
    if (play_host) {
        play_host->mouse_move = on_pointer_move;
        play_host->lbutton_up = on_release;
    }
    return true;
}

/*
 * Until the pointer leaves a circle of a third of a cell around the press,
 * both the row and the column are highlighted, the one the pointer leans
 * toward more strongly. Leaving the circle decides: the larger component of
 * the way moved picks the line (a tie picks the column), and from then on
 * only that line follows the pointer.
 */
void on_pointer_move(float x, float y)
{
    if (!current_board || drag.state == 0)
        return;
    vec2 p = clamped_cells(x, y);
    float n = (float)current_board->n;
    float dx = p.x - drag.press.x, dy = p.y - drag.press.y;
    const float r = drag_threshold;
    if (drag.state == 1) {
        bool vertical = std::fabs(dy) >= std::fabs(dx);
        if (dx * dx + dy * dy > r * r) {
            drag.state = 2;
            if (vertical) {
                drag.row = -1;
                drag.col_alpha = 1;
                drag.col_offset = dy;
            } else {
                drag.col = -1;
                drag.row_alpha = 1;
                drag.row_offset = dx;
            }
        } else if (vertical) {
            drag.row_alpha = 0.5f - 0.5f * std::fabs(dy) / r;
            drag.col_alpha = 0.5f + 0.5f * std::fabs(dy) / r;
        } else {
            drag.row_alpha = 0.5f + 0.5f * std::fabs(dx) / r;
            drag.col_alpha = 0.5f - 0.5f * std::fabs(dx) / r;
        }
        return;
    }
    drag.row_offset = std::clamp(dx, -drag.press.x, n - drag.press.x);
    drag.col_offset = std::clamp(dy, -drag.press.y, n - drag.press.y);
}

// Whether some cell of the line now holds a flower on its own colour.
static bool flower_home_in_line(const board* b, bool is_row, int index)
{
    for (int i = 0; i < b->n; i++) {
        int at = is_row ? index * b->n + i : i * b->n + index;
        int f = colour_code(b->tiles[at]);
        if (f && colour_code(b->ground[at]) == f)
            return true;
    }
    return false;
}

void make_move(bool is_row, int line, int k)
{
    board* b = current_board;
    move_line(b, is_row, line, k);
    if (flower_home_in_line(b, is_row, line))
        flower_pop();
    if (k == 0)
        return;
    level_moves++;
    board_moves.push_back({is_row, line, k});
    if (!(b->start2 == no_cell))
        blue_link = blue_connected(b);
    if (is_solved(b))
        level_solved();
    if (play_hook.on_move)
        play_hook.on_move();
}

// The dragged line rotates by the nearest whole number of cells (at most
// n - 1 either way); a shift of 0 changes nothing and is not counted.
static void finish_drag(vec2 p)
{
    int n = current_board->n;
    bool is_row = drag.row != -1;
    float moved = is_row ? p.x - drag.press.x : p.y - drag.press.y;
    int k = std::clamp(round_half_away(moved), 1 - n, n - 1);
    make_move(is_row, is_row ? drag.row : drag.col, k);
}


bool on_release(float x, float y)
{
    if (current_board && drag.state != 0) {
        vec2 p = clamped_cells(x, y);
        // Every release after a press plays a note, moved or not.
        play(sound(next_puzzle_note()));
        if (drag.state == 2)
            finish_drag(p);
    }
    reset_drag();
    if (play_host) {
        play_host->mouse_move = nullptr;
        play_host->lbutton_up = nullptr;
    }
    return true;
}

bool on_key(int code)
{
    if (code != key_escape)
        return on_board_key(code);
    if (game_state == state_paused) {
        if (quit_from_pause)
            quit_from_pause();
    } else if (play_hook.on_quit) {
        play_hook.on_quit();
    }
    return true;
}
