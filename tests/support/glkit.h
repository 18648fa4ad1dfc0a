// The window kit: a real GLFW window with a real OpenGL context under the
// virtual display, time stepped by hand, input delivered as GLFW would and
// pixels read back, for the tests of the drawing and widget layers, which
// link nothing of the game above them. The game's own harness (harness.h)
// runs the game's start-up, frame and shutdown on the same kit.
//
// A session is one open window. open_window() opens the kit's own: the
// virtual resolution set, the viewport fitted to the window, and each frame
// the test's update and draw functions, the buffers swapped and the events
// delivered. Input goes through the callbacks currently installed on the
// session's window, exactly what GLFW would call; the pointer position is
// the one the test last moved to. Pixels are read back from the real
// framebuffer, after drawing the current picture again.
//
//   session   open_window, harness_close, kit_session
//   monitors  harness_monitor, harness_end_monitor, keep_display_alive
//   time      step, step_seconds, harness_time
//   input     send_char, send_key, move_pointer, press_button, release_button,
//             click, harness_pointer
//   pixels    read_pixel, read_virtual_pixel, read_pixels, copy_framebuffer,
//             save_framebuffer_png, atlas_texel, colour_distance
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GLFWwindow;

// ---- session -------------------------------------------------------------
// The window of the open session and what it does: the kit's own window, or
// the game's (the harness installs start-up's window, the game's frame,
// its drawing and its shutdown).
struct kit_session {
    // Where the window is kept: the game opens a new one when it restarts.
    GLFWwindow* const* window = nullptr;
    void (*frame)() = nullptr; // one frame, after the hand clock moved on
    void (*draw)() = nullptr;  // the current picture into the back buffer
    void (*close)() = nullptr; // ends the session
};
extern kit_session session;
// The session's window now, null without a session.
GLFWwindow* session_window();

// What the kit's own window opens as: a framebuffer of width x height,
// windowed or full screen on the display's monitor, showing the virtual
// resolution of that index. The default is the game's windowed layout on
// the tests' display of 1280 x 800: 480 x 320 enlarged twice.
struct window_layout {
    int width = 960, height = 640;
    bool full_screen = false;
    int virtual_index = 0;
};

// Opens the kit's own window (closing any open session first) with the
// hand clock as the game's clock. Each frame calls update (when not null),
// then draws: cleared to black, the identity
// model-view, draw (when not null). Fails the test when no window opens.
void open_window(const window_layout& layout, void (*draw)(), void (*update)() = nullptr);
// Ends the open session, if any; the game's clock goes back to the real one.
void harness_close();

// Keeps one connection to the X server open until the test program ends,
// so that the server never resets between clients (opening a window and
// game_process::start call it).
void keep_display_alive();

// ---- monitors --------------------------------------------------------------
// The next sessions run on a private virtual display of width x height
// pixels (a monitor of that size, its one video mode), until
// harness_end_monitor() closes the session and goes back to the test
// program's own display. False when that X server cannot be started.
// Without gl the server has no GLX, so no window with an OpenGL context
// can open on it.
bool harness_monitor(int width, int height, bool gl = true);
void harness_end_monitor();

// ---- time ------------------------------------------------------------------
// Runs n frames; before each, the hand clock moves on by dt seconds.
void step(int n = 1, double dt = 1.0 / 60);
// Runs frames of dt until the given number of seconds has passed.
void step_seconds(double seconds, double dt = 1.0 / 60);
// The hand clock's reading.
double harness_time();
// The hand clock as a clock source (platform.h's set_clock_source).
double hand_clock();

// ---- input -----------------------------------------------------------------
// GLFW 3 key codes and actions (GLFW_KEY_ESCAPE = 256, GLFW_PRESS = 1).
constexpr int hkey_escape = 256, hkey_enter = 257, hkey_tab = 258, hkey_backspace = 259;
constexpr int hkey_right = 262, hkey_left = 263, hkey_down = 264, hkey_up = 265;
constexpr int hkey_f1 = 290;
constexpr int hpress = 1, hrelease = 0, hrepeat = 2;
void send_char(unsigned codepoint);
void send_key(int glfw_key, int action = hpress);
// Moves the pointer there and delivers the move. The game reads the
// pointer from the kit (harness_pointer), not from the X server, whose one
// pointer tests running at the same time would share. Coordinates are
// virtual pixels (bottom-left origin) unless window_coords is set (window
// pixels, top-left origin, as GLFW reports them).
void move_pointer(float x, float y, bool window_coords = false);
// Left button 0, right 1. The game reads the position from the pointer.
void press_button(int button = 0);
void release_button(int button = 0);
// move_pointer, press and release, in virtual pixels.
void click(float x, float y, int button = 0);
// Where the test last moved the pointer, in window coordinates; the
// sessions read the pointer from here. Back at (0, 0) when a session ends.
void harness_pointer(double* x, double* y);

// ---- pixels ----------------------------------------------------------------
struct rgba {
    uint8_t r, g, b, a;
};
// Draws the current frame again (no time passes) and reads one pixel of the
// framebuffer (origin bottom-left), or the pixel at a virtual position.
rgba read_pixel(int x, int y);
rgba read_virtual_pixel(float x, float y);
// The whole framebuffer, rows bottom-up, 4 bytes a pixel; width and height
// go to *w and *h.
std::vector<uint8_t> read_pixels(int* w, int* h);
// The whole framebuffer read once, for tests that look at many pixels of
// one frame; the test kits add their own lookups by virtual position.
struct framebuffer_copy {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    // The pixel with index (x, y), bottom-left origin; (0, 0, 0, 0) outside.
    rgba px(int x, int y) const;
};
// Draws the current frame again and reads it into f.
void copy_framebuffer(framebuffer_copy& f);
// Writes framebuffer pixels (rows bottom-up, 4 bytes a pixel) as a PNG, for
// looking at a frame by eye; false when it cannot.
bool save_framebuffer_png(const std::vector<uint8_t>& pixels, int width, int height,
                          const std::string& path);
// The texel of atlas cell (col, row) of img/tiles.png at (u, v), 0..1 from
// its bottom-left, as the file holds it.
rgba atlas_texel(int col, int row, float u, float v);
// Squared colour distance.
int colour_distance(rgba a, rgba b);
