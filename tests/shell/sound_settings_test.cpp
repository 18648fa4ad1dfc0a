// The profile operations set the listener volume of the player who becomes
// active, on a real OpenAL Soft device (its null backend), through the hook
// start-up installs.
#include "audio/sound.h"
#include "savetest.h"
#include "shell/hooks.h"

#include <AL/al.h>

class ProfileSound : public SaveTest {
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        setenv("ALSOFT_DRIVERS", "null", 1);
        sound_available = true;
        ASSERT_EQ(init_sound(), 0);
        install_player_hooks();
    }
    void TearDown() override
    {
        shutdown_sound();
        SaveTest::TearDown();
    }
    static float gain()
    {
        ALfloat g = -1;
        alGetListenerf(AL_GAIN, &g);
        return g;
    }
};

TEST_F(ProfileSound, TheNewActivePlayersVolumeIsApplied)
{
    raw_record recs[4] = {};
    recs[0] = {1, 1, 0, 90, 0, 0, 0}; // sound off
    recs[1] = {1, 0, 0, 80, 0, 0, 0};
    recs[3] = {1, 0, 0, 20, 0, 0, 0};
    put("players.dat", players_bytes(0, recs, 0));
    ASSERT_EQ(load_players(), 0);
    alListenerf(AL_GAIN, 0.5f);

    ASSERT_EQ(switch_player(1), 0);
    EXPECT_FLOAT_EQ(gain(), 0.8f);
    ASSERT_EQ(switch_player(0), 0);
    EXPECT_FLOAT_EQ(gain(), 0.0f);
    ASSERT_EQ(erase_player(0), 0); // slot 1 takes over
    EXPECT_FLOAT_EQ(gain(), 0.8f);
    players[1].volume = 35;
    ASSERT_EQ(create_player(2), 0); // inherits 35 and applies it
    EXPECT_FLOAT_EQ(gain(), 0.35f);
    players[2].volume = 60;
    ASSERT_EQ(erase_player(2), 0); // slot 3 takes over
    EXPECT_FLOAT_EQ(gain(), 0.2f);
}
