// Idle processor time of the game, screen by screen, against a bare GLFW
// window that clears itself 60 times a second on the same display.
//
//   xvfb-run -a -s "-screen 0 1280x800x24" ./bench_idle_cpu [seconds] [screen...]
//
// Each row is a program of its own: the reference; the game as a player
// starts it (its first screen); then the game brought to one screen by the
// test harness (time stepped by hand past the fades), which from there runs
// the real main loop on the real clock with nobody at the controls: the
// tutorial's first board, the title (its train and the logo's blinks come
// and go as they do for a player), the credits, the play menu, the players,
// the options, the high scores, and a Race paused by its own button; and
// the title and the credits "still": between the train's runs and the
// logo's blinks (see idle_row).
// Naming screens runs only those rows (and the reference).
//
// Each program runs for a second to settle, then its processor time (user
// + system, all threads, from /proc/<pid>/stat) is read over the given
// number of seconds (10 by default). Printed: that time as a share of one
// core, its ratio to the reference's, and for the harness rows the frames
// the loop drew in that time. Target: no screen that is not moving above
// the tutorial board (which the last line compares).
// Not a test: the figures depend on the machine.
#include "core/state.h"
#include "harness.h"
#include "screen_steps.h"
#include "testkit.h"

#include "menus/credits.h"
#include "menus/options.h"
#include "menus/players.h"
#include "menus/playmenu.h"
#include "menus/scores.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "modes/particles.h"
#include "modes/race.h"
#include "modes/tutorial.h"
#include "platform/platform.h"
#include "sched/blinker.h"
#include "sched/queue.h"
#include "sched/sched.h"
#include "shell/loop.h"
#include "tween/tween.h"
#include "ui/screen.h"

#include <GLFW/glfw3.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// ---- the game on one screen ------------------------------------------

static void reach_title() { go_to(&title_screen); }
static void reach_credits() { go_to(&credits_screen); }
static void reach_playmenu() { go_to(&playmenu_screen); }
static void reach_players() { go_to(&players_screen); }
static void reach_options() { go_to(&options_screen); }
static void reach_tutorial() { go_to(&tutorial_screen); }

static void reach_scores()
{
    final_score = -1;
    go_to(&scores_screen);
}

// The Race's own "Pause", clicked as a player would.
static void reach_paused()
{
    go_to(&race_screen);
    step_seconds(1);
    click_widget(&race_pause);
    settle();
}

// still: the row starts in a moment when nothing moves (no tween, no
// particles, the title's train just gone, its next run 5 to 10 s away),
// with the next blink put off by 1000 s, and measures at most 3 s after
// its second of settling, so that the whole measure falls between the
// train's runs and the logo's blinks.
// moving: the screen animates now and then as a player sees it (the
// title's train and blinks, the credits' blinks, the play menu's car and
// train): its figure is for reading, not held to the target.
struct idle_row {
    const char* name;
    void (*reach)();
    bool still, moving;
};

static const idle_row screens[] = {
    {"tutorial", reach_tutorial, false, false},
    {"title", reach_title, false, true},
    {"title-still", reach_title, true, false},
    {"credits", reach_credits, false, true},
    {"credits-still", reach_credits, true, false},
    {"playmenu", reach_playmenu, false, true},
    {"players", reach_players, false, false},
    {"options", reach_options, false, false},
    {"scores", reach_scores, false, false},
    {"paused", reach_paused, false, false},
};

static bool nothing_moves()
{
    return active_tween_count() == 0 && registered_systems() == 0 &&
           !(top_screen() == &title_screen && (train_alpha > 0 || sched_queued(&path_task)));
}

// The game clock from the moment the harness lets go: the hand clock's
// reading then, running on in real time.
static double hand_at_switch = 0, real_at_switch = 0;
static double running_clock()
{
    return hand_at_switch + (real_seconds() - real_at_switch);
}

static void stop_loop(int)
{
    quit_requested = true;
}

// The child of a screen row: reaches the screen, then the real main loop
// until SIGTERM; prints the frames it drew meanwhile.
static int run_screen(const idle_row& r)
{
    open_game(true);
    r.reach();
    hand_at_switch = harness_time();
    if (r.still) {
        // The end of a train run on the title: it drives, then fades out.
        if (top_screen() == &title_screen)
            for (int i = 0; i < 60 * 60 && !sched_queued(&path_task); i++)
                step();
        for (int i = 0; i < 60 * 60 && !nothing_moves(); i++)
            step();
        cancel(&blink_task);
        schedule(&blink_task, 1000, 0);
        hand_at_switch = harness_time();
    }
    real_at_switch = real_seconds();
    set_clock_source(running_clock);
    printf("ready\n");
    fflush(stdout);
    signal(SIGTERM, stop_loop);
    run_main_loop();
    printf("%d\n", frames_swapped());
    fflush(stdout);
    _exit(0); // no shutdown: the figures are taken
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

// Runs argv as a child and returns its share of one core over `seconds`
// after one to settle. A screen row's child (ready set) says "ready" once
// on its screen, when the settling starts, and prints the frames it drew
// on SIGTERM, which go to *frames.
static double measure(char* const argv[], double seconds, bool ready, int* frames)
{
    std::string saves = make_temp_folder("idle");
    int out[2];
    if (pipe(out) != 0)
        return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        dup2(out[1], 1);
        setenv("XDG_DATA_HOME", saves.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        execv(argv[0], argv);
        _exit(127);
    }
    close(out[1]);
    FILE* f = fdopen(out[0], "r");
    char line[64] = "";
    if (ready && (!f || !fgets(line, sizeof line, f) || strcmp(line, "ready\n") != 0)) {
        *frames = -1;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        if (f)
            fclose(f);
        return -1;
    }
    sleep_seconds(1.0);
    double c0 = cpu_seconds(pid), t0 = real_seconds();
    sleep_seconds(seconds);
    double c1 = cpu_seconds(pid), t1 = real_seconds();
    kill(pid, SIGTERM);
    *frames = -1;
    if (!f || fscanf(f, "%d", frames) != 1)
        *frames = -1;
    if (f)
        fclose(f);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return (c1 - c0) / (t1 - t0);
}

static void print_row(const char* what, double share, double ref, int frames, double seconds)
{
    printf("%-13s %6.2f %% of one core   %5.2f x reference", what, share * 100,
           ref > 0 ? share / ref : 0);
    if (frames >= 0)
        printf("   %5.1f frames a second", frames / (seconds + 1));
    printf("\n");
    fflush(stdout);
}

int main(int argc, char** argv)
{
    if (argc > 1 && strcmp(argv[1], "reference") == 0)
        return run_reference();
    if (argc > 2 && strcmp(argv[1], "screen") == 0) {
        for (const idle_row& r : screens)
            if (strcmp(argv[2], r.name) == 0)
                return run_screen(r);
        return 2;
    }
    double seconds = argc > 1 ? atof(argv[1]) : 10;
    if (!(seconds > 0))
        seconds = 10;
    auto chosen = [&](const char* name) {
        if (argc <= 2)
            return true;
        for (int i = 2; i < argc; i++)
            if (strcmp(argv[i], name) == 0)
                return true;
        return false;
    };

    // Itself for the reference and the screen rows (a copy kept elsewhere
    // measures its own build), and the game beside it for the first screen.
    char exe[4096];
    ssize_t len = readlink("/proc/self/exe", exe, sizeof exe - 1);
    exe[len > 0 ? len : 0] = 0;
    std::string self = len > 0 ? exe : std::string(binary_dir()) + "/bench_idle_cpu";
    std::string game = self.substr(0, self.rfind('/')) + "/quorrin";
    char* ref_argv[] = {self.data(), (char*)"reference", nullptr};
    char* game_argv[] = {game.data(), nullptr};
    int frames = -1;
    double ref = measure(ref_argv, seconds, false, &frames);
    print_row("reference", ref, ref, -1, seconds);
    if (chosen("game"))
        print_row("game", measure(game_argv, seconds, false, &frames), ref, -1, seconds);
    double tutorial = -1, worst = 0;
    const char* worst_name = "";
    for (const idle_row& r : screens) {
        if (!chosen(r.name))
            continue;
        char* argv_row[] = {self.data(), (char*)"screen", (char*)r.name, nullptr};
        double row_seconds = r.still ? std::min(seconds, 3.0) : seconds;
        double share = measure(argv_row, row_seconds, true, &frames);
        if (frames < 0) {
            printf("%-13s no figure: the game did not reach the screen\n", r.name);
            continue;
        }
        print_row(r.name, share, ref, frames, row_seconds);
        if (strcmp(r.name, "tutorial") == 0)
            tutorial = share;
        else if (!r.moving && share > worst) {
            worst = share;
            worst_name = r.name;
        }
    }
    if (tutorial > 0 && worst > 0)
        printf("the most of the still screens: %s, %.2f x the tutorial board (at most 1 is "
               "the target)\n",
               worst_name, worst / tutorial);
    return 0;
}
