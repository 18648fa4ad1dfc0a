// Fuzz target: scores.dat as load_scores() reads it from the save folder,
// followed by a high score entered into whatever table it loaded.
#include "fuzzkit.h"

#include "save/scores.h"

#include <cstdlib>

static std::string file;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    file = use_save_home() + "scores.dat";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!put_file(file, data, size))
        abort();
    int rc = load_scores();
    if (rc > 0)
        abort();
    for (const score_entry& e : high_scores)
        if (e.score > max_score || e.player < -1 || e.player > 3)
            abort();
    int at = enter_high_score(size ? data[0] * 40u : 1);
    if (at < 0 || at > score_rows)
        abort();
    return 0;
}
