// The game's window (described in window.h).
//
//   choices    windowed size, full-screen mode, board scale
//   window     opening, callbacks, pointer scaling, cursors
#include "shell/window.h"

#include "core/fatal.h"
#include "core/state.h"
#include "gfx/vres.h"
#include "shell/cmdline.h"
#include "shell/input.h"
#include "shell/loop.h"
#include "ui/screen.h"

#include <GLFW/glfw3.h>
#include <math.h>

// Chooses a display size, opens the GLFW window for it and turns the window's events into redraw
// requests, the quit flag and calls to the input code. open_game_window records the desktop size
// and refresh rate in the shared variables below, and open_fullscreen replaces them once its
// window exists. The callbacks, pointer scaling and cursors work on game_window, so they come
// after it is opened. The cursor pointers outlast one call: they are filled on first use and
// emptied by free_cursors.
GLFWwindow* game_window = nullptr;
float screen_width = 0, screen_height = 0;
double refresh_rate = 60;

static GLFWcursor* arrow_cursor = nullptr;
static GLFWcursor* hand_cursor = nullptr;

// ---- choices -------------------------------------------------------------

void windowed_size(int desk_w, int desk_h, float factor, int* w, int* h)
{
    const vec2 base = virtual_resolutions[0];
    float k = factor;
    // With factor 2, a 1920 x 1080 desktop holds 960 x 640, so k stays 2. A 900 x 700 one does
    // not: 900 / 480 gives 1 and 700 / 320 gives 2, and the smaller keeps both sides inside. An
    // unknown desktop (0 x 0) gives 0, raised to 1 below.
    if (desk_w < factor * base.x || desk_h < factor * base.y)
        k = fminf(floorf(desk_w / base.x), floorf(desk_h / base.y));
    // A desktop smaller than 480 x 320 still gets a window the game can
    // draw into; the window manager crops it.
    if (k < 1)
        k = 1;
    *w = (int)(k * base.x);
    *h = (int)(k * base.y);
}

int choose_fullscreen_mode(const video_mode* modes, int n, int desk_w, int desk_h)
{
    // open_game_window passes 0 x 0 when the monitor reports no mode; the aspect below would then
    // divide by zero.
    if (desk_w <= 0 || desk_h <= 0)
        return -1;
    float aspect = (float)desk_w / (float)desk_h;
    int best = -1;
    float best_score = 0;
    for (int i = 0; i < n; i++) {
        const video_mode& m = modes[i];
        if (m.red_bits != 8 || m.green_bits != 8 || m.blue_bits != 8 || m.width <= 0 || m.height <= 0)
            continue;
        // On a 1920 x 1080 desktop (1.778), 1366 x 768 (1.779) passes and 1680 x 1050 (1.6) is
        // refused.
        if (fabsf((float)m.width / (float)m.height - aspect) >= 0.1f)
            continue;
        float score;
        best_virtual_resolution((float)m.width, (float)m.height, (float)desk_w, (float)desk_h, &score);
        // A lower score is the better fit; best < 0 lets the first qualifying mode in whatever its
        // score.
        if (best < 0 || score <= best_score) {
            best = i;
            best_score = score;
        }
    }
    return best;
}

// The factor does not grow steadily with height: for layout 3, a height of 600 gives 1, 768 gives
// 0.5 and 1080 gives 2/3.
float board_scale_for(int virtual_index, float screen_h)
{
    if (virtual_index != 3)
        return 1.0f;
    if (screen_h >= 900)
        return 2.0f / 3.0f;
    if (screen_h > 600)
        return 0.5f;
    return 1.0f;
}

// ---- window --------------------------------------------------------------

static void colour_hints()
{
    // GLFW keeps hints from one window to the next, so a full-screen attempt's refresh rate would
    // otherwise linger.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RED_BITS, 8);
    glfwWindowHint(GLFW_GREEN_BITS, 8);
    glfwWindowHint(GLFW_BLUE_BITS, 8);
    glfwWindowHint(GLFW_ALPHA_BITS, 8);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_AUX_BUFFERS, 1);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
}

static GLFWwindow* open_fullscreen(GLFWmonitor* monitor, int desk_w, int desk_h, int* index)
{
    int count = 0;
    const GLFWvidmode* list = glfwGetVideoModes(monitor, &count);
    if (!list || count < 1)
        return nullptr;
    // The list belongs to GLFW; the copy puts it in the GLFW-free type that choose_fullscreen_mode
    // takes.
    video_mode* modes = new video_mode[count];
    for (int i = 0; i < count; i++)
        modes[i] = {list[i].width, list[i].height, list[i].redBits, list[i].greenBits,
                    list[i].blueBits, list[i].refreshRate};
    int pick = choose_fullscreen_mode(modes, count, desk_w, desk_h);
    video_mode m = pick >= 0 ? modes[pick] : video_mode{};
    delete[] modes;
    if (pick < 0)
        return nullptr;

    // Must precede the refresh hint, since it resets every hint.
    colour_hints();
    if (m.refresh > 0)
        glfwWindowHint(GLFW_REFRESH_RATE, m.refresh);
    GLFWwindow* w = glfwCreateWindow(m.width, m.height, "Quorrin", monitor, nullptr);
    // Up to here neither index nor the shared sizes have changed, so the caller can fall back to a
    // window with the desktop's values intact.
    if (!w)
        return nullptr;
    *index = best_virtual_resolution((float)m.width, (float)m.height, (float)desk_w, (float)desk_h);
    screen_width = (float)m.width;
    screen_height = (float)m.height;
    if (m.refresh > 0)
        refresh_rate = m.refresh;
    return w;
}

int open_game_window(float window_factor)
{
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* desk = monitor ? glfwGetVideoMode(monitor) : nullptr;
    int desk_w = desk ? desk->width : 0, desk_h = desk ? desk->height : 0;
    screen_width = (float)desk_w;
    screen_height = (float)desk_h;
    refresh_rate = desk && desk->refreshRate > 0 ? desk->refreshRate : 60;

    int index = 0;
    game_window = nullptr;
    if (run_fullscreen() && monitor)
        game_window = open_fullscreen(monitor, desk_w, desk_h, &index);
    // Reached when a window was asked for, and also when full screen found no monitor or mode, or
    // failed to open.
    if (!game_window) {
        int w, h;
        windowed_size(desk_w, desk_h, window_factor, &w, &h);
        colour_hints();
        game_window = glfwCreateWindow(w, h, "Quorrin", nullptr, nullptr);
        if (!game_window)
            fatal_error("Initialization failed. The game cannot run. (glfwOpenWindow)");
        index = 0;
    }
    // GLEW's start-up and the swap interval in init_platform need a current context.
    glfwMakeContextCurrent(game_window);
    glfwSetInputMode(game_window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
    glfwSetWindowTitle(game_window, "Quorrin");
    return index;
}

static void framebuffer_size_changed(GLFWwindow*, int w, int h)
{
    on_window_size(w, h);
    request_redraw();
}

// The window system lost the window's contents (it was uncovered, say) and
// the game skips drawing frames in which nothing changed: draw again.
static void window_refresh(GLFWwindow*)
{
    request_redraw();
}


static void window_left()
{
    // Held keys are dropped even while input is detached; only the hook depends on attached input.
    // Losing focus and being iconified both lead here, so one minimise may run this twice.
    forget_held_keys();
    if (focus_lost_hook && input_attached())
        focus_lost_hook();
}

void window_focus_changed(bool focused)
{
    request_redraw();
    if (!focused)
        window_left();
}

void window_iconified(bool iconified)
{
    request_redraw();
    if (iconified)
        window_left();
}

static void focus_changed(GLFWwindow*, int focused)
{
    window_focus_changed(focused != 0);
}

static void iconify_changed(GLFWwindow*, int iconified)
{
    window_iconified(iconified != 0);
}

static void window_closing(GLFWwindow*)
{
    // Let the window close; the loop ends after this frame.
    quit_requested = true;
}

void install_window_callbacks()
{
    glfwSetFramebufferSizeCallback(game_window, framebuffer_size_changed);
    glfwSetWindowCloseCallback(game_window, window_closing);
    glfwSetWindowRefreshCallback(game_window, window_refresh);
    glfwSetWindowFocusCallback(game_window, focus_changed);
    glfwSetWindowIconifyCallback(game_window, iconify_changed);
    int w = 0, h = 0;
    glfwGetFramebufferSize(game_window, &w, &h);
    // Called directly, without a redraw request: the first frames after begin_frames are drawn
    // anyway.
    on_window_size(w, h);
}

void window_to_framebuffer(double* x, double* y)
{
    int ww = 0, wh = 0, fw = 0, fh = 0;
    glfwGetWindowSize(game_window, &ww, &wh);
    glfwGetFramebufferSize(game_window, &fw, &fh);
    // A zero window size leaves the position unscaled instead of dividing by zero. For an 800 x
    // 600 window with a 1600 x 1200 framebuffer, (100, 50) becomes (200, 100).
    if (ww > 0 && wh > 0) {
        *x *= (double)fw / ww;
        *y *= (double)fh / wh;
    }
}

static void set_cursor(GLFWcursor** slot, int shape)
{
    if (!game_window)
        return;
    // Created once per shape and then reused. If creation fails the slot stays null, GLFW shows
    // its default arrow, and the next call tries again.
    if (!*slot)
        *slot = glfwCreateStandardCursor(shape);
    glfwSetCursor(game_window, *slot);
}

void set_arrow_cursor()
{
    set_cursor(&arrow_cursor, GLFW_ARROW_CURSOR);
}

void set_hand_cursor()
{
    set_cursor(&hand_cursor, GLFW_HAND_CURSOR);
}

void free_cursors()
{
    if (arrow_cursor)
        glfwDestroyCursor(arrow_cursor);
    if (hand_cursor)
        glfwDestroyCursor(hand_cursor);
    // Null slots make set_cursor create the shapes anew after a restart, and make a second call
    // here harmless.
    arrow_cursor = hand_cursor = nullptr;
}
