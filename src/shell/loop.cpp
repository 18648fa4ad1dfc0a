// The frame loop (described in loop.h).
#include "shell/loop.h"

#include "platform/platform.h"
#include "sched/sched.h"
#include "shell/screen.h"
#include "shell/shell.h"
#include "shell/window.h"
#include "tween/tween.h"

#include <GLFW/glfw3.h>

void begin_frames()
{
    glClearColor(0, 0, 0, 1);
    glEnable(GL_BLEND);
    glEnable(GL_LINE_SMOOTH);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

void update_frame()
{
    if (!(game_state & 1))
        return;
    float dt = tick_scheduler();
    update_tweens(dt);
    // [particles] the results scenes' particle systems advance by dt here.
}

void draw_frame()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
    screen* top = top_screen();
    if (top && top->draw)
        top->draw();
    if (overlay_screen && overlay_screen->draw)
        overlay_screen->draw();
}

void present_frame()
{
    glfwSwapBuffers(game_window);
    glfwPollEvents();
}

void run_frame()
{
    update_frame();
    draw_frame();
    present_frame();
}

void pacer_begin(frame_pacer& p, double now)
{
    p.frame_start = now;
}

double pacer_end(frame_pacer& p, double now)
{
    double took = now - p.frame_start;
    if (took < p.period * 0.8) {
        if (p.fast_frames < 3)
            p.fast_frames++;
    } else {
        p.fast_frames = 0;
    }
    p.sleeping = p.fast_frames >= 3;
    if (!p.sleeping)
        return 0;
    double rest = p.period - took;
    return rest > 0 ? rest : 0;
}

void run_main_loop()
{
    begin_frames();
    frame_pacer pacer;
    pacer.period = 1.0 / (refresh_rate > 0 ? refresh_rate : 60);
    while (!quit_requested) {
        pacer_begin(pacer, real_seconds());
        run_frame();
        sleep_seconds(pacer_end(pacer, real_seconds()));
    }
}
