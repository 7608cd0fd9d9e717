#include "graphics/frame/frame_pipeline.h"

#include <string.h>

#include "graphics/render/blit_lists.h"
#include "graphics/render/dirty_spans.h"
#include "graphics/video/fades.h"
#include "graphics/core/graphics_state.h"
#include "graphics/core/frame_state.h"
#include "graphics/color/palette.h"
#include "graphics/video/palette_upload.h"
#include "screen_kernel_choice.h"
#include "script_memory.h"
#include "graphics/video/video_device.h"
#include "trv/process_locals.h"

enum { FULL_TURN = 360000 };

// The graph an xgraph table chooses by the process's angle (thousandths of a
// degree): n codes share the turn, each covering the angles within half a
// sector of its direction; a negative code means the graph mirrored. The
// table is used only when it lies whole in script memory. False: the
// process is not drawn this frame, and its locals are left as they were.
static bool choose_xgraph(int32_t* locals, int32_t xgraph)
{
    const int32_t* count = script_ints(graphics_host, xgraph, 1);
    if (!count || *count < 1 || *count > 256)
        return false;
    const int32_t n = *count;
    const int32_t* codes = script_ints(graphics_host, xgraph, (int64_t)n + 1);
    if (!codes)
        return false;
    int32_t angle = locals[LOCAL_ANGLE] % FULL_TURN;
    if (angle < 0)
        angle += FULL_TURN;
    locals[LOCAL_ANGLE] = angle;
    locals[LOCAL_FLAGS] &= ~1;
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
    if (locals[LOCAL_XGRAPH] > 0 && !choose_xgraph(locals, locals[LOCAL_XGRAPH]))
        return nullptr;
    const int32_t limit = file > 0 ? 1000 : device_table.fpg0_capacity();
    const int32_t graph = locals[LOCAL_GRAPH];
    if (graph <= 0 || graph >= limit)
        return nullptr;
    struct fpg_record* fpg = device_table.get_fpg(file);
    if (!fpg || fpg->map_count == 0 || !fpg->slots || fpg->slots[graph].code == 0)
        return nullptr;
    return fpg->slots[graph].graphic;
}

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
    if (e->resolution > 0) {
        e->x /= e->resolution;
        e->y /= e->resolution;
    }
}

void collect_processes(void)
{
    struct host_context* hc = graphics_host;
    if (!hc || !hc->processes || hc->processes->id_step <= 0)
        return;
    const struct process_table* table = hc->processes;
    const uint32_t last = (uint32_t)table->last_id, step = (uint32_t)table->id_step;
    for (uint32_t id = (uint32_t)table->scan_first_id; id <= last; id += step) {
        int32_t* locals = script_ints(hc, (int32_t)id, GRAPHICS_LOCAL_END);
        if (locals && (locals[LOCAL_STATUS] == STATUS_ALIVE || locals[LOCAL_STATUS] == STATUS_FROZEN) &&
            locals[LOCAL_CTYPE] == 0 && locals[LOCAL_VISIBLE] > 0) {
            struct blit_entry* e = device_table.next_blit_entry();
            struct graphic* source = e ? process_graphic(locals) : nullptr;
            if (source) {
                fill_process_entry(e, (int32_t)id, locals, source);
                device_table.commit_blit_entry();
            }
        }
        if (id > UINT32_MAX - step)
            break;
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
        if (frame_types.previous_dump_type == 0)
            track_dirty_spans();
    }

    const int32_t* fading = script_variable(script_vars.fading);
    if (fading && *fading != 0)
        fade_step();
    else if (screen_depth() > 8 && !brightness_is_neutral())
        brightness_pass(nullptr);
    else
        frame_types.force_full_dump = 0;

    present_current_mode();

    if (count > 0 && (frame_types.dump_type == 0 || frame_types.restore_type == 0)) {
        memset(dirty_span_list, 0, sizeof dirty_span_list);
        track_dirty_spans();
    }
    clear_blit_list();
}
