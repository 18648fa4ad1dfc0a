// The heaviest frame of every screen, against an empty frame in the same
// window and the same run. One game session under the display it runs on
// (software OpenGL under the virtual display here) reaches each screen the
// way the tests do, brings it to its busiest moment, stops time there and
// draws that one frame many times over:
//
//   xvfb-run -a -s "-screen 0 1280x800x24" ./bench_screens [repetitions]
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1920x1080x24" ./bench_screens --full [repetitions]
//
//   empty        clear and swap, nothing drawn (the reference)
//   backdrop     the play screen's backdrop alone
//   play         the Race mid-drag with the train riding a 5 x 5 board
//   storm        the lost scene, full rain and a bolt on screen
//   storm-live   the same storm running on, whole frames of the main loop
//   fireworks    the won scene at night, its shells and sparks at their most
//   fireworks-live  24 shells bursting two levels deep, launched again
//                whenever the last spark is out, whole frames running on
//   title        the title with its train on the track and the logo
//   scores       the high-score table
//   options, players, playmenu, credits   the other menus as they open
//
// Each row gives the median of `repetitions` (400 by default) frames: the
// drawing finished by glFinish ("draw"), and with the buffer swap as well
// ("frame"); the ratio is the frame's to the empty frame's. The live rows
// time whole frames of the running scene (update, drawing, swap) instead. The empty frame
// is measured again before every row and all its samples are pooled, so a
// load that changes during the run weighs on both sides alike. Targets:
// every frame under 2 ms and at most 3 times the empty one. With --full the
// game runs full screen on the whole display (1920 x 1080 gives 576 x 324
// at three times), as a player on a laptop without GPU drivers sees it, and
// the targets are every frame at most 12 ms with two rasteriser threads and
// 16 ms with one (LP_NUM_THREADS, read here to pick the target).
// BENCH_SHOTS=folder saves each row's frame there as a PNG, to look at;
// BENCH_ROWS=play,title runs only the rows named.
#include "core/state.h"
#include "harness.h"
#include "screen_steps.h"

#include "board/play_globals.h"
#include "boardview/view.h"
#include "core/random.h"
#include "gfx/vres.h"
#include "menus/credits.h"
#include "menus/options.h"
#include "menus/players.h"
#include "menus/playmenu.h"
#include "menus/scores.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "modes/particles.h"
#include "modes/race.h"
#include "modes/results.h"
#include "modes/results_scene.h"
#include "platform/platform.h"
#include "play/play.h"
#include "save/players.h"
#include "sched/queue.h"
#include "shell/loop.h"
#include "shell/window.h"
#include "ui/screen.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// ---- timing ------------------------------------------------------------

struct timing {
    std::vector<double> draw, frame; // milliseconds
};

static double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The value below which a share q of the samples lie.
static double percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, (size_t)(q * (v.size() - 1) + 0.5))];
}

// The picture as it stands, drawn n times with no time passing.
static void time_frames(timing& t, int n)
{
    draw_frame(); // warm: textures resident, batch tables built
    glFinish();
    present_frame();
    for (int i = 0; i < n; i++) {
        double t0 = real_seconds();
        draw_frame();
        glFinish();
        double t1 = real_seconds();
        present_frame();
        double t2 = real_seconds();
        t.draw.push_back((t1 - t0) * 1000);
        t.frame.push_back((t2 - t0) * 1000);
    }
}

// n frames of the main loop, each run by frame(), finished by glFinish;
// the whole frame goes to both columns.
static void time_live(timing& t, int n, void (*frame)())
{
    for (int i = 0; i < n; i++) {
        double t0 = real_seconds();
        frame();
        glFinish();
        double ms = (real_seconds() - t0) * 1000;
        t.draw.push_back(ms);
        t.frame.push_back(ms);
    }
}

// ---- screens -----------------------------------------------------------

static screen empty_screen = {};
static screen backdrop_screen = {nullptr, nullptr, draw_background, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr};

static void reach_backdrop()
{
    go_to(&backdrop_screen);
}

// The Race on its largest board, a row dragged 1.4 cells while the train
// rides the generated track halfway.
static void reach_play()
{
    player_record* p = current_player();
    p->difficulty = 4;
    p->progress = blue_bonus_seen | flower_bonus_seen;
    save_players();
    game_srand(7);
    go_to(&race_screen);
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
    board_opacity = 1;
    solved_highlight = 0.5f;
    solution_glow = 1;
    solution_step = (int)b->route.size() / 2;
    game_state = state_solved; // the ride
}

static void leave_play()
{
    // The race destroys its own boards; the route set here goes with them.
    game_state = state_playing;
    go_to(&empty_screen);
}

// Full rate after 20 s of rain, the drops levelled off a few seconds on,
// and a bolt that has reached its target kept on screen.
static void reach_storm()
{
    game_srand(5);
    go_to(&race_lost_screen);
    step_seconds(20 + 5);
    for (int i = 0; i < 60 * 30 && !(scene.lightning_on && !sched_queued(&bolt_task)); i++)
        step();
    cancel(&strike_task);
    cancel(&lightning_off_task);
}

// 24 shells from the town, each to burst twice.
static void launch_all()
{
    scene.burst_depth_limit = 2;
    for (int i = 0; i < 24; i++) {
        scene.launches_left = 1;
        launch_firework();
        firework_system.particles.back().generations = 2;
    }
}

// Night, the stars out; the 24 shells launched once to learn their most
// sparks, then again until that many (within a tenth) are in the sky.
static void reach_fireworks()
{
    race_lead = 70;
    game_srand(5);
    go_to(&race_won_screen);
    step_seconds(8);
    cancel(&launch_task);
    int most = 0;
    launch_all();
    for (int i = 0; i < 60 * 20 && firework_system.count > 0; i++) {
        step();
        most = std::max(most, firework_system.count);
    }
    for (int tries = 0; tries < 20; tries++) {
        launch_all();
        for (int i = 0; i < 60 * 20 && firework_system.count > 0; i++) {
            step();
            if (firework_system.count * 10 >= most * 9)
                return;
        }
    }
}

// The train faded in and driving, its engine and every carriage on the
// shown part of the track.
static void reach_title()
{
    go_to(&title_screen);
    for (int i = 0; i < 60 * 30; i++) {
        track_range r = title_track_range(virtual_resolution_index);
        int tail = train_pos - 4 * train_step;
        if (train_alpha >= 1 && sched_queued(&path_task) && tail >= r.first && tail < r.end &&
            train_pos >= r.first && train_pos < r.end)
            break;
        step();
    }
}

static void reach_scores()
{
    final_score = -1;
    go_to(&scores_screen);
}

static void leave_to_empty()
{
    go_to(&empty_screen);
}

// The other menus as they open.
static void reach_options()
{
    go_to(&options_screen);
}
static void reach_players()
{
    go_to(&players_screen);
}
static void reach_playmenu()
{
    go_to(&playmenu_screen);
}
static void reach_credits()
{
    go_to(&credits_screen);
}

// The scenes running on, each frame a whole one of the main loop (the
// tasks, tweens and particles advanced by 1/60 s, the drawing, the swap):
// the storm as it is, the fireworks launched again whenever the last spark
// is out.
static void storm_frame()
{
    step(1);
}

static void fireworks_frame()
{
    if (firework_system.count == 0)
        launch_all();
    step(1);
}

// live: each repetition runs live() instead of drawing the same frame.
struct row {
    const char* name;
    void (*reach)();
    void (*leave)();
    void (*live)();
};

static const row rows[] = {
    {"backdrop", reach_backdrop, leave_to_empty, nullptr},
    {"play", reach_play, leave_play, nullptr},
    {"storm", reach_storm, leave_to_empty, nullptr},
    {"storm-live", reach_storm, leave_to_empty, storm_frame},
    {"fireworks", reach_fireworks, leave_to_empty, nullptr},
    {"fireworks-live", reach_fireworks, leave_to_empty, fireworks_frame},
    {"title", reach_title, leave_to_empty, nullptr},
    {"scores", reach_scores, leave_to_empty, nullptr},
    {"options", reach_options, leave_to_empty, nullptr},
    {"players", reach_players, leave_to_empty, nullptr},
    {"playmenu", reach_playmenu, leave_to_empty, nullptr},
    {"credits", reach_credits, leave_to_empty, nullptr},
};

// Whether the row is among the comma-separated names (all rows without).
static bool chosen(const char* only, const char* name)
{
    if (!only)
        return true;
    std::string list = std::string(",") + only + ",";
    return list.find(std::string(",") + name + ",") != std::string::npos;
}

// With BENCH_SHOTS set, each row's frame as NAME.png in that folder, to
// see that the bench draws what it claims.
static void shoot(const char* folder, const char* name)
{
    int w, h;
    std::vector<uint8_t> px = read_pixels(&w, &h);
    save_framebuffer_png(px, w, h, std::string(folder) + "/" + name + ".png");
}

int main(int argc, char** argv)
{
    const char* shots = getenv("BENCH_SHOTS");
    bool full = argc > 1 && std::string(argv[1]) == "--full";
    if (full) {
        argc--;
        argv++;
    }
    int reps = argc > 1 ? atoi(argv[1]) : full ? 150 : 400;
    if (reps < 1)
        reps = 400;
    harness_fullscreen = full;
    open_game(true);
    go_to(&empty_screen);

    // BENCH_ROWS=play,title: only those rows.
    const char* only = getenv("BENCH_ROWS");
    timing empty;
    std::vector<timing> times(std::size(rows));
    for (size_t k = 0; k < std::size(rows); k++) {
        if (!chosen(only, rows[k].name))
            continue;
        time_frames(empty, reps);
        rows[k].reach();
        if (rows[k].live)
            time_live(times[k], reps, rows[k].live);
        else
            time_frames(times[k], reps);
        if (shots)
            shoot(shots, rows[k].name);
        rows[k].leave();
    }
    time_frames(empty, reps);

    double e = median(empty.frame);
    bool all_met = true;
    if (full) {
        const char* lp = getenv("LP_NUM_THREADS");
        int threads = lp ? atoi(lp) : 0;
        double target = threads == 1 ? 16 : 12;
        printf("full screen %.0f x %.0f, LP_NUM_THREADS=%s, %d frames a row\n", screen_width,
               screen_height, lp ? lp : "(unset)", reps);
        printf("%-15s %8s %8s %8s %8s\n", "screen", "draw ms", "frame ms", "90th ms", "target");
        printf("%-15s %8.3f %8.3f %8.3f\n", "empty", median(empty.draw), e,
               percentile(empty.frame, 0.9));
        for (size_t k = 0; k < std::size(rows); k++) {
            if (!chosen(only, rows[k].name))
                continue;
            double f = median(times[k].frame);
            bool met = f <= target;
            all_met = all_met && met;
            printf("%-15s %8.3f %8.3f %8.3f %8.0f%s\n", rows[k].name, median(times[k].draw), f,
                   percentile(times[k].frame, 0.9), target, met ? "" : "  (over target)");
        }
        printf("target: every frame at most %.0f ms at the median: %s\n", target,
               all_met ? "met" : "missed");
        close_game();
        return 0;
    }
    printf("%-15s %8s %8s %6s\n", "screen", "draw ms", "frame ms", "ratio");
    printf("%-15s %8.3f %8.3f %6.2f\n", "empty", median(empty.draw), e, 1.0);
    for (size_t k = 0; k < std::size(rows); k++) {
        if (!chosen(only, rows[k].name))
            continue;
        double f = median(times[k].frame), ratio = e > 0 ? f / e : 0;
        bool met = f < 2 && ratio <= 3;
        all_met = all_met && met;
        printf("%-15s %8.3f %8.3f %6.2f%s\n", rows[k].name, median(times[k].draw), f, ratio,
               met ? "" : "  (over target)");
    }
    printf("targets: under 2 ms and at most 3 times the empty frame: %s\n",
           all_met ? "met" : "missed");
    close_game();
    return 0;
}
