// The screen record and the screen stack with its fading transitions.
//
// Every screen of the game is one static `screen` record. Only the top of
// the stack is drawn and gets input; above it sits the overlay (the widget
// layer, src/ui/widget_layer.h), which draws the widgets and the fade and
// gets the input the top screen did not take. Every change of screen fades
// to black and back over a few tenths of a second, with input detached
// meanwhile; a change asked for while one is running is ignored.
#pragma once

#include "core/vec.h"

// Any slot may be null: it is skipped, and an input slot then counts as
// not handled. Input handlers return true when they handled the event.
// Coordinates are virtual pixels, origin bottom-left, y up.
struct screen {
    void (*enter)();                      // transitions: the screen became the top
    void (*leave)();                      // transitions: it stops being the top
    void (*draw)();                       // main loop: every frame while on top
    bool (*lbutton_down)(float x, float y); // input dispatch
    bool (*lbutton_up)(float x, float y);
    bool (*rbutton_down)(float x, float y);
    bool (*rbutton_up)(float x, float y);
    bool (*key)(int code);                // a character (> 0) or special key (< 0)
    void (*mouse_move)(float x, float y); // input dispatch: the pointer moved
};

// Cover the top screen with s (fade out 0.5 s, fade in 0.35 s).
void push_screen(screen* s);
// Put s in the top screen's place (0.35 s out, 0.35 s in).
void replace_screen(screen* s);
// Remove the top screen (0.5 s out, 0.5 s in); the last one ends the game.
void pop_screen();
// The top of the stack, or null when it is empty.
screen* top_screen();
// How many screens the stack holds.
int screen_count();
// True from the start of a push, replace or pop until its fade-in ends.
bool screen_transition_running();

// Shutdown: empties the stack without calling any leave, and forgets any
// transition (its tweens are cleared by the tween shutdown).
void clear_screens();

// Set by the modes that have a "Pause" button while they are on screen:
// called when the window loses the focus or is minimised while input is
// attached (a fade swallows it like any event). Null elsewhere.
extern void (*focus_lost_hook)();

// What a transition does to input: detached at its start, attached again
// at its end, and the pointer's place delivered at once so hovering is right.
// The shell installs its input dispatch here when the window opens; a
// program without a window leaves them null and transitions skip them.
struct screen_input_hooks {
    void (*attach)();
    void (*detach)();
    void (*deliver_pointer)();
};
extern screen_input_hooks screen_input;

// The overlay record drawn above every screen; start-up installs the
// widget layer here.
extern screen* overlay_screen;

// Colour of the full-screen quad the overlay draws over everything while
// its alpha is not 0. Start-up sets it to opaque black, so the first screen
// fades in from black.
extern vec4 fade_colour;
