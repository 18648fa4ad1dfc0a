// Input dispatch (described in input.h). Every event goes to the top
// screen first and, when it is not handled there, to the overlay; pointer
// moves always reach both. Any event may change the picture (a hover, a
// press, a drag), so each one asks the loop to draw the next frame.
#include "shell/input.h"

#include "gfx/vres.h"
#include "shell/loop.h"
#include "shell/window.h"
#include "ui/keys.h"
#include "ui/screen.h"

#include <GLFW/glfw3.h>
#include <initializer_list>

static bool attached = false;
static void (*pointer_source)(double*, double*) = nullptr;

void pointer_position(double* x, double* y)
{
    *x = *y = 0;
    if (pointer_source)
        pointer_source(x, y);
    else if (game_window)
        glfwGetCursorPos(game_window, x, y);
}

void set_pointer_source(void (*source)(double* x, double* y))
{
    pointer_source = source;
}

// The pointer in virtual pixels, from window coordinates.
static vec2 virtual_pointer(double x, double y)
{
    window_to_framebuffer(&x, &y);
    return to_virtual((float)x, (float)y);
}

static void send_key(int code)
{
    screen* top = top_screen();
    if (top && top->key && top->key(code))
        return;
    if (overlay_screen && overlay_screen->key)
        overlay_screen->key(code);
}

// GLFW 3 types a held key's character again at every repeat of the key;
// the game takes one character per press. Each character follows the key
// event that typed it, so a character after a repeat is a repeat.
static bool key_repeating = false;

void dispatch_char(unsigned codepoint)
{
    request_redraw();
    if (key_repeating)
        return;
    send_key((int)codepoint);
}

// The modifier keys and Space as their own presses and releases left them.
static int held_keys = 0;
// And GLFW's report with the key being delivered.
static int reported_mods = 0;

static int held_bit(int glfw_key)
{
    switch (glfw_key) {
    case GLFW_KEY_LEFT_SHIFT: case GLFW_KEY_RIGHT_SHIFT: return key_mod_shift;
    case GLFW_KEY_LEFT_CONTROL: case GLFW_KEY_RIGHT_CONTROL: return key_mod_ctrl;
    case GLFW_KEY_LEFT_ALT: case GLFW_KEY_RIGHT_ALT: return key_mod_alt;
    case GLFW_KEY_SPACE: return key_mod_space;
    default: return 0;
    }
}

int held_modifiers()
{
    int m = held_keys;
    if (reported_mods & GLFW_MOD_SHIFT)
        m |= key_mod_shift;
    if (reported_mods & GLFW_MOD_CONTROL)
        m |= key_mod_ctrl;
    if (reported_mods & GLFW_MOD_ALT)
        m |= key_mod_alt;
    return m;
}

void forget_held_keys()
{
    held_keys = 0;
    reported_mods = 0;
}

void dispatch_key(int glfw_key, int action, int mods)
{
    request_redraw();
    key_repeating = action == GLFW_REPEAT;
    reported_mods = mods;
    if (int bit = held_bit(glfw_key)) {
        if (action == GLFW_RELEASE)
            held_keys &= ~bit;
        else
            held_keys |= bit;
    }
    if (action != GLFW_PRESS)
        return;
    int code = special_key_code(glfw_key);
    int m = held_modifiers();
    // GLFW types no character while Control (or Alt) is held.
    if (code == 0 && glfw_key >= GLFW_KEY_A && glfw_key <= GLFW_KEY_Z && (m & key_mod_ctrl) &&
        !(m & key_mod_alt))
        code = glfw_key - GLFW_KEY_A + 1;
    if (code != 0)
        send_key(code);
}

void dispatch_pointer(double x, double y)
{
    request_redraw();
    vec2 p = virtual_pointer(x, y);
    screen* top = top_screen();
    if (top && top->mouse_move)
        top->mouse_move(p.x, p.y);
    if (overlay_screen && overlay_screen->mouse_move)
        overlay_screen->mouse_move(p.x, p.y);
}

typedef bool (*button_handler)(float, float);

void dispatch_button(int button, int action)
{
    request_redraw();
    if (button != GLFW_MOUSE_BUTTON_LEFT && button != GLFW_MOUSE_BUTTON_RIGHT)
        return;
    // The position at the moment of dispatch, as the game always read it.
    double x, y;
    pointer_position(&x, &y);
    vec2 p = virtual_pointer(x, y);

    bool press = action == GLFW_PRESS;
    button_handler screen::*slot;
    if (button == GLFW_MOUSE_BUTTON_LEFT)
        slot = press ? &screen::lbutton_down : &screen::lbutton_up;
    else
        slot = press ? &screen::rbutton_down : &screen::rbutton_up;

    screen* top = top_screen();
    if (top && top->*slot && (top->*slot)(p.x, p.y))
        return;
    if (overlay_screen && overlay_screen->*slot)
        (overlay_screen->*slot)(p.x, p.y);
}

void deliver_pointer_now()
{
    double x, y;
    pointer_position(&x, &y);
    dispatch_pointer(x, y);
}

// ---- the GLFW callbacks ----------------------------------------------------

static void char_callback(GLFWwindow*, unsigned codepoint)
{
    dispatch_char(codepoint);
}

static void key_callback(GLFWwindow*, int key, int scancode, int action, int mods)
{
    dispatch_key(key, action, mods);
}

static void cursor_callback(GLFWwindow*, double x, double y)
{
    dispatch_pointer(x, y);
}

static void button_callback(GLFWwindow*, int button, int action, int mods)
{
    dispatch_button(button, action);
}

void attach_input()
{
    attached = true;
    // Keys let go while input was detached sent their releases nowhere:
    // what is held now is read afresh.
    forget_held_keys();
    if (!game_window)
        return;
    for (int k : {GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT, GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL,
                  GLFW_KEY_LEFT_ALT, GLFW_KEY_RIGHT_ALT, GLFW_KEY_SPACE})
        if (glfwGetKey(game_window, k) == GLFW_PRESS)
            held_keys |= held_bit(k);
    glfwSetCharCallback(game_window, char_callback);
    glfwSetKeyCallback(game_window, key_callback);
    glfwSetCursorPosCallback(game_window, cursor_callback);
    glfwSetMouseButtonCallback(game_window, button_callback);
}

void detach_input()
{
    attached = false;
    if (!game_window)
        return;
    glfwSetCharCallback(game_window, nullptr);
    glfwSetKeyCallback(game_window, nullptr);
    glfwSetCursorPosCallback(game_window, nullptr);
    glfwSetMouseButtonCallback(game_window, nullptr);
}

bool input_attached()
{
    return attached;
}
