// The value tweens, updated through the active list as the main loop does:
// their values frame by frame, the frame they end on, zero durations, the
// easing functions.
#include "tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct tween_list_test : ::testing::Test {
    void TearDown() override { clear_tweens(); }
};

float fvar;
unsigned uvar;
vec4 cvar;
float gain;
void set_gain(float g) { gain = g; }

// One float, unsigned or setter tween per case, run from `from` to `to`
// over `seconds`; updates of dt until it ends, reading the value after
// each.
struct value_case {
    const char* what;
    char kind; // 'f' tween<float>, 'e' ftween with ease_in_out, 'u' tween<unsigned>, 's' fntween
    float from, to, seconds, dt;
    std::vector<float> values; // after each update; the tween ends on the last
};

tween_base* make(const value_case& c)
{
    switch (c.kind) {
    case 'f': fvar = c.from; return new tween<float>(&fvar, c.to, c.seconds, true);
    case 'e': fvar = c.from; return new ftween(&fvar, c.to, c.seconds, ease_in_out, true);
    case 'u': uvar = (unsigned)c.from; return new tween<unsigned>(&uvar, (unsigned)c.to, c.seconds, true);
    default: gain = -1; return new fntween(c.from, c.to, c.seconds, set_gain, true);
    }
}

float value(const value_case& c)
{
    return c.kind == 'u' ? (float)uvar : c.kind == 's' ? gain : fvar;
}

} // namespace

TEST_F(tween_list_test, value_tweens_frame_by_frame)
{
    const value_case cases[] = {
        {"float 0 to 10 in 1 s", 'f', 0, 10, 1, 0.25f, {2.5f, 5, 7.5f, 10}},
        {"float downwards", 'f', 4, -4, 0.5f, 0.125f, {2, 0, -2, -4}},
        {"float, frames not dividing the duration", 'f', 0, 1, 1, 0.4f, {0.4f, 0.8f, 1}},
        {"float with ease_in_out", 'e', 0, 10, 1, 0.25f, {1.4644661f, 5, 8.535534f, 10}},
        {"unsigned counting up, truncated", 'u', 0, 10, 1, 0.25f, {2, 5, 7, 10}},
        {"unsigned counting down", 'u', 10, 0, 1, 0.25f, {7, 5, 2, 0}},
        {"setter from 1 to 0", 's', 1, 0, 0.5f, 0.25f, {0.5f, 0}},
        {"zero duration ends at once", 'f', 3, 7, 0, 0.25f, {7}},
        {"zero duration in a frame of no time", 'f', 3, 7, 0, 0, {7}},
        {"negative duration", 'u', 3, 7, -1, 0, {7}},
        {"zero duration setter", 's', 3, 7, 0, 0, {7}},
    };
    for (const value_case& c : cases) {
        SCOPED_TRACE(c.what);
        run_tween(make(c));
        for (size_t i = 0; i < c.values.size(); i++) {
            ASSERT_EQ(active_tween_count(), 1) << "ended before update " << i + 1;
            update_tweens(c.dt);
            EXPECT_NEAR(value(c), c.values[i], 1e-5) << "after update " << i + 1;
        }
        EXPECT_EQ(active_tween_count(), 0) << "still running after its last update";
        clear_tweens();
    }
}

TEST_F(tween_list_test, colour_tween_moves_each_component)
{
    cvar = {0.2f, 1, 0.5f, 0.2f};
    tween_base* t = animate_colour(&cvar, {1, 0, 0.5f, 1}, 1);
    EXPECT_TRUE(t->owned && t->active);
    update_tweens(0.25f);
    EXPECT_FLOAT_EQ(cvar.r, 0.4f);
    EXPECT_FLOAT_EQ(cvar.g, 0.75f);
    EXPECT_FLOAT_EQ(cvar.b, 0.5f);
    EXPECT_FLOAT_EQ(cvar.a, 0.4f);
    update_tweens(1);
    EXPECT_EQ(cvar.r, 1.0f);
    EXPECT_EQ(cvar.g, 0.0f);
    EXPECT_EQ(cvar.a, 1.0f);
    EXPECT_EQ(active_tween_count(), 0);
}

// The start point is read when the tween starts, not when it is made.
TEST_F(tween_list_test, start_captures_the_current_value)
{
    fvar = 0;
    tween_base* t = new tween<float>(&fvar, 10, 1, true);
    fvar = 6;
    run_tween(t);
    update_tweens(0.5f);
    EXPECT_FLOAT_EQ(fvar, 8);
    // animate_float: the same, owned and running at once.
    t = animate_float(&fvar, 0, 1);
    EXPECT_TRUE(t->owned && t->active);
    update_tweens(0.5f); // both write fvar, the newer first
    EXPECT_FLOAT_EQ(fvar, 10);
}

// Quadratic Bezier from (2, 1) towards (4, 7), ending at (10, 3): starts
// at P0 on start(), then (1 - s)^2 P0 + 2 s (1 - s) P1 + s^2 P2, which is
// (3.25, 3.375) a quarter of the way and (5, 4.5) half-way, and ends
// exactly at P2.
TEST_F(tween_list_test, point_moves_along_its_curve)
{
    vec2 p{9, 9};
    using curve_tween = fulltween<varsetter<vec2>, spline2<vec2>>;
    run_tween(new curve_tween({&p}, spline2<vec2>::through({2, 1}, {4, 7}, {10, 3}), 1, linear, true));
    EXPECT_EQ(p.x, 2.0f);
    EXPECT_EQ(p.y, 1.0f);
    update_tweens(0.25f);
    EXPECT_FLOAT_EQ(p.x, 3.25f);
    EXPECT_FLOAT_EQ(p.y, 3.375f);
    update_tweens(0.25f);
    EXPECT_FLOAT_EQ(p.x, 5);
    EXPECT_FLOAT_EQ(p.y, 4.5f);
    update_tweens(0.5f);
    EXPECT_EQ(p.x, 10.0f);
    EXPECT_EQ(p.y, 3.0f);
    EXPECT_EQ(active_tween_count(), 0);
}

TEST(easing, ease_in_out_and_linear)
{
    const struct {
        float t, eased;
    } cases[] = {{0, 0}, {0.25f, 0.14644661f}, {0.5f, 0.5f}, {0.75f, 0.85355339f}, {1, 1}};
    for (const auto& c : cases) {
        EXPECT_NEAR(ease_in_out(c.t), c.eased, 1e-6) << "t = " << c.t;
        EXPECT_EQ(linear(c.t), c.t);
    }
    EXPECT_EQ(ease_in_out(0), 0.0f);
    EXPECT_EQ(ease_in_out(1), 1.0f);
}
