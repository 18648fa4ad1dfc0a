// A screen's widgets written out as a table, each row one widget with its
// text, place, size and looks as the screen's layout gives them, compared
// with what the widget layer really shows. Places are written as the
// layout states them ("W/2 - 128", "H - 0.75u"), with W and H the virtual
// width and height in use and any names the table defines first, and are
// worked out for the layout the game is in, so one table serves all four.
//
// Every mismatch is one line naming the screen, the state, the layout, the
// widget and what differs; a shown widget that no row names is one too, so
// a label left standing from another state is caught as well as a missing
// one.
//
//   formulas   table_value, layout_value
//   table      table_row, widget_table
//   checking   table_mismatches, expect_table
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct widget;

// ---- formulas ------------------------------------------------------------
// A name the table's formulas may use, defined by a formula over W, H and
// the names defined before it (for example {"u", "H/6"}).
struct table_value {
    std::string name;
    std::string formula;
};

// Evaluates a formula: numbers, the names W and H, the table's values,
// + - * /, parentheses, unary minus, max(a, b) and min(a, b), and a number
// written right before a name or a parenthesis multiplies it ("96k",
// "2.25u", "2(W - 1)"). Sets
// *error (when given) and returns 0 on a formula it cannot read.
float layout_value(const std::string& formula, const std::vector<table_value>& values,
                   std::string* error = nullptr);

// ---- table -----------------------------------------------------------------
// One widget. A formula left empty is not checked, nor is anything but
// its being hidden of a widget the table hides. A picture box's x and y are those of its picture, which its box
// surrounds by the margin, and its width is the box's (a picture of size 48
// with margin 4 is 56 wide); every other widget's are its own corner and
// width. The look is a comma-separated list of notes, each checked:
//   centred | left-aligned            a label's lines
//   scale N                           a label's text scale in effect
//   dark blue | dark red | green | black | default ink
//                                     a label's text colour in effect (its
//                                     highlight colour while that is set)
//   hover dark red | hover default    a button's hover colour
//   depth N                           the widget's depth
//   clickable | not clickable, hoverable | not hoverable
//   height F                          the widget's height, F a formula
//   range A..B, ticks N               a slider's values and tick step
//   margin N                          a picture box's margin
//   picture N                         a picture box's picture: slot N
//   inside a group                    a member of a compoundwidget, which
//                                     draws it: never shown itself, and
//                                     the shown column says whether its
//                                     group draws it
// A note the kit does not know is itself reported, so a typing slip in a
// table cannot pass unchecked.
struct table_row {
    std::string name; // the widget as the table calls it
    widget* w = nullptr;
    bool shown = false;
    std::optional<std::string> text; // a label's text, exactly; none: unchecked
    std::string x, y;                // the bottom-left corner
    std::string width;               // w (a label's wrap width)
    std::string look;
    // The value of the name k in this row's formulas (a slot, a row of a
    // list), so that rows built in a loop read "cm - 168 + 96k".
    float k = 0;

    // In the table's column order; a hidden widget needs only the first
    // three.
    table_row(std::string name, widget* w, bool shown, std::optional<std::string> text = {},
              std::string x = "", std::string y = "", std::string width = "", std::string look = "",
              float k = 0)
        : name(std::move(name)), w(w), shown(shown), text(std::move(text)), x(std::move(x)),
          y(std::move(y)), width(std::move(width)), look(std::move(look)), k(k)
    {
    }
};

struct widget_table {
    std::string screen; // "options"
    std::string state;  // "sound off"
    std::vector<table_value> values;
    std::vector<table_row> rows;
    // Shown widgets that belong to no screen of the table (a notice, the
    // question over it): not reported when no row names them.
    std::vector<widget*> others;

    widget_table(std::string screen, std::string state, std::vector<table_value> values,
                 std::vector<table_row> rows, std::vector<widget*> others = {})
        : screen(std::move(screen)), state(std::move(state)), values(std::move(values)),
          rows(std::move(rows)), others(std::move(others))
    {
    }
};

// ---- checking --------------------------------------------------------------
// Every difference between the table and the live widgets, in the layout
// in use: one line each, empty when all agree. Positions agree within
// 0.001 virtual pixels.
std::vector<std::string> table_mismatches(const widget_table& t);

// A test failure for every line of table_mismatches; whether all agreed.
bool expect_table(const widget_table& t);
