// The player screens: the four profile slots of the players file, each
// known only by its slot's picture (the first frame of the train of that
// slot's colour).
//
//   players_screen        the active player, switching to another one,
//                         "Add player", "Erase player", "Done"
//   create_player_screen  the free slots to choose from ("Begin!" on the
//                         title and "Add player" open it)
//   erase_player_screen   the occupied slots to erase; a click on one
//                         asks "Erase this player and all their
//                         progress?" first (menus/question.h)
//
// All three lie on the players background, are rebuilt from the players'
// records at every enter, and move on with replace_screen. Escape goes
// where "Done" or "Cancel" goes.
//
//   screens    the three records and after_create
//   widgets    the shared background, each screen's labels, pictures and
//              buttons (for the tests and the layout)
//   pictures   player_picture
#pragma once

#include "ui/widget.h"

struct screen;

// ---- screens -----------------------------------------------------------
extern screen players_screen;
extern screen create_player_screen;
extern screen erase_player_screen;

// Where the create-player screen goes once a profile is made: set by whoever
// opens it (the title's "Begin!": the tutorial; "Add player": the players
// screen). Null means the title screen. Cleared when the create-player or
// erase-player screen is left.
extern screen* after_create;

// ---- widgets -----------------------------------------------------------
// The players screen.
extern msg players_title;         // "Players"
extern msg active_label;          // "The active player is "
extern imgbox active_picture;     // the active player's train, beside it
extern msg switch_label;          // "Switch players:", with two players or more
extern imgbox switch_pictures[4]; // slot k, shown when k is another player
extern msg no_players_label;      // with no active player
extern button add_button, erase_button, players_done;

// The create-player and erase-player screens share one row of slot
// pictures and one button ("Cancel", or "OK" when there is nothing to
// choose); each has its own title and texts.
extern msg create_title, create_prompt, create_sorry;
extern msg erase_title, erase_prompt, erase_sorry;
extern imgbox slot_pictures[4];
extern button slot_cancel;

// ---- pictures ----------------------------------------------------------
// The picture of slot k (0..3): its train's first frame.
int player_picture(int k);
