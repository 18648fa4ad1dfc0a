// The question before an act that cannot be taken back (described in
// question.h).
//
//   widgets   the plate, the words, "Yes" and "No"
//   answers   what each answer does, with the focus and the hover
//   asking    the layout, Escape
//
// The plate stands at one depth and what is on it just above; while the
// question is open the widget layer's floor is the plate's depth, so the
// screen's own widgets (all lower) take nothing.
#include "menus/question.h"

#include "gfx/vres.h"
#include "modes/flow.h"
#include "ui/keys.h"
#include "ui/widget_layer.h"

#include <algorithm>

// ---- widgets -------------------------------------------------------------

constexpr float plate_depth = 0.5f, words_depth = 0.6f;
constexpr float pad = 10;          // inside the plate, around what stands on it
constexpr float button_width = 96; // each of "Yes" and "No"
constexpr float button_gap = 16;
constexpr float words_gap = 4; // between the words and the buttons
constexpr float edge_gap = 4;  // from the screen's edges

question_plate question_card;
msg question_text("", 0, 0, 0, true);
button question_yes("Yes", 0, 0, button_width, true);
button question_no("No", 0, 0, button_width, true);

void question_plate::draw()
{
    draw_plate(x, y, w, h);
}

// ---- answers -------------------------------------------------------------

static void (*on_yes)() = nullptr;
// Where the keyboard focus was when the question was asked (null when it
// was asked with the pointer).
static widget* focus_before = nullptr;

bool question_open()
{
    return is_shown(&question_card);
}

void close_question()
{
    if (!question_open())
        return;
    // A button under the pointer lets go of its highlight now, not at the
    // next move.
    if (hovered_widget == &question_yes || hovered_widget == &question_no) {
        widget* h = hovered_widget;
        hovered_widget = nullptr;
        h->pointer_leave();
    }
    bool had_focus = focused_widget == &question_yes || focused_widget == &question_no;
    question_card.hide();
    question_text.hide();
    question_yes.hide();
    question_no.hide();
    input_floor = no_input_floor;
    on_yes = nullptr;
    set_widget_focus(had_focus && focus_before && is_shown(focus_before) ? focus_before : nullptr);
    focus_before = nullptr;
}

static void answer_yes()
{
    void (*deed)() = on_yes;
    close_question();
    if (deed)
        deed();
}

// ---- asking --------------------------------------------------------------

static void place_button(button& b, float x, float y, void (*action)())
{
    b.depth = words_depth;
    b.x = x;
    b.y = y;
    b.highlight_colour = {};
    b.border_colour = plate_rim;
    b.on_click = action;
    b.show();
}

/*
 * The words on top, wrapped to the screen less the plate's padding; "Yes"
 * left and "No" right under them, either side of the middle. The plate is
 * as wide as the wider of the two rows, as high as they are with its
 * padding or `tall` when that is more (they stand in its middle), and
 * stays whole on the screen.
 */
void ask(const char* question, float cx, float cy, void (*yes)(), float tall)
{
    // A press has cleared the focus already; a key leaves it on the widget
    // that asked.
    widget* was = focused_widget;
    close_question();
    // The widget under the pointer stops being hovered: it is behind the
    // question now.
    drop_widget_focus();
    on_yes = yes;

    float W = virtual_width, H = virtual_height;
    question_text.text = question;
    question_text.width = W - 2 * (edge_gap + pad);
    question_text.depth = words_depth;
    question_text.layout();
    unsigned widest = 0;
    for (unsigned lw : question_text.line_widths)
        widest = std::max(widest, lw);
    question_yes.layout();

    float inner = std::max((float)widest + 8, 2 * button_width + button_gap);
    float w = inner + 2 * pad;
    float content = question_text.h + words_gap + question_yes.h;
    float h = std::max(pad + content + pad, tall);
    float x = std::clamp(cx - w / 2, edge_gap, W - edge_gap - w);
    float y = std::clamp(cy - h / 2, edge_gap, H - edge_gap - h);
    float mid = x + w / 2, bottom = y + (h - content) / 2;

    question_card.depth = plate_depth;
    question_card.x = x;
    question_card.y = y;
    question_card.w = w;
    question_card.h = h;
    question_card.show();
    place_button(question_yes, mid - button_gap / 2 - button_width, bottom, answer_yes);
    place_button(question_no, mid + button_gap / 2, bottom, close_question);
    question_text.x = mid - question_text.width / 2;
    question_text.y = question_yes.y + question_yes.h + words_gap;
    question_text.show();

    input_floor = plate_depth;
    focus_before = was;
    if (was)
        set_widget_focus(&question_no);
}

bool question_key(int code)
{
    if (!question_open() || code != key_escape)
        return false;
    close_question();
    return true;
}
