// The sounds of the widget layer's hooks. Start-up installs title_click
// (tunes.h) as click_hook, widget_enter as enter_hook and the arrow cursor
// as leave_hook; shutdown removes all three.
#pragma once

// The pointer entered a widget: the hand cursor and the click sound.
void widget_enter();

// Start-up's and shutdown's calls: set the three hooks, and clear them.
void install_widget_hooks();
void remove_widget_hooks();
