// The picture slots: the number of every picture the game draws, its place
// in the image table (gfx/image.h). The numbers are given here and nowhere
// else; which file or atlas cell fills each slot is the asset table's
// business (shell/assets.cpp). A group of slots is one first slot and an
// offset: "+ 0..3" are four frames or kinds in a row.
#pragma once

enum picture_slot {
    // Full-screen backgrounds, one file per aspect of the screen.
    slot_title_backdrop = 0,
    slot_options_backdrop = 1,
    slot_scores_backdrop = 2, // also behind the credits and the unlocks
    slot_players_backdrop = 3,
    slot_playmenu_backdrop = 4,

    // The board's cells and what stands on them.
    slot_water = 5,        // also an unjoined blue station's base
    slot_spare_engine = 6, // the second player's engine again; nothing draws it
    slot_station_base = 7, // an ordinary station once the puzzle is solved
    slot_blue_joined = 8,  // a blue station's base once the blue line is joined
    slot_town_marker = 9,  // the Race's route bar
    slot_mark_right = 10, slot_mark_left = 11, slot_mark_bottom = 12, slot_mark_top = 13,
    slot_corner = 14,        // + 0..3: the small corner pieces of the shoreline
    slot_car_sprite = 18,    // the Race's car seen from above, on the board
    slot_smoke = 19,         // + 0..2, the first puff the densest
    slot_flower = 22,        // + 0..2: red, white, blue
    slot_square_flower = 25, // + 0..2: a coloured square with its own flower on it
    slot_square = 28,        // + 0..2: the square without

    // The challenges' icons, in the play menu, the unlocks and the bar.
    slot_time_icon = 31,
    slot_moves_icon = 32,

    // The faint pictures behind the board, one chosen per visit.
    slot_play_backdrop = 33, // + 0..1
    // The results scenes' landscape, one file per aspect like the backdrops.
    slot_landscape = 35,
    // The title's name, + 0..3 in the colour of player slot 0..3.
    slot_title_picture = 36,

    // The tile pieces.
    slot_land = 40,  // + theme 0..1
    slot_track = 42, // + connection mask 0..15
    slot_shore = 58, // + mask 0..15 of the sides that show a bank
    slot_tree = 74,  // + scenery kind 0..3: acacia, bush, cactus, conifer

    // The train seen from above, on the board and the title's track.
    slot_carriage = 78, // + 0..3
    slot_engine = 82,   // + player slot 0..3

    // Side views, four frames each (+ 0..3) that animations step through.
    slot_car = 86,   // the Race's car
    slot_train = 90, // + 4 * player slot 0..3, then + frame

    // The "How to play" screen's pointing hand and mouse.
    slot_hand = 106,
    slot_mouse = 107,
    // A padlock, over the play menu's picture of a mode not yet open.
    slot_lock = 108,
};
