// The frame loop (described in loop.h).
//
//   frame      begin_frames, update_frame, draw_frame, present_frame, run_frame
//   redrawing  the dirty-frame rule and its bookkeeping
//   loop       frame pacing, idle_wait, run_main_loop
#include "shell/loop.h"

#include "core/state.h"
#include "modes/particles.h"
#include "platform/platform.h"
#include "sched/sched.h"
#include "shell/window.h"
#include "tween/tween.h"
#include "ui/screen.h"

#include <GLFW/glfw3.h>

// What the last update did, for the redraw decision that follows it.
static bool update_ran_task = false;
static bool update_moved_tweens = false;

// The last drawn frame: what it showed and when, and what has asked for a
// new one since.
static int drawn_frames = 0;
static int swaps = 0;
static bool redraw_requested = false;
static const screen* drawn_top = nullptr;
static double drawn_at = 0;

// ---- frame -------------------------------------------------------------

void begin_frames()
{
    glClearColor(0, 0, 0, 1);
    glEnable(GL_BLEND);
    glEnable(GL_LINE_SMOOTH);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    drawn_frames = 0;
    swaps = 0;
    redraw_requested = false;
    drawn_top = nullptr;
    drawn_at = sys_seconds();
}

void update_frame()
{
    update_ran_task = false;
    update_moved_tweens = false;
    if (!(game_state & state_running))
        return;
    unsigned runs = task_runs();
    float dt = tick_scheduler();
    // A tween that ends in this update still moved: it applied its final
    // value, so the count is taken before as well as after.
    bool tweens_before = active_tween_count() > 0;
    update_tweens(dt);
    update_systems(dt);
    update_ran_task = task_runs() != runs;
    // A live particle system moves like a tween does.
    update_moved_tweens = tweens_before || active_tween_count() > 0 || registered_systems() > 0;
}

void draw_frame()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    screen* top = top_screen();
    if (top && top->draw)
        top->draw();
    if (overlay_screen && overlay_screen->draw)
        overlay_screen->draw();
}

void present_frame()
{
    glfwSwapBuffers(game_window);
    swaps++;
    glfwPollEvents();
}

// ---- redrawing ---------------------------------------------------------

void request_redraw()
{
    redraw_requested = true;
}

bool frame_is_dirty(const frame_facts& f)
{
    return f.frames_drawn < always_drawn_frames || f.task_ran || f.tweens_active || f.requested ||
           f.screen_changed || f.since_drawn >= redraw_safety_interval;
}

int frames_swapped()
{
    return swaps;
}

bool run_frame()
{
    update_frame();
    double now = sys_seconds();
    frame_facts f;
    f.frames_drawn = drawn_frames;
    f.task_ran = update_ran_task;
    f.tweens_active = update_moved_tweens;
    f.requested = redraw_requested;
    f.screen_changed = top_screen() != drawn_top;
    f.since_drawn = now - drawn_at;
    if (!frame_is_dirty(f)) {
        // Events that came while the loop slept after the last frame are
        // delivered here; what they changed is drawn in this frame, not
        // after the idle wait that follows an undrawn one.
        glfwPollEvents();
        f.requested = redraw_requested;
        f.screen_changed = top_screen() != drawn_top;
        if (!frame_is_dirty(f))
            return false;
    }
    // Cleared before drawing, so that a draw asking for another frame (a
    // label laid out late, say) gets it.
    redraw_requested = false;
    drawn_top = top_screen();
    drawn_at = now;
    if (drawn_frames < always_drawn_frames)
        drawn_frames++;
    draw_frame();
    present_frame();
    return true;
}

// ---- loop --------------------------------------------------------------

void pacer_begin(frame_pacer& p, double now)
{
    p.frame_start = now;
}

double pacer_end(frame_pacer& p, double now)
{
    double took = now - p.frame_start;
    if (took < p.period * 0.8) {
        if (p.fast_frames < 3)
            p.fast_frames++;
    } else {
        p.fast_frames = 0;
    }
    p.sleeping = p.fast_frames >= 3;
    if (!p.sleeping)
        return 0;
    double rest = p.period - took;
    return rest > 0 ? rest : 0;
}

double idle_wait(double now, double period_end, double task_due, bool time_runs,
                 double redraw_due)
{
    double until = redraw_due;
    if (time_runs && task_due >= 0 && task_due < until)
        until = task_due;
    if (until < period_end)
        until = period_end;
    return until > now ? until - now : 0;
}

void run_main_loop()
{
    begin_frames();
    frame_pacer pacer;
    pacer.period = 1.0 / (refresh_rate > 0 ? refresh_rate : 60);
    while (!quit_requested) {
        double start = real_seconds();
        pacer_begin(pacer, start);
        if (run_frame()) {
            sleep_seconds(pacer_end(pacer, real_seconds()));
            continue;
        }
        // Nothing to draw: sleep until something can come due, unless an
        // event arrives first (GLFW delivers it during the wait, and the
        // next frame draws it at once). The game clock may differ from the
        // real one by an offset, never in pace.
        double now = sys_seconds();
        double period_end = now + (start + pacer.period - real_seconds());
        double rest = idle_wait(now, period_end, next_due(), game_state & state_running,
                                drawn_at + redraw_safety_interval);
        if (rest > 0) {
            glfwWaitEventsTimeout(rest);
            limit_next_dt(pacer.period);
        }
    }
}
