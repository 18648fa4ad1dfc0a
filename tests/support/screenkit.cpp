// The screens kit (described in screenkit.h).
#include "screenkit.h"

#include "core/state.h"
#include "gfx/vres.h"
#include "sched/sched.h"
#include "tween/tween.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/widget_layer.h"

#include <GLFW/glfw3.h>

static void update()
{
    // While the running bit is clear, neither the scheduler nor the tweens advance. Otherwise the
    // tick's result is the time step given to the tweens.
    if (!(game_state & state_running))
        return;
    update_tweens(tick_scheduler());
}

static void draw()
{
    // The overlay is drawn second, so that it lies over the top screen.
    screen* top = top_screen();
    if (top && top->draw)
        top->draw();
    if (overlay_screen && overlay_screen->draw)
        overlay_screen->draw();
}

// ---- input -------------------------------------------------------------------

static void send_code(int code)
{
    // The overlay gets the code only when the top screen has no key handler or its handler returns
    // false.
    screen* top = top_screen();
    if (top && top->key && top->key(code))
        return;
    if (overlay_screen && overlay_screen->key)
        overlay_screen->key(code);
}

// The modifier keys and Space, as their presses and releases left them.
static int held = 0;

static int held_now()
{
    return held;
}

static int held_bit(int key)
{
    // The left and right key of a pair share one bit. Keys outside this list give 0, which on_key
    // takes as nothing to record.
    switch (key) {
    case GLFW_KEY_LEFT_SHIFT: case GLFW_KEY_RIGHT_SHIFT: return key_mod_shift;
    case GLFW_KEY_LEFT_CONTROL: case GLFW_KEY_RIGHT_CONTROL: return key_mod_ctrl;
    case GLFW_KEY_LEFT_ALT: case GLFW_KEY_RIGHT_ALT: return key_mod_alt;
    case GLFW_KEY_SPACE: return key_mod_space;
    default: return 0;
    }
}

// The game's codes of the keys the kit's senders name (glkit.h's hkey_*
// that the widget layer reads); the shell's tests cover the whole table.
static int game_code(int key)
{
    // A result of 0 means that the key has no code here, and on_key then sends nothing. Typed
    // characters arrive through on_char instead.
    switch (key) {
    case GLFW_KEY_ESCAPE: return key_escape;
    case GLFW_KEY_ENTER: return key_enter;
    case GLFW_KEY_TAB: return key_tab;
    case GLFW_KEY_BACKSPACE: return key_backspace;
    case GLFW_KEY_RIGHT: return key_right;
    case GLFW_KEY_LEFT: return key_left;
    case GLFW_KEY_DOWN: return key_down;
    case GLFW_KEY_UP: return key_up;
    case GLFW_KEY_KP_ENTER: return key_pad_enter;
    default: return 0;
    }
}

static void on_char(GLFWwindow*, unsigned codepoint)
{
    send_code((int)codepoint);
}

static void on_key(GLFWwindow*, int key, int, int action, int)
{
    // The held bits are updated before the press test below, because releases must clear them. Key
    // repeats leave the bit set and send no code.
    if (int bit = held_bit(key))
        held = action == GLFW_RELEASE ? held & ~bit : held | bit;
    if (action != GLFW_PRESS)
        return;
    if (int code = game_code(key))
        send_code(code);
}

static vec2 pointer_now()
{
    // The pointer is scaled from window units to framebuffer pixels before to_virtual. With a
    // window 480 wide and a framebuffer 960 wide, x = 100 becomes 200. An empty window skips the
    // scaling and so the division by zero.
    double x, y;
    harness_pointer(&x, &y);
    int ww = 0, wh = 0, fw = 0, fh = 0;
    glfwGetWindowSize(session_window(), &ww, &wh);
    glfwGetFramebufferSize(session_window(), &fw, &fh);
    if (ww > 0 && wh > 0) {
        x *= (double)fw / ww;
        y *= (double)fh / wh;
    }
    return to_virtual((float)x, (float)y);
}

static void move_to(vec2 p)
{
    // A move has no handled result, so both the top screen and the overlay get it, unlike keys and
    // buttons.
    screen* top = top_screen();
    if (top && top->mouse_move)
        top->mouse_move(p.x, p.y);
    if (overlay_screen && overlay_screen->mouse_move)
        overlay_screen->mouse_move(p.x, p.y);
}

static void on_pointer(GLFWwindow*, double, double)
{
    // The callback's own coordinates are ignored. Reading the position through pointer_now gives
    // moves and clicks the same source and scaling.
    move_to(pointer_now());
}

static void on_button(GLFWwindow*, int button, int action, int)
{
    if (button != GLFW_MOUSE_BUTTON_LEFT && button != GLFW_MOUSE_BUTTON_RIGHT)
        return;
    bool press = action == GLFW_PRESS;
    // slot points to one of the four button members of screen, so the same lookup serves the top
    // screen and the overlay. A left press picks lbutton_down, for example; any action other than
    // a press picks the up handler.
    typedef bool (*handler)(float, float);
    handler screen::*slot;
    if (button == GLFW_MOUSE_BUTTON_LEFT)
        slot = press ? &screen::lbutton_down : &screen::lbutton_up;
    else
        slot = press ? &screen::rbutton_down : &screen::rbutton_up;
    vec2 p = pointer_now();
    screen* top = top_screen();
    // A null handler or one that returns false lets the button through to the overlay.
    if (top && top->*slot && (top->*slot)(p.x, p.y))
        return;
    if (overlay_screen && overlay_screen->*slot)
        (overlay_screen->*slot)(p.x, p.y);
}

static void attach()
{
    // Releases that came while input was detached were not seen, so the modifiers start from none
    // held.
    held = 0;
    glfwSetCharCallback(session_window(), on_char);
    glfwSetKeyCallback(session_window(), on_key);
    glfwSetCursorPosCallback(session_window(), on_pointer);
    glfwSetMouseButtonCallback(session_window(), on_button);
}

static void detach()
{
    // With no callbacks set, input sent until the next attach is dropped, not queued.
    glfwSetCharCallback(session_window(), nullptr);
    glfwSetKeyCallback(session_window(), nullptr);
    glfwSetCursorPosCallback(session_window(), nullptr);
    glfwSetMouseButtonCallback(session_window(), nullptr);
}

static void deliver_pointer()
{
    // Sends the current position as a move although the pointer did not stir, so a screen can
    // learn where it is.
    move_to(pointer_now());
}

// ---- session -----------------------------------------------------------------

static void (*close_window)() = nullptr;

static void close_screens()
{
    // The screens, tasks and tweens are cleared and the hooks into this file removed first; the
    // window's own close runs last.
    clear_tweens();
    clear_scheduler();
    clear_screens();
    clear_shown_widgets();
    screen_input = {};
    key_modifier_source = nullptr;
    overlay_screen = nullptr;
    close_window();
}

void open_screens(screen* first)
{
    open_window({}, draw, update);
    // Without a window nothing below is installed, and the session keeps the close it has.
    if (!session.window)
        return;
    // The session's own close is saved before close_screens takes its place, since close_screens
    // must call it at the end.
    close_window = session.close;
    session.close = close_screens;
    screen_input = {attach, detach, deliver_pointer};
    key_modifier_source = held_now;
    attach();
    fade_colour = {0, 0, 0, 1};
    install_widget_handlers();
    overlay_screen = &widget_layer;
    game_state = state_running;
    // The first screen is pushed last, when the input hooks, the overlay and the running state are
    // already in place.
    if (first)
        push_screen(first);
}

void request_redraw()
{
}
