// The random draws (see draws.h).
#include "core/draws.h"

#include "core/random.h"

#include <cfloat>
#include <cmath>
#include <numbers>

int random_below(int m)
{
    int r = game_rand();
    // The second test lets large m finish: with m = 32767 the first alone would reject every draw,
    // while both together redraw only 32767 itself.
    while (r >= game_rand_max - m && r >= m)
        r = game_rand();
    return r % m;
}

float random_fraction()
{
    return (float)game_rand() / (float)game_rand_max;
}

int poisson(float mean)
{
    float limit = std::exp(-mean);
    int k = 0;
    float p = 1;
    do {
        k++;
        p *= random_fraction();
    } while (p > limit);
    // The factor that took the product down to the limit is not counted: a mean of 0 gives limit
    // 1, so one draw ends the loop and the result is 0.
    return k - 1;
}

static bool normal_cached = false;
static float normal_cache = 0;

void reset_normal_cache()
{
    normal_cached = false;
}

float normal(float mean, float sd)
{
    if (normal_cached) {
        normal_cached = false;
        return mean + sd * normal_cache;
    }
    // A draw of exactly 0 would make the logarithm infinite; the smallest
    // normal float stands in for it.
    float u1 = random_fraction();
    float u2 = random_fraction();
    if (u1 == 0)
        u1 = FLT_MIN;
    if (u2 == 0)
        u2 = FLT_MIN;
    float g = std::sqrt(-2 * std::log(u1));
    float a = 2 * std::numbers::pi_v<float> * u2;
    // Stored before mean and sd are applied, so the next call scales it by its own arguments and
    // takes nothing from the generator.
    normal_cache = g * std::sin(a);
    normal_cached = true;
    return mean + sd * g * std::cos(a);
}

int round_half_away(float v)
{
    return (int)std::lround(v);
}
