// The four player profiles and their file, players.dat.
//
// Each slot keeps one player's sound settings, difficulty, tutorial position
// and progress flags. One slot is the active player and the whole game reads
// and writes that record through current_player(); with no active player a
// fallback record stands in, so callers never see a null pointer (whatever
// they write into the fallback is simply not kept).
//
// players.dat is exactly players_file_size (88) bytes, little-endian:
//   0   4   header: active_player, bit 20 set when fullscreen_setting is on
//   4  80   the four records in slot order, 20 bytes each (below)
//  84   4   kept_word, read and written back unchanged
#pragma once

#include <cstdint>

// One profile slot. The file holds the same 20 bytes, field by field:
// in_use, sound_off, two bytes of further flags, then the four int32
// fields.
struct player_record {
    uint8_t in_use;        // 1: the slot holds a player
    uint8_t sound_off;     // 1: the player switched sound off (gain 0)
    uint16_t more_flags;   // more_flag_bits below; older files hold 0 here
    int32_t volume;        // 1..100, percent of full gain; 50 for a new player
    int32_t difficulty;    // 0..4, read by the puzzle generator
    int32_t tutorial_step; // tutorial lessons completed, 0..3
    int32_t progress;      // flag bits 0..5, practice_solved in bits 6 and up
};

// ---- progress flags (bits of player_record::progress) ------------------
constexpr int32_t blue_bonus_seen = 1 << 0;   // solved with the blue stations joined
constexpr int32_t flower_bonus_seen = 1 << 1; // a flower bonus was earned
constexpr int32_t race_hint_done = 1 << 2;    // a Race puzzle was completed
constexpr int32_t time_unlocked = 1 << 3;     // Time Challenge is available
constexpr int32_t moves_unlocked = 1 << 4;    // Move Challenge is available
constexpr int32_t scores_unlocked = 1 << 5;   // a challenge was finished
constexpr int32_t progress_flag_bits = 0x3f;  // bits 0..5 hold the flags

// ---- more flags (bits of player_record::more_flags) ---------------------
// The progress word has no bit to spare, so later flags live in the two
// bytes after sound_off, which older files hold as 0: each flag reads as
// "not yet" from them. Bits not named here are dropped on loading and
// written as 0.
constexpr uint16_t keys_line_done = 1 << 0; // the board's key line was shown, or a key move made
constexpr uint16_t more_flag_bits = keys_line_done;

// Bits 6 and up are the signed count of Practice puzzles solved.
constexpr int practice_solved_shift = 6;
inline int32_t practice_solved(const player_record* r)
{
    return r->progress >> practice_solved_shift;
}
inline void set_practice_solved(player_record* r, int32_t n)
{
    r->progress = (r->progress & progress_flag_bits) |
                  (int32_t)((uint32_t)n << practice_solved_shift);
}

// ---- module state ------------------------------------------------------
constexpr int player_slots = 4;
constexpr int no_player = 4;             // active_player when nobody is active
constexpr uint32_t fullscreen_bit = 1u << 20; // in the file header

extern player_record players[player_slots];
extern int active_player;                // 0..3, or no_player (also before loading)
extern player_record fallback_player;    // not in use, sound on, volume 50
extern uint32_t kept_word;

// ---- operations --------------------------------------------------------
// The active slot's record, or &fallback_player when active_player is not
// 0..3. Never null.
player_record* current_player();

// A record as the game keeps an unused slot: not in use, sound on, volume 50,
// everything else 0.
void reset_player(player_record* r);

// The file's name in the save folder, and its size in bytes (the layout
// above); a shorter file cannot be loaded.
extern const char players_file[];
constexpr int players_file_size = 88;

// Reads players.dat: 0, or -1 when it is missing, short or unreadable (start-
// up treats that as fatal). When no players.dat exists at all, the default
// file (four free slots, header no_player) is written first and then read.
int load_players();

// Writes players.dat in full: 0; -1 when the file cannot be opened; -4 when
// writing failed. Either failure shows the notice "An error occurred while
// saving player data." and leaves the previous file untouched.
int save_players();

// Profile operations of the player screens; each returns -2 for a slot
// outside 0..3.
//   create_player  fills free slot k with the sound settings now in effect,
//                  makes it active and saves; save_players()'s result, or
//                  -2 when slot k is in use (nothing changes then).
//   switch_player  makes slot k active, applies its sound settings and
//                  saves; returns save_players()'s result.
//   erase_player   frees slot k, takes it out of the high-score table,
//                  makes the next slot in use after it active (when k was
//                  active) and saves both files; returns save_players()'s
//                  result.
int create_player(int k);
int switch_player(int k);
int erase_player(int k);

// Called with the record of each player those operations make active, so
// that their sound settings take effect at once. The shell points it at
// the sound system when the window opens; until then it does nothing.
extern void (*player_activated_hook)(const player_record& p);
