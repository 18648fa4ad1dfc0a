// Moving through the game's screens in a test as a player would: the
// whole game started on a blank screen, waiting out the fades, waiting for
// a screen to come, finding a shown label by its text and clicking a
// widget for real (through the harness's pointer).
//
//   session   open_game, close_game
//   screens   go_to, settle, reaches
//   widgets   shown_text, click_widget
#pragma once

#include <string>

struct msg;
struct widget;
struct screen;

// ---- session -----------------------------------------------------------------
// The whole start-up on a blank screen, its fade-in waited out. With a
// player: slot 0 made a new player, active, and saved.
void open_game(bool with_player = true);
// Leaves the top screen (so a mode destroys its board) and closes.
void close_game();

// ---- screens -----------------------------------------------------------------
// replace_screen(s), then frames until both fades are over.
void go_to(screen* s);
// Frames until no screen change is running (at most 3 s).
void settle();
// Frames until s is the top screen (at most 3 s); whether it came.
bool reaches(screen* s);

// ---- widgets -----------------------------------------------------------------
// The shown label (or button) with exactly this text, or null.
msg* shown_text(const std::string& text);
// A real click at the widget's centre.
void click_widget(const widget* w);
