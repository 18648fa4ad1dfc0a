// Every play screen's words and places as tables, in all four layouts, on
// the real screens played into each state by clicks, keys and drags:
// Practice (playing, the hint that sees too far, solved, the welcome),
// the tutorial's lessons and their end messages, the Race (playing,
// paused, the car arrived), both challenges (playing, paused, the end)
// with their read-outs, the three announcements of a new mode, and the
// results scenes. Each row is written from the game's layout rules, with
// its numbers in terms of the virtual width w and height h.
#include "core/state.h"
#include "menu_look.h"
#include "modes_kit.h"
#include "modes_table.h"
#include "results_kit.h"

#include "board/board.h"
#include "board/play_globals.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/vres.h"
#include "menus/scores.h"
#include "menus/title.h"
#include "modes/challenge.h"
#include "modes/flow.h"
#include "modes/hint.h"
#include "modes/practice.h"
#include "modes/race.h"
#include "modes/results.h"
#include "modes/tutorial.h"
#include "play/play.h"
#include "play/state.h"
#include "save/players.h"
#include "sched/sched.h"
#include "ui/keys.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const char* const layout_names[4] = {"480 x 320", "576 x 324", "480 x 360", "480 x 300"};

// Frames until done() holds, at most `seconds` of game time.
bool wait_for(const std::function<bool()>& done, double seconds = 20)
{
    for (double t = 0; t < seconds && !done(); t += 1.0 / 60)
        step();
    return done();
}

// A puzzle in play: its board on screen, taking moves, no message.
bool playing()
{
    return game_state == state_playing && current_board && !board_swap_running() &&
           !is_shown(&centre_message);
}

// Puts b on the mode's screen in place of the board it made, which the mode
// destroys with its own.
void put_board(board* b)
{
    drop_hint();
    drop_current_board();
    current_board = b;
}

// The hint line's text the engine shows with a fresh board for a new player
// (no bonus seen yet): the blue stations first, then the flowers.
const char* feature_hint(const board* b)
{
    if (b->has_blue)
        return "Connecting blue stations gives you a bonus.";
    if (b->coloured_count > 0)
        return "Place flowers on the coloured tiles for bonus points.";
    return nullptr;
}

bool same(const vec4& a, const vec4& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

std::vector<state_row> with(std::vector<state_row> rows, const std::vector<state_row>& more)
{
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

class Tables : public ::testing::Test {
protected:
    void SetUp() override { open_game(true); }
    void TearDown() override
    {
        set_virtual_resolution(0);
        close_game();
        reset_player(&fallback_player);
    }
};

// ---- Practice --------------------------------------------------------------------

TEST_F(Tables, Practice)
{
    const char* const states[] = {"playing", "hint too far", "solved", "welcome"};
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        go_to(&practice_screen);
        ASSERT_TRUE(wait_for(playing));
        std::string town = town_list[town_index];
        std::string welcome_text = "Welcome to " + town + "!";
        // "Moves: " and the count stand 4 units in from the top right corner.
        const std::vector<state_row> rows = {
            //                                                        playing far solved welcome
            {&practice_hint, "Hint", AT(w - 66), AT(66), AT(64), "x x . ."},
            {&practice_skip, "Skip", AT(w - 66), AT(34), AT(64), "x x . ."},
            {&practice_quit, "Quit", AT(w - 66), AT(2), AT(64), "x x . ."},
            {&too_far_message, "Too far to see: take back some moves.", AT(48), AT(2), AT(w - 168), ". x . ."},
            {&centre_message, welcome_text.c_str(), AT(w / 2 - 128), AT(h / 2), AT(256), ". . . x"},
            {&hint_message, "", AT(0), AT(0), AT(0), ". . . ."},
            {&pause_title, "", AT(0), AT(0), AT(0), ". . . ."},
            {&pause_resume, "", AT(0), AT(0), AT(0), ". . . ."},
            {&pause_quit, "", AT(0), AT(0), AT(0), ". . . ."},
        };
        auto check = [&](int k, const char* moves) {
            std::vector<widget_row> now = in_state(rows, k);
            now.push_back({&practice_moves, moves, AT(w - 4 - practice_moves.w), AT(h - 4 - practice_moves.h),
                           at{"the text's width + 28", [](float, float) {
                                  return measure_text(practice_moves.used_font(), practice_moves.text.c_str(),
                                                      (int)practice_moves.text.size()) +
                                         28;
                              }},
                           true});
            step();
            EXPECT_EQ(check_widgets("Practice", states[k], now), "");
        };
        check(0, "Moves: 0");

        // Too far for the hint to see: asked with H, the answer is the message.
        put_board(far_board());
        send_char('h');
        ASSERT_TRUE(wait_wall([] { return hint_state == hint_far; }));
        check(1, "Moves: 0");

        // Solved by hand: the buttons go for the ride, then the welcome.
        put_board(near_board());
        step();
        drag_line(false, 1, -1);
        ASSERT_EQ(game_state, state_solved);
        check(2, "Moves: 1");
        ASSERT_TRUE(wait_for([] { return is_shown(&centre_message); }));
        check(3, "Moves: 1");

        // The next board comes with the buttons back.
        ASSERT_TRUE(wait_for(playing));
        check(0, "Moves: 0");
        go_to(&blank_screen);
    }
}

// ---- the tutorial ------------------------------------------------------------------

TEST_F(Tables, TutorialLessonsAndTheirEnd)
{
    const char* const lessons[] = {"Move tiles to complete the tracks.", "Moving a tile rotates a row or column.",
                                   "The tracks cannot cross water."};
    const char* const states[] = {"lesson", "solved", "lesson end"};
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        current_player()->tutorial_step = 0;
        save_players();
        go_to(&tutorial_screen);
        for (int lesson = 0; lesson < 3; lesson++) {
            SCOPED_TRACE(lessons[lesson]);
            ASSERT_TRUE(wait_for(playing));
            const char* end = lesson == 2 ? "You're ready to race!" : "Well done!";
            std::vector<state_row> rows = with(
                {
                    //                                                     lesson solved end
                    {&tutorial_skip, "Skip", AT(w - 66), AT(34), AT(64), "x . ."},
                    {&tutorial_quit, "Quit", AT(w - 66), AT(2), AT(64), "x . ."},
                    {&lesson_label, lessons[lesson], AT(4), AT(4), AT(w - 74), "x . ."},
                    {&centre_message, end, AT(w / 2 - 128), AT(h / 2), AT(256), ". . x"},
                },
                {
                    {&hint_message, "", AT(0), AT(0), AT(0), ". . ."},
                    {&pause_title, "", AT(0), AT(0), AT(0), ". . ."},
                    {&pause_resume, "", AT(0), AT(0), AT(0), ". . ."},
                    {&pause_quit, "", AT(0), AT(0), AT(0), ". . ."},
                });
            EXPECT_EQ(check_widgets("tutorial", states[0], in_state(rows, 0)), "");
            if (lesson == 1) {
                // Skipped: it counts as done, and the next lesson comes.
                click_widget(&tutorial_skip);
                continue;
            }
            solve_by_hand();
            ASSERT_EQ(game_state, state_solved);
            step();
            EXPECT_EQ(check_widgets("tutorial", states[1], in_state(rows, 1)), "");
            ASSERT_TRUE(wait_for([] { return is_shown(&centre_message); }));
            EXPECT_EQ(check_widgets("tutorial", states[2], in_state(rows, 2)), "");
        }
        ASSERT_TRUE(reaches(&unlock_screen));
        go_to(&blank_screen);
    }
}

// ---- the announcement of a new mode -------------------------------------------------

// The name halfway between the title's line and the bottom; the picture
// (48 wide, as high as its shape makes it) 4 above the name, the line that
// introduces it 8 above the picture; the description and the play-menu line
// in the room below the name.
float name_y(float h)
{
    return (h - h / 6 + 2) / 2;
}
float picture_height()
{
    image* p = unlock_picture.picture;
    return p ? 48 * p->height / p->width : -1;
}

void check_unlock(const char* state, const char* name, const char* description, int picture)
{
    settle();
    ASSERT_EQ(top_screen(), &unlock_screen);
    const std::vector<widget_row> rows = {
        {&unlock_title, "New mode available!", AT(64), AT(h - h / 6), AT(w - 128), true},
        {&unlock_intro, "You've unlocked a new game mode!", AT(64),
         AT(name_y(h) + unlock_name.h + 4 + picture_height() + 8), AT(w - 128), true},
        {&unlock_picture, nullptr, AT((w - 48) / 2), AT(name_y(h) + unlock_name.h + 4), AT(48), true},
        {&unlock_name, name, AT(64), AT(name_y(h)), AT(w - 128), true},
        {&unlock_description, description, AT(64), AT(3 * (name_y(h) - 2) / 4 + 2), AT(w - 128), true},
        {&unlock_where, "Find it in the play menu.", AT(64), AT((name_y(h) - 2) / 3 + 2), AT(w - 128), true},
        {&unlock_ok, "OK", AT((w - 108) / 2), AT(2), AT(108), true},
    };
    EXPECT_EQ(check_widgets("the unlock screen", state, rows), "");
    EXPECT_EQ(unlock_picture.picture, get_image(picture)) << state;
    EXPECT_TRUE(same(unlock_title.text_colour, dark_blue)) << state << ": the title in dark blue";
    EXPECT_TRUE(same(unlock_name.text_colour, dark_red)) << state << ": the name in dark red";
}

TEST_F(Tables, TheUnlockScreenForEachNewMode)
{
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        player_record* p = current_player();

        // The Race: three Skips through the tutorial.
        p->tutorial_step = 0;
        save_players();
        go_to(&tutorial_screen);
        for (int i = 0; i < 3; i++) {
            ASSERT_TRUE(wait_for(playing));
            click_widget(&tutorial_skip);
        }
        ASSERT_TRUE(reaches(&unlock_screen));
        check_unlock("Race", "Race", "Race the car to ORMELUNE!", 86);

        // The Time Challenge: quitting Practice with 30 puzzles solved.
        p->progress = 0;
        set_practice_solved(p, 30);
        save_players();
        go_to(&practice_screen);
        ASSERT_TRUE(wait_for(playing));
        click_widget(&practice_quit);
        ASSERT_TRUE(reaches(&unlock_screen));
        check_unlock("Time Challenge", "Time Challenge", "How far can you get in 5 minutes?", 31);

        // The Move Challenge: leaving the high-score table with a score of 76.
        final_score = 76;
        go_to(&scores_screen);
        send_key(hkey_escape);
        ASSERT_TRUE(reaches(&unlock_screen));
        check_unlock("Move Challenge", "Move Challenge", "How far can you get with 60 moves?", 32);
        go_to(&blank_screen);
        final_score = -1;
    }
}

// ---- the Race ------------------------------------------------------------------------

TEST_F(Tables, RacePlayingPausedAndLost)
{
    const char* const states[] = {"playing", "paused", "resumed", "car arrived"};
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        go_to(&race_screen);
        ASSERT_TRUE(wait_for(playing));
        // A first board smaller than 4 x 4 brings the opening hint for a
        // player who has not solved a Race puzzle yet.
        const char* hint = current_board->n < 4 ? "x . x x" : ". . . .";
        const std::vector<state_row> rows = {
            //                                                      playing paused resumed arrived
            {&race_pause, "Pause", AT(w - 66), AT(34), AT(64), "x . x ."},
            {&race_quit, "Quit", AT(w - 66), AT(2), AT(64), "x . x x"},
            {&hint_message, "Solve ten puzzles to reach ORMELUNE before the car!", AT(48), AT(2), AT(w - 168), hint},
            {&pause_title, "- PAUSED -", AT(w / 2 - 64), AT(2 * h / 3), AT(128), ". x . ."},
            {&pause_resume, "Resume", AT(w / 4 - 64), AT(h / 3), AT(128), ". x . ."},
            {&pause_quit, "Quit", AT(3 * w / 4 - 64), AT(h / 3), AT(128), ". x . ."},
            {&centre_message, "The car has arrived at ORMELUNE before you.", AT(w / 2 - 128), AT(h / 2), AT(256),
             ". . . x"},
        };
        EXPECT_EQ(check_widgets("the Race", states[0], in_state(rows, 0)), "");
        click_widget(&race_pause);
        EXPECT_EQ(check_widgets("the Race", states[1], in_state(rows, 1)), "");
        click_widget(&pause_resume);
        EXPECT_EQ(check_widgets("the Race", states[2], in_state(rows, 2)), "");

        // The car one step short of the destination, then there.
        cancel(&car);
        car.position = (int)route_length - 1;
        schedule(&car, 0.5f, 0);
        ASSERT_TRUE(wait_for([] { return race_state == race_car_arrived; }, 2));
        step();
        EXPECT_EQ(check_widgets("the Race", states[3], in_state(rows, 3)), "");
        go_to(&blank_screen);
    }
}

TEST_F(Tables, RaceSolvedAndTheWelcome)
{
    const char* const states[] = {"solved", "welcome", "next board"};
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        current_player()->progress = race_hint_done;
        save_players();
        go_to(&race_screen);
        ASSERT_TRUE(wait_for(playing));
        std::string welcome_text = std::string("Welcome to ") + town_list[town_index] + "!";
        const std::vector<state_row> rows = with(
            {
                //                                                solved welcome next
                {&race_pause, "Pause", AT(w - 66), AT(34), AT(64), ". . x"},
                {&race_quit, "Quit", AT(w - 66), AT(2), AT(64), ". . x"},
                {&centre_message, welcome_text.c_str(), AT(w / 2 - 128), AT(h / 2), AT(256), ". x ."},
            },
            {
                {&hint_message, "", AT(0), AT(0), AT(0), ". . ."},
                {&pause_title, "", AT(0), AT(0), AT(0), ". . ."},
                {&pause_resume, "", AT(0), AT(0), AT(0), ". . ."},
                {&pause_quit, "", AT(0), AT(0), AT(0), ". . ."},
            });
        solve_by_hand();
        ASSERT_EQ(game_state, state_solved);
        step();
        EXPECT_EQ(check_widgets("the Race", states[0], in_state(rows, 0)), "");
        ASSERT_TRUE(wait_for([] { return is_shown(&centre_message); }));
        EXPECT_EQ(check_widgets("the Race", states[1], in_state(rows, 1)), "");
        ASSERT_TRUE(wait_for(playing));
        EXPECT_EQ(check_widgets("the Race", states[2], in_state(rows, 2)), "");
        go_to(&blank_screen);
    }
}

// ---- the challenges -------------------------------------------------------------------

// The read-out's line: half-size text centred on the bar's middle, h - 16.
float readout_y(float h)
{
    return h - 16 - half_line() / 2;
}

TEST_F(Tables, TimeChallengePlayingPausedAndOutOfTime)
{
    const char* const states[] = {"playing", "paused", "resumed", "out of time"};
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        current_player()->progress = time_unlocked;
        save_players();
        go_to(&time_challenge_screen);
        ASSERT_TRUE(wait_for(playing));
        const char* hint_text = feature_hint(current_board);
        // The hint line stays through the end message; the pause hides it.
        const char* hint = hint_text ? "x . x x" : ". . . .";
        const std::vector<state_row> rows = {
            //                                                         playing paused resumed out
            {&time_pause, "Pause", AT(w - 66), AT(34), AT(64), "x . x ."},
            {&time_quit, "Quit", AT(w - 66), AT(2), AT(64), "x . x ."},
            {&hint_message, hint_text ? hint_text : "", AT(48), AT(2), AT(w - 168), hint},
            {&pause_title, "- PAUSED -", AT(w / 2 - 64), AT(2 * h / 3), AT(128), ". x . ."},
            {&pause_resume, "Resume", AT(w / 4 - 64), AT(h / 3), AT(128), ". x . ."},
            {&pause_quit, "Quit", AT(3 * w / 4 - 64), AT(h / 3), AT(128), ". x . ."},
            {&centre_message, "You are out of time.", AT(w / 2 - 128), AT(h / 2), AT(256), ". . . x"},
        };
        EXPECT_EQ(check_widgets("the Time Challenge", states[0], in_state(rows, 0)), "");
        EXPECT_EQ(check_drawn("the Time Challenge", states[0],
                              {{"the score", "Score: 0", true, AT(w - 4), AT(readout_y(h))},
                               {"the time left", "5:00", false, AT(32), AT(readout_y(h))}}),
                  "");
        click_widget(&time_pause);
        EXPECT_EQ(check_widgets("the Time Challenge", states[1], in_state(rows, 1)), "");
        click_widget(&pause_resume);
        EXPECT_EQ(check_widgets("the Time Challenge", states[2], in_state(rows, 2)), "");

        // Played out: five minutes of the clock, a second a frame.
        step(299, 1.0);
        EXPECT_EQ(check_drawn("the Time Challenge", "one second left",
                              {{"the time left", "0:01", false, AT(32), AT(readout_y(h))}}),
                  "");
        ASSERT_TRUE(wait_for([] { return is_shown(&centre_message); }, 3));
        EXPECT_EQ(check_widgets("the Time Challenge", states[3], in_state(rows, 3)), "");
        EXPECT_EQ(check_drawn("the Time Challenge", states[3],
                              {{"the score", "Score: 0", true, AT(w - 4), AT(readout_y(h))},
                               {"the time left", "0:00", false, AT(32), AT(readout_y(h))}}),
                  "");
        go_to(&blank_screen);
    }
}

TEST_F(Tables, MoveChallengePlayingAndOutOfMoves)
{
    const char* const states[] = {"playing", "out of moves"};
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        current_player()->progress = time_unlocked | moves_unlocked;
        save_players();
        go_to(&move_challenge_screen);
        ASSERT_TRUE(wait_for(playing));
        const char* hint_text = feature_hint(current_board);
        const std::vector<state_row> rows = {
            //                                                        playing out
            {&moves_quit, "Quit", AT(w - 66), AT(2), AT(64), "x ."},
            {&hint_message, hint_text ? hint_text : "", AT(48), AT(2), AT(w - 168), hint_text ? "x x" : ". ."},
            {&centre_message, "You are out of moves.", AT(w / 2 - 128), AT(h / 2), AT(256), ". x"},
            {&pause_title, "", AT(0), AT(0), AT(0), ". ."},
            {&pause_resume, "", AT(0), AT(0), AT(0), ". ."},
            {&pause_quit, "", AT(0), AT(0), AT(0), ". ."},
        };
        EXPECT_EQ(check_widgets("the Move Challenge", states[0], in_state(rows, 0)), "");
        EXPECT_EQ(check_drawn("the Move Challenge", states[0],
                              {{"the score", "Score: 0", true, AT(w - 4), AT(readout_y(h))},
                               {"the moves left", "60", false, AT(32), AT(readout_y(h))}}),
                  "");

        // Down to the last move, which solves nothing on this board.
        put_board(far_board());
        moves_left = 1;
        step();
        drag_line(true, 4, 1);
        ASSERT_EQ(moves_left, 0);
        ASSERT_TRUE(wait_for([] { return is_shown(&centre_message); }, 3));
        EXPECT_EQ(check_widgets("the Move Challenge", states[1], in_state(rows, 1)), "");
        EXPECT_EQ(check_drawn("the Move Challenge", states[1],
                              {{"the score", "Score: 0", true, AT(w - 4), AT(readout_y(h))},
                               {"the moves left", "0", false, AT(32), AT(readout_y(h))}}),
                  "");
        go_to(&blank_screen);
    }
}

// ---- the results scenes ------------------------------------------------------------------

TEST_F(Tables, ResultsWonAndLost)
{
    struct {
        const char* state;
        screen* s;
        const char* title;
        const char* text;
    } scenes[] = {
        {"won", &race_won_screen, "CONGRATULATIONS!", "You made it to ORMELUNE first, saving the day!"},
        {"lost", &race_lost_screen, "CATASTROPHE!", "The car beat you to ORMELUNE, leading to disaster."},
    };
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        for (auto& c : scenes) {
            go_to(c.s);
            msg* title = shown_text(c.title);
            msg* text = shown_text(c.text);
            msg* done = shown_text("Done");
            ASSERT_TRUE(title && text && done) << c.state << ": the title, the text and \"Done\" by their words";
            const std::vector<widget_row> rows = {
                {title, c.title, AT(0), AT(h - h / 6), AT(w), true},
                {text, c.text, AT(w / 2 - 150), AT(h / 2), AT(300), true},
                {done, "Done", AT(w / 2 - 32), AT(2), AT(64), true},
            };
            EXPECT_EQ(check_widgets("the results", c.state, rows), "");
            EXPECT_TRUE(same(title->text_colour, dark_red)) << c.state << ": the title in dark red";
            EXPECT_TRUE(title->centred) << c.state << ": the title is centred across the screen";
            EXPECT_TRUE(same(text->text_colour, {0, 0, 0, 1})) << c.state << ": the text in black";
        }
        go_to(&blank_screen);
    }
}

} // namespace
