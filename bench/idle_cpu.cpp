// Idle processor time of the game on its first screen, against a bare GLFW
// window that clears itself 60 times a second on the same display.
//
//   xvfb-run -a -s "-screen 0 1280x800x24" ./bench_idle_cpu [seconds]
//
// Runs each program for a second to settle, then reads its processor time
// (user + system, all threads, from /proc/<pid>/stat) over the given number
// of seconds (10 by default), and prints both and their ratio. The game
// should stay within twice the reference. Not a test: the figures depend on
// the machine.
#include "platform/platform.h"
#include "testkit.h"

#include <GLFW/glfw3.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

// The reference: a window of the game's size, cleared and swapped at 60 Hz
// (sleeping to hold the rate where the display does not wait for vsync).
static int run_reference()
{
    if (!glfwInit())
        return 1;
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    GLFWwindow* w = glfwCreateWindow(960, 640, "reference", nullptr, nullptr);
    if (!w)
        return 1;
    glfwMakeContextCurrent(w);
    glfwSwapInterval(1);
    double next = real_seconds();
    for (;;) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glfwSwapBuffers(w);
        glfwPollEvents();
        next += 1.0 / 60;
        double now = real_seconds();
        if (next > now)
            sleep_seconds(next - now);
        else
            next = now;
    }
}

// utime + stime of the process in seconds.
static double cpu_seconds(pid_t pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Fields after the command name, which is in parentheses.
    size_t close = s.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream rest(s.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; i++) {
        if (i == 14)
            utime = atof(field.c_str());
        if (i == 15)
            stime = atof(field.c_str());
    }
    return (utime + stime) / (double)sysconf(_SC_CLK_TCK);
}

static double measure(const char* what, char* const argv[], double seconds)
{
    std::string saves = make_temp_folder("idle");
    pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_DATA_HOME", saves.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        execv(argv[0], argv);
        _exit(127);
    }
    sleep_seconds(1.0);
    double c0 = cpu_seconds(pid), t0 = real_seconds();
    sleep_seconds(seconds);
    double c1 = cpu_seconds(pid), t1 = real_seconds();
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    double share = (c1 - c0) / (t1 - t0);
    printf("%-10s %6.3f s of processor time in %5.2f s: %5.1f %% of one core\n", what, c1 - c0,
           t1 - t0, share * 100);
    return share;
}

int main(int argc, char** argv)
{
    if (argc > 1 && strcmp(argv[1], "reference") == 0)
        return run_reference();
    double seconds = argc > 1 ? atof(argv[1]) : 10;
    if (!(seconds > 0))
        seconds = 10;

    std::string self = std::string(binary_dir()) + "/bench_idle_cpu";
    std::string game = std::string(binary_dir()) + "/quorrin";
    char* ref_argv[] = {self.data(), (char*)"reference", nullptr};
    char* game_argv[] = {game.data(), nullptr};
    double ref = measure("reference", ref_argv, seconds);
    double g = measure("game", game_argv, seconds);
    printf("ratio game / reference: %.2f (at most 2 is the target)\n", ref > 0 ? g / ref : 0);
    return 0;
}
