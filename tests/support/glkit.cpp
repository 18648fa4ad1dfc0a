// The window kit (described in glkit.h).
//
//   session   the kit's own window, closing any session
//   monitors  private X servers of a given size
//   time      the hand clock, frames
//   input     GLFW's callbacks called as GLFW would
//   pixels    read-back from the framebuffer
#include "glkit.h"

#include "gfx/image.h"
#include "gfx/pixmap.h"
#include "gfx/vres.h"
#include "platform/platform.h"
#include "testkit.h"

// gtest before Xlib, whose macros (None, Bool) would break its templates.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <X11/Xlib.h>
#include <png.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

kit_session session;

// The session's window now; none without a session.
GLFWwindow* session_window()
{
    return session.window ? *session.window : nullptr;
}

static double hand_now = 1000.0;

double hand_clock()
{
    return hand_now;
}

// The pointer as the tests moved it, in window coordinates.
static double pointer_x = 0, pointer_y = 0;

void harness_pointer(double* x, double* y)
{
    *x = pointer_x;
    *y = pointer_y;
}

// ---- session ---------------------------------------------------------------

// An X server resets itself when its last client leaves, and refuses new
// connections for a moment while it does; a window closing at the end of
// one test would then make the next test's glfwInit fail. One connection
// kept open for the whole test program prevents the reset. It may itself
// meet a reset begun by an earlier client, so it tries again for a few
// seconds.
void keep_display_alive()
{
    static Display* keeper = nullptr;
    for (int i = 0; i < 100 && !keeper; i++) {
        keeper = XOpenDisplay(nullptr);
        if (!keeper)
            sleep_seconds(0.05);
    }
}

static GLFWwindow* own_window = nullptr;
static void (*own_draw)() = nullptr;
static void (*own_update)() = nullptr;

static void draw_own()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    if (own_draw)
        own_draw();
}

static void own_frame()
{
    if (own_update)
        own_update();
    draw_own();
    glfwSwapBuffers(own_window);
    glfwPollEvents();
}

static void close_own()
{
    if (own_window)
        glfwDestroyWindow(own_window);
    own_window = nullptr;
    glfwTerminate();
    own_draw = nullptr;
    own_update = nullptr;
}

void harness_close()
{
    pointer_x = pointer_y = 0;
    if (!session.close)
        return;
    session.close();
    session = {};
    set_clock_source(nullptr);
}

void open_window(const window_layout& l, void (*draw)(), void (*update)())
{
    harness_close();
    keep_display_alive();
    error_dialogs = false;
    if (glfwInit() != GLFW_TRUE) {
        ADD_FAILURE() << "glfwInit failed on " << (getenv("DISPLAY") ? getenv("DISPLAY") : "no display");
        return;
    }
    // The colour the game asks for: 8 bits a channel, no depth or stencil.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RED_BITS, 8);
    glfwWindowHint(GLFW_GREEN_BITS, 8);
    glfwWindowHint(GLFW_BLUE_BITS, 8);
    glfwWindowHint(GLFW_ALPHA_BITS, 8);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    GLFWmonitor* monitor = l.full_screen ? glfwGetPrimaryMonitor() : nullptr;
    own_window = glfwCreateWindow(l.width, l.height, "Quorrin tests", monitor, nullptr);
    if (!own_window) {
        ADD_FAILURE() << "no window of " << l.width << " x " << l.height;
        glfwTerminate();
        return;
    }
    glfwMakeContextCurrent(own_window);
    if (glewInit() != GLEW_OK)
        ADD_FAILURE() << "glewInit failed";
    // As start-up does: exact-size textures where the driver has them.
    pad_textures = !GLEW_ARB_texture_non_power_of_two;
    glfwSwapInterval(0);
    set_virtual_resolution(l.virtual_index);
    int w = 0, h = 0;
    glfwGetFramebufferSize(own_window, &w, &h);
    on_window_size(w, h);
    // The drawing state the game's frames rely on.
    glClearColor(0, 0, 0, 1);
    glEnable(GL_BLEND);
    glEnable(GL_LINE_SMOOTH);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    own_draw = draw;
    own_update = update;
    set_clock_source(hand_clock);
    session = {&own_window, own_frame, draw_own, close_own};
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

// ---- time ------------------------------------------------------------------

void step(int n, double dt)
{
    for (int i = 0; i < n; i++) {
        hand_now += dt;
        if (session.frame)
            session.frame();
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
    GLFWcharfun f = glfwSetCharCallback(session_window(), nullptr);
    glfwSetCharCallback(session_window(), f);
    if (f)
        f(session_window(), codepoint);
}

void send_key(int glfw_key, int action)
{
    GLFWkeyfun f = glfwSetKeyCallback(session_window(), nullptr);
    glfwSetKeyCallback(session_window(), f);
    if (f)
        f(session_window(), glfw_key, 0, action, 0);
}

void move_pointer(float x, float y, bool window_coords)
{
    double wx = x, wy = y;
    if (!window_coords) {
        vec2 p = from_virtual(x, y);
        // Framebuffer pixels back to window coordinates.
        int ww, wh, fw, fh;
        glfwGetWindowSize(session_window(), &ww, &wh);
        glfwGetFramebufferSize(session_window(), &fw, &fh);
        wx = fw > 0 ? p.x * ww / fw : p.x;
        wy = fh > 0 ? p.y * wh / fh : p.y;
    }
    pointer_x = wx;
    pointer_y = wy;
    GLFWcursorposfun f = glfwSetCursorPosCallback(session_window(), nullptr);
    glfwSetCursorPosCallback(session_window(), f);
    if (f)
        f(session_window(), wx, wy);
}

static void button(int b, int action)
{
    GLFWmousebuttonfun f = glfwSetMouseButtonCallback(session_window(), nullptr);
    glfwSetMouseButtonCallback(session_window(), f);
    if (f)
        f(session_window(), b, action, 0);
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
    glfwGetFramebufferSize(session_window(), &fw, &fh);
    if (session.draw)
        session.draw();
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
    if (session.draw)
        session.draw();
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
