// A small X client for the tests that run the real game: it finds the
// game's window by its title and sends it what a desktop would (a key
// press, a click, the window manager's close request), and reads its
// pixels. A window that closes meanwhile (the game ended) makes a send do
// nothing and a read find nothing, rather than end the test program.
#pragma once

#include <X11/Xlib.h>

#include <functional>

// The viewable window titled title that the process pid opened (by its
// _NET_WM_PID; several games may run at once), searched for up to timeout
// seconds; 0 when none appeared.
Window wait_for_window(Display* d, const char* title, long pid, double timeout);

// Its size in pixels.
void window_size(Display* d, Window w, int* width, int* height);

// A press and release of the key, sent to the window.
void send_key_to(Display* d, Window w, KeySym key);

// The same with a modifier key (XK_Shift_L, XK_Control_L) held around it.
void send_key_with(Display* d, Window w, KeySym modifier, KeySym key);

// The close button: WM_DELETE_WINDOW, as a window manager sends it.
void send_close_to(Display* d, Window w);

// Moves the pointer to (x, y) of the window (pixels, top-left origin) and
// sends a left-button press and release there.
void send_click_to(Display* d, Window w, int x, int y);

// The colour of the window's pixel at (x, y), as 0xRRGGBB.
unsigned long window_pixel(Display* d, Window w, int x, int y);

// Whether some pixel of the window's row y is within 8 of (r, g, b) on
// every channel.
bool row_shows(Display* d, Window w, int y, int r, int g, int b);

// Whether the game's 960 x 640 window shows its title screen's meadow
// (virtual (160, 180), clear of the buttons, logo and picture; twice the
// size in the window, y down): green, and the same on two looks a quarter
// of a second apart, once the first fade-in has ended. False when that has
// not come within a minute.
bool title_shown(Display* d, Window w);

// Presses the key, then looks for done() for up to `each` seconds, and
// presses again while it does not hold, for up to `timeout` seconds in
// all: the game drops the keys that come while a screen fades, and on a
// busy machine a fade can last far longer than it should. The number of
// presses it took once done() held, 0 when it never did.
int press_until(Display* d, Window w, KeySym key, const std::function<bool()>& done, double each = 3,
                 double timeout = 60);
