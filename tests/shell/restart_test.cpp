// The restart the options screen asks for: the whole start-up runs again
// after shutdown and opens on the options screen, and GLFW stays open in
// between (a virtual display with no other client would otherwise reset
// itself and refuse the new window), while a shutdown that ends the game
// closes it. The first frame after a restart, on the real loop and clock,
// counts no time.
#include "core/state.h"
#include "harness.h"

#include "menus/options.h"
#include "platform/platform.h"
#include "sched/sched.h"
#include "tween/tween.h"
#include "save/players.h"
#include "shell/loop.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "ui/screen.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
// After gtest: Xlib's macros clash with its names.
#include <X11/Xlib.h>
#include <cstring>

// The viewable windows titled "Quorrin" among the root window's children.
static int game_windows()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return -1;
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    int count = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &kids, &n))
        for (unsigned i = 0; i < n; i++) {
            char* name = nullptr;
            XWindowAttributes a;
            if (XFetchName(d, kids[i], &name) && name) {
                if (strcmp(name, "Quorrin") == 0 && XGetWindowAttributes(d, kids[i], &a) &&
                    a.map_state == IsViewable)
                    count++;
                XFree(name);
            }
        }
    if (kids)
        XFree(kids);
    XCloseDisplay(d);
    return count;
}

TEST(Restart, OpensOnTheOptionsScreenWithGlfwKeptOpen)
{
    harness_open(true);
    GLFWwindow* first = game_window;
    ASSERT_NE(first, nullptr);

    ASSERT_EQ(game_windows(), 1);

    restart_requested = true;
    shut_down_game();
    EXPECT_EQ(game_window, nullptr);
    // The old window is gone: the restart opens a new one.
    EXPECT_EQ(game_windows(), 0);
    // Still initialised: a monitor can be asked for.
    EXPECT_NE(glfwGetPrimaryMonitor(), nullptr);

    ASSERT_EQ(start_game(), 0);
    begin_frames();
    EXPECT_FALSE(restart_requested);
    ASSERT_NE(game_window, nullptr);
    for (int i = 0; i < 120 && top_screen() != &options_screen; i++)
        step();
    EXPECT_EQ(top_screen(), &options_screen);
    EXPECT_EQ(game_windows(), 1);
    screen* s = top_screen();
    if (s && s->leave)
        s->leave();

    // The last shutdown closes GLFW: asking for a monitor then fails.
    harness_close();
    EXPECT_EQ(glfwGetPrimaryMonitor(), nullptr);
}

TEST(Restart, WithoutARestartTheGameOpensOnItsFirstScreen)
{
    harness_open(true);
    for (int i = 0; i < 60; i++)
        step();
    EXPECT_NE(top_screen(), &options_screen);
    EXPECT_NE(top_screen(), nullptr);
    harness_close();
}

// Keeps the frame times the loop advances the tweens by, and ends the loop
// after a few frames.
struct frame_times final : tween_base {
    std::vector<float> seen;
    bool update(float dt) override
    {
        seen.push_back(dt);
        if (seen.size() == 4)
            quit_requested = true;
        return seen.size() < 4;
    }
};

// A game that has run a while on the real clock restarts. Start-up and the
// options screen's fade-in then begin afresh: the first frame counts no
// time, not the time since the last frame before the restart (which would
// swallow the fade and jump every new animation by the restart's length).
TEST(Restart, TheFirstFrameAfterARestartCountsNoTime)
{
    harness_open(true);
    set_clock_source(nullptr);
    clear_scheduler();
    game_state = state_running;
    tick_scheduler();
    sleep_seconds(0.05);
    ASSERT_GT(tick_scheduler(), 0.0f) << "the game has been running";

    restart_requested = true;
    shut_down_game();
    sleep_seconds(0.3);
    ASSERT_EQ(start_game(), 0);
    static frame_times times;
    times.seen.clear();
    run_tween(&times);
    run_main_loop();

    ASSERT_EQ(times.seen.size(), 4u);
    EXPECT_EQ(times.seen[0], 0.0f) << "the first frame after the restart";
    EXPECT_GT(times.seen[1], 0.0f) << "the frames after it count their time";
    quit_requested = false;
    screen* s = top_screen();
    if (s && s->leave)
        s->leave();
    harness_close();
}
