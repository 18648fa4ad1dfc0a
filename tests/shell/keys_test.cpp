// The GLFW 3 key codes mapped back to the game's codes (GLFW 2 numbering).
#include "shell/input.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

// Runs of keys are sampled at points: F1 to F25 take -2 to -26, so F12 is -(12 + 1) = -13, and
// keypad 0 to 9 take -46 to -55. The keys between are only counted, in EachCodeOnce.
TEST(KeyCodes, SpecialKeysMapToTheGameCodes)
{
    struct {
        int key, code;
    } cases[] = {
        {GLFW_KEY_ESCAPE, -1},       {GLFW_KEY_F1, -2},          {GLFW_KEY_F12, -13},
        {GLFW_KEY_F25, -26},         {GLFW_KEY_UP, -27},         {GLFW_KEY_DOWN, -28},
        {GLFW_KEY_LEFT, -29},        {GLFW_KEY_RIGHT, -30},      {GLFW_KEY_LEFT_SHIFT, -31},
        {GLFW_KEY_RIGHT_SHIFT, -32}, {GLFW_KEY_LEFT_CONTROL, -33}, {GLFW_KEY_RIGHT_CONTROL, -34},
        {GLFW_KEY_LEFT_ALT, -35},    {GLFW_KEY_RIGHT_ALT, -36},  {GLFW_KEY_TAB, -37},
        {GLFW_KEY_ENTER, -38},       {GLFW_KEY_BACKSPACE, -39},  {GLFW_KEY_INSERT, -40},
        {GLFW_KEY_DELETE, -41},      {GLFW_KEY_PAGE_UP, -42},    {GLFW_KEY_PAGE_DOWN, -43},
        {GLFW_KEY_HOME, -44},        {GLFW_KEY_END, -45},        {GLFW_KEY_KP_0, -46},
        {GLFW_KEY_KP_9, -55},        {GLFW_KEY_KP_DIVIDE, -56},  {GLFW_KEY_KP_MULTIPLY, -57},
        {GLFW_KEY_KP_SUBTRACT, -58}, {GLFW_KEY_KP_ADD, -59},     {GLFW_KEY_KP_DECIMAL, -60},
        {GLFW_KEY_KP_EQUAL, -61},    {GLFW_KEY_KP_ENTER, -62},   {GLFW_KEY_NUM_LOCK, -63},
        {GLFW_KEY_CAPS_LOCK, -64},   {GLFW_KEY_SCROLL_LOCK, -65}, {GLFW_KEY_PAUSE, -66},
        {GLFW_KEY_LEFT_SUPER, -67},  {GLFW_KEY_RIGHT_SUPER, -68}, {GLFW_KEY_MENU, -69},
    };
    for (auto& c : cases)
        EXPECT_EQ(special_key_code(c.key), c.code) << "GLFW key " << c.key;
}

// Zero can mean "no code" because the real codes are all negative. GLFW_KEY_UNKNOWN is -1, so the
// lookup must also accept a key below zero.
TEST(KeyCodes, OrdinaryAndUnknownKeysHaveNoCode)
{
    // Letters, digits and space arrive as characters; Print Screen and
    // unknown keys were never special keys.
    for (int key : {GLFW_KEY_A, GLFW_KEY_Z, GLFW_KEY_0, GLFW_KEY_SPACE, GLFW_KEY_PRINT_SCREEN,
                    GLFW_KEY_WORLD_1, GLFW_KEY_UNKNOWN})
        EXPECT_EQ(special_key_code(key), 0) << "GLFW key " << key;
}

// Every code from -1 to -69 comes from exactly one key.
TEST(KeyCodes, EachCodeOnce)
{
    // Indexed by the negated code: -69 lands in seen[69], hence 70 entries, and seen[0] stays
    // unused.
    int seen[70] = {};
    // GLFW_KEY_LAST is itself a key (the menu key), so the loop includes it.
    for (int key = 0; key <= GLFW_KEY_LAST; key++) {
        int code = special_key_code(key);
        if (code != 0) {
            // ASSERT rather than EXPECT: a code out of range must end the test before it indexes
            // outside seen.
            ASSERT_GE(code, -69);
            ASSERT_LE(code, -1);
            seen[-code]++;
        }
    }
    // A count of 0 means no key gives the code, 2 that two keys share it.
    for (int c = 1; c <= 69; c++)
        EXPECT_EQ(seen[c], 1) << "code " << -c;
}
