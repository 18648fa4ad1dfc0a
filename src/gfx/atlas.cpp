// The tile atlas: loading it whole and cutting subimages out of it.
#include "gfx/atlas.h"

static void clear_pixmap(pixmap& pm)
{
    pm.free_pixels();
    pm.width = pm.height = 0;
    pm.channels = 0;
}

int load_atlas(const char* path, atlas& at)
{
    if (at.picture || at.cell_width == 0 || at.cell_height == 0)
        return -2;
    // The buffer was handed to an earlier texture or never filled: decode
    // into a fresh one rather than in place.
    clear_pixmap(at.pm);
    int err = png_source(path, at.pm);
    if (err < 0)
        return err;
    if (at.pm.width % at.cell_width != 0 || at.pm.height % at.cell_height != 0) {
        clear_pixmap(at.pm);
        return -2;
    }
    at.columns = at.pm.width / at.cell_width;
    at.rows = at.pm.height / at.cell_height;
    at.picture = make_image(at.pm);
    if (!at.picture) {
        clear_pixmap(at.pm);
        at.columns = at.rows = 0;
        return -3;
    }
    return 0;
}

subimage* atlas_cell(const atlas& at, unsigned column, unsigned row)
{
    if (!at.picture || column >= at.columns || row >= at.rows)
        return nullptr;
    subimage* cell = new subimage;
    cell->texture = at.picture->texture;
    cell->tex_width = at.picture->tex_width;
    cell->tex_height = at.picture->tex_height;
    cell->width = (float)at.cell_width;
    cell->height = (float)at.cell_height;
    cell->x = (float)(column * at.cell_width);
    cell->y = (float)(row * at.cell_height);
    build_quad(*cell);
    return cell;
}

void free_atlas(atlas& at)
{
    delete at.picture;
    at.picture = nullptr;
    clear_pixmap(at.pm);
    at.columns = at.rows = 0;
}
