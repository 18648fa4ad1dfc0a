// The title screen, the game's home: the title picture in the player's
// colour, the studio logo whose eyes follow the pointer, a small train that
// shuttles along the railway painted on the background, and the main
// buttons. Three quick clicks on the logo open the credits.
//
//   screen    title_screen and its buttons
//   track     the painted railway, the part each layout uses, car placement
//   train     its state and the pathincrement task
//   pointer   last_pointer_move, pointer_idle, look_at_train
//   credits   the click counter
#pragma once

#include "sched/sched.h"
#include "ui/widget.h"

struct screen;

// ---- screen ----------------------------------------------------------------
extern screen title_screen;

// The play button ("Begin!", "Continue" or "Play!"), "Players", "Options",
// "High Scores", "Quit" and "How to play".
extern button title_play, title_players, title_options, title_scores, title_quit, title_howto;

// ---- track -----------------------------------------------------------------
// The railway painted on the title background, in cells of 48 virtual
// pixels: down the left column from (0, 6) to (0, 0), then right along the
// bottom row to (11, 0).
constexpr int title_track_length = 18;
struct track_cell {
    int cx, cy;
};
extern const track_cell title_track[title_track_length];

// The part of the railway a layout shows: indices first .. end - 1.
struct track_range {
    int first, end;
};
track_range title_track_range(int virtual_resolution);

// Where a car on track index n is drawn, and its angle in degrees, for a
// train moving with step (+1 towards the bottom right, -1 back): the middle
// between the edges it enters and leaves its cell by, so a car on a
// straight lies along the track and one on a corner sits diagonally.
struct car_place {
    float x, y, angle;
};
car_place place_car(int n, int step);

// ---- train -----------------------------------------------------------------
// Steps the train one cell along the track on each run (every 0.5 s while
// it drives); at either end of the range it stops, fades out and queues
// the next run 5 to 10 s later.
class pathincrement final : public sched {
public:
    int step = -1; // +1 or -1: the direction of travel
    void run(float dt) override;
};
extern pathincrement path_task;

extern int train_pos;     // track index of the engine
extern int& train_step;   // path_task.step
extern float train_alpha; // opacity of the whole train

// ---- pointer ---------------------------------------------------------------
// Clock time of the last pointer move over the title; 0 = long ago.
extern double last_pointer_move;
// True 3 s or more after the last pointer move: the eyes follow the train.
bool pointer_idle();
// The title's blink_hook: the pointer counts as idle from now on, and the
// eyes turn to the engine while the train is visible.
void look_at_train();

// ---- credits ---------------------------------------------------------------
// The title's logo_click_hook: the third poke within 2 s of the first
// opens the credits; a poke after that time starts the count again.
extern int logo_clicks;
extern double first_click_time;
void count_logo_click();
