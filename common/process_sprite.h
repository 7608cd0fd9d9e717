// How a process becomes a sprite: the steps every module that draws
// processes takes the same way. The graph an xgraph table chooses, the
// graphic a file and graph name in the collections, the entry fields the
// locals give and the renderer the angle and sizes ask for. A caller keeps
// what its own rules add: which locals a choice writes back, the order of
// its checks, the clip, the region and the position.
#pragma once

#include <stdint.h>

#include "trv/graphics_device.h"
#include "trv/host.h"

// Angles are thousandths of a degree.
enum { SPRITE_FULL_TURN = 360000 };

// ---- xgraph -----------------------------------------------------------------

struct xgraph_choice {
    int32_t graph; // the code's magnitude (the most negative code stays negative)
    bool mirrored; // the code was negative: the graph is drawn mirrored
};

// The code an xgraph table at data offset `table` gives for a direction in
// 0 .. turn - 1: its n codes (n 1..256) share the turn, each covering the
// directions within half a sector of its own. False when n is outside
// 1..256 or the table does not lie whole in script memory.
bool read_xgraph(struct host_context* hc, int32_t table, int32_t direction, int32_t turn, struct xgraph_choice* out);

// angle brought into 0 .. SPRITE_FULL_TURN - 1 by whole turns.
int32_t wrap_full_turn(int32_t angle);

// flags with bit 0 (horizontal mirror) saying whether the choice mirrors.
int32_t xgraph_flags(int32_t flags, const struct xgraph_choice* choice);

// The choice of a process drawn on the screen or in a scroll window: by its
// angle, which is written back wrapped, together with the chosen graph and
// bit 0 of flags. False: the table was refused and no local changed.
bool choose_process_xgraph(struct host_context* hc, int32_t* locals);

// ---- The graphic ------------------------------------------------------------

// Where a sprite's graphic is looked up: the graphics module's own functions
// inside it, the published device table in every other module (whose
// get_graphic_slot refuses a collection not in use).
struct sprite_collections {
    int32_t count;         // collections, count_fpgs
    int32_t fpg0_capacity; // graph limit of collection 0
    struct fpg_record* (*get_fpg)(int32_t file);
    struct graphic_slot* (*get_graphic_slot)(int32_t file, int32_t graph);
};

struct sprite_collections published_collections(const struct graphics_device_table* d);

enum sprite_lookup {
    SPRITE_FOUND,
    SPRITE_BAD_XGRAPH, // refused by the xgraph choice (its count outside 1..256)
    SPRITE_BAD_FILE,   // file outside 0 .. count - 1
    SPRITE_BAD_GRAPH,  // graph outside 1 .. limit - 1
    SPRITE_NO_SLOTS,   // the collection has no slot array
    SPRITE_EMPTY,      // the collection or the slot holds no graphic
};

bool sprite_file_in_range(const struct sprite_collections* c, int32_t file);

// The graphic that graph names in collection file (graph limit 1000, or
// the capacity of collection 0), checked in the order above; *out is null
// unless SPRITE_FOUND.
enum sprite_lookup find_sprite_graphic(const struct sprite_collections* c, int32_t file, int32_t graph,
                                       struct graphic** out);

// ---- The entry --------------------------------------------------------------

// How the sprite is drawn, as its locals say: flags, fxmode, fxcolor,
// fxintensity and alpha.
void fill_sprite_look(struct blit_entry* e, const int32_t* locals);

// Every field a process's locals give its entry: file, graph, xgraph, x and
// y (divided by resolution when it is above 0, truncating), z, angle, size,
// size_x, size_y, region, resolution, visible and the look; clipped to its
// region (clip_x0 -1), nothing drawn yet (box_x0 -1). owner, the block,
// the clip rectangle and the renderer are left to the caller.
void fill_sprite_entry(struct blit_entry* e, int32_t process_id, const int32_t* locals, struct graphic* source);

// ---- The renderer -----------------------------------------------------------

// A sprite turned by angle (0: not turned), at its own size or not:
// blit_put, blit_scaled, blit_rotated or blit_rotated_scaled.
blit_renderer sprite_renderer(const struct graphics_device_table* d, int32_t angle, bool unscaled);

// The renderer of an entry filled from a process: unscaled when size,
// size_x and size_y are all 100; a graph chosen through xgraph is never
// turned, its angle having chosen it.
blit_renderer process_renderer(const struct graphics_device_table* d, const struct blit_entry* e);
