// Fuzz target: a font as load_font reads it, the .fnt grid text and its
// glyph picture. The input is a two-byte little-endian length n, then n
// bytes of grid text, then the picture's PNG bytes; the picture is measured
// against the grid as the loader does.
#include "fuzzkit.h"

#include "gfx/font.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    size_t n = data[0] | (size_t)data[1] << 8;
    data += 2;
    size -= 2;
    if (n > size)
        n = size;
    FILE* text = fmemopen((void*)data, n, "rb");
    if (!n || !text) {
        if (text)
            fclose(text);
        return 0;
    }
    fnt_grid grid;
    int rc = parse_fnt(text, grid);
    fclose(text);
    if (rc != 0 && rc != -4)
        abort();
    for (int c = 0; c < font_glyphs; c++)
        if (grid.column[c] >= grid.columns || grid.row[c] >= grid.rows)
            abort();

    static const std::string file = fuzz_folder() + "glyphs.png";
    if (!put_file(file, data + n, size - n))
        abort();
    pixmap pm;
    if (decode_png(file.c_str(), pm) != 0)
        return 0;
    font f;
    rc = measure_glyphs(pm, grid, f);
    if (rc != 0 && rc != -2)
        abort();
    if (rc == 0)
        for (const glyph& g : f.glyphs)
            if (g.width < 0 || g.width > pm.width)
                abort();
    return 0;
}
