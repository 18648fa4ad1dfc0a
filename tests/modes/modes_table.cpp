// The play screens' tables with a state column, and the texts they draw
// themselves (described in modes_table.h).
#include "modes_table.h"

#include "gfx/font.h"
#include "gfx/vres.h"
#include "shell/loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

// ---- states --------------------------------------------------------------------

widget_table in_state(const std::string& screen, const std::vector<std::string>& states, int k,
                      const std::vector<table_value>& values, const std::vector<state_row>& rows)
{
    widget_table t;
    t.screen = screen;
    t.state = states[k];
    t.values = values;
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

static std::vector<drawn_text>* recording = nullptr;

static void record_text(const char* text, int count, float x, float y)
{
    if (!recording)
        return;
    std::string t(text, (size_t)count);
    recording->push_back({t, x, y, measure_text(-1, t.c_str(), count), font_scale});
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

std::vector<std::string> drawn_mismatches(const std::string& screen, const std::string& state,
                                          const std::vector<table_value>& values,
                                          const std::vector<drawn_row>& rows)
{
    std::vector<drawn_text> seen = drawn_texts();
    std::ostringstream where;
    where << screen << " screen, " << state << ", layout " << virtual_resolution_index << " (" << virtual_width
          << " x " << virtual_height << "): ";
    std::vector<std::string> out;
    auto report = [&](const std::string& what) { out.push_back(where.str() + what); };
    for (const drawn_row& r : rows) {
        std::string who = r.name + " \"" + r.text + "\": ";
        int found = 0;
        for (const drawn_text& d : seen) {
            if (d.text != r.text)
                continue;
            found++;
            struct {
                const char* field;
                const std::string& formula;
                float live;
            } places[] = {{r.right_aligned ? "right end" : "x", r.x, r.right_aligned ? d.x + d.width : d.x},
                          {"y", r.y, d.y}};
            for (auto& p : places) {
                std::string fault;
                float want = layout_value(p.formula, values, &fault);
                std::ostringstream o;
                if (!fault.empty())
                    o << who << p.field << ": " << fault;
                else if (std::fabs(p.live - want) > 1e-3f)
                    o << who << p.field << " is " << p.live << ", the table says " << p.formula << " = " << want;
                if (!o.str().empty())
                    report(o.str());
            }
            if (d.scale != 0.5f)
                report(who + "drawn at scale " + std::to_string(d.scale) + ", the table says 0.5");
        }
        if (found != 1) {
            std::ostringstream o;
            o << who << "drawn " << found << " times; the frame's texts:";
            for (const drawn_text& d : seen)
                o << " \"" << d.text << "\"";
            report(o.str());
        }
    }
    return out;
}

bool expect_drawn(const std::string& screen, const std::string& state, const std::vector<table_value>& values,
                  const std::vector<drawn_row>& rows)
{
    std::vector<std::string> lines = drawn_mismatches(screen, state, values, rows);
    for (const std::string& l : lines)
        ADD_FAILURE() << l;
    return lines.empty();
}

std::string half_line()
{
    select_font(game_font);
    return std::to_string(current_font ? current_font->height * 0.5f : 0);
}
