// The play screens' widgets and read-outs as tables: each row one widget
// (its text word for word, where it stands, how wide, whether it is
// shown) with its numbers written the way the layout gives them ("w - 66",
// "h / 3"), worked out for the layout in use and compared with the live
// widget layer; and the texts the screens draw themselves (the score, the
// amount left) read back from the draw calls of a real frame.
//
//   numbers    at, AT
//   widgets    widget_row, state_row, in_state, check_widgets
//   drawn      drawn_row, drawn_texts, check_drawn
#pragma once

#include <string>
#include <vector>

struct widget;

// ---- numbers -----------------------------------------------------------------
// A number of the layout, written as the table gives it: its text, and its
// value for a virtual width w and height h.
struct at {
    const char* text;
    float (*value)(float w, float h);
};
#define AT(e) at{#e, [](float w, float h) -> float { (void)w; (void)h; return (float)(e); }}

// ---- widgets -----------------------------------------------------------------
// One widget of a screen in one state. text: a label's or button's text
// word for word (null for a picture box). x, y: its bottom-left corner;
// width: its width (a label's wrap width, which its layout copies). A row
// that is not shown checks only that the widget is not.
struct widget_row {
    widget* which;
    const char* text;
    at x, y, width;
    bool shown;
};

// A row of a table with a state column: shown holds one mark per state of
// the screen, in the table's order, 'x' shown and '.' hidden.
struct state_row {
    widget* which;
    const char* text;
    at x, y, width;
    const char* shown;
};
// The rows as they stand in state k.
std::vector<widget_row> in_state(const std::vector<state_row>& rows, int k);

// Compares the rows with the shown widgets of the widget layer now, in the
// virtual size in use: every row as the table says, and no shown widget
// that the table does not name. Empty when all agree; otherwise one line per
// difference, each naming screen, state, layout and widget.
std::string check_widgets(const std::string& screen, const std::string& state,
                          const std::vector<widget_row>& rows);

// ---- drawn -------------------------------------------------------------------
// A text a screen draws itself. x is its left end, or its right end when
// right_aligned; y the bottom of its line (draw_text's y).
struct drawn_row {
    const char* name;
    const char* text;
    bool right_aligned;
    at x, y;
};

// One text of a drawn frame: what draw_text got, and its width.
struct drawn_text {
    std::string text;
    float x, y, width, scale;
};
// Draws one frame of the top screen and returns every text drawn in it.
std::vector<drawn_text> drawn_texts();

// Compares the rows with the texts of one frame drawn now (drawn_texts):
// each row's text must be drawn once, where the row says, at half size.
// Empty when all agree; otherwise one line per difference.
std::string check_drawn(const std::string& screen, const std::string& state,
                        const std::vector<drawn_row>& rows);

// The height of one line of half-size text in the game's font (its cell).
float half_line();
