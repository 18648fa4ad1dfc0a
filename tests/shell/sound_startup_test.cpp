// Start-up and shutdown as the game runs them (the harness's full start-up):
// on OpenAL Soft's null device every sound loaded, the active player's
// volume on the listener, the widget hooks installed and later removed;
// with no device at all the notice for its five seconds, and silence.

#include "audio/sound.h"
#include "audio/tunes.h"
#include "core/state.h"
#include "save/players.h"
#include "shell/hooks.h"
#include "shell/loop.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "ui/notice.h"
#include "ui/screen.h"
#include "ui/widget.h"
#include "ui/widget_layer.h"

#include "audiokit.h"
#include "harness.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

TEST(StartUpSound, LoadsEverythingAndInstallsTheHooks)
{
    if (!use_backend("null"))
        GTEST_SKIP() << "another OpenAL backend is in use in this process; run through ctest";
    sound_available = true;
    harness_open(true);
    ASSERT_TRUE(sound_available);
    for (int slot = 0; slot < 28; slot++)
        ASSERT_NE(sound(slot), nullptr) << slot;

    const player_record& p = *current_player();
    ALfloat gain = -1;
    alGetListenerf(AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, p.sound_off ? 0.0f : p.volume / 100.0f);

    EXPECT_EQ(click_hook, &title_click);
    EXPECT_EQ(enter_hook, &widget_enter);
    EXPECT_EQ(leave_hook, &set_arrow_cursor);

    // Entering a widget plays the click sound at its gain.
    enter_hook();
    soundrec* c = sound(snd_click);
    ASSERT_GE(c->source, 0);
    ALint buffer = 0;
    alGetSourcei(sound_source(c->source), AL_BUFFER, &buffer);
    EXPECT_EQ(ALuint(buffer), c->buffer);
    ALfloat source_gain = -1;
    alGetSourcef(sound_source(c->source), AL_GAIN, &source_gain);
    EXPECT_FLOAT_EQ(source_gain, 0.5f);
    leave_hook();

    // A click plays the title tune's next note.
    int pos = title_tune_pos;
    click_hook();
    soundrec* note = sound(note_slot(title_tune[pos]));
    EXPECT_GE(note->source, 0);
    EXPECT_EQ(title_tune_pos, (pos + 1) % title_tune_length);

    harness_close();
    EXPECT_EQ(click_hook, nullptr);
    EXPECT_EQ(enter_hook, nullptr);
    EXPECT_EQ(leave_hook, nullptr);
    EXPECT_EQ(sound_source(0), 0u);
}

// Real clicks on a real button go through the click hook: 37 of them play
// the whole title tune and then its first note again, each on the source
// it took; the pointer entering the button plays the click sound.
TEST(StartUpSound, ButtonClicksPlayTheTitleTuneAndWrap)
{
    if (!use_backend("null"))
        GTEST_SKIP() << "another OpenAL backend is in use in this process; run through ctest";
    static screen blank = {};
    sound_available = true;
    harness_open(true, &blank);
    step_seconds(1.0);   // the fade-in, while input is detached

    button b("Play", 100, 100, 120, true);
    b.show();
    float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    move_pointer(10, 10);
    move_pointer(cx, cy);
    EXPECT_GE(sound(snd_click)->source, 0);

    title_tune_pos = 0;
    for (int k = 0; k <= title_tune_length; k++) {
        click(cx, cy);
        step();
        soundrec* note = sound(note_slot(title_tune[k % title_tune_length]));
        ASSERT_GE(note->source, 0) << "click " << k + 1;
        ALint buffer = 0;
        alGetSourcei(sound_source(note->source), AL_BUFFER, &buffer);
        EXPECT_EQ(ALuint(buffer), note->buffer) << "click " << k + 1;
    }
    EXPECT_EQ(title_tune_pos, 1);
    b.hide();
    harness_close();
}

TEST(StartUpSound, WithoutADeviceTheNoticeShowsForFiveSeconds)
{
    if (!use_backend("none"))
        GTEST_SKIP() << "another OpenAL backend is in use in this process; run through ctest";
    sound_available = true;
    harness_open(true);
    EXPECT_FALSE(sound_available);
    msg& notice = notice_label();
    EXPECT_EQ(notice.text, init_notice);
    EXPECT_TRUE(is_shown(&notice));
    for (int slot = 0; slot < 28; slot++)
        EXPECT_EQ(sound(slot), nullptr) << slot;
    enter_hook();
    click_hook();
    step_seconds(4.8);
    EXPECT_TRUE(is_shown(&notice));
    step_seconds(0.4);
    EXPECT_FALSE(is_shown(&notice));
    harness_close();
}

// A device that failed at one start-up is tried again at the next: the
// restart after a change of display opens it once it can open. The wave
// backend cannot open its device while the folder of its file is missing.
TEST(StartUpSound, ARestartTriesTheDeviceAgain)
{
    std::string later = make_temp_folder("restartdevice") + "later/";
    if (!use_backend("wave", later + "heard.wav"))
        GTEST_SKIP() << "another OpenAL backend is in use in this process; run through ctest";
    setenv("ALSOFT_DRIVERS", "wave", 1); // not the harness's null device
    harness_open(true);
    ASSERT_FALSE(sound_available) << "the device opened without its folder";
    EXPECT_EQ(notice_label().text, init_notice);

    ASSERT_EQ(mkdir(later.c_str(), 0700), 0);
    restart_requested = true;
    shut_down_game();
    ASSERT_EQ(start_game(), 0);
    begin_frames();
    EXPECT_TRUE(sound_available);
    for (int slot = 0; slot < 28; slot++)
        EXPECT_NE(sound(slot), nullptr) << slot;
    play(sound(snd_click));
    ASSERT_NE(sound(snd_click), nullptr);
    EXPECT_GE(sound(snd_click)->source, 0);
    EXPECT_FALSE(read_bytes(later + "heard.wav").empty()) << "the device was not opened";
    harness_close();
}

} // namespace
