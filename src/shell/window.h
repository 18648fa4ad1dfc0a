// The game's window: opening it windowed or full screen through GLFW, the
// video-mode choices, the window callbacks and the two cursor shapes.
// Only the shell and the platform layer include GLFW; other code sees the
// window as an opaque pointer.
#pragma once

struct GLFWwindow;

// The window while it is open, else null.
extern GLFWwindow* game_window;

// The screen's size in pixels: the desktop, or the full-screen mode.
extern float screen_width, screen_height;

// The monitor's refresh rate in Hz, 60 when the mode does not say (Xvfb
// reports 0).
extern double refresh_rate;

// ---- choices (pure, testable without a display) ------------------------
struct video_mode {
    int width, height;
    int red_bits, green_bits, blue_bits;
    int refresh;
};

// The windowed size: factor x 480 x 320 when the desktop holds it, else
// the largest whole multiple of 480 x 320 that fits, but at least 1 x.
void windowed_size(int desk_w, int desk_h, float factor, int* w, int* h);

// The full-screen mode of modes[0..n-1]: 8/8/8 colour bits, the desktop's
// shape (aspect within 0.1), the best fit score; among equal scores the
// later one. -1 when none qualifies.
int choose_fullscreen_mode(const video_mode* modes, int n, int desk_w, int desk_h);

// The board's size factor for the chosen layout on a screen of that height.
float board_scale_for(int virtual_index, float screen_h);

// ---- the window --------------------------------------------------------
// Opens full screen when run_fullscreen() says so (the command line's
// choice, else fullscreen_setting) and a mode fits (the
// virtual resolution then follows the mode), else the windowed window with
// virtual resolution 0; fatal when the windowed window cannot be opened.
// Returns the virtual resolution index. glfwInit must have succeeded.
int open_game_window(float window_factor);

// Registers the framebuffer-size, window-close, refresh, focus and iconify
// callbacks and calls the size callback once with the current size (GLFW 3
// does not). Size, refresh and focus ask the loop for a redraw.
void install_window_callbacks();

// The focus and iconify callbacks' entries.
void window_focus_changed(bool focused);
void window_iconified(bool iconified);

// The window's pointer position in framebuffer pixels (window coordinates
// scaled for HiDPI displays).
void window_to_framebuffer(double* x, double* y);

// Cursor shapes: the arrow and the pointing hand.
void set_arrow_cursor();
void set_hand_cursor();
// Frees the cursors; before glfwTerminate.
void free_cursors();
