// The play screens' tables, on the table kit (widget_table.h): tables
// with a state column, since a play screen's widgets come and go as a
// puzzle is played, solved and welcomed; and the texts the screens draw
// themselves rather than show as labels (the score, the amount left),
// read back from the draw calls of a real frame and checked against rows
// written the same way.
//
//   states     state_row, in_state
//   drawn      drawn_row, drawn_texts, drawn_mismatches, expect_drawn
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
// A text a screen draws itself, drawn at half size. x is its left end, or
// its right end when right_aligned; y the bottom of its line (draw_text's
// y). Formulas as in the kit.
struct drawn_row {
    std::string name;
    std::string text;
    bool right_aligned;
    std::string x, y;
};

// One text of a drawn frame: what draw_text got, its width and scale.
struct drawn_text {
    std::string text;
    float x, y, width, scale;
};
// Draws one frame of the top screen; every text drawn in it, in order.
std::vector<drawn_text> drawn_texts();

// Every difference between the rows and one frame drawn now: each row's
// text drawn exactly once, where the row says, at half size. One line each,
// naming screen, state, layout and text; empty when all agree.
std::vector<std::string> drawn_mismatches(const std::string& screen, const std::string& state,
                                          const std::vector<table_value>& values,
                                          const std::vector<drawn_row>& rows);
// A test failure for every line; whether all agreed.
bool expect_drawn(const std::string& screen, const std::string& state, const std::vector<table_value>& values,
                  const std::vector<drawn_row>& rows);

// The height of a line of half-size text in the game's font (its cell),
// as a number for a table's values.
std::string half_line();
