// The game flow with the hand-stepped clock in the real game: the pause
// overlay (queued tasks moved by the paused time, Escape while paused, the
// hint line on resume), the welcome's towns, the colour helpers, and a
// game abandoned during a message or the ride leaving nothing behind.
#include "core/state.h"
#include "modes_kit.h"

#include "board/play_globals.h"
#include "boardview/view.h"
#include "gfx/font.h"
#include "gfx/rect.h"
#include "gfx/vres.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "modes/practice.h"
#include "modes/tutorial.h"
#include "play/play.h"
#include "sched/blinker.h"
#include "sched/sched.h"
#include "ui/screen.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>
#include <string>

namespace {

// Runs the real game through pauses, welcomes, rides and abandoned games, and compares the
// widgets, queued tasks and saved progress with what should be left. A test that needs the game
// opens it, goes to a screen, then advances the clock by hand with step or step_seconds, so that
// nothing happens between two checks unless the test asks for it. The game's state is global:
// widgets, board, player and task queue are shared by the tests, and TearDown closes the game even
// after an ASSERT has left the body early.
class Flow : public ::testing::Test {
protected:
    void TearDown() override { close_game(); }
};

// ---- pause -------------------------------------------------------------------

int other_runs = 0, continuation_runs = 0;
voidfnschedonce other_task([] { other_runs++; }, false);

// Two tasks with different delays show that resuming moves the whole queue and not just the
// message's own task. In running time the sequence is: pause at 0.5 s, nothing yet at 0.9 s, the
// other task by 1.1 s, the continuation by 1.6 s.
TEST_F(Flow, PauseAndResumeMoveEveryQueuedTaskByThePausedTime)
{
    open_game();
    go_to(&pause_mode);
    // The counters are globals and outlive a test, so a repeated run in the same process must
    // start them at zero.
    other_runs = continuation_runs = 0;
    welcome("GAO", [] { continuation_runs++; });
    schedule(&other_task, 1.0f, 0);
    step_seconds(0.5);

    pause_game();
    EXPECT_EQ(game_state, state_paused);
    EXPECT_TRUE(is_shown(&pause_title));
    EXPECT_TRUE(is_shown(&pause_resume));
    EXPECT_TRUE(is_shown(&pause_quit));
    EXPECT_EQ(pause_mode.draw, &draw_background) << "the board must not be seen while paused";
    EXPECT_EQ(pause_mode.lbutton_down, nullptr);
    // Far longer than either remaining delay, so a queue still running under the overlay would
    // have fired both tasks by now.
    step_seconds(10);
    EXPECT_EQ(other_runs, 0);
    EXPECT_EQ(continuation_runs, 0);

    // Resume with a real click on the button.
    click_widget(&pause_resume);
    EXPECT_EQ(game_state, state_playing);
    EXPECT_EQ(paused_seen.resumes, 1);
    EXPECT_EQ(pause_mode.draw, &pause_mode_draw);
    EXPECT_EQ(pause_mode.lbutton_down, &on_press);
    EXPECT_FALSE(is_shown(&pause_title));
    EXPECT_FALSE(is_shown(&pause_resume));
    EXPECT_FALSE(is_shown(&pause_quit));

    // 0.5 s of running time were left for the one, 1.0 s for the other.
    step_seconds(0.4);
    EXPECT_EQ(other_runs, 0);
    step_seconds(0.2);
    EXPECT_EQ(other_runs, 1);
    EXPECT_EQ(continuation_runs, 0);
    step_seconds(0.5);
    EXPECT_EQ(continuation_runs, 1);
}

// The state is recorded inside the quit callback, because game_state read afterwards could not
// tell whether the clock was restarted before the callback or after it. Quitting must also not
// pass for a resume, hence the count of zero.
TEST_F(Flow, EscapeWhilePausedRunsTheClockAgainBeforeQuitting)
{
    open_game();
    go_to(&pause_mode);
    pause_game();
    send_key(hkey_escape);
    EXPECT_EQ(paused_seen.quits, 1);
    EXPECT_EQ(paused_seen.state_at_quit, state_playing) << "on_quit ran with the clock still stopped";
    EXPECT_EQ(game_state, state_playing);
    EXPECT_FALSE(is_shown(&pause_title));
    EXPECT_FALSE(is_shown(&pause_resume));
    EXPECT_FALSE(is_shown(&pause_quit));
    EXPECT_EQ(paused_seen.resumes, 0);
}

TEST_F(Flow, TheHintComesBackOnResumeOnlyIfItWasShowing)
{
    open_game();
    go_to(&pause_mode);
    struct {
        bool showing;
    } cases[] = {{true}, {false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.showing ? "showing" : "hidden at completion");
        // Shown first in both cases, so that the hidden case has had a text too: a resume that
        // brought back the last text regardless would be caught.
        show_hint_line(blue_hint_text);
        if (!c.showing)
            hide_hint_line();
        pause_game();
        EXPECT_FALSE(is_shown(&hint_message));
        resume_game();
        EXPECT_EQ(is_shown(&hint_message), c.showing);
        EXPECT_EQ(hint_message.text, c.showing ? blue_hint_text : "");
        // The hint line is global, so the case that ends with it showing must take it down again.
        hide_hint_line();
    }
}

TEST_F(Flow, TheMessagesAndThePauseOverlayArePlacedForTheScreen)
{
    open_game();
    go_to(&pause_mode);
    float w = virtual_width, h = virtual_height;
    show_hint_line(blue_hint_text);
    EXPECT_FLOAT_EQ(hint_message.x, 48);
    EXPECT_FLOAT_EQ(hint_message.y, 2);
    EXPECT_FLOAT_EQ(hint_message.w, w - 168);
    // No continuation is needed, as only the text and the placing are looked at.
    welcome("OURO MODI", nullptr);
    EXPECT_EQ(centre_message.text, "Welcome to OURO MODI!");
    EXPECT_FLOAT_EQ(centre_message.x, w / 2 - 128);
    EXPECT_FLOAT_EQ(centre_message.y, h / 2);
    EXPECT_FLOAT_EQ(centre_message.w, 256);
    // The whole sentence fits the width of 256, so it must not be wrapped.
    EXPECT_EQ(centre_message.line_widths.size(), 1u);
    pause_game();
    EXPECT_FLOAT_EQ(pause_title.x, w / 2 - 64);
    EXPECT_FLOAT_EQ(pause_title.y, 2 * h / 3);
    EXPECT_FLOAT_EQ(pause_resume.x, w / 4 - 64);
    EXPECT_FLOAT_EQ(pause_quit.x, 3 * w / 4 - 64);
    EXPECT_FLOAT_EQ(pause_quit.y, h / 3);
    resume_game();
}

// ---- score -------------------------------------------------------------------

void draw_score_screen()
{
    // With texturing left on, the rectangle could be tinted by whatever texture is bound, and the
    // test relies on a plain white ground to tell text from background.
    glDisable(GL_TEXTURE_2D);
    fill_rect(0, 0, virtual_width, virtual_height, 1, 1, 1, 1);
    draw_score(100);
}

// Only the draw handler is set: the test reads a single frame and sends no input.
screen score_screen = {nullptr, nullptr, draw_score_screen, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr};

// Finds the score by its dark pixels and compares their left and right ends with the measured
// width of the text. The 11 is the length of "Score: 1234", and the measuring depends on
// font_scale being set first.
TEST_F(Flow, TheScoreEndsFourUnitsFromTheRightEdge)
{
    open_game();
    go_to(&score_screen);
    shown_score = 1234;
    font_scale = 0.5f;
    float width = measure_text(game_font, "Score: 1234", 11);
    ASSERT_GT(width, 20);
    int w = 0, h = 0;
    std::vector<uint8_t> px = read_pixels(&w, &h);
    // Dark text pixels in the band of the line, by virtual column.
    float left = 1e9f, right = -1;
    // Framebuffer pixels per virtual unit. With a viewport 1600 wide and a virtual width of 800 it
    // is 2, and the band from 100 to 120 covers 40 pixel rows starting 200 above viewport_y.
    float per = viewport_width / virtual_width;
    for (int y = (int)(viewport_y + 100 * per); y < (int)(viewport_y + 120 * per); y++)
        for (int x = 0; x < w; x++) {
            const uint8_t* p = &px[((size_t)y * w + x) * 4];
            if (p[0] < 128 && p[1] < 128 && p[2] < 128) {
                float vx = (x - viewport_x) / per;
                left = std::min(left, vx);
                right = std::max(right, vx);
            }
        }
    ASSERT_GE(right, 0) << "no score drawn";
    // The last digit's ink may stop a little short of the end of its advance, so up to 4 units of
    // slack are allowed on the left, but none on the right.
    EXPECT_LE(right, virtual_width - 4);
    EXPECT_GT(right, virtual_width - 8);
    EXPECT_NEAR(left, virtual_width - 4 - width, 3);
    // The shown score is global and would otherwise carry over into later tests.
    shown_score = 0;
}

// ---- towns -------------------------------------------------------------------

TEST_F(Flow, AfterAllTownsTheWelcomesStartAgainAtTheFirst)
{
    // The game is not opened here, so the test shuffles by itself; this also puts the index back
    // to the first town.
    shuffle_towns();
    EXPECT_EQ(town_index, 0);
    std::set<std::string> seen;
    for (int i = 0; i < town_count; i++)
        seen.insert(take_town());
    // A set drops duplicates, so its size reaches town_count only if each draw gave a different
    // town.
    EXPECT_EQ((int)seen.size(), town_count) << "a town came twice before the list was through";
    EXPECT_TRUE(seen.count("ANSONGO") && seen.count("OURO MODI") && seen.count("DABAN"));
    EXPECT_FALSE(seen.count("ORMELUNE")) << "the race destination is not a town of the list";
    EXPECT_EQ(town_index, 0);
    EXPECT_STREQ(take_town(), town_list[0]);
    EXPECT_EQ(town_index, 1);

    // Every shuffle keeps the same towns, each once, in another order.
    std::vector<std::string> first(town_list, town_list + town_count);
    std::vector<std::string> names = first;
    std::sort(names.begin(), names.end());
    int reordered = 0;
    for (int shuffle = 0; shuffle < 300; shuffle++) {
        shuffle_towns();
        std::vector<std::string> now(town_list, town_list + town_count);
        // Must come before the sort, which destroys the order. The comparison is with the order
        // before the loop, not with the previous shuffle.
        reordered += now != first;
        std::sort(now.begin(), now.end());
        ASSERT_EQ(now, names) << "shuffle " << shuffle;
    }
    EXPECT_EQ(reordered, 300);
}

// ---- colours -----------------------------------------------------------------

TEST(Colours, HexconeAndPolarHue)
{
    // Hue is in turns, so 1/6 is yellow and 1 comes round to red again. For (0.5, 0.5, 0.8) the
    // lowest channel is 0.8 x (1 - 0.5) = 0.4 and the other two stay at 0.8, a pale cyan. With
    // saturation 0 the hue has no effect.
    struct {
        float h, s, v;
        vec4 rgb;
    } hsv[] = {
        {0, 1, 1, {1, 0, 0, 1}},         {1.0f / 6, 1, 1, {1, 1, 0, 1}},
        {1.0f / 3, 1, 1, {0, 1, 0, 1}},  {0.5f, 0.5f, 0.8f, {0.4f, 0.8f, 0.8f, 1}},
        {2.0f / 3, 1, 1, {0, 0, 1, 1}},  {5.0f / 6, 1, 0.5f, {0.5f, 0, 0.5f, 1}},
        {1, 1, 1, {1, 0, 0, 1}},         {0.3f, 0, 0.25f, {0.25f, 0.25f, 0.25f, 1}},
    };
    for (auto c : hsv) {
        vec4 got = hsv_to_rgb(c.h, c.s, c.v);
        SCOPED_TRACE(c.h);
        EXPECT_NEAR(got.r, c.rgb.r, 1e-5);
        EXPECT_NEAR(got.g, c.rgb.g, 1e-5);
        EXPECT_NEAR(got.b, c.rgb.b, 1e-5);
        EXPECT_EQ(got.a, 1);
    }

    // Pure blue lies at -120 degrees, which is -1/3 of a turn and becomes 2/3. For (0.6, 0.3, 0.3)
    // the chroma is 0.6 - 0.3 = 0.3, where an HSV saturation would be 0.5.
    struct {
        float r, g, b;
        hcv want;
    } polar[] = {
        {1, 0, 0, {0, 1, 1}},
        {1, 1, 0, {1.0f / 6, 1, 1}},
        {0, 1, 0, {1.0f / 3, 1, 1}},
        {0, 0, 1, {2.0f / 3, 1, 1}},          // atan2 negative: one turn added
        {0.5f, 0.5f, 0.5f, {0, 0, 0.5f}},     // grey: no chroma
        {0.6f, 0.3f, 0.3f, {0, 0.3f, 0.6f}},  // chroma not divided by the value
    };
    for (auto c : polar) {
        hcv got = rgb_to_hcv(c.r, c.g, c.b);
        SCOPED_TRACE(testing::Message() << c.r << " " << c.g << " " << c.b);
        EXPECT_NEAR(got.hue, c.want.hue, 1e-5);
        EXPECT_NEAR(got.chroma, c.want.chroma, 1e-5);
        EXPECT_NEAR(got.value, c.want.value, 1e-5);
    }
}

// ---- an abandoned game ---------------------------------------------------------

// Escape has ended the game: after the fades the title has the screen;
// no task of the game is left (only the title's blink and the next run of
// its train are queued), no board swap was started.
void expect_nothing_left()
{
    // Long enough for the fades and for a leftover message continuation to come due, so a task
    // that survived Escape would show its effect in the checks below.
    step_seconds(3);
    EXPECT_EQ(top_screen(), &title_screen);
    EXPECT_FALSE(quit_requested);
    EXPECT_EQ(scheduled_count(), 2);
    EXPECT_FALSE(blink_task.finished);
    EXPECT_FALSE(board_swap_running());
    EXPECT_EQ(current_board, nullptr);
    EXPECT_FALSE(is_shown(&centre_message));
    EXPECT_FALSE(is_shown(&practice_skip));
    EXPECT_FALSE(is_shown(&practice_quit));
    EXPECT_FALSE(is_shown(&tutorial_skip));
    EXPECT_FALSE(is_shown(&lesson_label));
}

// Practice and the tutorial stand their "Skip" over their "Quit" at the
// right edge; a mode without an upper button places only its "Quit".
TEST_F(Flow, ModeButtonsStandInTheRightColumn)
{
    open_game();
    float w = virtual_width;
    struct {
        screen* mode;
        const button* skip;
        const button* quit;
    } cases[] = {{&practice_screen, &practice_skip, &practice_quit},
                 {&tutorial_screen, &tutorial_skip, &tutorial_quit}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.mode == &practice_screen ? "practice" : "tutorial");
        go_to(c.mode);
        EXPECT_TRUE(is_shown(c.skip));
        EXPECT_FLOAT_EQ(c.skip->x, w - 66);
        EXPECT_FLOAT_EQ(c.skip->y, 34);
        EXPECT_FLOAT_EQ(c.quit->x, w - 66);
        EXPECT_FLOAT_EQ(c.quit->y, 2);
        EXPECT_FLOAT_EQ(c.quit->w, 64);
    }
    // Built at 0, 0, so the position checked below can only come from place_mode_buttons.
    button quit_only("Quit", 0, 0, 64, true);
    place_mode_buttons(nullptr, quit_only);
    EXPECT_FLOAT_EQ(quit_only.x, w - 66);
    EXPECT_FLOAT_EQ(quit_only.y, 2);
}

TEST_F(Flow, EscapeDuringAWelcomeLeavesNothingOfThePracticeGame)
{
    open_game();
    go_to(&practice_screen);
    level_solved();
    // The limit of 600 frames keeps a welcome that never comes from hanging the test; the ASSERT
    // then reports it.
    for (int i = 0; i < 600 && !is_shown(&centre_message); i++)
        step();
    ASSERT_TRUE(is_shown(&centre_message));
    // rfind from position 0 can match only at the very start, so this is a prefix test; the town
    // after it varies with the shuffle.
    EXPECT_EQ(centre_message.text.rfind("Welcome to ", 0), 0u);
    // The puzzle is already counted when the welcome shows. The same check at the end proves that
    // Escape neither takes it back nor counts it twice.
    EXPECT_EQ(practice_solved(current_player()), 1);
    // The continuation would come long after the screen has changed.
    step_seconds(0.1);
    send_key(hkey_escape);
    expect_nothing_left();
    EXPECT_EQ(practice_solved(current_player()), 1);
}

TEST_F(Flow, EscapeDuringTheRideLeavesNothingOfThePracticeGame)
{
    open_game();
    go_to(&practice_screen);
    level_solved();
    // The train has arrived; next_level is 0.25 s away, inside the fade.
    for (int i = 0; i < 60 && solnincrement.finished; i++)
        step();
    ASSERT_FALSE(solnincrement.finished) << "the ride did not start";
    // The flag also reads finished before the ride begins, so this wait makes sense only after the
    // loop above has seen it turn false.
    for (int i = 0; i < 600 && !solnincrement.finished; i++)
        step();
    ASSERT_TRUE(solnincrement.finished);
    send_key(hkey_escape);
    expect_nothing_left();
    // Counting comes after the arrival, so leaving in this gap gives 0, while leaving during the
    // welcome gives 1.
    EXPECT_EQ(practice_solved(current_player()), 0) << "the abandoned puzzle was counted";
}

TEST_F(Flow, EscapeDuringWellDoneDoesNotCountTheLesson)
{
    open_game();
    go_to(&tutorial_screen);
    level_solved();
    for (int i = 0; i < 600 && !is_shown(&centre_message); i++)
        step();
    ASSERT_TRUE(is_shown(&centre_message));
    EXPECT_EQ(centre_message.text, "Well done!");
    // Just before the continuation would come: it must not run in the fade.
    step_seconds(1.4);
    send_key(hkey_escape);
    expect_nothing_left();
    // Both the player in memory and the saved one are checked, since the step could have been
    // advanced in either.
    EXPECT_EQ(current_player()->tutorial_step, 0);
    EXPECT_EQ(saved_player(0).tutorial_step, 0);
}

} // namespace
