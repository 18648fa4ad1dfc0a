// The test harness: the real game window under the virtual display, with
// time stepped by hand.
//
// harness_open() starts the game the way main does (init_platform, or the
// whole start-up), with the game clock replaced by a hand-stepped one, the
// save folder in a fresh temporary folder and OpenAL on its null device.
// step() runs whole frames of the real main loop body (run_frame), which
// draws and swaps only frames in which something happened; the pixel
// readers draw the current picture themselves, so they see it either way.
// Input goes through the callbacks currently installed in GLFW, exactly what GLFW
// would call, so detached input (during fades) really is lost; the pointer
// position the game reads is the one the test last moved to. Pixels are
// read back from the real framebuffer. harness_close() shuts the game down
// so the next test can open it again.
//
//   session   harness_open, harness_close, harness_folder, harness_fullscreen
//   monitors  harness_monitor, harness_end_monitor
//   time      step, harness_time
//   input     send_char, send_key, move_pointer, press_button, release_button, click
//   pixels    read_pixel, read_virtual_pixel, read_pixels, copy_framebuffer,
//             save_framebuffer_png, atlas_texel, colour_distance
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct screen;

// ---- session -------------------------------------------------------------
// full_startup false: init_platform only (window, GL, virtual resolution,
// input, overlay), then first is pushed when it is not null. true: the
// whole start-up sequence (saved files, font, pictures, sounds, hooks),
// opening on first (or on the game's own first screen when null).
void harness_open(bool full_startup = false, screen* first = nullptr);
// Keeps one connection to the X server open until the test program ends,
// so that the server never resets between clients (harness_open and
// game_process::start call it).
void keep_display_alive();
void harness_close();
// The temporary folder that XDG_DATA_HOME points at during the session,
// ending in '/'.
const std::string& harness_folder();

// True: the next sessions start full screen, as for a player who chose it
// (the virtual resolution then follows the monitor). False by default.
extern bool harness_fullscreen;

// ---- monitors --------------------------------------------------------------
// The next sessions run on a private virtual display of width x height
// pixels (a monitor of that size, its one video mode), until
// harness_end_monitor() goes back to the test program's own display.
// False when that X server cannot be started.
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

// ---- input -----------------------------------------------------------------
// GLFW 3 key codes and actions (GLFW_KEY_ESCAPE = 256, GLFW_PRESS = 1).
constexpr int hkey_escape = 256, hkey_enter = 257, hkey_tab = 258, hkey_backspace = 259;
constexpr int hkey_right = 262, hkey_left = 263, hkey_down = 264, hkey_up = 265;
constexpr int hkey_f1 = 290;
constexpr int hpress = 1, hrelease = 0, hrepeat = 2;
void send_char(unsigned codepoint);
void send_key(int glfw_key, int action = hpress);
// Moves the pointer there and delivers the move. The game reads the
// pointer from the harness, not from the X server, whose one pointer tests
// running at the same time would share. Coordinates are
// virtual pixels (bottom-left origin) unless window_coords is set (window
// pixels, top-left origin, as GLFW reports them).
void move_pointer(float x, float y, bool window_coords = false);
// Left button 0, right 1. The game reads the position from the pointer.
void press_button(int button = 0);
void release_button(int button = 0);
// move_pointer, press and release, in virtual pixels.
void click(float x, float y, int button = 0);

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
