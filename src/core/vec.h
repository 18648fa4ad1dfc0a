// The game's two small value types. Colours are vec4 with components 0..1.
#pragma once

struct vec2 {
    float x = 0, y = 0;
};

struct vec4 {
    float r = 0, g = 0, b = 0, a = 0;
};
