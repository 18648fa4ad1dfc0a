// How long one frame of the play screen takes to draw: a generated 5 x 5
// board (coloured squares, branch line and blue stations allowed) with a
// row dragged 1.4 cells and the train halfway along its route with its
// smoke, in the real window with the game's pictures (software OpenGL
// under the virtual display here).
//
//   BM_board_frame        draw_frame() (clear, backdrop, board, overlay)
//                         and glFinish, so the time is the drawing's own.
//   BM_board_frame_swap   the same with the buffer swap and event poll of
//                         a real frame.
//   BM_empty_frame, BM_backdrop_frame   for comparison: a frame with no
//                         screen (the clear only), and with the backdrop
//                         alone.
//
// Target: under 2 ms per frame.
#include "harness.h"

#include "board/play_globals.h"
#include "boardview/view.h"
#include "core/random.h"
#include "generator/generator.h"
#include "play/play.h"
#include "save/players.h"
#include "shell/loop.h"
#include "shell/screen.h"
#include "shell/shell.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

static screen board_screen = {nullptr, nullptr, draw_board_screen, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr};

// A generated 5 x 5 board mid-drag with the train running, on screen.
static board* busy_board()
{
    reset_player(&players[0]);
    players[0].in_use = 1;
    players[0].difficulty = 4;
    players[0].progress = blue_bonus_seen | flower_bonus_seen;
    active_player = 0;
    mode_id = mode_none;
    features = feature_flowers | feature_branch | feature_blue;
    game_srand(7);
    reset_generator();
    board* b = generate();
    while (b->n != 5) {
        destroy_board(b);
        b = generate();
    }
    // The generated track, as the ride would follow it once solved.
    b->route = b->path1;
    current_board = b;
    reset_drag();
    drag.state = 2;
    drag.row = 2;
    drag.row_offset = 1.4f;
    drag.row_alpha = 1;
    game_state = 5;
    board_opacity = 1;
    solved_highlight = 0.5f;
    solution_glow = 1;
    solution_step = (int)b->route.size() / 2;
    return b;
}

static void run_board_bench(benchmark::State& state, bool swap)
{
    harness_open(true, &board_screen);
    step_seconds(1.0); // the opening fade
    board* b = busy_board();
    for (auto _ : state) {
        if (swap) {
            draw_frame();
            present_frame();
        } else {
            draw_frame();
        }
        glFinish();
    }
    state.counters["route_cells"] = (double)b->route.size();
    current_board = nullptr;
    destroy_board(b);
    harness_close();
}

static void BM_board_frame(benchmark::State& state)
{
    run_board_bench(state, false);
}
BENCHMARK(BM_board_frame)->Unit(benchmark::kMillisecond);

static void BM_board_frame_swap(benchmark::State& state)
{
    run_board_bench(state, true);
}
BENCHMARK(BM_board_frame_swap)->Unit(benchmark::kMillisecond);

static screen empty_screen = {nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr};
static screen backdrop_screen = {nullptr, nullptr, draw_background, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr};

static void run_plain_bench(benchmark::State& state, screen* s)
{
    harness_open(true, s);
    step_seconds(1.0);
    for (auto _ : state) {
        draw_frame();
        glFinish();
    }
    harness_close();
}

static void BM_empty_frame(benchmark::State& state)
{
    run_plain_bench(state, &empty_screen);
}
BENCHMARK(BM_empty_frame)->Unit(benchmark::kMillisecond);

static void BM_backdrop_frame(benchmark::State& state)
{
    run_plain_bench(state, &backdrop_screen);
}
BENCHMARK(BM_backdrop_frame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
