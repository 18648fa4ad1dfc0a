// Pictures the menu screens share (described in pictures.h).
#include "menus/pictures.h"

#include "gfx/image.h"
#include "gfx/vres.h"
#include "ui/widget.h"

void show_backdrop(imgbox& b, int slot)
{
    b.picture = get_image(slot);
    b.x = b.y = 0;
    b.w = virtual_width;
    b.margin = 0;
    b.depth = -1;
    b.clickable = b.hoverable = false;
    if (b.picture)
        b.show();
}

void draw_white_shadowed(image* picture)
{
    // The box is scaled to the picture's size; 48 gives the shadow its
    // half-pixel offset at the size the menus draw profile pictures.
    draw_shadowed(picture, 48, 0, 1, 1, 1, 1);
}
