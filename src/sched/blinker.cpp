// The logo's blink task and its random pause.
#include "sched/blinker.h"

#include "core/random.h"
#include "tween/tween.h"

#include <cmath>

float blink_value = blink_rest;
void (*blink_hook)() = nullptr;
blinker blink_task;

void blinker::run(float dt)
{
    if (blink_hook)
        blink_hook();
    play_chain(new tween<float>(&blink_value, 1.0f, 0.15f),
               chain(new tween<float>(&blink_value, 0.2625f, 0.15f),
                     new tween<float>(&blink_value, blink_rest, 0.05f)));
    schedule(this, blink_delay(), 0);
}

// Knuth's method: multiply uniform fractions until the product falls to
// e^-mean; the number of factors needed, less one, is Poisson-distributed.
float blink_delay()
{
    const double limit = std::exp(-5.0);
    int k = 0;
    double p = 1;
    do {
        k++;
        p *= (double)game_rand() / game_rand_max;
    } while (p > limit);
    return (float)(k - 1);
}
