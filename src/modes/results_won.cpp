// The won scene (described in results_scene.h): the sky through sunset to
// night, the stars with their one shooting star, the fireworks sized by
// the winning lead, and the day coming back once the last spark is out.
//
//   sky         start_sunset, day_returns
//   stars       spawn_stars, star::step, the shooting star, star::draw
//   fireworks   launch_count, depth_limit, train_arrived, launch_firework,
//               firework::step, burst, firework::draw
#include "modes/results.h"
#include "modes/results_scene.h"

#include "audio/sound.h"
#include "core/draws.h"
#include "gfx/rect.h"
#include "gfx/vres.h"
#include "modes/flow.h"
#include "tween/tween.h"
#include "ui/screen.h"

#include <GL/glew.h>
#include <algorithm>
#include <cmath>

// Sunset and night run as one tween chain begun together with the stars, while the fireworks wait
// for the train to arrive. Arrival turns race_lead into a number of launches, and each launch
// schedules the next until the count in scene runs out. Shells burst into sparks as they are
// stepped, and the emptied firework system brings the day back, after which the stars are
// unregistered. The tweens write straight into scene and into single stars, so both must outlast
// them.
particlesys<star> star_system;
particlesys<firework> firework_system;

voidfnschedonce win_tune_task([] { play(sound(snd_wintune)); }, false);
voidfnschedonce launch_task(launch_firework, false);

// ---- sky -------------------------------------------------------------------

static tween_base* sky_to(vec4 c, float seconds)
{
    return new tween<vec4>(&scene.sky_colour, c, seconds);
}

// The night, and "Done" lightened with it so that it stays readable.
static tween_base* night()
{
    tween_group* g = new tween_group();
    g->add(sky_to({0.075f, 0.05f, 0.1f, 1}, 3));
    g->add(new tween<float>(&scene.daylight, 0.001f, 3));
    g->add(turn_done(true, 3));
    return g;
}

void start_sunset()
{
    vec4 a = hsv_to_rgb(0.12f, 0.3f, 0.9f);
    vec4 b = hsv_to_rgb(0.06f, 0.4f, 0.8f);
    vec4 c = hsv_to_rgb(0.88f, 0.25f, 0.5f);
    // The links play one after another: three sunset colours of 1 s each, then the 3 s night, so
    // full dark comes 6 s after the start.
    run_scene_tween(chain(sky_to(a, 1), chain(sky_to(b, 1), chain(sky_to(c, 1), night()))));
    spawn_stars();
}

// Wrapped in a static_tween as the last link of the day's chain, so the stars stay registered
// until daylight is back at 1 and they have faded out.
static void stars_go()
{
    unregister_system(&star_system);
}

void day_returns()
{
    unregister_system(&firework_system);
    tween_group* g = new tween_group();
    g->add(sky_to(day_sky, 2));
    g->add(new tween<float>(&scene.daylight, 1, 2));
    g->add(turn_done(false, 2));
    run_scene_tween(chain(new delay_tween(2), chain(g, new static_tween(stars_go))));
}

// ---- stars -----------------------------------------------------------------

static const vec4 star_colours[4] = {{1, 1, 1, 1}, {1, 0.85f, 0.85f, 1}, {0.85f, 0.85f, 1, 1}, {1, 1, 0.85f, 1}};

void spawn_stars()
{
    float w = virtual_width, h = virtual_height;
    int n = 20 + random_below(11);
    for (int i = 0; i < n; i++) {
        star s;
        vec4 c = star_colours[random_below(4)];
        s.r = c.r, s.g = c.g, s.b = c.b;
        s.alpha = 0.7f;
        // Few over the town at the right, where the fireworks go up.
        if (random_fraction() < 0.1f)
            s.x = w - 128 + 128 * random_fraction();
        else
            s.x = (w - 128) * random_fraction();
        s.y = 148 + (h - 148) * random_fraction();
        float f = random_fraction();
        // Six stars in ten get size 1, three 1.75 and one 2.5.
        s.size = f < 0.6f ? 1 : f < 0.9f ? 1.75f : 2.5f;
        s.scale = 1;
        s.timer = 5 * random_fraction() + 3;
        star_system.add(s);
    }
    register_system(&star_system);
}

// Moves a star's position along the shooting curve.
struct star_setter {
    // Held for the whole flight, so the star must neither move in memory nor be removed before the
    // tween ends or is stopped.
    star* s;
    void operator()(const vec2& p) const
    {
        s->x = p.x;
        s->y = p.y;
    }
};

static void shoot(star& s)
{
    float w = virtual_width, h = virtual_height;
    // Nothing in the won scene's code sets this back to null, which is what limits the scene to
    // one shooting star.
    scene.shooting_star = &s;
    scene.shooting_start = {s.x, s.y};
    // The star leaves by the far side, so its path spans at least half the screen.
    bool right = s.x > w / 2;
    vec2 end = {right ? -48.0f : w + 48, 144 + (h - 144) * random_fraction()};
    vec2 d = {end.x - s.x, end.y - s.y};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    vec2 u = {-d.y / len, d.x / len};
    // The normal of a leftward path points down; flipping it puts the control point 24 units to
    // the upper side of the chord in both directions.
    if (right)
        u = {-u.x, -u.y};
    vec2 control = {(s.x + end.x) / 2 + 24 * u.x, (s.y + end.y) / 2 + 24 * u.y};
    using path = fulltween<star_setter, spline2<vec2>>;
    // Timed by the straight distance at 192 units a second: 384 units take 2 s.
    run_scene_tween(new path(star_setter{&s}, spline2<vec2>::through(scene.shooting_start, control, end), len / 192));
}

static void twinkle(star& s)
{
    run_scene_tween(chain(new ftween(&s.scale, 1.25f, 0.25f, ease_in_out), new ftween(&s.scale, 1, 0.25f, ease_in_out)));
    // Both chains last 0.5 s, well under the 3 s minimum before the next twinkle, and end at the
    // resting scale 1 and alpha 0.7.
    run_scene_tween(chain(new ftween(&s.alpha, 1, 0.25f, ease_in_out), new ftween(&s.alpha, 0.7f, 0.25f, ease_in_out)));
}

bool star::step(float dt)
{
    timer -= dt;
    alpha = std::clamp(alpha + dt * (0.1f * random_fraction() - 0.05f), 0.5f, 1.0f);
    if (timer > 0)
        return true;
    // Tried only when the timer has run out, not on every step.
    if (!scene.shooting_star && random_fraction() < 0.0075f) {
        // The timer stays: on the next step this star twinkles as well.
        shoot(*this);
        return true;
    }
    twinkle(*this);
    timer = 5 * random_fraction() + 3;
    return true;
}

static void square(float half, float r, float g, float b, float a)
{
    fill_rect(-half, -half, 2 * half, 2 * half, r, g, b, a);
}

void star::draw() const
{
    float v = scene.star_visibility;
    glPushMatrix();
    glTranslatef(x, y, 0);
    if (this == scene.shooting_star) {
        vec2 d = {scene.shooting_start.x - x, scene.shooting_start.y - y};
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Before the star has moved the distance is 0, and dividing by it would fail.
        if (len > 0) {
            vec2 t = d;
            // The tail reaches back to the start until it hits its cap of six sizes, 15 units for
            // a star of size 2.5.
            if (len > 6 * size)
                t = {d.x * 6 * size / len, d.y * 6 * size / len};
            vec2 p = {-d.y / len, d.x / len};
            float a = 0.4f * alpha * v;
            glBegin(GL_QUADS);
            glColor4f(r, g, b, a);
            glVertex2f(0, 0);
            glVertex2f(t.x + 0.5f * size * p.x, t.y + 0.5f * size * p.y);
            glVertex2f(t.x - 0.5f * size * p.x, t.y - 0.5f * size * p.y);
            glColor4f(r, g, b, 0.2f * alpha * v);
            glVertex2f(t.x - 1.5f * size * p.x, t.y - 1.5f * size * p.y);
            glEnd();
        }
    }
    // Applied after the tail, so the twinkle scales only the glow and the core.
    glScalef(scale, scale, 1);
    glPushMatrix();
    glRotatef(45, 0, 0, 1);
    square(size, r, g, b, 0.3f * alpha * v);
    glPopMatrix();
    square(1, r, g, b, alpha * v);
    glPopMatrix();
}

void draw_stars()
{
    for (const star& s : star_system.particles)
        s.draw();
}

// ---- fireworks -------------------------------------------------------------

static const vec4 launch_colours[4] = {{208 / 255.0f, 18 / 255.0f, 18 / 255.0f, 1},
                                       {18 / 255.0f, 84 / 255.0f, 154 / 255.0f, 1},
                                       {12 / 255.0f, 18 / 255.0f, 18 / 255.0f, 1},
                                       {208 / 255.0f, 208 / 255.0f, 18 / 255.0f, 1}};

int launch_count(int lead)
{
    // Thirds rounded up: a lead of 1 gives 1 launch, 4 gives 2, and 70 or more gives the full 24.
    return std::min((lead + 2) / 3, 24);
}

int depth_limit(int launches)
{
    // 1 to 3 launches give 1, and 4 or more give 2, which takes a lead of at least 10.
    return std::min((int)std::floor(std::sqrt((float)launches)), 2);
}

void train_arrived()
{
    cancel(&car_anim);
    cancel(&train_anim);
    car_anim.frame = train_anim.frame = 0;
    // A lead below 1 must stop here, because launch_firework sends up a shell before it looks at
    // the count.
    if (!scene.scene_won || race_lead < 1 || top_screen() != &race_won_screen)
        return;
    scene.launches_left = launch_count(race_lead);
    scene.burst_depth_limit = depth_limit(scene.launches_left);
    schedule(&launch_task, 2, 0);
}

void launch_firework()
{
    float w = virtual_width, h = virtual_height;
    vec4 c = launch_colours[random_below(4)];
    firework p;
    p.generations = 1;
    // With a limit of 1 the loop never runs; with 2, about a third of the shells burst twice.
    while (p.generations < scene.burst_depth_limit && random_fraction() < 1 / 3.0f)
        p.generations++;
    p.timer = 1 + (0.35f * random_fraction() - 0.1f);
    p.x = w - 38;
    p.y = 114;
    p.vx = (16 * random_fraction() - 8) - 16;
    p.vy = (24 * random_fraction() - 12) + 0.4875f * h;
    p.ax = 0;
    p.ay = -64;
    p.r = c.r, p.g = c.g, p.b = c.b;
    p.alpha = 1;
    // The glow a touch further round the hue circle than the core.
    hcv k = rgb_to_hcv(c.r, c.g, c.b);
    float hue = k.hue + 0.01f;
    // Keeps the hue within 0 to 1: 0.995 becomes 1.005 and wraps to 0.005.
    if (hue > 1)
        hue -= 1;
    vec4 glow = hsv_to_rgb(hue, k.chroma, k.value);
    p.gr = glow.r, p.gg = glow.g, p.gb = glow.b;
    p.depth = 0;
    firework_system.add(p);
    play(sound(snd_launch));
    register_system(&firework_system);
    // The next shell follows in under 2 s, while even the shortest firework lasts 0.9 s rising
    // plus 2.4 s of sparks, so the system does not run empty between launches.
    if (--scene.launches_left > 0)
        schedule(&launch_task, 2 * random_fraction(), 0);
}

void burst(const firework& parent)
{
    // A shell gives 8 sparks and a spark 4, so a shell with two generations ends in 32.
    int n = (int)std::lround(8.0f / (parent.depth + 1));
    bool last = parent.generations == 1;
    for (int i = 0; i < n; i++) {
        firework s = parent;
        s.generations = parent.generations - 1;
        s.depth = parent.depth + 1;
        // Final sparks live 2.4 to 2.75 s and fly at double speed; those that will burst again
        // live only 0.9 to 1.25 s.
        s.timer = (last ? 2.5f : 1.0f) + 0.35f * random_fraction() - 0.1f;
        float angle = 2 * (float)M_PI * random_fraction();
        float speed = last ? 32 : 16;
        s.vx = speed * std::cos(angle) + 0.75f * parent.vx + (16 * random_fraction() - 8);
        s.vy = speed * std::sin(angle) + 0.75f * parent.vy + (16 * random_fraction() - 8);
        s.ax = 0;
        s.ay = -32;
        s.alpha = 1;
        firework_system.add(s);
    }
    if (parent.depth > 0)
        play(sound(random_below(2) ? snd_crackle2 : snd_crackle1));
    else
        play(sound(random_below(2) ? snd_pop2 : snd_pop1));
}

bool firework::step(float dt)
{
    timer -= dt;
    x += dt * vx;
    y += dt * vy;
    // Raising to the power dt makes the drag independent of the frame rate: a fifth of the speed
    // goes each second.
    float damp = std::pow(0.8f, dt);
    vx *= damp;
    vy *= damp;
    vx += dt * ax;
    vy += dt * ay;
    if (timer < 1)
        alpha = timer;
    // The sparks are added before this particle reports its end, so the system still holds
    // something when the parent goes.
    if (timer <= 0 && generations > 0)
        burst(*this);
    return timer > 0;
}

void firework::draw() const
{
    if (depth > 0) {
        float c = 5 - 1.5f * (depth - 1);
        // The fourth power makes the glow die before the core: at alpha 0.5 it is about 0.02. The
        // third shares the strength among the three overlapping squares.
        float a = alpha * alpha * alpha * alpha / 3;
        glColor4f(gr, gg, gb, a);
        for (float turn : {30.0f, 60.0f, 90.0f})
            batch_square(x, y, c / 2, turn);
    }
    glColor4f(r, g, b, alpha);
    batch_rect(x - 1, y - 1, 2, 2);
}
