// Pictures the menu screens share (described in pictures.h).
#include "menus/pictures.h"

#include "gfx/image.h"

void draw_white_shadowed(image* picture)
{
    // The box is scaled to the picture's size; 48 gives the shadow its
    // half-pixel offset at the size the menus draw profile pictures.
    draw_shadowed(picture, 48, 0, 1, 1, 1, 1);
}
