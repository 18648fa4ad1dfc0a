// The widget hooks: a note of the title tune on every click, the hand
// cursor and the click sound on entering a widget, the arrow on leaving.

#include "shell/hooks.h"

#include "audio/sound.h"
#include "audio/tunes.h"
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
