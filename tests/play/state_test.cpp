// The request for a new puzzle: the mode's values as the mode wrote them,
// and the active player's difficulty and bonuses as they stand now.
#include "play_kit.h"

#include "play/state.h"
#include "save/players.h"

#include <gtest/gtest.h>

TEST(PlayState, RequestCarriesTheModeAndTheActivePlayer)
{
    struct request_case {
        int mode, features, difficulty;
        int32_t progress;
        float moves_left;
        bool blue_seen, flowers_seen;
    };
    const int32_t solved_five = 5 << practice_solved_shift;
    const request_case cases[] = {
        {mode_race, 0, 0, 0, 0, false, false},
        {mode_practice, feature_branch | feature_blue, 3, blue_bonus_seen, 0, true, false},
        {mode_time_challenge, 7, 4, flower_bonus_seen | race_hint_done, 0, false, true},
        {mode_move_challenge, 7, 2, blue_bonus_seen | flower_bonus_seen | solved_five, 17.5f, true, true},
        // Every other flag, and Practice puzzles solved: no bonus seen.
        {mode_none, 0, 1, (progress_flag_bits & ~(blue_bonus_seen | flower_bonus_seen)) | solved_five, 0, false, false},
    };
    const int saved_mode = mode_id, saved_features = features;
    const float saved_moves = moves_left;
    for (const request_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", progress " << c.progress);
        player_scope who(c.difficulty, c.progress);
        mode_id = c.mode;
        features = c.features;
        moves_left = c.moves_left;
        const puzzle_request r = current_request();
        EXPECT_EQ(r.mode, c.mode);
        EXPECT_EQ(r.features, c.features);
        EXPECT_EQ(r.difficulty, c.difficulty);
        EXPECT_EQ(r.blue_seen, c.blue_seen);
        EXPECT_EQ(r.flowers_seen, c.flowers_seen);
        EXPECT_FLOAT_EQ(r.moves_left, c.moves_left);
    }
    mode_id = saved_mode;
    features = saved_features;
    moves_left = saved_moves;
}
