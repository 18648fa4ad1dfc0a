// One whole frame of the main loop (update, draw, swap) on the screen the
// game opens on, in the real window under the display it runs on:
//
//   xvfb-run -a -s "-screen 0 1280x800x24" ./bench_frame
//
// At 60 Hz a frame has 16.7 ms; the idle game should need a small part of it.
#include "harness.h"

#include "shell/loop.h"

#include <benchmark/benchmark.h>

static void first_screen_frame(benchmark::State& state)
{
    harness_open(true);
    step_seconds(1.0);   // past the fade-in
    // The idle screen would not be drawn at all: ask for every frame, so
    // each one is measured whole.
    for (auto _ : state) {
        request_redraw();
        step(1);
    }
    harness_close();
}
BENCHMARK(first_screen_frame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
