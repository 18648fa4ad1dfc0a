// The high-score table in memory and in scores.dat.
#include "save/scores.h"

#include "save/bytes.h"
#include "save/players.h"
#include "save/savefile.h"
#include "ui/notice.h"

#include <ctime>

score_entry high_scores[score_rows];

extern const char scores_file[] = "scores.dat";
constexpr int entry_size = 16;
constexpr int scores_file_size = score_rows * entry_size;

int save_scores()
{
    unsigned char buf[scores_file_size];
    for (int i = 0; i < score_rows; i++) {
        unsigned char* p = buf + i * entry_size;
        put_u32(p, high_scores[i].score);
        put_u32(p + 4, (uint32_t)high_scores[i].player);
        put_u64(p + 8, (uint64_t)high_scores[i].time);
    }
    int rc = write_save_file(scores_file, buf, scores_file_size);
    if (rc < 0)
        show_notice("An error occurred while saving the high score table.", 0);
    // Only a file that could not be opened is reported to the caller; the
    // table in memory keeps the change in every case.
    return rc == -1 ? -1 : 0;
}

int reset_scores()
{
    static const uint32_t defaults[score_rows] = {750, 625, 500, 400, 300, 225, 150, 75};
    int64_t now = (int64_t)std::time(nullptr);
    for (int i = 0; i < score_rows; i++)
        high_scores[i] = score_entry{defaults[i], -1, now};
    return save_scores();
}

int load_scores()
{
    unsigned char buf[scores_file_size];
    int n = read_save_file(scores_file, buf, scores_file_size);
    if (n < scores_file_size)
        return reset_scores();
    for (int i = 0; i < score_rows; i++) {
        const unsigned char* p = buf + i * entry_size;
        score_entry& e = high_scores[i];
        e.score = get_u32(p);
        e.player = (int32_t)get_u32(p + 4);
        e.time = (int64_t)get_u64(p + 8);
        if (e.player < 0 || e.player >= player_slots)
            e.player = -1;
        if (e.score > max_score)
            e.score = 0;
    }
    return 0;
}

int enter_high_score(uint32_t s)
{
    int i = 0;
    while (i < score_rows && high_scores[i].score >= s)
        i++;
    if (i == score_rows)
        return score_rows;
    for (int j = score_rows - 1; j > i; j--)
        high_scores[j] = high_scores[j - 1];
    // With no active player the entry has no player, rather than slot 4,
    // which has no picture.
    int32_t who = active_player >= 0 && active_player < player_slots ? active_player : -1;
    high_scores[i] = score_entry{s, who, (int64_t)std::time(nullptr)};
    save_scores();
    return i;
}
