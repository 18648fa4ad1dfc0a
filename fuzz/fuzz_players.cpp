// Fuzz target: players.dat as load_players() reads it from the save folder.
// Whatever the file holds, a load must end in 0 or -1 and leave the values
// the rest of the game relies on in range.
#include "fuzzkit.h"

#include "save/players.h"

#include <cstdlib>

static std::string file;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    file = use_save_home() + "players.dat";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!put_file(file, data, size))
        abort();
    int rc = load_players();
    if (rc != 0 && rc != -1)
        abort();
    if (rc == 0) {
        if (active_player < 0 || active_player > no_player)
            abort();
        // The record every screen reads through must be a real one.
        player_record* r = current_player();
        if (!r)
            abort();
        for (const player_record& p : players)
            if (p.in_use && (p.volume < 1 || p.volume > 100 || p.difficulty < 0 ||
                             p.difficulty > 4 || p.tutorial_step < 0 || p.tutorial_step > 3))
                abort();
    }
    return 0;
}
