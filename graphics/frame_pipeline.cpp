/*
 * Turns the script's processes into blit entries and draws one frame from them. collect_processes
 * scans the process ids and keeps the live, visible processes whose graphic resolves, copying
 * their locals into entries of the blit list. render_frame then restores or clears the background
 * and draws the entries in z order, each through the renderer it was given. After that it runs a
 * fade or brightness pass, presents the frame and empties the list. The boxes that the renderers
 * leave in the entries feed the per-line dirty spans, at most two per line, which
 * track_dirty_spans and merge_span keep in dirty_span_list and dirty_line_count.
 */
#include "frame_pipeline.h"

#include <string.h>

#include "blit_lists.h"
#include "fades.h"
#include "graphics_state.h"
#include "hooks.h"
#include "palette.h"
#include "render/screen_kernel_choice.h"
#include "script_memory.h"
#include "video_device.h"

// Process locals: the process-control module's status and ctype, and the
// graphics module's own locals file .. visible.
enum {
    LOCAL_STATUS = 4, LOCAL_CTYPE = 25,
    LOCAL_FILE = 27, LOCAL_GRAPH, LOCAL_XGRAPH, LOCAL_X, LOCAL_Y, LOCAL_Z, LOCAL_ANGLE, LOCAL_SIZE, LOCAL_SIZE_X,
    LOCAL_SIZE_Y, LOCAL_FLAGS, LOCAL_REGION, LOCAL_RESOLUTION, LOCAL_FXMODE, LOCAL_FXCOLOR, LOCAL_FXINTENSITY,
    LOCAL_ALPHA, LOCAL_VISIBLE,
    LOCALS_READ   // locals a process block must hold for the frame to read it
};

enum { STATUS_ALIVE = 2, STATUS_FROZEN = 4 };
enum { FULL_TURN = 360000 };

// The graph an xgraph table chooses by the process's angle (thousandths of a
// degree): n codes share the turn, each covering the angles within half a
// sector of its direction; a negative code means the graph mirrored. The
// table is used only when it lies whole in script memory. False: the
// process is not drawn this frame, and its locals are left as they were.
static bool choose_xgraph(int32_t* locals, int32_t xgraph)
{
    const int32_t* count = script_ints(graphics_host, xgraph, 1);
    // The count is checked to 1..256 before the whole table (the count plus n codes) is requested,
    // so a bad count never sizes the second read.
    if (!count || *count < 1 || *count > 256)
        return false;
    const int32_t n = *count;
    const int32_t* codes = script_ints(graphics_host, xgraph, (int64_t)n + 1);
    if (!codes)
        return false;
    // C's % keeps the sign, so the angle is folded into 0..359999 and stored back: -90000 becomes
    // 270000.
    int32_t angle = locals[LOCAL_ANGLE] % FULL_TURN;
    if (angle < 0)
        angle += FULL_TURN;
    locals[LOCAL_ANGLE] = angle;
    // Bit 0 of flags is the mirror bit; it is cleared here and set again only by a negative code.
    locals[LOCAL_FLAGS] &= ~1;
    // Adding half a sector before dividing centres each code on its direction. With n = 4, angle
    // 50000 gives 4 * 95000 / 360000 = 1. Angle 350000 gives 4, which wraps to code 0, since that
    // angle lies within half a sector of 0.
    int64_t index = (int64_t)n * (angle + FULL_TURN / (2 * n)) / FULL_TURN;
    if (index >= n)
        index = 0;
    int32_t code = codes[1 + index];
    if (code < 0) {
        code = (int32_t)(0u - (uint32_t)code);   // the most negative int stays negative and is refused below
        locals[LOCAL_FLAGS] |= 1;
    }
    locals[LOCAL_GRAPH] = code;
    return true;
}

// The graphic a process draws, or null when it draws nothing.
static struct graphic* process_graphic(int32_t* locals)
{
    const int32_t file = locals[LOCAL_FILE];
    if (file < 0 || file >= device_table.count_fpgs())
        return nullptr;
    // The xgraph choice must come first because it rewrites LOCAL_GRAPH, which the checks below
    // read.
    if (locals[LOCAL_XGRAPH] > 0 && !choose_xgraph(locals, locals[LOCAL_XGRAPH]))
        return nullptr;
    // File 0 is bounded by its own capacity and other files by 1000; graph 0 and negative graphs,
    // including a refused mirrored code, draw nothing.
    const int32_t limit = file > 0 ? 1000 : device_table.fpg0_capacity();
    const int32_t graph = locals[LOCAL_GRAPH];
    if (graph <= 0 || graph >= limit)
        return nullptr;
    struct fpg_record* fpg = device_table.get_fpg(file);
    if (!fpg || fpg->map_count == 0 || !fpg->slots || fpg->slots[graph].code == 0)
        return nullptr;
    return fpg->slots[graph].graphic;
}

// Picks the rotating renderers only when the angle is non-zero and no xgraph chose the graph,
// because there the angle selects the graph instead of turning it. The scaled forms are used
// unless all three sizes are 100.
static void fill_process_entry(struct blit_entry* e, int32_t id, const int32_t* locals, struct graphic* source)
{
    e->owner = 0;
    e->process_id = id;
    e->box_x0 = -1;   // until the renderer draws something
    e->file = locals[LOCAL_FILE];
    e->graph = locals[LOCAL_GRAPH];
    e->xgraph = locals[LOCAL_XGRAPH];
    e->x = locals[LOCAL_X];
    e->y = locals[LOCAL_Y];
    e->z = locals[LOCAL_Z];
    e->angle = locals[LOCAL_ANGLE];
    e->size = locals[LOCAL_SIZE];
    e->size_x = locals[LOCAL_SIZE_X];
    e->size_y = locals[LOCAL_SIZE_Y];
    e->flags = locals[LOCAL_FLAGS];
    e->region = locals[LOCAL_REGION];
    e->resolution = locals[LOCAL_RESOLUTION];
    e->fxmode = locals[LOCAL_FXMODE];
    e->fxcolor = locals[LOCAL_FXCOLOR];
    e->fxintensity = locals[LOCAL_FXINTENSITY];
    e->alpha = locals[LOCAL_ALPHA];
    e->visible = locals[LOCAL_VISIBLE];
    e->clip_x0 = -1;
    e->source = source;
    const bool unscaled = e->size == 100 && e->size_x == 100 && e->size_y == 100;
    if (e->angle != 0 && e->xgraph <= 0)
        e->renderer = unscaled ? device_table.blit_rotated : device_table.blit_rotated_scaled;
    else
        e->renderer = unscaled ? device_table.blit_put : device_table.blit_scaled;
    // A positive resolution divides the coordinates, truncating toward zero: x 1234 at resolution
    // 10 draws at 123.
    if (e->resolution > 0) {
        e->x /= e->resolution;
        e->y /= e->resolution;
    }
}

void collect_processes(void)
{
    struct host_context* hc = graphics_host;
    // A step of 0 or less would never advance the scan, so it ends the scan before it starts.
    if (!hc || !hc->processes || hc->processes->id_step <= 0)
        return;
    const struct process_table* table = hc->processes;
    const uint32_t last = (uint32_t)table->last_id, step = (uint32_t)table->id_step;
    for (uint32_t id = (uint32_t)table->scan_first_id; id <= last; id += step) {
        int32_t* locals = script_ints(hc, (int32_t)id, LOCALS_READ);
        if (locals && (locals[LOCAL_STATUS] == STATUS_ALIVE || locals[LOCAL_STATUS] == STATUS_FROZEN) &&
            locals[LOCAL_CTYPE] == 0 && locals[LOCAL_VISIBLE] > 0) {
            struct blit_entry* e = device_table.next_blit_entry();
            // process_graphic runs only when an entry is available, and the entry is committed
            // only when the process has a graphic.
            struct graphic* source = e ? process_graphic(locals) : nullptr;
            if (source) {
                fill_process_entry(e, (int32_t)id, locals, source);
                device_table.commit_blit_entry();
            }
        }
        // Stops before id += step would wrap past UINT32_MAX to a small id, which would restart
        // the scan when last_id lies near the top.
        if (id > UINT32_MAX - step)
            break;
    }
}

// ---- Dirty spans --------------------------------------------------------------------

void reset_dirty_spans(void)
{
    memset(dirty_span_list, 0, sizeof dirty_span_list);
    dirty_line_count = 0;
}

// Merges columns [a, a + w) into one line's spans: joined to a span it
// touches, else kept as a second span, else added to the nearer one.
static void merge_span(struct dirty_span* s, int32_t a, int32_t w)
{
    const int32_t end = a + w;
    int32_t x0 = s->x0, end0 = s->x0 + s->len0, x1 = s->x1, end1 = s->x1 + s->len1;
    auto lo = [](int32_t p, int32_t q) { return p < q ? p : q; };
    auto hi = [](int32_t p, int32_t q) { return p > q ? p : q; };
    // Spans are half-open and touching counts as joining: [20, 25) joins [10, 20). Span 0 stays
    // left of span 1, so a new span left of a lone span 0 pushes that span into slot 1.
    if (s->len0 == 0) {
        x0 = a, end0 = end;
    } else if (s->len1 == 0) {
        if (a <= end0 && end >= x0) {
            x0 = lo(x0, a), end0 = hi(end0, end);
        } else if (a > x0) {
            x1 = a, end1 = end;
        } else {
            x1 = x0, end1 = end0;
            x0 = a, end0 = end;
        }
    } else if (a <= end0 && end >= x1) {
        x0 = lo(x0, a), end0 = hi(end1, end);
        x1 = 0, end1 = 0;
    } else if (a <= end0 && end >= x0) {
        x0 = lo(x0, a), end0 = hi(end0, end);
    } else if (a <= end1 && end >= x1) {
        x1 = lo(x1, a), end1 = hi(end1, end);
    } else {
        // When neither span is touched, the nearer one absorbs the new span, and a tie goes to
        // span 0. With [10, 20) and [50, 60), a new [30, 35) has gap0 10 and gap1 15, so span 0
        // becomes [10, 35).
        const int32_t gap0 = end <= x0 ? x0 - end : a - end0;
        const int32_t gap1 = end <= x1 ? x1 - end : a - end1;
        if (gap0 <= gap1)
            x0 = lo(x0, a), end0 = hi(end0, end);
        else
            x1 = lo(x1, a), end1 = hi(end1, end);
    }
    s->x0 = (int16_t)x0;
    s->len0 = (int16_t)(end0 - x0);
    s->x1 = (int16_t)x1;
    s->len1 = (int16_t)(end1 - x1);
}

void track_dirty_spans(void)
{
    const struct graphic* screen = device_table.screen_graphic;
    struct blit_list* list = get_blit_list();
    if (!screen || !list)
        return;
    // Boxes are cut to the screen and to what the span records can hold.
    const int32_t height = screen->height < DIRTY_SPAN_LINES ? screen->height : DIRTY_SPAN_LINES;
    const int32_t width = screen->width < INT16_MAX ? screen->width : INT16_MAX;
    for (int32_t i = 0; i < list->count; ++i) {
        const struct blit_entry* e = &list->entries[i];
        // A box_x0 below 0 marks an entry that no renderer drew.
        if (e->box_x0 < 0 || e->box_x1 < e->box_x0 || e->box_y1 < e->box_y0)
            continue;
        const int32_t x0 = e->box_x0, x1 = e->box_x1 < width - 1 ? e->box_x1 : width - 1;
        const int32_t y0 = e->box_y0 > 0 ? e->box_y0 : 0, y1 = e->box_y1 < height - 1 ? e->box_y1 : height - 1;
        if (x1 < x0 || y1 < y0)
            continue;
        if (dirty_line_count < y1 + 1)
            dirty_line_count = y1 + 1;
        for (int32_t y = y0; y <= y1; ++y)
            merge_span(&dirty_span_list[y], x0, x1 - x0 + 1);
    }
}

// ---- The frame ------------------------------------------------------------------------

static bool brightness_is_neutral(void)
{
    return screen_brightness[0] == 100 && screen_brightness[1] == 100 && screen_brightness[2] == 100;
}

void render_frame(void)
{
    if (palette_flags.upload_pending)
        upload_pending_palette();
    // A restore type of -1 leaves the previous pixels. Otherwise the background is restored when
    // ground_drawn is set and cleared when it is not.
    if (frame_types.restore_type != -1)
        run_screen_kernel(ground_drawn ? restore_kernel_slot : clear_kernel_slot, frame_types.previous_restore_type);

    first_frame_full = 0;
    const int32_t count = count_blit_entries();
    struct graphic* screen = device_table.screen_graphic;
    if (count > 0) {
        zsort_blit_list();
        struct blit_list* list = get_blit_list();
        for (int32_t i = 0; screen && i < count; ++i) {
            struct blit_entry* entry = &list->entries[list->zorder[i].index];
            if (entry->renderer)
                entry->renderer(screen, entry);
        }
        // With previous_dump_type 0, this frame's boxes are merged into the spans kept from the
        // previous frame before presenting, so the spans cover both frames' drawn areas.
        if (frame_types.previous_dump_type == 0)
            track_dirty_spans();
    }

    const int32_t* fading = script_variable(script_vars.fading);
    // A running fade takes precedence over the brightness pass; force_full_present is cleared only
    // when neither of them runs.
    if (fading && *fading != 0)
        fade_step();
    else if (screen_depth() > 8 && !brightness_is_neutral())
        brightness_pass(nullptr);
    else
        force_full_present = 0;

    present_current_mode();

    // The spans are zeroed and refilled from this frame's boxes alone, so the next frame starts
    // from exactly what was drawn now.
    if (count > 0 && (frame_types.dump_type == 0 || frame_types.restore_type == 0)) {
        memset(dirty_span_list, 0, sizeof dirty_span_list);
        track_dirty_spans();
    }
    clear_blit_list();
}
