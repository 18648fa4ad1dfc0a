// Scenery dressing: small trees and bushes scattered over the tiles, where
// the track leaves room for them (see board.h).
//
// Each tile offers nine anchor positions: the middles of its four sides
// (usable when no track leaves on that side), the centre (usable on an empty
// tile) and the four corners (always usable). Each position allows only the
// kinds that fit there, and each theme has its own kinds. A tile gets a
// first item with probability 1/2, a second with 1/4 after that, a third
// with 1/16, and so on, each on a different position.
#include "board/board.h"

#include "core/draws.h"

#include <algorithm>

// Acacia, bush, cactus, conifer.
const int scenery_image_size[4][2] = {{32, 20}, {14, 9}, {13, 15}, {13, 20}};

// Positions 0..3 lie on the sides of direction bits 1, 2, 4, 8; 4 is the
// centre; 5..8 are the corners.
static const float anchors[9][2] = {
    {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.75f}, {0.5f, 0.25f}, {0.5f, 0.5f},
    {0.25f, 0.75f}, {0.75f, 0.75f}, {0.25f, 0.25f}, {0.75f, 0.25f},
};

// Kinds allowed at each position, as bits 1 << kind. Acacias are wide and
// conifers tall, so they keep away from the low and the narrow places.
static const int kinds_at[9] = {14, 14, 15, 6, 15, 14, 14, 6, 6};
static const int theme_kinds[2] = {(1 << 0) | (1 << 1) | (1 << 3), (1 << 1) | (1 << 2)};

// Adds an item of kind at anchor (ax, ay) to the cell's list. Its centre is
// raised by a quarter of its drawn height so that it stands on the anchor.
static void add_scenery(board* b, int index, int kind, float ax, float ay)
{
    int w = scenery_image_size[kind][0], h = scenery_image_size[kind][1];
    scenery_item* item = new scenery_item;
    item->x = ax;
    item->y = ay + h / 192.0f;
    item->scale = std::max(w, h) / 48.0f;
    item->kind = kind;
    scenery_item** link = &b->scenery[index];
    while (*link && (*link)->y > item->y)
        link = &(*link)->next;
    item->next = *link;
    *link = item;
}

struct anchor_choice {
    int position;
    int kinds[4];
    int kind_count;
};

static void dress_tile(board* b, int index)
{
    int tile = b->tiles[index];
    if (colour_code(tile))
        return;
    int m = conn_mask(tile);

    anchor_choice choices[9];
    int count = 0;
    for (int j = 0; j < 9; j++) {
        bool usable = (j < 4 && !(m & (1 << j))) || (j == 4 && m == 0) || j >= 5;
        if (!usable)
            continue;
        anchor_choice& c = choices[count];
        c.position = j;
        c.kind_count = 0;
        for (int k = 0; k < 4; k++)
            if (kinds_at[j] & theme_kinds[b->theme] & (1 << k))
                c.kinds[c.kind_count++] = k;
        if (c.kind_count > 0)
            count++;
    }

    float p = 0.5f;
    while (count > 0) {
        if (random_fraction() > p)
            break;
        int i = random_below(count);
        const anchor_choice& c = choices[i];
        int kind = c.kinds[random_below(c.kind_count)];
        add_scenery(b, index, kind, anchors[c.position][0], anchors[c.position][1]);
        std::copy(choices + i + 1, choices + count, choices + i);
        count--;
        p *= p;
    }
}

void dress_scenery(board* b)
{
    for (int i = 0; i < b->n * b->n; i++)
        dress_tile(b, i);
}
