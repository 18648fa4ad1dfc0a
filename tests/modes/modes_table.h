// The play screens' tables, on the table kit (widget_table.h): tables
// with a state column, since a play screen's widgets come and go as a
// puzzle is played, solved and welcomed; and the texts the screens draw
// themselves rather than show as labels (the score, the amount left),
// read back from the draw calls of a real frame and checked against rows
// written the same way.
//
//   states     state_row, in_state
//   drawn      drawn_row, picture_row, rect_row, drawn_table,
//              draw_and_record, drawn_mismatches, expect_drawn
#pragma once

#include "widget_table.h"

#include <optional>
#include <string>
#include <vector>

struct widget;

// ---- states --------------------------------------------------------------------
// A row of a table with a state column: shown holds one mark per state, in
// the table's order and apart by spaces, 'x' shown and '.' hidden. The
// rest as in table_row; a hidden widget's formulas are not checked.
struct state_row {
    std::string name;
    widget* w;
    std::string shown;
    std::optional<std::string> text;
    std::string x, y, width, look;
};

// The table of state k of states (its name the state's), for the kit.
widget_table in_state(const std::string& screen, const std::vector<std::string>& states, int k,
                      const std::vector<table_value>& values, const std::vector<state_row>& rows);

// ---- drawn -----------------------------------------------------------------------
// What the screens draw themselves rather than show as widgets, as rows
// with formulas as in the kit:
//   drawn_row    a text at half size: x its left end, or its right end
//                when right_aligned; y the bottom of its line (draw_text's y)
//   picture_row  a picture (its slot) in white, centred at (x, y), its
//                longer side size
//   rect_row     a filled rectangle from (x, y), width by height; colour
//                "grey" (0.5, 0.5, 0.5, 1), or "hsv" with the formulas of
//                its hue, saturation and value in hsv (opaque, as the
//                game's hsv_to_rgb makes it), or "" unchecked
struct drawn_row {
    std::string name;
    std::string text;
    bool right_aligned;
    std::string x, y;
};
struct picture_row {
    std::string name;
    int slot;
    std::string x, y, size;
};
struct rect_row {
    std::string name;
    std::string x, y, width, height;
    std::string colour;
    std::vector<std::string> hsv;
};
struct drawn_table {
    std::string screen, state;
    std::vector<table_value> values;
    std::vector<drawn_row> texts;
    std::vector<picture_row> pictures;
    std::vector<rect_row> rects;
};

// One frame as drawn: every text draw_text got (its width and scale), every
// picture image::draw drew (where its centre and its longer side came, in
// virtual units, and its colour) and every rectangle fill_rect filled.
struct drawn_text {
    std::string text;
    float x, y, width, scale;
};
struct drawn_picture {
    const void* picture;
    float x, y, size;
    float colour[4];
};
struct drawn_rect {
    float x, y, w, h;
    float colour[4];
};
struct drawn_frame {
    std::vector<drawn_text> texts;
    std::vector<drawn_picture> pictures;
    std::vector<drawn_rect> rects;
};
// Draws one frame of the top screen and records it.
drawn_frame draw_and_record();

// Every difference between the table and one frame drawn now: each text
// drawn exactly once, where its row says, at half size; each picture and
// rectangle drawn exactly once where its row says. One line each, naming
// screen, state, layout and row; empty when all agree.
std::vector<std::string> drawn_mismatches(const drawn_table& t);
// A test failure for every line; whether all agreed.
bool expect_drawn(const drawn_table& t);

// The height of a line of half-size text in the game's font (its cell),
// as a number for a table's values.
std::string half_line();
