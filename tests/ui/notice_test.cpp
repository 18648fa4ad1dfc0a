// The timed notice in the harness window, drawn with the game's font on a
// white background and hidden by its msghider on the game clock; its plate
// at the top of the screen, below a button that stands there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gfx/font.h"
#include "platform/platform.h"
#include "sched/sched.h"
#include "ui/notice.h"
#include "ui/widget.h"
#include "uikit.h"

class Notice : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!open_ui(true)) {
            close_ui();
            MISSING("the game's font is not built");
        }
        white_background = true;
    }
    void TearDown() override { close_ui(); }
};

// Columns of the label's rectangle, inside the rim of its plate, that hold
// dark (text) pixels: the first and last, or -1 when there are none.
struct ink {
    float left = -1, right = -1;
};
static ink find_ink(const msg& m)
{
    ui_frame f = grab();
    ink k;
    for (float vx = m.x + 2; vx < m.x + m.w - 2; vx += 0.5f)
        for (float vy = m.y + 2; vy < m.y + m.h - 2; vy += 0.5f)
            if (is_dark(f.at(vx, vy))) {
                if (k.left < 0)
                    k.left = vx;
                k.right = vx;
                break;
            }
    return k;
}

TEST_F(Notice, CentredLabelHiddenAfterFiveSeconds)
{
    const char* text = "Sound initialization failed. No sounds will be played.";
    testing::internal::CaptureStderr();
    show_notice(text, 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(text), std::string::npos);

    msg& m = notice_label();
    EXPECT_TRUE(is_shown(&m));
    EXPECT_EQ(m.depth, 1);
    ASSERT_EQ(m.line_widths.size(), 1u);
    // On its plate, centred at the top, 4 below the screen's edge, the
    // line with 14 on either side.
    EXPECT_EQ(m.x + m.w / 2, 240);
    EXPECT_EQ(m.y + m.h, 320 - 4);
    EXPECT_EQ(m.w, m.line_widths[0] + 28);

    // The text is drawn, centred: its ink starts at the line's origin and
    // leaves the same margin on the right.
    step();
    ink k = find_ink(m);
    ASSERT_GE(k.left, 0) << "no text drawn";
    float start = m.line_origin(0).x;
    EXPECT_NEAR(k.left, start, 1.5);
    EXPECT_NEAR(k.right, start + m.line_widths[0], 2);
    EXPECT_NEAR(k.left - m.x, m.x + m.w - k.right, 3);

    step_seconds(4.9);
    EXPECT_TRUE(is_shown(&m));
    step_seconds(0.2);
    EXPECT_FALSE(is_shown(&m));
    EXPECT_LT(find_ink(m).left, 0);
    EXPECT_EQ(scheduled_count(), 0) << "the hider ran once and is gone";
}

// The plate under the text is light all round it, whatever lies behind:
// over a black screen, the pixels between the rim and the text are as
// light as on white.
TEST_F(Notice, StandsOnALightPlate)
{
    white_background = false;
    show_notice("An error occurred while saving player data.", -1);
    msg& m = notice_label();
    step();
    ui_frame f = grab();
    vec2 o = m.line_origin(0);
    int darkest = 255;
    auto look = [&](float vx, float vy) {
        rgba p = f.at(vx, vy);
        darkest = std::min({darkest, (int)p.r, (int)p.g, (int)p.b});
    };
    // Above and below the line, all along; beside it, at its height.
    for (float vy : {m.y + 2.5f, m.y + m.h - 2.5f})
        for (float vx = m.x + 2.5f; vx < m.x + m.w - 2; vx += 4)
            look(vx, vy);
    for (float vx : {m.x + 2.5f, o.x - 3, o.x + m.line_widths[0] + 3, m.x + m.w - 2.5f})
        look(vx, o.y + 6);
    EXPECT_GT(darkest, 200);
}

// A button standing where the notice goes: the notice comes down below it,
// clear of it; once the button is gone it goes back to the top.
TEST_F(Notice, StandsBelowAButtonAtTheTop)
{
    button b("Top", 100, 280, 280, true);
    b.on_click = [] {};
    b.show();
    show_notice("An error occurred while saving player data.", -1);
    msg& m = notice_label();
    step();
    EXPECT_LT(m.y + m.h, b.y);
    EXPECT_GT(m.y + m.h, b.y - 8) << "not the first height below the button";
    b.hide();
    request_redraw();
    step();
    EXPECT_EQ(m.y + m.h, 320 - 4);
    m.hide();
}

TEST_F(Notice, DurationsAndReplacement)
{
    msg& m = notice_label();

    // Negative: until something else hides it.
    show_notice("Saved", -1);
    EXPECT_EQ(scheduled_count(), 0);
    step_seconds(60, 0.5);
    EXPECT_TRUE(is_shown(&m));

    // A second notice replaces the text; the first one's hider still
    // comes at its own time and takes the second notice with it.
    show_notice("An error occurred while saving player data.", 3);
    step_seconds(2);
    show_notice("An error occurred while saving the high score table.", 3);
    EXPECT_EQ(m.text, "An error occurred while saving the high score table.");
    EXPECT_EQ(scheduled_count(), 2);
    step_seconds(1.1);
    EXPECT_FALSE(is_shown(&m));
    step_seconds(2);
    EXPECT_EQ(scheduled_count(), 0);

    // A hider still queued when the game shuts down goes with the queue.
    show_notice("Bye", 10);
    EXPECT_EQ(scheduled_count(), 1);
    clear_scheduler();
    EXPECT_EQ(scheduled_count(), 0);
    EXPECT_TRUE(is_shown(&m));
}

// The sound device's notice is shown while the window opens, before the
// font is loaded: its first layout measures nothing. Drawn once the font is
// there, it is laid out again and stands centred on real widths.
TEST(NoticeBeforeFont, LaidOutAgainOnceTheFontIsLoaded)
{
    if (!open_ui(false)) {
        close_ui();
        GTEST_SKIP() << "no window";
    }
    white_background = true;
    show_notice("Sound initialization failed. No sounds will be played.", 0);
    msg& m = notice_label();
    ASSERT_EQ(m.line_widths.size(), 1u);
    unsigned unmeasured = m.line_widths[0]; // only the gaps between characters

    if (load_font(asset_path("img/bigfont.fnt").c_str()) < 0) {
        close_ui();
        MISSING("the game's font is not built");
    }
    // The font came in outside start-up, behind the loop's back: the loop
    // draws only frames in which something happened, so ask for this one.
    request_redraw();
    step();
    ASSERT_FALSE(m.line_widths.empty());
    EXPECT_GT(m.line_widths[0], unmeasured + 100);
    EXPECT_LE(m.line_widths[0], 384u - 8u);
    ink k = find_ink(m);
    ASSERT_GE(k.left, 0) << "no text drawn";
    EXPECT_NEAR(k.left - m.x, m.x + m.w - k.right, 3);
    close_ui();
}
