/*
 * Collects the display modes the DirectDraw-style object reports, keeps only those of 60 Hz or
 * more, and splits them into 8-, 16- and 32-bit lists sorted by key and then rate. The lists are
 * shared globals: enumerate_video_modes frees and rebuilds all of them, so it runs before
 * mode_available, find_nearest_mode and fill_mode_tables, which only read them. fill_mode_tables
 * copies the 8-bit list into script memory tables, and free_mode_lists releases every list.
 */
#include "graphics/video/video_modes.h"

#include <stdlib.h>

#include <algorithm>

#include "graphics/core/graphics_state.h"
#include "growable.h"
#include "script_memory.h"

struct video_mode_list enumerated_modes;
struct video_mode_list depth_modes[3];

int32_t video_mode_key(int32_t width, int32_t height)
{
    // Height takes the low three or four digits, so width and height stay readable in one number:
    // 640x480 gives 640*1000+480 = 640480, 1920x1080 gives 1920*10000+1080 = 19201080. Keys do not
    // follow width across the 1000 boundary: 1280x1024 (12801024) sorts after 1600x900 (1600900).
    const int64_t key = (int64_t)width * (height >= 1000 ? 10000 : 1000) + height;
    return (int32_t)(uint32_t)key;
}

static struct video_mode_list* list_of_depth(int32_t depth)
{
    // Any depth other than 8, 16 or 32 gives null, and callers then find no mode.
    return depth == 8 ? &depth_modes[0] : (depth == 16 ? &depth_modes[1] : (depth == 32 ? &depth_modes[2] : nullptr));
}

static void free_list(struct video_mode_list* list)
{
    free(list->records);
    *list = {};
}

static int32_t add_enumerated_mode(const struct dd_surface_desc* mode, void*)
{
    struct video_mode_list* list = &enumerated_modes;
    // The list grows in steps of VIDEO_MODE_LIST_STEP before any store. If growth fails,
    // DDENUMRET_CANCEL stops the enumeration.
    if (list->count == list->capacity) {
        if (!grow_zeroed_array((void**)&list->records, list->count, (int64_t)list->capacity + VIDEO_MODE_LIST_STEP,
                               sizeof(struct video_mode_record)))
            return DDENUMRET_CANCEL;
        list->capacity += VIDEO_MODE_LIST_STEP;
    }
    // Modes under 60 Hz are skipped after the growth check, so a slot may be reserved for a mode
    // that is dropped. A reported rate of 0 is dropped too.
    if (mode->refresh_rate < 60)
        return DDENUMRET_OK;
    list->records[list->count++] = {mode->width, mode->height, mode->bit_count, mode->refresh_rate,
                                    video_mode_key(mode->width, mode->height)};
    return DDENUMRET_OK;
}

// Each depth's records in enumeration order, then sorted by key and rate
// (records equal in both keep their order).
static void split_by_depth(void)
{
    for (struct video_mode_list& list : depth_modes) {
        // The depth comes from the list's position (8, 16, 32), matching list_of_depth.
        const int32_t depth = &list == &depth_modes[0] ? 8 : (&list == &depth_modes[1] ? 16 : 32);
        // Matching records are counted first so the list can be allocated at its exact size.
        int32_t count = 0;
        for (int32_t i = 0; i < enumerated_modes.count; ++i)
            count += enumerated_modes.records[i].bpp == depth;
        free_list(&list);
        if (count == 0)
            continue;
        list.records = (struct video_mode_record*)alloc_zeroed(count, sizeof(struct video_mode_record));
        // On allocation failure the loop stops: this list stays empty and later lists keep
        // whatever they held.
        if (!list.records)
            return;
        list.capacity = count;
        for (int32_t i = 0; i < enumerated_modes.count; ++i) {
            if (enumerated_modes.records[i].bpp == depth)
                list.records[list.count++] = enumerated_modes.records[i];
        }
        std::stable_sort(list.records, list.records + list.count,
                         [](const video_mode_record& a, const video_mode_record& b) {
                             // Same size sorts slower first: 640x480 at 75 and 60 Hz becomes 60,
                             // then 75.
                             return a.key != b.key ? a.key < b.key : a.rate < b.rate;
                         });
    }
}

int32_t enumerate_video_modes(struct dd_object* ddraw, int32_t* result)
{
    // Earlier lists are released, so a repeated enumeration starts empty.
    free_mode_lists();
    enumerated_modes.records =
        (struct video_mode_record*)alloc_zeroed(VIDEO_MODE_LIST_STEP, sizeof(struct video_mode_record));
    if (!enumerated_modes.records)
        graphics_fatal("ENGINE 2D: Error to Create VIDEO MODES list");
    else
        enumerated_modes.capacity = VIDEO_MODE_LIST_STEP;
    *result = ddraw->ops->enum_display_modes(ddraw, DDEDM_REFRESHRATES, nullptr, nullptr, add_enumerated_mode);
    // On failure the per-depth lists are not built; enumerated_modes keeps what the callback
    // stored.
    if (*result != DD_OK)
        return 0;
    // The array is trimmed to its count; with no modes nothing is trimmed.
    if (enumerated_modes.count > 0 && enumerated_modes.count < enumerated_modes.capacity) {
        if (!grow_zeroed_array((void**)&enumerated_modes.records, enumerated_modes.count, enumerated_modes.count,
                               sizeof(struct video_mode_record)))
            graphics_fatal("ENGINE 2D: Error to Adjust Video Modes list");
        else
            enumerated_modes.capacity = enumerated_modes.count;
    }
    split_by_depth();
    return 1;
}

int32_t mode_available(int32_t width, int32_t height, int32_t depth, int32_t rate)
{
    const struct video_mode_list* list = list_of_depth(depth);
    // A rate of 0 matches any rate. An unknown depth finds nothing.
    for (int32_t i = 0; list && i < list->count; ++i) {
        const struct video_mode_record& m = list->records[i];
        if (m.width == width && m.height == height && (rate == 0 || m.rate == rate))
            return 1;
    }
    return 0;
}

int32_t find_nearest_mode(void)
{
    const struct video_mode_list* list = list_of_depth(current_video.bpp);
    const int32_t rate = current_video.rate;
    for (int32_t i = 0; list && i < list->count; ++i) {
        const struct video_mode_record& m = list->records[i];
        // The lists are sorted by key, so the first match is the smallest key that fits. Example:
        // display 640x480, rate 70, list 640x480@60, 640x480@75, 800x600@60 picks 640x480@75, and
        // the rate becomes 75.
        if (m.width >= display_width && m.height >= display_height && (rate == 0 || m.rate >= rate)) {
            current_video.realwidth = m.width;
            real_height = m.height;
            if (rate != 0)
                current_video.rate = m.rate;
            current_video.isvirtual = 1;
            return 1;
        }
    }
    // With no fitting mode, the real size equals the display size and the mode is not virtual.
    current_video.realwidth = display_width;
    real_height = display_height;
    current_video.isvirtual = 0;
    return 0;
}

// The ints of a script table: count elements of stride ints from the data
// offset of element 0's first member; null when the whole table, the last
// element's last member included, does not lie in script memory.
static int32_t* script_table(int32_t offset, int32_t stride, int32_t count)
{
    // With no host or a non-positive offset the table is null, and the caller skips it.
    if (!graphics_host || offset <= 0)
        return nullptr;
    // The size is computed in 64 bits so stride times count cannot overflow before script_ints
    // checks it.
    return script_ints(graphics_host, offset, (int64_t)stride * count);
}

static void set_script_int(int32_t offset, int32_t value)
{
    if (int32_t* v = script_variable(offset))
        *v = value;
}

void fill_mode_tables(void)
{
    const struct video_mode_list* modes8 = &depth_modes[0];
    const struct graphics_script_vars& v = script_vars;
    // The stride spans the first to the last member of an element. Only a 4-int element is filled;
    // otherwise no table is written and the count stored is 0.
    const int32_t stride = v.video_modes_mode - v.video_modes_wide + 1;
    int32_t* table = stride == 4 ? script_table(v.video_modes_wide, stride, 64) : nullptr;
    int32_t stored = 0, last_key = INT32_MIN;
    for (int32_t i = 0; table && i < modes8->count && stored < 64; ++i) {
        const struct video_mode_record& m = modes8->records[i];
        // Equal keys are adjacent after sorting, so each size is stored once, at its lowest rate.
        if (m.key <= last_key)
            continue;
        int32_t* element = table + stored * stride;
        // Both first members take the width.
        element[0] = element[1] = m.width;
        element[2] = m.height;
        element[3] = m.key;
        last_key = m.key;
        ++stored;
    }
    set_script_int(v.num_video_modes, stored);

    int32_t* rates = script_table(v.video_rates_rate, 1, 32);
    int32_t rates_stored = 0, fastest = INT32_MIN;
    for (int32_t i = 0; rates && i < modes8->count && rates_stored < 32; ++i) {
        // Only a rate above every earlier one is stored, so the result is an increasing run, not
        // every distinct rate. Example: 60, 75, 60, 85, 72 gives 60, 75, 85.
        if (modes8->records[i].rate > fastest) {
            fastest = modes8->records[i].rate;
            rates[rates_stored++] = fastest;
        }
    }
    set_script_int(v.num_video_rates, rates_stored);

    // Slots are indexed by depth position, while the count only counts present depths. Example:
    // with only 16 and 32 bits, bits[1]=16 and bits[2]=32, bits[0] is untouched, and the count is
    // 2.
    int32_t* bits = script_table(v.video_bits_bpp, 1, 3);
    int32_t depths = 0;
    for (int32_t k = 0; k < 3; ++k) {
        if (depth_modes[k].count == 0)
            continue;
        ++depths;
        if (bits)
            bits[k] = 8 << k;
    }
    set_script_int(v.num_video_bits, depths);
}

void free_mode_lists(void)
{
    for (struct video_mode_list& list : depth_modes)
        free_list(&list);
    free_list(&enumerated_modes);
}
