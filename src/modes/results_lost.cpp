// The lost scene (described in results_scene.h): the sky darkening, the
// rain setting in and thickening, thunder, and lightning bolts grown cell
// by cell across a grid of 5-unit cells towards their target, the first
// one at the train.
//
//   rain        rain_starts, raingenerator, raindrop::step, raindrop::draw
//   lightning   strike, grow_bolt, the bolt and its frontier, draw_bolt
#include "modes/results_scene.h"

#include "audio/sound.h"
#include "core/draws.h"
#include "gfx/vres.h"
#include "modes/flow.h"
#include "tween/tween.h"

#include <GL/glew.h>
#include <algorithm>
#include <cmath>

particlesys<raindrop> rain_system;
raingenerator rain_generator;
voidfnschedonce rain_start_task(rain_starts, false);
voidfnschedonce strike_task(strike, false);
voidfnschedonce lightning_off_task([] { scene.lightning_on = false; }, false);
voidfnschedrep bolt_task(grow_bolt, false);

// ---- rain ------------------------------------------------------------------

static void rain_gain(float g)
{
    set_gain(sound(snd_rain), g);
}

void rain_starts()
{
    run_scene_tween(new tween<float>(&scene.daylight, 0.01f, 2));
    run_scene_tween(new tween<vec4>(&scene.sky_colour, {0.2f, 0.2f, 0.2f, 0.2f}, 2));
    // Light on the dark sky, so that it stays readable.
    run_scene_tween(turn_done(true, 2));
    register_system(&rain_system);
    scene.rain_rate = 0;
    rain_gain(0);
    play(sound(snd_rain));
    run_scene_tween(new fntween(0, 1, 1, rain_gain));
    schedule(&rain_generator, 0.1f, 0);
}

void raingenerator::run(float dt)
{
    float w = virtual_width, h = virtual_height;
    scene.rain_rate = std::min(scene.rain_rate + dt, 20.0f);
    for (int n = 0; scene.rain_rate > 0 && n < scene.rain_rate; n++) {
        raindrop d;
        d.x = w * random_fraction();
        d.y = h + 8 * random_fraction();
        d.vx = 0;
        d.vy = -96;
        d.ax = 0;
        d.ay = -64;
        d.life = 1;
        d.ground = 128 * random_fraction();
        rain_system.add(d);
    }
    schedule(this, 0.1f + (0.1f * random_fraction() - 0.05f), 0);
}

bool raindrop::step(float dt)
{
    if (life < 1)
        life -= dt;
    x += dt * vx;
    y += dt * vy;
    if (y < ground) {
        // Landed: a small bounce, and the fading has begun.
        y = ground;
        vy = -0.1f * vy;
        life -= dt;
    }
    vx += dt * ax;
    vy += dt * ay;
    return life > 0;
}

// The screens' dark blue.
void raindrop::draw() const
{
    glColor4f(26 / 255.0f, 31 / 255.0f, 136 / 255.0f, life);
    if (life >= 1)
        batch_rect(x - 1, y - 2, 2, 4);
    else
        batch_rect(x - 1.5f, y - 1, 3, 2);
}

// ---- lightning ---------------------------------------------------------------

std::vector<bolt_cell> bolt;
bolt_cell bolt_target;
int bolt_cols = 0, bolt_rows = 0;

// The grid has one row more than the screen holds: the bolt starts at the
// top edge itself, in the row just above the last visible one.
static std::vector<char> bolt_map;  // 1 in the bolt, 2 on the frontier
struct frontier_cell {
    int col, row;
    double weight; // exp(-distance / 5); tiny far away, so kept in double
};
static std::vector<frontier_cell> frontier;
static vec2 target_point;

static int map_index(int col, int row)
{
    return row * bolt_cols + col;
}

static bool on_grid(int col, int row)
{
    return col >= 0 && col < bolt_cols && row >= 0 && row < bolt_rows;
}

bool in_bolt(int col, int row)
{
    bool mapped = col >= 0 && col < bolt_cols && row >= 0 && row <= bolt_rows;
    return mapped && (size_t)map_index(col, row) < bolt_map.size() && bolt_map[map_index(col, row)] == 1;
}

void clear_bolt()
{
    bolt.clear();
    frontier.clear();
    bolt_map.assign(bolt_map.size(), 0);
}

// Takes c off the frontier and puts its free neighbours on it, weighted
// by how near their corner lies to the target.
static void expand(bolt_cell c)
{
    auto it = std::find_if(frontier.begin(), frontier.end(),
                           [&](const frontier_cell& f) { return f.col == c.col && f.row == c.row; });
    if (it != frontier.end())
        frontier.erase(it);
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : steps) {
        int col = c.col + s[0], row = c.row + s[1];
        if (!on_grid(col, row) || bolt_map[map_index(col, row)] != 0)
            continue;
        double dx = col * 5.0 - target_point.x, dy = row * 5.0 - target_point.y;
        frontier.push_back({col, row, std::exp(-std::sqrt(dx * dx + dy * dy) / 5)});
        bolt_map[map_index(col, row)] = 2;
    }
}

static void add_to_bolt(bolt_cell c)
{
    bolt.push_back(c);
    bolt_map[map_index(c.col, c.row)] = 1;
}

static void end_strike()
{
    cancel(&bolt_task);
    schedule(&lightning_off_task, 0.4f, 0);
    schedule(&strike_task, 2 + random_below(7), 0);
    scene.strike_count++;
}

void strike()
{
    float w = virtual_width, h = virtual_height;
    bool first = scene.strike_count == 0;
    float x0 = first ? w / 2 : 48 + (w - 96) * random_fraction();
    float y0 = h;
    vec2 t;
    if (first) {
        t = {train_anim.x, rail_y};
    } else {
        t.x = x0 + 512 * random_fraction() - 256;
        t.y = 32 + 208 * random_fraction();
    }
    // On the grid, so that the bolt can reach it.
    t.x = std::clamp(t.x, 5.0f, w - 5);
    target_point = t;

    bolt_cols = (int)w / 5;
    bolt_rows = (int)h / 5;
    bolt_map.assign((size_t)bolt_cols * (bolt_rows + 1), 0);
    clear_bolt();
    bolt_target = {(int)(t.x / 5), (int)(t.y / 5)};
    bolt_cell start = {std::min((int)(x0 / 5), bolt_cols - 1), std::min((int)(y0 / 5), bolt_rows)};
    add_to_bolt(start);
    expand(start);

    scene.lightning_on = true;
    schedule(&bolt_task, 0.01f, 0.01f);
    play(sound(random_below(2) ? snd_thunder2 : snd_thunder1));
}

void grow_bolt()
{
    for (int i = 0; i < 8; i++) {
        if (frontier.empty()) {
            end_strike();
            return;
        }
        double sum = 0;
        for (const frontier_cell& f : frontier)
            sum += f.weight;
        double draw = random_fraction() * sum, acc = 0;
        size_t k = 0;
        for (; k + 1 < frontier.size(); k++) {
            acc += frontier[k].weight;
            if (acc >= draw)
                break;
        }
        bolt_cell c = {frontier[k].col, frontier[k].row};
        add_to_bolt(c);
        if (in_bolt(bolt_target.col, bolt_target.row)) {
            end_strike();
            return;
        }
        expand(c);
    }
}

// A halo flickering from blue to violet, then the white core.
void draw_bolt()
{
    glBegin(GL_QUADS);
    for (const bolt_cell& c : bolt) {
        vec4 k = hsv_to_rgb(0.5694444f + 0.22222227f * random_fraction(), 0.3f, 0.95f);
        glColor4f(k.r, k.g, k.b, 1);
        batch_rect(c.col * 5 - 1.0f, c.row * 5 - 1.0f, 7, 7);
    }
    glColor4f(238 / 255.0f, 248 / 255.0f, 255 / 255.0f, 0.95f);
    for (const bolt_cell& c : bolt)
        batch_rect(c.col * 5.0f, c.row * 5.0f, 5, 5);
    glEnd();
}
