// Input dispatch: the four GLFW input callbacks, turned into calls of the
// top screen's handlers in virtual pixels, and passed on to the overlay
// (the widget layer) when the screen does not take them.
//
// Key codes: a typed character arrives as its positive code; a special key
// as 256 minus its GLFW 2 key code (Escape -1, F1..F25 -2..-26, Up -27,
// Down -28, Left -29, Right -30, Tab -37, Enter -38, Backspace -39,
// Insert -40, Delete -41, ... Menu -69). Only presses are delivered, and
// a held key types its character once.
#pragma once

// Sets the four GLFW input callbacks to the dispatchers below, or to none.
// Transitions detach at their start and attach again at their end, so
// events in between are lost.
void attach_input();
void detach_input();
bool input_attached();

// The game's code for a GLFW 3 key, or 0 when it is not one of GLFW 2's
// special keys (ordinary keys arrive as characters instead).
int special_key_code(int glfw_key);

// The dispatchers, as the GLFW callbacks call them. Pointer positions are
// in window coordinates, as GLFW reports them.
void dispatch_char(unsigned codepoint);
// mods: GLFW's modifier bits reported with the key.
void dispatch_key(int glfw_key, int action, int mods = 0);
void dispatch_pointer(double x, double y);
void dispatch_button(int button, int action);

// The keys held while a key is delivered, as bits: Shift, Control and Alt
// as GLFW reports them with the key or as their own presses left them, and
// Space (which GLFW does not count as a modifier; the board takes Space
// held with an arrow as Shift for players whose Shift is awkward).
// Control with a letter arrives as that letter's control character
// (Ctrl+Z is 26), as GLFW types no character then.
enum { key_mod_shift = 1, key_mod_ctrl = 2, key_mod_alt = 4, key_mod_space = 8 };
int key_modifiers();
// The window lost the focus: the releases of keys held now go elsewhere.
void forget_held_keys();

// Delivers the current pointer position once through the pointer
// dispatcher, so hovering is right at once after a transition.
void deliver_pointer_now();

// Where the pointer is now, in window coordinates: GLFW's reading, or the
// source a test installed (tests share one X server, whose single pointer
// other tests running at the same time would move). nullptr restores GLFW.
void pointer_position(double* x, double* y);
void set_pointer_source(void (*source)(double* x, double* y));
