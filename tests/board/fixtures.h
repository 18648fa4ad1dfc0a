// Small helpers for the puzzle tests: boards written as track-code text,
// and the active player set to a given difficulty and progress.
#pragma once

#include "board/board.h"
#include "save/players.h"
#include "testkit.h"

#include <cstdlib>
#include <cstring>

// A board of side n whose layers are given in the track code, row 0 first,
// each row left to right (so a 3 x 3 board's text is "bottom" "middle"
// "top"). Off-board station bits are added with add_station.
inline board* text_board(int n, const char* ground, const char* tiles, int theme = 0)
{
    board* b = create_board(n, false, theme);
    for (int i = 0; i < n * n; i++) {
        b->ground[i] = track_code_mask(ground[i]);
        b->tiles[i] = track_code_mask(tiles[i]);
    }
    return b;
}

// ORs an off-board station bit into both layers of c.
inline void add_station(board* b, cell c, int side)
{
    b->ground[cell_index(b, c)] |= side;
    b->tiles[cell_index(b, c)] |= side;
}

// Makes slot 0 the active player with the given difficulty and progress;
// the destructor puts back whoever was active before.
struct player_scope {
    player_record saved_record;
    int saved_active;
    player_scope(int difficulty, int progress)
    {
        saved_record = players[0];
        saved_active = active_player;
        reset_player(&players[0]);
        players[0].in_use = 1;
        players[0].difficulty = difficulty;
        players[0].progress = progress;
        active_player = 0;
    }
    ~player_scope()
    {
        players[0] = saved_record;
        active_player = saved_active;
    }
};

