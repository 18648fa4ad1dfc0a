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
#include "widget_table.h"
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

#include <algorithm>
#include <cstring>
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

// The text of a number for a table's values.
std::string num(float v)
{
    return std::to_string(v);
}

// The play screen's messages and pause overlay where a state table does not
// show them: hidden in every one of n states.
std::vector<state_row> hidden_overlay(int n, bool centre, bool hint)
{
    std::string marks;
    for (int i = 0; i < n; i++)
        marks += i ? " ." : ".";
    std::vector<state_row> rows = {
        {"- PAUSED -", &pause_title, marks},
        {"Resume", &pause_resume, marks},
        {"pause Quit", &pause_quit, marks},
    };
    if (centre)
        rows.push_back({"centre message", &centre_message, marks});
    if (hint)
        rows.push_back({"hint line", &hint_message, marks});
    return rows;
}

std::vector<state_row> operator+(std::vector<state_row> a, const std::vector<state_row>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Tables : public ::testing::Test {
protected:
    void SetUp() override
    {
        open_game(true);
        // A player who has moved a line by the keys, so the first board's
        // key line (its own test, KeyLine) leaves the hint line's place to
        // the states these tables are about.
        current_player()->more_flags |= keys_line_done;
    }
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
    const std::vector<std::string> states = {"playing", "hint too far", "solved", "welcome"};
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        go_to(&practice_screen);
        ASSERT_TRUE(wait_for(playing));
        std::string welcome_text = std::string("Welcome to ") + town_list[town_index] + "!";
        const std::vector<state_row> rows = std::vector<state_row>{
            //                                         playing far solved welcome
            {"Hint", &practice_hint, "x x . .", "Hint", "W - 66", "66", "64"},
            {"Skip", &practice_skip, "x x . .", "Skip", "W - 66", "34", "64"},
            {"Quit", &practice_quit, "x x . .", "Quit", "W - 66", "2", "64"},
            {"too far", &too_far_message, ". x . .", "Too far to see: take back some moves.", "48", "2", "W - 168"},
            {"centre message", &centre_message, ". . . x", welcome_text, "W/2 - 128", "H/2", "256"},
            // The moves made, on a plate 4 units in from the top right corner:
            // 10 units of plate and 4 of label beside the text (tw wide).
            {"moves", &practice_moves, "x x x x", {}, "W - 4 - (tw + 28)", "H - 4 - lh", "tw + 28"},
        } + hidden_overlay(4, false, true);
        auto check = [&](int k, const char* moves) {
            step();
            EXPECT_EQ(practice_moves.text, moves) << states[k];
            float tw = measure_text(practice_moves.used_font(), moves, (int)strlen(moves));
            expect_table(in_state("Practice", states, k, {{"tw", num(tw)}, {"lh", num(practice_moves.h)}}, rows));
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
    const std::vector<std::string> states = {"lesson", "solved", "lesson end"};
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
            const std::vector<state_row> rows = std::vector<state_row>{
                //                                                lesson solved end
                {"Skip", &tutorial_skip, "x . .", "Skip", "W - 66", "34", "64"},
                {"Quit", &tutorial_quit, "x . .", "Quit", "W - 66", "2", "64"},
                {"lesson", &lesson_label, "x . .", lessons[lesson], "4", "4", "W - 74", "left-aligned"},
                {"centre message", &centre_message, ". . x", end, "W/2 - 128", "H/2", "256"},
            } + hidden_overlay(3, false, true);
            expect_table(in_state("tutorial", states, 0, {}, rows));
            if (lesson == 1) {
                // Skipped: it counts as done, and the next lesson comes.
                click_widget(&tutorial_skip);
                continue;
            }
            solve_by_hand();
            ASSERT_EQ(game_state, state_solved);
            step();
            expect_table(in_state("tutorial", states, 1, {}, rows));
            ASSERT_TRUE(wait_for([] { return is_shown(&centre_message); }));
            expect_table(in_state("tutorial", states, 2, {}, rows));
        }
        ASSERT_TRUE(reaches(&unlock_screen));
        go_to(&blank_screen);
    }
}

// ---- the announcement of a new mode -------------------------------------------------

void check_unlock(const char* state, const char* name, const char* description, int picture)
{
    settle();
    ASSERT_EQ(top_screen(), &unlock_screen);
    image* pic = unlock_picture.picture;
    ASSERT_TRUE(pic) << state;
    widget_table t("unlock", state, {}, {});
    // The title's line yt; the name halfway between it and the bottom; the
    // picture (48 wide, ph high by its shape) 4 above the name (nh high),
    // the line that introduces it 8 above the picture; the description and
    // the play-menu line in the room below the name.
    t.values = {{"yt", "H - H/6"},
                {"yn", "(yt + 2)/2"},
                {"nh", num(unlock_name.h)},
                {"ph", num(48.0f * pic->height / pic->width)}};
    t.rows = {
        {"title", &unlock_title, true, "New mode available!", "64", "yt", "W - 128", "dark blue"},
        {"intro", &unlock_intro, true, "You've unlocked a new game mode!", "64", "yn + nh + 4 + ph + 8", "W - 128"},
        {"picture", &unlock_picture, true, {}, "(W - 48)/2", "yn + nh + 4", "48",
         "picture " + std::to_string(picture)},
        {"name", &unlock_name, true, name, "64", "yn", "W - 128", "dark red"},
        {"description", &unlock_description, true, description, "64", "3(yn - 2)/4 + 2", "W - 128"},
        {"where", &unlock_where, true, "Find it in the play menu.", "64", "(yn - 2)/3 + 2", "W - 128"},
        {"OK", &unlock_ok, true, "OK", "(W - 108)/2", "2", "108"},
    };
    expect_table(t);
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

// The pause overlay over the play screen.
const char* const paused_title = "- PAUSED -";

TEST_F(Tables, RacePlayingPausedAndLost)
{
    const std::vector<std::string> states = {"playing", "paused", "resumed", "car arrived"};
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        go_to(&race_screen);
        ASSERT_TRUE(wait_for(playing));
        // A first board smaller than 4 x 4 brings the opening hint for a
        // player who has not solved a Race puzzle yet; it stays until a
        // puzzle is solved, hidden only while paused.
        std::string hint = current_board->n < 4 ? "x . x x" : ". . . .";
        const std::vector<state_row> rows = {
            //                                                   playing paused resumed arrived
            {"Pause", &race_pause, "x . x .", "Pause", "W - 66", "34", "64"},
            {"Quit", &race_quit, "x . x x", "Quit", "W - 66", "2", "64"},
            {"hint line", &hint_message, hint, "Solve ten puzzles to reach ORMELUNE before the car!", "48", "2",
             "W - 168", "left-aligned"},
            {"- PAUSED -", &pause_title, ". x . .", paused_title, "W/2 - 64", "2H/3", "128"},
            {"Resume", &pause_resume, ". x . .", "Resume", "W/4 - 64", "H/3", "128"},
            {"pause Quit", &pause_quit, ". x . .", "Quit", "3W/4 - 64", "H/3", "128"},
            {"centre message", &centre_message, ". . . x", "The car has arrived at ORMELUNE before you.", "W/2 - 128",
             "H/2", "256"},
        };
        expect_table(in_state("Race", states, 0, {}, rows));
        click_widget(&race_pause);
        expect_table(in_state("Race", states, 1, {}, rows));
        click_widget(&pause_resume);
        expect_table(in_state("Race", states, 2, {}, rows));

        // The car one step short of the destination, then there.
        cancel(&car);
        car.position = (int)route_length - 1;
        schedule(&car, 0.5f, 0);
        ASSERT_TRUE(wait_for([] { return race_state == race_car_arrived; }, 2));
        step();
        expect_table(in_state("Race", states, 3, {}, rows));
        go_to(&blank_screen);
    }
}

TEST_F(Tables, RaceSolvedAndTheWelcome)
{
    const std::vector<std::string> states = {"solved", "welcome", "next board"};
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        current_player()->progress = race_hint_done;
        save_players();
        go_to(&race_screen);
        ASSERT_TRUE(wait_for(playing));
        std::string welcome_text = std::string("Welcome to ") + town_list[town_index] + "!";
        const std::vector<state_row> rows = std::vector<state_row>{
            //                                                  solved welcome next
            {"Pause", &race_pause, ". . x", "Pause", "W - 66", "34", "64"},
            {"Quit", &race_quit, ". . x", "Quit", "W - 66", "2", "64"},
            {"centre message", &centre_message, ". x .", welcome_text, "W/2 - 128", "H/2", "256"},
        } + hidden_overlay(3, false, true);
        solve_by_hand();
        ASSERT_EQ(game_state, state_solved);
        step();
        expect_table(in_state("Race", states, 0, {}, rows));
        ASSERT_TRUE(wait_for([] { return is_shown(&centre_message); }));
        expect_table(in_state("Race", states, 1, {}, rows));
        ASSERT_TRUE(wait_for(playing));
        expect_table(in_state("Race", states, 2, {}, rows));
        go_to(&blank_screen);
    }
}

// The last stretch ends at the destination, which is no town of the list:
// its welcome names it, and the won scene follows. (The race is put on its
// tenth stretch with the first board still on screen.)
TEST_F(Tables, RaceWelcomeAtTheDestination)
{
    const std::vector<std::string> states = {"welcome"};
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        current_player()->progress = race_hint_done;
        save_players();
        go_to(&race_screen);
        ASSERT_TRUE(wait_for(playing));
        race_index = race_puzzles - 1;
        int towns_taken = town_index;
        const std::vector<state_row> rows = std::vector<state_row>{
            {"Pause", &race_pause, ".", "Pause"},
            {"Quit", &race_quit, ".", "Quit"},
            {"centre message", &centre_message, "x", "Welcome to ORMELUNE!", "W/2 - 128", "H/2", "256"},
        } + hidden_overlay(1, false, true);
        solve_by_hand();
        ASSERT_TRUE(wait_for([] { return is_shown(&centre_message); }));
        expect_table(in_state("Race", states, 0, {}, rows));
        EXPECT_EQ(town_index, towns_taken) << "the destination took a town of the list";
        ASSERT_TRUE(reaches(&race_won_screen));
        go_to(&blank_screen);
    }
}

// The route bar along the top, s units a step (at most 5, the route and 4
// steps of room before the start fitting W - 36): over a grey edge half a
// unit larger, the bar of the lead's colour (red while the car is level or
// ahead, green once the train leads by 20 steps); a town pin (24 square) where
// each stretch begins, after the sum a_i of the steps before it; the
// destination's pin (48 square) 12 units past the end; the car (its frame
// P mod 4) at its position P and the train (frame (T + 4) mod 4 of the
// player's four) at T, the steps done plus those of the ride under way, both
// 32 square on the bar's middle. The destination's pin stands with its top
// at the screen's top edge, so that none of it is cut off.
drawn_table route_bar(const char* state)
{
    drawn_table t;
    t.screen = "Race";
    t.state = state;
    int ride = std::min((int)current_board->route.size() + 1, solution_step);
    t.values = {{"L", num((float)route_length)},
                {"s", num(std::min((virtual_width - 36) / ((float)route_length + 4), 5.0f))},
                {"P", num((float)car.position)},
                {"T", num((float)(train_progress + ride))}};
    int before = 0;
    for (size_t i = 0; i < race_boards.size(); i++) {
        std::string a = "a" + std::to_string(i);
        t.values.push_back({a, num((float)before)});
        t.pictures.push_back({"town pin " + std::to_string(i), 9, "(4 + " + a + ") * s", "H - 16", "24"});
        before += (int)race_boards[i]->path1.size() + 1;
    }
    int train = train_progress + ride;
    t.pictures.push_back({"the destination", 9, "(L + 4) * s + 12", "H - 48/2", "48"});
    t.pictures.push_back({"the car", 86 + car.position % 4, "(P + 4) * s", "H - 16", "32"});
    t.pictures.push_back({"the train", 90 + (train + 4) % 4, "(T + 4) * s", "H - 16", "32"});
    t.rects = {{"the bar's edge", "0", "H - 24.5", "(L + 4.5) * s", "16", "grey"},
               {"the bar", "0", "H - 24", "(L + 4) * s", "16", "hsv",
                {"min(max(T - P, 0), 20)/20 * 95/255", "0.8", "0.6"}}};
    return t;
}

TEST_F(Tables, RaceRouteBar)
{
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        go_to(&race_screen);
        ASSERT_TRUE(wait_for(playing));
        ASSERT_EQ(race_boards.size(), 10u);
        expect_drawn(route_bar("the start"));

        // The car three steps on by its own clock.
        step_seconds(3 * car.interval + 0.05);
        ASSERT_EQ(car.position, 3);
        expect_drawn(route_bar("the car three steps on"));

        // The train riding the first puzzle, solved by hand, three steps in.
        solve_by_hand();
        ASSERT_TRUE(wait_for([] { return solution_step == 3; }));
        expect_drawn(route_bar("riding"));
        go_to(&blank_screen);
    }
}

// ---- the challenges -------------------------------------------------------------------

// The read-out along the top: over a grey bar half a unit larger, the bar
// of the amount left v (of a full V) from x 16, w - 128 long and green when
// full, red when empty; the
// mode's icon centred on its left end; and half-size text (a line hl high)
// centred on the bar's middle, H - 16: the score ending 4 units from the
// right edge, the amount left starting at x 32.
drawn_table readout(const char* state, const char* score, const char* amount)
{
    bool time = top_screen() == &time_challenge_screen;
    drawn_table t;
    t.screen = time ? "Time Challenge" : "Move Challenge";
    t.state = state;
    t.values = {{"v", num(time ? time_left : moves_left)},
                {"V", time ? "300" : "60"},
                {"hl", half_line()},
                {"yr", "H - 16 - hl/2"}};
    t.texts = {{"the score", score, true, "W - 4", "yr"}, {"the amount left", amount, false, "32", "yr"}};
    t.pictures = {{"the icon", time ? 31 : 32, "16", "H - 16", "24"}};
    t.rects = {{"the bar's edge", "16", "H - 24.5", "v * (W - 128)/V + 0.5", "16", "grey"},
               {"the bar", "16", "H - 24", "v * (W - 128)/V", "16", "hsv", {"v/V * 95/255", "0.8", "0.6"}}};
    return t;
}

TEST_F(Tables, TimeChallengePlayingPausedAndOutOfTime)
{
    const std::vector<std::string> states = {"playing", "paused", "resumed", "out of time"};
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        current_player()->progress = time_unlocked;
        save_players();
        go_to(&time_challenge_screen);
        ASSERT_TRUE(wait_for(playing));
        const char* hint_text = feature_hint(current_board);
        // The hint line stays through the end message; the pause hides it.
        std::string hint = hint_text ? "x . x x" : ". . . .";
        const std::vector<state_row> rows = {
            //                                                        playing paused resumed out
            {"Pause", &time_pause, "x . x .", "Pause", "W - 66", "34", "64"},
            {"Quit", &time_quit, "x . x .", "Quit", "W - 66", "2", "64"},
            {"hint line", &hint_message, hint, hint_text ? hint_text : "", "48", "2", "W - 168"},
            {"- PAUSED -", &pause_title, ". x . .", paused_title, "W/2 - 64", "2H/3", "128"},
            {"Resume", &pause_resume, ". x . .", "Resume", "W/4 - 64", "H/3", "128"},
            {"pause Quit", &pause_quit, ". x . .", "Quit", "3W/4 - 64", "H/3", "128"},
            {"centre message", &centre_message, ". . . x", "You are out of time.", "W/2 - 128", "H/2", "256"},
        };
        expect_table(in_state("Time Challenge", states, 0, {}, rows));
        expect_drawn(readout("playing", "Score: 0", "5:00"));
        click_widget(&time_pause);
        expect_table(in_state("Time Challenge", states, 1, {}, rows));
        click_widget(&pause_resume);
        expect_table(in_state("Time Challenge", states, 2, {}, rows));

        // Played out: five minutes of the clock, a second a frame.
        step(299, 1.0);
        expect_drawn(readout("a second left", "Score: 0", "0:01"));
        ASSERT_TRUE(wait_for([] { return is_shown(&centre_message); }, 3));
        expect_table(in_state("Time Challenge", states, 3, {}, rows));
        expect_drawn(readout("out of time", "Score: 0", "0:00"));
        go_to(&blank_screen);
    }
}

TEST_F(Tables, MoveChallengePlayingAndOutOfMoves)
{
    const std::vector<std::string> states = {"playing", "out of moves"};
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        current_player()->progress = time_unlocked | moves_unlocked;
        save_players();
        go_to(&move_challenge_screen);
        ASSERT_TRUE(wait_for(playing));
        const char* hint_text = feature_hint(current_board);
        const std::vector<state_row> rows = std::vector<state_row>{
            //                                                       playing out
            {"Quit", &moves_quit, "x .", "Quit", "W - 66", "2", "64"},
            {"hint line", &hint_message, hint_text ? "x x" : ". .", hint_text ? hint_text : "", "48", "2", "W - 168"},
            {"centre message", &centre_message, ". x", "You are out of moves.", "W/2 - 128", "H/2", "256"},
        } + hidden_overlay(2, false, false);
        expect_table(in_state("Move Challenge", states, 0, {}, rows));
        expect_drawn(readout("playing", "Score: 0", "60"));

        // Down to the last move, which solves nothing on this board.
        put_board(far_board());
        moves_left = 1;
        step();
        drag_line(true, 4, 1);
        ASSERT_EQ(moves_left, 0);
        ASSERT_TRUE(wait_for([] { return is_shown(&centre_message); }, 3));
        expect_table(in_state("Move Challenge", states, 1, {}, rows));
        expect_drawn(readout("out of moves", "Score: 0", "0"));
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
            // The scene's labels are its own: found by their words.
            msg* title = shown_text(c.title);
            msg* text = shown_text(c.text);
            msg* done = shown_text("Done");
            ASSERT_TRUE(title && text && done) << c.state << ": the title, the text and \"Done\" by their words";
            widget_table t("results", c.state, {}, {});
            t.rows = {
                {"title", title, true, c.title, "0", "H - H/6", "W", "centred, dark red"},
                {"text", text, true, c.text, "W/2 - 150", "H/2", "300", "black"},
                {"Done", done, true, "Done", "W/2 - 32", "2", "64"},
            };
            expect_table(t);
        }
        go_to(&blank_screen);
    }
}

// ---- the towns of the welcomes ----------------------------------------------------------

// Every town a welcome can name, word for word: the list in its stored
// order. The Race and the tutorial shuffle it in place, so it is compared
// as a whole, sorted; the destination is none of them.
TEST_F(Tables, TheTownsOfTheWelcomes)
{
    std::vector<std::string> want = {
        "ANSONGO", "GAO", "BOUREM", "TEMERA", "BAMBA", "BANIKANE", "GOUNDAM", "M'BOUNA", "DIRE", "TONKA",
        "TINDIRMA", "GOSSI", "MONDORO", "DINANGOUROU", "YORO", "DIOUNGANI", "DOUENTZA", "DEBERE", "TEDIE",
        "MADOUGOU", "KOUMAIRA", "NIAFUNKE", "GARGANDO", "SOUMPI", "DIANKE", "LERE", "YOUWAROU", "DIALLOUBE",
        "KONNA", "KENDIE", "YOUDIOU", "DOUROU", "PELOU", "BANDIAGARA", "SOUFOUROULAYE", "MOPTI", "BANKASS",
        "SOKOURA", "OUENKORO", "DIALLASSAGOU", "OURO MODI", "TENEKOU", "DIAFARABE", "TIMISSA", "TENE",
        "TOMINIAN", "KOULA", "BENENA", "MANDIAKUI", "TENENI", "SOUROUNTOUNA", "FOLOMANA", "SOKOLO", "NIONO",
        "SINBALA", "SIBILA", "MARKALA", "SEGOU", "DIENA", "SOUBA", "TOUKOROB", "KONODIMINI", "BAROUELI",
        "TOUBAKORO", "MOURDIAH", "GOUMBOU", "DILLI", "KORONGA", "TOUROUGOUMBE", "YERERE", "BEMA", "FANGA",
        "YAGUINE", "YELIMANE", "KOUSSANE", "FEGUI", "SADIOLA", "GOUNFAN", "BAFOULABE", "KASSAMA", "KENIEBA",
        "DABIA", "DOMBIA", "GUENEGORE", "WONGO", "KOUROUFING", "BAMAFELE", "KOKOFATA", "TAMBAGA",
        "NIANTANSO", "KITA", "SIRAKORO", "SEBEKORO", "KASSARO", "KENIEBAOULE", "KANGABA", "BANKOUMANA",
        "SELEFOUGOU", "DIALAKOROBA", "KELEYA", "SIBIRILA", "BOUGOUNI", "BOUGOULA", "GARALO", "SIDO",
        "MANANKORO", "FAKOLA", "KOLONDIEBA", "KEBILA", "KIDIANA", "TIONGUI", "FOUROU", "LOBOUGOULA",
        "ZANFEREBOUGOU", "KADIOLO", "TOUSSEGUELA", "KOUMANTOU", "ZEGOUA", "SIKASSO", "DIOUMATENE",
        "DANDERESSO", "GONGASSO", "KLELA", "KOUORO", "KONSEGUELA", "DOGONI", "MIENA", "ZEBALA", "KARAGANA",
        "OURIKELA", "MORIBILA", "YOROSSO", "MENAMBA", "MPESSOBA", "NIASSO", "YANGASSO", "BLA", "SANANDO",
        "KONOBOUGOU", "SOUSSA", "BAMAKO", "MORIBABOUGOU", "BAGUINEDA", "TYENFALA", "SAFO", "KAMBILA", "KATI",
        "KOULIKORO", "KALIFABOUGOU", "YELEKEBOUGOU", "NOSSOMBOUGOU", "WOLODO", "SIRAKOROLA", "DABAN",
    };
    ASSERT_EQ(want.size(), 154u);
    std::vector<std::string> have(town_list, town_list + town_count);
    std::sort(want.begin(), want.end());
    std::sort(have.begin(), have.end());
    EXPECT_EQ(have, want);
    EXPECT_EQ(std::count(have.begin(), have.end(), "ORMELUNE"), 0);
}

} // namespace
