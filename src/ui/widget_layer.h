// The widget layer: the overlay screen drawn above every screen. It draws
// the shown widgets and then the fade, and gets the input the top screen
// did not handle: Escape pops the top screen, a left press goes to the
// widgets under the pointer, pointer moves track the hovered widget or
// drive the one that captured the pointer, and Tab, Enter, Space, Left and
// Right work the widgets from the keyboard.
//
//   record      widget_layer, its key handler, the handlers start-up installs
//   state       shown_widgets, hovered_widget, pressed_widget, dragged_slider,
//               input_floor
//   hooks       click_hook, enter_hook, leave_hook
//   keyboard    focused_widget, set_widget_focus, focus_order,
//               move_widget_focus, the frame
//   focus       drop_widget_focus (every screen change), clear_shown_widgets
#pragma once

#include <set>
#include <vector>

#include "ui/screen.h"

struct widget;
struct slider;

// ---- record --------------------------------------------------------------
// The overlay record. Start-up installs it as overlay_screen with
// install_widget_handlers; its key slot is widget_layer_key. Its lbutton_up
// slot holds widget_release only while a widget has captured the pointer.
extern screen widget_layer;

// Escape (-1) pops the top screen. Tab (-37) moves the keyboard focus,
// backwards while Shift is held; Enter (-38), keypad Enter (-62) and
// Space (32) activate the focused widget, Left (-29) and Right (-30) nudge
// it (see keyboard below). Each counts as handled when it did something;
// every other key is not handled, and while a widget has captured the
// pointer only Escape is.
bool widget_layer_key(int code);

// Start-up (init_platform): the layer's lbutton_down and mouse_move slots.
void install_widget_handlers();

// The handlers, in the widget layer's record:
//   widget_press    lbutton_down: press() on every clickable shown widget
//                   under the pointer, in drawing order, until one takes it
//                   (press_handled, which is reported as handled). One that
//                   captures (press_captured) becomes pressed_widget, gets
//                   drag() at once, and the press goes on.
//   widget_release  lbutton_up while installed: release() on the captor,
//                   which then lets go. Handled.
//   widget_pointer_move  mouse_move: drag() on the captor if there is one
//                   (nothing is hovered meanwhile); else pointer_leave() on
//                   the hovered widget once the pointer is out of it, and
//                   pointer_enter() on each hoverable widget the pointer is
//                   in (the last in order stays hovered_widget).
bool widget_press(float x, float y);
bool widget_release(float x, float y);
void widget_pointer_move(float x, float y);

// widget_layer's draw: every shown widget, lowest depth first, then the
// keyboard focus's frame.
void draw_widgets();

// ---- state ---------------------------------------------------------------
// Sorted by depth, and widgets of equal depth by their address: a fixed
// order, so two overlapping widgets of one depth never swap from frame to
// frame.
struct widget_order {
    bool operator()(const widget* a, const widget* b) const;
};
extern std::set<widget*, widget_order> shown_widgets;

// The widget that last got pointer_enter, and the one holding the capture;
// cleared by every screen change.
extern widget* hovered_widget;
extern widget* pressed_widget;
// The slider whose knob follows the pointer (set by its press, cleared by
// its release).
extern slider* dragged_slider;

// Widgets drawn below this depth take no press, no hover and no focus: a
// question standing over its screen raises it to its own depth, so that
// nothing behind it can be worked until it is answered. Normally lower
// than any depth; shutdown puts it back.
constexpr float no_input_floor = -1e9f;
extern float input_floor;

// ---- hooks -----------------------------------------------------------------
// Global hooks that every clickable widget calls (null: nothing).
//   click_hook   a widget was clicked (the next note of the title tune)
//   enter_hook   the pointer entered a widget (hand cursor and a sound)
//   leave_hook   the pointer left a widget (arrow cursor)
extern void (*click_hook)();
extern void (*enter_hook)();
extern void (*leave_hook)();

// ---- keyboard --------------------------------------------------------------
// A player who never presses Tab sees no focus: there is none until the
// first Tab on a screen, and none again after a screen change or a press
// of the pointer on the widgets. Tab moves it to the next widget of
// focus_order() (Shift+Tab to the one before), wrapping round; from none
// it goes to the first (the last). Enter and Space call activate() on it:
// for buttons, picture boxes, groups and check boxes the very press a
// click makes, with its sound and note. Left and Right call nudge(), which
// moves a slider. A focused widget that was hidden counts as none.
//
// The frame around the focused widget is 4 virtual pixels wide outside
// its rectangle: from the outside in, 1 black, 2 of bright yellow
// (255, 214, 0), 1 black, so that one of the three stands out from any
// picture behind it. Where the screen's edge is nearer, the frame moves
// in to stay whole on the screen.
extern widget* focused_widget;

// Moves the focus to w (null: none): on_blur of the widget that had it,
// then on_focus of w; nothing when w has it already. Every change of the
// focus goes through here.
void set_widget_focus(widget* w);

// The shown widgets that take the focus (focusable(), at or above
// input_floor), in reading order:
// rows from the top, each row from the left. Widgets are taken by their
// middle from the top; a row is the first one not placed yet and every
// following one whose middle is not below its bottom edge.
std::vector<widget*> focus_order();

// Tab (dir 1) and Shift+Tab (-1); false when no shown widget takes the
// focus.
bool move_widget_focus(int dir);

// ---- focus -----------------------------------------------------------------
// Screen transitions call this before the old screen's leave: the hovered
// widget is told the pointer left and the focused one that the focus
// went, then hover, capture and the keyboard focus are cleared (a slider being dragged stops following the pointer,
// without on_change).
void drop_widget_focus();

// Shutdown: forgets hover, capture and focus without telling any widget,
// empties the shown set (the widgets themselves are static and stay) and
// lowers input_floor again.
void clear_shown_widgets();
