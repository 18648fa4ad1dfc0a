// Resident memory of the game on its screens against a bare GLFW window
// (bench_bare) measured in the same run. A scripted play-through in the
// real game (its start-up, window, pictures and sounds, frames of its main
// loop on a hand-stepped clock): the title, a Practice board with a row
// dragged, the won race scene at night with its fireworks, and the
// high-score table. On each screen, after some seconds of its frames, the
// peak (VmHWM) and current (VmRSS) resident memory are read. Each run of
// the play-through is a fresh process, alternating with the bare window;
// the table gives the medians. Target: the peak no more than 30 MB above
// the bare window's on every screen.
//
//   xvfb-run -a -s "-screen 0 1280x800x24" build/bench_memory [RUNS] [--smaps]
//
// --smaps also prints, for the last play-through, where the resident memory
// of each screen is: libraries, the malloc heap (in use and free), large
// anonymous blocks (textures, decoded buffers, thread arenas) and shared
// memory with the X server.
//
//   reading memory   status fields, the smaps summary, malloc's figures
//   play-through     the screens, run in a child process (--play)
//   comparison       the runs, the bare window, the medians
#include "harness.h"
#include "screen_steps.h"
#include "testkit.h"

#include "board/board.h"
#include "board/play_globals.h"
#include "boardview/view.h"
#include "menus/scores.h"
#include "modes/practice.h"
#include "modes/results.h"
#include "save/players.h"
#include "shell/window.h"
#include "ui/screen.h"

#include <GLFW/glfw3.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// ---- reading memory ----------------------------------------------------------

static long status_kb(const char* field)
{
    FILE* f = fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1;
    size_t n = strlen(field);
    while (f && fgets(line, sizeof line, f))
        if (strncmp(line, field, n) == 0 && line[n] == ':')
            kb = atol(line + n + 1);
    if (f)
        fclose(f);
    return kb;
}

// Resident kB by kind of mapping, from /proc/self/smaps.
static void print_smaps(const char* screen_name)
{
    FILE* f = fopen("/proc/self/smaps", "r");
    if (!f)
        return;
    std::map<std::string, long> kinds;
    char line[512];
    std::string kind;
    unsigned long from = 0, to = 0;
    while (fgets(line, sizeof line, f)) {
        char path[400] = "";
        if (sscanf(line, "%lx-%lx %*s %*s %*s %*s %399s", &from, &to, path) >= 2 &&
            strchr(line, '-') < strchr(line, ' ')) {
            std::string p = path;
            size_t slash = p.rfind('/');
            std::string base = slash == std::string::npos ? p : p.substr(slash + 1);
            unsigned long kb = (to - from) / 1024;
            if (p.empty())
                kind = kb >= 1024 ? "anonymous blocks of 1 MB or more"
                                  : "anonymous blocks under 1 MB";
            else if (p[0] == '[')
                kind = p;
            else if (base.find(".so") != std::string::npos)
                kind = "library " + base.substr(0, base.find(".so") + 3);
            else if (p.rfind("/memfd:", 0) == 0 || p.rfind("/SYSV", 0) == 0 ||
                     p.rfind("/dev/shm", 0) == 0)
                kind = "shared memory";
            else
                kind = "file " + base;
            continue;
        }
        long v;
        if (sscanf(line, "Rss: %ld kB", &v) == 1)
            kinds[kind] += v;
    }
    fclose(f);
    std::vector<std::pair<long, std::string>> rows;
    long libraries = 0;
    for (auto& k : kinds) {
        if (k.first.rfind("library ", 0) == 0)
            libraries += k.second;
        if (k.second >= 512)
            rows.push_back({k.second, k.first});
    }
    std::sort(rows.rbegin(), rows.rend());
    struct mallinfo2 mi = mallinfo2();
    fprintf(stderr, "-- %s: resident %ld kB (peak %ld kB), of it libraries %ld kB\n",
            screen_name, status_kb("VmRSS"), status_kb("VmHWM"), libraries);
    for (auto& r : rows)
        fprintf(stderr, "   %8ld kB  %s\n", r.first, r.second.c_str());
    fprintf(stderr, "   malloc: heap %zu kB (in use %zu, free %zu), mmapped blocks %zu kB in %zu\n",
            mi.arena / 1024, mi.uordblks / 1024, mi.fordblks / 1024, mi.hblkhd / 1024,
            mi.hblks);
}

// ---- play-through --------------------------------------------------------------

static const char* const screen_names[] = {"title", "board", "results", "scores"};
constexpr int screens_played = 4;

static void report(int i, bool smaps)
{
    printf("%s %ld %ld\n", screen_names[i], status_kb("VmHWM"), status_kb("VmRSS"));
    fflush(stdout);
    if (smaps)
        print_smaps(screen_names[i]);
}

// A drag along the middle row of the board, a cell and a half, released.
static void drag_middle_row()
{
    vec2 o = board_origin(current_board);
    float c = cell_size();
    float y = o.y + (current_board->n / 2 + 0.5f) * c;
    move_pointer(o.x + 0.5f * c, y);
    step();
    press_button();
    step();
    for (int i = 1; i <= 12; i++) {
        move_pointer(o.x + (0.5f + 1.5f * i / 12) * c, y);
        step();
    }
    release_button();
    step_seconds(1);
}

static int play_through(bool smaps)
{
    harness_open(true, nullptr); // the game's own first screen: the title
    int w = 0, h = 0;
    glfwGetFramebufferSize(game_window, &w, &h);
    printf("size %d %d\n", w, h);
    if (smaps) print_smaps("start");
    step_seconds(3); // its fade-in, the logo and the train
    report(0, smaps);

    create_player(0);
    save_players();
    go_to(&practice_screen);
    step_seconds(1);
    if (!current_board) {
        fprintf(stderr, "no board on the practice screen\n");
        return 1;
    }
    drag_middle_row();
    report(1, smaps);

    race_lead = 70; // a clear win: the night scene with fireworks
    go_to(&race_won_screen);
    step_seconds(10);
    report(2, smaps);

    go_to(&scores_screen);
    step_seconds(2);
    report(3, smaps);
    close_game();
    return 0;
}

// ---- comparison ------------------------------------------------------------------

static long median(std::vector<long> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[(v.size() - 1) / 2];
}

// Runs command and returns its standard output.
static std::string output_of(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[256];
    while (fgets(buf, sizeof buf, p))
        out += buf;
    pclose(p);
    return out;
}

int main(int argc, char** argv)
{
    int runs = 5;
    bool smaps = false, play = false;
    for (int i = 1; i < argc; i++) {
        if (!strcmp(argv[i], "--smaps"))
            smaps = true;
        else if (!strcmp(argv[i], "--play"))
            play = true;
        else
            runs = std::max(1, atoi(argv[i]));
    }
    if (play)
        return play_through(smaps);

    std::string self = argv[0];
    std::string bare = std::string(binary_dir()) + "/bench_bare";
    std::vector<long> peak[screens_played], now[screens_played], bare_peak;
    int w = 960, h = 640;
    for (int r = 0; r < runs; r++) {
        bool last = r == runs - 1;
        std::string out = output_of(self + " --play" + (smaps && last ? " --smaps" : ""));
        const char* p = out.c_str();
        char name[32];
        long hwm, rss;
        int n;
        int seen = 0;
        while (*p) {
            if (sscanf(p, "size %d %d", &w, &h) == 2) {
            } else if (sscanf(p, "%31s %ld %ld%n", name, &hwm, &rss, &n) == 3) {
                for (int i = 0; i < screens_played; i++)
                    if (!strcmp(name, screen_names[i])) {
                        peak[i].push_back(hwm);
                        now[i].push_back(rss);
                        seen++;
                    }
            }
            const char* nl = strchr(p, '\n');
            p = nl ? nl + 1 : p + strlen(p);
        }
        if (seen != screens_played) {
            fprintf(stderr, "the play-through stopped early:\n%s", out.c_str());
            return 1;
        }
        std::string b = output_of(bare + " " + std::to_string(w) + " " + std::to_string(h) + " 1");
        long first = 0, end = 0;
        const char* at = strstr(b.c_str(), "peak_kb");
        if (!at || sscanf(at, "peak_kb %ld %ld", &first, &end) != 2) {
            fprintf(stderr, "bench_bare gave no figures: %s\n", b.c_str());
            return 1;
        }
        bare_peak.push_back(end);
    }

    double load[3] = {};
    if (FILE* f = fopen("/proc/loadavg", "r")) {
        if (fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = -1;
        fclose(f);
    }
    long bm = median(bare_peak);
    printf("window %d x %d, %d runs each, load average %.2f %.2f %.2f\n", w, h, runs, load[0],
           load[1], load[2]);
    printf("bare window peak %ld MB\n", bm / 1024);
    printf("%-8s %10s %10s %12s\n", "screen", "peak MB", "now MB", "peak - bare");
    bool within = true;
    for (int i = 0; i < screens_played; i++) {
        long pk = median(peak[i]), rs = median(now[i]);
        long over = (pk - bm) / 1024;
        within = within && over <= 30;
        printf("%-8s %10ld %10ld %9ld MB\n", screen_names[i], pk / 1024, rs / 1024, over);
    }
    printf("target: peak at most 30 MB above the bare window on every screen: %s\n",
           within ? "met" : "missed");
    return 0;
}
