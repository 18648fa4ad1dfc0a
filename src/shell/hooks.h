// The hooks through which the lower layers reach what only the top can do.
// Start-up installs title_click (tunes.h) as click_hook, widget_enter as
// enter_hook and the arrow cursor as leave_hook (shutdown sets all three to
// none), and the sound settings of each player made active.
#pragma once

// The pointer entered a widget: the hand cursor and the click sound.
void widget_enter();

// Start-up's call: sets the three hooks.
void install_widget_hooks();

// A player's sound settings applied to the sound system: the player
// operations' hook (save/players.h), which start-up installs with the
// sound device, and start-up's own call for the active player.
struct player_record;
void apply_player_sound(const player_record& p);
void install_player_hooks();
