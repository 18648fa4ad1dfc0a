// The two results screens (described in modes/results.h) and what their
// scenes share: the texts and "Done", the enter that sets the stage, the
// draw, the leave that stops everything, the scene's tweens and the two
// vehicle animators. The won and lost scenes themselves are in
// results_won.cpp and results_lost.cpp.
//
//   screens     race_won_screen, race_lost_screen, "Done" and Escape
//   enter       the shared part, the won and the lost enter
//   draw        sky, landscape, stars, texts, vehicles, fireworks, rain
//   leave       every task, tween, system and sound of the scene stopped
//   tweens      run_scene_tween, stop_scene_tweens
//   animators   animincrement, trainincrement, resetter
#include "modes/results.h"

#include "modes/results_scene.h"

#include "audio/sound.h"
#include "boardview/view_batch.h"
#include "gfx/image.h"
#include "gfx/rect.h"
#include "gfx/slots.h"
#include "gfx/vres.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "save/players.h"
#include "tween/tween.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/widget.h"
#include "ui/widget_layer.h"

#include <GL/glew.h>
#include <algorithm>
#include <cmath>
#include <set>

int race_lead = 0;

scene_state scene;

animincrement car_anim;
trainincrement train_anim;
resetter scene_resetter;

// ---- screens -----------------------------------------------------------------

static msg results_title("", 0, 0, 0, true);
static msg results_text("", 0, 0, 300, true);
static button results_done("Done", 0, 0, 64, true);
// The plate of "Done" by night, for its light label.
static const vec4 night_plate = {0.12f, 0.13f, 0.16f, 0.9f};
static const vec4 night_rim = {0.8f, 0.8f, 0.8f, 0.5f};

static void won_done()
{
    // The Time Challenge the first time, else the title screen.
    unlock_after_race();
}

static void lost_done()
{
    replace_screen(&title_screen);
}

static bool results_key(int code)
{
    if (code != key_escape)
        return false;
    if (results_done.on_click)
        results_done.on_click();
    return true;
}

// ---- enter ---------------------------------------------------------------------

// The scene's sounds: the rain, the thunder and the two tunes.
static const int scene_sounds[] = {snd_rain, snd_thunder1, snd_thunder2, snd_wintune, snd_losetune};

static void set_scene_gains(float g)
{
    for (int s : scene_sounds)
        set_gain(sound(s), g);
}

// The leave's fade: the scene's sounds from full gain to silence in half
// a second, then paused and given their full gain back for next time.
class sound_fader final : public tween_base {
public:
    float t = 0;
    void start() override
    {
        t = 0;
        set_scene_gains(1);
    }
    bool update(float dt) override
    {
        t += dt / 0.5f;
        if (t < 1) {
            set_scene_gains(1 - t);
            return true;
        }
        for (int s : scene_sounds)
            pause(sound(s));
        set_scene_gains(1);
        return false;
    }
};
static sound_fader sound_fade;

static void results_enter(bool won, const char* title, const char* text, void (*done)())
{
    float w = virtual_width, h = virtual_height;

    // A scene entered while the last one's sounds still fade starts with
    // them silenced.
    if (sound_fade.active) {
        stop_tween(&sound_fade);
        sound_fade.update(1);
    }

    results_title.text = title;
    results_title.text_colour = dark_red;
    results_title.x = 0;
    results_title.y = h - h / 6;
    results_title.width = w;
    results_text.text = text;
    results_text.text_colour = {0, 0, 0, 1};
    results_text.x = w / 2 - 150;
    results_text.y = h / 2;
    results_done.x = w / 2 - 32;
    results_done.y = 2;
    results_done.on_click = done;

    set_scene_gains(1);

    // Every scene starts from the same state, whatever the last one (won
    // or lost, ended or left halfway) left behind: its fireworks still to
    // launch among it.
    scene = scene_state{};
    scene.scene_won = won;
    clear_bolt();

    results_title.show();
    results_text.show();
    results_done.show();
    results_done.text_colour = scene.done_colour;
    results_done.highlight_colour = scene.done_colour;

    car_anim.interval = train_anim.interval = 0.15f;
    car_anim.restart();
    train_anim.restart();

    schedule(&scene_resetter, 1.5f, 0);
}

static void won_enter()
{
    float w = virtual_width;
    firework_system.clear();
    firework_system.on_empty = day_returns;
    star_system.clear();
    car_anim.target_x = w / 2;
    train_anim.target_x = w - 48;
    results_enter(true, "CONGRATULATIONS!", "You made it to ORMELUNE first, saving the day!", won_done);
    schedule(&win_tune_task, 2.25f, 0);
}

static void lost_enter()
{
    float w = virtual_width;
    rain_system.clear();
    train_anim.target_x = w / 2;
    car_anim.target_x = w - 48;
    results_enter(false, "CATASTROPHE!", "The car beat you to ORMELUNE, leading to disaster.", lost_done);
}

// ---- draw ------------------------------------------------------------------------

static void vertical_gradient(vec4 top, vec4 bottom)
{
    float w = virtual_width, h = virtual_height;
    glBegin(GL_QUADS);
    glColor4f(bottom.r, bottom.g, bottom.b, bottom.a);
    glVertex2f(0, 0);
    glVertex2f(w, 0);
    glColor4f(top.r, top.g, top.b, top.a);
    glVertex2f(w, h);
    glVertex2f(0, h);
    glEnd();
}

void begin_batch()
{
    glBegin(GL_QUADS);
}

void end_batch()
{
    glEnd();
}

void batch_rect(float x, float y, float w, float h)
{
    glVertex2f(x, y);
    glVertex2f(x + w, y);
    glVertex2f(x + w, y + h);
    glVertex2f(x, y + h);
}

void batch_square(float cx, float cy, float half, float degrees)
{
    float a = degrees * (float)M_PI / 180;
    float c = half * std::cos(a), s = half * std::sin(a);
    // The corners (-h, -h), (h, -h), (h, h), (-h, h) turned.
    glVertex2f(cx - c + s, cy - s - c);
    glVertex2f(cx + c + s, cy + s - c);
    glVertex2f(cx + c - s, cy + s + c);
    glVertex2f(cx - c - s, cy - s + c);
}

static void draw_vehicle(const animincrement& a, int first_slot, float e)
{
    image* pic = get_image(first_slot + a.frame % 4);
    if (!pic)
        return;
    glPushMatrix();
    glTranslatef(a.x, rail_y, 0);
    glScalef(48, 48, 1);
    draw_shadowed(pic, 48, 0, e, e, e, 1);
    glPopMatrix();
}

// The window rows the landscape leaves to the sky: from *sky_from up, the
// sky shows through (below, the landscape's opaque ground covers it), and
// from *land_to up the landscape has nothing to show. Both keep two pixels
// of margin. The whole height when the picture does not reach the bottom
// of the screen or is missing.
static void landscape_rows(int* sky_from, int* land_to)
{
    *sky_from = (int)viewport_y;
    *land_to = (int)(viewport_y + viewport_height) + 1;
    image* pic = get_image(slot_landscape);
    if (!pic || pic->width <= 0 || pic->height <= 0)
        return;
    int solid, visible;
    vb_rows(pic, &solid, &visible);
    // draw_backdrop's quad: virtual_width wide, centred, its texture rows
    // spread over its height as build_quad lays them.
    float half = virtual_width * std::fmin(1.0f, pic->height / pic->width) / 2;
    float bottom = virtual_height / 2 - half;
    auto window_y = [&](float row) {
        float vy = bottom + 2 * half * row / (pic->height - 0.25f);
        return viewport_y + vy * viewport_height / virtual_height;
    };
    if (bottom <= 0)
        *sky_from = std::max(*sky_from, (int)std::floor(window_y((float)solid)) - 2);
    *land_to = std::min(*land_to, (int)std::ceil(window_y((float)visible)) + 2);
}

// Rows y0 .. y1 - 1 of the viewport take the drawing; y1 <= y0 none.
static void scissor_rows(int y0, int y1)
{
    glEnable(GL_SCISSOR_TEST);
    glScissor((GLint)viewport_x, y0, (GLsizei)viewport_width, std::max(0, y1 - y0));
}

static void results_draw()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);

    // The sky only where the landscape lets it through, and the landscape
    // only where it has something to show: on a software renderer each
    // full-screen layer costs as much as the rest of the scene. The sky's
    // colours are opaque, so it needs no blending either.
    int sky_from, land_to;
    landscape_rows(&sky_from, &land_to);
    glDisable(GL_BLEND);
    scissor_rows(sky_from, (int)(viewport_y + viewport_height) + 1);

    // The sky, which shows through the landscape's clear top.
    if (scene.scene_won) {
        vec4 s = scene.sky_colour;
        vertical_gradient({s.r * 0.7f, s.g * 0.7f, s.b * 0.7f, 1}, {s.r, s.g, s.b, 1});
    } else {
        // The dark gradient with sky_colour over it at its alpha, blended
        // here into one quad rather than in a second full-screen pass.
        vec4 s = scene.sky_colour;
        auto under = [&](float r, float g, float b) {
            return vec4{s.r * s.a + r / 255 * (1 - s.a), s.g * s.a + g / 255 * (1 - s.a), s.b * s.a + b / 255 * (1 - s.a), 1};
        };
        vertical_gradient(under(12, 15, 17), under(36, 46, 51));
    }

    glEnable(GL_BLEND);

    // The landscape, greyed as the sky darkens.
    float e = (scene.sky_colour.r + scene.sky_colour.g + scene.sky_colour.b) / 3;
    scissor_rows((int)viewport_y, land_to);
    draw_backdrop(slot_landscape, e);
    glDisable(GL_SCISSOR_TEST);

    if (scene.scene_won && is_registered(&star_system)) {
        scene.star_visibility = 1 - scene.daylight;
        draw_stars();
    }

    // The texts fade with the day; "Done" keeps the colour the scene
    // gives it, and under the pointer turns black by day, white by night.
    results_title.text_colour.a = scene.daylight;
    results_text.text_colour.a = scene.daylight;
    results_done.text_colour = scene.done_colour;
    bool hovered = hovered_widget == &results_done;
    if (!hovered)
        results_done.highlight_colour = scene.done_colour;
    else
        results_done.highlight_colour = scene.daylight > 0.5f ? vec4{0, 0, 0, 1} : vec4{1, 1, 1, 1};
    // Its plate turns with the colour it is drawn in: light under dark
    // text, dark under light text, whatever the meadow behind does. The
    // pointer's frame is the hover's own.
    const vec4& ink = results_done.highlight_colour;
    bool light_ink = ink.r + ink.g + ink.b > 1.5f;
    results_done.box_colour = light_ink ? night_plate : plate_colour;
    if (!hovered)
        results_done.border_colour = light_ink ? night_rim : plate_rim;

    glEnable(GL_TEXTURE_2D);
    int p = active_player >= 0 && active_player < player_slots ? active_player : 0;
    draw_vehicle(car_anim, slot_car, e);
    draw_vehicle(train_anim, slot_train + 4 * p, e);
    glDisable(GL_TEXTURE_2D);

    if (is_registered(&firework_system))
        draw_batch(firework_system);
    if (is_registered(&rain_system)) {
        draw_batch(rain_system);
        if (scene.lightning_on)
            draw_bolt();
    }
}

// ---- leave -------------------------------------------------------------------------

static void results_leave()
{
    cancel(&bolt_task);
    cancel(&rain_start_task);
    cancel(&strike_task);
    cancel(&lightning_off_task);
    cancel(&launch_task);
    cancel(&win_tune_task);
    cancel(&rain_generator);

    if (!sound_fade.active)
        run_tween(&sound_fade);

    unregister_system(&firework_system);
    unregister_system(&rain_system);
    unregister_system(&star_system);
    results_title.hide();
    results_text.hide();
    results_done.hide();
    cancel(&scene_resetter);
    car_anim.stop();
    train_anim.stop();

    // The twinkles point into the star list: stopped before it goes.
    stop_scene_tweens();
    star_system.clear();
    firework_system.clear();
    rain_system.clear();
    scene.shooting_star = nullptr;
    scene.lightning_on = false;
    clear_bolt();
}

screen race_won_screen = {won_enter, results_leave, results_draw, nullptr, nullptr,
                          nullptr, nullptr, results_key, nullptr};
screen race_lost_screen = {lost_enter, results_leave, results_draw, nullptr, nullptr,
                           nullptr, nullptr, results_key, nullptr};

// ---- tweens --------------------------------------------------------------------------

// A scene tween wraps the real one, so that it can leave the set of
// running scene tweens whenever the active list deletes it (at its end,
// when stopped, at shutdown).
class scene_tween final : public tween_base {
public:
    tween_base* inner;
    explicit scene_tween(tween_base* t);
    ~scene_tween() override;
    void start() override { inner->start(); }
    bool update(float dt) override { return inner->update(dt); }
};

static std::set<scene_tween*> scene_tweens;

scene_tween::scene_tween(tween_base* t) : inner(t)
{
    owned = true;
    scene_tweens.insert(this);
}

scene_tween::~scene_tween()
{
    scene_tweens.erase(this);
    delete inner;
}

void run_scene_tween(tween_base* t)
{
    run_tween(new scene_tween(t));
}

static void done_turning(float night)
{
    scene.done_colour = night < 0.5f ? done_by_day : done_by_night;
}

tween_base* turn_done(bool to_night, float seconds)
{
    return new fntween(to_night ? 0.0f : 1.0f, to_night ? 1.0f : 0.0f, seconds, done_turning);
}

void stop_scene_tweens()
{
    std::set<scene_tween*> running = scene_tweens;
    for (scene_tween* t : running)
        stop_tween(t);
}

int scene_tween_count()
{
    return (int)scene_tweens.size();
}

// ---- animators -------------------------------------------------------------------------

void animincrement::run(float dt)
{
    frame++;
}

tween_base* animincrement::make_tween()
{
    return new ftween(&x, target_x, 5, ease_in_out);
}

void animincrement::restart()
{
    stop();
    x = -24;
    frame = 0;
    delete move;
    move = make_tween();
}

void animincrement::stop()
{
    cancel(this);
    stop_tween(move);
}

tween_base* trainincrement::make_tween()
{
    return chain(animincrement::make_tween(), new static_tween(train_arrived));
}

void resetter::run(float dt)
{
    for (animincrement* a : {(animincrement*)&car_anim, (animincrement*)&train_anim}) {
        schedule(a, a->interval, a->interval);
        run_tween(a->move);
    }
    if (scene.scene_won) {
        if (race_lead >= 1)
            start_sunset();
        return;
    }
    play(sound(snd_losetune));
    schedule(&rain_start_task, 1, 0);
    schedule(&strike_task, 2.75f, 0);
}
