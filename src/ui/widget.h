// Widgets: every piece of user interface outside the puzzle board.
//
// A widget is a plain object, almost always a static one per label or
// button of a screen. A screen places and colours its widgets in its enter
// and calls show(), which puts them into the widget layer's shown set
// (widget_layer.h); its leave calls hide(). The layer draws the shown
// widgets in depth order and routes presses and pointer moves to them.
//
// Coordinates are virtual pixels, origin bottom-left, y up. A colour whose
// alpha is exactly 0 is unset and falls back to the matching default below,
// whatever its r, g and b say.
//
//   defaults          colours and the labels' scale
//   widget            the base, its hit test, and the hover and press some share
//   msg, button       text labels, and labels that can be clicked
//   imgbox            a picture in a box
//   slider, checkbox  value controls
//   compoundwidget    several widgets hit-tested and highlighted as one
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"

struct image;

// ---- defaults ----------------------------------------------------------
// Start-up sets the text and box colours; the other two keep their
// initial values.
extern vec4 default_text_colour;   // text of labels
extern vec4 default_box_colour;    // fill of labels, boxes and groups
extern vec4 default_hover_colour;  // (0, 0, 0, 1): border and text while hovered
extern vec4 default_border_colour; // (0, 0, 0, 0): an unset border draws nothing
// Text scale of labels whose own scale is 0 (start-up: 0.5).
extern float default_label_scale;

// The screens' palette (RGB out of 255, opaque).
constexpr vec4 dark_red = {154 / 255.0f, 40 / 255.0f, 28 / 255.0f, 1};
constexpr vec4 field_green = {60 / 255.0f, 116 / 255.0f, 60 / 255.0f, 1};
constexpr vec4 dark_blue = {26 / 255.0f, 31 / 255.0f, 136 / 255.0f, 1};

// c when it is set (alpha not 0), else fallback.
inline const vec4& colour_or(const vec4& c, const vec4& fallback)
{
    return c.a != 0 ? c : fallback;
}

// ---- widget ------------------------------------------------------------
// Results of press():
//   press_passed    not handled: the press goes on to the next widget
//   press_handled   the press stops here
//   press_captured  the widget gets drag() on every pointer move and
//                   release() when the button comes up
enum { press_passed = 0, press_handled = 1, press_captured = 2 };

struct widget {
    float x = 0, y = 0; // bottom-left corner
    float w = 0, h = 0;
    // Drawing order: lower first. Backgrounds use -1, notices 1. Must not
    // change while the widget is shown (the shown set is sorted by it).
    float depth = 0;
    bool clickable = false; // press hit testing
    bool hoverable = false; // hover hit testing

    virtual ~widget() = default;
    // Adds the widget to the shown set (nothing when it is there already).
    virtual void show();
    // Removes it (nothing when it is not shown).
    virtual void hide();
    // The widget layer, every frame while shown.
    virtual void draw() {}
    // Hit test; the rectangle with its edges.
    virtual bool contains(float px, float py);
    // The widget layer, on a left press inside: click_hook, press_passed.
    virtual int press();
    // While captured: every pointer move, and the button release.
    virtual void drag(float px, float py) {}
    virtual void release() {}
    // The widget layer's hover tracking: enter_hook / leave_hook.
    virtual void pointer_enter();
    virtual void pointer_leave();
    // Keyboard focus (widget_layer.h): whether Tab stops here; what Enter
    // or Space does, which is the press a click makes; what Left (-1) or
    // Right (+1) does, false when nothing.
    virtual bool focusable() { return false; }
    virtual void activate() { press(); }
    virtual bool nudge(int dir) { return false; }
    // Called by the widget layer as the keyboard focus comes to this widget
    // and as it goes (set_widget_focus), so that a screen can show for the
    // focus what it shows for the pointer. Null: nothing.
    void (*on_focus)() = nullptr;
    void (*on_blur)() = nullptr;
};

// True while w is in the shown set.
bool is_shown(const widget* w);

// The framed widgets' hover (imgbox, checkbox, compoundwidget): on enter
// the border is kept in saved and takes the hover colour (or
// default_hover_colour); on leave it gets the kept one back. Each ends with
// enter_hook / leave_hook. The widget's own callback runs before the border
// changes, or after it with callback_after (the group, whose on_enter finds
// its frame lit already).
void frame_enter(vec4& border, vec4& saved, const vec4& hover, void (*on_enter)(),
                 bool callback_after);
void frame_leave(vec4& border, const vec4& saved, void (*on_leave)(), bool callback_after);

// The press of the widgets that take it only when they have an on_click
// (imgbox, compoundwidget): click_hook, then on_click and press_handled, or
// press_passed without one.
int press_if_clickable(void (*on_click)());

// The keyboard focus of the widgets that act through an on_click (button,
// imgbox, compoundwidget): a clickable one that has it.
bool focus_if_clickable(const widget& w, void (*on_click)());

// ---- msg -----------------------------------------------------------------
// A text label, optionally filled and framed. layout() breaks the text into
// lines no wider than width less 8 (4 of padding each side), at the last
// space that fits, or inside a word too long for a line; a line feed always
// breaks. The label is then width wide and 8 plus one line height per line
// high.
struct msg : widget {
    std::string text;
    float width = 0; // wrap width; layout() copies it into w
    vec4 box_colour, border_colour, text_colour;
    vec4 highlight_colour; // used instead of text_colour while set
    int font = -1;         // -1: default_font
    uint32_t centred = 0;  // centre each line; else lines start at x + 4
    float scale = 0;       // 0: default_label_scale
    // Layout results: where each line but the last ends in text (a last
    // line that ends at a line feed has its end here too), and the width
    // of every line in virtual pixels.
    std::vector<unsigned> line_ends;
    std::vector<unsigned> line_widths;
    // The font the last layout measured with. A label laid out before its
    // font was loaded (the sound device's notice comes up before the font)
    // is laid out again when it is first drawn with the font in place.
    int layout_font = -1;

    msg() = default;
    msg(const char* text, float x, float y, float width, bool centred);

    // Lays the text out, then shows the label.
    void show() override;
    void draw() override;
    // Recomputes the lines, w and h; leaves font_scale at the label's scale.
    void layout();
    // Where line k (0 = top) of the last layout is drawn: the bottom-left
    // corner of its first character.
    vec2 line_origin(unsigned k) const;
    // The scale and font in effect, and one line's height.
    float used_scale() const;
    int used_font() const;
    float line_height() const;
};

// A label that reacts to the pointer: on_click on a press (which it takes),
// and while hovered its text and border take hover_colour.
struct button : msg {
    void (*on_click)() = nullptr;
    void (*on_enter)() = nullptr;
    void (*on_leave)() = nullptr;
    vec4 hover_colour; // unset: default_hover_colour
    vec4 saved_border; // border_colour from before the pointer came

    button();
    button(const char* text, float x, float y, float width, bool centred);

    int press() override;
    void pointer_enter() override;
    void pointer_leave() override;
    bool focusable() override; // clickable with an on_click
};

// ---- imgbox --------------------------------------------------------------
// A picture in a box: the box is w wide and as high as the picture's
// aspect makes it; the picture fills it less margin on each side. It takes
// a press only when it has an on_click.
struct imgbox : widget {
    image* picture = nullptr;
    float margin = 0;
    vec4 box_colour, border_colour, hover_colour;
    void (*on_click)() = nullptr;
    void (*on_enter)() = nullptr;
    void (*on_leave)() = nullptr;
    // Draws the picture with its longer side 1 unit, centred on the origin,
    // in the colour and transform set by draw(). Default: the picture's own.
    void (*draw_picture)(image* picture);
    vec4 saved_border;

    imgbox();
    // The picture's box starts at (left, bottom): the widget is margin
    // larger on every side and size + 2 x margin wide.
    imgbox(float size, float margin, float left, float bottom);

    void show() override; // h from the picture, then shown
    void draw() override;
    int press() override;
    void pointer_enter() override;
    void pointer_leave() override;
    bool focusable() override; // clickable with an on_click
};

// The default draw_picture: the picture's own draw.
void draw_own_picture(image* picture);

// ---- slider, checkbox ------------------------------------------------------
// A horizontal slider over whole numbers min..max. A press captures the
// pointer: the knob follows it smoothly, and at release the value is
// rounded and on_change gets it. The hit area reaches 4 pixels beyond
// each end of the track, so the knob can be caught at min and max.
// With the keyboard focus, Left and Right move the value by one tick (a
// tenth of the range without ticks, at least 1), within min..max, and each
// key stores it as a release does; Enter and Space do nothing.
struct slider : widget {
    int min = 0, max = 1;
    float value = 0;
    unsigned tick_step = 0; // 0: no ticks
    vec4 knob_border = {0.2f, 0.2f, 0.2f, 1};
    void (*on_change)(int value) = nullptr;

    slider();
    slider(float x, float y, float w, float h, int min, int max);

    void draw() override;
    bool contains(float px, float py) override;
    int press() override;
    void drag(float px, float py) override;
    void release() override;
    void pointer_enter() override;
    void pointer_leave() override;
    bool focusable() override { return clickable; }
    void activate() override {}
    bool nudge(int dir) override;
};

// A 16 x 16 toggle. A press flips it and goes on to whatever lies beneath.
struct checkbox : widget {
    vec4 box_colour, border_colour, hover_colour;
    bool ticked = false;
    void (*on_toggle)() = nullptr;
    void (*on_enter)() = nullptr;
    void (*on_leave)() = nullptr;
    vec4 saved_border;

    checkbox();
    checkbox(float x, float y);

    void draw() override;
    int press() override;
    void pointer_enter() override;
    void pointer_leave() override;
    bool focusable() override { return clickable; }
};

// ---- compoundwidget --------------------------------------------------------
// An ordered list of widgets it does not own.
struct widget_collection {
    std::vector<widget*> children;
    virtual ~widget_collection() = default;
    void add_child(widget* w) { children.push_back(w); }
    void clear_children() { children.clear(); }
};

// Several widgets that act as one button. show() makes the group's
// rectangle the union of its children's (each shown once so that labels
// lay themselves out, then hidden again) and shows only the group, which
// draws its children itself.
struct compoundwidget : widget, widget_collection {
    void (*on_click)() = nullptr;
    void (*on_enter)() = nullptr;
    void (*on_leave)() = nullptr;
    vec4 box_colour, border_colour, hover_colour, saved_border;

    compoundwidget();

    void show() override;
    void draw() override;
    int press() override;
    void pointer_enter() override;
    void pointer_leave() override;
    bool focusable() override; // clickable with an on_click
};
