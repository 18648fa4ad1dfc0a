// Drawing only dirty frames: the decision itself, then the real loop in the
// real window, which stops swapping while nothing happens and draws again
// for input, window events, tasks, tweens and the safety interval; and a
// drawn frame reaching the window on the X server.
#include "harness.h"

#include "gfx/rect.h"
#include "gfx/vres.h"

#include "sched/blinker.h"
#include "sched/sched.h"
#include "shell/input.h"
#include "shell/loop.h"
#include "shell/window.h"
#include "tween/tween.h"
#include "ui/screen.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "xclient.h" // after gtest: Xlib's macros would clash with it
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <functional>
#include <unistd.h>

TEST(RedrawRule, DrawsOnlyWhenSomethingHappened)
{
    // Nothing happened: past the first frames, no task, no tween, no
    // request, the same screen, shortly after the last drawn frame.
    const frame_facts idle = {always_drawn_frames, false, false, false, false, 0.1};
    struct row {
        const char* what;
        std::function<void(frame_facts&)> change;
        bool drawn;
    } rows[] = {
        {"nothing happened", [](frame_facts&) {}, false},
        {"a first frame", [](frame_facts& f) { f.frames_drawn = 0; }, true},
        {"the last of the first frames", [](frame_facts& f) { f.frames_drawn = always_drawn_frames - 1; }, true},
        {"a task ran", [](frame_facts& f) { f.task_ran = true; }, true},
        {"a tween moved", [](frame_facts& f) { f.tweens_active = true; }, true},
        {"input or a window event", [](frame_facts& f) { f.requested = true; }, true},
        {"another top screen", [](frame_facts& f) { f.screen_changed = true; }, true},
        {"just inside the safety interval", [](frame_facts& f) { f.since_drawn = redraw_safety_interval - 0.01; }, false},
        {"the safety interval", [](frame_facts& f) { f.since_drawn = redraw_safety_interval; }, true},
        {"long idle", [](frame_facts& f) { f.since_drawn = 30; }, true},
    };
    for (const row& r : rows) {
        frame_facts f = idle;
        r.change(f);
        EXPECT_EQ(frame_is_dirty(f), r.drawn) << r.what;
    }
}

// After a frame that was not drawn the loop waits to the end of the
// frame's period, or longer when neither a task nor the safety redraw can
// come due before then: with the clock at 10 and the period ending at
// 10.016, rows give the next task's due time (-1 none), whether game time
// runs, the safety redraw's due time, and the wait.
TEST(IdleWait, UntilTheFirstThingThatCanComeDue)
{
    struct row {
        const char* what;
        double task_due;
        bool time_runs;
        double redraw_due;
        double wait;
    } rows[] = {
        {"nothing queued: the safety redraw", -1, true, 10.5, 0.5},
        {"a task before the redraw", 10.2, true, 10.5, 0.2},
        {"a task after the redraw", 11, true, 10.5, 0.5},
        {"a task due within the period", 10.004, true, 10.5, 0.016},
        {"a task already due", 9, true, 10.5, 0.016},
        {"game time paused: tasks wait", 10.2, false, 10.5, 0.5},
        {"the redraw already due", 10.2, true, 9.8, 0.016},
    };
    for (const row& r : rows)
        EXPECT_NEAR(idle_wait(10, 10.016, r.task_due, r.time_runs, r.redraw_due), r.wait, 1e-9)
            << r.what;
    // The period already over: no wait at all.
    EXPECT_EQ(idle_wait(10, 9.99, -1, true, 9.995), 0);
}

// A screen that counts its draws.
static int draws = 0;
static void count_draw()
{
    draws++;
}
static screen plain = {nullptr, nullptr, count_draw, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

static void nothing(float) {}

// Runs frames until one is swapped, at most limit; returns how many ran, or
// limit + 1 when none was.
static int frames_until_swap(int limit, double dt = 1.0 / 60)
{
    int before = frames_swapped();
    for (int i = 1; i <= limit; i++) {
        step(1, dt);
        if (frames_swapped() != before)
            return i;
    }
    return limit + 1;
}

TEST(RedrawLoop, IdleScreenStopsSwappingAndEventsDrawAgain)
{
    harness_open(false, &plain);
    step_seconds(1.0); // past the fade-in
    struct row {
        const char* what;
        void (*happen)();
        int within; // frames in which it draws (X events arrive a little later)
    } rows[] = {
        {"a typed character", [] { send_char('a'); }, 1},
        {"a special key", [] { send_key(hkey_f1); }, 1},
        {"a key release", [] { send_key(hkey_f1, hrelease); }, 1},
        {"a pointer move", [] { move_pointer(100, 100); }, 1},
        {"a button press", [] { press_button(); }, 1},
        {"a button release", [] { release_button(); }, 1},
        {"a timed task", [] { run_once(0, nothing); }, 1},
        {"a redraw request", [] { request_redraw(); }, 1},
        // Real window events, with input off so that the pointer crossing
        // into the window does not count: the X server asks for part of the
        // window's contents again (an expose alone), and the window
        // unmapped and mapped again (exposed and focused).
        {"the window exposed",
         [] {
             detach_input();
             Display* d = XOpenDisplay(nullptr);
             ASSERT_TRUE(d);
             Window w = wait_for_window(d, "Quorrin", getpid(), 5);
             EXPECT_NE(w, 0u);
             if (w)
                 XClearArea(d, w, 0, 0, 10, 10, True);
             XCloseDisplay(d);
         },
         5},
        {"the window mapped again",
         [] {
             detach_input();
             glfwHideWindow(game_window);
             glfwShowWindow(game_window);
         },
         5},
    };
    for (const row& r : rows) {
        // Idle: well inside the safety interval, nothing is drawn or swapped.
        int swaps = frames_swapped(), drawn = draws;
        step(15);
        EXPECT_EQ(frames_swapped(), swaps) << "idle before " << r.what;
        EXPECT_EQ(draws, drawn) << "idle before " << r.what;

        r.happen();
        swaps = frames_swapped();
        step(r.within);
        if (r.within == 1)
            EXPECT_EQ(frames_swapped(), swaps + 1) << r.what;
        else
            EXPECT_GT(frames_swapped(), swaps) << r.what;
        EXPECT_GT(draws, drawn) << r.what;
        attach_input();

        // And idle again right after.
        swaps = frames_swapped();
        step(5);
        EXPECT_EQ(frames_swapped(), swaps) << "idle after " << r.what;
    }
    harness_close();
}

TEST(RedrawLoop, SafetyIntervalDrawsAnIdleScreenNowAndThen)
{
    harness_open(false, &plain);
    step_seconds(1.0);
    request_redraw();
    step(1);
    // Steps of 1/8 s are exact on the clock: the fourth reaches 0.5 s.
    EXPECT_EQ(frames_until_swap(10, 0.125), 4);
    EXPECT_EQ(frames_until_swap(10, 0.125), 4);
    harness_close();
}

TEST(RedrawLoop, TweenDrawsEveryFrameItMovesUnlessTimeIsPaused)
{
    harness_open(false, &plain);
    step_seconds(1.0);
    ASSERT_EQ(active_tween_count(), 0);

    // Every frame whose update finds the tween running is drawn, the one
    // in which it ends on its target included; then the loop is idle.
    float v = 0;
    animate_float(&v, 1, 0.1f);
    int moving = 0, swaps = frames_swapped();
    while (active_tween_count() > 0 && moving < 60) {
        step(1);
        moving++;
        EXPECT_EQ(frames_swapped(), swaps + moving) << "frame " << moving;
    }
    EXPECT_EQ(v, 1.0f);
    EXPECT_GE(moving, 6);
    swaps = frames_swapped();
    step(10);
    EXPECT_EQ(frames_swapped(), swaps);

    // A paused game's tweens stand still, so they draw nothing; resumed,
    // they move and draw again.
    animate_float(&v, 0, 1.0f);
    step(2);
    pause_game_time();
    swaps = frames_swapped();
    step(10);
    EXPECT_EQ(frames_swapped(), swaps);
    resume_game_time();
    step(3);
    EXPECT_EQ(frames_swapped(), swaps + 3);
    harness_close();
}

// The game's own opening screen goes idle once its fade is over, and a
// pointer move over it draws a frame. The logo's blink is motion, drawn
// like any other, and comes after a random pause from the run's seed (the
// clock's): it is stopped, and one under way left to end, so that it
// cannot fall into the frames counted.
TEST(RedrawLoop, OpeningScreenGoesIdle)
{
    harness_open(true);
    step_seconds(3.0);
    cancel(&blink_task);
    step_seconds(0.5);
    int swaps = frames_swapped();
    step(20);
    EXPECT_EQ(frames_swapped(), swaps);
    move_pointer(240, 160);
    EXPECT_EQ(frames_until_swap(1), 1);
    harness_close();
}

// A screen in one colour, which the test changes.
static float shade[3] = {0, 1, 0};
static void draw_shade() { fill_rect(0, 0, virtual_width, virtual_height, shade[0], shade[1], shade[2], 1); }
static screen shaded = {nullptr, nullptr, draw_shade, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// What the window shows on the X server is the frame last drawn: each
// drawn frame is swapped to the screen.
TEST(RedrawLoop, ADrawnFrameReachesTheWindow)
{
    harness_open(false, &shaded);
    step_seconds(1.0);
    Display* d = XOpenDisplay(nullptr);
    ASSERT_TRUE(d);
    Window w = wait_for_window(d, "Quorrin", getpid(), 5);
    ASSERT_NE(w, 0u);
    int ww = 0, wh = 0;
    window_size(d, w, &ww, &wh);
    for (auto colour : {std::array<float, 3>{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}) {
        std::copy(colour.begin(), colour.end(), shade);
        request_redraw();
        step(1);
        glFinish();
        // The picture travels to the server on the game's own connection,
        // so this one may ask a moment before it has arrived.
        int r = -1, g = -1, b = -1;
        for (int tries = 0; tries < 100; tries++) {
            XImage* img = XGetImage(d, w, ww / 2, wh / 2, 1, 1, AllPlanes, ZPixmap);
            ASSERT_TRUE(img);
            unsigned long p = XGetPixel(img, 0, 0);
            r = (int)((p & img->red_mask) >> 16), g = (int)((p & img->green_mask) >> 8), b = (int)(p & img->blue_mask);
            XDestroyImage(img);
            if (r == colour[0] * 255 && g == colour[1] * 255 && b == colour[2] * 255)
                break;
            usleep(10000);
        }
        EXPECT_EQ(r, colour[0] * 255) << colour[0] << " " << colour[1] << " " << colour[2];
        EXPECT_EQ(g, colour[1] * 255);
        EXPECT_EQ(b, colour[2] * 255);
    }
    XCloseDisplay(d);
    harness_close();
}
