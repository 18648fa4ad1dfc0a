// The asset manifest: which picture goes into which of the 128 numbered
// slots, and loading them once at start-up. Slot numbers are the picture
// identifiers every drawing call uses (named in gfx/slots.h). The two board
// backdrops only have their headers checked then and wait (defer_image)
// for the first board that asks for one.
//
// Every picture failure (missing, corrupt, of the wrong size, or put into a
// slot already taken) ends the game through fatal_error with
// essential_files_text, a waiting picture's too when it is decoded; a
// missing sound only switches sound off.
#pragma once

#include "gfx/atlas.h"

#include <string>

extern const char* const essential_files_text;

// The tile atlas "img/tiles.png", 384 x 480 in 48-pixel cells (8 columns,
// 10 rows from the bottom). Its cells in the table share its texture, so it
// stays alive until free_assets.
extern atlas tiles;

// Empties the picture and sound tables. Before the window opens.
void create_asset_tables();
// Loads every picture and sound in the manifest's fixed order; returns 0.
int load_assets();

// Decoding ahead: decode_ahead starts worker threads on the sounds and on the
// pictures that every aspect uses, before the window opens; decode_backgrounds_ahead
// (after decode_ahead) on the backgrounds of the current aspect, once it is known. load_assets
// takes their results in its order and then stops them
// (stop_decoding_ahead, which load_assets, free_assets and every fatal
// error call).
void decode_ahead();
void decode_backgrounds_ahead();
void stop_decoding_ahead();
// Loads base + the suffix of the current virtual resolution ("_3_2.png",
// "_16_9.png", "_4_3.png", "_300.png") into slot; fatal unless it is
// exactly the virtual size.
void load_background(int slot, const char* base);
// Fatal unless img is exactly width x height pixels; standard error then
// names file.
void check_image_size(const image* img, int width, int height, const std::string& file);
// What a loader's error code says about the file, for standard error: -1
// cannot be opened, -2 does not fit, -3 damaged or of another kind, -4
// cannot be read.
const char* file_error_reason(int code);
// Deletes every picture, the atlas and every sound. At shutdown, after the
// window is closed.
void free_assets();
