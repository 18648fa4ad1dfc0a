// A screen's widgets as a table, compared with the live widget layer
// (described in widget_table.h).
//
//   formulas   the reader of "W/2 - 128"
//   looks      the notes of a row's look
//   checking   table_mismatches, expect_table
#include "widget_table.h"

#include "gfx/image.h"
#include "gfx/vres.h"
#include "ui/widget.h"
#include "ui/widget_layer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

// ---- formulas ------------------------------------------------------------

namespace {

// Recursive descent over the formula; the first fault stops the reading.
struct reader {
    // Both are references, so the formula and the list must outlive the reader.
    const std::string& s;
    const std::vector<table_value>& values;
    size_t at = 0;
    std::string fault;

    void blanks()
    {
        while (at < s.size() && s[at] == ' ')
            at++;
    }
    // Keeps the first fault, with the unread rest of the formula as its place, and returns false
    // so that a caller can fail and return in one statement.
    bool fail(const std::string& why)
    {
        if (fault.empty())
            fault = why + " at \"" + s.substr(at) + "\"";
        return false;
    }
    // Called with at on a letter. The whole run of letters, digits and underscores is one name, so
    // "kW" is looked up as such and is not k times W.
    bool name(float* v)
    {
        size_t from = at;
        while (at < s.size() && (std::isalnum((unsigned char)s[at]) || s[at] == '_'))
            at++;
        std::string n = s.substr(from, at - from);
        // These are functions only with the bracket directly behind them; otherwise the word is
        // looked up like any other name. Both arguments are whole sums, so calls can be nested.
        if ((n == "max" || n == "min") && at < s.size() && s[at] == '(') {
            at++;
            float a = 0, b = 0;
            if (!sum(&a))
                return false;
            blanks();
            if (at >= s.size() || s[at] != ',')
                return fail("\",\" missing");
            at++;
            if (!sum(&b))
                return false;
            blanks();
            if (at >= s.size() || s[at] != ')')
                return fail("\")\" missing");
            at++;
            *v = n == "max" ? std::fmax(a, b) : std::fmin(a, b);
            return true;
        }
        if (n == "W") {
            *v = virtual_width;
            return true;
        }
        if (n == "H") {
            *v = virtual_height;
            return true;
        }
        // The latest definition wins, so a row's k stands over the table's.
        // A value's formula sees only the names defined before it.
        for (size_t i = values.size(); i-- > 0;)
            if (values[i].name == n) {
                // The shorter list also ends the recursion, even when a name is defined through
                // itself. With u = "2", k = "3u" and then k = "k + 1", reading k takes the last
                // one, whose own k is the earlier 6, and gives 7.
                std::vector<table_value> before(values.begin(), values.begin() + i);
                *v = layout_value(values[i].formula, before, &fault);
                return fault.empty();
            }
        // Back to the start of the name, so that the message quotes the formula from there.
        at = from;
        return fail("unknown name \"" + n + "\"");
    }
    // Reads a signed value, bracket, number or name, with any multiplication implied by writing
    // things together. A name returns straight from name(), so nothing is multiplied onto it: "2k"
    // is a product, "k(2)" is refused.
    bool factor(float* v)
    {
        blanks();
        if (at >= s.size())
            return fail("a value missing");
        char c = s[at];
        // The minus covers the whole factor after it, so "-2k" is -(2k), and "--2" is 2.
        if (c == '-') {
            at++;
            if (!factor(v))
                return false;
            *v = -*v;
            return true;
        }
        if (c == '(') {
            at++;
            if (!sum(v))
                return false;
            blanks();
            if (at >= s.size() || s[at] != ')')
                return fail("\")\" missing");
            at++;
        } else if (std::isdigit((unsigned char)c) || c == '.') {
            char* end = nullptr;
            *v = std::strtof(s.c_str() + at, &end);
            // strtof decides how far the number goes, exponents included: "2e3" is 2000, not 2
            // times a value e3. A lone "." converts nothing and leaves at in place, so the formula
            // is refused later as not fully read.
            at = end - s.c_str();
        } else if (std::isalpha((unsigned char)c)) {
            return name(v);
        } else {
            return fail("unexpected character");
        }
        // "96k", "2.25u", "2(W - 1)": a number or a bracket right before
        // a name or a bracket multiplies it.
        if (at < s.size() && (std::isalpha((unsigned char)s[at]) || s[at] == '(')) {
            // The implied product belongs to the factor and so binds tighter than a written "/":
            // with W = 480 and k = 3, "W/2k" is 480 / 6 = 80, not 720. No blank may stand between
            // the two parts; "2 k" is refused.
            float m = 0;
            if (!factor(&m))
                return false;
            *v *= m;
        }
        return true;
    }
    // Works from left to right: with W = 480, "W/2/2" is 120.
    bool product(float* v)
    {
        if (!factor(v))
            return false;
        for (;;) {
            blanks();
            if (at >= s.size() || (s[at] != '*' && s[at] != '/'))
                return true;
            char op = s[at++];
            float r = 0;
            if (!factor(&r))
                return false;
            *v = op == '*' ? *v * r : *v / r;
        }
    }
    // The lowest level, and the one that brackets and function arguments start again from. It
    // stops without a fault at a character it does not know, leaving the caller to judge it: a
    // bracket expects ")", layout_value the end of the formula.
    bool sum(float* v)
    {
        if (!product(v))
            return false;
        for (;;) {
            blanks();
            if (at >= s.size() || (s[at] != '+' && s[at] != '-'))
                return true;
            char op = s[at++];
            float r = 0;
            if (!product(&r))
                return false;
            *v = op == '+' ? *v + r : *v - r;
        }
    }
};

} // namespace

float layout_value(const std::string& formula, const std::vector<table_value>& values,
                   std::string* error)
{
    // The initialisers follow the order of the reader's members.
    reader r{formula, values, 0, {}};
    float v = 0;
    bool ok = r.sum(&v);
    r.blanks();
    // A formula must be used up: "W 2" reads W well, then fails here at "2".
    if (ok && r.at != formula.size())
        r.fail("unexpected character");
    if (!r.fault.empty()) {
        // An error already there is kept. A fault inside a value's formula comes back through the
        // outer reader, so the message names both, the outer formula first.
        if (error && error->empty())
            *error = "cannot read \"" + formula + "\": " + r.fault;
        // 0 is also a proper result, so a caller tells a failure by its error string, which must
        // be empty before the call.
        return 0;
    }
    return v;
}

// ---- looks -----------------------------------------------------------------

namespace {

std::string trim(const std::string& s)
{
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    // A string of blanks alone gives an empty one, which the look's reader skips.
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The tolerance is well under one step of an 8-bit channel (1/255, about 0.004), so rounding
// passes while colours one step apart still differ.
bool same_colour(const vec4& a, const vec4& b)
{
    return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f &&
           std::fabs(a.b - b.b) < 1e-3f && std::fabs(a.a - b.a) < 1e-3f;
}

// Red, green and blue are printed as 0 to 255, alpha as the fraction it is: {0.5, 0, 0, 1} becomes
// "(128, 0, 0, 1)".
std::string colour_text(const vec4& c)
{
    std::ostringstream o;
    o << "(" << std::lround(c.r * 255) << ", " << std::lround(c.g * 255) << ", " << std::lround(c.b * 255)
      << ", " << c.a << ")";
    return o.str();
}

const struct {
    const char* name;
    vec4 colour;
} named_colours[] = {
    {"dark blue", dark_blue},
    {"dark red", dark_red},
    {"green", field_green},
    {"black", {0, 0, 0, 1}},
};

// The result points at lasting data and may be kept. Null means that the note is no colour name,
// which lets check_note go on to its other kinds of note.
const vec4* colour_named(const std::string& n)
{
    if (n == "default ink")
        return &default_text_colour;
    for (auto& c : named_colours)
        if (n == c.name)
            return &c.colour;
    return nullptr;
}

// "scale 0.8" -> 0.8 in *v; false when note does not start with word.
bool numbered(const std::string& note, const char* word, float* v)
{
    // The blank is part of the match, so "scaled 2" is not taken for "scale".
    std::string w = std::string(word) + " ";
    if (note.compare(0, w.size(), w) != 0)
        return false;
    char* end = nullptr;
    std::string rest = note.substr(w.size());
    *v = std::strtof(rest.c_str(), &end);
    // The number must fill the rest of the note. "scale 0.8x" gives false, matches no other kind
    // either, and is reported as unknown.
    return end != rest.c_str() && *end == 0;
}

// What differs from one note of the look; empty when it holds.
std::string check_note(widget* w, const std::string& note, const std::vector<table_value>& values)
{
    // Null when the widget is of another kind. A button passes as a label too, so label notes also
    // work on buttons.
    msg* m = dynamic_cast<msg*>(w);
    button* b = dynamic_cast<button*>(w);
    imgbox* box = dynamic_cast<imgbox*>(w);
    std::ostringstream o;
    float v = 0;
    // Stands first in each && below: for the wrong kind of widget it writes the message and stops
    // the condition before the null pointer is used.
    auto need = [&](bool have, const char* kind) {
        if (!have)
            o << "\"" << note << "\" is a note for a " << kind;
        return have;
    };
    if (note == "centred" || note == "left-aligned") {
        if (need(m, "label") && (m->centred != 0) != (note == "centred"))
            o << (m->centred ? "centred" : "left-aligned") << ", the table says " << note;
    } else if (numbered(note, "scale", &v)) {
        if (need(m, "label") && std::fabs(m->used_scale() - v) > 1e-4f)
            o << "text scale " << m->used_scale() << ", the table says " << v;
    } else if (const vec4* c = colour_named(note)) {
        if (need(m, "label")) {
            // What is drawn: the highlight while it is set.
            const vec4& ink = colour_or(m->highlight_colour, colour_or(m->text_colour, default_text_colour));
            if (!same_colour(ink, *c))
                o << "text colour " << colour_text(ink) << ", the table says " << note << " "
                  << colour_text(*c);
        }
    } else if (note.compare(0, 6, "hover ") == 0) {
        std::string n = note.substr(6);
        // "hover default" means the default hover colour, which is not the "default ink" of text.
        const vec4* c = n == "default" ? &default_hover_colour : colour_named(n);
        if (!c)
            o << "unknown note \"" << note << "\"";
        else if (need(b, "button")) {
            const vec4& hc = colour_or(b->hover_colour, default_hover_colour);
            if (!same_colour(hc, *c))
                o << "hover colour " << colour_text(hc) << ", the table says " << n << " " << colour_text(*c);
        }
    } else if (numbered(note, "depth", &v)) {
        // Compared exactly, unlike places and sizes, since a depth is a plain number in the table
        // and not a formula's result.
        if (w->depth != v)
            o << "depth " << w->depth << ", the table says " << v;
    } else if (note == "clickable" || note == "not clickable") {
        if (w->clickable != (note == "clickable"))
            o << (w->clickable ? "clickable" : "not clickable") << ", the table says " << note;
    } else if (note == "hoverable" || note == "not hoverable") {
        if (w->hoverable != (note == "hoverable"))
            o << (w->hoverable ? "hoverable" : "not hoverable") << ", the table says " << note;
    } else if (note.compare(0, 7, "height ") == 0) {
        // The look is split at its commas before it gets here, so this formula cannot use max or
        // min, which need one.
        std::string formula = note.substr(7), fault;
        v = layout_value(formula, values, &fault);
        if (!fault.empty())
            o << "height: " << fault;
        else if (std::fabs(w->h - v) > 1e-3f)
            o << "height " << w->h << ", the table says " << formula << " = " << v;
    } else if (note.compare(0, 6, "range ") == 0) {
        slider* sl = dynamic_cast<slider*>(w);
        int lo = 0, hi = 0;
        char tail = 0;
        // The extra %c catches anything after the second number: "0..10" fills two fields and is
        // accepted, "0..10x" fills three and is not.
        if (std::sscanf(note.c_str() + 6, "%d..%d%c", &lo, &hi, &tail) != 2)
            o << "unknown note \"" << note << "\"";
        else if (need(sl, "slider") && (sl->min != lo || sl->max != hi))
            o << "range " << sl->min << ".." << sl->max << ", the table says " << lo << ".." << hi;
    } else if (numbered(note, "ticks", &v)) {
        slider* sl = dynamic_cast<slider*>(w);
        if (need(sl, "slider") && sl->tick_step != (unsigned)v)
            o << "ticks " << sl->tick_step << ", the table says " << v;
    } else if (numbered(note, "margin", &v)) {
        if (need(box, "picture box") && box->margin != v)
            o << "margin " << box->margin << ", the table says " << v;
    } else if (numbered(note, "picture", &v)) {
        int slot = (int)v;
        // The slot's range is tested before it is used as an index.
        if (need(box, "picture box") && (slot < 0 || slot >= image_slots || box->picture != image_table[slot])) {
            // Finds which slot the box really shows, for the message; -1 when its picture is in
            // none of them.
            int has = -1;
            for (int i = 0; i < image_slots; i++)
                if (image_table[i] && box->picture == image_table[i])
                    has = i;
            o << "picture " << has << ", the table says " << slot;
        }
    } else {
        // A misspelt note is a mismatch of its own, so it cannot pass unnoticed as a check that
        // was not made.
        o << "unknown note \"" << note << "\"";
    }
    return o.str();
}

// A shown widget no row names, told apart by what can be seen of it.
std::string describe(widget* w)
{
    std::ostringstream o;
    if (msg* m = dynamic_cast<msg*>(w))
        o << (dynamic_cast<button*>(w) ? "button \"" : "label \"") << m->text << "\"";
    else if (dynamic_cast<imgbox*>(w))
        o << "picture box";
    else if (dynamic_cast<slider*>(w))
        o << "slider";
    else if (dynamic_cast<checkbox*>(w))
        o << "check box";
    else if (dynamic_cast<compoundwidget*>(w))
        o << "group";
    else
        o << "widget";
    o << " at (" << w->x << ", " << w->y << "), " << w->w << " wide";
    return o.str();
}

} // namespace

// ---- checking --------------------------------------------------------------

std::vector<std::string> table_mismatches(const widget_table& t)
{
    // Each line starts with the screen, state and layout, so that it can be understood alone when
    // one test checks many tables.
    std::ostringstream where;
    where << t.screen << " screen, " << t.state << ", layout " << virtual_resolution_index << " ("
          << virtual_width << " x " << virtual_height << "): ";
    std::vector<std::string> out;
    auto report = [&](const std::string& what) { out.push_back(where.str() + what); };

    for (const table_row& r : t.rows) {
        std::string who = "\"" + r.name + "\": ";
        // Tested first, as everything below uses the widget.
        if (!r.w) {
            report(who + "the row names no widget");
            continue;
        }
        // A group's members are drawn by the group and are never shown
        // themselves; their shown column says whether the group draws them.
        bool member = r.look.find("inside a group") != std::string::npos;
        if (member && is_shown(r.w)) {
            report(who + "shown by itself, the table has it inside a group");
            continue;
        }
        // A widget in the wrong state gets this one line; its text and place would add only noise.
        if (!member && is_shown(r.w) != r.shown) {
            report(who + (r.shown ? "hidden, the table shows it" : "shown, the table hides it"));
            continue;
        }
        if (!r.shown)
            continue; // nothing more of a widget not drawn
        msg* m = dynamic_cast<msg*>(r.w);
        // A row without a text leaves it unchecked, while an empty text demands an empty one.
        if (r.text) {
            if (!m)
                report(who + "has no text, the table says \"" + *r.text + "\"");
            else if (m->text != *r.text)
                report(who + "the text is \"" + m->text + "\", the table says \"" + *r.text + "\"");
        }
        imgbox* box = dynamic_cast<imgbox*>(r.w);
        // For a picture box the table's x and y are those of the picture, inside the margin: a box
        // at x 100 with margin 4 is compared as 104. The width is still that of the whole box.
        float inset = box ? box->margin : 0; // where its picture starts
        std::vector<table_value> values = t.values;
        // Added last, so it wins over a k of the table. The table's own values stand before it and
        // do not see it.
        values.push_back({"k", std::to_string(r.k)});
        struct {
            const char* field;
            const std::string& formula;
            float live;
        } places[] = {{"x", r.x, r.w->x + inset}, {"y", r.y, r.w->y + inset}, {"width", r.width, r.w->w}};
        // An empty formula leaves its place unchecked. For a label the width is checked twice, as
        // the widget's width and as the width its text wraps at; one place gives at most one line.
        for (auto& p : places) {
            if (p.formula.empty())
                continue;
            std::string fault;
            float want = layout_value(p.formula, values, &fault);
            std::ostringstream o;
            if (!fault.empty())
                o << who << p.field << ": " << fault;
            else if (std::fabs(p.live - want) > 1e-3f)
                o << who << p.field << " is " << p.live << ", the table says " << p.formula << " = " << want;
            else if (p.field[0] == 'w' && m && std::fabs(m->width - want) > 1e-3f)
                o << who << "wraps at " << m->width << ", the table says " << p.formula << " = " << want;
            if (!o.str().empty())
                report(o.str());
        }
        std::stringstream notes(r.look);
        std::string note;
        while (std::getline(notes, note, ',')) {
            note = trim(note);
            // The group note was dealt with above and would be unknown to check_note.
            if (note.empty() || note == "inside a group")
                continue;
            std::string d = check_note(r.w, note, values);
            if (!d.empty())
                report(who + d);
        }
    }

    // The other direction: whatever is on screen must be accounted for by a row or by the list of
    // others. A row that says hidden counts as well, since the loop above has already reported
    // that widget.
    for (widget* w : shown_widgets) {
        bool named = false;
        for (const table_row& r : t.rows)
            named = named || r.w == w;
        for (widget* o : t.others)
            named = named || o == w;
        if (!named)
            report("shown but in no row of the table: " + describe(w));
    }
    return out;
}

// ADD_FAILURE does not end the test, so every mismatch is listed in one run; the result lets the
// caller stop if it wants to.
bool expect_table(const widget_table& t)
{
    std::vector<std::string> lines = table_mismatches(t);
    for (const std::string& l : lines)
        ADD_FAILURE() << l;
    return lines.empty();
}
