// The asset manifest and its loader.
//
//   cell slots       which atlas cell each slot shows, in loading order
//   file slots       the backgrounds and the pictures of their own file
//   checks           the fatal helpers
//   decoding ahead   worker threads that decode the files while the window
//                    opens; the loaders take their results in order
//   load_assets      the fixed order of start-up
//   tables           creating and freeing
#include "shell/assets.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/decode.h"
#include "audio/sound.h"
#include "core/fatal.h"
#include "gfx/pixmap.h"
#include "gfx/vres.h"
#include "platform/platform.h"

const char* const essential_files_text =
    "Essential game files are missing or corrupt. Please re-install the game and try again.";

atlas tiles;

// ---- cell slots --------------------------------------------------------
// Several slots show the same cell (6 and 83, 87 and 43, ...); each slot
// has its own subimage. The groups 86, 90, 94, 98 and 102 are animations of
// four frames that the game steps through by adding 0..3 to the first slot.
struct cell_slot {
    int slot;
    unsigned column, row; // row 0 is the bottom of the atlas picture
};

// The first batch, right after the atlas: the board's tiles and stations.
static const cell_slot first_cells[] = {
    {5, 7, 0}, {6, 4, 0}, {7, 6, 0}, {8, 5, 0}, {9, 7, 6},
    {10, 4, 5}, {11, 5, 5}, {12, 6, 5}, {13, 7, 5},
    {14, 0, 5}, {15, 1, 5}, {16, 2, 5}, {17, 3, 5}, {18, 1, 6},
    {82, 0, 6}, {83, 4, 0}, {84, 0, 9}, {85, 4, 9},
    {90, 3, 0}, {91, 4, 7}, {92, 2, 0}, {93, 5, 7},
    {94, 0, 2}, {95, 1, 7}, {96, 6, 8}, {97, 7, 8},
    {98, 4, 1}, {99, 1, 9}, {100, 2, 9}, {101, 3, 9},
    {102, 0, 7}, {103, 5, 9}, {104, 6, 9}, {105, 7, 9},
    {86, 2, 1}, {87, 1, 1}, {88, 7, 7}, {89, 6, 7},
    {19, 2, 6}, {20, 3, 6}, {21, 4, 6},
    {78, 2, 7}, {79, 3, 7}, {80, 5, 6}, {81, 6, 6},
};

static const cell_slot middle_cells[] = {
    {25, 2, 8}, {26, 0, 8}, {27, 1, 8}, {28, 6, 0},
    {29, 3, 8}, {30, 5, 0}, {31, 4, 8}, {32, 5, 8},
};

// ---- file slots --------------------------------------------------------
// Backgrounds come in one file per aspect (load_background).
struct background_slot {
    int slot;
    const char* base;
};

static const background_slot backgrounds[] = {
    {0, "img/title"},  {1, "img/options"},  {2, "img/scores"},
    {3, "img/players"}, {4, "img/playmenu"}, {35, "img/winsc"},
};

// The other pictures, each in its own file of a fixed size.
struct file_slot {
    int slot;
    const char* file;
    int width, height;
};

// Before the middle cells: the title's four colours and the flowers.
static const file_slot first_files[] = {
    {36, "img/title-blue.png", 368, 108}, {37, "img/title-red.png", 368, 108},
    {38, "img/title-yellow.png", 368, 108}, {39, "img/title-green.png", 368, 108},
    {22, "img/flred.png", 20, 20}, {23, "img/flwhite.png", 20, 20},
    {24, "img/flblue.png", 20, 20},
};

// After them: the two board backdrops and the trees.
static const file_slot last_files[] = {
    {33, "img/bg1.png", 960, 640}, {34, "img/bg2.png", 960, 640},
    {74, "img/acacia.png", 32, 20}, {75, "img/bush.png", 14, 9},
    {76, "img/cactus.png", 13, 15}, {77, "img/conifer.png", 13, 20},
};

// ---- checks ------------------------------------------------------------

// The player is told only that the files are missing or corrupt; standard
// error also names the file and what is wrong with it.
static void fail(const std::string& file, const std::string& reason)
{
    fatal_error(essential_files_text, file + ": " + reason);
}

const char* file_error_reason(int code)
{
    switch (code) {
    case -1: return "cannot be opened";
    case -2: return "does not fit (its size or kind of pixels), or its picture slot is taken";
    case -3: return "is damaged, or not a PNG of 8-bit grey or RGBA pixels";
    case -4: return "cannot be read";
    }
    return "cannot be used";
}

void check_image_size(const image* img, int width, int height, const std::string& file)
{
    if (!img)
        fail(file, "is not loaded");
    if (img->width != (float)width || img->height != (float)height)
        fail(file, "is " + std::to_string((int)img->width) + " x " +
                       std::to_string((int)img->height) + " pixels, not " +
                       std::to_string(width) + " x " + std::to_string(height));
}

static void put_cell(int slot, unsigned column, unsigned row)
{
    subimage* cell = atlas_cell(tiles, column, row);
    if (!cell || set_image(slot, cell) < 0) {
        delete cell;
        fail(asset_path("img/tiles.png"), "its cell at column " + std::to_string(column) +
                                              ", row " + std::to_string(row) +
                                              " cannot go into picture slot " +
                                              std::to_string(slot));
    }
}

static void put_cells(const cell_slot* cells, int count)
{
    for (int i = 0; i < count; i++)
        put_cell(cells[i].slot, cells[i].column, cells[i].row);
}

static void load_checked(int slot, const char* relative, int width, int height, bool exact)
{
    std::string path = asset_path(relative);
    int err = load_image(slot, path.c_str(), exact);
    if (err < 0)
        fail(path, file_error_reason(err));
    check_image_size(get_image(slot), width, height, path);
}

static std::string background_file(const char* base)
{
    static const char* const suffixes[virtual_resolution_count] = {
        "_3_2.png", "_16_9.png", "_4_3.png", "_300.png"};
    if (virtual_resolution_index < 0 || virtual_resolution_index >= virtual_resolution_count)
        return {};
    return std::string(base) + suffixes[virtual_resolution_index];
}

// A background is drawn across the whole screen, a texel to a virtual
// pixel, so its texture can be of its own size (make_image's exact). The
// 960 x 640 board backdrops cannot: drawn at half size, some of their
// pixels sample on a texel's edge.
void load_background(int slot, const char* base)
{
    if (slot < 0 || slot >= image_slots || virtual_resolution_index < 0 ||
        virtual_resolution_index >= virtual_resolution_count)
        fail(base, "no picture slot " + std::to_string(slot) + " or no layout " +
                       std::to_string(virtual_resolution_index));
    std::string name = background_file(base);
    load_checked(slot, name.c_str(), (int)virtual_width, (int)virtual_height, true);
}

static void load_files(const file_slot* files, int count)
{
    for (int i = 0; i < count; i++)
        load_checked(files[i].slot, files[i].file, files[i].width, files[i].height, false);
}

// ---- decoding ahead ------------------------------------------------------
// Decoding the pictures and sounds takes as long as opening the window, and
// needs no window: a worker thread decodes a list of files in loading order
// while the main thread opens the window, and the loaders (which upload on
// the main thread, where GL and AL calls must stay) take each result when
// they reach its file. A result is exactly what the decoder returned, so a
// missing or damaged file fails at the same point of the loading order as
// it would without the worker. The worker does not wait for the loaders:
// holding back to save memory left it idle while the window opened, and
// what it decodes ahead is a few megabytes for a few tens of milliseconds
// (the sounds' worker keeps within a bound of all sounds together).
template <class T>
struct ahead {
    int (*decode)(const char*, T&);
    std::vector<std::string> paths;
    std::vector<T> results;
    std::vector<int> codes;
    size_t done = 0;
    bool stop = false;
    std::mutex m;
    std::condition_variable cv;
    std::thread worker;

    ahead(int (*d)(const char*, T&), std::vector<std::string> p)
        : decode(d), paths(std::move(p)), results(paths.size()), codes(paths.size())
    {
        worker = std::thread([this] { run(); });
    }
    ~ahead()
    {
        {
            std::lock_guard<std::mutex> lock(m);
            stop = true;
        }
        worker.join();
    }
    void run()
    {
        for (size_t i = 0; i < paths.size(); i++) {
            {
                std::lock_guard<std::mutex> lock(m);
                if (stop)
                    return;
            }
            T out;
            int code = decode(paths[i].c_str(), out);
            std::lock_guard<std::mutex> lock(m);
            results[i] = std::move(out);
            codes[i] = code;
            done = i + 1;
            cv.notify_all();
        }
    }
    // The decoder's result for path, waiting for it; *found is false when
    // the list does not hold path.
    int take(const char* path, T& out, bool* found)
    {
        size_t i = 0;
        while (i < paths.size() && paths[i] != path)
            i++;
        *found = i < paths.size();
        if (!*found)
            return 0;
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return done > i; });
        paths[i].clear(); // taken once; a second load decodes again
        out = std::move(results[i]);
        return codes[i];
    }
};

// The backgrounds are decoded by several workers, each taking every third
// one: they can start only once the window has chosen the aspect, and the
// loaders want them first.
constexpr int background_workers = 3;
static ahead<pcm_sound>* sounds_ahead;
static ahead<pixmap>* pictures_ahead;
static ahead<pixmap>* backgrounds_ahead[background_workers];

template <class T>
static int take_from(ahead<T>* a, const char* path, T& out, bool* found)
{
    *found = false;
    return a ? a->take(path, out, found) : 0;
}

static int ahead_png(const char* path, pixmap& pm)
{
    bool found;
    int code = take_from(pictures_ahead, path, pm, &found);
    for (int i = 0; i < background_workers && !found; i++)
        code = take_from(backgrounds_ahead[i], path, pm, &found);
    return found ? code : decode_png(path, pm);
}

// What the sounds' worker may still decode. It does not wait for the
// loader, and the loader hands each sound on to OpenAL, which keeps a copy:
// the sounds of the start-up together stay within max_all_sounds_bytes,
// and the one that would cross it is refused as a damaged file, which
// switches sound off like any other. Only that worker touches this while
// it runs.
static size_t sound_budget;

static int decode_sound_ahead(const char* path, pcm_sound& pcm)
{
    int code = decode_ogg_within(path, pcm, sound_budget);
    sound_budget -= pcm.bytes.size();
    return code;
}

static int ahead_ogg(const char* path, pcm_sound& pcm)
{
    bool found;
    int code = take_from(sounds_ahead, path, pcm, &found);
    return found ? code : decode_ogg(path, pcm);
}

void decode_ahead()
{
    stop_decoding_ahead();
    sound_budget = max_all_sounds_bytes;
    sounds_ahead = new ahead<pcm_sound>(decode_sound_ahead, sound_paths(asset_path("")));
    std::vector<std::string> pictures = {asset_path("img/tiles.png")};
    for (const file_slot& f : first_files)
        pictures.push_back(asset_path(f.file));
    for (const file_slot& f : last_files)
        pictures.push_back(asset_path(f.file));
    pictures_ahead = new ahead<pixmap>(decode_png, pictures);
    png_source = ahead_png;
    ogg_source = ahead_ogg;
}

void decode_backgrounds_ahead()
{
    if (!pictures_ahead)
        return;
    std::vector<std::string> pictures[background_workers];
    int n = 0;
    for (const background_slot& b : backgrounds) {
        std::string name = background_file(b.base);
        if (!name.empty())
            pictures[n++ % background_workers].push_back(asset_path(name.c_str()));
    }
    for (int i = 0; i < background_workers; i++) {
        delete backgrounds_ahead[i];
        backgrounds_ahead[i] = new ahead<pixmap>(decode_png, pictures[i]);
    }
}

void stop_decoding_ahead()
{
    png_source = decode_png;
    ogg_source = decode_ogg;
    delete sounds_ahead;
    delete pictures_ahead;
    sounds_ahead = nullptr;
    pictures_ahead = nullptr;
    for (ahead<pixmap>*& a : backgrounds_ahead) {
        delete a;
        a = nullptr;
    }
}

// ---- load_assets -------------------------------------------------------

int load_assets()
{
    tiles.cell_width = tiles.cell_height = 48;
    std::string atlas_path = asset_path("img/tiles.png");
    int err = load_atlas(atlas_path.c_str(), tiles);
    if (err < 0)
        fail(atlas_path, file_error_reason(err));
    check_image_size(tiles.picture, 384, 480, atlas_path);
    put_cells(first_cells, sizeof first_cells / sizeof first_cells[0]);

    for (const background_slot& b : backgrounds)
        load_background(b.slot, b.base);
    load_files(first_files, sizeof first_files / sizeof first_files[0]);
    put_cells(middle_cells, sizeof middle_cells / sizeof middle_cells[0]);
    load_files(last_files, sizeof last_files / sizeof last_files[0]);

    // The four rows of tile pieces: rows 1 and 3, then rows 2 and 4.
    put_cell(40, 0, 0);
    put_cell(41, 1, 0);
    for (unsigned k = 0; k < 8; k++) {
        put_cell(42 + k, k, 1);
        put_cell(58 + k, k, 3);
        put_cell(50 + k, k, 2);
        put_cell(66 + k, k, 4);
    }

    // ---- sounds: each file in its order, with its gain and looping ----
    load_sounds(asset_path(""));

    // Whatever was decoded ahead and not asked for (sound is off) goes.
    stop_decoding_ahead();
    return 0;
}

// ---- tables ------------------------------------------------------------

void create_asset_tables()
{
    clear_image_table();
    // The sound table is a fixed array, empty at start and after free_sounds.
}

void free_assets()
{
    stop_decoding_ahead();
    clear_image_table();
    free_atlas(tiles);
    free_sounds();
}
