// decode_png: a PNG file into a pixmap, with libpng; check_png: the same
// checks on its header alone.
//
// libpng reports errors by long-jumping back to the setjmp point, so the
// code between setjmp and the end of the read keeps every resource it may
// have to release in a plain record reached through a pointer (never in a
// local that the jump could leave stale) and owns no C++ objects with
// destructors, which a long jump would skip. The caller of read_png then
// releases whatever the record still holds, on success and failure alike.
//
// A file says how much memory it needs, and libpng believes much of it; so
// before anything is allocated from what a file claims:
//   - a chunk libpng would keep (text, sCAL, an ICC profile, ...) may take
//     at most max_chunk_bytes, and libpng's "benign" errors, such as a
//     chunk over that limit, are errors (by default it only warns, then
//     clears the whole claimed buffer: 2 GB for a 47-byte file);
//   - a picture is at most max_png_side a side (the game's largest is 960);
//   - the file must be long enough to hold its pixels at the best ratio
//     deflate can reach, so a short file cannot claim a large picture.
#include "gfx/pixmap.h"
#include "platform/platform.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <png.h>
#include <sys/stat.h>

void pixmap::free_pixels()
{
    std::free(pixels);
    pixels = nullptr;
}

struct png_read_state {
    FILE* file = nullptr;
    uint64_t file_size = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    unsigned char* pixels = nullptr; // a new buffer, handed over on success
    png_bytep* rows = nullptr;       // row pointers, bottom row of pm first
    bool header_only = false;        // check_png: stop before the pixels
};

// libpng's default handlers print to standard error; a corrupt file is an
// ordinary result here, reported by the return value alone.
static void png_fail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

static void png_warn(png_structp, png_const_charp) {}

static const png_uint_32 max_png_side = 4096;
static const png_alloc_size_t max_chunk_bytes = 1 << 20;
static const png_uint_32 max_kept_chunks = 128;
// Deflate's best: a run of 258 bytes coded in two bits.
static const uint64_t max_deflate_ratio = 1032;

static int read_png(png_read_state* st, pixmap* pm)
{
    if (setjmp(png_jmpbuf(st->png)))
        return -3;

    png_init_io(st->png, st->file);
    png_set_benign_errors(st->png, 0);
    png_set_user_limits(st->png, max_png_side, max_png_side);
    png_set_chunk_malloc_max(st->png, max_chunk_bytes);
    png_set_chunk_cache_max(st->png, max_kept_chunks);
    png_read_info(st->png, st->info);

    png_uint_32 w = 0, h = 0;
    int depth = 0, type = 0;
    png_get_IHDR(st->png, st->info, &w, &h, &depth, &type, nullptr, nullptr, nullptr);
    // Interlaced files are merged into whole rows; that is not a colour
    // transformation, the pixels stay as the file stores them.
    png_set_interlace_handling(st->png);
    png_read_update_info(st->png, st->info);

    // Bytes per pixel are the decoded row length over the width. Only 8-bit
    // grey and 8-bit RGBA give 1 and 4 meaningful bytes; a palette index
    // would come out as a 1-byte "intensity" and sub-byte depths pack
    // several pixels into one byte, so both are refused with the rest.
    size_t rowbytes = png_get_rowbytes(st->png, st->info);
    if (depth != 8 || (type != PNG_COLOR_TYPE_GRAY && type != PNG_COLOR_TYPE_RGBA))
        return -3;
    int channels = (int)(rowbytes / w);
    if ((channels != 1 && channels != 4) || rowbytes != (size_t)w * channels)
        return -3;
    // Every row is stored with one filter byte before its pixels.
    if ((uint64_t)h * (rowbytes + 1) > (st->file_size + 1) * max_deflate_ratio)
        return -3;
    if (st->header_only) {
        pm->width = w;
        pm->height = h;
        pm->channels = channels;
        return 0;
    }

    unsigned char* dest = pm->pixels;
    if (dest) {
        if (pm->width != w || pm->height != h || pm->channels != channels)
            return -2;
    } else {
        st->pixels = (unsigned char*)std::malloc(rowbytes * h);
        if (!st->pixels)
            return -3;
        dest = st->pixels;
    }
    st->rows = (png_bytep*)std::malloc(sizeof(png_bytep) * h);
    if (!st->rows)
        return -3;
    for (png_uint_32 i = 0; i < h; i++)
        st->rows[i] = dest + (size_t)(h - 1 - i) * rowbytes;

    png_read_image(st->png, st->rows);
    png_read_end(st->png, nullptr);

    if (!pm->pixels) {
        pm->pixels = st->pixels;
        st->pixels = nullptr;
        pm->width = w;
        pm->height = h;
        pm->channels = channels;
    }
    return 0;
}

int (*png_source)(const char* path, pixmap& pm) = decode_png;

static int read_png_file(const char* path, pixmap& pm, bool header_only)
{
    png_read_state st;
    st.header_only = header_only;
    st.file = open_regular_file(path);
    if (!st.file)
        return -1;
    struct stat info;
    if (fstat(fileno(st.file), &info) == 0)
        st.file_size = (uint64_t)info.st_size;

    int result = -3;
    st.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_fail, png_warn);
    if (st.png)
        st.info = png_create_info_struct(st.png);
    if (st.info)
        result = read_png(&st, &pm);

    if (st.png)
        png_destroy_read_struct(&st.png, st.info ? &st.info : nullptr, nullptr);
    std::free(st.rows);
    std::free(st.pixels);
    std::fclose(st.file);
    return result;
}

int decode_png(const char* path, pixmap& pm)
{
    return read_png_file(path, pm, false);
}

int check_png(const char* path, pixmap& pm)
{
    if (pm.pixels)
        return -2;
    return read_png_file(path, pm, true);
}
