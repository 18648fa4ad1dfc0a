// The title screen in the real game window: its buttons for each kind of
// player, where they lead, "Quit" and Escape; the credits counter on the
// logo; the train's track range, its runs and the placement of its cars.
#include "core/state.h"
#include "menu_look.h"
#include "screen_steps.h"
#include "widget_table.h"

#include "gfx/vres.h"
#include "menus/credits.h"
#include "menus/logo.h"
#include "menus/options.h"
#include "menus/players.h"
#include "menus/playmenu.h"
#include "menus/scores.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "modes/tutorial.h"
#include "save/players.h"
#include "sched/blinker.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Each TEST_F ends in TearDown even when an ASSERT has left its body early, so a failure halfway
// through a layout loop does not carry its layout into the next test.
class Title : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (virtual_resolution_index != 0)
            use_layout(0);
        close_game();
    }
};

// A player in slot 0 as the case needs, and the title entered.
void enter_title(bool in_use, int step, int32_t flags)
{
    // The step and flags go into the record before go_to, so the title is entered with them in
    // place. current_player() is dereferenced for in_use false as well, so it has to give a record
    // even when the slot holds no player.
    open_game(in_use);
    player_record* p = current_player();
    p->tutorial_step = step;
    p->progress = flags;
    go_to(&title_screen);
}

// ---- buttons -----------------------------------------------------------------

TEST_F(Title, ButtonsFollowThePlayer)
{
    // The play text follows the step: 0 gives "Begin!", 1 and 2 "Continue", 3 "Play!". Players
    // depends on in_use alone and High Scores on scores_unlocked alone, which is why step 3 comes
    // both with and without flags.
    struct {
        bool in_use;
        int step;
        int32_t flags;
        const char* play;
        bool players, scores;
        screen* target; // where the play button leads
    } cases[] = {
        {false, 0, 0, "Begin!", false, false, &create_player_screen},
        {true, 0, 0, "Begin!", true, false, &tutorial_screen},
        {true, 1, 0, "Continue", true, false, &tutorial_screen},
        {true, 2, scores_unlocked, "Continue", true, true, &tutorial_screen},
        {true, 3, 0, "Play!", true, false, &playmenu_screen},
        {true, 3, scores_unlocked | time_unlocked, "Play!", true, true, &playmenu_screen},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "in use " << c.in_use << ", step " << c.step << ", flags " << c.flags);
        enter_title(c.in_use, c.step, c.flags);
        EXPECT_TRUE(is_shown(&title_play));
        EXPECT_EQ(title_play.text, c.play);
        EXPECT_EQ(is_shown(&title_players), c.players);
        EXPECT_EQ(is_shown(&title_scores), c.scores);
        EXPECT_TRUE(is_shown(&title_options));
        EXPECT_TRUE(is_shown(&title_quit));
        // Goes from the text back to the widget: what is found on screen under these words has to
        // be the play button itself.
        EXPECT_EQ(shown_text(c.play), &title_play);

        click_widget(&title_play);
        // Asked straight after the click, so a button without any effect is told apart from one
        // that leads to the wrong screen.
        EXPECT_TRUE(screen_transition_running()) << "the play button did nothing";
        EXPECT_TRUE(reaches(c.target));
        settle();
        EXPECT_EQ(top_screen(), c.target);
        if (c.target == &create_player_screen) {
            EXPECT_EQ(after_create, &tutorial_screen) << "the profile chosen, the lessons follow";
        }
        // Every case opens its own game in enter_title, so the record and screens of one case do
        // not reach the next.
        close_game();
    }
    // The loop has closed its last game; this one is there for TearDown to close.
    open_game();
}

TEST(TitleStartUp, TheGameOpensOnTheTitle)
{
    // No blank screen is passed in, so the screen on top afterwards is the one the game chose by
    // itself.
    harness_open(true);
    // The limit of 120 frames keeps a transition that does not end from hanging the test.
    for (int i = 0; i < 120 && screen_transition_running(); i++)
        step();
    EXPECT_EQ(top_screen(), &title_screen);
    EXPECT_TRUE(is_shown(&title_play));
    EXPECT_EQ(title_play.text, "Begin!") << "an empty save folder holds no player";
    // A plain TEST has no TearDown, so the game is closed here. The checks above are EXPECTs,
    // which do not return, so this line is reached when they fail too.
    close_game();
}

// ---- tables ------------------------------------------------------------------

const std::vector<table_value> title_values = {
    {"b", "(W - 48) / 5"}, {"cl", "b + 48"}, {"cr", "W - b"}, {"cm", "(W + 48) / 2"}};

// At W = 480 the values are b = 86.4, cl = 134.4, cr = 393.6 and cm = 264. The small buttons are
// 116 wide, so "- 58" centres them on cl and cr. The play button is 128 wide from cm - 58 = 206,
// so its middle is 270, the same cm + 6 at which the logo is expected.
widget_table title_table(const char* state, const char* play, bool players, bool scores)
{
    const char* plain = "centred, default ink, hover default";
    return {"title",
            state,
            title_values,
            {
                {"play button", &title_play, true, play, "cm - 58", "156", "128",
                 "centred, scale 0.8, dark blue, hover dark red"},
                {"Players", &title_players, players, "Players", "cl - 58", "108", "116", plain},
                {"Options", &title_options, true, "Options", "cr - 58", "108", "116", plain},
                {"High Scores", &title_scores, scores, "High Scores", "cl - 58", "64", "116", plain},
                {"Quit", &title_quit, true, "Quit", "cr - 58", "64", "116", plain},
            }};
}

// The logo is drawn, not a widget: its place, from the same layout.
void expect_logo_at(const char* x, const char* y, const std::vector<table_value>& values)
{
    // The expressions are worked out for the layout in use, so one pair of strings serves all
    // four; the tolerance absorbs float rounding.
    EXPECT_NEAR(logo_pos.x, layout_value(x, values), 1e-3) << "logo x " << x << ", layout " << virtual_resolution_index;
    EXPECT_NEAR(logo_pos.y, layout_value(y, values), 1e-3) << "logo y " << y << ", layout " << virtual_resolution_index;
}

// The title for each kind of player, and the credits its logo opens, in
// every layout.
TEST_F(Title, TheTablesInEveryLayout)
{
    struct {
        bool in_use;
        int step;
        int32_t flags;
        const char* state;
        const char* play;
        bool players, scores;
    } cases[] = {
        {false, 0, 0, "no player", "Begin!", false, false},
        {true, 0, 0, "a new player", "Begin!", true, false},
        {true, 1, 0, "lesson 1 done", "Continue", true, false},
        {true, 2, scores_unlocked, "lesson 2 done, scores open", "Continue", true, true},
        {true, 3, 0, "lessons done", "Play!", true, false},
        {true, 3, scores_unlocked | time_unlocked, "lessons done, scores open", "Play!", true, true},
    };
    for (auto& c : cases) {
        // Closing at the start of a case, not at its end, leaves the last game open for the
        // credits loop below.
        close_game();
        enter_title(c.in_use, c.step, c.flags);
        for (int layout = 0; layout < 4; layout++) {
            use_layout(layout);
            move_pointer(virtual_width - 2, virtual_height - 2); // clear of every widget
            // The title is entered again after the layout has changed, so the table checks the
            // places it takes on entry in that layout.
            go_to(&title_screen);
            expect_table(title_table(c.state, c.play, c.players, c.scores));
            expect_logo_at("cm + 6", "124", title_values);
        }
        use_layout(0);
    }

    for (int layout = 0; layout < 4; layout++) {
        use_layout(layout);
        go_to(&title_screen);
        // Copied before the clicks, because the credits put the logo elsewhere: at W = 480 it goes
        // from (270, 124) to (240, 102).
        vec2 at = logo_pos;
        for (int i = 0; i < 3; i++)
            click(at.x, at.y);
        ASSERT_TRUE(reaches(&credits_screen));
        settle();
        // At 480 x 320 the heading starts at x = 112, y = 280 and "Back" at x = 186; both are
        // centred on W/2 = 240.
        expect_table({"credits",
                      "after three pokes",
                      {},
                      {
                          {"Credits", &credits_title, true, "Credits", "W/2 - 128", "H - 0.75 * H/6", "256",
                           "centred, scale 1, dark blue"},
                          {"game", &credits_game, true, "Quorrin", "64", "224", "W - 128", "centred, scale 0.8, dark red"},
                          {"by", &credits_by, true, "is a game by", "64", "196", "W - 128", "centred, default ink"},
                          {"author", &credits_author, true, "Orlan Quess", "64", "158", "W - 128",
                           "centred, scale 0.8, green"},
                          {"at", &credits_at, true, "at", "64", "130", "W - 128", "centred, default ink"},
                          {"Back", &credits_back, true, "Back", "(W - 108) / 2", "2", "108", "centred"},
                      }});
        expect_logo_at("W/2", "102", {});
    }
}

TEST_F(Title, PlayersOptionsAndScoresOpenTheirScreens)
{
    struct {
        button* b;
        screen* target;
    } cases[] = {
        {&title_players, &players_screen},
        {&title_options, &options_screen},
        {&title_scores, &scores_screen},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.b->text);
        // Step 3 with scores_unlocked is a player for whom all three buttons are shown.
        enter_title(true, 3, scores_unlocked);
        // A leftover score that the click has to clear: with -1 the screen opens just to look at
        // the table, while 55 would be treated as a final score.
        final_score = 55;
        click_widget(c.b);
        EXPECT_TRUE(reaches(c.target));
        if (c.target == &scores_screen) {
            EXPECT_EQ(final_score, -1) << "the scores opened from the title";
        }
        settle();
    }
}

TEST_F(Title, QuitAndEscapeEndTheGame)
{
    for (int by_key = 0; by_key < 2; by_key++) {
        enter_title(true, 0, 0);
        if (by_key)
            send_key(hkey_escape);
        else
            click_widget(&title_quit);
        // Gives the closing transition time to end; after it no screen is left on the stack.
        step_seconds(1);
        EXPECT_TRUE(quit_requested);
        EXPECT_EQ(top_screen(), nullptr);
        close_game();
    }
    open_game();
}

// ---- credits counter ---------------------------------------------------------

TEST_F(Title, ThreeHitsWithinTwoSecondsOpenTheCredits)
{
    enter_title(true, 0, 0);
    vec2 at = logo_pos;
    click(at.x, at.y);
    step_seconds(0.9);
    // The offset is 19 on both axes, about 26.9 units away in a straight line, and still counts:
    // the logo's hit area is a square, tested per axis. The third hit takes the opposite corner.
    click(at.x - 19, at.y + 19);
    step_seconds(0.9);
    // 1.8 s have passed since the first hit, so the count is still alive and one more hit
    // completes it.
    EXPECT_EQ(logo_clicks, 2);
    EXPECT_EQ(top_screen(), &title_screen);
    click(at.x + 19, at.y - 19);
    EXPECT_TRUE(reaches(&credits_screen));
    settle();
    EXPECT_EQ(logo_click_hook, nullptr) << "the title put the old hook back";
    EXPECT_TRUE(shown_text("Credits"));
    EXPECT_TRUE(shown_text("Orlan Quess"));
    click_widget(&credits_back);
    EXPECT_TRUE(reaches(&title_screen));
    settle();
    EXPECT_EQ(logo_clicks, 0);
    EXPECT_EQ(logo_click_hook, &count_logo_click);
}

TEST_F(Title, AThirdHitAfterTwoSecondsStartsTheCountAgain)
{
    enter_title(true, 0, 0);
    vec2 at = logo_pos;
    click(at.x, at.y);
    double first = harness_time();
    // The moment of the first hit is kept in harness time, the clock the two seconds are measured
    // on.
    EXPECT_DOUBLE_EQ(first_click_time, first);
    step_seconds(1);
    click(at.x, at.y);
    step_seconds(1.1);
    click(at.x, at.y); // 2.1 s after the first
    // The late hit is not dropped: it becomes the first of a new count, with its own time.
    EXPECT_EQ(logo_clicks, 1);
    EXPECT_DOUBLE_EQ(first_click_time, harness_time());
    step_seconds(0.5);
    EXPECT_EQ(top_screen(), &title_screen);
    EXPECT_FALSE(screen_transition_running());
    // Counted from the restart, two more quick hits open the credits.
    click(at.x, at.y);
    // The two further hits come 0.5 s and 1.0 s after the restart, well inside the new two
    // seconds.
    step_seconds(0.5);
    click(at.x, at.y);
    EXPECT_TRUE(reaches(&credits_screen));
}

TEST_F(Title, AClickTwentyUnitsFromTheLogoReachesTheWidgets)
{
    enter_title(true, 0, 0);
    // Static, so that the lambda can count in it without a capture; it is therefore set to 0 by
    // hand, for a repeated run in the same process.
    static int probe_clicks;
    probe_clicks = 0;
    // The probe starts 10 units right of the logo's place and is 40 wide, so it lies under both
    // clicks, at 20 and at 19. Which of the two takes the hit depends on the logo's edge alone.
    button probe("x", logo_pos.x + 10, logo_pos.y - 10, 40, true);
    probe.on_click = [] { probe_clicks++; };
    probe.show();
    click(logo_pos.x + 20, logo_pos.y);
    EXPECT_EQ(probe_clicks, 1);
    EXPECT_EQ(logo_clicks, 0);
    click(logo_pos.x + 19, logo_pos.y);
    EXPECT_EQ(probe_clicks, 1) << "the logo takes the hit";
    EXPECT_EQ(logo_clicks, 1);
    // The probe is a local variable, so it is taken off the screen before it goes out of scope.
    probe.hide();
}

// ---- credits screen --------------------------------------------------------

// Its layout is in the credits table (TheTablesInEveryLayout).
TEST_F(Title, TheCreditsTurnTheEyesAndEscapeEndsTheGame)
{
    enter_title(true, 0, 0);
    go_to(&credits_screen);
    // The logo stands at (240, 102) here, so the pointer is 230 to its right and 8 below it.
    move_pointer(470, 94);
    EXPECT_FLOAT_EQ(logo_eyes[0].angle, 0);
    send_key(hkey_escape);
    step_seconds(1);
    EXPECT_TRUE(quit_requested);
}

// ---- train -------------------------------------------------------------------

TEST(TitleTrack, RangeOfEachLayout)
{
    // The ranges are half open: {1, 16} runs from index 1 to 15, that is from cell (0, 5) to (9,
    // 0). Layout 1 goes on to index 17, cell (11, 0), and layout 2 starts one cell higher, at
    // index 0.
    track_range want[4] = {{1, 16}, {1, 18}, {0, 16}, {1, 16}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(title_track_range(i).first, want[i].first) << i;
        EXPECT_EQ(title_track_range(i).end, want[i].end) << i;
    }
    // Down the left column from (0, 6) to (0, 0), then right along the
    // bottom row from (1, 0) to (11, 0).
    for (int n = 0; n < title_track_length; n++) {
        // Index 6 is the corner (0, 0), index 7 is (1, 0) and index 17 is (11, 0).
        SCOPED_TRACE(n);
        EXPECT_EQ(title_track[n].cx, n < 7 ? 0 : n - 6);
        EXPECT_EQ(title_track[n].cy, n < 7 ? 6 - n : 0);
    }
}

TEST(TitleTrack, CarsLieAlongStraightsAndAcrossCorners)
{
    // Cells are 48 units wide, so a straight car sits at cell * 48 + 24. In the corner it sits
    // halfway between the middle of the top edge (24, 48) and of the right edge (48, 24), which is
    // (36, 36). Step -1 turns the angle by 180: 270 becomes 90, 315 becomes 135.
    struct {
        int n, step;
        float x, y, angle;
    } cases[] = {
        {10, 1, 4 * 48 + 24, 24, 0},            // cell (4, 0) of the bottom row, heading right
        {10, -1, 4 * 48 + 24, 24, 180},
        {3, 1, 24, 3 * 48 + 24, 270},           // the column, heading down
        {3, -1, 24, 3 * 48 + 24, 90},
        {6, 1, 36, 36, 315},                     // the corner: from the top edge to the right one
        {6, -1, 36, 36, 135},
        {0, 1, 24, 6 * 48 + 24, 270},            // the top of the column
        {17, 1, 11 * 48 + 24, 24, 0},            // the end of the row
        {17, -1, 11 * 48 + 24, 24, 180},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.n << ", step " << c.step);
        car_place p = place_car(c.n, c.step);
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
        EXPECT_FLOAT_EQ(p.angle, c.angle);
    }
}

// Runs frames of dt until done() holds, at most the given seconds; whether
// it came.
template <class F> bool step_until(F done, double seconds, double dt = 0.05)
{
    // The condition is asked before each frame, so one that already holds runs no frame at all.
    for (double t = 0; t < seconds; t += dt) {
        if (done())
            return true;
        step(1, dt);
    }
    // Asked once more, so that a change made by the last frame still counts.
    return done();
}

// The train waits 5 to 10 s, fades in at the first index of the layout,
// drives to the last one cell every half second, fades out, waits again and
// drives back.
TEST_F(Title, TheTrainShuttlesOverTheRangeOfEachLayout)
{
    open_game();
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout);
        track_range r = title_track_range(layout);
        use_layout(layout);
        go_to(&title_screen);
        EXPECT_EQ(train_pos, r.first);
        EXPECT_FLOAT_EQ(train_alpha, 0);
        // Taken after go_to has settled, when part of the wait is already over; hence the 0.5 s
        // allowed below the minimum.
        double entered = harness_time();
        ASSERT_TRUE(step_until([] { return train_alpha > 0; }, 11));
        double waited = harness_time() - entered;
        EXPECT_GE(waited, 5 - 0.5) << "settling took some of the wait";
        EXPECT_LE(waited, 10.1);
        EXPECT_EQ(train_step, 1);

        for (int run = 0; run < 2; run++) {
            SCOPED_TRACE(run);
            // The run starts where the train stands as it fades in: the first index on the way
            // out, the last one on the way back.
            std::vector<int> seen = {train_pos};
            ASSERT_TRUE(step_until(
                [&] {
                    if (train_pos != seen.back())
                        seen.push_back(train_pos);
                    // At least one move must have been seen, so a path_task that reads finished
                    // before the run has begun does not end it. Looking every 0.05 s misses no
                    // cell, as the steps are 0.5 s apart. The longest range, 17 cells, needs 16
                    // steps or 8 s plus the fade, within the 12 s allowed.
                    return path_task.finished && !seen.empty() && seen.size() > 1;
                },
                12));
            std::vector<int> want;
            for (int n = r.first; n < r.end; n++)
                want.push_back(n);
            if (run == 1)
                std::reverse(want.begin(), want.end());
            EXPECT_EQ(seen, want);
            // It fades out and turns back for the next run.
            ASSERT_TRUE(step_until([] { return train_alpha == 0; }, 1.2));
            // Only the way out is followed by a wait for the next run; after the way back the next
            // layout enters the title afresh.
            if (run == 0) {
                ASSERT_TRUE(step_until([] { return train_alpha > 0; }, 10.2));
                EXPECT_EQ(train_step, -1);
            }
        }
    }
}

TEST_F(Title, TheStepsComeEveryHalfSecond)
{
    enter_title(true, 0, 0);
    // Frames of 1/60 s instead of the default 0.05 s, so that the times below can be held to 0.05
    // s.
    ASSERT_TRUE(step_until([] { return train_alpha > 0; }, 11, 1.0 / 60));
    // 1 s of fade-in, then a step every 0.5 s.
    double start = harness_time();
    // Layout 0 starts at index 1, so index 2 is the first step: 1 s of fade and 0.5 s make 1.5 s,
    // and index 3 follows at 2.0 s.
    ASSERT_TRUE(step_until([] { return train_pos == 2; }, 2, 1.0 / 60));
    EXPECT_NEAR(harness_time() - start, 1.5, 0.05);
    EXPECT_FLOAT_EQ(train_alpha, 1);
    ASSERT_TRUE(step_until([] { return train_pos == 3; }, 1, 1.0 / 60));
    EXPECT_NEAR(harness_time() - start, 2.0, 0.05);
}

TEST_F(Title, LeavingStopsTheTrainAndTheBlink)
{
    enter_title(true, 0, 0);
    // The longest case is 10 s of waiting, 1 s of fade and two steps of 0.5 s, 12 s in all. The
    // title is then left in the middle of a run.
    ASSERT_TRUE(step_until([] { return train_pos == 3; }, 14));
    go_to(&credits_screen);
    EXPECT_TRUE(path_task.finished);
    EXPECT_FALSE(blink_task.finished) << "the credits blink too";
    EXPECT_FALSE(is_shown(&title_play));
    EXPECT_FALSE(is_shown(&title_quit));
    go_to(&playmenu_screen);
    EXPECT_TRUE(blink_task.finished);
    int pos = train_pos;
    // Longer than the 10 s wait, the fade and the first step together, 11.5 s, so a wait still
    // pending would show as a changed position.
    step_seconds(12, 0.1);
    EXPECT_EQ(train_pos, pos) << "a run started after the title was left";
}

} // namespace
