// The virtual display a test program runs on (tests/support/own-display)
// stays as it is when its last client leaves. An X server that resets
// then refuses connections for a moment, and a game started in that moment
// fails in glfwInit: the executable tests start and end one game after
// another. A reset also clears the root window's properties, which is how
// this test sees one. And the X client of those tests outlives a window
// the game closed under it.
// gtest before Xlib: Xlib's macros (None, Bool) clash with gtest's names.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "xclient.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// A connection, tried again for a while: a server busy resetting refuses
// new ones for a moment.
Display* connect()
{
    Display* d = nullptr;
    for (double start = real_seconds(); !d && real_seconds() - start < 30; sleep_seconds(0.05))
        d = XOpenDisplay(nullptr);
    return d;
}

TEST(TestDisplay, OutlivesItsLastClient)
{
    // Run by ctest, this test is the display's one client; in a process
    // shared with other tests, another connection may keep it from
    // resetting anyway.
    Display* d = connect();
    ASSERT_NE(d, nullptr) << "no X display";
    Atom mark = XInternAtom(d, "QUORRIN_TEST_MARK", False);
    const unsigned char value[] = "kept";
    XChangeProperty(d, DefaultRootWindow(d), mark, XA_STRING, 8, PropModeReplace, value, 4);
    XSync(d, False);
    XCloseDisplay(d);

    d = connect();
    ASSERT_NE(d, nullptr) << "the display did not come back";
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    mark = XInternAtom(d, "QUORRIN_TEST_MARK", False);
    XGetWindowProperty(d, DefaultRootWindow(d), mark, 0, 16, False, XA_STRING, &type, &format, &items,
                       &after, &data);
    EXPECT_EQ(type, (Atom)XA_STRING) << "the display was reset when its last client left";
    EXPECT_EQ(items, 4u);
    if (data)
        XFree(data);
    XDeleteProperty(d, DefaultRootWindow(d), mark);
    XCloseDisplay(d);
}

} // namespace

// The game's window gone between two of a test's events: the events go
// nowhere and the test program goes on (Xlib's own handler would end it).
TEST(TestDisplay, AWindowThatClosedTakesEventsHarmlessly)
{
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr) << "run under xvfb-run";
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 40, 30, 0, 0, 0);
    XMapWindow(d, w);
    XSync(d, False);
    XDestroyWindow(d, w);
    XSync(d, False);
    send_key_to(d, w, XK_Escape);
    send_key_with(d, w, XK_Shift_L, XK_Left);
    send_click_to(d, w, 10, 10);
    send_close_to(d, w);
    EXPECT_EQ(window_pixel(d, w, 1, 1), 0u);
    int width = -1, height = -1;
    window_size(d, w, &width, &height);
    XSync(d, False);
    EXPECT_EQ(width, 0);
    XCloseDisplay(d);
}
