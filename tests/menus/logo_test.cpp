// The studio logo on the title screen: the pupils following the pointer,
// drawn where they look; the poke with its eyelid and squash animation;
// the blink hook turning the eyes to the train; the studio's two words
// under the creatures, read back from the frame.
#include "menu_look.h"
#include "screen_steps.h"

#include "gfx/font.h"
#include "gfx/vres.h"
#include "ui/widget.h"
#include "ui/widget_layer.h"

#include "menus/credits.h"
#include "menus/logo.h"
#include "menus/title.h"
#include "sched/blinker.h"
#include "tween/tween.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Logo : public ::testing::Test {
protected:
    void SetUp() override
    {
        open_game();
        go_to(&title_screen);
        // No blink while the test looks: the lids rest.
        cancel(&blink_task);
        step_seconds(0.5);
        ASSERT_FLOAT_EQ(blink_value, 0.3125f);
        ASSERT_FLOAT_EQ(logo_squash, 1);
    }
    void TearDown() override
    {
        if (virtual_resolution_index != 0)
            use_layout(0);
        close_game();
    }
};

bool near(rgba p, int r, int g, int b)
{
    return std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3;
}

constexpr int pupil[3] = {51, 51, 51}, eye[3] = {51, 179, 51};

// Pixels 3.5 units left and 5.5 right of an eye's centre, 3 below it (clear
// of the glint and of every outline): the pupil covers the left one when
// centred and the right one when it sits 3 units to the right.
void expect_pupil(float eye_x, float eye_y, int shift)
{
    rgba left = read_virtual_pixel(eye_x - 3.5f, eye_y - 3);
    rgba right = read_virtual_pixel(eye_x + 5.5f, eye_y - 3);
    rgba far_left = read_virtual_pixel(eye_x - 5.5f, eye_y - 3);
    const int* want_left = shift > 0 ? eye : pupil;
    const int* want_right = shift > 0 ? pupil : eye;
    const int* want_far_left = shift < 0 ? pupil : eye;
    EXPECT_TRUE(near(left, want_left[0], want_left[1], want_left[2]))
        << (int)left.r << " " << (int)left.g << " " << (int)left.b;
    EXPECT_TRUE(near(right, want_right[0], want_right[1], want_right[2]))
        << (int)right.r << " " << (int)right.g << " " << (int)right.b;
    EXPECT_TRUE(near(far_left, want_far_left[0], want_far_left[1], want_far_left[2]))
        << (int)far_left.r << " " << (int)far_left.g << " " << (int)far_left.b;
}

// ---- words ----------------------------------------------------------------------

// The frame as the screen draws it, but with the logo out of sight and in
// its place only the words as they should stand: "Vantrell" at (-48, -36)
// and "Games" at (-26, -50) from the logo's centre, at scale 0.5 in the
// labels' text colour.
void (*screen_drawing)() = nullptr;
void draw_words_alone()
{
    vec2 kept = logo_pos;
    logo_pos = {-1000, -1000};
    screen_drawing();
    logo_pos = kept;
    font_scale = 0.5f;
    font_colour = default_text_colour;
    draw_text("Vantrell", 8, logo_pos.x - 48, logo_pos.y - 36);
    draw_text("Games", 5, logo_pos.x - 26, logo_pos.y - 50);
}

// Under the creatures the title's and the credits' frames hold exactly
// those words there, in two layouts.
TEST_F(Logo, TheStudiosWordsStandUnderTheCreatures)
{
    for (int layout : {0, 1}) {
        use_layout(layout);
        for (screen* s : {&title_screen, &credits_screen}) {
            go_to(s);
            cancel(&blink_task);
            std::set<widget*, widget_order> shown = shown_widgets;
            shown_widgets.clear();
            framebuffer_copy drawn, wanted;
            copy_framebuffer(drawn);
            screen_drawing = session.draw;
            session.draw = draw_words_alone;
            copy_framebuffer(wanted);
            session.draw = screen_drawing;
            shown_widgets = shown;

            // From left of "Vantrell" to well right of it, from below
            // "Games" up to the creatures' feet.
            float sx = viewport_width / virtual_width, sy = viewport_height / virtual_height;
            int differ = 0, ink = 0;
            for (float vy = logo_pos.y - 56; vy < logo_pos.y - 18; vy += 0.5f)
                for (float vx = logo_pos.x - 56; vx < logo_pos.x + 56; vx += 0.5f) {
                    int px = (int)(viewport_x + vx * sx), py = (int)(viewport_y + vy * sy);
                    rgba a = drawn.px(px, py), b = wanted.px(px, py);
                    differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6;
                    ink += a.r + a.g + a.b < 200;
                }
            EXPECT_GT(ink, 0) << "no words drawn, layout " << layout;
            EXPECT_EQ(differ, 0) << "the words differ from \"Vantrell\" over \"Games\", layout " << layout;
        }
    }
    use_layout(0);
}

TEST_F(Logo, PupilsFollowThePointer)
{
    float y = logo_pos.y - 8, left_eye = logo_pos.x - 10, right_eye = logo_pos.x + 10;
    move_pointer(470, y);
    for (int k = 0; k < 2; k++) {
        EXPECT_FLOAT_EQ(logo_eyes[k].angle, 0);
        EXPECT_FLOAT_EQ(logo_eyes[k].distance, 470 - (logo_pos.x + logo_creature_x[k]));
    }
    expect_pupil(left_eye, y, 3);
    expect_pupil(right_eye, y, 3);
    // The lids stay put: from the top of the body 10 units down, the
    // body's full width.
    for (float dx : {-6.5f, 6.5f}) {
        rgba lid = read_virtual_pixel(left_eye + dx, logo_pos.y + 11);
        EXPECT_TRUE(near(lid, 128, 153, 128)) << dx << ": " << (int)lid.r << " " << (int)lid.g << " " << (int)lid.b;
    }

    // On the left eye's centre: that pupil centred, the other looks left.
    move_pointer(left_eye, y);
    EXPECT_FLOAT_EQ(logo_eyes[0].distance, 0);
    EXPECT_FLOAT_EQ(logo_eyes[1].distance, 20);
    EXPECT_FLOAT_EQ(logo_eyes[1].angle, (float)M_PI);
    expect_pupil(left_eye, y, 0);
    expect_pupil(right_eye, y, -3);

    // Straight above the right eye, 5 units up: its pupil moves 3 up.
    look_at(right_eye, y + 5);
    EXPECT_FLOAT_EQ(logo_eyes[1].angle, (float)M_PI / 2);
    EXPECT_FLOAT_EQ(logo_eyes[1].distance, 5);
    centre_pupils();
    EXPECT_FLOAT_EQ(logo_eyes[1].distance, 0);
    EXPECT_FLOAT_EQ(logo_eyes[0].angle, 0);
}

TEST_F(Logo, APokeShutsTheEyesOpensThemWideAndSquashes)
{
    static int hooked;
    hooked = 0;
    logo_click_hook = [] { hooked++; };
    int tweens = active_tween_count();
    EXPECT_FALSE(poke_logo(logo_pos.x + 20, logo_pos.y));
    EXPECT_FALSE(poke_logo(logo_pos.x, logo_pos.y - 20));
    EXPECT_EQ(active_tween_count(), tweens);
    EXPECT_EQ(hooked, 0);

    ASSERT_TRUE(poke_logo(logo_pos.x - 19, logo_pos.y + 19));
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(active_tween_count(), tweens + 1) << "one group";
    step(1, 0.05);
    EXPECT_NEAR(blink_value, 0.3125 + (1 - 0.3125) * 0.5, 1e-5);
    EXPECT_NEAR(logo_squash, 1 - 0.15 * 0.25, 1e-5);
    step(1, 0.05); // the lids are shut
    EXPECT_NEAR(blink_value, 1, 1e-6);
    EXPECT_NEAR(logo_squash, 1 - 0.15 * 0.5, 1e-5);
    step(1, 0.075); // opening wide over 0.15 s
    EXPECT_NEAR(blink_value, 1 + (0.01 - 1) * 0.5, 1e-5);
    step(1, 0.075);
    EXPECT_NEAR(blink_value, 0.01, 1e-6);
    EXPECT_NEAR(logo_squash, 0.85, 1e-6) << "squashed";
    step(1, 0.05); // springing back over 0.5 s; the lids relax over 0.5 s
    EXPECT_NEAR(logo_squash, 0.85 + 0.15 * 0.1, 1e-5);
    EXPECT_NEAR(blink_value, 0.01 + (0.3125 - 0.01) * 0.1, 1e-5);
    step_seconds(1);
    EXPECT_FLOAT_EQ(blink_value, 0.3125f);
    EXPECT_FLOAT_EQ(logo_squash, 1);
    EXPECT_EQ(active_tween_count(), tweens);
    logo_click_hook = &count_logo_click;
}

TEST_F(Logo, SquashedCreaturesAreDrawnSmaller)
{
    // The body's left edge lies 8 units left of its centre, 6.8 at 0.85.
    float body_left = logo_pos.x - 10 - 8;
    rgba rest = read_virtual_pixel(body_left + 0.5f, logo_pos.y + 3);
    EXPECT_TRUE(near(rest, 204, 204, 204) || near(rest, 38, 38, 38)) << "the body or its outline";
    logo_squash = 0.85f;
    rgba squashed = read_virtual_pixel(body_left + 0.5f, logo_pos.y + 3);
    EXPECT_FALSE(near(squashed, 204, 204, 204));
    rgba inside = read_virtual_pixel(body_left + 2.5f, logo_pos.y + 3);
    EXPECT_TRUE(near(inside, 204, 204, 204));
    logo_squash = 1;
}

TEST_F(Logo, TheBlinkTurnsTheEyesToTheTrain)
{
    move_pointer(470, 300);
    EXPECT_FALSE(pointer_idle());
    train_alpha = 1;
    train_pos = 10; // cell (4, 0): its centre (216, 24)
    blink_task.run(0);
    EXPECT_EQ(last_pointer_move, 0);
    float dx = 216 - (logo_pos.x - 10), dy = 24 - (logo_pos.y - 8);
    EXPECT_FLOAT_EQ(logo_eyes[0].angle, std::atan2(dy, dx));
    EXPECT_FLOAT_EQ(logo_eyes[0].distance, std::sqrt(dx * dx + dy * dy));
    EXPECT_TRUE(pointer_idle());
    // Without the train in sight the eyes stay where they were.
    train_alpha = 0;
    look_at(0, 0);
    float angle = logo_eyes[0].angle;
    look_at_train();
    EXPECT_FLOAT_EQ(logo_eyes[0].angle, angle);
    cancel(&blink_task);
}

TEST_F(Logo, AGameEndedMidPokeShowsItAtRestNextTime)
{
    for (screen* s : {&title_screen, &credits_screen}) {
        SCOPED_TRACE(s == &title_screen ? "title" : "credits");
        go_to(s);
        ASSERT_TRUE(poke_logo(logo_pos.x, logo_pos.y));
        step(2, 0.05);
        ASSERT_LT(logo_squash, 0.95f);
        ASSERT_GT(blink_value, 0.9f);
        // Every tween goes with the game, this one mid-way.
        close_game();
        open_game();
        go_to(s);
        EXPECT_EQ(logo_squash, 1);
        EXPECT_EQ(blink_value, blink_rest);
    }
}

TEST_F(Logo, ThePointerCountsAsIdleThreeSecondsAfterItsLastMove)
{
    move_pointer(100, 100);
    EXPECT_DOUBLE_EQ(last_pointer_move, harness_time());
    step_seconds(2.9, 0.1);
    EXPECT_FALSE(pointer_idle());
    // Past the three seconds by more than rounding: thirty tenths added to
    // the clock fall short of 3 as often as not.
    step(1, 0.15);
    EXPECT_TRUE(pointer_idle());
}

} // namespace
