// How long Practice's hint search takes (find_hint, six moves ahead).
//
//   BM_hint/d/f        find_hint on generated boards, as generated, at
//                      difficulty d with features f (2: a new player's
//                      Practice; 7: every feature), 300 boards each; the
//                      counters give the mean and the worst single search,
//                      the share found too far, and the board sizes met.
//   BM_hint_too_far/n  the whole six-move search on an n x n board that
//                      has no solution that short, the hint's worst case.
//
// The search runs on a thread of its own, so it never holds up a frame;
// the target is an answer well inside a second (the worst under 250 ms).
#include "board/solve.h"
#include "board/trace.h"
#include "core/random.h"
#include "generator/generator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

static double seconds_now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

static void BM_hint(benchmark::State& state)
{
    // A player who has earned both bonuses, so Practice offers what f allows.
    const puzzle_request ask = {.mode = mode_practice,
                                .features = (int)state.range(1),
                                .difficulty = (int)state.range(0),
                                .blue_seen = true,
                                .flowers_seen = true};
    game_srand(500 + (unsigned)state.range(0));
    reset_generator(ask);
    double worst = 0, total = 0;
    long count = 0, far = 0;
    int sizes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        board* b = generate(ask);
        state.ResumeTiming();
        line_move m;
        double t0 = seconds_now();
        int r = find_hint(b, hint_reach, &m);
        double t = seconds_now() - t0;
        benchmark::DoNotOptimize(m);
        far += r == hint_too_far;
        sizes |= 1 << b->n;
        worst = std::max(worst, t);
        total += t;
        count++;
        state.PauseTiming();
        destroy_board(b);
        state.ResumeTiming();
    }
    state.counters["mean_ms"] = total / count * 1e3;
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["too_far"] = (double)far / count;
    state.counters["sizes"] = sizes; // bit n set: n x n boards met
}
BENCHMARK(BM_hint)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {2, 7}})
    ->ArgNames({"d", "f"})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

// A board of side n with an ordinary track across its middle row, none of
// whose tiles can carry it: nothing joins the stations in any number of
// moves, so the search goes through every move order it takes.
static board* hopeless_board(int n)
{
    board* b = create_board(n, false, 0);
    int row = n / 2;
    for (int col = 0; col < n; col++)
        b->ground[row * n + col] = dir_left | dir_right;
    for (int i = 0; i < n * n; i++)
        b->tiles[i] = i % 2 ? dir_up | dir_down : dir_left | dir_up;
    b->start1 = {0, row};
    b->end1 = {n - 1, row};
    return b;
}

static void BM_hint_too_far(benchmark::State& state)
{
    board* b = hopeless_board((int)state.range(0));
    for (auto _ : state) {
        line_move m;
        benchmark::DoNotOptimize(find_hint(b, hint_reach, &m));
    }
    destroy_board(b);
}
BENCHMARK(BM_hint_too_far)->DenseRange(2, 5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
