// The hooks the shell wires: a note of the title tune on every click, the
// hand cursor and the click sound on entering a widget, the arrow on
// leaving; a player's sound settings when they become the active player.

#include "shell/hooks.h"

#include "audio/sound.h"
#include "audio/tunes.h"
#include "save/players.h"
#include "shell/window.h"
#include "ui/widget_layer.h"

void widget_enter()
{
    set_hand_cursor();
    play(sound(snd_click));
}

void install_widget_hooks()
{
    click_hook = title_click;
    enter_hook = widget_enter;
    leave_hook = set_arrow_cursor;
}

void apply_player_sound(const player_record& p)
{
    apply_sound_settings(p.sound_off, p.volume);
}

void install_player_hooks()
{
    player_activated_hook = apply_player_sound;
}
