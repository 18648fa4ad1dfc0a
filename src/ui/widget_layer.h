// The widget layer: the overlay screen drawn above every screen. It draws
// the shown widgets and then the fade, and gets the input the top screen
// did not handle (Escape pops the top screen; pointer and button events go
// to the widgets).
//
// The widgets themselves come with the widget toolkit, which plugs into
// the slots below at start-up; until then the layer draws only the fade
// and knows only Escape.
#pragma once

#include "shell/screen.h"

struct widget;

// The overlay record. Start-up installs it as overlay_screen and sets its
// mouse_move and lbutton_down (and lbutton_up) slots to the widgets'
// handlers; its key slot is widget_layer_key.
extern screen widget_layer;

// Escape (-1) pops the top screen and counts as handled; every other key
// is not handled.
bool widget_layer_key(int code);

// The widget under the pointer and the one being pressed; owned by the
// widget toolkit, cleared by every screen change.
extern widget* hovered_widget;
extern widget* pressed_widget;

// Global hooks that every clickable widget calls (null: nothing).
//   click_hook   a widget was clicked (the next note of the title tune)
//   enter_hook   the pointer entered a widget (hand cursor and a sound)
//   leave_hook   the pointer left a widget (arrow cursor)
extern void (*click_hook)();
extern void (*enter_hook)();
extern void (*leave_hook)();

// Filled in by the widget toolkit:
//   draw_shown_widgets  widget_layer's draw: every shown widget, in order
//   widget_pointer_leave  drop_widget_focus: tells the hovered widget the
//                         pointer has left it
extern void (*draw_shown_widgets)();
extern void (*widget_pointer_leave)(widget* w);

// Screen transitions call this before the old screen's leave: the hovered
// widget is told the pointer left, then hover and capture are cleared.
void drop_widget_focus();
