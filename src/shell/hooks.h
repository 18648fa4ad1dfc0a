// The sounds of the widget layer's hooks. Start-up installs title_click
// (tunes.h) as click_hook, widget_enter as enter_hook and the arrow cursor
// as leave_hook; shutdown sets all three to none.
#pragma once

// The pointer entered a widget: the hand cursor and the click sound.
void widget_enter();

// Start-up's call: sets the three hooks.
void install_widget_hooks();
