// The keys as every screen sees them: the game's key codes, and which
// modifier keys are held while a key is delivered.
//
// A typed character arrives as its positive code; a special key as 256
// minus its GLFW 2 key code (Escape -1, F1..F25 -2..-26, Up -27, Down -28,
// Left -29, Right -30, Tab -37, Enter -38, Backspace -39, Insert -40,
// Delete -41, ... keypad Enter -62, ... Menu -69). Control with a letter
// arrives as that letter's control character (Ctrl+Z is 26), as GLFW
// types no character then.
#pragma once

enum {
    key_escape = -1,
    key_f1 = -2,
    key_up = -27,
    key_down = -28,
    key_left = -29,
    key_right = -30,
    key_tab = -37,
    key_enter = -38,
    key_backspace = -39,
    key_pad_enter = -62,
    key_space = ' ',
    key_ctrl_z = 26,
};

// The keys held while a key is delivered, as bits: Shift, Control and Alt,
// and Space (which the window system does not count as a modifier; the
// board takes Space held with an arrow as Shift for players whose Shift is
// awkward).
enum { key_mod_shift = 1, key_mod_ctrl = 2, key_mod_alt = 4, key_mod_space = 8 };
int key_modifiers();

// Where key_modifiers reads them: the shell's input dispatch, which tracks
// the presses, installs itself here when the window opens. Null (nothing
// held) in a program without a window.
extern int (*key_modifier_source)();
