// The FLI/FLC module: plays one animation at a time on an 8-bit screen. A
// script opens it with start_fli at a screen position and advances it one
// frame per frame_fli; the frame is decoded into an 8-bit graphic that one
// render-list entry draws opaque every frame.
#include <stdlib.h>

#include "file_layer.h"
#include "flic_format.h"
#include "script_memory.h"
#include "trv/graphics_device.h"
#include "trv/registration_tables.h"
#include "trv/script_errors.h"

namespace {

// Above sprites, scroll and mode-7 windows (z 0 and up by default), below
// texts at their default z.
constexpr int32_t FLI_ENTRY_Z = -128;
constexpr int32_t FLAGS_NO_KEY = 8;

host_context* flic_host;
fli_player* player; // null: no animation open
graphic* fli_frame_graphic;
int32_t fli_x, fli_y;
int32_t fli_shown = -1; // -1 until the first close, 0 hidden, 1 shown

graphics_device_table* device()
{
    return flic_host ? flic_host->graphics : nullptr;
}

bool screen_is_8bit()
{
    graphics_device_table* d = device();
    return d && d->video_info && d->video_info->bpp == 8;
}

void close_fli()
{
    if (player) {
        fli_release(player);
        free(player);
        player = nullptr;
    }
    if (fli_frame_graphic && device())
        device()->free_graphic(fli_frame_graphic);
    fli_frame_graphic = nullptr;
    fli_shown = 0;
}

// Opens the animation on an open stream (which it owns from then on).
bool open_fli(FILE* stream)
{
    graphics_device_table* d = device();
    player = (fli_player*)calloc(1, sizeof *player);
    if (!player) {
        close_file(stream);
        return false;
    }
    if (!fli_open_stream(player, stream)) {
        close_fli();
        return false;
    }
    const video_info* video = d->video_info;
    if ((int64_t)fli_width(player) + fli_x > video->width || (int64_t)fli_height(player) + fli_y > video->height) {
        close_fli();
        return false;
    }
    fli_frame_graphic = d->new_graphic(fli_width(player), fli_height(player), 8);
    if (!fli_frame_graphic) {
        close_fli();
        return false;
    }
    // Control point 0 at the top-left corner, so x, y place that corner.
    if (fli_frame_graphic->points)
        fli_frame_graphic->points[0] = {0, 0};
    return true;
}

flic_canvas frame_canvas()
{
    return {(uint8_t*)fli_frame_graphic->pixels, fli_frame_graphic->width, fli_frame_graphic->height,
            fli_frame_graphic->pitch};
}

// The entry's renderer draws the current frame graphic while the animation
// is open on an 8-bit target; an entry left from before an end_fli draws
// nothing.
int32_t render_fli(graphic* target, blit_entry* entry)
{
    graphics_device_table* d = device();
    if (!player || !fli_frame_graphic || !target || target->depth != 8 || !d) {
        entry->box_x0 = -1;
        return 0;
    }
    entry->source = fli_frame_graphic;
    return d->blit_put(target, entry);
}

void fill_entry(blit_entry* e)
{
    *e = blit_entry{};
    e->box_x0 = fli_x;
    e->box_y0 = fli_y;
    e->box_x1 = fli_x + fli_frame_graphic->width - 1;
    e->box_y1 = fli_y + fli_frame_graphic->height - 1;
    e->x = fli_x;
    e->y = fli_y;
    e->z = FLI_ENTRY_Z;
    e->size = e->size_x = e->size_y = 100;
    e->flags = FLAGS_NO_KEY;
    e->alpha = 255;
    e->visible = 1;
    e->clip_x0 = -1;
    e->source = fli_frame_graphic;
    e->renderer = render_fli;
}

// ---- Script functions -------------------------------------------------------------

void script_start_fli(host_context* hc)
{
    int32_t args[3];
    script_pop_args(hc, args, 3);
    if (!screen_is_8bit() || args[1] < 0 || args[2] < 0)
        return script_push(hc, MIN_INT);
    if (player)
        close_fli();
    char unused[2];
    const char* name = script_string(hc, args[0], 0, unused);
    FILE* stream = name ? open_file(name, 1, 1) : nullptr;
    if (!stream)
        return script_fail_file(hc, ERR_ANIMATION_OPEN, "START_FLI", 1, name);
    fli_x = args[1];
    fli_y = args[2];
    if (!open_fli(stream))
        return script_fail_file(hc, ERR_BAD_ANIMATION, "START_FLI", 1, name);
    script_push(hc, fli_frame_count(player));
}

void script_frame_fli(host_context* hc)
{
    if (!screen_is_8bit())
        return script_push(hc, MIN_INT);
    if (!player)
        return script_push(hc, 0);
    const flic_canvas canvas = frame_canvas();
    const flic_palette_access palette = {device()->get_palette, device()->set_palette};
    if (fli_read_frame(player, &canvas, &palette) == FLIC_DAMAGED) {
        close_fli();
        return script_push(hc, 0);
    }
    if (player->end_flag) {
        fli_shown = 0;
        return script_push(hc, 0);
    }
    fli_shown = 1;
    script_push(hc, 1);
}

void script_reset_fli(host_context* hc)
{
    if (!screen_is_8bit() || !player)
        return script_push(hc, MIN_INT);
    fli_rewind(player);
    script_push(hc, 1);
}

void script_end_fli(host_context* hc)
{
    if (!screen_is_8bit() || !player)
        return script_push(hc, MIN_INT);
    close_fli();
    script_push(hc, 1);
}

// ---- Hooks --------------------------------------------------------------------------

void flic_init(host_context* hc)
{
    flic_host = hc;
    player = nullptr;
    fli_frame_graphic = nullptr;
    fli_shown = -1;
}

// An 8-bit graphic drawn on a deeper screen would be read as wider pixels,
// so the entry is only submitted while the screen is 8-bit.
void flic_frame()
{
    graphics_device_table* d = device();
    if (!player || !fli_frame_graphic || fli_shown == 0 || !screen_is_8bit() || !d->select_blit_list(0))
        return;
    blit_entry* e = d->next_blit_entry();
    if (!e)
        return;
    fill_entry(e);
    d->commit_blit_entry();
}

void flic_exit()
{
    if (player)
        close_fli();
    flic_host = nullptr;
}

const function_registration flic_functions[] = {
    {"start_fli", "000", 3, 0, script_start_fli},
    {"frame_fli", "", 0, 0, script_frame_fli},
    {"reset_fli", "", 0, 0, script_reset_fli},
    {"end_fli", "", 0, 0, script_end_fli},
};

} // namespace

TRV_EXPORT int32_t MainLibraryExports(const registration_row* row)
{
    register_functions(row, flic_functions, TRV_COUNT_OF(flic_functions));
    row->context_hook(HOOK_INIT, flic_init);
    row->hook(HOOK_FRAME, flic_frame);
    row->hook(HOOK_EXIT, flic_exit);
    row->module_flags((int32_t)0xFFFFFF00u);
    return 1;
}
