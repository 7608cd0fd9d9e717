// The 8-bit ghost table: for every pair of palette colors, the palette
// entry nearest to their average. The palette is indexed into an 8 x 8 x 8
// cube of buckets so each pair search looks at a few candidates only.
#include <stdlib.h>

#include "graphics/core/graphics_state.h"
#include "graphics/color/palette.h"

int32_t* squares_table;

struct color_node {
    int32_t r, g, b; // 8-bit components of the palette entry
    struct color_node* next;
};

static struct color_node* color_buckets[512];
static struct color_node color_nodes[256];

static int32_t bucket_index(int32_t r6, int32_t g6, int32_t b6)
{
    return (r6 >> 3) * 64 + (g6 >> 3) * 8 + (b6 >> 3);
}

// Each entry goes to the head of its cell's list, so a list holds higher
// indices first.
static void index_palette(void)
{
    for (int32_t i = 0; i < 512; ++i)
        color_buckets[i] = nullptr;
    for (int32_t i = 0; i < 256; ++i) {
        struct color_node* node = &color_nodes[i];
        node->r = active_palette[i * 3];
        node->g = active_palette[i * 3 + 1];
        node->b = active_palette[i * 3 + 2];
        int32_t cell = bucket_index(node->r >> 2, node->g >> 2, node->b >> 2);
        node->next = color_buckets[cell];
        color_buckets[cell] = node;
    }
}

struct pair_search {
    int32_t tr, tg, tb; // target, 6-bit units
    int32_t best_distance;
    int32_t best;
    int32_t examined;
};

static int32_t square(int32_t a, int32_t b)
{
    return squares_table[a * 64 + b];
}

static void examine(struct pair_search* s, const struct color_node* node)
{
    // Components that are not multiples of 4 still land in 0..63.
    int32_t distance = square(s->tr, node->r >> 2) + square(s->tg, node->g >> 2) + square(s->tb, node->b >> 2);
    s->examined++;
    if (distance < s->best_distance) {
        s->best_distance = distance;
        s->best = (int32_t)(node - color_nodes);
    }
}

static void examine_cell(struct pair_search* s, int32_t r, int32_t g, int32_t b)
{
    for (const struct color_node* node = color_buckets[r * 64 + g * 8 + b]; node; node = node->next)
        examine(s, node);
}

// A neighbouring cube coordinate: one lower when that exists, else one
// higher (a coordinate is 0..7, so one of the two always exists).
static int32_t neighbour(int32_t c)
{
    return c > 0 ? c - 1 : c + 1;
}

// Three cells that differ from the target's in two coordinates: red with
// green, red with blue, green with blue.
static void examine_edges(struct pair_search* s, int32_t r, int32_t g, int32_t b)
{
    examine_cell(s, neighbour(r), neighbour(g), b);
    examine_cell(s, neighbour(r), g, neighbour(b));
    examine_cell(s, r, neighbour(g), neighbour(b));
}

static int32_t ghost_of(int32_t i, int32_t j)
{
    const uint8_t* ci = &active_palette[i * 3];
    const uint8_t* cj = &active_palette[j * 3];
    struct pair_search s;
    s.tr = ((ci[0] >> 2) + (cj[0] >> 2)) / 2;
    s.tg = ((ci[1] >> 2) + (cj[1] >> 2)) / 2;
    s.tb = ((ci[2] >> 2) + (cj[2] >> 2)) / 2;
    s.best_distance = 65536;
    s.best = 0;
    s.examined = 0;
    int32_t r = s.tr >> 3, g = s.tg >> 3, b = s.tb >> 3;
    examine_cell(&s, r, g, b);
    if (s.examined <= 1) {
        if (r > 0)
            examine_cell(&s, r - 1, g, b);
        if (r < 7)
            examine_cell(&s, r + 1, g, b);
        if (g > 0)
            examine_cell(&s, r, g - 1, b);
        if (g < 7)
            examine_cell(&s, r, g + 1, b);
        if (b > 0)
            examine_cell(&s, r, g, b - 1);
        if (b < 7)
            examine_cell(&s, r, g, b + 1);
    }
    if (s.examined <= 2) {
        examine_edges(&s, r, g, b);
        if (s.examined == 0) {
            for (int32_t e = 0; e < 256; e += 2)
                examine(&s, &color_nodes[e]);
        }
    }
    return s.best;
}

static void fill_ghost_pairs(void)
{
    index_palette();
    for (int32_t i = 255; i >= 1; --i) {
        for (int32_t j = 0; j < i; ++j) {
            uint8_t ghost = (uint8_t)ghost_of(i, j);
            ghost_table[i * 256 + j] = ghost;
            ghost_table[j * 256 + i] = ghost;
        }
    }
    palette_flags.ghost_rebuild_pending = 0;
}

int32_t build_ghost_table(void)
{
    if (screen_depth() != 8)
        return 1;
    if (!ghost_table) {
        ghost_table = (uint8_t*)malloc(GHOST_BLOCK_BYTES);
        if (!ghost_table)
            return 0;
        squares_table = (int32_t*)(ghost_table + 65536);
    }
    for (int32_t i = 0; i < 256; ++i)
        ghost_table[i * 256 + i] = (uint8_t)i;
    for (int32_t a = 0; a < 64; ++a)
        for (int32_t b = 0; b < 64; ++b)
            squares_table[a * 64 + b] = (a - b) * (a - b);
    if (active_palette)
        fill_ghost_pairs();
    return 1;
}

void rebuild_ghost_table(void)
{
    if (ghost_table && active_palette)
        fill_ghost_pairs();
}
