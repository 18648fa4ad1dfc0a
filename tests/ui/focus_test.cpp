// The keyboard focus of the widget layer through real key events: the Tab
// order over the shown widgets, Shift+Tab, what Enter, Space, Left and
// Right do to the focused widget, and the frame drawn around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/widget.h"
#include "ui/widget_layer.h"
#include "uikit.h"

namespace {

constexpr int hkey_left_shift = 340; // GLFW_KEY_LEFT_SHIFT

class Focus : public ::testing::Test {
protected:
    void SetUp() override
    {
        open_ui(false);
        click_hook = [] { call_log += "hook "; };
    }
    void TearDown() override { close_ui(); }
};

void log_click() { call_log += "click "; }
void log_toggle() { call_log += "toggle "; }
void log_change(int v) { call_log += "change:" + std::to_string(v) + " "; }

void tab(bool shift = false)
{
    if (shift)
        send_key(hkey_left_shift, hpress);
    send_key(hkey_tab);
    if (shift)
        send_key(hkey_left_shift, hrelease);
}

imgbox picture_button(float x, float y, float w, float h, void (*on_click)())
{
    imgbox b;
    b.x = x;
    b.y = y;
    b.w = w;
    b.h = h;
    b.on_click = on_click;
    return b;
}

// ---- order ---------------------------------------------------------------------

TEST_F(Focus, TabGoesThroughTheShownWidgetsInReadingOrder)
{
    // Rows from the top, each from the left: the upper row's second box
    // sits 4 lower than the first, yet in its row.
    checkbox top_right(300, 200), top_left(100, 204), bottom(10, 50);
    slider s(50, 150, 100, 16, 0, 10);
    imgbox pic = picture_button(200, 150, 40, 16, log_click);
    // Not stops: a label, a button and a picture without an action, a box
    // that takes no presses, and one that is not shown.
    msg label("Label", 100, 250, 64, false);
    button idle("Idle", 300, 250, 64, true);
    imgbox still = picture_button(100, 100, 40, 16, nullptr);
    checkbox dead(300, 100), hidden(200, 300);
    dead.clickable = false;
    for (widget* w : std::vector<widget*>{&bottom, &pic, &s, &top_right, &top_left, &label, &idle, &still, &dead})
        w->show();

    std::vector<widget*> expected = {&top_left, &top_right, &s, &pic, &bottom};
    EXPECT_EQ(focus_order(), expected);
    EXPECT_EQ(focused_widget, nullptr) << "no focus before the first Tab";
    for (int i = 0; i < 6; i++) {
        tab();
        EXPECT_EQ(focused_widget, expected[i % 5]) << "Tab " << i + 1;
    }
    // Shift+Tab goes back, round the start to the end.
    tab(true);
    EXPECT_EQ(focused_widget, &bottom);
    tab(true);
    EXPECT_EQ(focused_widget, &pic);

    // A focused widget that is hidden counts as none: Tab starts again.
    pic.hide();
    tab();
    EXPECT_EQ(focused_widget, &top_left);
    // From none, Shift+Tab takes the last.
    focused_widget = nullptr;
    tab(true);
    EXPECT_EQ(focused_widget, &bottom);
    EXPECT_EQ(call_log, "") << "moving the focus presses nothing";
}

TEST_F(Focus, ScreenChangesAndPointerPressesDropIt)
{
    checkbox a(100, 100);
    a.show();
    tab();
    ASSERT_EQ(focused_widget, &a);
    drop_widget_focus();
    EXPECT_EQ(focused_widget, nullptr);

    tab();
    ASSERT_EQ(focused_widget, &a);
    click(300, 300); // on no widget
    EXPECT_EQ(focused_widget, nullptr);
    send_key(hkey_enter);
    EXPECT_FALSE(a.ticked) << "Enter without a focus does nothing";
}

// A widget is told the focus came and went, once each way, by every path
// that moves the focus: Tab, Shift+Tab, a press on the widgets, a screen
// change; a Tab onto the one that has it already (the only stop) tells
// nothing.
TEST_F(Focus, TheWidgetIsToldTheFocusCameAndWent)
{
    checkbox a(100, 200), b(100, 100);
    a.on_focus = [] { call_log += "a+ "; };
    a.on_blur = [] { call_log += "a- "; };
    b.on_focus = [] { call_log += "b+ "; };
    b.on_blur = [] { call_log += "b- "; };
    a.show();
    b.show();
    struct {
        const char* what;
        void (*act)();
        const char* told;
    } steps[] = {
        {"Tab", [] { tab(); }, "a+ "},
        {"Tab", [] { tab(); }, "a- b+ "},
        {"Shift+Tab", [] { tab(true); }, "b- a+ "},
        {"press", [] { click(300, 300); }, "a- "},
        {"Tab again", [] { tab(); }, "a+ "},
        {"screen change", [] { drop_widget_focus(); }, "a- "},
        {"nothing to leave", [] { drop_widget_focus(); }, ""},
    };
    for (auto& st : steps) {
        SCOPED_TRACE(st.what);
        call_log.clear();
        st.act();
        EXPECT_EQ(call_log, st.told);
    }
    b.hide();
    tab();
    call_log.clear();
    tab();
    EXPECT_EQ(focused_widget, &a);
    EXPECT_EQ(call_log, "") << "the one stop keeps the focus";
}

// ---- keys ----------------------------------------------------------------------

TEST_F(Focus, EnterAndSpaceDoWhatAClickDoes)
{
    button b("OK", 100, 100, 64, true);
    b.on_click = log_click;
    checkbox box(300, 100);
    box.on_toggle = log_toggle;
    b.show();
    box.show();

    click(b.x + b.w / 2, b.y + b.h / 2);
    EXPECT_EQ(call_log, "click hook ");
    call_log.clear();
    tab();
    send_key(hkey_enter);
    send_char(' ');
    EXPECT_EQ(call_log, "click hook click hook ");

    call_log.clear();
    tab();
    ASSERT_EQ(focused_widget, &box);
    send_char(' ');
    EXPECT_TRUE(box.ticked);
    send_key(hkey_enter);
    EXPECT_FALSE(box.ticked);
    EXPECT_EQ(call_log, "toggle hook toggle hook ");
    // Left and Right do nothing to a box.
    call_log.clear();
    send_key(hkey_right);
    send_key(hkey_left);
    EXPECT_EQ(call_log, "");
    EXPECT_EQ(focused_widget, &box);
}

TEST_F(Focus, SliderKeysStoreTheValueAsAReleaseDoes)
{
    struct {
        const char* name;
        int min, max;
        unsigned ticks;
        float start;
        std::vector<int> keys;
        const char* log;
        float end;
    } cases[] = {
        {"one tick a key, held at the ends", 0, 4, 1, 2, {hkey_right, hkey_right, hkey_right},
         "change:3 hook change:4 hook change:4 hook ", 4},
        {"down to min", 0, 4, 1, 1, {hkey_left, hkey_left}, "change:0 hook change:0 hook ", 0},
        {"ticks of 5", 0, 20, 5, 10, {hkey_left}, "change:5 hook ", 5},
        {"no ticks: a tenth of 1..100", 1, 100, 0, 50, {hkey_right, hkey_left, hkey_left},
         "change:60 hook change:50 hook change:40 hook ", 40},
        {"no ticks, near the ends", 1, 100, 0, 95, {hkey_right}, "change:100 hook ", 100},
        {"no ticks, low end", 1, 100, 0, 5, {hkey_left}, "change:1 hook ", 1},
        {"a small range steps by 1", 0, 4, 0, 0, {hkey_right}, "change:1 hook ", 1},
        {"Enter and Space do nothing", 0, 4, 1, 2, {hkey_enter}, "", 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        slider s(100, 100, 200, 16, c.min, c.max);
        s.tick_step = c.ticks;
        s.value = c.start;
        s.on_change = log_change;
        s.show();
        tab();
        ASSERT_EQ(focused_widget, &s);
        call_log.clear();
        for (int k : c.keys)
            send_key(k);
        send_char(' ');
        EXPECT_EQ(call_log, c.log);
        EXPECT_EQ(s.value, c.end);
        s.hide();
        focused_widget = nullptr;
    }
}

TEST_F(Focus, KeysLeaveASliderHeldByThePointerAlone)
{
    slider s(100, 100, 200, 16, 0, 10);
    s.on_change = log_change;
    s.show();
    tab();
    move_pointer(160, 108);
    press_button();
    ASSERT_EQ(pressed_widget, &s);
    send_key(hkey_right);
    EXPECT_EQ(call_log, "");
    EXPECT_EQ(s.value, 3);
    release_button();
    EXPECT_EQ(call_log, "change:3 hook ");
}

// ---- frame ---------------------------------------------------------------------

TEST_F(Focus, FrameAroundTheFocusedWidget)
{
    white_background = true;
    const rgba white = {255, 255, 255, 255}, black = {0, 0, 0, 255}, yellow = {255, 214, 0, 255};
    checkbox a(100, 100), corner(0, 0);
    a.show();
    corner.show();
    // Every virtual pixel of the square 95..120 around a (the square 100 to
    // 116): by how far it lies outside a, 1 black, 2 and 3 yellow, 4 black,
    // and white farther out and inside (the box draws nothing of its own).
    auto check = [&](const char* when, bool lit) {
        SCOPED_TRACE(when);
        ui_frame f = grab();
        int wrong = 0;
        for (int j = 95; j <= 120; j++)
            for (int i = 95; i <= 120; i++) {
                int out = std::max(std::max(100 - i, i - 115), std::max(100 - j, j - 115));
                rgba want = !lit || out <= 0 || out >= 5 ? white : out == 1 || out == 4 ? black : yellow;
                if (colour_distance(f.at((float)i, (float)j), want) != 0 && wrong++ < 5)
                    ADD_FAILURE() << "pixel (" << i << ", " << j << "), " << out << " outside";
            }
        EXPECT_EQ(wrong, 0);
    };
    check("before any Tab", false);
    tab();
    ASSERT_EQ(focused_widget, &a);
    check("focused", true);

    // By the screen's corner the frame moves in, whole: it starts at the
    // screen's edge and the box's own right edge is 16.
    tab();
    ASSERT_EQ(focused_widget, &corner);
    ui_frame f = grab();
    EXPECT_EQ(colour_distance(f.at(0, 10), black), 0);
    EXPECT_EQ(colour_distance(f.at(2, 10), yellow), 0);
    EXPECT_EQ(colour_distance(f.at(3, 10), black), 0);
    EXPECT_EQ(colour_distance(f.at(10, 0), black), 0);
    EXPECT_EQ(colour_distance(f.at(10, 2), yellow), 0);
    EXPECT_EQ(colour_distance(f.at(18, 10), yellow), 0);
    EXPECT_EQ(colour_distance(f.at(20, 10), white), 0);
    EXPECT_EQ(colour_distance(f.at(97, 108), white), 0) << "the first box lost its frame";
}

} // namespace
