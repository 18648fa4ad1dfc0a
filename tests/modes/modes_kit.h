// Helpers for the game-flow tests: the whole game started on a blank
// screen in the harness window, with a new player in slot 0 saved to
// players.dat; moving to a mode screen and waiting out its fades; finding
// the labels on screen by their text and clicking widgets for real;
// dragging a line of the board with the mouse; the
// saved player read back from the file; and a small mode that uses the
// flow's pause overlay, as the Race and the Time Challenge will.
#pragma once

#include "harness.h"
#include "save/players.h"

#include <string>

struct msg;
struct widget;
struct screen;

// ---- session ---------------------------------------------------------------
// The whole start-up on a blank screen, its fade-in waited out. With a
// player: slot 0 made a new player, active, and saved.
void open_game(bool with_player = true);
// Leaves the top screen (so a mode destroys its board) and closes.
void close_game();

// replace_screen(s), then frames until both fades are over.
void go_to(screen* s);
// Frames until no screen change is running (at most 3 s).
void settle();
// Frames until s is the top screen (at most 3 s); whether it came. The
// title stand-in is only there for a moment before it quits.
bool reaches(screen* s);

// ---- widgets ---------------------------------------------------------------
// The shown label (or button) with exactly this text, or null.
msg* shown_text(const std::string& text);
// A real click at the widget's centre.
void click_widget(const widget* w);

// ---- moves -----------------------------------------------------------------
// One rotation: row or column `line` moved by k cells.
struct move {
    bool is_row;
    int line, k;
};
// Drags row or column `line` of the current board by `shift` cells with
// the mouse, from the cell centre whence the whole way stays on the board,
// in small steps as a hand would.
void drag_line(bool is_row, int line, int shift);

// ---- saved player ------------------------------------------------------------
// Slot k of players.dat as the file holds it now.
player_record saved_player(int k = 0);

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
