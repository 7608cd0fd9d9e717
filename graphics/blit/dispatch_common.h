// What every blit dispatcher does the same way: accept an entry (its checks
// and clamps, the kernel request its fields make and its clip rectangle),
// write the cells every kernel reads besides its geometry once the kernel is
// chosen (choose_kernel_slot), and hand the drawn box to the process. A dispatcher writes blit_state in one
// place, just before its kernel runs; nothing before that touches it.
//
// The common steps are inline: every blit takes them, and for a small sprite
// calls and operands handed through memory cost as much as its pixels.
#pragma once

#include <stdint.h>

#include <algorithm>

#include "graphics/blit/kernel_choice.h"
#include "graphics/core/graphics_state.h"
#include "trv/graphics_device.h"

struct clip_rect {
    int32_t x0, x1, y0, y1; // inclusive
};

// An entry a dispatcher has accepted: the graphics, the kernel request its
// fields make (flags AND 15 as the column, its blend row, alpha held in
// 0..255), the clip rectangle as the entry or its region gives it, and that
// rectangle's part inside the target, which may be empty.
struct accepted_entry {
    graphic* target;
    graphic* source;
    kernel_request request;
    clip_rect clip;
    clip_rect inside;
};

// The clip rectangle of an entry with a region (0 or more): the entry's own
// rectangle when it has one, else the region's, the region held within the
// table; not found when there is no region table. Returned by value, so that
// an inlined accept_entry keeps its record in registers.
struct found_clip {
    bool found;
    clip_rect clip;
};
found_clip region_clip(const blit_entry* e);

// The checks and clamps every dispatcher makes, in order: null graphics,
// depths that differ, the whole background, a block without size (block),
// an unknown blend mode; then the region held within the table. False when
// the entry is refused.
inline bool accept_entry(graphic* target, const blit_entry* e, bool block, accepted_entry* out)
{
    graphic* source = e->source;
    if (source == nullptr || target == nullptr)
        return false;
    // A source of another depth would be read with the target's pixel size,
    // past the end of its buffer; a shell without pixels has nothing to give.
    if (source->depth != target->depth || source->pixels == nullptr || target->pixels == nullptr)
        return false;
    if (e->region < 0 && target == device_table.ground_graphic)
        return false; // never the whole background
    if (block && (e->block_w <= 0 || e->block_h <= 0))
        return false;
    const int32_t row = blend_row_of(e->fxmode);
    if (row < 0)
        return false;

    clip_rect clip = {0, target->width - 1, 0, target->height - 1};
    if (e->region >= 0) {
        const found_clip r = region_clip(e);
        if (!r.found)
            return false;
        clip = r.clip;
    }
    out->clip = clip;
    out->target = target;
    out->source = source;
    out->request = {target, source, e->flags & 15, row, std::clamp(e->alpha, 0, 255), e->fxcolor, e->fxintensity};

    // Whatever the region or the entry says, nothing is written outside the
    // target: an undefined or stale rectangle clips to nothing.
    out->inside = {clip.x0 > 0 ? clip.x0 : 0, clip.x1 < target->width - 1 ? clip.x1 : target->width - 1,
                   clip.y0 > 0 ? clip.y0 : 0, clip.y1 < target->height - 1 ? clip.y1 : target->height - 1};
    return true;
}

// Whether a rectangle holds no pixel.
inline bool clip_is_empty(const clip_rect& r)
{
    return r.x1 < r.x0 || r.y1 < r.y0;
}

// The cells every kernel of the choice reads besides its geometry: the two
// graphics and the class operands (global alpha, the tint).
inline void set_blit_operands(const accepted_entry& a, const chosen_kernel& k)
{
    blit_state.src_graphic = a.source;
    blit_state.dst_graphic = a.target;
    set_class_operands(k, a.request);
}

// Drawing onto the background makes the frame restore from it.
inline void note_target_drawn(const graphic* target)
{
    if (target == device_table.ground_graphic)
        ground_drawn = 1;
}

// The drawn box also goes to the process's box locals, through checked
// script memory (a stale process id writes nothing).
void write_process_box(int32_t process_id, const blit_entry* e);

// As write_process_box, for any entry: one without a process writes nothing.
inline void store_process_box(int32_t process_id, const blit_entry* e)
{
    if (process_id != 0)
        write_process_box(process_id, e);
}
