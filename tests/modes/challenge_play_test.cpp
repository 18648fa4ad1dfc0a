// Both challenges played to their end in the real game with real drags on
// generated boards, each solution found by a search over the moves; the
// high-score screen that follows, scores.dat, and the table after the
// program has started again.
#include "core/state.h"
#include "modes_kit.h"

#include "board/board.h"
#include "board/play_globals.h"
#include "board/trace.h"
#include "menus/scores.h"
#include "modes/challenge.h"
#include "modes/flow.h"
#include "play/play.h"
#include "play/state.h"
#include "save/dates.h"
#include "save/savefile.h"
#include "save/scores.h"
#include "shell/loop.h"
#include "shell/startup.h"
#include "testkit.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// A board to play: the next one has faded in and takes presses.
bool board_ready()
{
    return game_state == state_playing && !board_swap_running() && top_screen()->lbutton_down &&
           !is_shown(&centre_message);
}

bool ended(const char* text)
{
    return is_shown(&centre_message) && centre_message.text == text;
}

// Frames until a board is ready or the game has ended with text (at most
// 10 s); whether a board is ready.
bool next_board(const char* end_text)
{
    for (int i = 0; i < 600 && !board_ready() && !ended(end_text); i++)
        step();
    return board_ready();
}

// Plays the board on screen as a player would: its solution dragged move by
// move; true when it is solved.
bool solve_board()
{
    std::vector<move> plan = solution_of(current_board, current_board->par);
    if (plan.empty())
        return false;
    for (const move& m : plan)
        drag_line(m.is_row, m.line, m.k);
    return game_state == state_solved;
}

// A table of small scores, so that any game makes it.
void small_scores()
{
    reset_scores();
    for (int k = 0; k < score_rows; k++)
        high_scores[k].score = score_rows - k;
    save_scores();
}

// Entry k of scores.dat: score and player.
std::pair<uint32_t, int32_t> stored(int k)
{
    std::vector<unsigned char> b = read_bytes(std::string(save_folder()) + "scores.dat");
    uint32_t s = 0;
    int32_t p = 0;
    if (b.size() == 128) {
        std::memcpy(&s, &b[16 * k], 4);
        std::memcpy(&p, &b[16 * k + 4], 4);
    }
    return {s, p};
}

// The final score on the high-score screen: its row (marked, with the
// player's picture and today's date) and scores.dat, or "Yours:".
void expect_entered(unsigned final)
{
    step_seconds(end_seconds);
    ASSERT_TRUE(reaches(&scores_screen));
    settle();
    EXPECT_EQ(final_score, (int)final);
    if (marked_row == score_rows) {
        EXPECT_EQ(yours_score.text, std::to_string(final));
        return;
    }
    int k = marked_row;
    EXPECT_EQ(row_score[k].text, std::to_string(final));
    char today[16];
    EXPECT_EQ(row_date[k].text, format_date((int64_t)time(nullptr), today, sizeof today));
    EXPECT_TRUE(is_shown(&row_picture[k]));
    EXPECT_EQ(stored(k), std::make_pair((uint32_t)final, (int32_t)0));
    EXPECT_FALSE(is_shown(&yours_label));
}

// What the restarted game opens on before the table is shown.
screen empty_screen = {};

class ChallengePlay : public ::testing::Test {
protected:
    void TearDown() override { close_game(); }
};

TEST_F(ChallengePlay, SixtyMovesPlayedByHandEndInTheTable)
{
    open_game();
    go_to(&move_challenge_screen);
    const char* out = "You are out of moves.";
    int drags = 0, solved = 0, bonuses = 0;
    while (next_board(out)) {
        ASSERT_LT(drags, 200) << "the moves never ran out";
        float before = moves_left;
        std::vector<move> plan = solution_of(current_board, std::min(current_board->par, (int)moves_left));
        if (plan.empty())
            plan.push_back({true, 0, 1}); // no solution with the moves left
        for (const move& m : plan)
            drag_line(m.is_row, m.line, m.k);
        drags += (int)plan.size();
        if (game_state == state_solved) {
            solved++;
            bonuses += blue_link;
            // The bonus counts up over a second.
            step_seconds(1.1);
            EXPECT_FLOAT_EQ(moves_left, before - plan.size() + (blue_link ? 6 : 0));
        } else {
            EXPECT_FLOAT_EQ(moves_left, before - plan.size());
        }
    }
    ASSERT_TRUE(ended(out));
    EXPECT_FLOAT_EQ(moves_left, 0);
    // Each bonus pays the solving move and five more.
    EXPECT_EQ(drags, 60 + 6 * bonuses);
    EXPECT_GT(bonuses, 0);
    EXPECT_GT(solved, 10);
    EXPECT_EQ(shown_score, score);
    expect_entered(score);
}

TEST_F(ChallengePlay, TwoBoardsAndTheClockRunOutEndInTheTableThatARestartKeeps)
{
    open_game();
    small_scores();
    go_to(&time_challenge_screen);
    const char* out = "You are out of time.";
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(next_board(out));
        ASSERT_TRUE(solve_board());
    }
    unsigned after_two = score;
    EXPECT_GT(after_two, 0u);
    ASSERT_TRUE(next_board(out));
    EXPECT_EQ(score, after_two);
    // The rest of the five minutes go by without a move.
    for (int i = 0; i < 3200 && !ended(out); i++)
        step(1, 0.1);
    ASSERT_TRUE(ended(out));
    EXPECT_FLOAT_EQ(time_left, 0);
    EXPECT_EQ(score, after_two);
    expect_entered(after_two);
    int k = marked_row;
    ASSERT_LT(k, score_rows) << "the score missed the table";

    std::vector<std::string> rows;
    for (int i = 0; i < score_rows; i++)
        rows.push_back(row_score[i].text + " " + row_date[i].text);

    // The program starts again, the way main does when asked to restart,
    // and the table is opened from the title.
    scores_screen.leave();
    shut_down_game();
    ASSERT_EQ(start_game(&empty_screen), 0);
    begin_frames();
    settle();
    final_score = -1;
    go_to(&scores_screen);
    EXPECT_EQ(scores_title.text, "High Scores");
    EXPECT_EQ(marked_row, score_rows);
    for (int i = 0; i < score_rows; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row_score[i].text + " " + row_date[i].text, rows[i]);
    }
    EXPECT_EQ(row_score[k].text, std::to_string(after_two));
    EXPECT_TRUE(is_shown(&row_picture[k]));
}

} // namespace
