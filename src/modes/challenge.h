// The two scored modes on the play engine: the Time Challenge (as far as
// possible in 300 seconds) and the Move Challenge (as far as possible with
// 60 moves). Both play generated puzzles with every feature on, score each
// solved board by its track and the moves it took, pay the blue bonus in
// time or moves, show a shrinking bar with the amount left and the score
// along the top, and end with the high-score screen.
//
//   screens   time_challenge_screen, move_challenge_screen, their buttons
//   limits    time_left (moves_left is play/state.h's), the amounts, timer
//   shared    challenge_rules, and what both screens do alike
//
// challenge.cpp holds the shared part, challenge_time.cpp and
// challenge_moves.cpp the two screens.
#pragma once

#include <cstddef>

#include "ui/widget.h"

struct screen;
class voidfnschedrep;

// ---- screens -----------------------------------------------------------
extern screen time_challenge_screen;
extern screen move_challenge_screen;

// "Pause" over "Quit" for the Time Challenge, "Quit" alone for the Move
// Challenge, at the bottom right.
extern button time_pause;
extern button time_quit;
extern button moves_quit;

// ---- limits ------------------------------------------------------------
constexpr float time_limit = 300; // seconds; also the full bar
constexpr float move_limit = 60;  // moves; also the full bar
constexpr float time_bonus = 30;  // seconds added for joined blue stations
constexpr float move_bonus = 6;   // moves added (the solving move still costs 1)
// Both bonuses are counted up over this time.
constexpr float bonus_seconds = 1;

// Seconds left in the Time Challenge: a float, since the bonus counts it up.
extern float time_left;

// The Time Challenge's clock: once a second, one second less; at 0 it
// stops and, while a puzzle is being played, ends the challenge.
extern voidfnschedrep timer;

// ---- shared ------------------------------------------------------------
// What sets one challenge apart from the other. Each screen's enter hands
// its record to enter_challenge; the record stays the one in play until the
// next challenge is entered.
struct challenge_rules {
    int mode;          // mode_id
    float* limit;      // time_left or moves_left
    float full;        // the limit's starting value, the full bar
    int icon;          // picture slot drawn at the left of the bar
    const char* out;   // the end message
    button* pause;     // the upper button, or null
    button* quit;
    // The amount left as the read-out shows it.
    void (*amount)(char* text, size_t size);
    // The play engine's hooks that differ (null: none).
    void (*on_blue_bonus)();
    void (*on_move)();
    void (*on_resume)();
    // Called when the game is ended by the player and when the screen is
    // left: stops the mode's own tasks and tweens.
    void (*stop)();
    // The end of each welcome, when the game goes on to the next board.
    void (*going_on)();
    // The end: true for the Time Challenge, which lets a drag snap back
    // and puts the board back to playing (no press is taken any more).
    bool end_resets_play;
};
extern const challenge_rules* challenge;

// A challenge screen's enter and leave, with its record: everything of
// both in the order game modes follow.
void enter_challenge(screen* host, const challenge_rules* rules);
void leave_challenge();

// The mode's buttons.
void show_challenge_buttons();
void hide_challenge_buttons();

// Out of time or moves: the end message, no more presses, the bad sound,
// and the high-score screen 3 seconds later.
void end_challenge();
constexpr float end_seconds = 3;

// "Quit" and Escape: the game ends at once with the score on display.
void quit_challenge();

// The read-out over the board: the bar, the icon, the amount and the score.
void draw_challenge();
