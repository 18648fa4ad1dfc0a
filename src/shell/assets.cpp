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
#include "gfx/slots.h"
#include "gfx/vres.h"
#include "platform/platform.h"

const char* const essential_files_text =
    "Essential game files are missing or corrupt. Please re-install the game and try again.";

atlas tiles;

// ---- cell slots --------------------------------------------------------
// Several slots show the same cell (slot_spare_engine and slot_engine + 1,
// slot_car + 1 and slot_track + 1, ...); each slot has its own subimage.
// The slot numbers themselves are in gfx/slots.h.
struct cell_slot {
    int slot;
    unsigned column, row; // row 0 is the bottom of the atlas picture
};

// The first batch, right after the atlas: the board's tiles and stations,
// the vehicles, the smoke.
static const cell_slot first_cells[] = {
    {slot_water, 7, 0}, {slot_spare_engine, 4, 0}, {slot_station_base, 6, 0},
    {slot_blue_joined, 5, 0}, {slot_town_marker, 7, 6},
    {slot_mark_right, 4, 5}, {slot_mark_left, 5, 5}, {slot_mark_bottom, 6, 5}, {slot_mark_top, 7, 5},
    {slot_corner + 0, 0, 5}, {slot_corner + 1, 1, 5}, {slot_corner + 2, 2, 5}, {slot_corner + 3, 3, 5},
    {slot_car_sprite, 1, 6},
    {slot_engine + 0, 0, 6}, {slot_engine + 1, 4, 0}, {slot_engine + 2, 0, 9}, {slot_engine + 3, 4, 9},
    // The trains' frames, player slot by player slot, then the car's.
    {slot_train + 0, 3, 0}, {slot_train + 1, 4, 7}, {slot_train + 2, 2, 0}, {slot_train + 3, 5, 7},
    {slot_train + 4, 0, 2}, {slot_train + 5, 1, 7}, {slot_train + 6, 6, 8}, {slot_train + 7, 7, 8},
    {slot_train + 8, 4, 1}, {slot_train + 9, 1, 9}, {slot_train + 10, 2, 9}, {slot_train + 11, 3, 9},
    {slot_train + 12, 0, 7}, {slot_train + 13, 5, 9}, {slot_train + 14, 6, 9}, {slot_train + 15, 7, 9},
    {slot_car + 0, 2, 1}, {slot_car + 1, 1, 1}, {slot_car + 2, 7, 7}, {slot_car + 3, 6, 7},
    {slot_smoke + 0, 2, 6}, {slot_smoke + 1, 3, 6}, {slot_smoke + 2, 4, 6},
    {slot_carriage + 0, 2, 7}, {slot_carriage + 1, 3, 7}, {slot_carriage + 2, 5, 6}, {slot_carriage + 3, 6, 6},
};

// The coloured squares red, white, blue, with and without their flowers,
// and the challenges' icons.
static const cell_slot middle_cells[] = {
    {slot_square_flower + 0, 2, 8}, {slot_square_flower + 1, 0, 8}, {slot_square_flower + 2, 1, 8},
    {slot_square + 0, 6, 0}, {slot_square + 1, 3, 8}, {slot_square + 2, 5, 0},
    {slot_time_icon, 4, 8}, {slot_moves_icon, 5, 8},
};

// ---- file slots --------------------------------------------------------
// Backgrounds come in one file per aspect (load_background). Only the
// title's is loaded at start-up; each of the others waits (see file slots)
// for the first screen that draws it.
struct background_slot {
    int slot;
    const char* base;
    bool waiting;
};

static const background_slot backgrounds[] = {
    {slot_title_backdrop, "img/title", false},       {slot_options_backdrop, "img/options", true},
    {slot_scores_backdrop, "img/scores", true},      {slot_players_backdrop, "img/players", true},
    {slot_playmenu_backdrop, "img/playmenu", true},  {slot_landscape, "img/winsc", true},
};

// The other pictures, each in its own file of a fixed size. A picture
// marked waiting is only checked at start-up (its header: kind of pixels
// and size) and decoded when a screen first asks for it (defer_image).
struct file_slot {
    int slot;
    const char* file;
    int width, height;
    bool waiting = false;
};

// Before the middle cells: the title's four colours and the flowers.
static const file_slot first_files[] = {
    {slot_title_picture + 0, "img/title-blue.png", 368, 108},
    {slot_title_picture + 1, "img/title-red.png", 368, 108},
    {slot_title_picture + 2, "img/title-yellow.png", 368, 108},
    {slot_title_picture + 3, "img/title-green.png", 368, 108},
    {slot_flower + 0, "img/flred.png", 20, 20}, {slot_flower + 1, "img/flwhite.png", 20, 20},
    {slot_flower + 2, "img/flblue.png", 20, 20},
};

// After them: the two board backdrops, the trees, and the hand and the
// mouse of "How to play". The backdrops wait for a board: a board shows
// one of them, and each is a 1024 x 1024 texture of 4 MB that the title
// and the menus never draw.
static const file_slot last_files[] = {
    {slot_play_backdrop + 0, "img/bg1.png", 960, 640, true},
    {slot_play_backdrop + 1, "img/bg2.png", 960, 640, true},
    {slot_tree + 0, "img/acacia.png", 32, 20}, {slot_tree + 1, "img/bush.png", 14, 9},
    {slot_tree + 2, "img/cactus.png", 13, 15}, {slot_tree + 3, "img/conifer.png", 13, 20},
    {slot_hand, "img/hand.png", 28, 32}, {slot_mouse, "img/mouse.png", 32, 44},
    {slot_lock, "img/lock.png", 48, 48},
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

static void check_size(int w, int h, int width, int height, const std::string& file)
{
    if (w != width || h != height)
        fail(file, "is " + std::to_string(w) + " x " + std::to_string(h) + " pixels, not " +
                       std::to_string(width) + " x " + std::to_string(height));
}

void check_image_size(const image* img, int width, int height, const std::string& file)
{
    if (!img)
        fail(file, "is not loaded");
    check_size((int)img->width, (int)img->height, width, height, file);
}

// A waiting picture that turns out damaged when a screen asks for it ends
// the game as it would have at start-up.
static void waiting_failed(const char* path, int code)
{
    fail(path, file_error_reason(code));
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

// A waiting picture's header is checked now, so that a missing, foreign
// or wrongly sized file still stops the start-up with its reason.
static void check_waiting(int slot, const char* relative, int width, int height, bool exact)
{
    std::string path = asset_path(relative);
    pixmap pm;
    int err = check_png(path.c_str(), pm);
    if (err == 0 && defer_image(slot, path.c_str(), exact) < 0)
        err = -2;
    if (err < 0)
        fail(path, file_error_reason(err));
    check_size((int)pm.width, (int)pm.height, width, height, path);
}

static void load_files(const file_slot* files, int count)
{
    for (int i = 0; i < count; i++) {
        if (files[i].waiting)
            check_waiting(files[i].slot, files[i].file, files[i].width, files[i].height, false);
        else
            load_checked(files[i].slot, files[i].file, files[i].width, files[i].height, false);
    }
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

// The backgrounds loaded at start-up (the title's alone) are decoded by
// workers of their own, each taking every nth one: they can start only
// once the window has chosen the aspect, and the loaders want them first.
constexpr int background_workers = 1;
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
        if (!f.waiting)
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
        if (!name.empty() && !b.waiting)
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
    waiting_image_failed = waiting_failed;
    tiles.cell_width = tiles.cell_height = 48;
    std::string atlas_path = asset_path("img/tiles.png");
    int err = load_atlas(atlas_path.c_str(), tiles);
    if (err < 0)
        fail(atlas_path, file_error_reason(err));
    check_image_size(tiles.picture, 384, 480, atlas_path);
    put_cells(first_cells, sizeof first_cells / sizeof first_cells[0]);

    for (const background_slot& b : backgrounds) {
        if (!b.waiting) {
            load_background(b.slot, b.base);
            continue;
        }
        std::string name = background_file(b.base);
        if (name.empty()) {
            load_background(b.slot, b.base); // fails with its reason
            continue;
        }
        check_waiting(b.slot, name.c_str(), (int)virtual_width, (int)virtual_height, true);
    }
    load_files(first_files, sizeof first_files / sizeof first_files[0]);
    put_cells(middle_cells, sizeof middle_cells / sizeof middle_cells[0]);
    load_files(last_files, sizeof last_files / sizeof last_files[0]);

    // The four rows of tile pieces: rows 1 and 3, then rows 2 and 4.
    put_cell(slot_land + 0, 0, 0);
    put_cell(slot_land + 1, 1, 0);
    for (unsigned k = 0; k < 8; k++) {
        put_cell(slot_track + k, k, 1);
        put_cell(slot_shore + k, k, 3);
        put_cell(slot_track + 8 + k, k, 2);
        put_cell(slot_shore + 8 + k, k, 4);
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
