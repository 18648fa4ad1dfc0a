// The title screen (described in title.h).
//
//   track     title_track, title_track_range, place_car
//   train     runs, pathincrement, drawing
//   pointer   pointer_idle, look_at_train, the pointer-move handler
//   credits   count_logo_click
//   screen    layout, enter, leave, draw, the record
#include "menus/title.h"

#include "core/random.h"
#include "gfx/image.h"
#include "gfx/slots.h"
#include "gfx/vres.h"
#include "menus/credits.h"
#include "menus/howto.h"
#include "menus/logo.h"
#include "menus/options.h"
#include "menus/players.h"
#include "menus/playmenu.h"
#include "menus/scores.h"
#include "modes/flow.h"
#include "modes/tutorial.h"
#include "save/players.h"
#include "sched/blinker.h"
#include "tween/tween.h"
#include "ui/screen.h"

#include <GL/gl.h>
#include <cmath>

button title_play("", 0, 0, 128, true);
button title_players("Players", 0, 0, 116, true);
button title_options("Options", 0, 0, 116, true);
button title_scores("High Scores", 0, 0, 116, true);
button title_quit("Quit", 0, 0, 116, true);
button title_howto("How to play", 0, 0, 116, true);

constexpr float cell_size = 48;
constexpr int carriages = 4;

// The slot whose colours the title wears: the active one, or the first.
static int colour_slot()
{
    return active_player >= 0 && active_player < player_slots ? active_player : 0;
}

// ---- track -------------------------------------------------------------------

const track_cell title_track[title_track_length] = {
    {0, 6}, {0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0},
    {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0},
};

// The 16:9 layout is wide enough for the whole bottom row, the 4:3 one
// high enough for the top of the column.
track_range title_track_range(int virtual_resolution)
{
    static const track_range ranges[virtual_resolution_count] = {{1, 16}, {1, 18}, {0, 16}, {1, 16}};
    if (virtual_resolution < 0 || virtual_resolution >= virtual_resolution_count)
        virtual_resolution = 0;
    return ranges[virtual_resolution];
}

// Edges: 0 left, 1 right, 2 top, 3 bottom; their midpoints in cell units.
static const vec2 edge_mid[4] = {{0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0.5f, 0}};
// The angle of a car entering by an edge, and of one leaving by it.
static const float entry_angle[4] = {0, 180, 270, 90};
static const float exit_angle[4] = {180, 0, 90, 270};

car_place place_car(int n, int step)
{
    int a = 2, b = 1;
    if (n > 0) {
        track_cell p = title_track[n - 1], c = title_track[n];
        a = c.cx > p.cx ? 0 : c.cx < p.cx ? 1 : c.cy < p.cy ? 2 : 3;
    }
    if (n < title_track_length - 1) {
        track_cell c = title_track[n], q = title_track[n + 1];
        b = q.cx > c.cx ? 1 : q.cx < c.cx ? 0 : q.cy > c.cy ? 2 : 3;
    }
    if (step < 0)
        std::swap(a, b);
    track_cell c = title_track[n];
    float angle = (entry_angle[a] + exit_angle[b]) / 2;
    if (std::fabs(angle - exit_angle[b]) > 90)
        angle += 180;
    return {cell_size * (c.cx + (edge_mid[a].x + edge_mid[b].x) / 2),
            cell_size * (c.cy + (edge_mid[a].y + edge_mid[b].y) / 2), angle};
}

// ---- train -------------------------------------------------------------------

pathincrement path_task;
int train_pos = 1;
int& train_step = path_task.step;
float train_alpha = 0;

// The delayed start of the next run, and the fade-in of the current one;
// each clears its pointer when it is done.
static fnschedonce* pending_run = nullptr;
static tween_base* pending_fade = nullptr;

static void start_run(float);

static void queue_run()
{
    pending_run = run_once(5 + 5 * ((float)game_rand() / game_rand_max), start_run);
}

static void faded_in()
{
    pending_fade = nullptr;
    schedule(&path_task, 0.5f, 0.5f);
}

// The train turns back, fades in where it stands, then drives.
static void start_run(float)
{
    pending_run = nullptr;
    train_step = -train_step;
    pending_fade = play_chain(new tween<float>(&train_alpha, 1, 1), new static_tween(faded_in));
}

static void look_at_engine()
{
    track_cell c = title_track[train_pos];
    look_at(cell_size * (c.cx + 0.5f), cell_size * (c.cy + 0.5f));
}

void pathincrement::run(float dt)
{
    track_range r = title_track_range(virtual_resolution_index);
    train_pos += step;
    bool idle = pointer_idle();
    bool stop = train_pos >= r.end || train_pos < r.first;
    if (train_pos >= r.end)
        train_pos = r.end - 1;
    if (train_pos < r.first)
        train_pos = r.first;
    if (idle && train_alpha > 0)
        look_at_engine();
    if (!stop)
        return;
    cancel(this);
    animate_float(&train_alpha, 0, 1);
    queue_run();
    if (idle)
        centre_pupils();
}

// Each car one cell, the engine first, the carriages behind it while they
// are on the shown part of the track.
static void draw_train()
{
    track_range r = title_track_range(virtual_resolution_index);
    if (train_pos < r.first || train_pos >= r.end)
        return;
    int slot = colour_slot();
    for (int i = 0; i <= carriages; i++) {
        int n = train_pos - i * train_step;
        if (n < r.first || n >= r.end)
            break;
        image* pic = get_image(i == 0 ? slot_engine + slot : slot_carriage + (i + active_player) % 4);
        car_place p = place_car(n, train_step);
        glPushMatrix();
        glTranslatef(p.x, p.y, 0);
        glScalef(cell_size, cell_size, 1);
        draw_shadowed(pic, cell_size, p.angle, 1, 1, 1, train_alpha);
        glPopMatrix();
    }
}

// ---- pointer -----------------------------------------------------------------

double last_pointer_move = 0;

bool pointer_idle()
{
    return now_seconds() >= last_pointer_move + 3;
}

void look_at_train()
{
    last_pointer_move = 0;
    if (train_alpha > 0)
        look_at_engine();
}

static void title_pointer_move(float x, float y)
{
    last_pointer_move = now_seconds();
    look_at(x, y);
}

// ---- credits -----------------------------------------------------------------

int logo_clicks = 0;
double first_click_time = 0;

void count_logo_click()
{
    double now = now_seconds();
    if (logo_clicks > 0 && now - first_click_time <= 2) {
        if (logo_clicks++ == 2)
            replace_screen(&credits_screen);
        return;
    }
    logo_clicks = 1;
    first_click_time = now;
}

// ---- screen ------------------------------------------------------------------

static void (*saved_click_hook)() = nullptr;

static void go_tutorial() { replace_screen(&tutorial_screen); }
static void go_play_menu() { replace_screen(&playmenu_screen); }
static void go_players() { replace_screen(&players_screen); }
static void go_options() { replace_screen(&options_screen); }
static void go_quit() { pop_screen(); }

// "Begin!" with nobody in the active slot: the profile is chosen first,
// and the tutorial follows it.
static void go_create_player()
{
    after_create = &tutorial_screen;
    replace_screen(&create_player_screen);
}

static void go_scores()
{
    final_score = -1;
    replace_screen(&scores_screen);
}

// The play button: where the player stands in the tutorial, or a new
// profile first.
static void set_up_play_button()
{
    const player_record* p = current_player();
    if (p->in_use) {
        title_play.text = p->tutorial_step >= lesson_count ? "Play!" : p->tutorial_step > 0 ? "Continue" : "Begin!";
        title_play.on_click = p->tutorial_step == lesson_count ? go_play_menu : go_tutorial;
    } else {
        title_play.text = "Begin!";
        title_play.on_click = go_create_player;
    }
    title_play.scale = 0.8f;
    title_play.text_colour = dark_blue;
    title_play.hover_colour = dark_red;
    title_play.show();
}

// Two columns of 116-wide buttons under the play button, the middle
// column shifted right of the railway painted along the left edge.
static void title_enter()
{
    float w = virtual_width;
    float b = (w - 48) / 5, cl = b + 48, cr = w - b, cm = (w + 48) / 2;
    logo_pos = {cm + 6, 124};
    title_play.x = cm - 58;
    title_play.y = 156;
    title_players.x = cl - 58;
    title_players.y = 108;
    title_options.x = cr - 58;
    title_options.y = 108;
    title_scores.x = cl - 58;
    title_scores.y = 64;
    title_quit.x = cr - 58;
    title_quit.y = 64;
    // Right of the play button, over "Options".
    title_howto.x = cr - 58;
    title_howto.y = 156;

    saved_click_hook = logo_click_hook;
    logo_click_hook = count_logo_click;
    blink_hook = look_at_train;
    logo_clicks = 0;
    last_pointer_move = 0;

    train_pos = title_track_range(virtual_resolution_index).first;

    const player_record* p = current_player();
    set_up_play_button();
    title_scores.on_click = go_scores;
    if (p->progress & scores_unlocked)
        title_scores.show();
    title_players.on_click = go_players;
    if (p->in_use)
        title_players.show();
    title_options.on_click = go_options;
    title_quit.on_click = go_quit;
    title_howto.on_click = open_howto;
    title_options.show();
    title_quit.show();
    title_howto.show();

    train_alpha = 0;
    train_step = -1;
    queue_run();

    rest_logo();
    schedule(&blink_task, blink_delay(), 0);
}

static void title_leave()
{
    cancel(&blink_task);
    logo_click_hook = saved_click_hook;
    if (pending_fade)
        stop_tween(pending_fade);
    pending_fade = nullptr;
    if (pending_run)
        cancel(pending_run);
    pending_run = nullptr;
    cancel(&path_task);
    title_play.hide();
    title_players.hide();
    title_options.hide();
    title_scores.hide();
    title_quit.hide();
    title_howto.hide();
}

static void title_draw()
{
    draw_backdrop(slot_title_backdrop);

    image* pic = get_image(slot_title_picture + colour_slot());
    if (pic) {
        float cm = (virtual_width + 48) / 2;
        float play_top = title_play.y + title_play.h;
        glEnable(GL_TEXTURE_2D);
        glColor4f(1, 1, 1, 1);
        glPushMatrix();
        glTranslatef(cm, (play_top + virtual_height) / 2, 0);
        glScalef(std::fmax(pic->width, pic->height), std::fmax(pic->width, pic->height), 1);
        pic->draw();
        glPopMatrix();
    }

    draw_logo();
    glEnable(GL_TEXTURE_2D);
    draw_train();
    glDisable(GL_TEXTURE_2D);
}

// F1 opens "How to play". Escape reaches the widget layer, which pops the
// title and so ends the game, as "Quit" does.
screen title_screen = {title_enter, title_leave, title_draw, poke_logo, nullptr,
                       nullptr, nullptr, howto_key, title_pointer_move};
