// The real main loop on the real clock, as a player meets it: a player at
// the desktop, on a thread of their own with their own connection to the X
// server, sends real key presses to the game's window while the loop runs
// on the test's thread with nothing replaced. The hand-stepped clock of the
// other tests never idles, so what goes wrong only while the loop waits
// (a pause, a still screen) shows here alone.
//
// The loop's thread tells the player's thread what the game shows through
// atomics that the test screens' slots write; the player never touches the
// game's state.
#include "core/state.h"
#include "harness.h"

#include "platform/platform.h"
#include "sched/sched.h"
#include "shell/input.h"
#include "shell/loop.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include "xclient.h" // after gtest: Xlib's macros would clash with it
#include <X11/keysym.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>
#include <thread>
#include <unistd.h>

namespace {

// Special keys as the screens get them: 256 minus the key's old code.
constexpr int code_f1 = 256 - 258, code_f2 = 256 - 259, code_f3 = 256 - 260;

// The real time of the last drawn frame, and whether the screen it showed
// took input (its fade-in over), published by the screens' draw.
std::atomic<double> drawn_at{0};
std::atomic<bool> input_ready{false};

void publish_frame()
{
    drawn_at = real_seconds();
    input_ready = input_attached() && !screen_transition_running();
}

// Waits up to seconds of real time for what() to hold.
bool wait_until(const std::function<bool()>& what, double seconds)
{
    for (double end = real_seconds() + seconds; real_seconds() < end;) {
        if (what())
            return true;
        sleep_seconds(0.001);
    }
    return what();
}

// Runs the real main loop with the real clock on this thread until the
// player, given their own connection to the game's window, is done; the
// window's close button then ends the loop. The game was opened by the
// harness on the test's first screen.
void play_on_the_real_loop(const std::function<void(Display*, Window)>& player)
{
    Display* d = XOpenDisplay(nullptr);
    ASSERT_TRUE(d);
    Window w = wait_for_window(d, "Quorrin", getpid(), 10);
    ASSERT_NE(w, 0u);
    // The hand clock's readings mean nothing on the real one: start the
    // queue and the tick afresh.
    set_clock_source(nullptr);
    clear_scheduler();
    game_state = state_running;
    std::thread desk([&] {
        player(d, w);
        send_close_to(d, w);
    });
    run_main_loop();
    desk.join();
    XCloseDisplay(d);
}

// ---- input on a still screen ---------------------------------------------

// Each F1 makes the screen a shade lighter; its draw tells when the frame
// showing the last press was drawn (it is swapped right after).
std::atomic<int> presses{0}, presses_drawn{0};
std::atomic<double> press_drawn_at{0};

bool count_press(int code)
{
    if (code != code_f1)
        return false;
    presses++;
    return true;
}

void draw_presses()
{
    publish_frame();
    if (presses_drawn != presses) {
        presses_drawn = presses.load();
        press_drawn_at = drawn_at.load();
    }
}

screen still = {nullptr, nullptr, draw_presses, nullptr, nullptr, nullptr, nullptr, count_press, nullptr};

// A key pressed while nothing moves is drawn in the next frame, wherever
// the loop was when it came: in the sleep after a drawn frame (where the
// display does not hold frames to its rate) or in the long wait of a still
// screen. Each row waits that long after a drawn frame before pressing.
TEST(RealLoop, AKeyOnAStillScreenIsDrawnWithinAFrame)
{
    presses = presses_drawn = 0;
    input_ready = false;
    harness_open(false, &still);
    struct row {
        const char* when;
        double after_frame;
    } rows[] = {
        {"right after a frame", 0.001}, {"a little later", 0.004}, {"later", 0.008},
        {"late in the frame", 0.012},   {"at its end", 0.015},     {"in the idle wait", 0.2},
    };
    std::vector<double> late(std::size(rows), -1);
    const char* stuck = "";
    play_on_the_real_loop([&](Display* d, Window w) {
        // The first screen's fade-in over, the loop goes still.
        if (!wait_until([] { return input_ready && real_seconds() - drawn_at > 0.1; }, 10)) {
            stuck = "the screen never went still";
            return;
        }
        for (size_t i = 0; i < std::size(rows); i++) {
            // A frame drawn (the safety redraw of a still screen), then the
            // row's moment after it.
            double seen = drawn_at;
            if (!wait_until([&] { return drawn_at != seen; }, 3)) {
                stuck = "no safety redraw";
                return;
            }
            sleep_seconds(drawn_at + rows[i].after_frame - real_seconds());
            int want = (int)i + 1;
            double sent = real_seconds();
            send_key_to(d, w, XK_F1);
            if (!wait_until([&] { return presses_drawn == want; }, 3)) {
                stuck = "a press never drawn";
                return;
            }
            late[i] = press_drawn_at - sent;
        }
    });
    // A press left for the safety redraw comes 0.3 to 0.5 s late, and so
    // did most rows before the loop drew at once; one slow frame of a
    // loaded machine may pass 0.2 s, and is forgiven.
    EXPECT_STREQ(stuck, "");
    int slow = 0;
    std::string lateness;
    for (size_t i = 0; i < std::size(rows); i++) {
        EXPECT_GE(late[i], 0) << rows[i].when << ": never drawn";
        slow += late[i] >= 0.2;
        lateness += std::string(" ") + rows[i].when + ": " + std::to_string(late[i]) + " s;";
    }
    EXPECT_LE(slow, 1) << lateness;
    harness_close();
}

// ---- a pause -------------------------------------------------------------

// The playing screen: F1 pauses game time (the pause button, or the window
// losing the focus), F2 resumes it and fades to the next screen (the pause
// overlay's "Quit"). The next screen tells when its fade is over and input
// reaches it again, and takes F3.
std::atomic<bool> paused{false}, next_ready{false}, next_got_key{false};
std::atomic<double> next_ready_at{0};

void draw_next()
{
    publish_frame();
    if (!next_ready && input_ready) {
        next_ready_at = drawn_at.load();
        next_ready = true;
    }
}

bool next_key(int code)
{
    if (code == code_f3)
        next_got_key = true;
    return code == code_f3;
}

screen next_screen = {nullptr, nullptr, draw_next, nullptr, nullptr, nullptr, nullptr, next_key, nullptr};

bool playing_key(int code)
{
    if (code == code_f1) {
        pause_game_time();
        paused = true;
    } else if (code == code_f2) {
        resume_game_time();
        paused = false;
        replace_screen(&next_screen);
    }
    return code == code_f1 || code == code_f2;
}

screen playing = {nullptr, nullptr, publish_frame, nullptr, nullptr, nullptr, nullptr, playing_key, nullptr};

// Paused for a few real seconds while the loop idles, then quit: the fade
// to the next screen takes its own 0.7 s, not the pause again, and the
// next screen then takes keys. (The first frame after the resume used to
// count minus the pause, which set the fade back by as much.) The bound
// lies halfway between the two, so that a loaded machine's slow frames
// do not pass for the fault, nor the fault for slow frames.
TEST(RealLoop, APauseOfSecondsCostsNothingAfterIt)
{
    input_ready = paused = next_ready = next_got_key = false;
    harness_open(false, &playing);
    const double pause = 5;
    double resumed = 0;
    bool was_paused = false;
    play_on_the_real_loop([&](Display* d, Window w) {
        if (!wait_until([] { return input_ready.load(); }, 10))
            return;
        send_key_to(d, w, XK_F1);
        if (!(was_paused = wait_until([] { return paused.load(); }, 3)))
            return;
        sleep_seconds(pause);
        resumed = real_seconds();
        send_key_to(d, w, XK_F2);
        if (!wait_until([] { return next_ready.load(); }, 10))
            return;
        send_key_to(d, w, XK_F3);
        wait_until([] { return next_got_key.load(); }, 3);
    });
    EXPECT_TRUE(was_paused);
    ASSERT_TRUE(next_ready) << "the next screen never took input again";
    EXPECT_LT(next_ready_at - resumed, pause / 2);
    EXPECT_TRUE(next_got_key);
    EXPECT_EQ(top_screen(), &next_screen);
    harness_close();
}

} // namespace
