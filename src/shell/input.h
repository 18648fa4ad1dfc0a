// Input dispatch: the four GLFW input callbacks, turned into calls of the
// top screen's handlers in virtual pixels, and passed on to the overlay
// (the widget layer) when the screen does not take them.
//
// The game's key codes are those of ui/keys.h. Only presses are delivered,
// and a held key types its character once.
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

// The keys held while a key is delivered (ui/keys.h's bits): Shift,
// Control and Alt as GLFW reports them with the key or as their own presses
// left them, and Space. Start-up installs it as key_modifier_source.
int held_modifiers();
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
