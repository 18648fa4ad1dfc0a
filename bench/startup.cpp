// Start-up time: from the start of the game's start-up sequence to its
// first drawn frame, with the whole asset set (the font, every picture,
// every sound), the font and assets alone inside an open window, and what
// a board's first frame adds by loading the backdrop it shows.
//
//   xvfb-run -a -s "-screen 0 1280x800x24" ./bench_startup
//
// Start-up must stay under 250 ms on the development machine. Not a test:
// the figures depend on the machine.
#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <cstdlib>
#include <string>

#include "audio/sound.h"
#include "gfx/image.h"
#include "gfx/slots.h"
#include "gfx/font.h"
#include "platform/platform.h"
#include "shell/assets.h"
#include "shell/loop.h"
#include "shell/startup.h"
#include "testkit.h"
#include "ui/screen.h"

// A blank first screen, so the frame holds only what start-up itself draws.
static screen blank = {};

// start_game to the first frame on the display (glFinish waits until the
// frame is really drawn), then shut down outside the timing.
static void BM_StartupToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        if (start_game(&blank) < 0) {
            state.SkipWithError("start_game failed");
            break;
        }
        run_frame();
        glFinish();
        state.PauseTiming();
        shut_down_game();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// Textures are not deleted with their images (they go with the context at
// shutdown); in a loop inside one context they are deleted here instead.
static void delete_textures()
{
    for (int i = 0; i < image_slots; i++)
        if (image* img = get_image(i))
            glDeleteTextures(1, &img->texture);
    if (tiles.picture)
        glDeleteTextures(1, &tiles.picture->texture);
    if (current_font)
        glDeleteTextures(1, &current_font->picture->texture);
}

// load_font and load_assets inside the open window: with the sounds
// (argument 1), or the font and pictures alone (0: sound is switched off
// for the loop, so load_assets skips the sound files).
static void BM_FontAndAssets(benchmark::State& state)
{
    if (start_game(&blank) < 0) {
        state.SkipWithError("start_game failed");
        return;
    }
    bool with_sounds = state.range(0) != 0;
    delete_textures();
    free_fonts();
    free_assets();
    bool had_sound = sound_available;
    sound_available = had_sound && with_sounds;
    for (auto _ : state) {
        if (load_font(asset_path("img/bigfont.fnt").c_str()) < 0) {
            state.SkipWithError("load_font failed");
            break;
        }
        load_assets();
        glFinish();
        state.PauseTiming();
        delete_textures();
        free_fonts();
        free_assets();
        state.ResumeTiming();
    }
    sound_available = had_sound;
    shut_down_game();
}
BENCHMARK(BM_FontAndAssets)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);

// A board backdrop waits for the board that shows it; the first get_image
// decodes and uploads it on the main thread, inside the board's first
// frame, which must stay under 33 ms with its drawing (about 2 ms).
static void BM_WaitingBackdrop(benchmark::State& state)
{
    if (start_game(&blank) < 0) {
        state.SkipWithError("start_game failed");
        return;
    }
    std::string path = asset_path("img/bg1.png");
    for (auto _ : state) {
        state.PauseTiming();
        if (image* img = get_image(slot_play_backdrop)) {
            glDeleteTextures(1, &img->texture);
            delete img;
        }
        image_table[slot_play_backdrop] = nullptr;
        defer_image(slot_play_backdrop, path.c_str());
        state.ResumeTiming();
        if (!get_image(slot_play_backdrop)) {
            state.SkipWithError("the backdrop did not load");
            break;
        }
        glFinish();
    }
    shut_down_game();
}
BENCHMARK(BM_WaitingBackdrop)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    // Saves go to a fresh folder, sound to OpenAL Soft's silent device.
    setenv("XDG_DATA_HOME", make_temp_folder("bench").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
