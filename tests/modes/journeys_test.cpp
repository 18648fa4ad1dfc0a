// Whole journeys through the game with real clicks and drags, across the
// menus, the modes and the screens that follow them: a new profile made
// from the title and kept over a restart of the program; races won and
// lost from the play menu, each "Done" ending on the title with nothing of
// the race or its scene left running; a Time Challenge from the play menu
// to the high-score table, which the title offers after a restart.
#include "core/state.h"
#include "menu_look.h"
#include "modes_kit.h"
#include "restart_kit.h"
#include "results_kit.h"

#include "audio/sound.h"
#include "board/board.h"
#include "board/play_globals.h"
#include "core/random.h"
#include "gfx/image.h"
#include "gfx/vres.h"
#include "menus/players.h"
#include "menus/playmenu.h"
#include "menus/scores.h"
#include "menus/title.h"
#include "modes/challenge.h"
#include "modes/flow.h"
#include "modes/particles.h"
#include "modes/race.h"
#include "modes/results.h"
#include "modes/tutorial.h"
#include "play/play.h"
#include "save/scores.h"
#include "sched/sched.h"
#include "tween/tween.h"
#include "ui/screen.h"
#include "ui/widget_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Journeys : public ::testing::Test {
protected:
    void TearDown() override
    {
        close_game();
        reset_player(&fallback_player);
    }
};

// Frames until done() holds, at most `seconds` of game time in steps of dt.
template <class F> bool wait_for(F done, double seconds = 10, double dt = 1.0 / 60)
{
    for (int i = 0; i < (int)(seconds / dt) && !done(); i++)
        step(1, dt);
    return done();
}

// A board on screen that takes presses.
bool board_ready()
{
    return current_board && game_state == state_playing && !board_swap_running() && top_screen()->lbutton_down &&
           !is_shown(&centre_message);
}

void click_text(const char* text)
{
    msg* m = shown_text(text);
    ASSERT_NE(m, nullptr) << "\"" << text << "\" is not shown";
    click_widget(m);
}

// The title reached through real clicks: "Play!", then the play menu.
void to_play_menu()
{
    ASSERT_TRUE(reaches(&title_screen));
    settle();
    click_text("Play!");
    ASSERT_TRUE(reaches(&playmenu_screen));
    settle();
}

// What the title keeps running by itself: its tasks and tweens.
struct title_load {
    int tasks, tweens;
};

title_load title_alone()
{
    go_to(&title_screen);
    return {scheduled_count(), active_tween_count()};
}

// On the title after a "Done": nothing of the race or its scene runs.
void expect_only_the_title(const title_load& title)
{
    ASSERT_EQ(top_screen(), &title_screen);
    settle();
    // The scene's sounds fade out over half a second from its leave.
    step_seconds(0.5);
    EXPECT_EQ(registered_systems(), 0) << "a particle system is still registered";
    EXPECT_EQ(scene_running(), 0);
    EXPECT_EQ(scheduled_count(), title.tasks) << "a task of the race or the scene is still queued";
    EXPECT_EQ(active_tween_count(), title.tweens) << "a tween of the race or the scene still runs";
    EXPECT_TRUE(car.finished);
    EXPECT_TRUE(race_boards.empty());
    EXPECT_EQ(current_board, nullptr);
    for (int s : {snd_rain, snd_thunder1, snd_thunder2, snd_wintune, snd_losetune})
        EXPECT_FALSE(sound_playing(s)) << "sound " << s;
}

// A player who has finished the tutorial, saved, with the given progress.
void tutored_player(int32_t progress)
{
    player_record* p = current_player();
    p->tutorial_step = lesson_count;
    p->difficulty = 0;
    p->progress = progress;
    save_players();
}

// The play menu's Race group clicked, the ten boards solved by hand.
void win_a_race(unsigned seed)
{
    to_play_menu();
    game_srand(seed);
    click_widget(&mode_menu[mode_entry_race].group);
    ASSERT_TRUE(reaches(&race_screen));
    settle();
    for (int i = 0; i < race_puzzles; i++) {
        SCOPED_TRACE(testing::Message() << "puzzle " << i);
        ASSERT_TRUE(wait_for(board_ready));
        ASSERT_EQ(current_board, race_boards[i]);
        solve_by_hand();
    }
    ASSERT_TRUE(wait_for([] { return top_screen() == &race_won_screen; }, 30));
    settle();
}

// ---- a new profile -----------------------------------------------------------

TEST_F(Journeys, ANewProfileFromBeginIsThereAtTheNextStart)
{
    open_game(false);
    go_to(&title_screen);
    for (const player_record& r : players)
        ASSERT_FALSE(r.in_use);
    click_text("Begin!");
    ASSERT_TRUE(reaches(&create_player_screen));
    settle();
    click_widget(&slot_pictures[2]);
    ASSERT_TRUE(reaches(&tutorial_screen));
    settle();
    EXPECT_EQ(active_player, 2);

    // Out of the lesson at once, and out of the game.
    click_widget(&tutorial_quit);
    ASSERT_TRUE(reaches(&title_screen));
    settle();
    click_widget(&title_quit);
    ASSERT_TRUE(runs_until_quit());
    restart_game_in_harness();

    ASSERT_EQ(top_screen(), &title_screen);
    EXPECT_EQ(active_player, 2);
    EXPECT_TRUE(players[2].in_use);
    EXPECT_EQ(players[2].tutorial_step, 0);
    // No lesson finished yet: "Begin!" again, now straight to the lessons.
    EXPECT_EQ(title_play.text, "Begin!");
    EXPECT_TRUE(is_shown(&title_players)) << "a player is in use";
    click_text("Begin!");
    ASSERT_TRUE(reaches(&tutorial_screen));
    settle();

    // One lesson solved by hand, and the next start offers "Continue".
    solve_by_hand();
    ASSERT_TRUE(wait_for([] { return saved_player(2).tutorial_step == 1; }));
    click_widget(&tutorial_quit);
    ASSERT_TRUE(reaches(&title_screen));
    settle();
    send_key(hkey_escape);
    ASSERT_TRUE(runs_until_quit());
    restart_game_in_harness();
    ASSERT_EQ(top_screen(), &title_screen);
    EXPECT_EQ(title_play.text, "Continue");
    EXPECT_NE(shown_text("Continue"), nullptr);
}

// ---- the Race ------------------------------------------------------------------

TEST_F(Journeys, RacesWonAndLostFromThePlayMenuEndOnTheTitle)
{
    open_game(true);
    tutored_player(0);
    const title_load title = title_alone();

    // The first win: its scene, then the Time Challenge announced once.
    win_a_race(11);
    step_seconds(12); // into the night, fireworks in the sky
    EXPECT_GT(registered_systems(), 0);
    shoot("race_won_480x320");
    click_text("Done");
    ASSERT_TRUE(reaches(&unlock_screen));
    settle();
    EXPECT_NE(shown_text("Time Challenge"), nullptr);
    EXPECT_TRUE(saved_player(0).progress & time_unlocked);
    EXPECT_EQ(registered_systems(), 0);
    click_widget(&unlock_ok);
    ASSERT_TRUE(reaches(&title_screen));
    expect_only_the_title(title);

    // The second win's "Done" goes straight to the title.
    win_a_race(12);
    step_seconds(3);
    click_text("Done");
    ASSERT_TRUE(reaches(&title_screen));
    EXPECT_TRUE(saved_player(0).progress & time_unlocked);
    expect_only_the_title(title);

    // Lost by waiting for the car.
    to_play_menu();
    click_widget(&mode_menu[mode_entry_race].group);
    ASSERT_TRUE(reaches(&race_screen));
    ASSERT_TRUE(wait_for([] { return top_screen() == &race_lost_screen; }, 600, 0.1));
    settle();
    EXPECT_NE(shown_text("Done"), nullptr);
    step_seconds(8); // the rain and the thunder under way
    EXPECT_GT(registered_systems(), 0);
    click_text("Done");
    ASSERT_TRUE(reaches(&title_screen));
    expect_only_the_title(title);
}

TEST_F(Journeys, TheWonSceneThroughARaceInTheWideLayout)
{
    open_game(true);
    tutored_player(time_unlocked);
    use_layout(1);
    ASSERT_FLOAT_EQ(virtual_width, 576);
    go_to(&title_screen);
    win_a_race(11);
    step_seconds(12);
    EXPECT_GT(registered_systems(), 0);
    shoot("race_won_576x324");
}

// ---- a challenge ---------------------------------------------------------------

TEST_F(Journeys, AChallengeFromThePlayMenuEndsInTheTableThatTheTitleOffersAfterARestart)
{
    for (int layout : {0, 1}) {
        SCOPED_TRACE(layout);
        open_game(true);
        tutored_player(time_unlocked);
        if (layout)
            use_layout(layout);
        // Small scores, so that one board's points make the table.
        reset_scores();
        for (int k = 0; k < score_rows; k++)
            high_scores[k].score = score_rows - k;
        save_scores();
        go_to(&title_screen);
        EXPECT_FALSE(is_shown(&title_scores)) << "no challenge played yet";

        to_play_menu();
        ASSERT_TRUE(is_shown(&mode_menu[mode_entry_time].group));
        click_widget(&mode_menu[mode_entry_time].group);
        ASSERT_TRUE(reaches(&time_challenge_screen));
        settle();
        ASSERT_TRUE(wait_for(board_ready));
        solve_by_hand();
        ASSERT_TRUE(wait_for([] { return shown_text("You are out of time.") != nullptr; }, 400, 0.1));
        ASSERT_TRUE(wait_for([] { return top_screen() == &scores_screen; }, 10));
        settle();
        int k = marked_row;
        ASSERT_LT(k, score_rows) << "the score missed the table";
        EXPECT_GT(final_score, 0) << "the solved board scored nothing";
        EXPECT_TRUE(saved_player(0).progress & scores_unlocked);
        EXPECT_EQ(row_score[k].text, std::to_string(final_score));
        shoot(layout ? "scores_576x324" : "scores_480x320");
        std::vector<std::string> rows;
        for (int i = 0; i < score_rows; i++)
            rows.push_back(row_score[i].text + " " + row_date[i].text);

        click_widget(&scores_done);
        ASSERT_TRUE(reaches(&title_screen));
        settle();
        click_widget(&title_quit);
        ASSERT_TRUE(runs_until_quit());
        restart_game_in_harness();

        ASSERT_EQ(top_screen(), &title_screen);
        ASSERT_TRUE(is_shown(&title_scores));
        click_widget(&title_scores);
        ASSERT_TRUE(reaches(&scores_screen));
        settle();
        EXPECT_EQ(scores_title.text, "High Scores");
        EXPECT_EQ(marked_row, score_rows);
        for (int i = 0; i < score_rows; i++)
            EXPECT_EQ(row_score[i].text + " " + row_date[i].text, rows[i]) << "row " << i;
        EXPECT_TRUE(is_shown(&row_picture[k]));
        close_game();
    }
    open_game(); // for TearDown
}

} // namespace
