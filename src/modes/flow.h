// The game flow: what every mode shares on top of the play engine
// (play/play.h). The play screen's messages and its hint line, the
// welcome between puzzles with its list of towns, the pause overlay, the
// score read-out, the end of a challenge, the rules by which new modes
// become available and the screen that announces them, and two colour
// helpers for the read-outs and scenes.
//
// A mode's enter, in this order: mode_id (modes that have one); place its
// buttons; its draw and hooks (play_hook); features; prepare_play_screen
// and enter_play_screen; its buttons' actions, shown; its own tasks. Its
// leave, in this order: mode_id = 0 (modes that set it); its own tasks
// cancelled and end_play_flow (the flow's queued continuation, the centre
// message); its boards destroyed; its buttons hidden; leave_play_screen.
// A mode that ends the game from play (its "Quit", Escape) calls
// abandon_game first, so that nothing of the game runs during the fade.
//
//   plates      plate_colour, plate_rim, draw_plate, plate_msg
//   messages    centre_message, hint_message, key_line_label,
//               prepare_play_screen,
//               place_mode_buttons,
//               show_centre_message, end_play_flow, abandon_game,
//               drop_current_board
//   towns       town_list, town_index, take_town, shuffle_towns, welcome
//   pause       the overlay's widgets, pause_game, resume_game,
//               quit_paused_game
//   score       draw_score, final_score, finish_challenge
//   unlocks     the unlock rules, what a locked mode asks for, show_unlock,
//               unlock_screen, draw_backdrop
//   colours     hsv_to_rgb, rgb_to_hcv
//
// flow.cpp holds the messages, the pause and the score, towns.cpp the
// towns, unlock.cpp the unlocks, colour.cpp the colours.
#pragma once

#include "core/vec.h"
#include "ui/widget.h"

#include <string>

struct screen;
struct player_record;

// ---- plates ------------------------------------------------------------
// The light card that a text of the play screens stands on, so that it
// reads over the board, the train and the bars: cream with a thin dark rim
// and a soft shadow down and to the right.
constexpr vec4 plate_colour = {246 / 255.0f, 240 / 255.0f, 226 / 255.0f, 0.95f};
constexpr vec4 plate_rim = {43 / 255.0f, 43 / 255.0f, 43 / 255.0f, 0.6f};
void draw_plate(float x, float y, float w, float h);

// A label on a plate cut to its lines: 10 units of room beside the widest
// line, the label's own padding above and below.
struct plate_msg : msg {
    using msg::msg;
    void draw() override;
    // Where its plate is drawn, after a layout.
    void plate_rect(float* x, float* y, float* w, float* h) const;
};

// ---- messages ----------------------------------------------------------
// The big message in the middle of the board ("Welcome to GAO!", "Well
// done!"), 256 wide and centred, on its plate; and the hint line along the
// bottom, wrapped to the room left of the mode's buttons.
extern plate_msg centre_message;
extern msg hint_message;

// The mode's enter, just before enter_play_screen: lays the messages and
// the pause overlay out for the current virtual size, and gives the engine
// the flow's hint line and the pause overlay's "Quit" (for Escape while
// paused).
void prepare_play_screen();

// The mode's enter, when it places its buttons: the upper one ("Skip" or
// "Pause"; null when the mode has none) at (w - 66, 34), its "Quit" at
// (w - 66, 2).
void place_mode_buttons(button* upper, button& quit);

// The hint line: shown with text (the engine's show_hint), hidden (the
// engine's hide_hint, at completion and when the play screen is left). A
// hint puts the key line away.
void show_hint_line(const char* text);
void hide_hint_line();

// The key line (play.h tells when it comes and goes): the engine's
// key_line_text, small, centred in the hint line's place on a plate, so it
// reads over the backdrop. show_key_line_under shows it when its plate,
// on one line, stays 2 units below room (board_bottom) and no hint line
// stands; false otherwise.
// The tutorial offers none: its lesson text has that place.
constexpr float key_line_scale = 0.4f;
extern plate_msg key_line_label;
bool show_key_line_under(float room);
void hide_key_line_under();

// How long a centre message stands before its continuation runs.
constexpr float message_seconds = 1.5f;

// Shows text as the centre message; message_seconds later `then` runs (it
// hides the message itself). One continuation at a time: a second message
// replaces the first one's.
void show_centre_message(const char* text, void (*then)());

// Cancels the continuation of a centre message if it has not run yet.
void cancel_flow_tasks();

// The mode's leave: cancel_flow_tasks and hide the centre message.
void end_play_flow();

// The moment the player ends the game (a mode's "Quit", Escape): the
// screen change that follows fades for a while, and a message's
// continuation or the engine's next_level would otherwise still run in
// that time (counting a puzzle, advancing a lesson). Cancels the one and
// drops the other.
void abandon_game();

// The mode's make_level and leave: destroys the board on screen, if there
// is one, and clears current_board.
void drop_current_board();

// ---- towns -------------------------------------------------------------
constexpr int town_count = 154;
// In their stored order until the Race or the tutorial shuffles them.
extern const char* town_list[town_count];
// The next position in town_list.
extern int town_index;

// The town at town_index; the index moves on, from the last back to 0.
const char* take_town();

// The Race and the tutorial, before their first puzzle: for each position
// i from 1 to the last, swap entries i and game_rand() mod (i + 1); then
// town_index = 0.
void shuffle_towns();

// "Welcome to " + name + "!" as the centre message; after message_seconds
// `then` runs (each mode's continuation hides the message first).
void welcome(const char* name, void (*then)());

// ---- pause -------------------------------------------------------------
// "- PAUSED -" above the two buttons "Resume" and "Quit".
extern msg pause_title;
extern button pause_resume;
extern button pause_quit;

// The action behind a mode's "Pause" button (which hides its own buttons
// first): the hint line hidden (or emptied when it was not showing), the
// overlay shown, the screen drawing only the backdrop and taking no press,
// and game time frozen.
void pause_game();

// "Resume": the overlay hidden, the hint shown again if it was showing,
// presses taken again, the mode's on_resume (its draw and buttons back),
// and game time running on with every queued task moved later by the time
// spent paused.
void resume_game();

// The overlay's "Quit", and Escape while paused: the overlay hidden, game
// time running again, then the mode's on_quit.
void quit_paused_game();

// ---- score -------------------------------------------------------------
// "Score: " and shown_score at half size in the default text colour,
// ending 4 units from the right edge, at height y.
void draw_score(float y);

// The score handed to the high-score screen; -1 when the scores were
// opened from the title screen.
extern int final_score;

// The end of a Time or Move Challenge: final_score = shown_score, the
// scores made available on the title screen (saved), and on to the
// high-score screen, which enters final_score into the table.
void finish_challenge();

// ---- unlocks -----------------------------------------------------------
// Each rule is tested at one moment only. When it holds, it sets its flag
// (saved) and shows the unlock screen; otherwise the title screen follows.
//   unlock_after_tutorial  the tutorial has moved past its last lesson:
//                          the Race, once tutorial_step is 3
//   unlock_after_practice  the player quits Practice: Time Challenge, when
//                          it is not yet available and 30 or more Practice
//                          puzzles are solved
//   unlock_after_race      "Done" on the race-won screen: Time Challenge,
//                          when it is not yet available
//   unlock_after_scores    the high-score screen is left: Move Challenge,
//                          when it is not yet available and final_score is
//                          above 75 (the lowest default high score); -1
//                          (the scores opened from the title) never is
void unlock_after_tutorial();
void unlock_after_practice();
void unlock_after_race();
void unlock_after_scores();

// What a player still has to do for a challenge not yet open, with how
// far the record has come, as the play menu shows it on a locked entry:
//   time_lock_text   a won Race, or 30 Practice puzzles (and the count);
//   moves_lock_text  a challenge score above 75, once the Time Challenge
//                    is open (and whether one was finished at all).
std::string time_lock_text(const player_record* p);
std::string moves_lock_text(const player_record* p);

// The three announcements: name, description, picture slot.
struct unlock_info {
    const char* name;
    const char* description;
    int picture;
};
extern const unlock_info race_unlock, time_unlock, moves_unlock;

// Stores the announcement, makes the title screen the one that follows
// and replaces the current screen with the unlock screen.
void show_unlock(const char* name, const char* description, int picture);
void show_unlock(const unlock_info& u);

// "New mode available!" with the mode's picture, name and description on
// the scores backdrop; "OK" (and Escape) goes on to the following screen.
extern screen unlock_screen;
extern screen* unlock_next;
// Its labels and button, in their order from the top.
extern msg unlock_title, unlock_intro, unlock_name, unlock_description, unlock_where;
extern imgbox unlock_picture;
extern button unlock_ok;

// A full-screen background picture (the slot of a backdrop, gfx/slots.h)
// centred and as wide as the screen; the menus
// and the unlock screen draw theirs with it, the results scenes their
// landscape greyed by shade (each channel times shade). Leaves texturing
// off.
void draw_backdrop(int slot, float shade = 1);

// ---- colours -----------------------------------------------------------
// h, s, v in 0..1 to an opaque colour, by the hexcone.
vec4 hsv_to_rgb(float h, float s, float v);

// The polar hue (0..1), the chroma (not divided by the value) and the
// value of an RGB colour. Fed back into hsv_to_rgb as hue, saturation and
// value they make the fireworks' brighter colours.
struct hcv {
    float hue, chroma, value;
};
hcv rgb_to_hcv(float r, float g, float b);
