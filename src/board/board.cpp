// The board record, its queries and the two moves (see board.h).
#include "board/board.h"

#include "core/fatal.h"

board* create_board(int n, bool has_blue, int theme)
{
    board* b = new board;
    b->n = n;
    b->has_blue = has_blue;
    b->theme = theme;
    b->ground.assign(n * n, 0);
    b->tiles.assign(n * n, 0);
    b->line.assign(n, 0);
    b->visited.assign(n * n, 0);
    b->scenery.assign(n * n, nullptr);
    b->line_scenery.assign(n, nullptr);
    b->route.reserve(n * n);
    return b;
}

void destroy_board(board* b)
{
    if (!b)
        return;
    for (scenery_item* item : b->scenery) {
        while (item) {
            scenery_item* next = item->next;
            delete item;
            item = next;
        }
    }
    delete b;
}

bool in_bounds(const board* b, int col, int row)
{
    return col >= 0 && col < b->n && row >= 0 && row < b->n;
}

int station_side(const board* b, cell c)
{
    int g = in_bounds(b, c.col, c.row) ? b->ground[cell_index(b, c)] : 0;
    if (c.col == 0 && (g & dir_left))
        return dir_left;
    if (c.col == b->n - 1 && (g & dir_right))
        return dir_right;
    if (c.row == 0 && (g & dir_down))
        return dir_down;
    if (c.row == b->n - 1 && (g & dir_up))
        return dir_up;
    fatal_error("Internal error: a station cell of the board has no station side.");
}

cell station_outside(const board* b, cell c)
{
    return step_cell(c, station_side(b, c));
}

// Both moves copy the line into the scratch buffers at the shifted places
// and back, so that tile values and scenery lists travel together. A line
// is n cells from first, stride apart: 1 along a row, n down a column.
static void rotate_line(board* b, int first, int stride, int k)
{
    int n = b->n;
    if (k == 0)
        return;
    if (k < 0)
        k += n;
    for (int i = 0; i < n; i++) {
        b->line[(i + k) % n] = b->tiles[first + i * stride];
        b->line_scenery[(i + k) % n] = b->scenery[first + i * stride];
    }
    for (int i = 0; i < n; i++) {
        b->tiles[first + i * stride] = b->line[i];
        b->scenery[first + i * stride] = b->line_scenery[i];
    }
}

void rotate_row(board* b, int row, int k)
{
    rotate_line(b, row * b->n, 1, k);
}

void rotate_column(board* b, int col, int k)
{
    rotate_line(b, col, b->n, k);
}

void move_line(board* b, bool is_row, int line, int k)
{
    if (is_row)
        rotate_row(b, line, k);
    else
        rotate_column(b, line, k);
}
