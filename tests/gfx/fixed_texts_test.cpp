// Every fixed text of the game that stands on one line in its label or
// button, measured with the game's own font at the label's scale, must fit
// the label's width less its 8 units of padding.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "drawing.h"
#include "gfx/font.h"
#include "testkit.h"

struct fixed_text {
    const char* text;
    float scale; // labels without a scale of their own use 0.5
    float width;
};

static const fixed_text texts[] = {
    // title screen and credits
    {"Begin!", 0.8f, 128}, {"Continue", 0.8f, 128}, {"Play!", 0.8f, 128},
    {"Players", 0.5f, 116}, {"Options", 0.5f, 116}, {"High Scores", 0.5f, 116}, {"Quit", 0.5f, 116},
    {"Credits", 1, 256}, {"Quorrin", 0.8f, 352}, {"is a game by", 0.5f, 352},
    {"Orlan Quess", 0.8f, 352}, {"at", 0.5f, 352}, {"Back", 0.5f, 108},
    // play menu
    {"PLAY!", 1, 256}, {"Race", 0.5f, 142}, {"Practice", 0.5f, 142},
    {"Time Challenge", 0.5f, 142}, {"Move Challenge", 0.5f, 142},
    {"Race the car to ORMELUNE!", 0.5f, 352}, {"Perfect your track-building skills.", 0.5f, 352},
    {"How far can you get in 5 minutes?", 0.5f, 352}, {"How far can you get with 60 moves?", 0.5f, 352},
    {"The active player is ", 0.36f, 148}, {"Switch", 0.36f, 64}, {"Back", 0.5f, 64},
    // play screen
    {"- PAUSED -", 0.5f, 128}, {"Resume", 0.5f, 128}, {"Quit", 0.5f, 128},
    {"Skip", 0.5f, 64}, {"Pause", 0.5f, 64}, {"Quit", 0.5f, 64},
    // race results and the unlock screen
    {"CONGRATULATIONS!", 0.5f, 480}, {"CATASTROPHE!", 0.5f, 480}, {"Done", 0.5f, 64}, {"OK", 0.5f, 108},
    // player screens
    {"Players", 1, 256}, {"The active player is ", 0.5f, 256}, {"Switch players:", 0.5f, 280},
    {"Add player", 0.5f, 128}, {"Erase player", 0.5f, 128}, {"Done", 0.5f, 128},
    {"Create Player", 1, 256}, {"Please choose a profile icon:", 0.5f, 280},
    {"Cancel", 0.5f, 128}, {"OK", 0.5f, 128},
    {"Erase Player", 1, 256}, {"Please choose a player to erase:", 0.5f, 320},
    // options
    {"Options", 1, 256}, {"Difficulty:", 0.5f, 108}, {"Easier", 0.5f, 64}, {"Harder", 0.5f, 108},
    {"Sound:", 0.5f, 108}, {"Off", 0.5f, 32}, {"On", 0.5f, 32}, {"Volume:", 0.5f, 76},
    {"Graphics:", 0.5f, 108}, {"Fullscreen", 0.5f, 124}, {"Done", 0.5f, 108},
    // high scores (widest date and a ten-digit score)
    {"High Scores", 1, 352}, {"New Record!", 1, 352}, {"New High Score!", 1, 352},
    {"Score", 0.5f, 128}, {"Date", 0.5f, 128}, {"Yours:", 0.5f, 128},
    {"12-31-2026", 0.5f, 128}, {"4294967295", 0.5f, 128}, {"Reset", 0.5f, 108},
};

class FixedTexts : public ::testing::Test {
protected:
    std::string fnt = std::string(binary_dir()) + "/img/bigfont.fnt";
    bool opened = false;
    void SetUp() override
    {
        if (!std::filesystem::exists(fnt))
            MISSING("the game's font is not built: " + fnt);
        open_drawing_window();
        opened = true;
    }
    void TearDown() override
    {
        font_scale = 1;
        free_fonts();
        if (opened)
            close_drawing_window();
    }
};

TEST_F(FixedTexts, FitTheirLabels)
{
    int id = load_font(fnt.c_str());
    ASSERT_GE(id, 0);
    for (const fixed_text& t : texts) {
        font_scale = t.scale;
        float w = measure_text(id, t.text, (int)strlen(t.text));
        EXPECT_GT(w, 0) << t.text;
        EXPECT_LE(w, t.width - 8) << '"' << t.text << "\" at " << t.scale << " in " << t.width;
    }
}
