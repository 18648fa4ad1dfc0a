// The virtual display a test program runs on (tests/support/own-display)
// stays as it is when its last client leaves. An X server that resets
// then refuses connections for a moment, and a game started in that moment
// fails in glfwInit: the executable tests start and end one game after
// another. A reset also clears the root window's properties, which is how
// this test sees one.
// gtest before Xlib: Xlib's macros (None, Bool) clash with gtest's names.
#include <gtest/gtest.h>

#include "platform/platform.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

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
