// The font's description: the .fnt grid file and the marker pixels of its
// glyph picture. Nothing here needs a window.
#include "gfx/font.h"
#include "platform/platform.h"

// Parsing turns the grid text into a column and row for each character, and measuring then takes
// the line height, baseline and glyph widths from marker pixels in the picture. The measuring
// relies on the counts that parsing leaves in the grid. A column of -1 marks a character the grid
// lacks.
fnt_grid::fnt_grid()
{
    for (int i = 0; i < font_glyphs; i++)
        column[i] = row[i] = -1;
}

static bool line_end(int ch)
{
    return ch == '\n' || ch == '\r';
}

// Reads past a run of line ends; returns the first other character or EOF.
static int skip_line_ends(FILE* file)
{
    int ch;
    do
        ch = std::fgetc(file);
    while (line_end(ch));
    return ch;
}

// The first line names the picture and each later line is a row of cells. Blank lines make no row,
// since a run of line ends counts as one. The name is appended, so grid must be fresh.
int parse_fnt(FILE* file, fnt_grid& grid)
{
    int ch = std::fgetc(file);
    while (ch != EOF && !line_end(ch)) {
        grid.picture += (char)ch;
        ch = std::fgetc(file);
    }
    if (ch != EOF)
        ch = skip_line_ends(file);

    int col = 0, row = 0, highest_col = -1, highest_row = -1;
    while (ch != EOF) {
        if (line_end(ch)) {
            row++;
            col = 0;
            ch = skip_line_ends(file);
            continue;
        }
        // A code beyond the table still takes up a cell, so its neighbours keep their columns. A
        // repeated character keeps its last place.
        if (ch < font_glyphs) {
            grid.column[ch] = col;
            grid.row[ch] = row;
        }
        if (col > highest_col)
            highest_col = col;
        if (row > highest_row)
            highest_row = row;
        col++;
        ch = std::fgetc(file);
    }
    if (std::ferror(file))
        return -4;
    grid.columns = highest_col + 1;
    grid.rows = highest_row + 1;
    return 0;
}

int read_fnt(const char* path, fnt_grid& grid)
{
    FILE* file = open_regular_file(path);
    if (!file)
        return -1;
    int err = parse_fnt(file, grid);
    std::fclose(file);
    return err;
}

static bool is_marker(const unsigned char* p, int r, int g, int b)
{
    return p[0] == r && p[1] == g && p[2] == b && p[3] != 0;
}

int measure_glyphs(pixmap& pm, const fnt_grid& grid, font& f)
{
    if (grid.columns <= 0 || grid.rows <= 0 || !pm.pixels || pm.channels != 4)
        return -2;
    uint32_t cols = (uint32_t)grid.columns, rows = (uint32_t)grid.rows;
    if (pm.width % cols != 0 || pm.height % rows != 0)
        return -2;
    uint32_t cw = pm.width / cols, ch = pm.height / rows;
    if (cw == 0 || ch == 0)
        return -2;

    f.height = (float)ch;
    f.baseline = 0;
    // The baseline marker is sought in the first pixel column of the last row, upwards from the
    // cell's bottom.
    uint32_t top = (rows - 1) * ch;
    for (uint32_t dy = 0; dy < ch; dy++) {
        unsigned char* p = pm.at(0, top + dy);
        if (is_marker(p, 0, 255, 0)) {
            f.baseline = (float)dy;
            // Cleared so that the marker is not drawn with the glyph.
            p[0] = p[1] = p[2] = p[3] = 0;
            break;
        }
    }

    for (int code = 0; code < font_glyphs; code++) {
        if (grid.column[code] < 0)
            continue;
        uint32_t x0 = (uint32_t)grid.column[code] * cw, y0 = (uint32_t)grid.row[code] * ch;
        // Without a red marker in its bottom pixel line a glyph fills its cell; a marker at dx 9
        // makes it 9 wide.
        uint32_t width = cw;
        for (uint32_t dx = 0; dx < cw; dx++) {
            if (is_marker(pm.at(x0 + dx, y0), 255, 0, 0)) {
                width = dx;
                break;
            }
        }
        f.glyphs[code].width = (float)width;
    }
    return 0;
}
