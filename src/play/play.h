// The play engine every mode shares: the play-screen state, the pointer
// drag that rotates a row or column, the check after every counted move,
// the bonuses and the solution ride when the track is complete, and the
// fade from one board to the next.
//
// A mode plugs in like this. Its screen's enter fills play_hook (at least
// make_level), writes mode_id and features (play/state.h) and calls
// enter_play_screen, which installs the engine's key and press handlers on
// that screen and asks make_level for the first board. Its draw calls
// draw_board_screen (boardview/view.h) and adds its read-outs. When the
// train has arrived the engine calls next_level; the mode shows what it
// likes and calls advance_level for the next board. Its leave destroys its
// board and calls leave_play_screen last.
//
//   state        the values the board view draws from, drag_info
//   hooks        play_hooks, play_hook, show_hint, hide_hint
//   life cycle   enter_play_screen, advance_level, leave_play_screen
//   handlers     on_press, on_pointer_move, on_release, on_key
//   keyboard     key_cursor, on_board_key, undo_move, moves_accepted, the
//                key line
//   completion   level_solved, pick_tune_and_hint, the solution tasks
//   shared       what the engine's two files share
//
// play.cpp holds the life cycle and completion, play_drag.cpp the handlers,
// play_keys.cpp keyboard play and the taking back of moves; state.h the
// mode's values that the generator is asked with.
#pragma once

#include "board/board.h"
#include "core/vec.h"
#include "gfx/slots.h"

#include <vector>

struct board;
class sched;

// ---- state -------------------------------------------------------------
// One set for the whole run. game_state (core/state.h) is state_playing
// while moves are accepted and state_solved from completion until the next
// board.

// Counted moves since the current board arrived.
extern int level_moves;

// The drag. state: 0 idle, 1 pressed (inside the threshold), 2 dragging.
// press is where the press landed, in cells from the board's bottom-left
// corner. row and col are the pressed cell's; once dragging, the one that
// does not move is -1. Only the dragged line's offset (in cells) is used.
struct drag_info {
    int state = 0;
    vec2 press;
    int row = -1, col = -1;
    float row_offset = 0, col_offset = 0;
    float row_alpha = 0, col_alpha = 0; // highlight strength 0..1
};
extern drag_info drag;

// A press turns into a drag once the pointer is more than this many cells
// from where it landed.
constexpr float drag_threshold = 1.0f / 3;

// Counter of the solution ride; the train is drawn at step - 1.
extern int solution_step;

extern float board_opacity;    // the whole board, 0..1 (fades between boards)
extern float solved_highlight; // 1 while playing, fades to 0 on completion
extern float solution_glow;    // 1 from completion, fades after the ride (smoke)
extern float flower_scale;     // flowers on their own colour: 1 at rest
extern float flower_spin;      // and their rotation in degrees, 0 at rest
extern bool blue_link;         // the blue stations are joined right now

// The faint picture behind the board, slot_play_backdrop + 0 or 1, and where
// its centre lies in virtual pixels. Chosen afresh by enter_play_screen.
struct background_choice {
    int slot = slot_play_backdrop;
    vec2 centre;
};
extern background_choice background_picture;

// ---- hooks -------------------------------------------------------------
// Filled by the mode's enter before enter_play_screen; all cleared by
// leave_play_screen. An empty slot is skipped.
struct play_hooks {
    // enter_play_screen and every board swap of advance_level: the next
    // board. The mode owns it and destroys the one it replaces.
    board* (*make_level)();
    // level_solved, first thing, when the ordinary track is complete.
    void (*on_solved)();
    // level_solved, when the blue stations are joined at completion.
    void (*on_blue_bonus)();
    // on_release, after every counted move and its completion check.
    void (*on_move)();
    // The solution ride, 0.25 s after the train has arrived. Without it the
    // engine stops after the ride and the board stays.
    void (*next_level)();
    // The pause overlay, when play goes on.
    void (*on_resume)();
    // on_key, on Escape (the pause overlay calls it for its "Quit" too).
    void (*on_quit)();
};
extern play_hooks play_hook;

// The play screen's hint line, which the game flow provides: shown by
// pick_tune_and_hint with the text of a hint, hidden at completion and by
// leave_play_screen. Null until then; the engine calls them when set.
extern void (*show_hint)(const char* text);
extern void (*hide_hint)();

// The hints' texts.
extern const char* const blue_hint_text;
extern const char* const flower_hint_text;

// ---- life cycle --------------------------------------------------------
// The mode's enter, after it has set its hooks, mode_id and features:
// installs on_key and on_press on the top screen, resets the score, the
// drag and the counters, starts the generator afresh, takes the first board
// from make_level, gives it a tune (and a hint), and chooses the backdrop.
void enter_play_screen();

// The mode, normally from its next_level: fades the board out over 0.25 s,
// then takes the next board from make_level and fades it in. No press is
// taken until the new board is there; a ride still running is stopped.
void advance_level();

// The mode's leave, last, after it has destroyed its board: stops the ride,
// the fades and the count-up, forgets the board and clears every hook.
void leave_play_screen();

// ---- handlers ------------------------------------------------------------
// Virtual pixels, as input dispatch delivers them. on_press is the play
// screen's lbutton_down; while a press lasts on_pointer_move and on_release
// are its mouse_move and lbutton_up.
//   on_press         only at state_playing and inside the board: the click
//                    sound, and a drag begins. Handled.
//   on_pointer_move  the dragged line follows the pointer (clamped to the
//                    board), once past the threshold.
//   on_release       the next note of the tune; a drag rotates its line by
//                    the nearest whole number of cells, and a move that
//                    changed the board is counted and checked. Handled.
//   on_key           Escape: on_quit (or the pause overlay's "Quit" while
//                    paused). Handled. The arrows and Space go to
//                    on_board_key; other keys are not handled.
bool on_press(float x, float y);
void on_pointer_move(float x, float y);
bool on_release(float x, float y);
bool on_key(int code);

// While paused (state_paused), Escape does what the pause overlay's
// "Quit" does. The game flow puts its own here; the default lets game time
// run again and calls on_quit.
extern void (*quit_from_pause)();

// A pointer position in virtual pixels as cells from the current board's
// bottom-left corner.
vec2 pointer_cells(float x, float y);

// ---- keyboard --------------------------------------------------------------
// Playing without the pointer. The cursor cell is hidden on every new board
// until the first arrow key, which only shows it (in the board's middle);
// then the arrows move it, wrapping at the edges. Shift or Space held with
// an arrow rotates the cursor's row (left, right) or column (up, down) by
// one cell as a drag would: the click, the tune's next note, the move
// counted and checked, and the line sliding into place; the cursor stays
// on the moved cell. A press on the board hides the cursor.
struct key_cursor_info {
    bool shown = false;
    cell at = {0, 0};
};
extern key_cursor_info key_cursor;

// on_key for every key but Escape: the arrows (codes -27 up, -28 down,
// -29 left, -30 right) and, while the cursor is shown, Space. Not handled
// where a press would not be taken (moves_accepted).
bool on_board_key(int code);

// Whether a press on the board would be taken now: state_playing, a board
// there and not being swapped, the screen taking presses (no pause, no
// lost race, no end) and no press of the pointer going on.
bool moves_accepted();

// The counted moves of the current board, oldest first; emptied with
// every new board.
extern std::vector<line_move> board_moves;

// Takes back the last counted move of the board: the line slides back,
// level_moves goes down with it, and a shown cursor on that line goes
// back with its cell. Refused (false) without a move to take
// back or where moves_accepted is false, so never on a solved board.
// The mode decides whether it offers it (only Practice does).
bool undo_move();

// The key line: a short line under the board that tells the keys, for a
// player who has neither made a key move nor seen the line through to a
// solved board (keys_line_done, save/players.h). Each new board offers it
// (pick_tune_and_hint) when no hint line is due; the flow shows it through
// show_key_line, given the room under the board (board_bottom), which
// returns false and shows nothing where the line would not fit. The first
// key move, or solving the board it stands under, hides it and remembers
// that (saved at once); leaving the screen or a hint line taking its place
// only hides it.
extern const char* const key_line_text;
extern bool (*show_key_line)(float room);
extern void (*hide_key_line)();
// Whether the line stands under the board now.
bool key_line_shown();
// Hides it, remembering nothing.
void drop_key_line();

// ---- completion ------------------------------------------------------------
// The completing move: on_solved, the blue and flower bonuses (with their
// progress flags saved), the stations fade, and the ride starts 0.25 s
// later. game_state becomes state_solved.
void level_solved();

// Every new board: a fresh tune, and a hint for a bonus the player has not
// earned yet.
void pick_tune_and_hint();

// The solution ride runs as two static tasks, started by level_solved:
// solnstarter once after 0.25 s, which plays the good sound and starts
// solnincrement, which moves the train one cell per step time until it has
// passed the end station.
extern sched& solnstarter;
extern sched& solnincrement;

// ---- shared ----------------------------------------------------------------
// The screen the handlers are installed on: the top screen when
// enter_play_screen ran.
struct screen;
extern screen* play_host;
// Drag state 0, no row or column, offsets and highlights 0; a key move's
// slide still running ends.
void reset_drag();
// A line slides into place after a key move or its undo: drawn as a drag
// of the line, from k cells back to its place.
void start_slide(bool is_row, int line, int k);
void stop_slide();
// The key line on a new board, unless a hint line came (pick_tune_and_hint);
// and at completion, when it stood under the solved board (level_solved).
void offer_key_line(bool hinted);
void key_line_solved();
// Rotates line by k cells as a drag's release does: the flower pop, and
// when k is not 0 the move counted (in board_moves too) and checked, then
// on_move.
void make_move(bool is_row, int line, int k);
// A flower was moved onto its own colour: they swell and settle (0.6 s).
void flower_pop();
// advance_level's fade between two boards is running.
bool board_swap_running();
