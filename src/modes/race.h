// The Race: ten generated puzzles in a row against the car, along a route
// of towns to ORMELUNE, drawn with the route bar along the top.
//
// Each puzzle is one stretch of the route, as many steps long as its
// generated track has cells, plus one. The car drives the whole route at a
// fixed pace, one step every `interval` seconds of game time, set so that it
// needs 20 seconds more than the puzzles' expected solving times together.
// The train gets a stretch further with each solved puzzle. The car reaching
// the destination first loses the race (race_lost_screen, modes/results.h);
// the tenth puzzle solved before that wins it (race_won_screen).
//
//   race      the screen, its buttons, the state of one race, the car
//   times     move_seconds, expected_seconds
//   drawing   route_bar_scale, destination_pin, route_bar_colour,
//             route_stripe_alpha, on_route_stripe, draw_race
//
// race.cpp holds the mode and the car, race_draw.cpp the drawing.
#pragma once

#include "core/vec.h"
#include "sched/sched.h"
#include "ui/widget.h"

#include <vector>

struct board;
struct screen;

// ---- race ----------------------------------------------------------------
extern screen race_screen;

// "Pause" over "Quit", at the bottom right.
extern button race_pause;
extern button race_quit;

constexpr int race_puzzles = 10;
extern const char* const race_destination; // "ORMELUNE"
extern const char* const race_hint_text;   // the opening hint
extern const char* const car_arrived_text; // the race lost
// How long the car's arrival stands before the race-lost screen.
constexpr float arrival_seconds = 3;

// The ten boards, generated at enter and destroyed at leave; the one on
// screen is always one of them.
extern std::vector<board*> race_boards;
// The current puzzle, 0 to 9; 10 once the last has been ridden.
extern int race_index;
// 0 running, 1 the car has arrived (lost), 2 the last puzzle solved (won).
enum { race_running = 0, race_car_arrived = 1, race_last_solved = 2 };
extern int race_state;
// Steps of the whole route: each puzzle's track cells plus one, summed.
extern unsigned route_length;
// Steps the train has finished (the puzzles behind it), and where the
// current puzzle's stretch begins.
extern int train_progress;
extern int stretch_start;
// The room the route bar may take: the virtual width less 36.
extern float route_bar_length;

// The car: steps driven so far and seconds per step. Each run drives one
// step while the race is running, until it reaches the end of the route;
// it stops for good once the race is decided.
class opponent final : public sched {
public:
    int position = 0;
    float interval = 0;
    void run(float dt) override;
};
extern opponent car;

// ---- times ---------------------------------------------------------------
// Seconds the car allows for one move, by the player's difficulty 0..4.
float move_seconds(int difficulty);
// The time expected for a puzzle scrambled with par moves: one move's
// time for each of par (par - 1) / 2 + 1 moves.
float expected_seconds(int par, int difficulty);

// ---- drawing -------------------------------------------------------------
// Virtual units per step of the route bar: as much as fits route_bar_length
// with four steps to spare, but never more than 5.
float route_bar_scale();
// The destination's pin at the right end of the route bar: its size and
// its centre, in virtual units. The small pins of the towns stand on the
// bar at 24 units.
constexpr float destination_pin_size = 48;
vec2 destination_pin();
// The bar's colour for the train's lead over the car in steps: red while
// the car is level or ahead, through to green at 20 steps or more.
vec4 route_bar_colour(int lead);
// The light stripes along the bar's top 9 units, above its ticks, that say
// the same without colour: their opacity for the lead, 0.45 while the car
// is level or ahead, down to 0 at 20 steps; and whether a point of that
// band, in virtual units from its bottom-left corner (x 0 where the bar
// starts), lies on one (3 units wide, every 8, slanting up to the right at
// 45 degrees).
constexpr float route_stripe_period = 8, route_stripe_width = 3, route_stripe_height = 9;
float route_stripe_alpha(int lead);
bool on_route_stripe(float x, float y);
// The Race's draw: the board, the car on it while it drives through this
// puzzle, and the route bar with the towns and both vehicles.
void draw_race();
