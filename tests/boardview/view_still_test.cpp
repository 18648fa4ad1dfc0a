// The board's still layer kept in a texture, read back in the real window
// with the game's own pictures: every frame drawn from the copy, and the
// frame that makes it, has the very bytes of the same picture drawn layer
// by layer, whatever changed since the copy was made (a line dragged on,
// another line, a settled move, the board or the stations fading, the
// blue link, the flowers, the train, the backdrop, the scenery; copied by
// framebuffer blits and by OpenGL 1.1's means), while a
// fade runs, and with the line dragged by the mouse through the real frames.
// QUORRIN_SHOTS=folder writes each checked frame there.
#include <gtest/gtest.h>

#include "core/state.h"
#include "fixtures.h"
#include "play_kit.h"
#include "testkit.h"

#include "board/play_globals.h"
#include "boardview/view.h"
#include "core/random.h"
#include "gfx/vres.h"
#include "play/play.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

class StillLayer : public ::testing::Test {
protected:
    bool opened = false;
    board* b = nullptr;
    void SetUp() override
    {
        if (!std::filesystem::exists(std::string(binary_dir()) + "/img/tiles.png"))
            GTEST_SKIP() << "the game's pictures are not built";
        open_play(true);
        opened = true;
        // Land with track, water with banks, a flower at home on its
        // square and one away, both pairs of stations, and scenery.
        b = station_board(4, "----" "| + " "+  |" "-++-", "-|--" "+-+ " "| -+" "--+-", {0, 0},
                          dir_left, {3, 0}, dir_right);
        add_blue_stations(b, {0, 3}, dir_left, {3, 3}, dir_right);
        b->ground[2 * 4 + 1] |= colour_red << 16;
        b->tiles[2 * 4 + 1] = colour_red << 16;
        b->tiles[1 * 4 + 3] = colour_red << 16;
        game_srand(3);
        dress_scenery(b);
        // A conifer standing at the top of every cell of rows 2 and 3,
        // reaching into the row above or above the board: drawn with its
        // row when that is dragged.
        for (int cell = 2 * 4; cell < 4 * 4; cell++) {
            scenery_item* tree = new scenery_item;
            tree->x = 0.5f;
            tree->y = 0.95f;
            tree->scale = 20 / 48.0f;
            tree->kind = 3;
            tree->next = b->scenery[cell];
            b->scenery[cell] = tree;
        }
        b->route = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
        show_fresh_board(b);
        keep_still_layer = true;
    }
    void TearDown() override
    {
        keep_still_layer = true;
        if (opened)
            close_play();
    }
};

// The picture as it stands drawn layer by layer, every layer.
static frame plain_frame()
{
    keep_still_layer = false;
    frame f = grab_frame();
    keep_still_layer = true;
    return f;
}

TEST_F(StillLayer, FramesFromTheCopyAreThePictureDrawnLayerByLayer)
{
    struct change {
        const char* what;
        std::function<void(board*)> apply;
    } changes[] = {
        {"at rest", [](board*) {}},
        {"row 1 pressed, highlighted", [](board*) {
             drag.state = 1;
             drag.row = 1;
             drag.col = 1;
             drag.row_alpha = drag.col_alpha = 1;
         }},
        {"row 1 dragged 1.4 cells", [](board*) {
             drag.state = 2;
             drag.col = -1;
             drag.row_offset = 1.4f;
             drag.row_alpha = 0.6f;
         }},
        {"row 1 dragged on to -0.3", [](board*) { drag.row_offset = -0.3f; }},
        {"row 2, its trees above it", [](board*) {
             drag.row = 2;
             drag.row_offset = 0.7f;
         }},
        {"the top row, its trees above the board", [](board*) {
             drag.row = 3;
             drag.row_offset = -1.2f;
         }},
        {"column 3 dragged -2.6 cells", [](board*) {
             drag.row = -1;
             drag.col = 3;
             drag.col_offset = -2.6f;
             drag.col_alpha = 0.8f;
         }},
        {"the drag let go", [](board*) { reset_drag(); }},
        {"a move made", [](board* b) { move_line(b, false, 3, -3); }},
        {"the board half faded", [](board*) { board_opacity = 0.5f; }},
        {"the stations fading", [](board*) {
             board_opacity = 1;
             solved_highlight = 0.3f;
         }},
        {"the blue stations joined", [](board*) { blue_link = true; }},
        {"the flowers turned", [](board*) {
             flower_spin = 30;
             flower_scale = 1.3f;
         }},
        {"the train riding", [](board*) {
             game_state = state_solved;
             solution_step = 2;
             solution_glow = 1;
         }},
        {"the backdrop moved", [](board*) { background_picture.centre.x += 40; }},
        {"a tree moved", [](board* b) {
             for (scenery_item* first : b->scenery)
                 if (first) {
                     first->x += 0.1f;
                     break;
                 }
         }},
    };
    // By framebuffer blits, and by OpenGL 1.1's texture copy and quad.
    ASSERT_TRUE(blit_still_layer) << "no framebuffer objects here";
    for (bool blit : {true, false}) {
        blit_still_layer = blit;
        for (const change& c : changes) {
            c.apply(b);
            if (const char* dir = getenv("QUORRIN_SHOTS"))
                save_png(plain_frame(), std::string(dir) + "/still_" + c.what + ".png");
            EXPECT_EQ(still_copy_mismatch(), "") << c.what << (blit ? ", by blits" : ", by a quad");
        }
    }
}

// A fade changes the picture every frame: each frame is drawn afresh, and
// none of them is an old copy.
TEST_F(StillLayer, AFadingBoardIsDrawnAfreshEveryFrame)
{
    EXPECT_EQ(still_copy_mismatch(), "") << "before the fade";
    for (int i = 1; i <= 4; i++) {
        board_opacity = 1 - 0.2f * i;
        frame f = grab_frame();
        EXPECT_FALSE(still_layer_copied()) << "opacity " << board_opacity;
        EXPECT_TRUE(f.pixels == plain_frame().pixels) << "opacity " << board_opacity;
    }
}

// Row 1 dragged with the mouse through the main loop's own frames, held
// mid-drag, then let go and settled.
TEST_F(StillLayer, ARowDraggedByTheMouseAndSettled)
{
    step();
    move_pointer(cell_x(0.5f), cell_y(1.5f));
    press_button();
    step();
    for (float x = 0.6f; x <= 1.9f; x += 0.1f) {
        move_pointer(cell_x(x), cell_y(1.5f));
        step();
    }
    ASSERT_EQ(drag.state, 2);
    ASSERT_EQ(drag.row, 1);
    EXPECT_EQ(still_copy_mismatch(), "") << "mid-drag";
    release_button();
    for (int i = 0; i < 120; i++)
        step();
    ASSERT_EQ(drag.state, 0);
    EXPECT_EQ(still_copy_mismatch(), "") << "settled";
}
