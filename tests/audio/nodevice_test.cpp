// No sound device at all (OpenAL Soft with no backend, so alcOpenDevice
// fails): an ordinary case. Start-up shows the 5-second notice once, the
// sound step loads nothing and shows nothing more, and every sound call
// after it does nothing.

#include "audio/sound.h"
#include "audio/tunes.h"
#include "save/players.h"
#include "sched/sched.h"

#include "audiokit.h"

#include <gtest/gtest.h>

namespace {

TEST(NoDevice, GameGoesOnSilentlyWithOneNotice)
{
    if (!use_backend("none"))
        GTEST_SKIP() << "another OpenAL backend is in use in this process; run through ctest";
    sound_available = true;
    EXPECT_EQ(init_sound(), -3);
    shutdown_sound();

    testing::internal::CaptureStderr();
    start_sound();
    std::string data = make_tone_folder("nodevice");
    ASSERT_FALSE(data.empty());
    load_sounds(data);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sound_available);
    EXPECT_EQ(count_of(err, init_notice), 1) << err;
    EXPECT_EQ(count_of(err, files_notice), 0) << err;

    for (int slot = 0; slot < sound_slots; slot++)
        EXPECT_EQ(sound(slot), nullptr) << slot;
    EXPECT_EQ(sound_source(0), 0u);
    soundrec loose;
    play(&loose);
    set_gain(&loose, 0.5f);
    pause(&loose);
    EXPECT_EQ(loose.source, -1);
    EXPECT_FLOAT_EQ(loose.gain, 1.0f);
    player_record p = {};
    p.volume = 60;
    apply_sound_settings(p.sound_off, p.volume);
    int pos = title_tune_pos;
    title_click();
    EXPECT_EQ(title_tune_pos, pos + 1);
    start_puzzle_tune();
    EXPECT_GE(next_puzzle_note(), snd_first_note);

    // Shutdown in its order, twice over (a restart runs it again).
    for (int i = 0; i < 2; i++) {
        stop_all();
        free_sounds();
        shutdown_sound();
    }
    clear_scheduler();   // the notice's hider
}

} // namespace
