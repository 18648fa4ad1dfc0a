// The play menu: the game modes as large buttons, each grouped with its
// animated picture (the car, the player's train, a clock, a move counter).
// A challenge the player's progress has not opened yet stands there too,
// greyed with a padlock: a press on it (or Enter) only plays the refusal
// sound. Hovering a group, or giving it the keyboard focus, frames it and
// shows along the bottom the mode's description, or for a closed mode
// what opens it and how far the player has come. A line at the foot names
// the active player with "Switch"; "Back" and Escape go to the title.
//
//   modes     the four mode entries, in the order Race, Practice, Time
//             Challenge, Move Challenge
//   widgets   the title, the player line, "Back"
//   task      frameincrement
#pragma once

#include "gfx/slots.h"
#include "sched/sched.h"
#include "ui/widget.h"

struct screen;

extern screen playmenu_screen;

// ---- modes -----------------------------------------------------------------
enum { mode_entry_race, mode_entry_practice, mode_entry_time, mode_entry_moves, mode_entries };

// A mode's button, picture, the group that makes them one, and its line
// of description (for a closed mode, what opens it). locked: closed for
// the active player, as the last enter found.
struct mode_entry {
    button name;
    imgbox picture;
    compoundwidget group;
    msg description;
    bool locked = false;
};
extern mode_entry mode_menu[mode_entries];

// A closed mode's name: a grey that still reads on the menu's backdrop.
constexpr vec4 locked_grey = {0.33f, 0.33f, 0.33f, 1};

// ---- widgets ---------------------------------------------------------------
extern msg playmenu_title;  // "PLAY!"
extern msg active_line;     // "The active player is "
extern imgbox player_icon;  // the active player's train
extern button switch_button;
extern button playmenu_back;

// ---- task ------------------------------------------------------------------
// Steps the two animated pictures through their four frames, one frame
// every 0.15 s while the menu is shown: the car (slot_car + 0 .. 3) and the
// active player's train (its first frame + 0 .. 3). The frame carries over
// between visits.
class frameincrement final : public sched {
public:
    int frame = 0;
    imgbox* first = nullptr;  // shows slot_car + frame
    imgbox* second = nullptr; // shows second_base + frame
    int second_base = slot_train;
    void run(float dt) override;
};
extern frameincrement frame_task;
