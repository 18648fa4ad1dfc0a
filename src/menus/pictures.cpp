// Pictures the menu screens share (described in pictures.h).
#include "menus/pictures.h"

#include "gfx/image.h"

#include <GL/gl.h>

// A side view covers the top 23 rows of its 48-row cell, its middle 12.5
// rows above the cell's.
constexpr float side_view_drop = 12.5f / 48;

void centre_side_view()
{
    glTranslatef(0, -side_view_drop, 0);
}

void draw_white_shadowed(image* picture)
{
    centre_side_view();
    // The box is scaled to the picture's size; 48 gives the shadow its
    // half-pixel offset at the size the menus draw profile pictures.
    draw_shadowed(picture, 48, 0, 1, 1, 1, 1);
}
