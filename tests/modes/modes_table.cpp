// The tables of the play screens' widgets and drawn texts (described in
// modes_table.h).
#include "modes_table.h"

#include "gfx/font.h"
#include "gfx/vres.h"
#include "shell/loop.h"
#include "ui/widget.h"
#include "ui/widget_layer.h"

#include <cmath>
#include <set>
#include <sstream>

static std::string layout_name()
{
    std::ostringstream s;
    s << virtual_width << " x " << virtual_height;
    return s.str();
}

static std::string text_of(const widget* w)
{
    if (auto m = dynamic_cast<const msg*>(w))
        return "\"" + m->text + "\"";
    return "(a picture box)";
}

static bool near(float a, float b)
{
    return std::fabs(a - b) < 0.01f;
}

// ---- widgets -----------------------------------------------------------------

std::string check_widgets(const std::string& screen, const std::string& state,
                          const std::vector<widget_row>& rows)
{
    float w = virtual_width, h = virtual_height;
    std::ostringstream out;
    std::string where = screen + ", " + state + ", " + layout_name() + ": ";
    std::set<const widget*> named;
    for (const widget_row& r : rows) {
        named.insert(r.which);
        std::string name = r.text ? std::string("\"") + r.text + "\"" : "the picture box";
        bool shown = is_shown(r.which);
        if (shown != r.shown) {
            out << where << name << (r.shown ? " is not shown" : " is shown") << "\n";
            continue;
        }
        if (!shown)
            continue;
        if (r.text) {
            auto m = dynamic_cast<const msg*>(r.which);
            if (!m)
                out << where << name << " is not a label\n";
            else if (m->text != r.text)
                out << where << name << " reads \"" << m->text << "\"\n";
        }
        struct {
            const char* what;
            float is;
            const at& want;
        } nums[] = {{"x", r.which->x, r.x}, {"y", r.which->y, r.y}, {"width", r.which->w, r.width}};
        for (auto& n : nums) {
            float want = n.want.value(w, h);
            if (!near(n.is, want))
                out << where << name << ": " << n.what << " is " << n.is << ", the table says "
                    << n.want.text << " = " << want << "\n";
        }
    }
    for (widget* s : shown_widgets)
        if (!named.count(s))
            out << where << "shown but not in the table: " << text_of(s) << " at (" << s->x << ", "
                << s->y << ")\n";
    return out.str();
}

std::vector<widget_row> in_state(const std::vector<state_row>& rows, int k)
{
    std::vector<widget_row> out;
    for (const state_row& r : rows)
        out.push_back({r.which, r.text, r.x, r.y, r.width, r.shown[2 * k] == 'x'});
    return out;
}

// ---- drawn -------------------------------------------------------------------

static std::vector<drawn_text>* recording = nullptr;

static void record_text(const char* text, int count, float x, float y)
{
    if (!recording)
        return;
    std::string t(text, (size_t)count);
    float width = measure_text(-1, t.c_str(), count);
    recording->push_back({t, x, y, width, font_scale});
}

std::vector<drawn_text> drawn_texts()
{
    std::vector<drawn_text> seen;
    recording = &seen;
    text_drawn_hook = record_text;
    draw_frame();
    text_drawn_hook = nullptr;
    recording = nullptr;
    return seen;
}

std::string check_drawn(const std::string& screen, const std::string& state,
                        const std::vector<drawn_row>& rows)
{
    float w = virtual_width, h = virtual_height;
    std::vector<drawn_text> seen = drawn_texts();
    std::ostringstream out;
    std::string where = screen + ", " + state + ", " + layout_name() + ": ";
    for (const drawn_row& r : rows) {
        int found = 0;
        for (const drawn_text& d : seen) {
            if (d.text != r.text)
                continue;
            found++;
            float x = r.right_aligned ? d.x + d.width : d.x;
            float want_x = r.x.value(w, h), want_y = r.y.value(w, h);
            if (!near(x, want_x))
                out << where << r.name << " \"" << r.text << "\": " << (r.right_aligned ? "right end" : "x")
                    << " is " << x << ", the table says " << r.x.text << " = " << want_x << "\n";
            if (!near(d.y, want_y))
                out << where << r.name << " \"" << r.text << "\": y is " << d.y << ", the table says "
                    << r.y.text << " = " << want_y << "\n";
            if (!near(d.scale, 0.5f))
                out << where << r.name << " \"" << r.text << "\": drawn at scale " << d.scale << "\n";
        }
        if (found != 1) {
            out << where << r.name << " \"" << r.text << "\" is drawn " << found << " times; drawn:";
            for (const drawn_text& d : seen)
                out << " \"" << d.text << "\"";
            out << "\n";
        }
    }
    return out.str();
}

float half_line()
{
    select_font(game_font);
    return current_font ? current_font->height * 0.5f : 0;
}
