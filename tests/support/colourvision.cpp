// Colour-vision simulation and colour difference (described in
// colourvision.h).
//
//   colours      to_linear, to_srgb, to_lab
//   simulation   machado_matrix, seen_as
//   difference   ciede2000, seen_difference
#include "colourvision.h"

#include <algorithm>
#include <cmath>

// ---- colours ---------------------------------------------------------------

double to_linear(double c)
{
    // The straight piece near black meets the power curve at the threshold: 0.04045 / 12.92 is
    // about 0.0031308, the threshold to_srgb tests, so the two functions undo each other on both
    // sides of it.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double to_srgb(double c)
{
    // A negative c takes the straight branch, so pow is not given a negative base.
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

lab to_lab(srgb c)
{
    // The matrix rows for x and z sum to 0.95047 and 1.08883, the divisors below, and y's sums to
    // 1. White therefore gives f = 1 three times: L 100, a and b 0.
    double r = to_linear(c.r), g = to_linear(c.g), b = to_linear(c.b);
    double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// ---- simulation ------------------------------------------------------------

const char* vision_name(vision v)
{
    switch (v) {
    case vision_normal: return "normal vision";
    case vision_protan: return "protanopia";
    case vision_deutan: return "deuteranopia";
    case vision_tritan: return "tritanopia";
    case vision_grey: return "greyscale";
    }
    return "?";
}

const double* machado_matrix(vision v)
{
    // In each matrix every row sums to 1 within rounding, so white and greys come through
    // unchanged.
    static const double normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Severity 1.0 of the published table.
    static const double protan[9] = {0.152286, 1.052583, -0.204868, 0.114503, 0.786281,
                                     0.099216, -0.003882, -0.048116, 1.051998};
    static const double deutan[9] = {0.367322, 0.860646, -0.227968, 0.280085, 0.672501,
                                     0.047413, -0.011820, 0.042940, 0.968881};
    static const double tritan[9] = {1.255528, -0.076749, -0.178779, -0.078411, 0.930809,
                                     0.147602, 0.004733, 0.691367, 0.303900};
    // Relative luminance (Rec. 709 primaries) in every channel.
    static const double grey[9] = {0.2126, 0.7152, 0.0722, 0.2126, 0.7152, 0.0722, 0.2126, 0.7152, 0.0722};
    switch (v) {
    case vision_protan: return protan;
    case vision_deutan: return deutan;
    case vision_tritan: return tritan;
    case vision_grey: return grey;
    default: return normal;
    }
}

srgb seen_as(srgb c, vision v)
{
    const double* m = machado_matrix(v);
    double in[3] = {to_linear(c.r), to_linear(c.g), to_linear(c.b)}, out[3];
    // Rows have negative and above-one weights: for protan, pure green gives red 1.052583 and pure
    // blue gives -0.204868, which become 1 and 0.
    for (int i = 0; i < 3; i++)
        out[i] = std::clamp(m[3 * i] * in[0] + m[3 * i + 1] * in[1] + m[3 * i + 2] * in[2], 0.0, 1.0);
    return {to_srgb(out[0]), to_srgb(out[1]), to_srgb(out[2])};
}

// ---- difference --------------------------------------------------------------

static double deg(double r) { return r * 180 / M_PI; }
static double rad(double d) { return d * M_PI / 180; }

double ciede2000(lab x, lab y)
{
    double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
    double cm = (c1 + c2) / 2, cm7 = std::pow(cm, 7);
    // g runs from 0.5 for greys towards 0 for vivid colours, stretching the a axis mostly near
    // grey.
    double g = 0.5 * (1 - std::sqrt(cm7 / (cm7 + std::pow(25.0, 7))));
    double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
    double cp1 = std::hypot(a1, x.b), cp2 = std::hypot(a2, y.b);
    // atan2's -180..180 is moved to 0..360; a grey, which has no hue, gets 0.
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    double h1 = hue(x.b, a1), h2 = hue(y.b, a2);

    double dl = y.L - x.L, dc = cp2 - cp1, dh = 0;
    // Takes the shorter way round the circle: hues 350 and 10 give -340, then 20. With a grey on
    // either side dh stays 0.
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2));

    // If one colour is grey its hue is 0, so the sum is simply the other's hue.
    double lm = (x.L + y.L) / 2, cpm = (cp1 + cp2) / 2, hm = h1 + h2;
    // Hues 350 and 10 lie over 180 apart and sum to 360, so the mean is 0, not 180.
    if (cp1 * cp2 != 0) {
        if (std::abs(h1 - h2) <= 180)
            hm = (h1 + h2) / 2;
        else
            hm = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    double t = 1 - 0.17 * std::cos(rad(hm - 30)) + 0.24 * std::cos(rad(2 * hm)) +
               0.32 * std::cos(rad(3 * hm + 6)) - 0.20 * std::cos(rad(4 * hm - 63));
    double dtheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    double cpm7 = std::pow(cpm, 7);
    double rc = 2 * std::sqrt(cpm7 / (cpm7 + std::pow(25.0, 7)));
    double l50 = (lm - 50) * (lm - 50);
    double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    double sc = 1 + 0.045 * cpm, sh = 1 + 0.015 * cpm * t;
    // rt lies between -2 and 0, so the cross term cannot make the sum under the root below
    // negative beyond rounding.
    double rt = -std::sin(rad(2 * dtheta)) * rc;
    double tl = dl / sl, tc = dc / sc, th = dH / sh;
    return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

double seen_difference(srgb a, srgb b, vision v)
{
    return ciede2000(to_lab(seen_as(a, v)), to_lab(seen_as(b, v)));
}
