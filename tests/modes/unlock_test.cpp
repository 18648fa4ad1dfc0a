// How new modes become available, in the real game: Practice counting its
// solved puzzles up to 30 (Skip never counts) and the Time Challenge on
// quitting; the tutorial's three Skips unlocking the Race; the features
// Practice offers for what the player has met; the rules for the Race's
// end and the high-score screen; the unlock screen's layout.
#include "core/state.h"
#include "modes_kit.h"

#include "board/play_globals.h"
#include "gfx/image.h"
#include "gfx/vres.h"
#include "menus/scores.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "modes/practice.h"
#include "modes/tutorial.h"
#include "play/play.h"
#include "play/state.h"
#include "testkit.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// The fixture opens no game itself: each test does, since one of them needs a new game for every
// row of its table. That test also closes its last game, so close_game() then runs a second time
// here with nothing opened in between.
class Unlocks : public ::testing::Test {
protected:
    void TearDown() override { close_game(); }
};

// Puts the current player in a known state, in memory and in players.dat. The flags and the count
// of solved puzzles share the one progress word, so the flags must be assigned first: assigned
// second, they would wipe out the count. With (0, 29) the word becomes 29 <<
// practice_solved_shift.
void set_progress(int32_t flags, int solved)
{
    player_record* p = current_player();
    p->progress = flags;
    set_practice_solved(p, solved);
    // Without this the tests that read saved_player() would still see the old record.
    save_players();
}

// Solves the puzzle on screen as the engine does and waits until the
// continuation of the welcome has shown the buttons again.
void solve_and_wait_for_welcome()
{
    level_solved();
    // The limit of 900 frames turns a message that never comes into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 900 && !is_shown(&centre_message); i++)
        step();
    // A failed ASSERT leaves only this helper, not the test that called it, which goes on with its
    // own checks.
    ASSERT_TRUE(is_shown(&centre_message));
    // A tenth of a second beyond the message's own time, so that what follows its end has run as
    // well.
    step_seconds(message_seconds + 0.1);
    settle();
    ASSERT_FALSE(is_shown(&centre_message));
    ASSERT_TRUE(is_shown(&practice_quit));
}

TEST_F(Unlocks, ThirtyPracticePuzzlesMakeTheTimeChallengeAvailableOnQuitting)
{
    open_game();
    // One short of the limit, so a single solved puzzle brings the count to 30.
    set_progress(0, 29);
    go_to(&practice_screen);
    solve_and_wait_for_welcome();
    EXPECT_EQ(practice_solved(current_player()), 30);
    // practice_solved() takes a pointer, so the saved record is held in a local. Checking it here
    // shows that the count is written when the puzzle is solved, not only on quitting.
    player_record saved = saved_player(0);
    EXPECT_EQ(practice_solved(&saved), 30);
    EXPECT_FALSE(current_player()->progress & time_unlocked) << "the flag waits for the quit";

    click_widget(&practice_quit);
    settle();
    EXPECT_EQ(top_screen(), &unlock_screen);
    EXPECT_TRUE(shown_text("New mode available!"));
    EXPECT_TRUE(shown_text("Time Challenge"));
    EXPECT_TRUE(shown_text("How far can you get in 5 minutes?"));
    // The shift binds tighter than the |, so this is the flag beside a count of 30: setting the
    // flag must leave the count as it was.
    EXPECT_EQ(saved_player(0).progress, time_unlocked | 30 << practice_solved_shift);

    // "OK" leads to the title screen.
    click_widget(&unlock_ok);
    EXPECT_TRUE(reaches(&title_screen));
    settle();
    EXPECT_FALSE(quit_requested);
    // Nothing of the unlock screen stays behind.
    for (widget* w : std::initializer_list<widget*>{&unlock_title, &unlock_intro, &unlock_picture, &unlock_name,
                                                    &unlock_description, &unlock_where, &unlock_ok})
        EXPECT_FALSE(is_shown(w));
}

TEST_F(Unlocks, QuittingPracticeWith29GoesToTheTitle)
{
    open_game();
    set_progress(0, 29);
    go_to(&practice_screen);
    click_widget(&practice_quit);
    EXPECT_TRUE(reaches(&title_screen));
    // The whole word is compared, so this also shows that quitting set no flag and left the count
    // at 29.
    EXPECT_EQ(saved_player(0).progress, 29 << practice_solved_shift);
    EXPECT_FALSE(is_shown(&practice_skip)) << "Practice's buttons stay behind";
    EXPECT_FALSE(is_shown(&practice_quit)) << "Practice's buttons stay behind";
}

TEST_F(Unlocks, PracticeStopsCountingAtThirtyAndOnceTheTimeChallengeIsAvailable)
{
    open_game();
    // The count goes up only while it is below 30 and time_unlocked is not set: 12 becomes 13
    // whatever bonuses were seen, but 5 stays 5 once the flag is there.
    struct {
        int32_t flags;
        int solved, after;
    } cases[] = {
        {0, 0, 1},
        {blue_bonus_seen | flower_bonus_seen, 12, 13},
        {0, 30, 30},
        {time_unlocked, 5, 5}, // earned in the Race, say
        {time_unlocked, 30, 30},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << ", solved " << c.solved);
        set_progress(c.flags, c.solved);
        go_to(&practice_screen);
        solve_and_wait_for_welcome();
        EXPECT_EQ(practice_solved(current_player()), c.after);
        // The mask takes the count out of the word, since that part may rightly have changed.
        EXPECT_EQ(current_player()->progress & progress_flag_bits, c.flags) << "flags changed";
        player_record saved = saved_player(0);
        EXPECT_EQ(practice_solved(&saved), c.after);
        go_to(&pause_mode); // leaves Practice
    }
}

TEST_F(Unlocks, SkipInPracticeGivesANewPuzzleWithoutCounting)
{
    open_game();
    go_to(&practice_screen);
    click_widget(&practice_skip);
    // The board fades out and the next one in.
    step_seconds(0.3);
    // The two waits bracket the change of boards: 0.3 seconds after the click the opacity is below
    // half, and after 0.6 in all the new board is fully shown.
    EXPECT_LT(board_opacity, 0.5f);
    step_seconds(0.3);
    EXPECT_FLOAT_EQ(board_opacity, 1);
    EXPECT_EQ(game_state, state_playing);
    EXPECT_EQ(practice_solved(current_player()), 0);
    EXPECT_TRUE(is_shown(&practice_skip));
}

TEST_F(Unlocks, ThreeTutorialSkipsMakeTheRaceAvailable)
{
    open_game();
    // Copied as strings before the tutorial is entered, so that a shuffle of town_list in place
    // cannot change them and the comparison is by text.
    std::vector<std::string> towns(town_list, town_list + town_count);
    go_to(&tutorial_screen);
    EXPECT_NE(std::vector<std::string>(town_list, town_list + town_count), towns) << "the towns were not shuffled";
    const char* texts[lesson_count] = {"Move tiles to complete the tracks.",
                                       "Moving a tile rotates a row or column.",
                                       "The tracks cannot cross water."};
    for (int lesson = 0; lesson < lesson_count; lesson++) {
        SCOPED_TRACE(lesson);
        EXPECT_EQ(lesson_label.text, texts[lesson]);
        EXPECT_TRUE(is_shown(&lesson_label));
        click_widget(&tutorial_skip);
        EXPECT_EQ(current_player()->tutorial_step, lesson + 1);
        // Each Skip is saved at once, before the next lesson has come in, so leaving in between
        // loses nothing.
        EXPECT_EQ(saved_player(0).tutorial_step, lesson + 1);
        settle();
        // Time for the next lesson to fade in before its text is checked at the top of the loop.
        // After the third Skip it is the unlock screen that has to be there.
        step_seconds(0.6);
    }
    EXPECT_EQ(top_screen(), &unlock_screen);
    EXPECT_TRUE(shown_text("Race"));
    EXPECT_TRUE(shown_text("Race the car to ORMELUNE!"));
}

TEST_F(Unlocks, PracticeOffersWhatThePlayerHasMet)
{
    open_game();
    // Branches are offered to everyone, and each bonus seen adds its own feature. race_hint_done
    // in the last row adds none.
    struct {
        int32_t flags;
        int features;
    } cases[] = {
        {0, feature_branch},
        {blue_bonus_seen, feature_branch | feature_blue},
        {flower_bonus_seen, feature_branch | feature_flowers},
        {blue_bonus_seen | flower_bonus_seen | race_hint_done, feature_branch | feature_blue | feature_flowers},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.flags);
        // The flags must be in place before Practice is entered, as features is checked straight
        // after that.
        set_progress(c.flags, 0);
        go_to(&practice_screen);
        EXPECT_EQ(mode_id, mode_practice);
        EXPECT_EQ(features, c.features);
        go_to(&pause_mode);
        EXPECT_EQ(mode_id, mode_none) << "Practice's leave keeps its mode_id";
    }

    // The blue bonus earned on a board makes blue stations part of Practice.
    set_progress(0, 0);
    go_to(&pause_mode);
    // Set by hand in place of a board with a blue link; level_solved() turns it into the saved
    // blue_bonus_seen flag, which the next entry to Practice picks up.
    blue_link = true;
    level_solved();
    EXPECT_TRUE(saved_player(0).progress & blue_bonus_seen);
    go_to(&practice_screen);
    EXPECT_EQ(features, feature_branch | feature_blue);
}

TEST_F(Unlocks, TheRulesOfTheRaceAndTheScores)
{
    // Each row runs one rule from a given state. The rows with 76 and 75 points fix the limit for
    // the Move Challenge: 75 is not enough. A flag already set means no second announcement, even
    // with 500 points.
    struct {
        void (*rule)();
        int32_t flags;
        int score;
        const char* unlocked; // null: the title screen follows
        int32_t saved;        // the progress saved afterwards
    } cases[] = {
        {unlock_after_race, 0, 0, "Time Challenge", time_unlocked},
        {unlock_after_race, blue_bonus_seen, 0, "Time Challenge", blue_bonus_seen | time_unlocked},
        {unlock_after_race, time_unlocked, 0, nullptr, time_unlocked},
        {unlock_after_scores, 0, 76, "Move Challenge", moves_unlocked},
        {unlock_after_scores, time_unlocked | scores_unlocked, 76, "Move Challenge",
         time_unlocked | scores_unlocked | moves_unlocked},
        {unlock_after_scores, 0, 75, nullptr, 0},
        {unlock_after_scores, 0, -1, nullptr, 0}, // the scores opened from the title
        {unlock_after_scores, moves_unlocked, 500, nullptr, moves_unlocked},
        {unlock_after_tutorial, 0, 0, nullptr, 0}, // lessons left
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << ", score " << c.score);
        // A fresh game each time.
        open_game();
        // Starts from a screen that is neither of the two possible outcomes, so arriving at one is
        // the rule's doing.
        go_to(&pause_mode);
        set_progress(c.flags, 0);
        final_score = c.score;
        c.rule();
        if (c.unlocked) {
            EXPECT_TRUE(reaches(&unlock_screen));
            EXPECT_TRUE(shown_text(c.unlocked));
        } else {
            EXPECT_TRUE(reaches(&title_screen));
        }
        EXPECT_EQ(saved_player(0).progress, c.saved);
        // The record in memory and the one in the file must agree, for rows where nothing is
        // unlocked too.
        EXPECT_EQ(current_player()->progress, c.saved);
        close_game();
    }
}

TEST_F(Unlocks, FinishingAChallengeHandsOnItsScore)
{
    open_game();
    go_to(&pause_mode);
    // finish_challenge() has to copy this to final_score, the value on which unlock_after_scores
    // decides.
    shown_score = 123;
    finish_challenge();
    EXPECT_EQ(final_score, 123);
    EXPECT_EQ(saved_player(0).progress, scores_unlocked);
    EXPECT_TRUE(reaches(&scores_screen));
}

TEST_F(Unlocks, TheUnlockScreenIsLaidOutFromTheTop)
{
    open_game();
    show_unlock(race_unlock);
    settle();
    float w = virtual_width, h = virtual_height;
    // y grows upwards. The name lies midway between the title and the foot of the screen at 2:
    // with a height of 320, title_y is about 266.7 and name_y about 134.3.
    float title_y = h - h / 6, name_y = (title_y + 2) / 2;

    msg* labels[] = {&unlock_title, &unlock_intro, &unlock_name, &unlock_description, &unlock_where};
    for (msg* m : labels) {
        SCOPED_TRACE(m->text);
        EXPECT_TRUE(is_shown(m));
        EXPECT_FLOAT_EQ(m->x, 64);
        EXPECT_FLOAT_EQ(m->w, w - 128);
    }
    EXPECT_FLOAT_EQ(unlock_title.y, title_y);
    EXPECT_FLOAT_EQ(unlock_name.y, name_y);
    // Three quarters of the way from the foot up to the name, and the next line a third: with
    // name_y at 134.3 that is about 101.3 and 46.1.
    EXPECT_FLOAT_EQ(unlock_description.y, 3 * (name_y - 2) / 4 + 2);
    EXPECT_FLOAT_EQ(unlock_where.y, (name_y - 2) / 3 + 2);
    EXPECT_FLOAT_EQ(unlock_picture.w, 48);
    EXPECT_FLOAT_EQ(unlock_picture.x, (w - 48) / 2);
    // The picture stands 4 above the name and the intro 8 above the picture, so both move with the
    // name's height. The check further down that the intro ends below the title guards against
    // this stack growing too tall.
    EXPECT_FLOAT_EQ(unlock_picture.y, name_y + unlock_name.h + 4);
    EXPECT_FLOAT_EQ(unlock_intro.y, unlock_picture.y + unlock_picture.h + 8);

    // Behind them the high-score backdrop, as large as the screen.
    pixmap backdrop;
    ASSERT_EQ(decode_png((std::string(binary_dir()) + "/img/scores_3_2.png").c_str(), backdrop), 0);
    // The backdrop is compared pixel for pixel without scaling, which works only at this virtual
    // width.
    ASSERT_EQ(w, 480);
    // These points lie left of x = 64 or right of x = 416, outside the labels' columns, so only
    // the backdrop is read.
    for (auto [x, y] : {std::pair<int, int>{3, 3}, {3, 160}, {470, 300}}) {
        const unsigned char* want = backdrop.at(x, y);
        // The half steps aim at the middle of a virtual pixel rather than at the border between
        // two.
        rgba got = read_virtual_pixel(x + 0.5f, y + 0.5f);
        EXPECT_NEAR(got.r, want[0], 3) << x << ", " << y;
        EXPECT_NEAR(got.g, want[1], 3) << x << ", " << y;
        EXPECT_NEAR(got.b, want[2], 3) << x << ", " << y;
    }
    EXPECT_LT(unlock_intro.y + unlock_intro.h, title_y);
    EXPECT_FLOAT_EQ(unlock_ok.x, (w - 108) / 2);
    EXPECT_FLOAT_EQ(unlock_ok.y, 2);
    EXPECT_FLOAT_EQ(unlock_ok.w, 108);
    EXPECT_EQ(unlock_title.text_colour.b, dark_blue.b);
    EXPECT_EQ(unlock_name.text_colour.r, dark_red.r);
    EXPECT_EQ(unlock_picture.picture, get_image(86));

    // Escape does what "OK" does.
    send_key(hkey_escape);
    EXPECT_TRUE(reaches(&title_screen));
    EXPECT_FALSE(is_shown(&unlock_title));
    EXPECT_FALSE(is_shown(&unlock_ok));
}

} // namespace
