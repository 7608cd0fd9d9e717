#include "video_stub.h"

#include <string.h>

#include "blit_lists.h"
#include "graphic_object.h"
#include "graphics_state.h"
#include "palette.h"
#include "regions.h"

int32_t directdraw_start(void) { return 1; }
void release_video_device(void) {}
int32_t reset_video_surfaces(void) { return 1; }
void present_frame(void) {}
int32_t get_surface_dc(void) { return 0; }
int32_t release_surface_dc(void) { return 0; }

// Without an output device the palette goes straight to the output copy and
// the conversion tables.
void upload_palette(const uint8_t* palette)
{
    if (!palette)
        return;
    if (output_palette)
        memcpy(output_palette, palette, PALETTE_BYTES);
    fill_depth_table(palette);
}

// A graphic of the mode's size and depth in *slot: resized when the depth is
// kept, made again when it changed.
static void make_mode_graphic(struct graphic** slot)
{
    struct graphic* g = *slot;
    if (g && g->depth != current_video.bpp) {
        free_graphic(g);
        g = nullptr;
    }
    if (g)
        resize_graphic(g, current_video.width, current_video.height, 1);
    else
        g = new_graphic(current_video.width, current_video.height, current_video.bpp);
    *slot = g;
}

int32_t apply_video_mode(void)
{
    make_mode_graphic(&device_table.ground_graphic);
    make_mode_graphic(&device_table.screen_graphic);
    ground_drawn = 0;
    set_screen_region(current_video.width, current_video.height);
    return device_table.ground_graphic && device_table.screen_graphic;
}

void fill_mode_tables(void) {}
void free_mode_lists(void) {}

void fade_to_black_now(void) {}
void start_fade_in(void) {}
void apply_palette_brightness(void) {}

void collect_processes(void) {}
void collect_draws(void) {}

// Draws the current list onto the screen graphic in z order and empties it.
void render_frame(void)
{
    if (palette_flags.upload_pending)
        upload_pending_palette();
    struct graphic* screen = device_table.screen_graphic;
    int32_t count = count_blit_entries();
    if (screen && count > 0) {
        zsort_blit_list();
        struct blit_list* list = get_blit_list();
        for (int32_t i = 0; i < count; ++i) {
            struct blit_entry* entry = &list->entries[list->zorder[i].index];
            if (entry->renderer)
                entry->renderer(screen, entry);
        }
    }
    clear_blit_list();
}
