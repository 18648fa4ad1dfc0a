// The options screen (described in options.h).
//
//   widgets    the static labels and controls at their fixed places
//   actions    the sliders, "Off" and "On", the full-screen box
//   screen     enter, leave, draw (the options picture), Escape
//
// Everything but the title and "Done" sits at fixed virtual pixels from the
// bottom-left, which fit every virtual size.
#include "menus/options.h"

#include "audio/sound.h"
#include "core/state.h"
#include "gfx/slots.h"
#include "gfx/vres.h"
#include "menus/heading.h"
#include "menus/howto.h"
#include "menus/pictures.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "save/players.h"
#include "ui/keys.h"
#include "ui/screen.h"

// ---- widgets -------------------------------------------------------------

msg options_title("Options", 0, 0, 256, true);
msg difficulty_label("Difficulty:", 64, 246, 108, false);
msg easier_label("Easier", 88, 210, 64, false);
slider difficulty_slider(156, 206, 128, 32, 0, 4);
msg harder_label("Harder", 292, 210, 108, false);
msg sound_label("Sound:", 64, 174, 108, false);
button sound_off_button("Off", 88, 138, 32, true);
button sound_on_button("On", 124, 138, 32, true);
msg volume_label("Volume:", 164, 138, 76, false);
// At "Volume:"'s x plus its width plus 8.
slider volume_slider(164 + 76 + 8, 134, 128, 32, 1, 100);
msg graphics_label("Graphics:", 64, 102, 108, false);
msg fullscreen_label("Fullscreen", 88, 66, 124, false);
// At "Fullscreen"'s x plus its width plus 4.
checkbox fullscreen_box(88 + 124 + 4, 70);
button options_done("Done", 0, 66, 108, true);


static const vec4 knob_idle = {0.2f, 0.2f, 0.2f, 1};

// A change not written to players.dat yet: the game may end with this
// screen still open (the window closed, a signal), and keep_option_changes
// then writes it.
static bool options_changed = false;

// ---- actions -------------------------------------------------------------

// The button of the current choice in dark red, the other in the default
// text colour. The highlight colour is set as well because a button's
// pointer_leave puts its text colour back into it, so the marking outlives
// the pointer passing over.
static void mark(button& chosen, button& other)
{
    chosen.text_colour = chosen.highlight_colour = dark_red;
    other.text_colour = other.highlight_colour = default_text_colour;
}

static void show_volume()
{
    volume_label.show();
    volume_slider.show();
}

static void hide_volume()
{
    volume_label.hide();
    volume_slider.hide();
}

static void difficulty_changed(int value)
{
    current_player()->difficulty = value;
    options_changed = true;
}

// The listener gain follows the record: volume / 100, or 0 with sound off
// (apply_sound_settings does nothing without a sound device).
static void apply_current_sound()
{
    const player_record* p = current_player();
    apply_sound_settings(p->sound_off, p->volume);
}

static void volume_changed(int value)
{
    current_player()->volume = value;
    options_changed = true;
    apply_current_sound();
}

// The choice marked, and the volume controls only while sound is on.
static void show_sound_choice(bool off)
{
    if (off) {
        mark(sound_off_button, sound_on_button);
        hide_volume();
    } else {
        mark(sound_on_button, sound_off_button);
        show_volume();
    }
}

// "Off" and "On": the switch stored and heard, and shown.
static void choose_sound(uint8_t off)
{
    current_player()->sound_off = off;
    options_changed = true;
    apply_current_sound();
    show_sound_choice(off);
}

// The options screen is then the only screen, so the pop ends the main
// loop after its leave has saved the new choice; start-up runs again in
// the other mode and opens here.
static void fullscreen_toggled()
{
    if (fullscreen_box.ticked == fullscreen_setting)
        return;
    fullscreen_setting = fullscreen_box.ticked;
    restart_requested = true;
    pop_screen();
}

static void go_to_title()
{
    replace_screen(&title_screen);
}

// ---- screen --------------------------------------------------------------

// A slider showing the stored value, its knob in the idle colour.
static void set_slider(slider& s, int value, unsigned ticks, void (*on_change)(int))
{
    s.value = (float)value;
    s.tick_step = ticks;
    s.knob_border = knob_idle;
    s.on_change = on_change;
}

static void options_enter()
{
    float W = virtual_width;
    const player_record* p = current_player();

    show_heading(options_title);

    difficulty_label.text_colour = field_green;
    difficulty_label.show();
    easier_label.show();
    harder_label.show();
    set_slider(difficulty_slider, p->difficulty, 1, difficulty_changed);
    difficulty_slider.show();

    sound_label.text_colour = field_green;
    sound_label.show();
    sound_off_button.on_click = [] { choose_sound(1); };
    sound_on_button.on_click = [] { choose_sound(0); };
    sound_off_button.show();
    sound_on_button.show();
    set_slider(volume_slider, p->volume, 0, volume_changed);
    show_sound_choice(p->sound_off);

    graphics_label.text_colour = field_green;
    graphics_label.show();
    fullscreen_label.show();
    fullscreen_box.border_colour = {0, 0, 0, 1};
    fullscreen_box.ticked = fullscreen_setting;
    fullscreen_box.on_toggle = fullscreen_toggled;
    fullscreen_box.show();

    options_done.x = W - 112;
    options_done.on_click = go_to_title;
    options_done.show();
}

void keep_option_changes()
{
    if (!options_changed)
        return;
    options_changed = false;
    save_players();
}

static void options_leave()
{
    options_changed = false;
    save_players();
    options_title.hide();
    difficulty_label.hide();
    easier_label.hide();
    difficulty_slider.hide();
    harder_label.hide();
    sound_label.hide();
    sound_off_button.hide();
    sound_on_button.hide();
    hide_volume();
    graphics_label.hide();
    fullscreen_label.hide();
    fullscreen_box.hide();
    options_done.hide();
}

static void options_draw()
{
    draw_backdrop(slot_options_backdrop);
}

static bool options_key(int code)
{
    if (howto_key(code))
        return true;
    if (code != key_escape)
        return false;
    go_to_title();
    return true;
}

screen options_screen = {options_enter, options_leave, options_draw, nullptr, nullptr,
                         nullptr,       nullptr,       options_key, nullptr};
