/*
 * Builds the single graphics_device_table that other modules call through. It zeroes the table,
 * then stores pointers to the live video, render-mode and palette variables and to the graphics
 * functions. Only after that does it create the graphic registry and the render-list set. The two
 * small getters let the table publish a byte and the filter flag as functions.
 */
#include "graphics/module/device_table.h"

#include <string.h>

#include "graphics/core/blit_lists.h"
#include "graphics/resources/collections.h"
#include "graphics/core/fills.h"
#include "graphics/core/graphic_object.h"
#include "graphics/core/graphics_state.h"
#include "graphics/color/palette.h"
#include "graphics/draw/rasteriser.h"
#include "graphics/resources/regions.h"
#include "graphics/blit/renderers.h"
#include "graphics/video/video_device.h"

// A byte that nothing sets; published for modules that ask for it.
static uint8_t spare_flag;

// This returns 0. spare_flag has static storage, so it starts zeroed, and no code here writes it.
int32_t get_spare_flag(void)
{
    return spare_flag;
}

int32_t get_filter_scale_flag(void)
{
    return filter_scale_flag;
}

// Zeroing the table first leaves null every slot that is not stored below. That holds beyond the
// pack and unpack slots: fill_primitive_slots sets its own slots after the rest.
int32_t fill_device_table(void)
{
    struct graphics_device_table* t = &device_table;
    // The pack and unpack slots start null and are chosen by depth later;
    // region_table and replace_color are stored by the init hook.
    memset(t, 0, sizeof *t);

    // These are addresses, not copies. A module that reads through them sees the current video,
    // render mode and palette state as they change after start-up.
    t->video_info = &current_video;
    t->render_mode = &render_mode;
    t->palette_changed = &palette_changed;
    t->palette_flags = (uint8_t*)&palette_flags;
    t->get_surface_dc = get_surface_dc;
    t->release_surface_dc = release_surface_dc;
    t->new_graphic = new_graphic;
    t->new_graphic_shell = new_graphic_shell;
    t->resize_graphic = resize_graphic;
    t->resize_graphic_shell = resize_graphic_shell;
    t->free_graphic = free_graphic;
    t->free_graphic_pixels = free_graphic_pixels;
    t->get_spare_flag = get_spare_flag;
    t->remap_graphic = remap_graphic;
    t->blit_put = blit_put;
    t->blit_scaled = blit_scaled;
    t->blit_rotated = blit_rotated;
    t->blit_rotated_scaled = blit_rotated_scaled;
    t->blit_tiled = blit_tiled;
    t->blit_block = blit_block;
    t->fill_graphic = fill_graphic;
    t->clear_ground_graphic = clear_ground_graphic;
    t->create_blit_list = create_blit_list;
    t->select_blit_list = select_blit_list;
    t->commit_blit_entry = commit_blit_entry;
    t->set_blit_entry = set_blit_entry;
    t->zsort_blit_list = zsort_blit_list;
    t->clear_blit_list = clear_blit_list;
    t->get_blit_list = get_blit_list;
    t->count_blit_entries = count_blit_entries;
    t->next_blit_entry = next_blit_entry;
    t->find_free_fpg0_code = find_free_fpg0_code;
    t->store_fpg0_graphic = store_fpg0_graphic;
    t->get_fpg = get_fpg;
    t->count_fpgs = count_fpgs;
    t->fpg0_capacity = fpg0_capacity;
    t->count_regions = count_regions;
    t->get_graphic_slot = get_graphic_slot;
    t->get_filter_scale_flag = get_filter_scale_flag;
    t->apply_video_mode = apply_video_mode;
    t->reset_video_surfaces = reset_video_surfaces;
    t->present_frame = present_frame;
    t->set_palette_color = set_palette_color;
    t->find_nearest_color = find_nearest_color;
    t->build_remap_table = build_remap_table;
    t->has_palette = has_palette;
    t->set_palette = set_palette;
    t->get_palette = get_palette;
    fill_primitive_slots(t);

    // On this failure the slots above stay filled. graphic_registry keeps the null from the
    // memset, and no render-list set is created.
    if (!create_graphic_registry())
        return 0;
    // This is stored only once create_graphic_registry has reported success.
    t->graphic_registry = graphic_registry_record;
    // The function returns whatever create_blit_list_set returns. A 0 here reports failure even
    // though the registry already exists and is stored.
    return create_blit_list_set();
}
