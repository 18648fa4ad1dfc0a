// "How to play": two pages that tell a new player what the game is about
// and how to work it. The first shows, with little boards drawn from the
// game's own pieces, that a drag moves a whole row or column round, that
// track must join the two stations, and what the blue stations and the
// flowers on coloured squares are worth; the second the mouse and the
// keys. Opened by the title's "How to play" button and by F1 on every menu
// screen; "Back" and Escape return to the screen it was opened from.
//
//   screen    howto_screen, where it returns, the pages
//   widgets   the heading, the texts of each page, the buttons
//   opening   howto_key (F1), open_howto, leaving_for_howto, back_from_howto
//   pictures  where each page's pictures stand
#pragma once

#include "ui/widget.h"

struct screen;

// ---- screen ----------------------------------------------------------------
extern screen howto_screen;
// The screen "Back" and Escape return to: the one it was opened from.
extern screen* howto_return;
// The page on show: 0 the board, 1 the mouse and the keys.
constexpr int howto_pages = 2;
extern int howto_page;

// ---- widgets ---------------------------------------------------------------
// "How to play", at the top of both pages.
extern msg howto_title;
// The board page: one text beside each of its four pictures, from the top.
constexpr int board_tips = 4;
extern msg board_tip[board_tips];
// The controls page: the mouse's text beside its picture, then one row per
// key: the key on a key cap, what it does beside it.
extern msg mouse_tip;
constexpr int key_rows = 8;
extern msg key_name[key_rows];
extern msg key_deed[key_rows];
// "Back" (to howto_return) and the page button ("Next" on the first page,
// "Previous" on the second).
extern button howto_back, howto_turn;

// ---- opening ---------------------------------------------------------------
// Opens the screen on its first page over whatever is on top now, which it
// returns to.
void open_howto();
// F1 (-2) opens the screen from a menu's key handler: handled. Every other
// key is not.
bool howto_key(int code);
// True during the leave of the screen that F1 or the title's button is
// leaving for "How to play", so it can keep what it must show again on the
// way back (the score just entered, the screen a new profile leads to).
bool leaving_for_howto();
// True once, for s, after "Back" or Escape has left "How to play" for s:
// the enter of a screen that kept something for the way back asks, and
// knows then that it comes back rather than afresh.
bool back_from_howto(screen* s);

// ---- pictures --------------------------------------------------------------
// The bottom-left corner of each picture of the board page, beside its
// text, and the cell size the little boards are drawn at.
extern vec2 board_picture_at[board_tips];
constexpr float howto_cell = 16;
// The mouse picture's bottom-left corner on the controls page.
extern vec2 mouse_picture_at;
