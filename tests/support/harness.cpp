// The test harness (described in harness.h).
#include "harness.h"

#include "core/state.h"
#include "testkit.h"

#include "gfx/pixmap.h"
#include "gfx/vres.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/loop.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "ui/screen.h"

#include <GLFW/glfw3.h>
#include <X11/Xlib.h>
#include <png.h>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

bool harness_fullscreen = false;

static double hand_now = 1000.0;
static bool open_now = false;
static bool full = false;
static std::string folder;

static double hand_clock()
{
    return hand_now;
}

// The pointer as the tests moved it, in window coordinates.
static double pointer_x = 0, pointer_y = 0;
static void hand_pointer(double* x, double* y)
{
    *x = pointer_x;
    *y = pointer_y;
}

// An X server resets itself when its last client leaves, and refuses new
// connections for a moment while it does; the game's window closing at
// the end of one test would then make the next test's glfwInit fail. One
// connection kept open for the whole test program prevents the reset. It
// may itself meet a reset begun by an earlier client, so it tries again
// for a few seconds.
void keep_display_alive()
{
    static Display* keeper = nullptr;
    for (int i = 0; i < 100 && !keeper; i++) {
        keeper = XOpenDisplay(nullptr);
        if (!keeper)
            sleep_seconds(0.05);
    }
}

void harness_open(bool full_startup, screen* first)
{
    if (open_now)
        harness_close();
    keep_display_alive();
    error_dialogs = false;
    folder = make_temp_folder("harness");
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    // OpenAL on its null device, unless the test chose another backend.
    setenv("ALSOFT_DRIVERS", "null", 0);
    set_clock_source(hand_clock);
    set_pointer_source(hand_pointer);
    pointer_x = pointer_y = 0;
    fullscreen_setting = harness_fullscreen;
    restart_requested = false;
    full = full_startup;
    if (full) {
        start_game(first);
    } else {
        init_platform(virtual_resolutions, 2.0f);
        if (first)
            push_screen(first);
    }
    begin_frames();
    open_now = true;
}

// ---- monitors ----------------------------------------------------------------

static pid_t monitor_server = -1;
static std::string own_display;

bool harness_monitor(int width, int height, bool gl)
{
    harness_end_monitor();
    keep_display_alive(); // the test program's own display, kept for later
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    // The server writes its display number to the pipe once it accepts
    // connections (-displayfd); it picks a free number itself.
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                          "-nolisten", "tcp", "-noreset",
                          gl ? nullptr : "-extension", "GLX", nullptr};
    posix_spawn_file_actions_t acts;
    posix_spawn_file_actions_init(&acts);
    posix_spawn_file_actions_addclose(&acts, fds[0]);
    posix_spawn_file_actions_addopen(&acts, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int rc = posix_spawnp(&pid, "Xvfb", &acts, nullptr, (char* const*)argv, environ);
    posix_spawn_file_actions_destroy(&acts);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return false;
    }
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return false;
    }
    monitor_server = pid;
    const char* d = getenv("DISPLAY");
    own_display = d ? d : "";
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

void harness_end_monitor()
{
    if (monitor_server < 0)
        return;
    harness_close();
    kill(monitor_server, SIGTERM);
    waitpid(monitor_server, nullptr, 0);
    monitor_server = -1;
    if (own_display.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", own_display.c_str(), 1);
}

void harness_close()
{
    if (!open_now)
        return;
    shut_down_game();
    set_clock_source(nullptr);
    set_pointer_source(nullptr);
    open_now = false;
}

const std::string& harness_folder()
{
    return folder;
}

void step(int n, double dt)
{
    for (int i = 0; i < n; i++) {
        hand_now += dt;
        run_frame();
    }
}

void step_seconds(double seconds, double dt)
{
    // Whole frames, with a little slack so rounding does not drop one.
    int n = (int)(seconds / dt + 0.5);
    step(n, dt);
}

double harness_time()
{
    return hand_now;
}

// ---- input -----------------------------------------------------------------
// Each helper asks GLFW which callback is installed (setting a new one
// returns the old) and puts it straight back, then calls it as GLFW would.

void send_char(unsigned codepoint)
{
    GLFWcharfun f = glfwSetCharCallback(game_window, nullptr);
    glfwSetCharCallback(game_window, f);
    if (f)
        f(game_window, codepoint);
}

void send_key(int glfw_key, int action)
{
    GLFWkeyfun f = glfwSetKeyCallback(game_window, nullptr);
    glfwSetKeyCallback(game_window, f);
    if (f)
        f(game_window, glfw_key, 0, action, 0);
}

void move_pointer(float x, float y, bool window_coords)
{
    double wx = x, wy = y;
    if (!window_coords) {
        vec2 p = from_virtual(x, y);
        // Framebuffer pixels back to window coordinates.
        int ww, wh, fw, fh;
        glfwGetWindowSize(game_window, &ww, &wh);
        glfwGetFramebufferSize(game_window, &fw, &fh);
        wx = fw > 0 ? p.x * ww / fw : p.x;
        wy = fh > 0 ? p.y * wh / fh : p.y;
    }
    pointer_x = wx;
    pointer_y = wy;
    GLFWcursorposfun f = glfwSetCursorPosCallback(game_window, nullptr);
    glfwSetCursorPosCallback(game_window, f);
    if (f)
        f(game_window, wx, wy);
}

static void button(int b, int action)
{
    GLFWmousebuttonfun f = glfwSetMouseButtonCallback(game_window, nullptr);
    glfwSetMouseButtonCallback(game_window, f);
    if (f)
        f(game_window, b, action, 0);
}

void press_button(int b)
{
    button(b, GLFW_PRESS);
}

void release_button(int b)
{
    button(b, GLFW_RELEASE);
}

void click(float x, float y, int b)
{
    move_pointer(x, y);
    press_button(b);
    release_button(b);
}

// ---- pixels ----------------------------------------------------------------

std::vector<uint8_t> read_pixels(int* w, int* h)
{
    int fw = 0, fh = 0;
    glfwGetFramebufferSize(game_window, &fw, &fh);
    draw_frame();
    glFinish();
    std::vector<uint8_t> px((size_t)fw * fh * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, fw, fh, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    if (w)
        *w = fw;
    if (h)
        *h = fh;
    return px;
}

void copy_framebuffer(framebuffer_copy& f)
{
    f.pixels = read_pixels(&f.width, &f.height);
}

rgba framebuffer_copy::px(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {0, 0, 0, 0};
    const uint8_t* p = &pixels[((size_t)y * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

rgba read_pixel(int x, int y)
{
    draw_frame();
    glFinish();
    rgba p = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
    return p;
}

rgba read_virtual_pixel(float x, float y)
{
    // The centre of the framebuffer pixel under the virtual point.
    int px = (int)(viewport_x + x * viewport_width / virtual_width);
    int py = (int)(viewport_y + y * viewport_height / virtual_height);
    return read_pixel(px, py);
}

bool save_framebuffer_png(const std::vector<uint8_t>& pixels, int width, int height, const std::string& path)
{
    FILE* out = fopen(path.c_str(), "wb");
    if (!out)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The framebuffer's rows run bottom-up; a PNG's top-down.
    for (int y = height - 1; y >= 0; y--)
        png_write_row(png, (png_const_bytep)&pixels[(size_t)y * width * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    fclose(out);
    return true;
}

rgba atlas_texel(int col, int row, float u, float v)
{
    static pixmap atlas_pm;
    if (!atlas_pm.pixels) {
        std::string path = std::string(binary_dir()) + "/img/tiles.png";
        if (decode_png(path.c_str(), atlas_pm) < 0)
            return {0, 0, 0, 0};
    }
    uint32_t x = (uint32_t)(col * 48 + u * 47.99f), y = (uint32_t)(row * 48 + v * 47.99f);
    const unsigned char* p = atlas_pm.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

int colour_distance(rgba a, rgba b)
{
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}
