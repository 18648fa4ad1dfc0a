// The board view tests' fixture: the whole game started on the play
// kit's test mode with the game's pictures, at 480 x 320 with 48-unit
// cells, a board put on screen as a fresh unsolved one, and frames read
// back (QUORRIN_SHOTS=folder writes each checked frame there).
#pragma once

#include <gtest/gtest.h>

#include "play_kit.h"
#include "testkit.h"

#include "board/play_globals.h"
#include "boardview/view.h"
#include "core/state.h"
#include "gfx/vres.h"
#include "play/play.h"

#include <cstdlib>
#include <filesystem>
#include <string>

class BoardView : public ::testing::Test {
protected:
    bool opened = false;
    void SetUp() override
    {
        if (!std::filesystem::exists(std::string(binary_dir()) + "/img/tiles.png"))
            GTEST_SKIP() << "the game's pictures are not built";
        open_play(true);
        opened = true;
        ASSERT_EQ(virtual_width, 480);
        ASSERT_EQ(virtual_height, 320);
        ASSERT_EQ(cell_size(), 48);
    }
    void TearDown() override
    {
        if (opened)
            close_play();
    }
    // Puts b on screen as a fresh, unsolved board; the test owns it.
    void show(board* b)
    {
        show_fresh_board(b);
    }
    frame look(const char* name)
    {
        frame f = grab_frame();
        if (const char* dir = getenv("QUORRIN_SHOTS"))
            save_png(f, std::string(dir) + "/" + name + ".png");
        return f;
    }
};
