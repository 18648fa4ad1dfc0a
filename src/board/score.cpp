// Scoring (see score.h).
#include "board/score.h"

#include "board/play_globals.h"
#include "tween/tween.h"

#include <algorithm>

float step_time(int n)
{
    switch (n) {
    case 2: return 0.35f;
    case 3: return 0.3f;
    case 4: return 0.25f;
    default: return 0.22f;
    }
}

int matching_flowers(const board* b)
{
    int count = 0;
    for (int i = 0; i < b->n * b->n; i++) {
        int t = b->tiles[i], g = b->ground[i];
        if (t >= 65536 && g >= 65536 && colour_code(t) == colour_code(g))
            count++;
    }
    return count;
}

unsigned puzzle_points(const board* b, int moves_made)
{
    unsigned a = (unsigned)std::max(2, std::min(moves_made, b->par));
    return (unsigned)b->route.size() * a * (a - 1) / 2;
}

// The one count-up of shown_score. It is not owned, so it outlives each run
// and add_score can tell whether it is still going.
static tween<unsigned> count_up(&shown_score, 0, 0);

void add_score(unsigned points)
{
    if (count_up.active)
        stop_tween(&count_up);
    score += points;
    // As long as the train ride, but no slower than 14 points a second and
    // never shorter than 2/3 s.
    float gain = (float)(score - shown_score) / 14;
    float ride = current_board ? (current_board->route.size() + 1) * step_time(current_board->n) : gain;
    count_up.target = score;
    count_up.duration = std::max(std::min(ride, gain), 2.0f / 3);
    run_tween(&count_up);
}

void finish_count_up()
{
    if (!count_up.active)
        return;
    stop_tween(&count_up);
    shown_score = score;
}
