// The tutorial played through in the real game window with real drags:
// from a save folder holding one new player, the title's "Begin!" opens
// the tutorial, each lesson is solved by undoing its scramble, the
// end messages come, every lesson is saved in players.dat, and the Race is
// announced; then the title's "Play!", the play menu and Practice.
// Without a player the same game keeps nothing.
#include "core/state.h"
#include "modes_kit.h"

#include "board/board.h"
#include "board/play_globals.h"
#include "boardview/view.h"
#include "menus/playmenu.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "modes/practice.h"
#include "modes/tutorial.h"
#include "play/play.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A lesson's scramble as written in its record: "c" and a column, or any
// other letter and a row, then the shift.
std::vector<move> scramble_of(int lesson)
{
    std::vector<move> moves;
    for (const char* m = fixed_levels[lesson].scramble; m[0] && m[1] && m[2]; m += 3)
        moves.push_back({m[0] != 'c', m[1] - '0', m[2] - '0'});
    return moves;
}

class TutorialPlay : public ::testing::Test {
protected:
    void TearDown() override
    {
        close_game();
        reset_player(&fallback_player);
    }
};

TEST_F(TutorialPlay, ThreeLessonsSolvedByHandUnlockTheRace)
{
    open_game(true);
    // Start-up's choice, made from the file as it holds the new player.
    ASSERT_EQ(load_players(), 0);
    ASSERT_TRUE(current_player()->in_use);
    ASSERT_EQ(current_player()->tutorial_step, 0);
    // The title's "Begin!", clicked for real.
    go_to(&title_screen);
    ASSERT_EQ(title_play.text, "Begin!");
    click_widget(&title_play);
    ASSERT_TRUE(reaches(&tutorial_screen));
    settle();

    const char* texts[lesson_count] = {"Move tiles to complete the tracks.",
                                       "Moving a tile rotates a row or column.",
                                       "The tracks cannot cross water."};
    for (int lesson = 0; lesson < lesson_count; lesson++) {
        SCOPED_TRACE(lesson);
        ASSERT_NE(current_board, nullptr);
        EXPECT_EQ(current_board->n, fixed_levels[lesson].n);
        EXPECT_EQ(lesson_label.text, texts[lesson]);
        EXPECT_TRUE(is_shown(&lesson_label));
        EXPECT_TRUE(is_shown(&tutorial_skip));

        // Undo the scramble, last move first.
        std::vector<move> moves = scramble_of(lesson);
        for (size_t i = moves.size(); i-- > 0;) {
            EXPECT_EQ(game_state, state_playing) << "solved before the last move";
            drag_line(moves[i].is_row, moves[i].line, -moves[i].k);
        }
        EXPECT_EQ(level_moves, (int)moves.size());
        ASSERT_EQ(game_state, state_solved) << "the lesson is not solved";
        EXPECT_FALSE(is_shown(&lesson_label));
        EXPECT_FALSE(is_shown(&tutorial_skip));
        EXPECT_FALSE(is_shown(&tutorial_quit));

        for (int i = 0; i < 900 && !is_shown(&centre_message); i++)
            step();
        ASSERT_TRUE(is_shown(&centre_message));
        bool last = lesson == lesson_count - 1;
        EXPECT_EQ(centre_message.text, last ? "You're ready to race!" : "Well done!");
        EXPECT_NE(shown_text(centre_message.text), nullptr);
        EXPECT_EQ(saved_player(0).tutorial_step, lesson) << "counted before the message ended";

        step_seconds(message_seconds + 0.05);
        EXPECT_EQ(saved_player(0).tutorial_step, lesson + 1);
        EXPECT_FALSE(is_shown(&centre_message));
        if (!last)
            step_seconds(0.6); // the next lesson fades in
    }

    ASSERT_TRUE(reaches(&unlock_screen));
    settle();
    EXPECT_TRUE(shown_text("New mode available!"));
    EXPECT_TRUE(shown_text("Race"));
    EXPECT_TRUE(shown_text("Race the car to ORMELUNE!"));
    EXPECT_EQ(saved_player(0).tutorial_step, 3);
    EXPECT_TRUE(saved_player(0).in_use);

    // "OK" leads to the title, whose "Play!" opens the play menu; its
    // Practice group starts Practice. All with real clicks.
    click_widget(&unlock_ok);
    ASSERT_TRUE(reaches(&title_screen));
    settle();
    EXPECT_FALSE(quit_requested);
    EXPECT_EQ(title_play.text, "Play!");
    click_widget(&title_play);
    ASSERT_TRUE(reaches(&playmenu_screen));
    settle();
    ASSERT_TRUE(is_shown(&mode_menu[mode_entry_practice].group));
    click_widget(&mode_menu[mode_entry_practice].group);
    ASSERT_TRUE(reaches(&practice_screen));
    settle();
    EXPECT_NE(current_board, nullptr);
}

TEST_F(TutorialPlay, WithoutAPlayerTheLessonsAreKeptNowhere)
{
    open_game(false);
    player_record before = saved_player(0);
    EXPECT_FALSE(before.in_use);
    go_to(&tutorial_screen);
    ASSERT_EQ(top_screen(), &tutorial_screen);
    click_widget(&tutorial_skip);
    EXPECT_EQ(current_player(), &fallback_player);
    EXPECT_EQ(fallback_player.tutorial_step, 1);
    step_seconds(0.6);
    EXPECT_EQ(lesson_label.text, "Moving a tile rotates a row or column.");
    player_record after = saved_player(0);
    EXPECT_FALSE(after.in_use);
    EXPECT_EQ(after.tutorial_step, 0);
}

} // namespace
