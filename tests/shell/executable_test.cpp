// The real game executable under the virtual display: it opens its
// 960 x 640 window titled "Quorrin" on the title screen and exits with
// status 0 on Escape (after the fade-out), on the title's "Quit" and on the
// window's close button.
// gtest before Xlib: Xlib's macros (None, Bool) clash with gtest's names.
#include <gtest/gtest.h>

#include "game_process.h"
#include "platform/platform.h"
#include "xclient.h"

#include <X11/keysym.h>
#include <sys/wait.h>

class Executable : public testing::Test {
protected:
    Display* d = nullptr;
    void SetUp() override
    {
        d = XOpenDisplay(nullptr);
        ASSERT_NE(d, nullptr) << "no X display (run under xvfb-run)";
        int w = DisplayWidth(d, DefaultScreen(d)), h = DisplayHeight(d, DefaultScreen(d));
        ASSERT_GE(w, 960);
        ASSERT_GE(h, 640);
    }
    void TearDown() override
    {
        if (d)
            XCloseDisplay(d);
    }
};

TEST_F(Executable, OpensItsWindowAndQuitsOnEscape)
{
    game_process game;
    game.start();
    Window w = wait_for_window(d, "Quorrin", game.pid, 30);
    ASSERT_NE(w, 0u) << "no window titled Quorrin";
    int width, height;
    window_size(d, w, &width, &height);
    EXPECT_EQ(width, 960);
    EXPECT_EQ(height, 640);

    // Keys are ignored until the first fade-in (0.35 s) has ended: wait for
    // it, and press again should a press still be lost on a slow machine.
    EXPECT_TRUE(title_shown(d, w)) << "not the title's meadow";
    double pressed = real_seconds();
    int presses = press_until(d, w, XK_Escape, [&] { return game.wait(0); });
    ASSERT_GT(presses, 0) << "still running after Escape";
    ASSERT_TRUE(WIFEXITED(game.status));
    EXPECT_EQ(WEXITSTATUS(game.status), 0);
    // It fades out for 0.5 s before it quits.
    if (presses == 1) {
        EXPECT_GE(real_seconds() - pressed, 0.45);
    }
}

TEST_F(Executable, QuitsWhenTheWindowIsClosed)
{
    game_process game;
    game.start();
    Window w = wait_for_window(d, "Quorrin", game.pid, 30);
    ASSERT_NE(w, 0u) << "no window titled Quorrin";
    send_close_to(d, w);
    ASSERT_TRUE(game.wait(30)) << "still running after the close request";
    ASSERT_TRUE(WIFEXITED(game.status));
    EXPECT_EQ(WEXITSTATUS(game.status), 0);
}

// "Quit" centred at virtual (393.6, 74): at twice the size in the window.
TEST_F(Executable, OpensOnTheTitleAndItsQuitEndsTheGame)
{
    game_process game;
    game.start();
    Window w = wait_for_window(d, "Quorrin", game.pid, 30);
    ASSERT_NE(w, 0u) << "no window titled Quorrin";
    // The first fade-in may take a while on a busy machine; a click lost
    // to it is made again.
    EXPECT_TRUE(title_shown(d, w)) << "not the title's meadow: " << std::hex << window_pixel(d, w, 320, 640 - 360);
    bool ended = false;
    for (double start = real_seconds(); real_seconds() - start < 60 && !ended;) {
        send_click_to(d, w, 787, 640 - 148);
        ended = game.wait(3.0);
    }
    ASSERT_TRUE(ended) << "still running after Quit";
    ASSERT_TRUE(WIFEXITED(game.status));
    EXPECT_EQ(WEXITSTATUS(game.status), 0);
}
