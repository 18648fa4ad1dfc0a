// The frame loop. One frame is: advance game time (when bit 0 of
// game_state is set: the scheduler's tick, then the tweens and particle
// systems by its dt), draw (clear, the top screen, the overlay) and swap
// buffers when the frame is dirty (see "redrawing" below), then let GLFW
// deliver the window's events. The loop, the test harness and the
// benchmarks all run the same frame.
//
//   frame      begin_frames, run_frame, update_frame, draw_frame, present_frame
//   redrawing  request_redraw, frame_is_dirty, frames_swapped
//   loop       run_main_loop, idle_wait, frame pacing
#pragma once

// ---- frame -------------------------------------------------------------
// The drawing state every frame relies on (clear colour, blending, line
// smoothing, client arrays). Once before the first frame; the next frames
// count as the first ones after start-up and are always drawn.
void begin_frames();

// One frame of the main loop: update_frame(); when the frame is dirty,
// draw_frame() and the swap; then the window's events. A frame that is
// not dirty takes the events first and is drawn after all when they ask
// for it (input that came during the sleep after the last frame is drawn
// now, not after the next wait). True when it drew.
bool run_frame();

void update_frame();
// Draws the whole picture into the back buffer, whether dirty or not (the
// test harness draws this way before it reads pixels back).
void draw_frame();
// Swaps buffers and delivers the window's events.
void present_frame();

// ---- redrawing ---------------------------------------------------------
// The picture changes only when something happens: a timed task runs, a
// tween moves, the player gives input, the window is resized, exposed or
// focused, or the screen stack changes. A frame in which none of that
// happened would draw exactly the picture already on screen, so the loop
// neither draws nor swaps it and waits for events instead, sparing the
// processor while the game sits idle. A frame is drawn when
//   - it is one of the first frames after begin_frames();
//   - a task ran in this frame's tick;
//   - a tween was active in this frame's update (it moved, or has just
//     ended on its final value) or is active after it;
//   - request_redraw() was called since the last drawn frame (every input
//     dispatcher and window callback calls it);
//   - the top screen is not the one the last drawn frame showed;
//   - redraw_safety_interval seconds have passed since the last drawn
//     frame (a net for anything this list missed).
// The rule for screens and widgets: whatever changes the picture must be a
// task, a tween, or happen inside an input handler. A draw slot must not
// animate by reading the clock itself. Code that changes the picture in
// any other way (a value set from outside those) calls request_redraw().
// A registered particle system counts like an active tween.
void request_redraw();

constexpr int always_drawn_frames = 3;
constexpr double redraw_safety_interval = 0.5;

// What the loop knows about a frame when it decides whether to draw it.
struct frame_facts {
    int frames_drawn;     // frames drawn since begin_frames()
    bool task_ran;        // in this frame's tick
    bool tweens_active;   // tweens or particles moved in this update, or still running
    bool requested;       // request_redraw() since the last drawn frame
    bool screen_changed;  // the top screen differs from the last drawn one
    double since_drawn;   // seconds since the last drawn frame
};

// The rule above.
bool frame_is_dirty(const frame_facts& f);

// Buffer swaps since begin_frames() (tests and diagnostics).
int frames_swapped();

// ---- loop --------------------------------------------------------------
// Runs frames until quit_requested. After a drawn frame it sleeps when the
// display does not hold frames to its refresh rate; after a frame it did
// not draw it waits for window events for idle_wait, so an idle screen
// wakes only for its next task or safety redraw, and input wakes it at
// once. dt stays the wall-clock time between ticks, except that a wait
// longer than a frame counts as one frame (limit_next_dt).
void run_main_loop();

// How long to wait for events after a frame that was not drawn, at clock
// time now (all times on the game clock): at least to period_end, the end
// of this frame's refresh period; beyond it while nothing can come due:
// up to redraw_due (the safety redraw) or, while game time runs, task_due
// (the next queued task, -1 for none), whichever is first. Every input
// ends the wait sooner.
double idle_wait(double now, double period_end, double task_due, bool time_runs,
                 double redraw_due);

// Frame pacing. Swaps wait for the vertical blank where the display honours
// the swap interval; where it does not (a virtual display, vsync forced
// off) frames would come as fast as the processor allows. After three
// frames in a row that took under 80 % of a refresh period, the pacer
// sleeps out the rest of each period; a frame that took longer by itself
// (the swap waited after all) switches the sleeping off again.
struct frame_pacer {
    double period = 1.0 / 60;
    double frame_start = 0;
    int fast_frames = 0;
    bool sleeping = false;
};

// Called at the start of a frame with the real time.
void pacer_begin(frame_pacer& p, double now);
// Called after the swap with the real time; returns how long to sleep.
double pacer_end(frame_pacer& p, double now);
