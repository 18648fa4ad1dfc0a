// The game's side of the start-up and memory comparisons (compare.sh): the
// game's own start-up and main-loop frames, exactly as the game binary runs
// them, with each drawn frame read back before its swap until one is not
// black. Prints the wall clock at that frame, the window's size (the
// bare window is opened at the same size) and the peak resident memory
// then and after SECONDS more of the title screen.
//
//   bench_first_frame [SECONDS]
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/platform.h"
#include "shell/loop.h"
#include "shell/startup.h"
#include "shell/window.h"

long peak_kb()
{
    FILE* f = fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1;
    while (f && fgets(line, sizeof line, f))
        if (strncmp(line, "VmHWM:", 6) == 0)
            kb = atol(line + 6);
    if (f)
        fclose(f);
    return kb;
}

static bool non_black(int w, int h, std::vector<unsigned char>& buf)
{
    buf.resize((size_t)w * h * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, buf.data());
    for (unsigned char c : buf)
        if (c)
            return true;
    return false;
}

int main(int argc, char** argv)
{
    double seconds = argc > 1 ? atof(argv[1]) : 0;
    double t0 = real_seconds();
    if (start_game() < 0)
        return 1;
    double t1 = real_seconds();
    begin_frames();
    int w = 0, h = 0;
    glfwGetFramebufferSize(game_window, &w, &h);
    std::vector<unsigned char> buf;
    int black = 0;
    // The first frames after start-up are always drawn; this draws them
    // the way run_frame does, reading each back before its swap.
    for (;;) {
        update_frame();
        draw_frame();
        glFinish();
        bool seen = non_black(w, h, buf);
        present_frame();
        if (seen)
            break;
        black++;
    }
    timespec at, cpu;
    clock_gettime(CLOCK_REALTIME, &at);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    // Where the time went, on standard error.
    fprintf(stderr, "start_game %.1f ms, then %d black frames and the first in %.1f ms\n",
            (t1 - t0) * 1000, black, (real_seconds() - t1) * 1000);
    long first_kb = peak_kb();
    double end = real_seconds() + seconds;
    while (real_seconds() < end)
        if (!run_frame())
            sleep_seconds(0.005);
    printf("first %ld.%09ld size %d %d peak_kb %ld %ld cpu_ms %.1f\n", (long)at.tv_sec, at.tv_nsec, w, h,
           first_kb, peak_kb(), cpu.tv_sec * 1000.0 + cpu.tv_nsec / 1e6);
    fflush(stdout);
    shut_down_game();
    return 0;
}
