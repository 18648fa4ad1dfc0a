// Screen transitions in the real window: every transition's timeline,
// input lost during fades, hover recomputed on reattach, popping the last
// screen, and a second request during a transition being ignored.
#include "core/state.h"
#include "harness.h"

#include "gfx/rect.h"
#include "gfx/vres.h"
#include "shell/input.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Three screens that log what happens to them (with the time since the
// test began), each drawing itself in a colour of its own over the whole
// virtual screen.
struct log_entry {
    std::string what;
    double at;
};
static std::vector<log_entry> timeline;
static double t0 = 0;

static void note(const std::string& what)
{
    timeline.push_back({what, harness_time() - t0});
}

static double time_of(const std::string& what)
{
    for (auto& e : timeline)
        if (e.what == what)
            return e.at;
    return -1;
}

static int count_of(const std::string& what)
{
    int n = 0;
    for (auto& e : timeline)
        n += e.what == what;
    return n;
}

#define LOGGING_SCREEN(name, r, g, b)                                                          \
    static void name##_enter() { note(#name " enter"); }                                      \
    static void name##_leave() { note(#name " leave"); }                                      \
    static void name##_draw() { fill_rect(0, 0, virtual_width, virtual_height, r, g, b, 1); } \
    static bool name##_key(int code)                                                          \
    {                                                                                         \
        note(#name " key " + std::to_string(code));                                           \
        return false;                                                                         \
    }                                                                                         \
    static bool name##_down(float x, float y)                                                 \
    {                                                                                         \
        note(#name " down");                                                                  \
        return true;                                                                          \
    }                                                                                         \
    static vec2 name##_pointer = {-1, -1};                                                    \
    static void name##_move(float x, float y) { name##_pointer = {x, y}; }                    \
    static screen name = {name##_enter, name##_leave, name##_draw, name##_down, nullptr,      \
                          nullptr,      nullptr,      name##_key,  name##_move};

LOGGING_SCREEN(red, 1, 0, 0)
LOGGING_SCREEN(green, 0, 1, 0)
LOGGING_SCREEN(blue, 0, 0, 1)

static const double dt = 0.01;

class Screens : public testing::Test {
protected:
    void SetUp() override
    {
        timeline.clear();
        harness_open();
        t0 = harness_time();
    }
    void TearDown() override { harness_close(); }

    // Runs frames until input is attached again (at most 3 s).
    void settle()
    {
        for (int i = 0; i < 300 && (screen_transition_running() || !input_attached()); i++)
            step(1, dt);
    }
    // Pushes the first screen and lets it fade in, then restarts the log.
    void start_on(screen* s)
    {
        push_screen(s);
        settle();
        timeline.clear();
        t0 = harness_time();
    }
    // start_on in a game opened afresh (each case of a table).
    void restart_on(screen* s)
    {
        harness_close();
        harness_open();
        timeline.clear();
        start_on(s);
    }
};

// How long each transition fades out, which screens it leaves and enters,
// and when input comes back.
TEST_F(Screens, TransitionTimelines)
{
    struct {
        const char* name;
        void (*act)();
        double fade_out, fade_in;
        const char* leave;   // null: none
        const char* enter;
        screen* top_after;
    } cases[] = {
        {"push", [] { push_screen(&green); }, 0.5, 0.35, "red leave", "green enter", &green},
        {"replace", [] { replace_screen(&green); }, 0.35, 0.35, "red leave", "green enter", &green},
        {"pop", [] { pop_screen(); }, 0.5, 0.5, "blue leave", "red enter", &red},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart_on(&red);
        if (std::string(c.name) == "pop") {
            push_screen(&blue);
            settle();
            timeline.clear();
            t0 = harness_time();
        }
        c.act();
        EXPECT_FALSE(input_attached());
        // Half-way out the quad is half-transparent grey: the fade runs
        // from clear white to opaque black.
        step_seconds(c.fade_out / 2, dt);
        EXPECT_NEAR(fade_colour.a, 0.5f, 0.05f);
        for (float channel : {fade_colour.r, fade_colour.g, fade_colour.b})
            EXPECT_NEAR(channel, 1 - fade_colour.a, 1e-4f);
        // Still fading out: the old screen is on top and drawn.
        step_seconds(c.fade_out / 2 - 0.05, dt);
        EXPECT_EQ(timeline.size(), 0u);
        EXPECT_GT(fade_colour.a, 0.8f);
        settle();
        double out = time_of(c.leave), in = time_of(c.enter);
        // The switch comes in the frame after the fade-out ends.
        EXPECT_NEAR(out, c.fade_out, 2.5 * dt);
        EXPECT_NEAR(in, out, 1e-9) << "enter right after leave";
        EXPECT_EQ(top_screen(), c.top_after);
        EXPECT_EQ(count_of(c.leave), 1);
        EXPECT_EQ(count_of(c.enter), 1);
        // Input returns once the fade-in ends, fully transparent.
        double back = harness_time() - t0;
        EXPECT_NEAR(back, out + c.fade_in, 3.5 * dt);
        EXPECT_EQ(fade_colour.a, 0.0f);
    }
}

TEST_F(Screens, FirstScreenFadesInFromBlackWithoutLeave)
{
    EXPECT_EQ(fade_colour.a, 1.0f);
    push_screen(&red);
    EXPECT_EQ(top_screen(), &red);   // entered at once, no fade-out
    EXPECT_EQ(time_of("red enter"), 0);
    rgba first = read_virtual_pixel(240, 160);
    EXPECT_LT(first.r, 8) << "black at the start";
    step_seconds(0.20, dt);
    // Part-way: the fade runs from opaque black to clear white, so its
    // quad is grey, (1 - a) in every channel, blended over the red screen.
    float a = fade_colour.a;
    EXPECT_NEAR(a, 1 - 0.2 / 0.35, 0.05);
    rgba middle = read_virtual_pixel(240, 160);
    EXPECT_NEAR(middle.r, 255 * ((1 - a) + a * (1 - a)), 3);
    EXPECT_NEAR(middle.g, 255 * (a * (1 - a)), 3);
    EXPECT_NEAR(middle.b, 255 * (a * (1 - a)), 3);
    settle();
    EXPECT_NEAR(harness_time() - t0, 0.35, 3.5 * dt);
    rgba done = read_virtual_pixel(240, 160);
    EXPECT_EQ(done.r, 255);
    EXPECT_EQ(done.g, 0);
    EXPECT_EQ(count_of("red leave"), 0);
}

TEST_F(Screens, InputDuringAFadeIsLost)
{
    start_on(&red);
    replace_screen(&green);
    for (int i = 0; i < 60; i++) {   // 0.6 s: through the switch
        send_char('a');
        send_key(hkey_escape);
        click(100, 100);
        step(1, dt);
    }
    settle();
    EXPECT_EQ(top_screen(), &green);
    for (auto& e : timeline)
        EXPECT_TRUE(e.what == "red leave" || e.what == "green enter") << e.what;
    EXPECT_FALSE(quit_requested) << "the Escape presses were lost too";
    // Once attached, the same events arrive.
    send_char('a');
    click(100, 100);
    EXPECT_EQ(count_of("green key 97"), 1);
    EXPECT_EQ(count_of("green down"), 1);
}

TEST_F(Screens, HoverRecomputedWhenInputReturns)
{
    start_on(&red);
    move_pointer(123, 45);
    replace_screen(&green);
    settle();
    // The pointer did not move, but the new screen knows where it is.
    EXPECT_NEAR(green_pointer.x, 123, 0.6);
    EXPECT_NEAR(green_pointer.y, 45, 0.6);
}

TEST_F(Screens, PoppingTheLastScreenQuitsOnBlack)
{
    start_on(&red);
    pop_screen();
    step_seconds(0.45, dt);
    EXPECT_FALSE(quit_requested);
    settle();
    for (int i = 0; i < 10 && !quit_requested; i++)
        step(1, dt);
    EXPECT_TRUE(quit_requested);
    EXPECT_EQ(count_of("red leave"), 1);
    EXPECT_EQ(top_screen(), nullptr);
    rgba last = read_virtual_pixel(240, 160);
    EXPECT_LT(last.r + last.g + last.b, 8) << "the last frame is black";
}

TEST_F(Screens, EscapePopsUnlessTheScreenTakesIt)
{
    start_on(&red);
    send_key(hkey_escape);
    EXPECT_EQ(count_of("red key -1"), 1);   // the screen saw it first
    EXPECT_TRUE(screen_transition_running());
    settle();
    for (int i = 0; i < 10 && !quit_requested; i++)
        step(1, dt);
    EXPECT_TRUE(quit_requested);
}

// A timed task may ask for a change while a fade runs; the running
// transition completes and the request is dropped, so the stack never
// ends up empty and the game never sticks on black.
TEST_F(Screens, SecondRequestDuringATransitionIsIgnored)
{
    struct {
        const char* name;
        double after;   // seconds into the first transition
        void (*second)();
    } cases[] = {
        {"replace during fade-out", 0.1, [] { replace_screen(&blue); }},
        {"replace during fade-in", 0.6, [] { replace_screen(&blue); }},
        {"pop during fade-out", 0.2, [] { pop_screen(); }},
        {"push during fade-in", 0.5, [] { push_screen(&blue); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart_on(&red);
        replace_screen(&green);
        step_seconds(c.after, dt);
        c.second();
        settle();
        step_seconds(1.0, dt);
        EXPECT_EQ(top_screen(), &green);
        EXPECT_EQ(count_of("blue enter"), 0);
        EXPECT_FALSE(quit_requested);
        EXPECT_TRUE(input_attached());
        EXPECT_EQ(fade_colour.a, 0.0f);
        // And the next request works normally.
        replace_screen(&blue);
        settle();
        EXPECT_EQ(top_screen(), &blue);
    }
}

TEST_F(Screens, PushThenPopReturnsToTheCoveredScreen)
{
    start_on(&red);
    push_screen(&green);
    settle();
    pop_screen();
    settle();
    EXPECT_EQ(top_screen(), &red);
    EXPECT_EQ(count_of("red leave"), 1);
    EXPECT_EQ(count_of("red enter"), 1);   // entered again (the log restarted after the first)
    EXPECT_EQ(count_of("green leave"), 1);
}

TEST_F(Screens, NothingAdvancesWhileGameTimeIsStopped)
{
    push_screen(&red);
    step(5, dt);
    float a = fade_colour.a;
    game_state = state_paused;
    step(50, dt);
    EXPECT_EQ(fade_colour.a, a);
    EXPECT_TRUE(screen_transition_running());
    game_state = state_running;
    settle();
    EXPECT_EQ(fade_colour.a, 0.0f);
}
