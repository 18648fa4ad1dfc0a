// The widget layer in the harness window: which widgets a press reaches and
// what they answer, slider capture, hover while dragging, groups, drawing
// order and the unset-colour rule. Input goes through the real dispatch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gfx/image.h"
#include "ui/widget.h"
#include "ui/widget_layer.h"
#include "uikit.h"

class Layer : public ::testing::Test {
protected:
    void SetUp() override
    {
        open_ui(false);
        click_hook = [] { call_log += "hook "; };
    }
    void TearDown() override { close_ui(); }
};

static void log_toggle() { call_log += "toggle "; }
static void log_click1() { call_log += "click1 "; }
static void log_click2() { call_log += "click2 "; }
static void log_group() { call_log += "group "; }
static void log_enter() { call_log += "enter "; }
static void log_leave() { call_log += "leave "; }
static void log_change(int v) { call_log += "change:" + std::to_string(v) + " "; }

// ---- press ---------------------------------------------------------------------

TEST_F(Layer, PressVisitsWidgetsInOrderUntilOneTakesIt)
{
    // Every widget covers (100, 100)-(164, 116); depth sets the visit order.
    checkbox box(100, 100);
    button b1("One", 100, 100, 64, true), b2("Two", 100, 100, 64, true);
    b1.on_click = log_click1;
    b2.on_click = log_click2;
    box.on_toggle = log_toggle;
    msg label("Label", 100, 100, 64, false); // not clickable
    widget plain;
    plain.x = plain.y = 100;
    plain.w = 64;
    plain.h = 16;
    plain.clickable = true;
    imgbox bare;
    bare.x = bare.y = 100;
    bare.w = 64;
    bare.h = 16;
    compoundwidget group;
    group.x = group.y = 100;
    group.w = 64;
    group.h = 16;
    group.on_click = log_group;
    slider s(100, 100, 64, 16, 0, 10);

    struct press_case {
        const char* name;
        std::vector<widget*> widgets; // lowest depth first
        float px;
        const char* log;
        bool handled;
    };
    const press_case cases[] = {
        {"check box passes the press on", {&box, &b1}, 108, "toggle hook click1 hook ", true},
        {"a button stops it", {&b1, &b2}, 108, "click1 hook ", true},
        {"labels are skipped, the base passes", {&label, &plain}, 108, "hook ", false},
        {"picture box without on_click passes", {&bare, &group}, 108, "hook hook group ", true},
        {"a capture goes on", {&s, &b1}, 108, "click1 hook ", true},
        {"outside every widget", {&b1, &b2}, 180, "", false},
    };
    for (const press_case& c : cases) {
        SCOPED_TRACE(c.name);
        call_log.clear();
        for (size_t i = 0; i < c.widgets.size(); i++) {
            c.widgets[i]->depth = (float)i;
            c.widgets[i]->show();
        }
        EXPECT_EQ(widget_press(c.px, 108), c.handled);
        EXPECT_EQ(call_log, c.log);
        if (pressed_widget)
            widget_release(c.px, 108);
        clear_shown_widgets();
    }
    EXPECT_TRUE(box.ticked);
    EXPECT_EQ(s.value, 1) << "the slider took the press at 8 of 64 pixels";
}

TEST_F(Layer, ClickReachesTheWidgetsThroughInputDispatch)
{
    checkbox box(100, 100);
    box.on_toggle = log_toggle;
    button b("OK", 100, 100, 64, true);
    b.on_click = log_click1;
    b.depth = 1;
    box.show();
    b.show();
    click(104, 104);
    EXPECT_EQ(call_log, "toggle hook click1 hook ");
    click(104, 104);
    EXPECT_FALSE(box.ticked);
}

// ---- slider --------------------------------------------------------------------

TEST_F(Layer, SliderDragIsClampedAndReportedAtRelease)
{
    slider s(100, 100, 200, 16, -10, 10);
    s.on_change = log_change;
    s.show();

    // 4 pixels of margin beyond each end of the track, and no more.
    move_pointer(95.5f, 108);
    press_button();
    EXPECT_EQ(pressed_widget, nullptr);
    release_button();

    move_pointer(96, 108);
    press_button();
    EXPECT_EQ(pressed_widget, &s);
    EXPECT_EQ(dragged_slider, &s);
    EXPECT_EQ(s.value, -10);
    move_pointer(20, 300);
    EXPECT_EQ(s.value, -10);
    move_pointer(400, 108);
    EXPECT_EQ(s.value, 10);
    move_pointer(174, 20); // the height of the pointer does not matter
    EXPECT_FLOAT_EQ(s.value, -2.6f);
    EXPECT_EQ(call_log, "") << "nothing is reported before the release";
    release_button();
    EXPECT_EQ(call_log, "change:-3 hook ");
    EXPECT_EQ(s.value, -3);
    EXPECT_EQ(pressed_widget, nullptr);
    EXPECT_EQ(dragged_slider, nullptr);
    EXPECT_EQ(widget_layer.lbutton_up, nullptr);

    move_pointer(304, 108);
    press_button();
    release_button();
    EXPECT_EQ(s.value, 10) << "the right margin";
}

TEST_F(Layer, SliderRoundsHalvesAwayFromZero)
{
    slider s(100, 100, 200, 16, -10, 10);
    s.on_change = log_change;
    const struct {
        float px;
        int value;
    } cases[] = {{175, -3}, {225, 3}, {174.9f, -3}, {176, -2}, {200, 0}};
    for (auto c : cases) {
        call_log.clear();
        EXPECT_EQ(s.press(), press_captured);
        s.drag(c.px, 0);
        s.release();
        EXPECT_EQ(s.value, c.value) << c.px;
        EXPECT_EQ(call_log, "change:" + std::to_string(c.value) + " hook ");
    }
}

TEST_F(Layer, NoHoverChangesWhileDragging)
{
    slider s(100, 100, 200, 16, 0, 10);
    button b("Done", 100, 140, 64, true);
    b.on_enter = log_enter;
    b.on_leave = log_leave;
    s.on_change = log_change;
    s.show();
    b.show();

    move_pointer(150, 108);
    EXPECT_EQ(hovered_widget, &s);
    EXPECT_FLOAT_EQ(s.knob_border.b, dark_blue.b);
    press_button();
    move_pointer(120, 142);
    move_pointer(130, 143);
    EXPECT_EQ(hovered_widget, &s);
    EXPECT_EQ(call_log, "");
    EXPECT_FLOAT_EQ(s.value, 1.5f) << "the knob still follows the pointer";
    release_button();

    move_pointer(131, 143);
    EXPECT_EQ(hovered_widget, &b);
    EXPECT_FLOAT_EQ(s.knob_border.r, 0.2f) << "the slider was left";
    EXPECT_EQ(call_log, "change:2 hook enter ");
}

// A screen change tells the hovered widget the pointer left (it stops
// glowing, the arrow cursor comes back); emptying the layer at shutdown
// forgets hover and capture without a word to any widget.
TEST_F(Layer, ShutdownForgetsTheHoverWithoutAPointerLeave)
{
    struct {
        const char* what;
        void (*drop)();
        const char* log;
        size_t shown_after;
    } cases[] = {
        {"screen change", drop_widget_focus, "enter leave leave-hook ", 2},
        {"shutdown", clear_shown_widgets, "enter ", 0},
    };
    for (const auto& c : cases) {
        shown_widgets.clear();
        SCOPED_TRACE(c.what);
        slider s(100, 100, 200, 16, 0, 10);
        button b("Done", 100, 140, 64, true);
        b.on_enter = log_enter;
        b.on_leave = log_leave;
        leave_hook = [] { call_log += "leave-hook "; };
        enter_hook = nullptr;
        s.show();
        b.show();
        call_log.clear();
        move_pointer(120, 142);
        ASSERT_EQ(hovered_widget, &b);
        c.drop();
        EXPECT_EQ(call_log, c.log);
        EXPECT_EQ(hovered_widget, nullptr);
        EXPECT_EQ(pressed_widget, nullptr);
        EXPECT_EQ(shown_widgets.size(), c.shown_after);
        leave_hook = nullptr;
        s.hide();
        b.hide();
    }
}

// ---- groups --------------------------------------------------------------------

TEST_F(Layer, GroupCoversItsChildrenAndFramesThemOnHover)
{
    white_background = true;
    checkbox tick(100, 100);
    tick.ticked = true;
    tick.border_colour = {1, 0, 0, 1};
    msg caption("", 130, 90, 60, false); // empty: 60 x 8
    compoundwidget group;
    group.add_child(&tick);
    group.add_child(&caption);
    group.on_enter = log_enter;
    group.on_leave = log_leave;
    group.show();

    EXPECT_EQ(group.x, 100);
    EXPECT_EQ(group.y, 90);
    EXPECT_EQ(group.w, 90);
    EXPECT_EQ(group.h, 26);
    EXPECT_EQ(shown_widgets.size(), 1u);
    EXPECT_TRUE(is_shown(&group));

    ui_frame before = grab();
    // Points of the group's frame away from its children's rectangles.
    const vec2 frame_points[] = {{100, 93}, {110, 90}, {150, 116}, {190, 110}};
    for (vec2 p : frame_points)
        EXPECT_TRUE(is_white(before.on_line(p.x, p.y))) << "no frame before the hover";
    rgba t = before.at(108, 108);
    EXPECT_GT(t.r, 200);
    EXPECT_LT(t.g, 60) << "the group draws its children (the red tick)";

    move_pointer(180, 95);
    EXPECT_EQ(hovered_widget, &group);
    ui_frame hovered = grab();
    for (vec2 p : frame_points)
        EXPECT_TRUE(is_dark(hovered.on_line(p.x, p.y))) << p.x << ", " << p.y;

    move_pointer(300, 300);
    EXPECT_EQ(hovered_widget, nullptr);
    ui_frame after = grab();
    for (vec2 p : frame_points)
        EXPECT_TRUE(is_white(after.on_line(p.x, p.y))) << "the frame goes with the pointer";
    EXPECT_EQ(call_log, "enter leave ");

    group.hide();
    group.clear_children();
    group.show();
    EXPECT_EQ(group.w, 90) << "a group without children keeps its rectangle";
}

// ---- drawing order and colours ---------------------------------------------------

TEST_F(Layer, EqualDepthsAreDrawnInAFixedOrder)
{
    white_background = true;
    msg panels[2] = {msg("", 200, 100, 40, false), msg("", 200, 100, 40, false)};
    panels[0].box_colour = {1, 0, 0, 1};
    panels[1].box_colour = {0, 0, 1, 1};
    msg under("", 200, 100, 40, false);
    under.box_colour = {0, 1, 0, 1};
    under.depth = -1;
    // panels[1] has the higher address, so it comes later and lies on top.
    for (int order = 0; order < 2; order++) {
        SCOPED_TRACE(order);
        clear_shown_widgets();
        panels[order].show();
        panels[1 - order].show();
        under.show();
        EXPECT_EQ(*shown_widgets.begin(), &under);
        rgba p = grab().at(210, 102);
        EXPECT_GT(p.b, 200);
        EXPECT_LT(p.r, 60);
        EXPECT_LT(p.g, 60);
    }
    panels[1].show(); // already shown: nothing changes
    EXPECT_EQ(shown_widgets.size(), 3u);
    panels[1].hide();
    panels[1].hide();
    EXPECT_EQ(shown_widgets.size(), 2u);
    EXPECT_GT(grab().at(210, 102).r, 200);
}

TEST_F(Layer, ColoursWithAlphaZeroFallBackToTheDefaults)
{
    white_background = true;
    vec4 keep = default_box_colour;
    default_box_colour = {0, 1, 0, 1};
    msg panel("", 200, 100, 40, false);
    panel.box_colour = {1, 0, 0, 0}; // red, but unset
    panel.show();
    rgba p = grab().at(210, 102);
    default_box_colour = keep;
    EXPECT_GT(p.g, 200);
    EXPECT_LT(p.r, 60);
    EXPECT_TRUE(is_white(grab().at(210, 102))) << "the start-up default fill is invisible";
}

// A widget's area includes its edges and corners, and nothing beyond.
TEST_F(Layer, AWidgetContainsItsEdges)
{
    checkbox c(100, 200); // 16 square
    struct { float x, y; bool in; } points[] = {
        {100, 200, true},    {116, 216, true},     {100, 216, true},     {116, 200, true},
        {108, 208, true},    {99.9f, 208, false},  {116.1f, 208, false}, {108, 199.9f, false},
        {108, 216.1f, false},
    };
    for (auto& p : points)
        EXPECT_EQ(c.contains(p.x, p.y), p.in) << p.x << ", " << p.y;
}

// ---- drawing -----------------------------------------------------------------

static bool near_rgb(rgba p, int r, int g, int b)
{
    return std::abs(p.r - r) <= 2 && std::abs(p.g - g) <= 2 && std::abs(p.b - b) <= 2;
}

// A slider, a ticked check box and a picture box over white, read back
// where their parts must be: the slider's track, ticks and knob with its
// border, the check box's fill, outline and tick, the picture inside its
// margin.
TEST_F(Layer, SliderCheckBoxAndPictureBoxDrawTheirParts)
{
    white_background = true;
    slider s(100, 100, 200, 20, 0, 10);
    s.value = 5;
    s.tick_step = 5;
    s.knob_border = {1, 0, 0, 1};
    s.show();
    checkbox c(100, 200);
    c.box_colour = {1, 1, 0, 1};
    c.border_colour = {0, 0, 1, 1};
    c.ticked = true;
    c.show();
    pixmap pm;
    pm.width = 32;
    pm.height = 16;
    pm.channels = 4;
    pm.pixels = (unsigned char*)malloc(32 * 16 * 4);
    for (uint32_t i = 0; i < 32 * 16; i++)
        memcpy(pm.pixels + 4 * i, "\xff\x00\x00\xff", 4);
    image* red = make_image(pm);
    imgbox box(64, 4, 100, 250); // x 96, y 246, 72 wide; 36 high from the picture
    box.picture = red;
    box.box_colour = {0, 1, 0, 1};
    box.border_colour = {0, 0, 1, 1};
    box.show();
    EXPECT_FLOAT_EQ(box.x, 96);
    EXPECT_FLOAT_EQ(box.h, 36);

    ui_frame f = grab();
    // A spot on an outline: the lines are smoothed, so the pixel is only
    // pulled from the colour beside the line (bg) toward the line's.
    struct spot { const char* what; float x, y; int r, g, b; bool line = false; rgba bg = {}; } spots[] = {
        // Track: y 109 to 111, grey; white above and below.
        {"track", 150, 109, 128, 128, 128}, {"track", 150, 110, 128, 128, 128},
        {"above the track", 150, 111, 255, 255, 255}, {"below the track", 150, 108, 255, 255, 255},
        // Ticks at x 100, 200, 300: 2 wide, y 106 to 114.
        {"first tick", 99, 106, 128, 128, 128}, {"first tick", 100, 113, 128, 128, 128},
        {"above a tick", 99, 114, 255, 255, 255}, {"below a tick", 99, 105, 255, 255, 255},
        {"last tick", 300, 113, 128, 128, 128}, {"no tick between", 150, 113, 255, 255, 255},
        // Knob: x 196 to 204, the slider's height, light grey in its border.
        {"knob", 198, 117, 191, 191, 191}, {"knob", 202, 101, 191, 191, 191},
        {"knob border", 196, 115, 255, 0, 0, true, {191, 191, 191, 255}},
        {"knob border", 204, 115, 255, 0, 0, true, {255, 255, 255, 255}},
        {"beside the knob", 205, 117, 255, 255, 255}, {"beside the knob", 194, 117, 255, 255, 255},
        // Check box: 16 square, its fill, its outline and the tick (x and y
        // 4 to 12 in) in the outline's colour.
        {"check box", 102, 213, 255, 255, 0}, {"check box outline", 100, 208, 0, 0, 255, true, {255, 255, 0, 255}},
        {"tick", 108, 208, 0, 0, 255}, {"tick", 105, 211, 0, 0, 255}, {"tick's left column", 104, 208, 0, 0, 255},
        {"beside the check box", 118, 206, 255, 255, 255},
        // Picture box: the picture 64 x 32 from (100, 248), the box around.
        {"picture", 101, 249, 255, 0, 0}, {"picture", 162, 278, 255, 0, 0}, {"picture", 130, 279, 255, 0, 0},
        {"margin", 98, 249, 0, 255, 0}, {"margin", 165, 264, 0, 255, 0}, {"margin", 130, 280, 0, 255, 0},
        {"picture box outline", 96, 260, 0, 0, 255, true, {0, 255, 0, 255}},
    };
    for (const spot& p : spots) {
        rgba px = p.line ? f.on_line(p.x, p.y) : f.at(p.x, p.y);
        auto toward = [](int got, int line, int bg) { return std::abs(got - line) <= 0.7 * std::abs(bg - line) + 2; };
        bool ok = p.line ? toward(px.r, p.r, p.bg.r) && toward(px.g, p.g, p.bg.g) && toward(px.b, p.b, p.bg.b)
                         : near_rgb(px, p.r, p.g, p.b);
        EXPECT_TRUE(ok) << p.what << " at (" << p.x << ", " << p.y << "): " << (int)px.r
                                                 << " " << (int)px.g << " " << (int)px.b;
    }

    c.ticked = false;
    EXPECT_TRUE(near_rgb(grab().at(108, 208), 255, 255, 0)) << "no tick";
    box.hide();
    delete red;
}
