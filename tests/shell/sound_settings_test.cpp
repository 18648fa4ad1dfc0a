// The profile operations set the listener volume of the player who becomes
// active, on a real OpenAL Soft device (its null backend), through the hook
// start-up installs; and the sound switch as players.dat holds it, whatever
// its byte.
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

// The sound switch as players.dat holds it, through the real loader and the
// settings start-up applies: any byte but 0 means the player switched sound
// off, and the byte is written back as it was read. A free slot's byte is
// wiped with the rest of the slot.
TEST_F(ProfileSound, AnySoundByteButZeroMeansOff)
{
    struct sound_case {
        uint8_t in_use, byte;
        float gain;
        uint8_t kept;
    };
    const sound_case cases[] = {
        {1, 0, 0.8f, 0}, {1, 1, 0, 1}, {1, 2, 0, 2}, {1, 0x80, 0, 0x80}, {1, 0xff, 0, 0xff},
        {0, 2, 0.5f, 0},
    };
    for (const sound_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "in use " << (int)c.in_use << ", byte " << (int)c.byte);
        raw_record recs[4] = {};
        recs[2] = {c.in_use, c.byte, 0, 80, 0, 0, 0};
        put("players.dat", players_bytes(2, recs, 0));
        ASSERT_EQ(load_players(), 0);
        alListenerf(AL_GAIN, 0.3f);
        apply_player_sound(*current_player());
        EXPECT_FLOAT_EQ(gain(), c.gain) << "at start-up";
        alListenerf(AL_GAIN, 0.3f);
        ASSERT_EQ(switch_player(2), 0);
        EXPECT_FLOAT_EQ(gain(), c.gain) << "switching to the player";
        bytes file = get("players.dat");
        ASSERT_EQ(file.size(), 88u);
        EXPECT_EQ(file[4 + 2 * 20 + 1], c.kept) << "the byte as saved";
    }
}
