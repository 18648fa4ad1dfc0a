// The easing functions and the tweens that move a value: tween<T> over
// float, unsigned and vec4, the eased ftween and the setter fntween.
//
// All of them keep a progress t that grows by dt / duration and write
// target - (1 - t) * delta, delta = target - start; at t >= 1 they write
// the exact target and end. A duration of 0 or less would make t infinite
// or, with dt = 0 (the first frame), not a number, so such a tween simply
// ends with its target on its first update.
#include "tween/tween.h"

#include <cmath>

float ease_in_out(float t)
{
    return (1.0f - std::cos(3.14159265f * t)) / 2.0f;
}

float linear(float t)
{
    return t;
}

// ---- the value types ---------------------------------------------------
static void capture(float& delta, float target, float start)
{
    delta = target - start;
}

static void capture(double& delta, unsigned target, unsigned start)
{
    delta = (double)target - (double)start;
}

static void capture(vec4& delta, const vec4& target, const vec4& start)
{
    delta = {target.r - start.r, target.g - start.g, target.b - start.b, target.a - start.a};
}

// k = 1 - t
static float blend(float target, float delta, float k)
{
    return target - k * delta;
}

static unsigned blend(unsigned target, double delta, float k)
{
    // Lies between the start and the target, so it never leaves the range.
    return (unsigned)((double)target - (double)k * delta);
}

static vec4 blend(const vec4& target, const vec4& delta, float k)
{
    return {target.r - k * delta.r, target.g - k * delta.g, target.b - k * delta.b, target.a - k * delta.a};
}

// ---- tween<T> ----------------------------------------------------------
template <class T> void tween<T>::start()
{
    t = 0;
    capture(delta, target, *var);
}

template <class T> bool tween<T>::step(float dt)
{
    t = duration > 0 ? t + dt / duration : 1;
    return t >= 1;
}

template <class T> bool tween<T>::update(float dt)
{
    if (step(dt)) {
        *var = target;
        return false;
    }
    *var = blend(target, delta, 1 - t);
    return true;
}

template class tween<float>;
template class tween<unsigned>;
template class tween<vec4>;

bool ftween::update(float dt)
{
    if (step(dt)) {
        *var = target;
        return false;
    }
    *var = blend(target, delta, 1 - (ease ? ease(t) : t));
    return true;
}

// ---- fntween -----------------------------------------------------------
void fntween::start()
{
    t = 0;
}

bool fntween::update(float dt)
{
    t = duration > 0 ? t + dt / duration : 1;
    if (t >= 1) {
        if (set)
            set(target);
        return false;
    }
    if (set)
        set(blend(target, delta, 1 - t));
    return true;
}
