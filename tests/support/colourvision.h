// How a picture looks to players whose eyes tell fewer colours apart, and
// how far apart two colours look: the three full colour-vision deficiencies
// (protanopia, deuteranopia, tritanopia) as Machado, Oliveira and Fernandes
// simulate them at severity 1, applied to linear RGB, and plain greyscale
// (relative luminance); CIELAB under D65 and the CIEDE2000 colour
// difference. Colours are sRGB, components 0..1.
//
//   colours      srgb, lab, to_linear, to_srgb, to_lab
//   simulation   vision, vision_name, machado_matrix, seen_as
//   difference   ciede2000, seen_difference
#pragma once

struct srgb {
    double r, g, b;
};
struct lab {
    double L, a, b;
};

// ---- colours ---------------------------------------------------------------
double to_linear(double c); // sRGB's transfer curve, undone
double to_srgb(double c);   // and applied
lab to_lab(srgb c);         // D65 white

// ---- simulation ------------------------------------------------------------
enum vision { vision_normal, vision_protan, vision_deutan, vision_tritan, vision_grey };
const vision all_visions[] = {vision_normal, vision_protan, vision_deutan, vision_tritan, vision_grey};
const char* vision_name(vision v);
// The 3 x 3 matrix on linear RGB, row by row (the identity for normal
// vision; greyscale has the luminance row three times).
const double* machado_matrix(vision v);
// c as that player sees it: to linear RGB, through the matrix, clamped to
// 0..1, back to sRGB.
srgb seen_as(srgb c, vision v);

// ---- difference --------------------------------------------------------------
// CIEDE2000 with kL = kC = kH = 1.
double ciede2000(lab x, lab y);
// How far apart a and b look to that player.
double seen_difference(srgb a, srgb b, vision v);
