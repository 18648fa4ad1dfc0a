// The play screens' tables with a state column, and the texts they draw
// themselves (described in modes_table.h).
#include "modes_table.h"

#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/rect.h"
#include "gfx/vres.h"
#include "modes/flow.h"
#include "shell/loop.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

// ---- states --------------------------------------------------------------------

widget_table in_state(const std::string& screen, const std::vector<std::string>& states, int k,
                      const std::vector<table_value>& values, const std::vector<state_row>& rows)
{
    widget_table t(screen, states[k], values, {});
    // Marks are one character and a space apart, so state k has its mark at index 2k: in "x . x"
    // state 2 reads index 4. A row with a bad mark fails the test but the remaining rows are still
    // built.
    for (const state_row& r : rows) {
        // A mark missing for the state (a slip in the table) counts as '?',
        // which is neither, so the row is reported rather than passed.
        char mark = 2 * (size_t)k < r.shown.size() ? r.shown[2 * k] : '?';
        if (mark != 'x' && mark != '.') {
            ADD_FAILURE() << screen << ", " << t.state << ": \"" << r.name << "\" has no mark for this state";
            continue;
        }
        if (mark == 'x')
            t.rows.emplace_back(r.name, r.w, true, r.text, r.x, r.y, r.width, r.look);
        else
            t.rows.emplace_back(r.name, r.w, false);
    }
    return t;
}

// ---- drawn -----------------------------------------------------------------------

static drawn_frame* recording = nullptr;

// The copy is cut at count, as the text may run on beyond it. Width and scale are taken here,
// during the draw call, because the font and font_scale may be different by the time the frame is
// finished.
static void record_text(const char* text, int count, float x, float y)
{
    std::string t(text, (size_t)count);
    recording->texts.push_back({t, x, y, measure_text(-1, t.c_str(), count), font_scale});
}

// The transform maps the picture's unit quad: its centre is where the
// origin lands, its longer side the length of the x axis.
static void record_picture(const image* img)
{
    // OpenGL stores the matrix by columns: m[12] and m[13] are the translation, m[0] and m[1] the
    // x axis. Taking that axis's length keeps the size right for a turned picture: 32 units at a
    // quarter turn gives (0, 32), still 32.
    float m[16], c[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glGetFloatv(GL_CURRENT_COLOR, c);
    recording->pictures.push_back({img, m[12], m[13], std::hypot(m[0], m[1]), {c[0], c[1], c[2], c[3]}});
}

static void record_rect(float x, float y, float w, float h, const vec4& c)
{
    recording->rects.push_back({x, y, w, h, {c.r, c.g, c.b, c.a}});
}

drawn_frame draw_and_record()
{
    drawn_frame seen;
    // The hooks take no argument for the frame they fill, so they find it through this pointer. It
    // points at a local, so the hooks and the pointer are cleared before returning; a later draw
    // would otherwise write to a frame that is gone.
    recording = &seen;
    text_drawn_hook = record_text;
    picture_drawn_hook = record_picture;
    filled_rect_hook = record_rect;
    draw_frame();
    text_drawn_hook = nullptr;
    picture_drawn_hook = nullptr;
    filled_rect_hook = nullptr;
    recording = nullptr;
    return seen;
}

namespace {

// Gathers the mismatch lines of one table in the order found, each opened with where. It keeps a
// reference to the table, which must outlive it.
struct checker {
    const drawn_table& t;
    std::string where;
    std::vector<std::string> out;

    void report(const std::string& what) { out.push_back(where + what); }

    // The formula's value; a formula it cannot read is reported.
    bool value(const std::string& who, const char* field, const std::string& formula, float* v)
    {
        // The number is stored even when the formula has a fault, so callers must look at the
        // result before using it.
        std::string fault;
        *v = layout_value(formula, t.values, &fault);
        if (!fault.empty())
            report(who + field + ": " + fault);
        return fault.empty();
    }

    // A live number against its row's formula.
    void compare(const std::string& who, const char* field, const std::string& formula, float live)
    {
        float want = 0;
        if (!value(who, field, formula, &want))
            return;
        if (std::fabs(live - want) > 1e-3f) {
            std::ostringstream o;
            o << who << field << " is " << live << ", the table says " << formula << " = " << want;
            report(o.str());
        }
    }
};

// The same tolerance as compare, but silent: it picks which drawn item belongs to a row, where a
// miss is not yet a mismatch.
bool near(float a, float b)
{
    return std::fabs(a - b) <= 1e-3f;
}

// A rectangle's colour against the hue, saturation and value its row
// gives, each within a 255th.
void check_hsv(checker& c, const std::string& who, const rect_row& r, const drawn_rect& d)
{
    float hsv[3] = {0, 0, 0};
    const char* names[3] = {"hue", "saturation", "value"};
    if (r.hsv.size() != 3) {
        c.report(who + "an hsv colour needs three formulas");
        return;
    }
    for (int i = 0; i < 3; i++)
        if (!c.value(who, names[i], r.hsv[i], &hsv[i]))
            return;
    vec4 want = hsv_to_rgb(hsv[0], hsv[1], hsv[2]);
    float w[4] = {want.r, want.g, want.b, 1};
    // One line prints all four channels, so the first that is off ends the check. Alpha is
    // compared with 1. The tolerance is about 0.0039: 0.503 passes for 0.5, 0.505 does not.
    for (int i = 0; i < 4; i++)
        if (std::fabs(d.colour[i] - w[i]) > 1 / 255.0f) {
            std::ostringstream o;
            o << who << "colour (" << d.colour[0] << ", " << d.colour[1] << ", " << d.colour[2] << ", "
              << d.colour[3] << "), the table says hsv(" << r.hsv[0] << ", " << r.hsv[1] << ", " << r.hsv[2]
              << ") = (" << w[0] << ", " << w[1] << ", " << w[2] << ", 1)";
            c.report(o.str());
            return;
        }
}

} // namespace

// Draws a single frame and checks all rows against it, so the lines describe one moment. Texts are
// matched by content, pictures by image, colour and centre, rectangles by position and size; a row
// needs exactly one match.
std::vector<std::string> drawn_mismatches(const drawn_table& t)
{
    drawn_frame seen = draw_and_record();
    std::ostringstream where;
    where << t.screen << " screen, " << t.state << ", layout " << virtual_resolution_index << " (" << virtual_width
          << " x " << virtual_height << "): ";
    checker c{t, where.str(), {}};

    for (const drawn_row& r : t.texts) {
        std::string who = r.name + " \"" + r.text + "\": ";
        int found = 0;
        for (const drawn_text& d : seen.texts) {
            // Matching by content alone lets a misplaced text be reported with its coordinates
            // instead of as missing. It also means that a text drawn twice in the frame fails its
            // row, wherever the two stand.
            if (d.text != r.text)
                continue;
            found++;
            // For a right-aligned row the end is worked out from the measured width: x 100 and
            // width 30 are compared as 130.
            c.compare(who, r.right_aligned ? "right end" : "x", r.x, r.right_aligned ? d.x + d.width : d.x);
            c.compare(who, "y", r.y, d.y);
            if (d.scale != 0.5f)
                c.report(who + "drawn at scale " + std::to_string(d.scale) + ", the table says 0.5");
        }
        if (found != 1) {
            std::ostringstream o;
            o << who << "drawn " << found << " times; the frame's texts:";
            for (const drawn_text& d : seen.texts)
                o << " \"" << d.text << "\"";
            c.report(o.str());
        }
    }

    for (const picture_row& r : t.pictures) {
        std::string who = r.name + ": ";
        float x = 0, y = 0, size = 0;
        if (!c.value(who, "x", r.x, &x) || !c.value(who, "y", r.y, &y) || !c.value(who, "size", r.size, &size))
            continue;
        const void* pic = get_image(r.slot);
        int found = 0;
        std::ostringstream drawn;
        for (const drawn_picture& d : seen.pictures) {
            // A copy in another tint is passed over, so it neither satisfies the row nor counts as
            // a second drawing. An image that get_image does not return matches nothing, and the
            // row is reported as drawn 0 times.
            bool white = d.colour[0] == 1 && d.colour[1] == 1 && d.colour[2] == 1 && d.colour[3] == 1;
            if (!pic || d.picture != pic || !white)
                continue;
            // Noted before the position is tested, so that the failure line can show where the
            // picture went instead.
            drawn << " (" << d.x << ", " << d.y << ") size " << d.size << ";";
            if (!near(d.x, x) || !near(d.y, y))
                continue;
            // Counted before its size is compared: a picture of the wrong size in the right place
            // gives a size line, not a missing one.
            found++;
            c.compare(who, "size", r.size, d.size);
        }
        if (found != 1) {
            std::ostringstream o;
            o << who << "picture " << r.slot << " drawn " << found << " times at (" << r.x << ", " << r.y
              << ") = (" << x << ", " << y << "); in white it is drawn at:" << drawn.str();
            c.report(o.str());
        }
    }

    for (const rect_row& r : t.rects) {
        std::string who = r.name + ": ";
        float x = 0, y = 0, w = 0, h = 0;
        if (!c.value(who, "x", r.x, &x) || !c.value(who, "y", r.y, &y) || !c.value(who, "width", r.width, &w) ||
            !c.value(who, "height", r.height, &h))
            continue;
        int found = 0;
        for (const drawn_rect& d : seen.rects) {
            if (!near(d.x, x) || !near(d.y, y) || !near(d.w, w) || !near(d.h, h))
                continue;
            found++;
            // A correct grey falls through to the last branch, which is why that one excludes
            // "grey" again. The colour is looked at only on a rectangle that was found, so an
            // unknown colour name shows up only then.
            if (r.colour == "grey" &&
                !(d.colour[0] == 0.5f && d.colour[1] == 0.5f && d.colour[2] == 0.5f && d.colour[3] == 1))
                c.report(who + "not grey");
            else if (r.colour == "hsv")
                check_hsv(c, who, r, d);
            else if (!r.colour.empty() && r.colour != "grey")
                c.report(who + "unknown colour \"" + r.colour + "\"");
        }
        if (found != 1) {
            std::ostringstream o;
            o << who << "drawn " << found << " times from (" << r.x << ", " << r.y << "), " << r.width << " by "
              << r.height << " = (" << x << ", " << y << "), " << w << " by " << h
              << "; rectangles from the same x:";
            // Lists the near misses: a rectangle with the right x but another y, width or height.
            for (const drawn_rect& d : seen.rects)
                if (near(d.x, x))
                    o << " (" << d.x << ", " << d.y << ") " << d.w << " by " << d.h << ";";
            c.report(o.str());
        }
    }
    return c.out;
}

bool expect_drawn(const drawn_table& t)
{
    std::vector<std::string> lines = drawn_mismatches(t);
    // These failures do not stop the test, so every line is shown in one run.
    for (const std::string& l : lines)
        ADD_FAILURE() << l;
    return lines.empty();
}

std::string half_line()
{
    // Leaves the game's font selected. A height of 25 gives "12.500000", and no current font gives
    // zero.
    select_font(game_font);
    return std::to_string(current_font ? current_font->height * 0.5f : 0);
}
