// The soak test: a scripted player, seeded and so reproducible, that plays
// the whole game for a long stretch of hand-stepped game time with random
// presses, drags, key presses and waits, and now and then jumps straight
// to a screen so that every screen and mode keeps coming round.
//
// After every action it checks what must hold at any moment: the stack
// holds exactly one screen outside transitions, and players.dat and
// scores.dat, copied as they are, load with the game's own loaders. Each
// time a screen is reached it counts the tasks, tweens, particle systems
// and looping sounds running; none may run beyond what that screen had the
// first time it was reached (both counted once the moment of arrival has
// passed), or something of a left screen stayed behind.
// Crashes, sanitizer reports and leaks at shutdown end the program itself.
//
// QUORRIN_SOAK_SECONDS sets the game time to play (default: a short run
// for the normal suite); QUORRIN_SOAK_SEED the seed.
//
//   places     the screens and how the player jumps to them
//   checks     the save files, leftovers per screen
//   actions    the random player
//   test       the run and its figures
#include "core/state.h"
#include "harness.h"
#include "save/savefile.h"
#include "screen_steps.h"
#include "testkit.h"

#include "audio/sound.h"
#include "menus/credits.h"
#include "menus/howto.h"
#include "menus/options.h"
#include "menus/players.h"
#include "menus/playmenu.h"
#include "menus/scores.h"
#include "menus/title.h"
#include "modes/challenge.h"
#include "modes/flow.h"
#include "modes/particles.h"
#include "modes/practice.h"
#include "modes/race.h"
#include "modes/results.h"
#include "modes/tutorial.h"
#include "platform/platform.h"
#include "save/players.h"
#include "save/scores.h"
#include "sched/sched.h"
#include "tween/tween.h"
#include "ui/screen.h"
#include "ui/widget.h"
#include "ui/widget_layer.h"

#include <AL/al.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

// ---- places ------------------------------------------------------------

// jump: the player may go straight there. The other screens need what
// leads to them (a chosen slot, a freshly opened mode) and are reached
// only through the game's own buttons.
struct place {
    screen* s;
    const char* name;
    bool jump = true;
};

static const place places[] = {
    {&title_screen, "title"},
    {&playmenu_screen, "play menu"},
    {&tutorial_screen, "tutorial"},
    {&practice_screen, "practice"},
    {&race_screen, "race"},
    {&time_challenge_screen, "time challenge"},
    {&move_challenge_screen, "move challenge"},
    {&race_won_screen, "race won"},
    {&race_lost_screen, "race lost"},
    {&scores_screen, "high scores"},
    {&players_screen, "players"},
    {&create_player_screen, "create player", false},
    {&erase_player_screen, "erase player", false},
    {&options_screen, "options"},
    {&credits_screen, "credits"},
    {&unlock_screen, "unlock", false},
    {&howto_screen, "how to play", false},
};
constexpr int place_count = sizeof places / sizeof places[0];

static const char* name_of(screen* s)
{
    for (const place& p : places)
        if (p.s == s)
            return p.name;
    return s ? "other" : "none";
}

// ---- checks ----------------------------------------------------------------

// Copies the save files into a folder of their own and loads the copies
// with the game's loaders, the game's own records kept aside meanwhile.
// Empty when both load; else what failed.
static std::string saves_loadable()
{
    std::string folder = std::string(save_folder());
    static std::string home;
    if (home.empty())
        home = make_temp_folder("soakcopy");
    std::string home_var = home.substr(0, home.size() - 1);
    std::string old_var = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", home_var.c_str(), 1);
    std::string copies = save_folder();
    std::string failed;
    for (const char* f : {"players.dat", "scores.dat"}) {
        std::vector<unsigned char> b = read_bytes(folder + f);
        if (b.size() != (strcmp(f, "players.dat") == 0 ? 88u : 128u))
            failed += std::string(f) + " holds " + std::to_string(b.size()) + " bytes; ";
        else if (!write_bytes(copies + f, b))
            failed += std::string("cannot copy ") + f + "; ";
    }
    if (failed.empty()) {
        player_record kept_players[player_slots];
        memcpy(kept_players, players, sizeof players);
        int kept_active = active_player;
        uint32_t kept = kept_word;
        bool kept_full = fullscreen_setting;
        score_entry kept_scores[score_rows];
        memcpy(kept_scores, high_scores, sizeof high_scores);
        if (load_players() != 0)
            failed += "players.dat does not load; ";
        if (load_scores() != 0)
            failed += "scores.dat does not load; ";
        memcpy(players, kept_players, sizeof players);
        active_player = kept_active;
        kept_word = kept;
        fullscreen_setting = kept_full;
        memcpy(high_scores, kept_scores, sizeof high_scores);
    }
    setenv("XDG_DATA_HOME", old_var.c_str(), 1);
    return failed;
}

// What runs while a screen is shown.
struct running {
    int tasks, tweens, systems, loops;
};

static int looping_sounds()
{
    int n = 0;
    for (int i = 0; i < sound_sources; i++) {
        ALuint src = sound_source(i);
        if (!src)
            continue;
        ALint state = 0, looping = 0;
        alGetSourcei(src, AL_SOURCE_STATE, &state);
        alGetSourcei(src, AL_LOOPING, &looping);
        n += state == AL_PLAYING && looping;
    }
    return n;
}

static running now_running()
{
    return {scheduled_count(), active_tween_count(), registered_systems(), looping_sounds()};
}

static void keep_max(running& m, const running& r)
{
    m.tasks = std::max(m.tasks, r.tasks);
    m.tweens = std::max(m.tweens, r.tweens);
    m.systems = std::max(m.systems, r.systems);
    m.loops = std::max(m.loops, r.loops);
}

// What a screen keeps running by itself: reached from a screen with
// nothing on it, the most that runs at any of a few moments once the
// arrival is past (the logo of the title and the credits blinks now and
// then, say).
// The results scenes differ with the lead the Race ended on.
static const int leads[] = {-100, -5, 5, 100};

static screen empty_screen = {};
static running own_running(screen* s)
{
    running m = {};
    bool results = s == &race_won_screen || s == &race_lost_screen;
    for (int lead : leads) {
        race_lead = lead;
        go_to(&empty_screen);
        go_to(s);
        step_seconds(3, 0.1);
        for (int i = 0; i < 24; i++) {
            keep_max(m, now_running());
            step_seconds(0.5, 0.1);
        }
        if (!results)
            break;
    }
    return m;
}

// ---- actions -----------------------------------------------------------------

struct figures {
    double game_seconds = 0;
    long actions = 0, clicks = 0, presses = 0, drags = 0, keys = 0, waits = 0, jumps = 0;
    long restarts = 0; // the player quit the game and it was started again
    std::map<std::string, long> reached;
};

struct player {
    std::mt19937 rng;
    figures fig;
    // What each screen keeps for itself (own_running; for the screens not
    // jumped to, what ran on their first arrival).
    std::map<screen*, running> own;
    screen* last_top = nullptr;
    std::vector<screen*> tour; // the places still to jump to this round
    double transition_since = -1; // hand-clock time the running change was first seen

    explicit player(unsigned seed) : rng(seed) {}

    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    int below(int n) { return (int)(rng() % (unsigned)n); }

    // The fast clock: frames of a tenth of a second.
    void wait(double seconds)
    {
        step_seconds(seconds, 0.1);
        fig.game_seconds += seconds;
    }

    // A shown widget the player may press: the full-screen box restarts
    // the whole game in another display mode and Quit ends it, so neither.
    widget* some_widget()
    {
        std::vector<widget*> w;
        for (widget* x : shown_widgets)
            if (x->clickable && x != &fullscreen_box && x != &title_quit)
                w.push_back(x);
        return w.empty() ? nullptr : w[below((int)w.size())];
    }

    std::string last_action; // what the player did last, and where

    void act()
    {
        int r = below(100);
        last_action = std::string(name_of(top_screen())) + ": " +
                      (r < 30 ? "widget" : r < 42 ? "press" : r < 60 ? "drag" : r < 75 ? "key" : r < 86 ? "wait" : "jump");
        if (r < 30) {
            if (widget* w = some_widget()) {
                click(w->x + uniform(0, 1) * w->w, w->y + uniform(0, 1) * w->h);
                fig.clicks++;
            }
        } else if (r < 42) {
            click(uniform(0, 480), uniform(0, 320), below(4) == 0 ? 1 : 0);
            fig.presses++;
        } else if (r < 60) {
            // A drag in small steps, as a hand does it, mostly along a
            // row or a column.
            float x = uniform(20, 460), y = uniform(20, 300);
            float dx = uniform(-200, 200), dy = uniform(-150, 150);
            if (below(3))
                (below(2) ? dx : dy) = 0;
            move_pointer(x, y);
            press_button();
            int n = 2 + below(8);
            for (int i = 1; i <= n; i++) {
                move_pointer(x + dx * i / n, y + dy * i / n);
                step(1, 0.05);
            }
            release_button();
            fig.drags++;
        } else if (r < 75) {
            static const int keys[] = {hkey_escape, hkey_enter, hkey_tab, hkey_backspace,
                                       hkey_left, hkey_right, hkey_up, hkey_down, hkey_f1};
            if (below(4) == 0) {
                send_char((unsigned)('a' + below(26)));
            } else {
                int k = keys[below(sizeof keys / sizeof keys[0])];
                last_action += " " + std::to_string(k);
                // Escape on the title ends the game, as Quit does.
                if (k == hkey_escape && top_screen() == &title_screen)
                    k = hkey_enter;
                send_key(k, hpress);
                step();
                send_key(k, hrelease);
            }
            fig.keys++;
        } else if (r < 86) {
            wait(below(8) == 0 ? uniform(5, 30) : uniform(0.1f, 3));
            fig.waits++;
        } else {
            // The places in turn, each round in a new order, so that even
            // a short run comes round to every one.
            // (Not while the game is paused: a paused game runs no screen
            // change, and the player's only ways out are the pause's own.)
            settle();
            if (!screen_transition_running() && top_screen() && (game_state & state_running)) {
                if (tour.empty()) {
                    for (const place& pl : places)
                        if (pl.jump)
                            tour.push_back(pl.s);
                    std::shuffle(tour.begin(), tour.end(), rng);
                }
                race_lead = leads[below(sizeof leads / sizeof leads[0])];
                replace_screen(tour.back());
                tour.pop_back();
                fig.jumps++;
                settle();
            }
        }
        step(1, 0.1);
        fig.game_seconds += 0.1;
        fig.actions++;
    }

    // The checks after an action; false once one has failed.
    bool check()
    {
        if (screen_transition_running()) {
            if (transition_since < 0)
                transition_since = harness_time();
            EXPECT_LT(harness_time() - transition_since, 10)
                << "a screen change never ends, on " << name_of(top_screen()) << ", action " << fig.actions;
            return !::testing::Test::HasFailure();
        }
        transition_since = -1;
        EXPECT_EQ(screen_count(), 1) << "on " << name_of(top_screen()) << " after action " << fig.actions;
        screen* top = top_screen();
        if (top != last_top) {
            const char* from = name_of(last_top);
            last_top = top;
            fig.reached[name_of(top)]++;
            // What the last action set off on its way out (a button's
            // blink, a tune fading) ends within moments; give it those,
            // with no input, before counting.
            wait(3);
            if (screen_transition_running() || top_screen() != top)
                return true;
            running now = now_running();
            auto it = own.find(top);
            if (it == own.end()) {
                own[top] = now;
            } else {
                const running& was = it->second;
                EXPECT_LE(now.tasks, was.tasks) << name_of(top) << " from " << from << ", action " << fig.actions;
                EXPECT_LE(now.tweens, was.tweens) << name_of(top) << " from " << from << ", action " << fig.actions;
                EXPECT_LE(now.systems, was.systems) << name_of(top) << " from " << from << ", action " << fig.actions;
                EXPECT_LE(now.loops, was.loops) << name_of(top) << " from " << from << ", action " << fig.actions;
            }
        }
        std::string saves = saves_loadable();
        EXPECT_EQ(saves, "") << "after action " << fig.actions;
        return !::testing::Test::HasFailure();
    }
};

// ---- test --------------------------------------------------------------------

static double soak_seconds()
{
    const char* s = getenv("QUORRIN_SOAK_SECONDS");
    return s ? atof(s) : 200;
}

static void open_soak_game()
{
    open_game(true);
    // Every mode open to the player: both challenges and the high scores.
    players[0].progress |= time_unlocked | moves_unlocked | scores_unlocked;
    save_players();
    replace_screen(&title_screen);
    settle();
}

TEST(Soak, ARandomPlayerBreaksNothingAnywhere)
{
    const char* seed_var = getenv("QUORRIN_SOAK_SEED");
    unsigned seed = seed_var ? (unsigned)atol(seed_var) : 20261218u;
    player p(seed);
    open_soak_game();
    for (const place& pl : places) {
        if (pl.jump)
            p.own[pl.s] = own_running(pl.s);
    }
    go_to(&title_screen);
    double goal = soak_seconds();
    while (p.fig.game_seconds < goal) {
        p.act();
        if (!top_screen() || quit_requested || restart_requested) {
            // The game ended (the last screen was left): start it again.
            printf("soak: the game ended after %s\n", p.last_action.c_str());
            EXPECT_FALSE(restart_requested) << "a restart was asked for";
            settle();
            harness_close();
            quit_requested = restart_requested = false;
            open_soak_game();
            p.last_top = nullptr;
            p.fig.restarts++;
            continue;
        }
        if (!p.check())
            break;
    }
    close_game();

    printf("soak: seed %u, %.0f s of game time, %ld actions (%ld widget clicks, %ld presses, "
           "%ld drags, %ld keys, %ld waits, %ld jumps), %ld restarts\n",
           seed, p.fig.game_seconds, p.fig.actions, p.fig.clicks, p.fig.presses, p.fig.drags,
           p.fig.keys, p.fig.waits, p.fig.jumps, p.fig.restarts);
    for (auto& [name, n] : p.fig.reached)
        printf("soak:   %-16s reached %ld times\n", name.c_str(), n);
    // Every screen the player can jump to came round (the short run is
    // long enough for that too).
    for (const place& pl : places) {
        if (pl.jump) {
            EXPECT_GT(p.fig.reached[pl.name], 0) << pl.name << " never reached";
        }
    }
}
