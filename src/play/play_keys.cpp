// Keyboard play and the taking back of moves (described in play.h): the
// cursor cell, the arrows that move it or rotate its line, the slide that
// shows a key move, and undo_move.
//
//   state     key_cursor, board_moves, moves_accepted
//   slide     start_slide, stop_slide
//   keys      on_board_key
//   undo      undo_move
//   key line  show_key_line, drop_key_line, the key line learnt
#include "core/state.h"
#include "play/play.h"

#include "audio/sound.h"
#include "audio/tunes.h"
#include "board/play_globals.h"
#include "board/trace.h"
#include "boardview/view.h"
#include "save/players.h"
#include "tween/tween.h"
#include "ui/keys.h"
#include "ui/screen.h"

// ---- state -----------------------------------------------------------------

key_cursor_info key_cursor;
std::vector<line_move> board_moves;

bool moves_accepted()
{
    // A screen that stopped taking presses (paused, the race lost, a
    // challenge over, the tutorial done) takes no key moves either.
    if (game_state != state_playing || !current_board || board_swap_running())
        return false;
    if (!play_host || play_host->lbutton_down != on_press)
        return false;
    return play_host->lbutton_up != on_release;
}

// ---- slide -----------------------------------------------------------------

// How long a line takes to slide one move into place.
constexpr float slide_seconds = 0.15f;

// Draws the moved line as a drag whose offset eases from where the line
// was back to zero, its highlight fading with it.
class slide_tween final : public tween_base {
public:
    float from = 0, t = 0;
    bool is_row = true;
    void start() override { t = 0; }
    bool update(float dt) override
    {
        t += dt / slide_seconds;
        if (t >= 1) {
            drag = drag_info{};
            return false;
        }
        float left = 1 - ease_in_out(t);
        if (is_row) {
            drag.row_offset = from * left;
            drag.row_alpha = left;
        } else {
            drag.col_offset = from * left;
            drag.col_alpha = left;
        }
        return true;
    }
};

static slide_tween slide;

void stop_slide()
{
    if (!slide.active)
        return;
    stop_tween(&slide);
    drag = drag_info{};
}

void start_slide(bool is_row, int line, int k)
{
    stop_slide();
    drag = drag_info{};
    drag.state = 2;
    if (is_row) {
        drag.row = line;
        drag.row_offset = (float)-k;
        drag.row_alpha = 1;
    } else {
        drag.col = line;
        drag.col_offset = (float)-k;
        drag.col_alpha = 1;
    }
    slide.is_row = is_row;
    slide.from = (float)-k;
    run_tween(&slide);
}

// ---- key line --------------------------------------------------------------

const char* const key_line_text = "Arrows move the frame; Shift+arrow moves its line.";
bool (*show_key_line)(float room) = nullptr;
void (*hide_key_line)() = nullptr;
static bool key_line_up = false;

bool key_line_shown()
{
    return key_line_up;
}

void drop_key_line()
{
    if (key_line_up && hide_key_line)
        hide_key_line();
    key_line_up = false;
}

// The player knows the keys now: the line goes for good.
static void key_line_learnt()
{
    drop_key_line();
    player_record* p = current_player();
    if (p->more_flags & keys_line_done)
        return;
    p->more_flags |= keys_line_done;
    save_players();
}

void offer_key_line(bool hinted)
{
    if (hinted || !current_board || !show_key_line || (current_player()->more_flags & keys_line_done)) {
        drop_key_line();
        return;
    }
    key_line_up = show_key_line(board_bottom(current_board));
}

void key_line_solved()
{
    if (key_line_up)
        key_line_learnt();
}

// ---- keys ------------------------------------------------------------------


static int wrap(int v, int n)
{
    return (v % n + n) % n;
}

bool on_board_key(int code)
{
    // Space is half of Space held with an arrow once keyboard play is on.
    if (code == ' ')
        return key_cursor.shown && moves_accepted();
    int dx = 0, dy = 0;
    switch (code) {
    case key_up: dy = 1; break;
    case key_down: dy = -1; break;
    case key_left: dx = -1; break;
    case key_right: dx = 1; break;
    default: return false;
    }
    if (!moves_accepted())
        return false;
    int n = current_board->n;
    cell& at = key_cursor.at;
    if (!key_cursor.shown) {
        key_cursor.shown = true;
        at = {(n - 1) / 2, (n - 1) / 2};
        return true;
    }
    at = {wrap(at.col + dx, n), wrap(at.row + dy, n)};
    if (!(key_modifiers() & (key_mod_shift | key_mod_space)))
        return true;

    // The cursor moved with its cell; the line goes one cell the same way.
    bool is_row = dx != 0;
    int k = is_row ? dx : dy;
    play(sound(snd_click));
    play(sound(next_puzzle_note()));
    key_line_learnt();
    // The slide first: a mode's on_move may end the game and reset it.
    start_slide(is_row, is_row ? at.row : at.col, k);
    make_move(is_row, is_row ? at.row : at.col, k);
    return true;
}

// ---- undo ------------------------------------------------------------------

bool undo_move()
{
    if (board_moves.empty() || !moves_accepted())
        return false;
    line_move m = board_moves.back();
    board_moves.pop_back();
    board* b = current_board;
    move_line(b, m.is_row, m.line, -m.k);
    level_moves--;
    // The cursor rides back with its cell when it stands on that line.
    cell& at = key_cursor.at;
    if (key_cursor.shown) {
        if (m.is_row && at.row == m.line)
            at.col = wrap(at.col - m.k, b->n);
        else if (!m.is_row && at.col == m.line)
            at.row = wrap(at.row - m.k, b->n);
    }
    if (!(b->start2 == no_cell))
        blue_link = blue_connected(b);
    play(sound(snd_click));
    start_slide(m.is_row, m.line, -m.k);
    return true;
}
