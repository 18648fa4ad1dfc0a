// The Time and Move Challenges in the real game, on a hand-stepped clock:
// the points of a solved board, the limits running out during play and
// during a solution ride, the blue bonuses, the read-out (its text, its
// bar), "Pause", "Quit" and Escape. Scored boards are lesson board 0 put in
// place of the generated one (three track cells; moving column 1 by one
// place solves it), given the par a case needs, and played with real drags.
#include "core/state.h"
#include "modes_kit.h"

#include "audio/sound.h"
#include "board/board.h"
#include "board/play_globals.h"
#include "board/trace.h"
#include "boardview/view.h"
#include "gfx/vres.h"
#include "menus/scores.h"
#include "modes/challenge.h"
#include "modes/flow.h"
#include "play/play.h"
#include "play/state.h"
#include "sched/sched.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>

namespace {

class Challenge : public ::testing::Test {
protected:
    void TearDown() override { close_game(); }
};

// Lesson board 0 in place of the generated board, with the given par.
void use_lesson_board(int par)
{
    drop_current_board();
    current_board = build_fixed_level(0);
    current_board->par = par;
    blue_link = false;
}

// Row 1 moved by one place: never solves lesson board 0, and a second such
// move puts the row back.
void idle_move()
{
    drag_line(true, 1, 1);
}

void solving_move()
{
    drag_line(false, 1, -1);
}

// Frames until the centre message reads text (at most 10 s).
bool message_comes(const std::string& text)
{
    for (int i = 0; i < 600; i++) {
        if (is_shown(&centre_message) && centre_message.text == text)
            return true;
        step();
    }
    return false;
}

bool welcome_comes()
{
    for (int i = 0; i < 600; i++) {
        if (is_shown(&centre_message) && centre_message.text.rfind("Welcome to ", 0) == 0)
            return true;
        step();
    }
    return false;
}

// Waits for the clock to take a second; returns the game time at which it
// takes the next one: one second after the frame in which it took this
// one.
double next_clock_tick()
{
    float before = time_left;
    for (int i = 0; i < 120 && time_left == before; i++)
        step();
    return harness_time() + 1;
}

std::string amount_text()
{
    char text[32];
    challenge->amount(text, sizeof text);
    return text;
}

// ---- entering --------------------------------------------------------------

TEST_F(Challenge, EachChallengeStartsWithItsLimitFeaturesAndButtons)
{
    open_game();
    float w = virtual_width;
    struct {
        screen* mode;
        int id;
        float* limit;
        float full;
        int icon;
        const button* pause;
        const button* quit;
    } cases[] = {{&time_challenge_screen, 3, &time_left, 300, 31, &time_pause, &time_quit},
                 {&move_challenge_screen, 4, &moves_left, 60, 32, nullptr, &moves_quit}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.id);
        *c.limit = 5;
        go_to(c.mode);
        EXPECT_EQ(mode_id, c.id);
        EXPECT_EQ(features, 7);
        EXPECT_FLOAT_EQ(*c.limit, c.full);
        EXPECT_NE(current_board, nullptr);
        EXPECT_EQ(top_screen()->draw, &draw_challenge);
        EXPECT_EQ(challenge->icon, c.icon);
        EXPECT_TRUE(is_shown(c.quit));
        EXPECT_FLOAT_EQ(c.quit->x, w - 66);
        EXPECT_FLOAT_EQ(c.quit->y, 2);
        EXPECT_EQ(c.quit->text, "Quit");
        if (c.pause) {
            EXPECT_TRUE(is_shown(c.pause));
            EXPECT_EQ(c.pause->text, "Pause");
            EXPECT_FLOAT_EQ(c.pause->x, w - 66);
            EXPECT_FLOAT_EQ(c.pause->y, 34);
        }
        EXPECT_EQ(shown_text("Pause") != nullptr, c.pause != nullptr);
        go_to(&pause_mode);
        EXPECT_EQ(mode_id, 0);
        EXPECT_FALSE(is_shown(c.quit));
    }
}

TEST_F(Challenge, TheClockTakesASecondEverySecond)
{
    open_game();
    go_to(&time_challenge_screen);
    next_clock_tick();
    time_left = 200;
    step_seconds(3.5);
    EXPECT_FLOAT_EQ(time_left, 197);
    EXPECT_EQ(amount_text(), "3:17");
}

// ---- scoring -----------------------------------------------------------------

TEST_F(Challenge, ABoardScoresItsTrackByTheMovesItTookUpToItsPar)
{
    open_game();
    struct {
        int par, moves;
        unsigned points; // 3 track cells x a x (a - 1) / 2
    } cases[] = {
        {4, 1, 3},  // one move counts as two
        {4, 3, 9},  // fewer than par: the moves made
        {3, 5, 9},  // more than par: as par
        {6, 5, 30},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "par " << c.par << ", moves " << c.moves);
        go_to(&move_challenge_screen);
        use_lesson_board(c.par);
        for (int i = 1; i < c.moves; i++)
            idle_move();
        ASSERT_EQ(game_state, state_playing);
        solving_move();
        ASSERT_EQ(game_state, state_solved) << "not solved";
        EXPECT_EQ(level_moves, c.moves);
        EXPECT_EQ(score, c.points);
        EXPECT_FALSE(is_shown(&moves_quit)) << "the button stays during the ride";
        step_seconds(2);
        EXPECT_EQ(shown_score, c.points);
        go_to(&pause_mode);
    }
}

TEST_F(Challenge, AfterTheWelcomeTheNextBoardComesWithTheButtons)
{
    open_game();
    go_to(&time_challenge_screen);
    use_lesson_board(2);
    solving_move();
    EXPECT_FALSE(is_shown(&time_pause));
    EXPECT_FALSE(is_shown(&time_quit));
    ASSERT_TRUE(welcome_comes());
    step_seconds(message_seconds + 0.6);
    EXPECT_FALSE(is_shown(&centre_message));
    EXPECT_TRUE(is_shown(&time_pause));
    EXPECT_TRUE(is_shown(&time_quit));
    ASSERT_NE(current_board, nullptr);
    EXPECT_FALSE(is_solved(current_board)) << "still the solved board";
    EXPECT_EQ(game_state, state_playing);
    EXPECT_EQ(score, 3u);
}

// ---- the limits running out ----------------------------------------------------

TEST_F(Challenge, TheClockRunningOutDuringTheRideEndsTheGameAfterTheWelcome)
{
    open_game();
    go_to(&time_challenge_screen);
    use_lesson_board(4);
    time_left = 2;
    solving_move();
    EXPECT_EQ(score, 3u);
    // The ride lasts 2.25 s; the clock has run out before it ends.
    step_seconds(2.1);
    EXPECT_FLOAT_EQ(time_left, 0);
    EXPECT_TRUE(timer.finished);
    EXPECT_EQ(game_state, state_solved);
    EXPECT_FALSE(is_shown(&centre_message));

    ASSERT_TRUE(welcome_comes());
    ASSERT_TRUE(message_comes("You are out of time."));
    EXPECT_EQ(score, 3u) << "the last board's points are counted";
    EXPECT_EQ(game_state, state_playing);
    EXPECT_EQ(top_screen()->lbutton_down, nullptr);
    EXPECT_FALSE(is_shown(&time_pause));
    EXPECT_FALSE(is_shown(&time_quit));
    ASSERT_NE(sound(snd_bad), nullptr);
    EXPECT_GE(sound(snd_bad)->source, 0) << "the bad sound was not played";

    // Three seconds later, the high-score screen with the final score.
    step_seconds(2.9);
    EXPECT_EQ(top_screen(), &time_challenge_screen);
    ASSERT_TRUE(reaches(&scores_screen));
    settle();
    EXPECT_EQ(yours_score.text, "3");
    EXPECT_TRUE(is_shown(&yours_label));
    EXPECT_TRUE(saved_player(0).progress & scores_unlocked);
}

TEST_F(Challenge, TheClockRunningOutDuringPlayEndsTheGameAtOnce)
{
    open_game();
    go_to(&time_challenge_screen);
    use_lesson_board(4);
    next_clock_tick();
    time_left = 1;
    // A drag of row 1 in progress, 0.7 cells to the right, snaps back.
    vec2 o = board_origin(current_board);
    float c = cell_size();
    move_pointer(o.x + 0.5f * c, o.y + 1.5f * c);
    press_button();
    step();
    move_pointer(o.x + 1.2f * c, o.y + 1.5f * c);
    ASSERT_EQ(drag.state, 2);
    EXPECT_FLOAT_EQ(drag.row_offset, 0.7f);
    step_seconds(1.1);
    EXPECT_TRUE(is_shown(&centre_message));
    EXPECT_EQ(centre_message.text, "You are out of time.");
    EXPECT_EQ(drag.state, 0);
    EXPECT_EQ(drag.row, -1);
    EXPECT_FLOAT_EQ(drag.row_offset, 0);
    EXPECT_EQ(amount_text(), "0:00");
    release_button();
    // No press is taken any more.
    solving_move();
    EXPECT_EQ(level_moves, 0);
    EXPECT_EQ(game_state, state_playing);
}

TEST_F(Challenge, TheLastMoveSolvingABoardEndsTheGameAfterTheWelcome)
{
    open_game();
    go_to(&move_challenge_screen);
    use_lesson_board(4);
    moves_left = 1;
    solving_move();
    EXPECT_FLOAT_EQ(moves_left, 0);
    EXPECT_EQ(amount_text(), "0");
    EXPECT_EQ(game_state, state_solved);
    EXPECT_FALSE(is_shown(&centre_message));
    ASSERT_TRUE(welcome_comes());
    ASSERT_TRUE(message_comes("You are out of moves."));
    EXPECT_EQ(score, 3u);
    EXPECT_EQ(top_screen()->lbutton_down, nullptr);
    EXPECT_FALSE(is_shown(&moves_quit));
    step_seconds(3.1);
    EXPECT_TRUE(reaches(&scores_screen));
}

TEST_F(Challenge, TheLastMoveEndsTheGameAtOnceWhenItSolvesNothing)
{
    open_game();
    go_to(&move_challenge_screen);
    use_lesson_board(4);
    moves_left = 2;
    idle_move();
    EXPECT_FALSE(is_shown(&centre_message));
    idle_move();
    EXPECT_TRUE(is_shown(&centre_message));
    EXPECT_EQ(centre_message.text, "You are out of moves.");
    EXPECT_EQ(top_screen()->lbutton_down, nullptr);
    EXPECT_FALSE(is_shown(&moves_quit));
    EXPECT_EQ(score, 0u);
    step_seconds(2.9);
    EXPECT_EQ(top_screen(), &move_challenge_screen);
    EXPECT_TRUE(reaches(&scores_screen));
}

// ---- blue bonuses ------------------------------------------------------------------

TEST_F(Challenge, TheBlueBonusLeavesTheMoveFiveMovesBetterOff)
{
    open_game();
    go_to(&move_challenge_screen);
    use_lesson_board(4);
    moves_left = 10;
    blue_link = true; // the board's blue stations joined at the solving move
    solving_move();
    step_seconds(0.5);
    EXPECT_GT(moves_left, 9);
    EXPECT_LT(moves_left, 15);
    step_seconds(0.6);
    EXPECT_FLOAT_EQ(moves_left, 15);
    EXPECT_TRUE(saved_player(0).progress & blue_bonus_seen);
}

TEST_F(Challenge, TheBlueBonusAddsThirtySeconds)
{
    open_game();
    go_to(&time_challenge_screen);
    use_lesson_board(4);
    next_clock_tick();
    time_left = 100;
    blue_link = true;
    level_solved();
    // Two ticks of the clock in that time: the first one is overwritten.
    step_seconds(1.5);
    EXPECT_FLOAT_EQ(time_left, 130);
    step_seconds(1);
    EXPECT_FLOAT_EQ(time_left, 129);
}

TEST_F(Challenge, ABonusAsTheClockRunsOutKeepsTheClockGoing)
{
    open_game();
    go_to(&time_challenge_screen);
    use_lesson_board(4);
    double due = next_clock_tick();
    while (harness_time() < due - 0.01)
        step(1, 0.005);
    // The board is solved with one second left, the blue stations joined,
    // just before the clock takes that second: it runs out before the
    // bonus has counted at all.
    time_left = 1;
    blue_link = true;
    level_solved();
    step(1, 0.02);
    EXPECT_GT(time_left, 0);
    ASSERT_TRUE(welcome_comes());
    step_seconds(message_seconds + 0.6);
    EXPECT_FALSE(is_shown(&centre_message)) << "the game ended with time left";
    float now = time_left;
    EXPECT_GT(now, 25);
    step_seconds(2.5);
    EXPECT_LE(time_left, now - 2) << "the clock stopped";
    EXPECT_FALSE(timer.finished);
}

// ---- read-out ------------------------------------------------------------------

TEST_F(Challenge, TheAmountLeftIsShownInWholeSecondsOrMoves)
{
    open_game();
    go_to(&time_challenge_screen);
    struct {
        float left;
        const char* text;
    } times[] = {{300, "5:00"}, {59.5f, "0:59"}, {61, "1:01"}, {125.9f, "2:05"}, {0, "0:00"}, {0.9f, "0:00"}};
    for (auto c : times) {
        time_left = c.left;
        EXPECT_EQ(amount_text(), c.text) << c.left;
    }
    go_to(&move_challenge_screen);
    struct {
        float left;
        const char* text;
    } moves[] = {{60, "60"}, {7.9f, "7"}, {0, "0"}};
    for (auto c : moves) {
        moves_left = c.left;
        EXPECT_EQ(amount_text(), c.text) << c.left;
    }
}

void expect_colour(rgba got, int r, int g, int b)
{
    EXPECT_NEAR(got.r, r, 2);
    EXPECT_NEAR(got.g, g, 2);
    EXPECT_NEAR(got.b, b, 2);
}

TEST_F(Challenge, TheBarShrinksFromGreenToRed)
{
    open_game();
    go_to(&move_challenge_screen);
    float w = virtual_width, h = virtual_height;
    struct {
        float left;
        float length; // of w - 128
        int r, g, b;  // hue (left / 60) x 95 / 255, saturation 0.8, value 0.6
    } cases[] = {{60, 1, 31, 153, 59}, {30, 0.5f, 139, 153, 31}, {15, 0.25f, 153, 99, 31}};
    for (auto c : cases) {
        SCOPED_TRACE(c.left);
        moves_left = c.left;
        float end = 16 + c.length * (w - 128);
        // Right of the amount's plate, and at the end.
        expect_colour(read_virtual_pixel(64, h - 22), c.r, c.g, c.b);
        expect_colour(read_virtual_pixel(end - 1, h - 22), c.r, c.g, c.b);
        rgba past = read_virtual_pixel(end + 2, h - 22);
        EXPECT_FALSE(std::abs(past.r - c.r) < 8 && std::abs(past.g - c.g) < 8) << "the bar goes on";
        // Its grey shadow shows half a unit under it.
        expect_colour(read_virtual_pixel(end - 1, h - 24.25f), 128, 128, 128);
    }
}

// Dark text pixels of the frame in a rectangle of virtual pixels: their
// lowest and highest virtual rows, or (-1, -1) when there are none.
std::pair<float, float> text_rows(const framebuffer_copy& f, float x0, float x1, float y0, float y1)
{
    float per = viewport_width / virtual_width;
    float low = -1, high = -1;
    for (int y = (int)(viewport_y + y0 * per); y < (int)(viewport_y + y1 * per); y++)
        for (int x = (int)(viewport_x + x0 * per); x < (int)(viewport_x + x1 * per); x++) {
            rgba p = f.px(x, y);
            if (p.r < 60 && p.g < 60 && p.b < 60) {
                float vy = (y - viewport_y) / per;
                if (low < 0 || vy < low)
                    low = vy;
                high = std::max(high, vy);
            }
        }
    return {low, high};
}

// The amount from x 32 and the score ending 4 from the right edge, both on
// the line through the bar's middle, h - 16.
TEST_F(Challenge, TheAmountAndTheScoreStandOnTheBarsMiddleLine)
{
    open_game();
    go_to(&move_challenge_screen);
    float w = virtual_width, h = virtual_height;
    moves_left = 48;
    shown_score = 7;
    framebuffer_copy f;
    copy_framebuffer(f);
    auto amount = text_rows(f, 32, 60, h - 32, h);
    auto scored = text_rows(f, w - 120, w - 4, h - 32, h);
    ASSERT_GE(amount.first, 0) << "no amount drawn";
    ASSERT_GE(scored.first, 0) << "no score drawn";
    // Digits and capitals stand on the baseline: both lines alike, their
    // middle near h - 16.
    EXPECT_NEAR(amount.first, scored.first, 0.6);
    EXPECT_NEAR(amount.second, scored.second, 0.6);
    EXPECT_NEAR((amount.first + amount.second) / 2, h - 16, 1.5);
    // Nothing of either left of x 32 or beyond w - 4.
    EXPECT_LT(text_rows(f, w - 4, w, h - 32, h).first, 0);
}

// ---- pause, quit, Escape -------------------------------------------------------------

TEST_F(Challenge, PauseStopsTheClockAndResumeBringsTheReadOutBack)
{
    open_game();
    go_to(&time_challenge_screen);
    next_clock_tick();
    click_widget(&time_pause);
    EXPECT_EQ(game_state, state_paused);
    EXPECT_FALSE(is_shown(&time_pause));
    EXPECT_FALSE(is_shown(&time_quit));
    EXPECT_TRUE(is_shown(&pause_title));
    float before = time_left;
    step_seconds(20);
    EXPECT_FLOAT_EQ(time_left, before);

    click_widget(&pause_resume);
    EXPECT_EQ(game_state, state_playing);
    EXPECT_EQ(time_challenge_screen.draw, &draw_challenge);
    EXPECT_TRUE(is_shown(&time_pause));
    EXPECT_TRUE(is_shown(&time_quit));
    step_seconds(2.5);
    EXPECT_FLOAT_EQ(time_left, before - 2);
}

// Escape comes during the count-up of a board's points; "Quit" only once
// the next board is there, the buttons being hidden from the solving move.
TEST_F(Challenge, QuitAndEscapeEndTheGameAtOnceWithTheScoreShown)
{
    open_game();
    struct {
        screen* mode;
        const button* quit; // null: Escape
    } cases[] = {{&move_challenge_screen, nullptr}, {&time_challenge_screen, nullptr},
                 {&time_challenge_screen, &time_quit}, {&move_challenge_screen, &moves_quit}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << (c.mode == &time_challenge_screen ? "time" : "moves")
                                        << (c.quit ? " Quit" : " Escape"));
        go_to(c.mode);
        use_lesson_board(6);
        for (int i = 1; i < 5; i++)
            idle_move();
        solving_move();
        EXPECT_EQ(score, 30u);
        unsigned shown = 30;
        if (c.quit) {
            ASSERT_TRUE(welcome_comes());
            step_seconds(message_seconds + 0.6);
            ASSERT_TRUE(is_shown(c.quit));
            EXPECT_EQ(shown_score, 30u);
            click_widget(c.quit);
        } else {
            // Halfway through the count-up.
            step_seconds(0.7);
            shown = shown_score;
            EXPECT_GT(shown, 0u);
            EXPECT_LT(shown, 30u);
            send_key(hkey_escape);
        }
        EXPECT_EQ(final_score, (int)shown);
        EXPECT_EQ(top_screen()->lbutton_down, nullptr);
        EXPECT_FALSE(is_shown(&centre_message)) << "no end message when the player quits";
        ASSERT_TRUE(reaches(&scores_screen));
        settle();
        EXPECT_EQ(yours_score.text, std::to_string(shown));
        // Nothing of the game goes on: no clock, no welcome, no hand-over.
        EXPECT_EQ(scheduled_count(), 0);
        step_seconds(5);
        EXPECT_EQ(top_screen(), &scores_screen);
        EXPECT_FALSE(is_shown(&centre_message));
    }
}

// The clock stops with "Quit": a second that would have been the last one,
// falling inside the fade to the scores, neither ends the game a second
// time nor says the time is out.
TEST_F(Challenge, TheClockStopsWhenThePlayerQuits)
{
    open_game();
    go_to(&time_challenge_screen);
    use_lesson_board(6);
    ASSERT_TRUE(is_shown(&time_quit));
    double tick = next_clock_tick();
    step_seconds(tick - harness_time() - 0.1);
    time_left = 1;
    click_widget(&time_quit);
    step_seconds(0.3); // the tick is due inside the fade
    EXPECT_EQ(time_left, 1.0f);
    EXPECT_FALSE(is_shown(&centre_message)) << centre_message.text;
    EXPECT_FALSE(sound_playing(snd_bad));
    ASSERT_TRUE(reaches(&scores_screen));
    EXPECT_EQ(scheduled_count(), 0);
}

} // namespace
