// How long the puzzle generator and the full trace take.
//
//   BM_generate/d/f/p   generate() at difficulty d with features f, for a
//                       player with progress bits p (3: blue and flower
//                       bonuses seen, which allows blue tracks on 5 x 5
//                       boards). 100,000 puzzles each, in games of 40; the
//                       counters give the mean and the worst single call.
//   BM_trace_slowest    trace() with the route on the boards where it took
//                       longest, out of 200,000 generated boards, as
//                       generated and solved.
//   BM_one_move_check_slowest  one_move_solvable() on the same boards.
//
// Targets: the worst generate() under 16 ms (one frame at 60 Hz), the mean
// under 0.5 ms.
#include "board/trace.h"
#include "core/draws.h"
#include "core/random.h"
#include "generator/generator.h"
#include "play/state.h"
#include "save/players.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

static double seconds_now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

static void use_player(int difficulty, int progress)
{
    reset_player(&players[0]);
    players[0].in_use = 1;
    players[0].difficulty = difficulty;
    players[0].progress = progress;
    active_player = 0;
}

static void use_mode(int feats)
{
    features = feats;
    mode_id = feats ? mode_time_challenge : mode_race;
    moves_left = 60;
}

static void BM_generate(benchmark::State& state)
{
    use_player((int)state.range(0), (int)state.range(2));
    use_mode((int)state.range(1));
    const puzzle_request ask = current_request();
    game_srand(1000 + (unsigned)state.range(0));
    reset_generator(ask);
    double worst = 0, total = 0;
    long count = 0;
    for (auto _ : state) {
        if (count % 40 == 0)
            reset_generator(ask);
        double t0 = seconds_now();
        board* b = generate(ask);
        double t = seconds_now() - t0;
        benchmark::DoNotOptimize(b);
        destroy_board(b);
        worst = std::max(worst, t);
        total += t;
        count++;
    }
    state.counters["mean_us"] = total / count * 1e6;
    state.counters["worst_ms"] = worst * 1e3;
    state.counters["rebuilds_max"] = most_rebuilds;
}
BENCHMARK(BM_generate)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 7}, {0, 3}})
    ->ArgNames({"d", "f", "p"})
    ->Iterations(100000)
    ->Unit(benchmark::kMicrosecond);

// The boards on which a full trace took longest, out of a sample of
// generated ones (levels 3 and 4, every feature, all bonuses seen: blue
// tracks crossing the ordinary one make the most junctions).
static std::vector<board*> slowest_boards(int sample, int keep)
{
    use_mode(7);
    game_srand(77);
    std::vector<std::pair<double, board*>> kept;
    for (int i = 0; i < sample; i++) {
        if (i % 40 == 0) {
            use_player(3 + (i / 40) % 2, 3);
            reset_generator(current_request());
        }
        board* b = generate(current_request());
        // The quickest of three runs, so that a pause of the machine does
        // not pass for a slow board.
        double t = 1e9;
        for (int run = 0; run < 3; run++) {
            double t0 = seconds_now();
            trace(b, true, b->start1, b->end1);
            t = std::min(t, seconds_now() - t0);
        }
        kept.push_back({t, b});
        std::sort(kept.begin(), kept.end(), [](auto& x, auto& y) { return x.first > y.first; });
        if ((int)kept.size() > keep) {
            destroy_board(kept.back().second);
            kept.pop_back();
        }
    }
    std::vector<board*> boards;
    for (auto& k : kept)
        boards.push_back(k.second);
    return boards;
}

static const std::vector<board*>& slowest()
{
    static std::vector<board*> boards = slowest_boards(200000, 4);
    return boards;
}

// Range 1: 0 traces the board as generated (scrambled), 1 with every tile
// back on its ground (the solved board, as after the winning move).
static void BM_trace_slowest(benchmark::State& state)
{
    board* b = slowest()[state.range(0)];
    std::vector<int> tiles = b->tiles;
    if (state.range(1))
        b->tiles = b->ground;
    for (auto _ : state)
        benchmark::DoNotOptimize(trace(b, true, b->start1, b->end1));
    b->tiles = tiles;
    state.counters["n"] = b->n;
    state.counters["route"] = (double)b->route.size();
    state.counters["path1"] = (double)b->path1.size();
    state.counters["blue"] = b->has_blue;
}
BENCHMARK(BM_trace_slowest)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The one-move check on the same boards: 2 n (n - 1) full traces.
static void BM_one_move_check_slowest(benchmark::State& state)
{
    board* b = slowest()[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(one_move_solvable(b));
}
BENCHMARK(BM_one_move_check_slowest)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
