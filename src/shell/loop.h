// The frame loop. One frame is: advance game time (when bit 0 of
// game_state is set: the scheduler's tick, then the tweens and particle
// systems by its dt), draw (clear, the top screen, the overlay), and
// present (swap buffers, then let GLFW deliver the window's events).
// The loop, the test harness and the benchmarks all run the same frame.
#pragma once

// The drawing state every frame relies on (clear colour, blending, line
// smoothing, client arrays). Once before the first frame.
void begin_frames();

// One whole frame: update_frame(), draw_frame(), present_frame().
void run_frame();

void update_frame();
void draw_frame();
void present_frame();

// Runs frames until quit_requested, sleeping between them when the display
// does not hold them to its refresh rate.
void run_main_loop();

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
