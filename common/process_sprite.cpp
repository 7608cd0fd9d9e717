/*
 * Turns a process's locals into what a renderer needs. read_xgraph picks a graph code from a
 * direction table and choose_process_xgraph writes the wrapped angle, graph and mirror bit back;
 * find_sprite_graphic looks the graph up through a sprite_collections table; fill_sprite_entry
 * copies locals into a blit_entry; process_renderer picks one of four device blitters from the
 * angle, xgraph and sizes.
 */
#include "process_sprite.h"

#include "script_memory.h"
#include "trv/process_locals.h"

namespace {

constexpr int32_t XGRAPH_MAX = 256;
constexpr int32_t COLLECTION_GRAPH_LIMIT = 1000;

} // namespace

bool read_xgraph(host_context* hc, int32_t table, int32_t direction, int32_t turn, xgraph_choice* out)
{
    const int32_t* count = script_ints(hc, table, 1);
    // The first int is the count n; the n codes follow it, and the second script_ints checks the
    // whole table.
    if (!count || *count < 1 || *count > XGRAPH_MAX)
        return false;
    const int32_t n = *count;
    const int32_t* codes = script_ints(hc, table, 1 + (int64_t)n);
    if (!codes)
        return false;
    // With turn 360000 and n 4, half a sector is 45000: direction 50000 gives 95000*4/360000 = 1,
    // and 330000 gives 4, which wraps to code 0.
    int64_t index = ((int64_t)(turn / (2 * n)) + direction) * n / turn;
    if (index >= n)
        index = 0;
    const int32_t code = codes[1 + index];
    out->mirrored = code < 0;
    // Negated in unsigned arithmetic so that INT32_MIN does not overflow.
    out->graph = code < 0 ? (int32_t)(0u - (uint32_t)code) : code;
    return true;
}

int32_t wrap_full_turn(int32_t angle)
{
    const int32_t wrapped = angle % SPRITE_FULL_TURN;
    // The remainder keeps the sign of angle: -90000 becomes 270000.
    return wrapped < 0 ? wrapped + SPRITE_FULL_TURN : wrapped;
}

int32_t xgraph_flags(int32_t flags, const xgraph_choice* choice)
{
    // Only bit 0 is replaced; every other flag bit is kept.
    return (flags & ~1) | (choice->mirrored ? 1 : 0);
}

bool choose_process_xgraph(host_context* hc, int32_t* locals)
{
    const int32_t angle = wrap_full_turn(locals[LOCAL_ANGLE]);
    xgraph_choice choice;
    if (!read_xgraph(hc, locals[LOCAL_XGRAPH], angle, SPRITE_FULL_TURN, &choice))
        return false;
    locals[LOCAL_ANGLE] = angle;
    locals[LOCAL_FLAGS] = xgraph_flags(locals[LOCAL_FLAGS], &choice);
    locals[LOCAL_GRAPH] = choice.graph;
    return true;
}

sprite_collections published_collections(const graphics_device_table* d)
{
    // count and capacity are read once, when the table is built.
    return {d->count_fpgs(), d->fpg0_capacity(), d->get_fpg, d->get_graphic_slot};
}

bool sprite_file_in_range(const sprite_collections* c, int32_t file)
{
    return file >= 0 && file < c->count;
}

sprite_lookup find_sprite_graphic(const sprite_collections* c, int32_t file, int32_t graph, graphic** out)
{
    *out = nullptr;
    if (!sprite_file_in_range(c, file))
        return SPRITE_BAD_FILE;
    const int32_t limit = file > 0 ? COLLECTION_GRAPH_LIMIT : c->fpg0_capacity;
    // Graph 0 is refused here as a bad graph.
    if (graph <= 0 || graph >= limit)
        return SPRITE_BAD_GRAPH;
    const fpg_record* fpg = c->get_fpg(file);
    if (!fpg || !fpg->slots)
        return SPRITE_NO_SLOTS;
    // A collection with no maps skips the slot lookup and reports SPRITE_EMPTY.
    const graphic_slot* slot = fpg->map_count > 0 ? c->get_graphic_slot(file, graph) : nullptr;
    if (!slot || slot->code == 0 || !slot->graphic)
        return SPRITE_EMPTY;
    *out = slot->graphic;
    return SPRITE_FOUND;
}

void fill_sprite_look(blit_entry* e, const int32_t* locals)
{
    e->flags = locals[LOCAL_FLAGS];
    e->fxmode = locals[LOCAL_FXMODE];
    e->fxcolor = locals[LOCAL_FXCOLOR];
    e->fxintensity = locals[LOCAL_FXINTENSITY];
    e->alpha = locals[LOCAL_ALPHA];
}

void fill_sprite_entry(blit_entry* e, int32_t process_id, const int32_t* locals, graphic* source)
{
    e->process_id = process_id;
    e->box_x0 = -1;
    e->file = locals[LOCAL_FILE];
    e->graph = locals[LOCAL_GRAPH];
    e->xgraph = locals[LOCAL_XGRAPH];
    e->resolution = locals[LOCAL_RESOLUTION];
    e->x = locals[LOCAL_X];
    e->y = locals[LOCAL_Y];
    // x 1005 at resolution 10 becomes 100; a resolution of 0 or below leaves positions as they
    // are.
    if (e->resolution > 0) {
        e->x /= e->resolution;
        e->y /= e->resolution;
    }
    e->z = locals[LOCAL_Z];
    e->angle = locals[LOCAL_ANGLE];
    e->size = locals[LOCAL_SIZE];
    e->size_x = locals[LOCAL_SIZE_X];
    e->size_y = locals[LOCAL_SIZE_Y];
    e->region = locals[LOCAL_REGION];
    e->visible = locals[LOCAL_VISIBLE];
    e->clip_x0 = -1;
    e->source = source;
    fill_sprite_look(e, locals);
}

blit_renderer sprite_renderer(const graphics_device_table* d, int32_t angle, bool unscaled)
{
    if (angle == 0)
        return unscaled ? d->blit_put : d->blit_scaled;
    return unscaled ? d->blit_rotated : d->blit_rotated_scaled;
}

blit_renderer process_renderer(const graphics_device_table* d, const blit_entry* e)
{
    const bool unscaled = e->size == 100 && e->size_x == 100 && e->size_y == 100;
    // Any xgraph above 0 passes angle 0, so only blit_put or blit_scaled can be chosen.
    return sprite_renderer(d, e->xgraph > 0 ? 0 : e->angle, unscaled);
}
