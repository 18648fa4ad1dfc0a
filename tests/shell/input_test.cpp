// Input dispatch in the real window: codes, the order screen then overlay,
// pointer conversion to virtual pixels.
#include "harness.h"

#include "gfx/vres.h"
#include "shell/input.h"
#include "ui/screen.h"
#include "ui/widget_layer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

static std::vector<std::string> got;
static bool take_keys = false;

static void record(const char* who, const char* what, float x, float y)
{
    char buf[96];
    snprintf(buf, sizeof buf, "%s %s %.1f %.1f", who, what, x, y);
    got.push_back(buf);
}

static bool top_key(int code)
{
    got.push_back("top key " + std::to_string(code));
    return take_keys;
}
static bool top_ldown(float x, float y) { record("top", "ldown", x, y); return false; }
static bool top_lup(float x, float y) { record("top", "lup", x, y); return true; }
static void top_move(float x, float y) { record("top", "move", x, y); }
static screen top = {nullptr, nullptr, nullptr, top_ldown, top_lup, nullptr, nullptr, top_key, top_move};

static bool layer_key(int code)
{
    got.push_back("layer key " + std::to_string(code));
    return true;
}
static bool layer_ldown(float x, float y) { record("layer", "ldown", x, y); return true; }
static bool layer_lup(float x, float y) { record("layer", "lup", x, y); return true; }
static void layer_move(float x, float y) { record("layer", "move", x, y); }

class Input : public testing::Test {
protected:
    screen saved;
    void SetUp() override
    {
        harness_open(false, &top);
        step_seconds(0.5);   // the first fade-in
        ASSERT_TRUE(input_attached());
        saved = widget_layer;
        widget_layer.key = layer_key;
        widget_layer.lbutton_down = layer_ldown;
        widget_layer.lbutton_up = layer_lup;
        widget_layer.mouse_move = layer_move;
        got.clear();
        take_keys = false;
    }
    void TearDown() override
    {
        widget_layer = saved;
        harness_close();
    }
};

TEST_F(Input, KeysGoToTheScreenThenTheOverlay)
{
    send_char('a');
    send_key(hkey_escape);            // press
    send_key(hkey_escape, hrepeat);   // held: not delivered again
    send_key(hkey_escape, hrelease);  // releases are not delivered
    send_key(65 /* A */);             // ordinary keys come as characters only
    send_key(hkey_f1);
    take_keys = true;
    send_char(0xe9);                  // é, handled by the screen
    std::vector<std::string> expect = {"top key 97", "layer key 97", "top key -1", "layer key -1",
                                       "top key -2", "layer key -2", "top key 233"};
    EXPECT_EQ(got, expect);
}

// Holding a key types its character once; the next press types it again.
// A character typed without a key event of its own (an input method's)
// comes through once the held key is released.
TEST_F(Input, AHeldKeyTypesItsCharacterOnce)
{
    take_keys = true;
    send_key(65 /* A */);
    send_char('a');
    for (int i = 0; i < 3; i++) {
        send_key(65, hrepeat);
        send_char('a');
    }
    send_key(66 /* B */); // pressed while A is still held
    send_char('b');
    send_key(66, hrepeat);
    send_char('b');
    send_key(66, hrelease);
    send_char(0xe9);
    send_key(65, hrelease);
    send_key(65);
    send_char('a');
    std::vector<std::string> expect = {"top key 97", "top key 98", "top key 233", "top key 97"};
    EXPECT_EQ(got, expect);
}

TEST_F(Input, PointerAndButtonsInVirtualPixels)
{
    // 960 x 640 window, 480 x 320 layout: window pixels halve, y flips.
    ASSERT_EQ(window_width, 960);
    ASSERT_EQ(window_height, 640);
    move_pointer(0, 0, true);
    move_pointer(480, 320, true);
    press_button(0);     // not handled by the screen: reaches the overlay
    release_button(0);   // handled by the screen
    press_button(1);     // nobody has right-button handlers: nothing
    release_button(1);
    press_button(2);     // the middle button is ignored
    std::vector<std::string> expect = {
        "top move 0.0 320.0",    "layer move 0.0 320.0",    "top move 240.0 160.0",
        "layer move 240.0 160.0", "top ldown 240.0 160.0",  "layer ldown 240.0 160.0",
        "top lup 240.0 160.0",
    };
    EXPECT_EQ(got, expect);
}

TEST(VirtualPointer, MapsWindowPixelsToVirtualPixels)
{
    harness_open();
    struct {
        int win_w, win_h;
        float x, y, vx, vy;
    } cases[] = {
        {960, 640, 0, 0, 0, 320},       {960, 640, 960, 640, 480, 0},
        {960, 640, 480, 320, 240, 160}, {1280, 800, 160, 80, 0, 320},   // k = 2, centred
        {1280, 800, 1120, 720, 480, 0},  {400, 300, -40, -10, 0, 320},   // too small: k = 1, cropped
    };
    for (auto& c : cases) {
        on_window_size(c.win_w, c.win_h);
        vec2 v = to_virtual(c.x, c.y);
        EXPECT_FLOAT_EQ(v.x, c.vx) << c.win_w << " x " << c.win_h << " at " << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(v.y, c.vy) << c.win_w << " x " << c.win_h << " at " << c.x << ", " << c.y;
        vec2 w = from_virtual(v.x, v.y);
        EXPECT_FLOAT_EQ(w.x, c.x);
        EXPECT_FLOAT_EQ(w.y, c.y);
    }
    on_window_size(960, 640);
    harness_close();
}

// While input is detached (as it is while one screen fades into the next)
// no key, character, pointer move or click reaches a screen; attached
// again, each does.
TEST_F(Input, NothingReachesTheScreensWhileDetached)
{
    struct { const char* what; void (*send)(); const char* first; } cases[] = {
        {"character", [] { send_char('a'); }, "top key 97"},
        {"key", [] { send_key(hkey_escape); send_key(hkey_escape, hrelease); }, "top key -1"},
        {"move", [] { move_pointer(100, 60); }, "top move 100.0 60.0"},
        {"press", [] { press_button(0); release_button(0); }, "top ldown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        detach_input();
        got.clear();
        c.send();
        EXPECT_TRUE(got.empty()) << got.front();
        attach_input();
        got.clear();
        c.send();
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.front().compare(0, strlen(c.first), c.first), 0) << got.front();
    }
}
