// The animated scenes behind the two results screens (modes/results.h):
// the particle kinds and their systems, the scene's state, the vehicle
// animators and the tasks that drive the won scene (sunset, night, stars,
// fireworks, day again) and the lost one (darkness, rain, lightning).
//
//   particles    star, firework, raindrop, their three systems
//   state        the scene's globals
//   tweens       run_scene_tween, stop_scene_tweens
//   animators    animincrement, trainincrement, the car and the train
//   tasks        resetter, raingenerator, the pending one-shot tasks
//   won scene    spawn_stars, launch_firework, burst, day_returns,
//                train_arrived, start_sunset
//   lost scene   rain_starts, strike, grow_bolt, the bolt
//   drawing      draw_stars, draw_bolt, draw_batch, batch_rect, batch_square
//
// results.cpp holds the screens, the shared enter, draw and leave, the
// tweens and the animators; results_won.cpp the won scene;
// results_lost.cpp the lost one.
#pragma once

#include "core/vec.h"
#include "modes/particles.h"
#include "sched/sched.h"

#include <vector>

class tween_base;
struct button;

// ---- particles -----------------------------------------------------------
struct star {
    float x = 0, y = 0;
    float size = 1;  // half-side of the glow square
    float scale = 1; // the twinkle's scale, 1 at rest
    float r = 1, g = 1, b = 1;
    float alpha = 0.7f;
    float timer = 0; // seconds to the next twinkle
    bool step(float dt);
    void draw() const;
};

struct firework {
    float timer = 0; // seconds left
    float x = 0, y = 0, vx = 0, vy = 0, ax = 0, ay = 0;
    float r = 0, g = 0, b = 0; // core colour
    float alpha = 1;
    float gr = 0, gg = 0, gb = 0; // glow colour
    int generations = 0;          // bursts still to come
    int depth = 0;                // 0 the rising shell, sparks one more than their parent
    bool step(float dt);
    void draw() const;
};

struct raindrop {
    float x = 0, y = 0, vx = 0, vy = 0, ax = 0, ay = 0;
    float life = 1;   // 1 while falling, counts down once landed
    float ground = 0; // the height it lands at
    bool step(float dt);
    void draw() const;
};

extern particlesys<star> star_system;
extern particlesys<firework> firework_system;
extern particlesys<raindrop> rain_system;

// ---- state -----------------------------------------------------------------
// The day sky, (198, 212, 220) out of 255.
constexpr vec4 day_sky = {198 / 255.0f, 212 / 255.0f, 220 / 255.0f, 1};
// The label colours of "Done": dark by day, light by night.
constexpr vec4 done_by_day = {0.1f, 0.1f, 0.1f, 1};
constexpr vec4 done_by_night = {0.8f, 0.8f, 0.8f, 0.8f};
// The scene's one instance of its state.
struct scene_state {
    bool scene_won = false;
    vec4 sky_colour = day_sky;
    float daylight = 1;        // 1 full day, towards 0 at night or in the storm
    float star_visibility = 0; // 1 - daylight, while the stars are drawn
    vec4 done_colour = done_by_day; // the label colour of "Done"
    star* shooting_star = nullptr; // at most one per scene
    vec2 shooting_start;
    int launches_left = 0;
    int burst_depth_limit = 1;
    bool lightning_on = false;
    int strike_count = 0;
    float rain_rate = 0; // drops per run of the rain generator, 0..20
};
extern scene_state scene;

// Where the vehicles drive: the rail line of the landscape picture.
constexpr float rail_y = 94;

// ---- tweens ------------------------------------------------------------------
// Starts t (which must be in no list) as one of the scene's tweens: the
// active list deletes it when it ends, and stop_scene_tweens stops every
// one still running (the stars' twinkles point into the star list, so
// none may outlive the scene).
void run_scene_tween(tween_base* t);
// "Done" turning to the night's colour (or back to the day's) as the sky
// changes over `seconds`: in one step, halfway, together with its plate.
// A label fading through mid-grey would stand out from no plate at all.
tween_base* turn_done(bool to_night, float seconds);
void stop_scene_tweens();
int scene_tween_count();

// ---- animators -----------------------------------------------------------------
// A vehicle: its frame moves on with every run, x drives to target_x in
// 5 s along the movement tween, which the animator owns.
class animincrement : public sched {
public:
    int frame = 0;
    float x = -24;
    float target_x = 0;
    float interval = 0.15f;
    tween_base* move = nullptr;

    void run(float dt) override;
    virtual tween_base* make_tween();
    // Back to the start: x -24, frame 0, a fresh movement tween (not yet
    // started).
    void restart();
    // Frames stopped (cancelled) and the drive stopped where it is.
    void stop();
};

// The train: its drive ends by calling train_arrived.
class trainincrement final : public animincrement {
public:
    tween_base* make_tween() override;
};

extern animincrement car_anim;
extern trainincrement train_anim;

// ---- tasks -----------------------------------------------------------------
// Starts the scene 1.5 s after the enter: the drive, and the sky (won) or
// the losing tune, the rain and the first strike (lost).
class resetter final : public sched {
public:
    void run(float dt) override;
};
extern resetter scene_resetter;

// Adds drops at its rate, which grows by the seconds since its last run
// up to 20; runs again 0.05 to 0.15 s later.
class raingenerator final : public sched {
public:
    void run(float dt) override;
};
extern raingenerator rain_generator;

// The pending one-shot and repeating tasks of the scenes; leave cancels
// every one.
extern voidfnschedonce win_tune_task, rain_start_task, strike_task, lightning_off_task,
    launch_task;
extern voidfnschedrep bolt_task;

// ---- won scene -------------------------------------------------------------
// The sunset chain and then the night, both started by the resetter.
void start_sunset();
// 20 to 30 stars, registered.
void spawn_stars();
// The end of the train's drive: frames stopped, and on the won screen the
// fireworks counted out and the first launched 2 s later.
void train_arrived();
// Launches and burst depth for a winning lead.
int launch_count(int lead);
int depth_limit(int launches);
void launch_firework();
// p has reached its end with bursts to come: its sparks appended.
void burst(const firework& p);
// The firework system's on-empty: the day comes back.
void day_returns();

// ---- lost scene ------------------------------------------------------------
void rain_starts();
// A bolt from the top of the sky towards a target cell.
void strike();
// One run of the growth: up to 8 cells more.
void grow_bolt();
struct bolt_cell {
    int col, row;
};
extern std::vector<bolt_cell> bolt;
extern bolt_cell bolt_target;
extern int bolt_cols, bolt_rows;
bool in_bolt(int col, int row);
// Clears the bolt and the frontier.
void clear_bolt();

// ---- drawing ---------------------------------------------------------------
// Fireworks and raindrops: their draw() give the corners of their quads
// (with glColor) inside one glBegin(GL_QUADS) .. glEnd around the whole
// list, hundreds of small quads in one batch (draw_batch below).
void draw_stars();
void draw_bolt();
// Every particle of sys drawn in one such batch.
void begin_batch();
void end_batch();
template <class T> void draw_batch(const particlesys<T>& sys)
{
    begin_batch();
    for (const T& p : sys.particles)
        p.draw();
    end_batch();
}
// Inside such a batch: a rectangle, and a square of half-side `half`
// centred on (cx, cy) and turned by `degrees`.
void batch_rect(float x, float y, float w, float h);
void batch_square(float cx, float cy, float half, float degrees);
