// The hint's search on boards made by hand: the length of the shortest
// solution and its first move, a reach too short for it, a board already
// solved, and a search told to stop. (tests/generator holds its check
// against a breadth-first search on the generator's boards.)
#include "fixtures.h"

#include "board/solve.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

// A straight track along the middle row of a 3 x 3 board whose three
// straights lie in row 0: each column must come up one cell.
board* straights_below()
{
    board* b = text_board(3, "   " "---" "   ", "---" "   " "   ");
    b->start1 = {0, 1};
    b->end1 = {2, 1};
    b->ground[cell_index(b, b->start1)] |= dir_left;
    b->ground[cell_index(b, b->end1)] |= dir_right;
    b->tiles[0] |= dir_left;
    b->tiles[2] |= dir_right;
    return b;
}

TEST(HintSearch, AnswersWithinReachSolvedAndStopped)
{
    board* b = straights_below();
    line_move first = {false, -1, 0};
    EXPECT_EQ(find_hint(b, hint_reach, &first), 3);
    EXPECT_FALSE(first.is_row);
    EXPECT_EQ(first.k, 1) << "a column up";
    EXPECT_EQ(find_hint(b, 2, &first), hint_too_far) << "three moves are beyond a reach of two";

    for (int col = 0; col < 3; col++)
        rotate_column(b, col, 1);
    EXPECT_EQ(find_hint(b, hint_reach, &first), hint_solved);
    destroy_board(b);

    // Told to stop, the search gives up before its answer on a board whose
    // search would take long.
    board* far = text_board(5, "     " "     " "-----" "     " "     ", "-----" "     " "     " "     " "     ");
    far->start1 = {0, 2};
    far->end1 = {4, 2};
    far->ground[cell_index(far, far->start1)] |= dir_left;
    far->ground[cell_index(far, far->end1)] |= dir_right;
    std::atomic<bool> stop{true};
    EXPECT_EQ(find_hint(far, hint_reach, &first, &stop), hint_stopped);
    destroy_board(far);
}

// A straight track across row 2 of an n x n board whose straight for
// column `col` lies in row 0, the other straights in place: that column
// must come up two cells (or go down n - 2).
board* column_two_below(int n, int col)
{
    std::string ground(n * n, ' '), tiles(n * n, ' ');
    for (int c = 0; c < n; c++) {
        ground[2 * n + c] = '-';
        tiles[(c == col ? 0 : 2) * n + c] = '-';
    }
    board* b = text_board(n, ground.c_str(), tiles.c_str());
    b->start1 = {0, 2};
    b->end1 = {n - 1, 2};
    b->ground[cell_index(b, b->start1)] |= dir_left;
    b->ground[cell_index(b, b->end1)] |= dir_right;
    b->tiles[cell_index(b, {0, col == 0 ? 0 : 2})] |= dir_left;
    b->tiles[cell_index(b, {n - 1, col == n - 1 ? 0 : 2})] |= dir_right;
    return b;
}

TEST(HintSearch, TwoCellsOfOneLineAreTwoMovesTheShorterWay)
{
    // On 5 x 5 up is the shorter way (two against three); on 4 x 4 both
    // ways are two moves, and up is the one given.
    for (int n : {4, 5}) {
        SCOPED_TRACE(n);
        board* b = column_two_below(n, 2);
        line_move first = {true, -1, 0};
        EXPECT_EQ(find_hint(b, hint_reach, &first), 2);
        EXPECT_FALSE(first.is_row);
        EXPECT_EQ(first.line, 2);
        EXPECT_EQ(first.k, 1);
        destroy_board(b);
    }
}

// A straight track across row 2 of a 4 x 4 board: the straights of
// columns 0 to 2 lie two cells above it, column 3's one cell. Every column
// must move on its own, so seven moves is the shortest: one more than the
// six a player is told the hint sees.
TEST(HintSearch, SevenMovesAreTooFarToSee)
{
    board* b = text_board(4, "    " "    " "----" "    ", "--- " "   -" "    " "    ");
    b->start1 = {0, 2};
    b->end1 = {3, 2};
    b->ground[cell_index(b, b->start1)] |= dir_left;
    b->ground[cell_index(b, b->end1)] |= dir_right;
    b->tiles[cell_index(b, {0, 0})] |= dir_left;
    b->tiles[cell_index(b, {3, 1})] |= dir_right;
    line_move first = {false, -1, 0};
    EXPECT_EQ(find_hint(b, 7, &first), 7) << "the board is seven moves from joined";
    EXPECT_EQ(find_hint(b, hint_reach, &first), hint_too_far);
    destroy_board(b);
}

} // namespace
