/*
 * Builds and draws one frame. collect_processes walks process ids from scan_first_id to last_id in
 * id_step steps and adds a render-list entry, with its renderer chosen, for each live or frozen,
 * visible process of ctype 0 that has a graphic. render_frame uploads a pending palette, clears or
 * restores the back buffer, draws the entries in z order, and runs a fade or brightness pass. It
 * then presents, records the dirty spans and empties the list, so the entries collected before a
 * render_frame call are drawn once by it.
 */
#include "graphics/frame/frame_pipeline.h"

#include <string.h>

#include "graphics/core/blit_lists.h"
#include "graphics/video/fades.h"
#include "graphics/core/graphics_state.h"
#include "graphics/color/palette.h"
#include "graphics/render/screen_kernel_choice.h"
#include "graphics/render/dirty_spans.h"
#include "graphics/core/frame_state.h"
#include "graphics/kernels/screen/screen_kernels.h"
#include "graphics/video/palette_upload.h"
#include "graphics/resources/collections.h"
#include "process_sprite.h"
#include "script_memory.h"
#include "graphics/video/video_device.h"
#include "trv/process_locals.h"

// The graphic a process draws, or null when it draws nothing. A bad file
// leaves its xgraph table unread; a refused table leaves the locals as they
// were.
static struct graphic* process_graphic(int32_t* locals, const struct sprite_collections* collections)
{
    if (!sprite_file_in_range(collections, locals[LOCAL_FILE]))
        return nullptr;
    // Only a positive xgraph consults choose_process_xgraph; when it refuses, the process draws
    // nothing.
    if (locals[LOCAL_XGRAPH] > 0 && !choose_process_xgraph(graphics_host, locals))
        return nullptr;
    struct graphic* source;
    find_sprite_graphic(collections, locals[LOCAL_FILE], locals[LOCAL_GRAPH], &source);
    return source;
}

void collect_processes(void)
{
    struct host_context* hc = graphics_host;
    // A step of 0 or less would keep the loop from advancing.
    if (!hc || !hc->processes || hc->processes->id_step <= 0)
        return;
    const struct process_table* table = hc->processes;
    const struct sprite_collections collections = module_collections();
    // Unsigned ids let the wrap check at the end of the loop be exact.
    const uint32_t last = (uint32_t)table->last_id, step = (uint32_t)table->id_step;
    for (uint32_t id = (uint32_t)table->scan_first_id; id <= last; id += step) {
        // Ids whose locals cannot be read give null and are skipped.
        int32_t* locals = script_ints(hc, (int32_t)id, GRAPHICS_LOCAL_END);
        if (locals && (locals[LOCAL_STATUS] == STATUS_ALIVE || locals[LOCAL_STATUS] == STATUS_FROZEN) &&
            locals[LOCAL_CTYPE] == 0 && locals[LOCAL_VISIBLE] > 0) {
            struct blit_entry* e = next_blit_entry();
            // With a full list (null entry), no graphic is looked up; an entry is committed only
            // when a graphic is found.
            struct graphic* source = e ? process_graphic(locals, &collections) : nullptr;
            if (source) {
                fill_sprite_entry(e, (int32_t)id, locals, source);
                e->owner = 0;
                e->renderer = process_renderer(&device_table, e);
                commit_blit_entry();
            }
        }
        // Stops before id + step would wrap. With last equal to UINT32_MAX, the loop would
        // otherwise never end.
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
    // A restore type of -1 leaves the back buffer as it is; otherwise the ground is restored if
    // one was drawn, and the buffer is cleared if not.
    if (frame_types.restore_type != -1)
        run_screen_kernel(ground_drawn ? restore_kernel_slot : clear_kernel_slot, frame_types.previous_restore_type);

    first_frame_full = 0;
    const int32_t count = count_blit_entries();
    struct graphic* screen = device_table.screen_graphic;
    if (count > 0) {
        zsort_blit_list();
        struct blit_list* list = get_blit_list();
        // Without a screen graphic nothing is drawn, but the list is still emptied at the end.
        for (int32_t i = 0; screen && i < count; ++i) {
            struct blit_entry* entry = &list->entries[list->zorder[i].index];
            if (entry->renderer)
                entry->renderer(screen, entry);
        }
        // The spans drawn this frame are recorded only when the previous dump type was 0.
        if (frame_types.previous_dump_type == 0)
            track_dirty_spans();
    }

    // A nonzero fading variable runs the fade step. Otherwise, screens deeper than 8 bits with any
    // brightness component other than 100 get the brightness pass. Only when neither applies is
    // force_full_dump cleared.
    const int32_t* fading = script_variable(script_vars.fading);
    if (fading && *fading != 0)
        fade_step();
    else if (screen_depth() > 8 && !brightness_is_neutral())
        brightness_pass(nullptr);
    else
        force_full_dump = 0;

    present_current_mode();

    // After presenting, with dump or restore type 0, the span list is reset and traced again for
    // the next frame.
    if (count > 0 && (frame_types.dump_type == 0 || frame_types.restore_type == 0)) {
        memset(dirty_span_list, 0, sizeof dirty_span_list);
        track_dirty_spans();
    }
    clear_blit_list();
}
