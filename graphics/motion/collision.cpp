/*
 * Implements the collision and overlap script calls. touch_test pops the target and turns the
 * caller's resolved graph into a sprite, meaning its blit entry plus its screen box. A target of 0
 * tests the mouse point, an odd target tests one process id, and any other value is scanned as a
 * process type. A type scan resumes across calls from the locals LOCAL_TYPE_SCAN and
 * LOCAL_ID_SCAN. Pixel-exact tests draw the sprites into collision_graphics[0] and [1], sized to
 * the area under test, and free their pixels again before returning.
 */
#include "graphics/motion/collision.h"

#include "graphics/core/frame_state.h"
#include "graphics/core/graphics_state.h"
#include "graphics/draw/script_checks.h"
#include "graphics/motion/process_blocks.h"
#include "graphics/motion/sprite_views.h"
#include "graphics/resources/collections.h"
#include "graphics/resources/graphic_lookup.h"
#include "trv/process_locals.h"
#include "trv/script_errors.h"

// Starts at 128 and is changed only through script_set_collision_alphathreshold, which keeps it
// within 0..254.
int32_t collision_alpha_threshold = 128;

namespace {

// A process as the collision tests see it; both members are filled by fill_sprite.
struct sprite {
    blit_entry entry; // as drawn into a scratch graphic
    // The inclusive screen box, which comes from sprite_box with the entry's final position,
    // sizes, angle and flags.
    region_record box;
};

// The entry of a process as the frame pipeline would draw it, into a
// scratch graphic: no process to hand the box to, the whole graphic as its
// clip, the angle and flags of its graph, and size standing for both sizes
// while they are 100.
void fill_sprite(sprite* s, const int32_t* locals, const process_graph& pg)
{
    blit_entry& e = s->entry;
    e = {};
    fill_sprite_entry(&e, 0, locals, pg.graphic);
    e.graph = pg.graph;
    e.region = -1;
    e.angle = pg.angle;
    e.flags = pg.flags;
    if (e.size_x == 100 && e.size_y == 100)
        e.size_x = e.size_y = e.size;
    // The box is taken after the size substitution above, so it matches the geometry that
    // draw_into renders.
    s->box = sprite_box(pg.graphic, e.x, e.y, e.size_x, e.size_y, e.angle, e.flags);
}

// True when there is no rotation and no scaling; draw_into then asks for the plain renderer.
bool plain(const blit_entry& e)
{
    return e.angle == 0 && e.size_x == 100 && e.size_y == 100;
}

// Whether pixel i of a graphic's buffer can be seen.
bool visible(const graphic* g, int64_t i, bool alpha_channel)
{
    // 8-bit and 16-bit pixels are visible when they are nonzero; any other depth is read as
    // 32-bit.
    switch (g->depth) {
    case 8: return ((const uint8_t*)g->pixels)[i] != 0;
    case 16: return ((const uint16_t*)g->pixels)[i] != 0;
    default: {
        const uint32_t p = ((const uint32_t*)g->pixels)[i];
        if (!alpha_channel)
            return p != 0;
        // The alpha byte is compared in place against the threshold shifted to the top byte. With
        // a threshold of 128, alpha 0x81 passes and alpha 0x80 does not.
        return (p & 0xFF000000u) > ((uint32_t)collision_alpha_threshold << 24);
    }
    }
}

// Draws the sprite into map, whose top-left stands at (left, top) on screen,
// so that its anchor lands where it lies relative to that corner.
int32_t draw_into(graphic* map, sprite* s, int64_t left, int64_t top)
{
    blit_entry& e = s->entry;
    const int32_t x = e.x, y = e.y;
    // Moves the anchor into the map's coordinates, so a box corner passed as (left, top) lands at
    // pixel (0, 0).
    e.x = (int32_t)(x - left);
    e.y = (int32_t)(y - top);
    // With no renderer for this angle, nothing is drawn and 0 is returned.
    const blit_renderer renderer = sprite_renderer(&device_table, e.angle, plain(e));
    const int32_t drawn = renderer ? renderer(map, &e) : 0;
    // Restores the screen position, because the caller's sprite is reused for every candidate of a
    // type scan.
    e.x = x;
    e.y = y;
    return drawn;
}

bool mouse_box_hit(const sprite& a, int32_t mx, int32_t my)
{
    // Edges are inclusive on all four sides.
    return mx >= a.box.x0 && mx <= a.box.x1 && my >= a.box.y0 && my <= a.box.y1;
}

// -1 when a scratch graphic could not be sized (the error is reported).
int32_t mouse_pixel_hit(struct host_context* hc, sprite* a, int32_t mx, int32_t my)
{
    if (!mouse_box_hit(*a, mx, my))
        return 0;
    graphic* source = a->entry.source;
    const bool alpha = source->alpha_channel;
    // Width and height are computed in 64 bits so that extreme boxes cannot overflow before the
    // INT32_MAX checks.
    const int64_t w = (int64_t)a->box.x1 - a->box.x0 + 1, h = (int64_t)a->box.y1 - a->box.y0 + 1;
    // The mouse's row-major index inside the box. For example, a box at (10, 20) that is 30 wide
    // puts the mouse at (15, 22) at index 2 * 30 + 5 = 65.
    const int64_t at = (int64_t)(my - a->box.y0) * w + (mx - a->box.x0);
    // In this case the box is exactly the graphic's own rectangle, so the index is read straight
    // from the source without drawing.
    if (plain(a->entry) && (a->entry.flags == 0 || a->entry.flags == 8))
        return source->pixels && visible(source, at, alpha) ? 1 : 0;
    graphic* map = collision_graphics[0];
    // A failed resize is reported and gives -1, which touch_test treats as no hit because it tests
    // for hit > 0.
    if (!map || w > INT32_MAX || h > INT32_MAX || !device_table.resize_graphic(map, (int32_t)w, (int32_t)h, 1)) {
        script_report(hc, ERR_NO_MEMORY, "COLLISION", 0, 0);
        return -1;
    }
    map->alpha_channel = alpha;
    // Drawing at the box corner makes the index computed above address the mouse's pixel in the
    // map.
    draw_into(map, a, a->box.x0, a->box.y0);
    const int32_t hit = visible(map, at, alpha) ? 1 : 0;
    // Freed after every test, so the scratch graphic holds no pixels between calls.
    device_table.free_graphic_pixels(map);
    return hit;
}

bool sprites_box_overlap(const sprite& a, const sprite& b)
{
    const int64_t x0 = a.box.x0 > b.box.x0 ? a.box.x0 : b.box.x0, x1 = a.box.x1 < b.box.x1 ? a.box.x1 : b.box.x1;
    const int64_t y0 = a.box.y0 > b.box.y0 ? a.box.y0 : b.box.y0, y1 = a.box.y1 < b.box.y1 ? a.box.y1 : b.box.y1;
    // Boxes that share only an edge column or row still overlap.
    return x1 >= x0 && y1 >= y0;
}

int32_t sprites_pixel_overlap(struct host_context* hc, sprite* a, sprite* b)
{
    if (!sprites_box_overlap(*a, *b))
        return 0;
    const int64_t x0 = a->box.x0 > b->box.x0 ? a->box.x0 : b->box.x0;
    const int64_t y0 = a->box.y0 > b->box.y0 ? a->box.y0 : b->box.y0;
    const int64_t x1 = a->box.x1 < b->box.x1 ? a->box.x1 : b->box.x1;
    const int64_t y1 = a->box.y1 < b->box.y1 ? a->box.y1 : b->box.y1;
    // The size of the intersection, which is also the size of both scratch graphics.
    const int64_t w = x1 - x0 + 1, h = y1 - y0 + 1;
    sprite* sprites[2] = {a, b};
    // Each sprite goes into its own scratch graphic, drawn relative to the intersection's corner,
    // so index i names the same screen pixel in both.
    for (int i = 0; i < 2; ++i) {
        graphic* map = collision_graphics[i];
        if (!map || w > INT32_MAX || h > INT32_MAX || !device_table.resize_graphic(map, (int32_t)w, (int32_t)h, 0)) {
            script_report(hc, ERR_NO_MEMORY, "COLLISION", 0, 0);
            // If the second graphic fails, the first already holds pixels and is released here.
            // This failure gives 0, not -1.
            if (collision_graphics[0])
                device_table.free_graphic_pixels(collision_graphics[0]);
            return 0;
        }
        map->alpha_channel = sprites[i]->entry.source->alpha_channel;
        map->points[0] = {0, 0};
        draw_into(map, sprites[i], x0, y0);
    }
    const bool alpha_a = a->entry.source->alpha_channel, alpha_b = b->entry.source->alpha_channel;
    int32_t hit = 0;
    // Stops at the first pixel that is visible in both maps.
    for (int64_t i = 0; i < w * h && !hit; ++i)
        hit = visible(collision_graphics[0], i, alpha_a) && visible(collision_graphics[1], i, alpha_b);
    device_table.free_graphic_pixels(collision_graphics[0]);
    device_table.free_graphic_pixels(collision_graphics[1]);
    return hit;
}

enum candidate_result { CANDIDATE_MISS, CANDIDATE_HIT, CANDIDATE_END_SCAN };

candidate_result test_candidate(struct host_context* hc, bool pixel_exact, sprite* a, int32_t id, int32_t type)
{
    int32_t* locals = process_locals(hc, id);
    if (!locals)
        return CANDIDATE_MISS;
    // Processes in scroll windows are placed by the scroll-plane module,
    // which is not there to place them.
    if (locals[LOCAL_CTYPE] != CTYPE_SCREEN)
        return CANDIDATE_MISS;
    const int32_t status = locals[LOCAL_STATUS];
    if (status != STATUS_ALIVE && status != STATUS_FROZEN)
        return CANDIDATE_MISS;
    // For a type, processes of other types are skipped, and so is the caller itself.
    if (type != 0 && (locals[LOCAL_PROCESS_TYPE] != type || id == hc->processes->current_id))
        return CANDIDATE_MISS;
    process_graph pg;
    const sprite_lookup found = resolve_process_graph(hc, locals, ~0, &pg);
    if (found == SPRITE_BAD_XGRAPH)
        return type != 0 ? CANDIDATE_END_SCAN : CANDIDATE_MISS;
    if (found != SPRITE_FOUND)
        return CANDIDATE_MISS;
    sprite b;
    fill_sprite(&b, locals, pg);
    const int32_t hit = pixel_exact ? sprites_pixel_overlap(hc, a, &b) : sprites_box_overlap(*a, b);
    return hit > 0 ? CANDIDATE_HIT : CANDIDATE_MISS;
}

void touch_test(struct host_context* hc, const char* function, bool pixel_exact)
{
    const int32_t target = script_pop(hc);
    const process_table* table = hc->processes;
    int32_t* me = caller_locals(hc);
    // Testing the caller against itself always answers 0.
    if (!me || !table || target == table->current_id)
        return script_push(hc, 0);
    if (me[LOCAL_CTYPE] == CTYPE_MODE7) {
        script_report(hc, ERR_MODE7_CALLER, function, pixel_exact ? 1 : 0, target);
        return script_push(hc, 0);
    }
    process_graph pg;
    const sprite_lookup found = resolve_process_graph(hc, me, ~0, &pg);
    if (found != SPRITE_FOUND) {
        report_graph_failure(hc, function, found, &pg);
        return script_push(hc, 0);
    }
    sprite a;
    fill_sprite(&a, me, pg);

    // The mouse is tested only while its file is a loaded collection and its graph is at least 1.
    // A hit answers with the caller's own id.
    if (target == 0) {
        const int32_t* file = script_variable(script_vars.mouse_file);
        const int32_t* graph = script_variable(script_vars.mouse_graph);
        const int32_t* mx = script_variable(script_vars.mouse_x);
        const int32_t* my = script_variable(script_vars.mouse_y);
        if (!file || !graph || !mx || !my || *file < 0 || *file >= count_fpgs() || *graph < 1)
            return script_push(hc, 0);
        const int32_t hit = pixel_exact ? mouse_pixel_hit(hc, &a, *mx, *my) : mouse_box_hit(a, *mx, *my);
        return script_push(hc, hit > 0 ? table->current_id : 0);
    }

    const int32_t step = table->id_step;
    // Odd values name single processes. On a hit, the scan position is left one step past the
    // target.
    if (target & 1) {
        const bool hit = test_candidate(hc, pixel_exact, &a, target, 0) == CANDIDATE_HIT;
        me[LOCAL_ID_SCAN] = hit ? (int32_t)((uint32_t)target + (uint32_t)step) : target;
        return script_push(hc, hit ? target : 0);
    }

    // A type: each call goes on from where the last one stopped, and a scan
    // that has answered 0 starts again at the next call.
    if (me[LOCAL_ID_SCAN] == 0 || me[LOCAL_TYPE_SCAN] != target) {
        me[LOCAL_TYPE_SCAN] = target;
        me[LOCAL_ID_SCAN] = table->first_id;
    }
    // With a step of 0 or less there is nothing to walk, so the scan answers 0.
    if (step > 0) {
        // The id is kept in 64 bits so that adding the step cannot wrap past last_id.
        for (int64_t id = me[LOCAL_ID_SCAN]; id <= table->last_id; id += step) {
            const candidate_result r = test_candidate(hc, pixel_exact, &a, (int32_t)id, target);
            if (r == CANDIDATE_END_SCAN)
                break;
            if (r == CANDIDATE_HIT) {
                // The next call resumes one step past this hit.
                me[LOCAL_ID_SCAN] = (int32_t)(id + step);
                return script_push(hc, (int32_t)id);
            }
        }
    }
    // A finished or ended scan resets the position to 0, so the next call restarts at first_id.
    me[LOCAL_ID_SCAN] = 0;
    script_push(hc, 0);
}

} // namespace

void script_collision(struct host_context* hc)
{
    touch_test(hc, "COLLISION", true);
}
void script_overlap(struct host_context* hc)
{
    touch_test(hc, "OVERLAP", false);
}

void script_set_collision_alphathreshold(struct host_context* hc)
{
    const int32_t threshold = script_pop(hc);
    // The unsigned cast rejects negative values and values above 254 in one comparison; a rejected
    // value pushes MIN_INT and leaves the threshold unchanged.
    if ((uint32_t)threshold > 254u)
        return script_push(hc, MIN_INT);
    collision_alpha_threshold = threshold;
    script_push(hc, 1);
}

void script_get_collision_alphathreshold(struct host_context* hc)
{
    script_push(hc, collision_alpha_threshold);
}
