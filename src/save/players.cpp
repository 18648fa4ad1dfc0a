// The player profiles in players.dat: loading with its normalisation,
// saving, and the profile operations of the player screens. The slots
// themselves live in profiles.cpp, apart from the file code.
//
//   state       the file's name and record size, the header's kept word
//   file        encoding and decoding the file's bytes
//   load/save   load_players (writing the default file on a first start),
//               save_players
//   profiles    create_player, switch_player, erase_player
#include "save/players.h"

#include "core/state.h"
#include "save/bytes.h"
#include "save/savefile.h"
#include "save/scores.h"
#include "ui/notice.h"

// ---- state -------------------------------------------------------------
uint32_t kept_word;

extern const char players_file[] = "players.dat";
constexpr int record_size = 20;

// ---- file --------------------------------------------------------------
static void encode_record(unsigned char* p, const player_record& r)
{
    p[0] = r.in_use;
    p[1] = r.sound_off;
    put_u16(p + 2, r.more_flags & more_flag_bits);
    put_u32(p + 4, (uint32_t)r.volume);
    put_u32(p + 8, (uint32_t)r.difficulty);
    put_u32(p + 12, (uint32_t)r.tutorial_step);
    put_u32(p + 16, (uint32_t)r.progress);
}

static void encode_players(unsigned char* out, uint32_t header,
                           const player_record* recs, uint32_t kept)
{
    put_u32(out, header);
    for (int k = 0; k < player_slots; k++)
        encode_record(out + 4 + k * record_size, recs[k]);
    put_u32(out + 84, kept);
}

// A record in use has its settings brought into range; a free slot is
// wiped whatever it held, so nothing of an erased player comes back.
static void decode_record(const unsigned char* p, player_record* r)
{
    r->in_use = p[0];
    r->sound_off = p[1];
    r->more_flags = (uint16_t)(get_u16(p + 2) & more_flag_bits);
    r->volume = (int32_t)get_u32(p + 4);
    r->difficulty = (int32_t)get_u32(p + 8);
    r->tutorial_step = (int32_t)get_u32(p + 12);
    r->progress = (int32_t)get_u32(p + 16);
    if (!r->in_use) {
        reset_player(r);
        return;
    }
    if (r->volume < 1)
        r->volume = 1;
    if (r->volume > 100)
        r->volume = 100;
    if ((uint32_t)r->difficulty >= 4)
        r->difficulty = 4;
    if ((uint32_t)r->tutorial_step >= 3)
        r->tutorial_step = 3;
}

// ---- load/save ---------------------------------------------------------
// No installer puts a players.dat into a Linux user's data folder, so the
// first start writes the file one would have: no active player, four free
// slots, kept_word 0.
static int write_default_players()
{
    player_record free_slots[player_slots];
    for (auto& r : free_slots)
        reset_player(&r);
    unsigned char buf[players_file_size];
    encode_players(buf, no_player, free_slots, 0);
    return write_save_file(players_file, buf, players_file_size);
}

// Fields are taken in file order, so a file cut short keeps in memory what
// was read before the cut; the load fails either way.
int load_players()
{
    if (save_file_missing(players_file) && write_default_players() < 0)
        return -1;
    unsigned char buf[players_file_size];
    int n = read_save_file(players_file, buf, players_file_size);
    if (n < 4)
        return -1;

    uint32_t header = get_u32(buf);
    if (header & fullscreen_bit) {
        fullscreen_setting = true;
        header &= ~fullscreen_bit;
    }
    active_player = header > (uint32_t)no_player ? no_player : (int)header;

    if (n < 4 + player_slots * record_size)
        return -1;
    for (int k = 0; k < player_slots; k++)
        decode_record(buf + 4 + k * record_size, &players[k]);

    if (n < players_file_size)
        return -1;
    kept_word = get_u32(buf + 84);
    return 0;
}

// Every failure is told to the player: a save that silently did not happen
// is progress lost without a word. The codes stay -1 (cannot open) and -4
// (write failed).
int save_players()
{
    uint32_t header = (uint32_t)active_player;
    if (fullscreen_setting)
        header |= fullscreen_bit;
    unsigned char buf[players_file_size];
    encode_players(buf, header, players, kept_word);
    int rc = write_save_file(players_file, buf, players_file_size);
    if (rc < 0)
        show_notice("An error occurred while saving player data.", 0);
    return rc;
}

// ---- profiles ----------------------------------------------------------
static void no_player_hook(const player_record&) {}
void (*player_activated_hook)(const player_record& p) = no_player_hook;

static bool valid_slot(int k)
{
    return k >= 0 && k < player_slots;
}

// A new player inherits the sound settings in effect (sound on, volume 50
// with no active player). They are taken before the slot is reset: the
// active slot may be this very one while it is still free (a players file
// whose active slot holds nobody), and its settings are the ones in
// effect. The profile is saved at once, so that a player who picks an icon
// and quits straight away still finds it at the next start. Taking a slot
// that is in use would throw away a player's progress, so it is refused.
int create_player(int k)
{
    if (!valid_slot(k) || players[k].in_use)
        return -2;
    const player_record* cur = current_player();
    uint8_t sound_off = cur->sound_off;
    int32_t volume = cur->volume;
    reset_player(&players[k]);
    players[k].sound_off = sound_off;
    players[k].volume = volume;
    players[k].in_use = 1;
    active_player = k;
    player_activated_hook(players[k]);
    return save_players();
}

int switch_player(int k)
{
    if (!valid_slot(k))
        return -2;
    active_player = k;
    player_activated_hook(players[k]);
    return save_players();
}

// When the active player is erased, the next slot in use after it (going
// round) becomes active.
int erase_player(int k)
{
    if (!valid_slot(k))
        return -2;
    reset_player(&players[k]);
    for (auto& e : high_scores)
        if (e.player == k)
            e.player = -1;
    if (k == active_player) {
        active_player = no_player;
        for (int step = 1; step < player_slots; step++) {
            int d = (k + step) % player_slots;
            if (players[d].in_use) {
                active_player = d;
                player_activated_hook(players[d]);
                break;
            }
        }
    }
    int rc = save_players();
    save_scores();
    return rc;
}
