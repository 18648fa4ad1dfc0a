// The colour helpers of the read-outs and scenes (described in flow.h).
#include "modes/flow.h"

#include <cmath>

/*
 * The hexcone: the chroma C = v s is spread over the sector of the hue
 * circle that 6h falls in, X being the second-largest component there,
 * and the whole colour is lifted by m = v - C so its largest component is v.
 */
vec4 hsv_to_rgb(float h, float s, float v)
{
    float c = v * s;
    float hh = 6 * h;
    float x = c * (1 - std::fabs(std::fmod(hh, 2.0f) - 1));
    float m = v - c;
    float r = 0, g = 0, b = 0;
    switch ((int)hh) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break; // 5, and h = 1 itself
    }
    return {r + m, g + m, b + m, 1};
}

/*
 * The polar form of the hue: the colour projected onto the plane across
 * the grey axis, red along the first axis; the angle is the hue and the
 * length the chroma.
 */
hcv rgb_to_hcv(float r, float g, float b)
{
    float a = (2 * r - g - b) / 2;
    float bb = std::sqrt(3.0f) / 2 * (g - b);
    float hue = std::atan2(bb, a) / (2 * (float)M_PI);
    if (hue < 0)
        hue += 1;
    float chroma = std::sqrt(a * a + bb * bb);
    float value = std::fmax(r, std::fmax(g, b));
    return {hue, chroma, value};
}
