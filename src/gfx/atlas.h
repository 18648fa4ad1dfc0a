// A picture cut into equal cells that share its one texture (the tile
// atlas). Cells are numbered by column from the left and by row from the
// bottom of the picture, since pixmaps are stored bottom row first.
#pragma once

#include "gfx/image.h"

struct atlas {
    image* picture = nullptr; // the whole texture
    pixmap pm;                // decoding buffer; its pixels go to the texture
    unsigned cell_width = 0, cell_height = 0; // fixed before loading
    unsigned columns = 0, rows = 0;           // set by loading
};

// Decodes path; when its size is a whole number of cells, sets columns and
// rows and makes the picture (0). Otherwise -2 (the pixmap is cleared), or
// the decoding error. An atlas that already has a picture is refused (-2).
int load_atlas(const char* path, atlas& at);

// A new subimage for one cell, with its quad built; nullptr when the atlas
// has no picture or the cell is outside it. The caller owns the result.
subimage* atlas_cell(const atlas& at, unsigned column, unsigned row);

// Deletes the atlas picture (its cells must be deleted by their owners) and
// makes the atlas loadable again.
void free_atlas(atlas& at);
