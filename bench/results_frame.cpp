// How long the heaviest frames of the results scenes take, in the real
// window with the game's pictures (software OpenGL under the virtual
// display here), each a whole frame of the main loop: the scene's tasks,
// tweens and particles advanced by 1/60 s, the drawing and the swap.
//
//   BM_storm_frame      the lost scene with the rain at its full rate and
//                       a bolt on screen the whole time (its strike and its
//                       switching off held back).
//   BM_fireworks_frame  the won scene at night with its stars and
//                       24 shells bursting two levels deep at once, all
//                       launched again whenever the last spark is out.
//
//   xvfb-run -a -s "-screen 0 1280x800x24" ./bench_results_frame
//
// Target: under 4 ms per frame.
#include "harness.h"

#include "core/random.h"
#include "modes/particles.h"
#include "modes/results.h"
#include "modes/results_scene.h"
#include "sched/queue.h"
#include "shell/loop.h"
#include "shell/screen.h"

#include <algorithm>
#include <benchmark/benchmark.h>

static void BM_storm_frame(benchmark::State& state)
{
    harness_open(true, &race_lost_screen);
    game_srand(5);
    // Full rate after 20 s of rain, the drops levelled off a few seconds on.
    step_seconds(2.5 + 20 + 5);
    // A bolt that has reached its target, kept on screen.
    while (!scene.lightning_on || sched_queued(&bolt_task))
        step();
    cancel(&strike_task);
    cancel(&lightning_off_task);
    for (auto _ : state) {
        step(1);
    }
    state.counters["drops"] = rain_system.count;
    state.counters["bolt_cells"] = (double)bolt.size();
    harness_close();
}
BENCHMARK(BM_storm_frame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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

static void BM_fireworks_frame(benchmark::State& state)
{
    race_lead = 70;
    harness_open(true, &race_won_screen);
    game_srand(5);
    step_seconds(8);  // night, and the train in
    cancel(&launch_task);
    launch_all();
    int most = 0;
    for (auto _ : state) {
        if (firework_system.count == 0)
            launch_all();
        step(1);
        most = std::max(most, firework_system.count);
    }
    state.counters["most_sparks"] = most;
    state.counters["stars"] = star_system.count;
    harness_close();
}
BENCHMARK(BM_fireworks_frame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
