// Helpers for the results scenes' tests (described in results_kit.h).
#include "results_kit.h"

#include "modes_kit.h"

#include "gfx/image.h"
#include "gfx/vres.h"
#include "modes/particles.h"
#include "modes/results.h"
#include "modes/results_scene.h"
#include "sched/queue.h"
#include "shell/assets.h"
#include "ui/screen.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

static double entered_at = 0;

screen blank_screen = {};

void open_results_game(int layout)
{
    open_game(true);
    if (layout != 0) {
        set_virtual_resolution(layout);
        on_window_size((int)window_width, (int)window_height);
        delete image_table[35];
        image_table[35] = nullptr;
        load_background(35, "img/winsc");
    }
}

void enter_results(screen* s, int lead)
{
    race_lead = lead;
    replace_screen(s);
    // The switch (the old screen's leave, then the new one's enter) comes
    // in the frame after the fade to black has ended; s may be the top
    // screen already.
    for (int i = 0; i < 120 && fade_colour.a < 1; i++)
        step();
    step();
    entered_at = harness_time();
    EXPECT_EQ(top_screen(), s);
}

double scene_time()
{
    return harness_time() - entered_at;
}

void run_until(double t, double dt)
{
    while (scene_time() < t)
        step(1, dt);
}

int scene_running()
{
    const sched* tasks[] = {&car_anim,   &train_anim,      &scene_resetter,     &rain_generator,
                            &win_tune_task, &rain_start_task, &strike_task, &lightning_off_task,
                            &launch_task, &bolt_task};
    int n = registered_systems() + scene_tween_count();
    for (const sched* t : tasks)
        n += sched_queued(t);
    return n;
}

int off(rgba p, int r, int g, int b)
{
    return std::max({std::abs(p.r - r), std::abs(p.g - g), std::abs(p.b - b)});
}

void shoot(const std::string& name)
{
    const char* dir = getenv("QUORRIN_SHOTS");
    if (!dir)
        return;
    framebuffer_copy f;
    copy_framebuffer(f);
    // Only the virtual screen, without the black border around it.
    int w = (int)(virtual_width * scale_factor), h = (int)(virtual_height * scale_factor);
    std::vector<uint8_t> px((size_t)w * h * 4);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            rgba p = f.px((int)viewport_x + x, (int)viewport_y + y);
            uint8_t* q = &px[((size_t)y * w + x) * 4];
            q[0] = p.r, q[1] = p.g, q[2] = p.b, q[3] = 255;
        }
    save_framebuffer_png(px, w, h, std::string(dir) + "/" + name + ".png");
}
