// What a screen leaves behind: every screen of the game is entered from a
// blank one, played a little, and left again; afterwards no tween, timed
// task, particle system or sound of its own may still be running, and the
// mode screens have given their board back.
#include <gtest/gtest.h>

#include "core/state.h"
#include "modes_kit.h"
#include "results_kit.h"
#include "screen_steps.h"

#include "audio/sound.h"
#include "board/play_globals.h"
#include "menus/credits.h"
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
#include "sched/sched.h"
#include "tween/tween.h"
#include "ui/screen.h"

#include <AL/al.h>

#include <functional>

namespace {

// The pool's sources that are playing now.
int playing_sources()
{
    int n = 0;
    for (int i = 0; i < sound_sources; i++) {
        ALint state = 0;
        alGetSourcei(sound_source(i), AL_SOURCE_STATE, &state);
        n += state == AL_PLAYING;
    }
    return n;
}

// A move on the board on screen, as a hand makes it.
void a_move()
{
    if (current_board)
        drag_line(true, 0, 1);
}

struct leaving_case {
    const char* name;
    screen* s;
    double seconds;               // played for this long after the enter
    std::function<void()> before; // what the screen needs set up, or nothing
    std::function<void()> play;   // what the player does there, or nothing
};

class Leaving : public ::testing::Test {
protected:
    void TearDown() override { close_game(); }
};

TEST_F(Leaving, EveryScreenLeavesNothingOfItsOwnRunning)
{
    const leaving_case cases[] = {
        {"title", &title_screen, 8, nullptr, nullptr},
        {"credits", &credits_screen, 8, nullptr, nullptr},
        {"play menu", &playmenu_screen, 2, nullptr, nullptr},
        {"options", &options_screen, 2, nullptr, nullptr},
        {"high scores", &scores_screen, 2, nullptr, nullptr},
        {"players", &players_screen, 1, nullptr, nullptr},
        {"create player", &create_player_screen, 1, nullptr, nullptr},
        {"erase player", &erase_player_screen, 1, nullptr, nullptr},
        {"unlock", &unlock_screen, 2, [] { show_unlock(race_unlock); }, nullptr},
        {"tutorial", &tutorial_screen, 3, nullptr, a_move},
        {"practice", &practice_screen, 3, nullptr, a_move},
        {"race", &race_screen, 4, nullptr, a_move},
        {"time challenge", &time_challenge_screen, 3, nullptr, a_move},
        {"move challenge", &move_challenge_screen, 3, nullptr, a_move},
        // Fireworks and the starry night; rain and lightning.
        {"race won", &race_won_screen, 11, [] { race_lead = 40; }, nullptr},
        {"race lost", &race_lost_screen, 6, [] { race_lead = 0; }, nullptr},
    };
    open_game();
    for (const leaving_case& c : cases) {
        SCOPED_TRACE(c.name);
        go_to(&blank_screen);
        ASSERT_TRUE(wait_wall([] { return playing_sources() == 0; }, 5));
        const int tasks = scheduled_count(), tweens = active_tween_count();

        if (c.before)
            c.before();
        if (c.s == &unlock_screen)
            settle(); // show_unlock went there itself
        else
            go_to(c.s);
        ASSERT_EQ(top_screen(), c.s);
        if (c.play)
            c.play();
        step_seconds(c.seconds);

        go_to(&blank_screen);
        // Scene sounds fade out over half a second when their screen goes.
        step_seconds(1);
        EXPECT_EQ(scheduled_count(), tasks) << "a task is still queued";
        EXPECT_EQ(active_tween_count(), tweens) << "a tween still runs";
        EXPECT_EQ(registered_systems(), 0) << "a particle system still runs";
        EXPECT_EQ(current_board, nullptr);
        // Short sounds the player set off may end on their own, in real
        // time; nothing may play on beyond that.
        EXPECT_TRUE(wait_wall([] { return playing_sources() == 0; }, 5)) << "a sound plays on";
    }
}

} // namespace
