/* The reference for the start-up and memory comparisons (compare.sh): a
 * bare GLFW window of the game's size that clears itself to grey. It prints
 * the same line as bench_first_frame: the wall clock at its first non-black
 * frame (read back before its swap, as the game's is)
 * and its peak resident memory.
 *
 *   bench_bare WIDTH HEIGHT [SECONDS]
 */
#include <GL/gl.h>
#include <GLFW/glfw3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long peak_kb(void)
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

static int non_black(int w, int h, unsigned char* buf)
{
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, buf);
    for (long i = 0; i < (long)w * h * 3; i++)
        if (buf[i])
            return 1;
    return 0;
}

int main(int argc, char** argv)
{
    int w = argc > 2 ? atoi(argv[1]) : 960, h = argc > 2 ? atoi(argv[2]) : 640;
    double seconds = argc > 3 ? atof(argv[3]) : 0;
    if (!glfwInit())
        return 1;
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    GLFWwindow* win = glfwCreateWindow(w, h, "bare", NULL, NULL);
    if (!win)
        return 1;
    glfwMakeContextCurrent(win);
    glfwSwapInterval(1);
    unsigned char* buf = malloc((size_t)w * h * 3);
    struct timespec at, cpu;
    for (;;) {
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        int seen = non_black(w, h, buf);
        glfwSwapBuffers(win);
        glfwPollEvents();
        if (seen)
            break;
    }
    clock_gettime(CLOCK_REALTIME, &at);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    long first_kb = peak_kb();
    double end = glfwGetTime() + seconds;
    while (glfwGetTime() < end) {
        glClear(GL_COLOR_BUFFER_BIT);
        glfwSwapBuffers(win);
        glfwPollEvents();
    }
    printf("first %ld.%09ld size %d %d peak_kb %ld %ld cpu_ms %.1f\n", (long)at.tv_sec, at.tv_nsec, w, h,
           first_kb, peak_kb(), cpu.tv_sec * 1000.0 + cpu.tv_nsec / 1e6);
    free(buf);
    glfwTerminate();
    return 0;
}
