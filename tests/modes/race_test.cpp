// The Race in the real game window with the hand-stepped clock: the route
// and the car's pace from the ten boards, the shuffled towns, the opening
// hint, pausing, a whole race won with real drags and races lost by
// waiting and during a ride, leaving at any moment, the route bar's scale,
// colour and stripes, and the race screen as drawn, its lead and its car
// apart from every train for every eye (colourvision.h).
#include "core/state.h"
#include "colourvision.h"
#include "menu_look.h"
#include "modes_kit.h"
#include "restart_kit.h"

#include "audio/sound.h"
#include "board/board.h"
#include "board/play_globals.h"
#include "board/trace.h"
#include "boardview/view.h"
#include "core/random.h"
#include "generator/generator.h"
#include "gfx/vres.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "modes/race.h"
#include "modes/results.h"
#include "play/play.h"
#include "play/state.h"
#include "sched/sched.h"
#include "testkit.h"
#include "tween/tween.h"
#include "ui/screen.h"
#include "ui/widget_layer.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// ---- helpers -----------------------------------------------------------------

// What a race started from seed is made of, replayed with the generator
// alone: the first `count` boards' sizes, pars and steps, and the random
// draws that come after the ten boards (the shuffle's).
struct replay {
    std::vector<int> n, par, steps;
    std::vector<int> draws;
};

replay replay_race(unsigned seed, int count = race_puzzles)
{
    replay r;
    mode_id = mode_race;
    features = 0;
    game_srand(seed);
    reset_generator(current_request());
    for (int i = 0; i < count; i++) {
        board* b = generate(current_request());
        r.n.push_back(b->n);
        r.par.push_back(b->par);
        r.steps.push_back((int)b->path1.size() + 1);
        destroy_board(b);
    }
    for (int i = 1; i < town_count; i++)
        r.draws.push_back(game_rand());
    mode_id = mode_none;
    return r;
}

void start_race(int difficulty, unsigned seed, int32_t progress = 0)
{
    player_record* p = current_player();
    p->difficulty = difficulty;
    p->progress = progress;
    save_players();
    game_srand(seed);
    go_to(&race_screen);
}

// Frames until done() holds, at most `seconds`; whether it did.
bool wait_until(const std::function<bool()>& done, double seconds = 10)
{
    for (int i = 0; i < (int)(seconds * 60) && !done(); i++)
        step();
    return done();
}

// After a solve: frames until board `next` is in play.
void wait_for_board(int next)
{
    ASSERT_TRUE(wait_until([&] {
        return current_board == race_boards[next] && !board_swap_running() && game_state == state_playing;
    })) << "board " << next << " did not come";
}

// Moves the car to one step short of the destination, to drive it after
// delay seconds.
void car_almost_there(float delay)
{
    cancel(&car);
    car.position = (int)route_length - 1;
    schedule(&car, delay, 0);
}

class Race : public ::testing::Test {
protected:
    void TearDown() override
    {
        close_game();
        reset_player(&fallback_player);
    }
};

// ---- the route and the car -----------------------------------------------------

TEST(RaceTimes, SecondsPerMoveAndPerPuzzleByDifficulty)
{
    const float per_move[5] = {7.25f, 5.5f, 5.25f, 5.0f, 5.0f};
    for (int d = 0; d < 5; d++)
        EXPECT_FLOAT_EQ(move_seconds(d), per_move[d]) << d;
    struct {
        int par, difficulty;
        float want;
    } cases[] = {
        {2, 0, 14.5f},  // 2 moves' time
        {3, 1, 22.0f},  // 4
        {4, 2, 36.75f}, // 7
        {5, 3, 55.0f},  // 11
        {6, 4, 80.0f},  // 16
    };
    for (auto c : cases)
        EXPECT_FLOAT_EQ(expected_seconds(c.par, c.difficulty), c.want) << c.par << " " << c.difficulty;
}

TEST_F(Race, RouteCarAndTownsComeFromTheTenBoards)
{
    open_game();
    current_player()->difficulty = 2;
    std::vector<const char*> before(town_list, town_list + town_count);
    replay r = replay_race(4242);
    unsigned steps = 0;
    float expected = 0;
    for (int i = 0; i < race_puzzles; i++) {
        steps += r.steps[i];
        expected += 5.25f * (r.par[i] * (r.par[i] - 1) / 2 + 1);
    }
    std::vector<const char*> want = before;
    for (int i = 1; i < town_count; i++)
        std::swap(want[i], want[r.draws[i - 1] % (i + 1)]);

    start_race(2, 4242);
    ASSERT_EQ(top_screen(), &race_screen);
    ASSERT_EQ(race_boards.size(), (size_t)race_puzzles);
    for (int i = 0; i < race_puzzles; i++) {
        EXPECT_EQ(race_boards[i]->n, r.n[i]) << i;
        EXPECT_EQ(race_boards[i]->par, r.par[i]) << i;
    }
    EXPECT_EQ(route_length, steps);
    EXPECT_FLOAT_EQ(car.interval, (expected + 20) / steps);
    EXPECT_EQ(car.position, 0);
    EXPECT_EQ(town_index, 0);
    for (int i = 0; i < town_count; i++)
        ASSERT_STREQ(town_list[i], want[i]) << "town " << i;

    EXPECT_EQ(mode_id, mode_race);
    EXPECT_EQ(features, 0);
    EXPECT_EQ(current_board, race_boards[0]);
    EXPECT_EQ(race_state, race_running);
    EXPECT_FLOAT_EQ(route_bar_length, virtual_width - 36);
    EXPECT_EQ(race_screen.draw, &draw_race);
    EXPECT_TRUE(is_shown(&race_pause));
    EXPECT_TRUE(is_shown(&race_quit));
    EXPECT_FLOAT_EQ(race_pause.x, virtual_width - 66);
    EXPECT_FLOAT_EQ(race_pause.y, 34);
    EXPECT_FLOAT_EQ(race_quit.y, 2);
}

// A new player's race whose first board is small opens with the hint; a
// first board of 4 x 4 or 5 x 5, or a player who has solved a Race puzzle
// before, gets none.
TEST_F(Race, OpeningHintOnlyForASmallFirstBoard)
{
    open_game();
    struct {
        int difficulty, n;
        int32_t progress;
        bool hint;
    } cases[] = {
        {0, 2, 0, true}, {3, 3, 0, true}, {3, 4, 0, false}, {3, 5, 0, false}, {0, 2, race_hint_done, false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", n " << c.n);
        current_player()->difficulty = c.difficulty;
        unsigned seed = 1;
        while (seed < 2000 && replay_race(seed, 1).n[0] != c.n)
            seed++;
        ASSERT_LT(seed, 2000u) << "no seed gives that first board";
        start_race(c.difficulty, seed, c.progress);
        ASSERT_EQ(current_board->n, c.n);
        EXPECT_EQ(is_shown(&hint_message), c.hint);
        if (c.hint) {
            EXPECT_EQ(hint_message.text, race_hint_text);
        }
    }
}

TEST_F(Race, LostByWaitingAfterExpectedPlusTwentySeconds)
{
    open_game();
    start_race(0, 5);
    int steps = (int)route_length;
    float interval = car.interval;
    float expected = 0;
    for (const board* b : race_boards)
        expected += 7.25f * (b->par * (b->par - 1) / 2 + 1);
    EXPECT_NEAR(interval * steps, expected + 20, 1e-3);

    // One frame per step of the car, each exactly on its due time.
    step(steps - 1, interval);
    EXPECT_EQ(car.position, steps - 1);
    EXPECT_EQ(race_state, race_running);
    EXPECT_EQ(game_state, state_playing);
    step(1, interval);
    EXPECT_EQ(car.position, steps);
    EXPECT_EQ(race_state, race_car_arrived);
    EXPECT_EQ(game_state, state_car_won);
    EXPECT_TRUE(sound_playing(snd_bad));
    EXPECT_EQ(centre_message.text, car_arrived_text);
    EXPECT_TRUE(is_shown(&centre_message));
    EXPECT_FALSE(is_shown(&race_pause));
    EXPECT_TRUE(is_shown(&race_quit)) << "Quit stays available";
    EXPECT_EQ(race_screen.lbutton_down, nullptr);

    step_seconds(arrival_seconds - 0.1);
    EXPECT_EQ(top_screen(), &race_screen);
    EXPECT_TRUE(is_shown(&centre_message));
    ASSERT_TRUE(reaches(&race_lost_screen));
    settle();
    EXPECT_FALSE(is_shown(&centre_message));
    EXPECT_FALSE(is_shown(&race_quit));
    EXPECT_TRUE(race_boards.empty());
    EXPECT_EQ(current_board, nullptr);
    EXPECT_EQ(mode_id, mode_none);
    EXPECT_TRUE(car.finished) << "the car drives on behind the results scene";
}

TEST_F(Race, PausingFreezesTheCar)
{
    open_game();
    start_race(0, 8);
    float interval = car.interval;
    ASSERT_TRUE(wait_until([] { return car.position == 1; }, 2 * interval));
    step_seconds(0.5 * interval);
    click_widget(&race_pause);
    EXPECT_EQ(game_state, state_paused);
    EXPECT_EQ(race_screen.draw, &draw_background);
    EXPECT_FALSE(is_shown(&race_pause));
    EXPECT_FALSE(is_shown(&race_quit));
    step_seconds(100);
    EXPECT_EQ(car.position, 1);

    click_widget(&pause_resume);
    EXPECT_EQ(game_state, state_playing);
    EXPECT_EQ(race_screen.draw, &draw_race);
    EXPECT_TRUE(is_shown(&race_pause));
    EXPECT_TRUE(is_shown(&race_quit));
    // Half a step was left when the clock stopped.
    step_seconds(0.4 * interval);
    EXPECT_EQ(car.position, 1);
    step_seconds(0.2 * interval);
    EXPECT_EQ(car.position, 2);
}

// ---- a whole race ----------------------------------------------------------------

// Solves puzzles 0 .. count - 1 and waits for the next board each time,
// checking each stretch's place on the route and the town it ends in.
void race_through(int count)
{
    int before = 0;
    for (int i = 0; i < count; i++) {
        SCOPED_TRACE(testing::Message() << "puzzle " << i);
        ASSERT_EQ(current_board, race_boards[i]);
        EXPECT_EQ(race_index, i);
        EXPECT_EQ(stretch_start, before);
        EXPECT_EQ(train_progress, before);
        EXPECT_TRUE(is_shown(&race_pause));
        solve_by_hand();
        EXPECT_FALSE(is_shown(&race_pause));
        EXPECT_FALSE(is_shown(&race_quit));
        EXPECT_EQ(race_state, race_running);
        before += (int)race_boards[i]->path1.size() + 1;
        ASSERT_TRUE(wait_until([] { return is_shown(&centre_message); }));
        EXPECT_EQ(centre_message.text, std::string("Welcome to ") + town_list[i] + "!");
        wait_for_board(i + 1);
        EXPECT_EQ(train_progress, before);
        EXPECT_FALSE(is_shown(&centre_message));
    }
}

TEST_F(Race, WonBySolvingTheTenBoardsWithTheMouse)
{
    open_game();
    start_race(0, 11);
    race_through(race_puzzles - 1);
    EXPECT_TRUE(saved_player(0).progress & race_hint_done);

    solve_by_hand();
    EXPECT_EQ(race_state, race_last_solved);
    int at = car.position;
    ASSERT_TRUE(wait_until([] { return is_shown(&centre_message); }));
    EXPECT_EQ(centre_message.text, "Welcome to ORMELUNE!");
    EXPECT_EQ(town_index, race_puzzles - 1) << "the destination is not one of the towns";
    ASSERT_TRUE(reaches(&race_won_screen));
    EXPECT_EQ(car.position, at) << "the car drove on after the last solve";
    EXPECT_EQ(race_index, race_puzzles);
    EXPECT_EQ(train_progress, (int)route_length);
    EXPECT_EQ(race_lead, (int)route_length - at);
    EXPECT_GT(race_lead, 0);
    settle();
    EXPECT_TRUE(race_boards.empty());
    EXPECT_TRUE(car.finished) << "the car drives on behind the results scene";
}

// The car arriving while the train rides a solved puzzle (not the last)
// stops the ride and loses the race: no welcome follows.
TEST_F(Race, CarArrivingDuringARideLoses)
{
    for (int puzzle : {0, 8}) {
        SCOPED_TRACE(testing::Message() << "puzzle " << puzzle);
        open_game();
        start_race(0, 21);
        race_through(puzzle);
        solve_by_hand();
        ASSERT_TRUE(wait_until([] { return solution_step >= 2; }));
        int progress = train_progress;
        car_almost_there(0.01f);
        step(2);
        EXPECT_EQ(race_state, race_car_arrived);
        EXPECT_EQ(game_state, state_car_won);
        EXPECT_TRUE(solnincrement.finished);
        int ride = solution_step;
        step_seconds(2.5);
        EXPECT_EQ(solution_step, ride) << "the ride went on";
        EXPECT_EQ(centre_message.text, car_arrived_text);
        EXPECT_EQ(train_progress, progress);
        EXPECT_EQ(race_index, puzzle);
        ASSERT_TRUE(reaches(&race_lost_screen));
        close_game();
    }
    open_game(); // for TearDown
}

// ---- leaving ---------------------------------------------------------------------

TEST_F(Race, LeavingAtAnyMomentLeavesNothingRunning)
{
    struct {
        const char* name;
        std::function<void()> setup, leave;
    } cases[] = {
        {"Quit while playing", [] {}, [] { click_widget(&race_quit); }},
        {"Escape while playing", [] {}, [] { send_key(hkey_escape); }},
        {"Escape while paused", [] { click_widget(&race_pause); }, [] { send_key(hkey_escape); }},
        {"Quit from the pause", [] { click_widget(&race_pause); }, [] { click_widget(&pause_quit); }},
        {"Escape during the ride",
         [] {
             solve_by_hand();
             wait_until([] { return solution_step >= 1; });
         },
         [] { send_key(hkey_escape); }},
        {"Escape during the welcome",
         [] {
             solve_by_hand();
             wait_until([] { return is_shown(&centre_message); });
         },
         [] { send_key(hkey_escape); }},
        {"Quit after the car arrived",
         [] {
             car_almost_there(0.01f);
             step(2);
             EXPECT_TRUE(sound_playing(snd_bad));
         },
         [] { click_widget(&race_quit); }},
    };
    // What the title itself keeps queued (its blinker, its train's next run).
    close_game();
    open_game();
    go_to(&title_screen);
    const int title_tasks = scheduled_count();
    close_game();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        open_game();
        start_race(0, 31);
        c.setup();
        c.leave();
        ASSERT_TRUE(reaches(&title_screen));
        settle();
        EXPECT_FALSE(quit_requested);
        EXPECT_EQ(scheduled_count(), title_tasks) << "a task of the race is still queued";
        EXPECT_TRUE(car.finished);
        EXPECT_EQ(active_tween_count(), 0);
        EXPECT_FALSE(sound_playing(snd_bad));
        EXPECT_FALSE(sound_playing(snd_good));
        EXPECT_TRUE(race_boards.empty());
        EXPECT_EQ(current_board, nullptr);
        EXPECT_EQ(mode_id, mode_none);
        for (const widget* w : std::initializer_list<const widget*>{
                 &race_pause, &race_quit, &centre_message, &hint_message, &pause_title, &pause_resume, &pause_quit})
            EXPECT_FALSE(is_shown(w));
        close_game();
    }
    open_game(); // for TearDown
}

// ---- the board's still layer ------------------------------------------------------

// The Race's largest board with its middle row dragged 1.4 cells while the
// train rides the generated track halfway and the car drives its bar.
static void mid_drag_ride()
{
    start_race(4, 7, blue_bonus_seen | flower_bonus_seen);
    board* b = current_board;
    for (board* r : race_boards)
        if (r->n > b->n)
            b = r;
    current_board = b;
    b->route = b->path1;
    reset_drag();
    drag.state = 2;
    drag.row = b->n / 2;
    drag.row_offset = 1.4f;
    drag.row_alpha = 1;
    solved_highlight = 0.5f;
    solution_glow = 1;
    solution_step = (int)b->route.size() / 2;
    game_state = state_solved;
}

// The whole frame, read-outs and all, from the still layer's copy against
// the same frame drawn layer by layer: in each layout, full screen, and in
// the first again after the game has restarted (a new window, new
// pictures).
TEST_F(Race, MidDragFramesFromTheStillCopyAsDrawnInEveryLayoutAndAfterARestart)
{
    open_game();
    for (int layout = 0; layout < 4; layout++) {
        use_layout(layout);
        mid_drag_ride();
        EXPECT_EQ(still_copy_mismatch(), "") << "layout " << layout;
        game_state = state_playing;
        go_to(&title_screen);
    }
    close_game();
    harness_fullscreen = true;
    open_game();
    harness_fullscreen = false;
    mid_drag_ride();
    EXPECT_EQ(still_copy_mismatch(), "") << "full screen, " << virtual_width << " x " << virtual_height;
    game_state = state_playing;
    go_to(&title_screen);
    restart_game_in_harness();
    mid_drag_ride();
    EXPECT_EQ(still_copy_mismatch(), "") << "after the restart";
    game_state = state_playing;
    go_to(&title_screen);
}

// ---- the route bar -----------------------------------------------------------------

TEST(RaceBar, ScaleFitsTheRoomButNeverPassesFiveUnitsPerStep)
{
    struct {
        unsigned steps;
        float room, want;
    } cases[] = {
        {20, 444, 5}, {84, 444, 5}, {86, 450, 5}, {87, 450, 450.0f / 91}, {107, 444, 4}, {146, 540, 3.6f}, {0, 444, 5}, {296, 450, 1.5f},
    };
    for (auto c : cases) {
        route_length = c.steps;
        route_bar_length = c.room;
        EXPECT_FLOAT_EQ(route_bar_scale(), c.want) << c.steps << " in " << c.room;
    }
}

TEST(RaceBar, ColourFromRedToGreenWithTheLead)
{
    struct {
        int lead;
        vec4 want;
    } cases[] = {
        {-7, {0.6f, 0.12f, 0.12f, 1}},        {0, {0.6f, 0.12f, 0.12f, 1}},
        {10, {0.543529f, 0.6f, 0.12f, 1}},    {20, {0.12f, 0.6f, 0.232941f, 1}},
        {35, {0.12f, 0.6f, 0.232941f, 1}},
    };
    for (auto c : cases) {
        vec4 got = route_bar_colour(c.lead);
        SCOPED_TRACE(c.lead);
        EXPECT_NEAR(got.r, c.want.r, 1e-4);
        EXPECT_NEAR(got.g, c.want.g, 1e-4);
        EXPECT_NEAR(got.b, c.want.b, 1e-4);
        EXPECT_NEAR(got.a, 1, 1e-6);
    }
}

TEST(RaceBar, StripesFadeWithTheLeadAndSlantUpToTheRight)
{
    struct {
        int lead;
        float alpha;
    } leads[] = {{-7, 0.45f}, {0, 0.45f}, {5, 0.3375f}, {10, 0.225f}, {19, 0.0225f}, {20, 0}, {35, 0}};
    for (auto c : leads)
        EXPECT_NEAR(route_stripe_alpha(c.lead), c.alpha, 1e-6) << "lead " << c.lead;
    struct {
        float x, y;
        bool on;
    } points[] = {
        {0, 0, true},    {2.9f, 0, true},  {3, 0, false},    {3.1f, 0, false}, {7.9f, 0, false}, {8.1f, 0, true},
        {5, 4, true},    {3, 4, false},    {-1, 0, false},   {-6, 0, true},    {19, 9, true}, {21, 9, false},
    };
    for (auto p : points)
        EXPECT_EQ(on_route_stripe(p.x, p.y), p.on) << p.x << ", " << p.y;
}

} // namespace

namespace {

// ---- the picture -------------------------------------------------------------------

// The frame as a PNG under $QUORRIN_SHOTS, cut to the viewport.
void shoot(const std::string& name)
{
    const char* dir = getenv("QUORRIN_SHOTS");
    if (!dir)
        return;
    int fw = 0, fh = 0;
    std::vector<uint8_t> all = read_pixels(&fw, &fh);
    int w = (int)viewport_width, h = (int)viewport_height, x0 = (int)viewport_x, y0 = (int)viewport_y;
    std::vector<uint8_t> cut((size_t)w * h * 4);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w * 4; x++)
            cut[((size_t)y * w) * 4 + x] = all[((size_t)(y + y0) * fw + x0) * 4 + x];
    save_framebuffer_png(cut, w, h, std::string(dir) + "/" + name + ".png");
}

// An x on the route bar at least `margin` units from every one of `busy`
// (centres of pictures drawn over it), or -1.
float clear_of(const std::vector<float>& busy, float margin)
{
    float end = (route_length + 4) * route_bar_scale() - 14; // the destination marker
    for (float x = 2; x < end; x += 0.5f) {
        bool clear = true;
        for (float b : busy)
            clear = clear && std::abs(x - b) >= margin;
        if (clear)
            return x;
    }
    return -1;
}

// How near a pixel comes to the atlas cell's texel at (u, v) or one of its
// neighbours (a picture drawn smaller samples one of them).
int texel_distance(rgba px, int col, int row, float u, float v)
{
    int best = 1 << 30;
    for (int i = -1; i <= 1; i++)
        for (int j = -1; j <= 1; j++)
            best = std::min(best, colour_distance(px, atlas_texel(col, row, u + i / 48.0f, v + j / 48.0f)));
    return best;
}

rgba rgb255(float r, float g, float b)
{
    return {(uint8_t)(r * 255 + 0.5f), (uint8_t)(g * 255 + 0.5f), (uint8_t)(b * 255 + 0.5f), 255};
}

TEST_F(Race, DrawnWithTheRouteBarAndBothVehicles)
{
    struct {
        int index, w, h;
        const char* name;
    } sizes[] = {{0, 480, 320, "race_480x320"}, {1, 576, 324, "race_576x324"}};
    for (auto r : sizes) {
        SCOPED_TRACE(r.name);
        open_game();
        set_virtual_resolution(r.index);
        on_window_size(r.w, r.h);
        start_race(0, 9);
        cancel(&car);
        float h = virtual_height, s = route_bar_scale();
        EXPECT_FLOAT_EQ(s, 5) << "a short route is drawn at 5 units a step";
        std::vector<float> busy;
        int x = 4;
        for (const board* b : race_boards) {
            busy.push_back(x * s);
            x += (int)b->path1.size() + 1;
        }

        // The car ahead on the bar, the train at the start: red.
        car.position = 9;
        shoot(std::string(r.name) + "_car_ahead");
        std::vector<float> marks = busy;
        marks.push_back(13 * s);
        marks.push_back(4 * s);
        float clear = clear_of(marks, 17);
        ASSERT_GT(clear, 0);
        EXPECT_LE(colour_distance(read_virtual_pixel(clear, h - 11), rgb255(0.6f, 0.12f, 0.12f)), 3);
        EXPECT_GT(colour_distance(read_virtual_pixel(clear, h - 6), rgb255(0.6f, 0.12f, 0.12f)), 3000)
            << "the bar is 16 units high";
        // The car's frame 9 mod 4 (the atlas cell of picture 87), the
        // train's frame 4 mod 4 (picture 90), 32 units square, each
        // centred on its step: a texel of each body where it should be.
        const float u = 0.6f, v = 0.75f;
        ASSERT_EQ(atlas_texel(1, 1, u, v).a, 255);
        ASSERT_EQ(atlas_texel(3, 0, u, v).a, 255);
        float dx = (u - 0.5f) * 32, dy = (v - 0.5f) * 32;
        EXPECT_LE(texel_distance(read_virtual_pixel(13 * s + dx, h - 16 + dy), 1, 1, u, v), 12);
        EXPECT_LE(texel_distance(read_virtual_pixel(4 * s + dx, h - 16 + dy), 3, 0, u, v), 12);

        // The train well ahead: green.
        train_progress = 25;
        car.position = 2;
        marks = busy;
        marks.push_back(29 * s);
        marks.push_back(6 * s);
        clear = clear_of(marks, 17);
        ASSERT_GT(clear, 0);
        EXPECT_LE(colour_distance(read_virtual_pixel(clear, h - 11), rgb255(0.12f, 0.6f, 0.232941f)), 3);
        train_progress = 0;

        // The car on the board at step 2 of the route: the first stretch's
        // cell path1[1], and nothing of it further than a cell from there.
        const board* b = current_board;
        ASSERT_GE(b->path1.size(), 2u);
        int fw = 0, fh = 0;
        car.position = 40;
        std::vector<uint8_t> without = read_pixels(&fw, &fh);
        car.position = 2;
        shoot(std::string(r.name) + "_car_on_board");
        std::vector<uint8_t> with = read_pixels(&fw, &fh);
        vec2 o = board_origin(b);
        float c = cell_size();
        float cx = o.x + (b->path1[1].col + 0.5f) * c, cy = o.y + (b->path1[1].row + 0.5f) * c;
        int inside = 0, outside = 0;
        for (int py = 0; py < fh; py++)
            for (int px = 0; px < fw; px++) {
                size_t i = ((size_t)py * fw + px) * 4;
                if (with[i] == without[i] && with[i + 1] == without[i + 1] && with[i + 2] == without[i + 2])
                    continue;
                float vx = (px + 0.5f - viewport_x) * virtual_width / viewport_width;
                float vy = (py + 0.5f - viewport_y) * virtual_height / viewport_height;
                if (vy > h - 40)
                    continue; // the route bar, where the car moved too
                float d = std::max(std::abs(vx - cx), std::abs(vy - cy));
                if (d < c / 2)
                    inside++;
                else if (d > c)
                    outside++;
            }
        EXPECT_GT(inside, (int)(c * c / 8)) << "no car on the cell";
        EXPECT_EQ(outside, 0);
        close_game();
    }
    open_game(); // for TearDown
}

} // namespace

namespace {

// Twice the size (the harness's own window), where half a unit is a whole
// pixel: the bar's grey edge, the ticks and the line, the destination
// marker, and the train of a player in slot 1 riding the solved puzzle.
TEST_F(Race, RouteBarDetailsAndTheRidingTrain)
{
    open_game();
    ASSERT_EQ(create_player(1), 0);
    save_players();
    start_race(0, 9);
    ASSERT_EQ(scale_factor, 2);
    cancel(&car);
    car.position = 30;
    float h = virtual_height, s = route_bar_scale();
    ASSERT_FLOAT_EQ(s, 5);
    std::vector<float> busy;
    int x = 4;
    for (const board* b : race_boards) {
        busy.push_back(x * s);
        x += (int)b->path1.size() + 1;
    }
    busy.push_back(34 * s);
    busy.push_back(4 * s);
    const rgba red = rgb255(0.6f, 0.12f, 0.12f), grey = {128, 128, 128, 255};
    shoot("race_details");

    // A step clear of every picture: the bar from h - 24 to h - 8 over a
    // grey edge half a unit deep; the tick from h - 22 to h - 18 and the
    // line along h - 20 in a quarter of the bar's colour.
    float clear = clear_of(busy, 20);
    ASSERT_GT(clear, 0);
    float tick = std::ceil(clear / s) * s, mid = tick + s / 2;
    EXPECT_LE(colour_distance(read_virtual_pixel(mid, h - 24.25f), grey), 3);
    EXPECT_GT(colour_distance(read_virtual_pixel(mid, h - 24.75f), grey), 3000);
    EXPECT_LE(colour_distance(read_virtual_pixel(mid, h - 23.75f), red), 3);
    // The top 9 units carry the stripes, the car being ahead: white at
    // 0.45 over the bar, 3 units wide every 8, slanting up to the right.
    // The top edge in the middle of a gap between two, then on a stripe.
    const float top_y = route_stripe_height - 0.25f;
    float gap = mid - std::fmod(mid - top_y, route_stripe_period) + 5.5f;
    ASSERT_FALSE(on_route_stripe(gap, top_y));
    EXPECT_LE(colour_distance(read_virtual_pixel(gap, h - 8.25f), red), 3);
    EXPECT_GT(colour_distance(read_virtual_pixel(gap, h - 7.75f), red), 3000) << "the bar is 16 units high";
    const rgba striped = rgb255(0.6f * 0.55f + 0.45f, 0.12f * 0.55f + 0.45f, 0.12f * 0.55f + 0.45f);
    EXPECT_LE(colour_distance(read_virtual_pixel(gap - 4, h - 8.25f), striped), 12) << "no stripe";
    // Its edges, three quarters of a unit inside and outside: gap - 5.5
    // is where a stripe starts, gap - 2.5 where it ends.
    for (float at : {0.75f, 2.25f})
        EXPECT_LE(colour_distance(read_virtual_pixel(gap - 5.5f + at, h - 8.25f), striped), 12) << at << " in";
    for (float at : {3.75f, 7.25f})
        EXPECT_LE(colour_distance(read_virtual_pixel(gap - 5.5f + at, h - 8.25f), red), 3) << at << " in";
    EXPECT_LE(colour_distance(read_virtual_pixel(gap - 4 - 2, h - 8.25f - 2), striped), 12) << "not slanting";
    // The stripes run the bar's whole length: one near its right end too,
    // short of the destination's pin (from 12 units before the end), on a
    // route made 16 steps longer so that no town stands there.
    route_length += 16;
    ASSERT_FLOAT_EQ(route_bar_scale(), s);
    float end = (route_length + 4) * s, late = end - 18;
    late -= std::fmod(late - top_y, route_stripe_period) - route_stripe_width / 2;
    EXPECT_LE(colour_distance(read_virtual_pixel(late, h - 8.25f), striped), 12) << "no stripe at " << late;
    EXPECT_LE(colour_distance(read_virtual_pixel(late + 4, h - 8.25f), red), 3) << "no gap at " << late + 4;
    route_length -= 16;
    // Where the next stripe would run on below the band, a quarter unit down.
    EXPECT_LE(colour_distance(read_virtual_pixel(gap - 5, h - 17.25f), red), 3) << "a stripe below the band";
    auto darker = [&](float vx, float vy) {
        // A one-pixel line on the boundary between two pixels shades both.
        rgba a = read_virtual_pixel(vx - 0.25f, vy), b = read_virtual_pixel(vx + 0.25f, vy);
        return std::max(colour_distance(a, red), colour_distance(b, red)) > 2000;
    };
    auto darker_row = [&](float vx, float vy) {
        rgba a = read_virtual_pixel(vx, vy - 0.25f), b = read_virtual_pixel(vx, vy + 0.25f);
        return std::max(colour_distance(a, red), colour_distance(b, red)) > 2000;
    };
    EXPECT_TRUE(darker(tick, h - 21.25f)) << "no tick";
    EXPECT_TRUE(darker(tick, h - 18.75f)) << "no tick";
    EXPECT_FALSE(darker(tick, h - 22.75f)) << "the tick starts at h - 22";
    EXPECT_FALSE(darker(tick, h - 17.25f)) << "the tick ends at h - 18";
    EXPECT_FALSE(darker(mid, h - 21.25f)) << "a tick between the steps";
    EXPECT_TRUE(darker_row(mid, h - 20)) << "no line";
    EXPECT_FALSE(darker_row(mid, h - 21.5f));

    // The destination: the marker 48 units square, 12 units past the end,
    // its top at the screen's top edge.
    float dest = (route_length + 4) * s + 12, top = h - 24;
    const float mu = 0.5f, mv = 0.82f;
    ASSERT_EQ(atlas_texel(7, 6, mu, mv).a, 255);
    EXPECT_LE(texel_distance(read_virtual_pixel(dest + (mu - 0.5f) * 48, top + (mv - 0.5f) * 48), 7, 6, mu, mv), 12);

    // The town markers, 24 units square, where each stretch begins.
    int seen = 0;
    for (int i = 0; i < race_puzzles; i++) {
        float at = busy[i];
        if (std::abs(at - 34 * s) < 30 || std::abs(at - 4 * s) < 30)
            continue;
        seen++;
        EXPECT_LE(texel_distance(read_virtual_pixel(at + (mu - 0.5f) * 24, h - 16 + (mv - 0.5f) * 24), 7, 6, mu, mv), 12)
            << "marker " << i;
    }
    EXPECT_GE(seen, 5);

    // Slot 1's train, pictures 94 to 97: frame 0 at the start, and frame 3
    // three steps into the ride of the solved first puzzle.
    const float u = 0.6f, v = 0.75f, dx = (u - 0.5f) * 32, dy = (v - 0.5f) * 32;
    ASSERT_EQ(atlas_texel(0, 2, u, v).a, 255);
    ASSERT_EQ(atlas_texel(7, 8, u, v).a, 255);
    EXPECT_LE(texel_distance(read_virtual_pixel(4 * s + dx, h - 16 + dy), 0, 2, u, v), 12);
    solve_by_hand();
    ASSERT_TRUE(wait_until([] { return solution_step == 3; }));
    ASSERT_GE(current_board->route.size(), 2u);
    shoot("race_riding");
    EXPECT_LE(texel_distance(read_virtual_pixel(7 * s + dx, h - 16 + dy), 7, 8, u, v), 12);
}

} // namespace

namespace {

srgb seen_colour(rgba p) { return {p.r / 255.0, p.g / 255.0, p.b / 255.0}; }

// The mean colour of the screen over the points (virtual units).
srgb mean_of(const std::vector<vec2>& pts)
{
    double r = 0, g = 0, b = 0;
    for (vec2 p : pts) {
        srgb c = seen_colour(read_virtual_pixel(p.x, p.y));
        r += c.r, g += c.g, b += c.b;
    }
    return {r / pts.size(), g / pts.size(), b / pts.size()};
}

// The lead's colour is the bar's message: the car level or ahead (red)
// against the train far ahead (green) must look apart to every player,
// and where the colours do not, the stripes of the bar's top band must:
// on them and between them 15 apart with the car ahead, and nothing like
// that with the train far ahead.
TEST_F(Race, RouteBarLeadStaysApartForEveryEye)
{
    open_game();
    start_race(0, 9);
    cancel(&car);
    float h = virtual_height, s = route_bar_scale();
    std::vector<float> busy;
    int x = 4;
    for (const board* b : race_boards) {
        busy.push_back(x * s);
        x += (int)b->path1.size() + 1;
    }
    for (int step : {4, 13, 6, 29})
        busy.push_back(step * s); // where the vehicles stand below
    float clear = clear_of(busy, 22);
    ASSERT_GT(clear, 0);

    // The bar's look over 8 units there; points on the stripes and
    // between them in the top band, 9 units high from h - 17.
    std::vector<vec2> bar, on, off;
    for (float y = h - 23.75f; y < h - 8; y += 0.5f)
        for (float dx = -4; dx <= 4; dx += 0.5f)
            bar.push_back({clear + dx, y});
    for (float y = 1.5f; y < route_stripe_height - 1; y += 1)
        for (float k = -1; k <= 1; k++) {
            float base = clear + y - std::fmod(clear, route_stripe_period) + k * route_stripe_period;
            on.push_back({base + route_stripe_width / 2, h - 17 + y});
            off.push_back({base + (route_stripe_width + route_stripe_period) / 2, h - 17 + y});
        }

    struct lead_case {
        const char* name;
        int train, car_at;
        srgb bar, on, off;
    } leads[] = {{"car ahead", 0, 9, {}, {}, {}}, {"train 23 ahead", 25, 2, {}, {}, {}}};
    for (lead_case& l : leads) {
        train_progress = l.train;
        car.position = l.car_at;
        shoot(std::string("race_lead_") + l.name);
        l.bar = mean_of(bar), l.on = mean_of(on), l.off = mean_of(off);
    }
    train_progress = 0;
    for (vision v : all_visions) {
        SCOPED_TRACE(vision_name(v));
        double stripes_ahead = seen_difference(leads[0].on, leads[0].off, v);
        double stripes_behind = seen_difference(leads[1].on, leads[1].off, v);
        EXPECT_GE(stripes_ahead, 15) << "the stripes do not show";
        EXPECT_LT(stripes_behind, 3) << "stripes while the train is far ahead";
        double d = seen_difference(leads[0].bar, leads[1].bar, v);
        EXPECT_TRUE(d >= 15 || (stripes_ahead >= 15 && stripes_behind < 15))
            << "the two leads only " << d << " apart, and no stripes between them";
    }
}

// A point of a 48-pixel side-view picture (pixels from its top-left
// corner) drawn 32 units square centred at (cx, cy), in virtual units.
vec2 on_picture(float cx, float cy, float px, float py)
{
    return {cx + (px - 24) * 32 / 48, cy + (24 - py) * 32 / 48};
}

// The mean colour around a point of that picture, half a unit each way.
srgb picture_colour(float cx, float cy, float px, float py)
{
    vec2 c = on_picture(cx, cy, px, py);
    std::vector<vec2> pts;
    for (float d : {-0.5f, 0.0f, 0.5f})
        for (float e : {-0.5f, 0.0f, 0.5f})
            pts.push_back({c.x + d, c.y + e});
    return mean_of(pts);
}

// Whether the side view at (cx, cy) shows the car's checker band to that
// player: ten squares of 3 pixels from (10, 11.3) of its picture, every two
// neighbours 15 apart, every two of one kind within 8.
bool side_checkers_seen(float cx, float cy, vision v, std::string* why)
{
    srgb sq[10];
    for (int i = 0; i < 10; i++)
        sq[i] = picture_colour(cx, cy, 11.5f + 3 * i, 12.8f);
    bool seen = true;
    for (int i = 0; i < 10; i++)
        for (int j = i + 1; j < 10; j++) {
            double d = seen_difference(sq[i], sq[j], v);
            if (j == i + 1 && d < 15)
                seen = false, *why += " neighbours " + std::to_string((int)d);
            if ((j - i) % 2 == 0 && d >= 8)
                seen = false, *why += " alike " + std::to_string((int)d);
        }
    return seen;
}

// The car and each player's train where they drive across the route bar:
// their bodies' colours apart, or else the car's checker band, which no
// train shows at the same place.
TEST_F(Race, RouteBarCarStaysApartFromEveryTrain)
{
    open_game();
    start_race(0, 9);
    cancel(&car);
    float h = virtual_height, s = route_bar_scale();
    car.position = 8; // frame 0, as the train's at the start
    train_progress = 0;
    int saved = active_player;
    for (int p = 0; p < 4; p++) {
        active_player = p;
        shoot("race_bar_vehicles_" + std::to_string(p));
        float car_x = 12 * s, train_x = 4 * s, y = h - 16;
        // The car's roof and the train engine's boiler.
        srgb taxi = picture_colour(car_x, y, 22, 5), engine = picture_colour(train_x, y, 36, 11);
        for (vision v : all_visions) {
            SCOPED_TRACE(testing::Message() << "player " << p << "'s train, " << vision_name(v));
            std::string why;
            bool on_car = side_checkers_seen(car_x, y, v, &why);
            EXPECT_TRUE(on_car) << "no checker band on the car:" << why;
            bool on_train = side_checkers_seen(train_x, y, v, &why);
            EXPECT_FALSE(on_train) << "a checker band on the train";
            double d = seen_difference(taxi, engine, v);
            EXPECT_TRUE(d >= 15 || (on_car && !on_train)) << "only " << d << " apart, and no band between them";
        }
    }
    active_player = saved;
}

} // namespace

namespace {

// The single direction bit from cell a to its neighbour c.
int side_toward(cell a, cell c)
{
    return c.col < a.col ? dir_left : c.col > a.col ? dir_right : c.row > a.row ? dir_up : dir_down;
}

// The car's places on a board: the start station, every cell of the
// generated track entered from the one before and left toward the one
// after, then the end station.
TEST_F(Race, CarPlacesFollowTheGeneratedTrack)
{
    open_game();
    start_race(3, 17);
    for (const board* b : race_boards) {
        const std::vector<cell>& path = b->path1;
        int len = (int)path.size();
        ASSERT_GE(len, 2);
        route_place first = path_position(b, path, -1), last = path_position(b, path, len);
        EXPECT_TRUE(first.at == station_outside(b, b->start1));
        EXPECT_EQ(first.from, station_side(b, b->start1));
        EXPECT_EQ(first.to, opposite(first.from));
        EXPECT_TRUE(last.at == station_outside(b, b->end1));
        EXPECT_EQ(last.to, station_side(b, b->end1));
        for (int i = 0; i < len; i++) {
            SCOPED_TRACE(i);
            route_place p = path_position(b, path, i);
            EXPECT_TRUE(p.at == path[i]);
            EXPECT_EQ(p.from, i == 0 ? station_side(b, b->start1) : side_toward(path[i], path[i - 1]));
            EXPECT_EQ(p.to, i == len - 1 ? station_side(b, b->end1) : side_toward(path[i], path[i + 1]));
        }
    }

    // On screen: the car's picture centred midway between the middles of
    // the two sides it passes, at the start station and along the track.
    const board* b = current_board;
    cancel(&car);
    float c = cell_size(), h = virtual_height;
    vec2 o = board_origin(b);
    auto side_middle = [](int side) {
        return side == dir_left ? vec2{0, 0.5f} : side == dir_right ? vec2{1, 0.5f} : side == dir_up ? vec2{0.5f, 1} : vec2{0.5f, 0};
    };
    int len = (int)b->path1.size();
    for (int k : {-1, len / 2, len}) {
        SCOPED_TRACE(testing::Message() << "step " << k);
        int fw = 0, fh = 0;
        car.position = (int)route_length - 1;
        std::vector<uint8_t> without = read_pixels(&fw, &fh);
        car.position = k + 1;
        std::vector<uint8_t> with = read_pixels(&fw, &fh);
        route_place p = path_position(b, b->path1, k);
        vec2 a = side_middle(p.from), e = side_middle(p.to);
        float wx = o.x + (p.at.col + (a.x + e.x) / 2) * c, wy = o.y + (p.at.row + (a.y + e.y) / 2) * c;
        double sx = 0, sy = 0;
        int count = 0;
        for (int py = 0; py < fh; py++)
            for (int px = 0; px < fw; px++) {
                size_t i = ((size_t)py * fw + px) * 4;
                float vy = (py + 0.5f - viewport_y) * virtual_height / viewport_height;
                if (vy > h - 40 || (with[i] == without[i] && with[i + 1] == without[i + 1] && with[i + 2] == without[i + 2]))
                    continue;
                sx += (px + 0.5f - viewport_x) * virtual_width / viewport_width;
                sy += vy;
                count++;
            }
        ASSERT_GT(count, (int)(c * c / 8)) << "no car on the board";
        EXPECT_NEAR(sx / count, wx, 0.15 * c);
        EXPECT_NEAR(sy / count, wy, 0.15 * c);
    }
}

} // namespace
