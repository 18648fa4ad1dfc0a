// The sound step of start-up: the game's 28 Ogg Vorbis files decoded from
// the build folder's snd/, alone and as start-up does it (decoded and
// handed to OpenAL Soft, here on its null backend). Target: the whole step
// under 150 ms.
//
//   ./bench_sound_decode

#include "audio/decode.h"
#include "audio/sound.h"

#include "testkit.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

static const char* const files[28] = {
    "click", "good", "bad", "launch", "wintune", "losetune", "thunder1", "thunder2", "rain",
    "pop1", "pop2", "crackl1", "crackl2", "c3", "d3", "e3", "f3", "g3", "a3", "b3",
    "c4", "d4", "e4", "f4", "g4", "a4", "b4", "c5",
};

static void decode_all(benchmark::State& state)
{
    std::string dir = std::string(binary_dir()) + "/snd/";
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const char* f : files) {
            pcm_sound pcm;
            if (decode_ogg((dir + f + ".ogg").c_str(), pcm) != 0) {
                state.SkipWithError((std::string("cannot decode ") + f).c_str());
                return;
            }
            bytes += pcm.bytes.size();
            benchmark::DoNotOptimize(pcm.bytes.data());
        }
    }
    state.counters["decoded_MB"] = double(bytes) / 1e6;
}
BENCHMARK(decode_all)->Unit(benchmark::kMillisecond);

static void sound_step(benchmark::State& state)
{
    setenv("ALSOFT_DRIVERS", "null", 1);
    sound_available = true;
    if (init_sound() != 0) {
        state.SkipWithError("no OpenAL device");
        return;
    }
    std::string data = std::string(binary_dir()) + "/";
    for (auto _ : state) {
        load_sounds(data);
        state.PauseTiming();
        if (!sound_available)
            state.SkipWithError("a sound failed to load");
        free_sounds();
        state.ResumeTiming();
        if (!sound_available)
            break;
    }
    shutdown_sound();
}
BENCHMARK(sound_step)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
