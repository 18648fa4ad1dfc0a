// The studio logo (described in logo.h).
#include "menus/logo.h"

#include "gfx/font.h"
#include "gfx/rect.h"
#include "sched/blinker.h"
#include "tween/tween.h"
#include "ui/widget.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

// Draws two creatures and two words with OpenGL and turns pointer input into their motion. look_at
// stores an angle and a raw distance per eye; poke_logo starts tweens on blink_value and
// logo_squash. draw_logo reads these values afresh at each call, so input never draws anything
// itself. Drawing, aiming and hit-testing share logo_pos, so it must be set before any of them.
vec2 logo_pos = {0, 0};
float logo_squash = 1.0f;
eye_aim logo_eyes[2];
void (*logo_click_hook)() = nullptr;

static const vec4 ink = {0.15f, 0.15f, 0.15f, 1};
static const vec4 body_colour = {0.8f, 0.8f, 0.8f, 1};
static const vec4 eye_colour = {0.2f, 0.7f, 0.2f, 1};
static const vec4 pupil_colour = {0.2f, 0.2f, 0.2f, 1};
static const vec4 glint_colour = {0.9f, 0.9f, 0.9f, 1};
static const vec4 lid_colour = {0.5f, 0.6f, 0.5f, 1};

static void box(float x, float y, float w, float h, const vec4& fill)
{
    fill_rect(x, y, w, h, fill);
    outline_rect(x, y, w, h, ink);
}

void rest_logo()
{
    logo_squash = 1;
    blink_value = blink_rest;
}

// ---- drawing -------------------------------------------------------------

// One creature in its own units (y up, centre at the origin).
static void draw_creature(const eye_aim& eye)
{
    box(-8, -16, 16, 32, body_colour);

    glTranslatef(0, -logo_eye_drop, 0);
    box(-8, -8, 16, 16, eye_colour);
    // The limit keeps the pupil inside the eye: its half-height 5 plus 3 just reaches the eye's 8.
    // A point 2 units away shifts it by 2, one 100 away by 3.
    float d = std::clamp(eye.distance, -3.0f, 3.0f);
    float px = std::cos(eye.angle) * d, py = std::sin(eye.angle) * d;
    glTranslatef(px, py, 0);
    box(-4, -5, 8, 10, pupil_colour);
    fill_rect(-2 - 1, 2 - 1, 2, 2, glint_colour);
    glTranslatef(-px, -py, 0);
    glTranslatef(0, logo_eye_drop, 0);

    // The lid hangs from the top of the body and reaches down 32 x blink.
    float lid = 16 * blink_value;
    // Drawn last, to cover the eye. At blink_value 0.3125 lid is 5 and the box ends at y = 6,
    // above the eye's top at 0; at 1 it ends at -16 and hides the eye.
    glTranslatef(0, 16 - lid, 0);
    box(-8, -lid, 16, 2 * lid, lid_colour);
    glTranslatef(0, lid - 16, 0);
}

void draw_logo()
{
    float line_width = 1;
    glGetFloatv(GL_LINE_WIDTH, &line_width);
    glLineWidth(2);
    glDisable(GL_TEXTURE_2D);
    glPushMatrix();
    glTranslatef(logo_pos.x, logo_pos.y, 0);
    for (int k = 0; k < 2; k++) {
        glPushMatrix();
        glTranslatef(logo_creature_x[k], 0, 0);
        // Scaling after the translation squashes each creature about its own centre; the words are
        // drawn outside this matrix and keep their size.
        glScalef(logo_squash, logo_squash, 1);
        draw_creature(logo_eyes[k]);
        glPopMatrix();
    }
    select_font(game_font);
    font_scale = 0.5f;
    font_colour = default_text_colour;
    draw_text("Vantrell", 8, -48, -36);
    draw_text("Games", 5, -26, -50);
    glPopMatrix();
    glLineWidth(line_width);
}

// ---- input ---------------------------------------------------------------

void look_at(float x, float y)
{
    for (int k = 0; k < 2; k++) {
        float dx = x - (logo_pos.x + logo_creature_x[k]);
        float dy = y - (logo_pos.y - logo_eye_drop);
        logo_eyes[k].angle = std::atan2(dy, dx);
        logo_eyes[k].distance = std::sqrt(dx * dx + dy * dy);
    }
}

void centre_pupils()
{
    logo_eyes[0] = logo_eyes[1] = {};
}

bool poke_logo(float x, float y)
{
    // The comparisons are strict: a click exactly 20 off on either axis misses.
    if (!(std::fabs(x - logo_pos.x) < logo_hit_half && std::fabs(y - logo_pos.y) < logo_hit_half))
        return false;
    tween_group* g = new tween_group(true);
    g->add(chain(new tween<float>(&blink_value, 1.0f, 0.1f),
                 chain(new tween<float>(&blink_value, 0.01f, 0.15f),
                       new tween<float>(&blink_value, 0.3125f, 0.5f))));
    g->add(chain(new tween<float>(&logo_squash, 0.85f, 0.2f), new tween<float>(&logo_squash, 1.0f, 0.5f)));
    run_tween(g);
    if (logo_click_hook)
        logo_click_hook();
    return true;
}
