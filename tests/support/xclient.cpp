// A small X client for the real-executable tests (described in xclient.h).
#include "xclient.h"

#include "platform/platform.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <X11/Xutil.h>
#include <cstdlib>
#include <cstring>

// The game may close its window at any moment: right after the test's last
// key, or between finding a window and reading it. Xlib's own handler ends
// the test program on the error that follows; a window that has gone is
// no error for a test client, which then sees its process end instead.
// Every other error still goes to the handler that was there before.
static XErrorHandler earlier_handler = nullptr;

static int tolerate_vanished(Display* d, XErrorEvent* e)
{
    // Returning lets the failed Xlib call come back to its caller, which then handles the missing
    // result itself.
    if (e->error_code == BadWindow || e->error_code == BadDrawable)
        return 0;
    return earlier_handler ? earlier_handler(d, e) : 0;
}

static void tolerate_closed_windows()
{
    // The handler must be installed only once. A second time would store tolerate_vanished as its
    // own earlier handler, and any other error would make it call itself without end.
    static bool installed = false;
    if (!installed) {
        earlier_handler = XSetErrorHandler(tolerate_vanished);
        installed = true;
    }
}

static long window_pid(Display* d, Window w)
{
    // The result stays -1 when the window has no such property, so it matches no real process.
    Atom type;
    int format;
    unsigned long n = 0, after;
    unsigned char* data = nullptr;
    long pid = -1;
    Atom prop = XInternAtom(d, "_NET_WM_PID", False);
    if (XGetWindowProperty(d, w, prop, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) ==
            Success &&
        data) {
        // Xlib hands over format 32 data as an array of long, even where long has 64 bits, hence
        // the cast.
        if (n == 1 && format == 32)
            pid = *(long*)data;
        XFree(data);
    }
    return pid;
}

static Window find_in(Display* d, Window w, const char* title, long pid)
{
    // The search goes depth first: the window itself, then its children. A window that matches but
    // is not yet viewable is not returned, so wait_for_window finds it on a later pass.
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        bool match = strcmp(name, title) == 0 && window_pid(d, w) == pid;
        XFree(name);
        XWindowAttributes a;
        if (match && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable)
            return w;
    }
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    // A window that vanished during the walk fails here and counts as having no match below it.
    if (!XQueryTree(d, w, &root, &parent, &kids, &n))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < n && !found; i++)
        found = find_in(d, kids[i], title, pid);
    if (kids)
        XFree(kids);
    return found;
}

Window wait_for_window(Display* d, const char* title, long pid, double timeout)
{
    tolerate_closed_windows();
    // The whole window tree is searched again about every 0.05 seconds. A timeout of 0 returns 0
    // without a search.
    double end = real_seconds() + timeout;
    while (real_seconds() < end) {
        Window w = find_in(d, DefaultRootWindow(d), title, pid);
        if (w)
            return w;
        sleep_seconds(0.05);
    }
    return 0;
}

void window_size(Display* d, Window w, int* width, int* height)
{
    tolerate_closed_windows();
    // The zeroed attributes make a vanished window report 0 x 0, which row_shows relies on.
    XWindowAttributes a = {};
    XGetWindowAttributes(d, w, &a);
    *width = a.width;
    *height = a.height;
}

// A key or button event for the window, as the server would address it.
template <class E> static E event_for(Display* d, Window w)
{
    // Fields not set here stay zero, among them the modifier state, the position and the key or
    // button. The senders fill in what they need.
    E e = {};
    e.display = d;
    e.window = w;
    e.root = DefaultRootWindow(d);
    e.subwindow = None;
    e.time = CurrentTime;
    e.same_screen = True;
    return e;
}

void send_key_to(Display* d, Window w, KeySym key)
{
    tolerate_closed_windows();
    XKeyEvent e = event_for<XKeyEvent>(d, w);
    // Only the physical key is taken from the keysym. With the state left at 0, XK_A arrives as an
    // unshifted a; send_key_with adds the modifier.
    e.keycode = XKeysymToKeycode(d, key);
    e.type = KeyPress;
    XSendEvent(d, w, True, KeyPressMask, (XEvent*)&e);
    e.type = KeyRelease;
    XSendEvent(d, w, True, KeyReleaseMask, (XEvent*)&e);
    // Xlib buffers requests, so without the flush the events could wait until some later call.
    XFlush(d);
}

void send_key_with(Display* d, Window w, KeySym modifier, KeySym key)
{
    tolerate_closed_windows();
    XKeyEvent e = event_for<XKeyEvent>(d, w);
    // Every modifier other than the two Control keys is sent as Shift.
    unsigned mask = modifier == XK_Control_L || modifier == XK_Control_R ? ControlMask : ShiftMask;
    e.keycode = XKeysymToKeycode(d, modifier);
    e.type = KeyPress;
    XSendEvent(d, w, True, KeyPressMask, (XEvent*)&e);
    // In X the state field tells what was held just before the event. The modifier's own press
    // therefore carries 0, while the key's events and the modifier's release carry the mask.
    e.state = mask;
    e.keycode = XKeysymToKeycode(d, key);
    XSendEvent(d, w, True, KeyPressMask, (XEvent*)&e);
    e.type = KeyRelease;
    XSendEvent(d, w, True, KeyReleaseMask, (XEvent*)&e);
    e.keycode = XKeysymToKeycode(d, modifier);
    XSendEvent(d, w, True, KeyReleaseMask, (XEvent*)&e);
    XFlush(d);
}

void send_close_to(Display* d, Window w)
{
    tolerate_closed_windows();
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the message to the client that created the
    // window.
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

void send_click_to(Display* d, Window w, int x, int y)
{
    tolerate_closed_windows();
    // The real pointer is moved first, and XSync waits until the server has done so. A game that
    // asks for the pointer position on the click then finds it at (x, y).
    XWarpPointer(d, None, w, 0, 0, 0, 0, x, y);
    XSync(d, False);
    XButtonEvent e = event_for<XButtonEvent>(d, w);
    e.x = x;
    e.y = y;
    e.button = Button1;
    e.type = ButtonPress;
    XSendEvent(d, w, True, ButtonPressMask, (XEvent*)&e);
    e.type = ButtonRelease;
    // The button is down just before its release, so the release carries its mask.
    e.state = Button1Mask;
    XSendEvent(d, w, True, ButtonReleaseMask, (XEvent*)&e);
    XFlush(d);
}

unsigned long window_pixel(Display* d, Window w, int x, int y)
{
    tolerate_closed_windows();
    XImage* img = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
    // A window that cannot be read gives 0, the same as a black pixel.
    if (!img)
        return 0;
    unsigned long p = XGetPixel(img, 0, 0) & 0xffffff;
    XDestroyImage(img);
    return p;
}

bool row_shows(Display* d, Window w, int y, int r, int g, int b)
{
    int width = 0, height = 0;
    window_size(d, w, &width, &height);
    // Reading outside the window raises BadMatch, which tolerate_vanished does not swallow, so the
    // row is checked first. A vanished window has height 0 and fails here for any y.
    if (y < 0 || y >= height || width <= 0)
        return false;
    // The whole row is fetched in one request instead of one for each pixel.
    XImage* img = XGetImage(d, w, 0, y, (unsigned)width, 1, AllPlanes, ZPixmap);
    if (!img)
        return false;
    bool seen = false;
    for (int x = 0; x < width && !seen; x++) {
        unsigned long p = XGetPixel(img, x, 0);
        // A pixel 0x4080C0 splits into 64, 128 and 192. Against r = 72 the red difference of 8
        // still passes; 73 would fail.
        int pr = (int)(p >> 16 & 255), pg = (int)(p >> 8 & 255), pb = (int)(p & 255);
        seen = std::abs(pr - r) <= 8 && std::abs(pg - g) <= 8 && std::abs(pb - b) <= 8;
    }
    XDestroyImage(img);
    return seen;
}

int press_until(Display* d, Window w, KeySym key, const std::function<bool()>& done, double each,
                double timeout)
{
    int presses = 0;
    // The key is pressed before done() is first asked, so one press is sent even if done() already
    // holds. With each = 3 and timeout = 60, that makes about 20 presses at most.
    for (double start = real_seconds(); real_seconds() - start < timeout;) {
        send_key_to(d, w, key);
        presses++;
        for (double pressed = real_seconds(); real_seconds() - pressed < each;) {
            if (done())
                return presses;
            sleep_seconds(0.02);
        }
    }
    // A last look catches a result that came after the final check in the loop.
    return done() ? presses : 0;
}

bool title_shown(Display* d, Window w)
{
    // Zero is not green, so the first look can never pass and two equal looks are always needed.
    unsigned long last = 0;
    for (double start = real_seconds(); real_seconds() - start < 60; sleep_seconds(0.25)) {
        // Virtual y 180 is row 360 counted from the bottom at twice the size, which is row 280
        // from the top.
        unsigned long p = window_pixel(d, w, 320, 640 - 360);
        int r = (int)(p >> 16 & 255), g = (int)(p >> 8 & 255), b = (int)(p & 255);
        // Green must lead red and blue by more than 30. 0x408040 passes, with 128 against 64 + 30
        // = 94.
        if (g > r + 30 && g > b + 30 && p == last)
            return true;
        last = p;
    }
    return false;
}
