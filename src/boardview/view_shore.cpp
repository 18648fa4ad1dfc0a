// The board's shorelines and its outline (described in view.h).
//
// Every cell gets one shoreline overlay, slot_shore + a mask of the sides that
// show a bank, plus small corner pieces (slot_corner + 0..3) where two banks
// meet at a corner that no single overlay can draw. Both are pictures laid
// over the cells, so they may fall on positions outside the grid (the
// station squares) as well.
#include "boardview/view.h"

#include "boardview/view_batch.h"
#include "gfx/slots.h"

#include <GL/glew.h>

// Corner pieces, by the corner of their square they fill.
enum {
    corner_a = slot_corner, corner_b = slot_corner + 1,
    corner_c = slot_corner + 2, corner_d = slot_corner + 3,
};

struct shoreline_walk {
    const board* b;
    int n;

    int g(int col, int row) const
    {
        return in_bounds(b, col, row) ? conn_mask(b->ground[row * n + col]) : 0;
    }
    bool water(int col, int row) const { return g(col, row) == 0; }
    bool land(int col, int row) const { return g(col, row) != 0; }
    bool has(int col, int row, int bit) const { return (g(col, row) & bit) != 0; }

    // Draws slot on the cell (col, row); the origin is the centre of (0, 0).
    void piece(int slot, int col, int row) const
    {
        vb_translate((float)col, (float)row);
        vb_draw(slot);
        vb_translate((float)-col, (float)-row);
    }

    void cell_banks(int j, int i) const;
};

/*
 * The sides missing from a cell's ground are its candidate banks. A water
 * cell drops the sides it shares with neighbouring water (open water shows
 * no bank), keeping those toward land and toward the rim. Where a land
 * cell's track runs along an edge into a neighbour that also continues the
 * same way, the two banks leave a notch at the shared corner, which a
 * corner piece on the neighbour (or the square beyond the rim) closes. A
 * water cell framed by water on two sides with land diagonally between them
 * gets a corner piece of its own for that diagonal.
 */
void shoreline_walk::cell_banks(int j, int i) const
{
    int top = n - 1;
    int i0 = 15 & ~g(j, i);
    int mask = i0;
    bool wet = i0 == 15;

    // A: diagonal land seen from water.
    if (wet) {
        if (j > 0 && water(j - 1, i)) {
            if (i > 0 && water(j, i - 1) && land(j - 1, i - 1))
                piece(corner_a, j, i);
            if (i < top && water(j, i + 1) && land(j - 1, i + 1))
                piece(corner_b, j, i);
        }
        if (j < top && water(j + 1, i)) {
            if (i > 0 && water(j, i - 1) && land(j + 1, i - 1))
                piece(corner_d, j, i);
            if (i < top && water(j, i + 1) && land(j + 1, i + 1))
                piece(corner_c, j, i);
        }
    }
    // B: no track to the left.
    if (i0 & dir_left) {
        if (wet && j > 0 && water(j - 1, i))
            mask &= ~dir_left;
        if (has(j, i, dir_down)) {
            if (i == 0 || has(j, i - 1, dir_left))
                piece(corner_b, j, i - 1);
            if (j == 0 && i > 0 && has(j, i - 1, dir_left))
                piece(corner_c, j - 1, i - 1);
        }
        if (has(j, i, dir_up)) {
            if (i == top || has(j, i + 1, dir_left))
                piece(corner_a, j, i + 1);
            if (j == 0 && i < top && has(j, i + 1, dir_left))
                piece(corner_d, j - 1, i + 1);
        }
    }
    // C: no track to the right.
    if (i0 & dir_right) {
        if (wet && j < top && water(j + 1, i))
            mask &= ~dir_right;
        if (has(j, i, dir_down)) {
            if (i == 0 || has(j, i - 1, dir_right))
                piece(corner_c, j, i - 1);
            if (j == top && i > 0 && has(j, i - 1, dir_right))
                piece(corner_b, j + 1, i - 1);
        }
        if (has(j, i, dir_up)) {
            if (i == top || has(j, i + 1, dir_right))
                piece(corner_d, j, i + 1);
            if (j == top && i < top && has(j, i + 1, dir_right))
                piece(corner_a, j + 1, i + 1);
        }
    }
    // D: no track downward.
    if (i0 & dir_down) {
        if (wet && i > 0 && water(j, i - 1))
            mask &= ~dir_down;
        if (has(j, i, dir_left)) {
            if (j == 0 || has(j - 1, i, dir_down))
                piece(corner_d, j - 1, i);
            if (i == 0 && j > 0 && has(j - 1, i, dir_down))
                piece(corner_c, j - 1, i - 1);
        }
        if (has(j, i, dir_right)) {
            if (j == top || has(j + 1, i, dir_down))
                piece(corner_a, j + 1, i);
            if (i == 0 && j < top && has(j + 1, i, dir_down))
                piece(corner_b, j + 1, i - 1);
        }
    }
    // E: no track upward.
    if (i0 & dir_up) {
        if (wet && i < top && water(j, i + 1))
            mask &= ~dir_up;
        if (has(j, i, dir_left)) {
            if (j == 0 || has(j - 1, i, dir_up))
                piece(corner_c, j - 1, i);
            if (i == top && j > 0 && has(j - 1, i, dir_up))
                piece(corner_d, j - 1, i + 1);
        }
        if (has(j, i, dir_right)) {
            if (j == top || has(j + 1, i, dir_up))
                piece(corner_b, j + 1, i);
            if (i == top && j < top && has(j + 1, i, dir_up))
                piece(corner_a, j + 1, i + 1);
        }
    }
    // F: the cell's own banks.
    piece(slot_shore + mask, j, i);
}

void draw_shorelines(const board* b)
{
    shoreline_walk s = {b, b->n};
    vb_push();
    vb_translate(0.5f, 0.5f);
    for (int i = 0; i < b->n; i++)
        for (int j = 0; j < b->n; j++)
            s.cell_banks(j, i);
    vb_pop();
}

/*
 * The outline walks the grid's rim counter-clockwise from the bottom-left
 * corner. Where an edge cell has a station, it bulges out one cell around
 * the station square. Between two neighbouring station squares whose cells
 * are not joined along the edge, it comes back only a twelfth of a cell
 * toward the grid, leaving a short notch between the two squares.
 */
void draw_outline(const board* b, float opacity)
{
    const float e = 1.0f / 12;
    int n = b->n;
    float fn = (float)n;
    auto g = [b, n](int col, int row) { return conn_mask(b->ground[row * n + col]); };

    glColor3f(1 - opacity, 1 - opacity, 1 - opacity);
    glBegin(GL_LINE_STRIP);
    glVertex2f(0, 0);
    for (int i = 0; i < n; i++) { // bottom, left to right
        int m = g(i, 0);
        if (m & dir_down) {
            glVertex2f((float)i, -1);
            glVertex2f(i + 1.0f, -1);
            bool notch = !(m & dir_right) && i < n - 1 && (g(i + 1, 0) & dir_down);
            glVertex2f(i + 1.0f, notch ? -e : 0);
        } else {
            glVertex2f(i + 1.0f, 0);
        }
    }
    for (int i = 0; i < n; i++) { // right, bottom to top
        int m = g(n - 1, i);
        if (m & dir_right) {
            glVertex2f(fn + 1, (float)i);
            glVertex2f(fn + 1, i + 1.0f);
            bool notch = !(m & dir_up) && i < n - 1 && (g(n - 1, i + 1) & dir_right);
            glVertex2f(notch ? fn + e : fn, i + 1.0f);
        } else {
            glVertex2f(fn, i + 1.0f);
        }
    }
    for (int i = n - 1; i >= 0; i--) { // top, right to left
        int m = g(i, n - 1);
        if (m & dir_up) {
            glVertex2f(i + 1.0f, fn + 1);
            glVertex2f((float)i, fn + 1);
            bool notch = !(m & dir_left) && i > 0 && (g(i - 1, n - 1) & dir_up);
            glVertex2f((float)i, notch ? fn + e : fn);
        } else {
            glVertex2f((float)i, fn);
        }
    }
    for (int i = n - 1; i >= 0; i--) { // left, top to bottom
        int m = g(0, i);
        if (m & dir_left) {
            glVertex2f(-1, i + 1.0f);
            glVertex2f(-1, (float)i);
            bool notch = !(m & dir_down) && i > 0 && (g(0, i - 1) & dir_left);
            glVertex2f(notch ? -e : 0, (float)i);
        } else {
            glVertex2f(0, (float)i);
        }
    }
    glEnd();
}
