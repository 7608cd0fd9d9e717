// The list of persistent drawings (lines, rectangles and ellipses drawn
// again every frame until deleted). Drawing i has the script id 2i + 1.
#pragma once

#include <stdint.h>

#include "trv/graphics_device.h"

#define DRAWING_START_CAPACITY 16
#define DRAWING_MAX_CAPACITY 65536

struct draw_record {
    uint8_t in_use;
    uint8_t locked; // keeps its own z; only a locked drawing takes alpha, region and z changes
    uint8_t fixed;  // delete_draw leaves it alone
    int32_t type;   // 1 line, 2 rectangle, 3 filled rectangle, 4 ellipse, 5 filled ellipse
    int32_t color;  // pixel value of the screen depth
    int32_t alpha;
    int32_t region;
    int32_t z;
    int32_t x0, y0, x1, y1;
};

extern struct draw_record* drawing_list;
extern int32_t drawing_capacity;
extern int32_t drawings_in_use;
extern int32_t drawings_fixed;
extern int32_t drawings_locked;
extern int32_t drawing_frame_z; // draw_z as read at the start of the frame's collection

// Start-up: 16 zeroed records and the default state.
void create_drawing_list(void);
void free_drawing_list(void);
// No drawings and the default frame z; the list itself stays.
void reset_drawing_state(void);

// Grows the list by 16 records; 1 when grown, 0 at the maximum or on failure.
int32_t grow_drawing_list(void);

// Adds one render-list entry per drawing whose box meets its region, sorted
// by its own z when locked, else by draw_z as read now.
void collect_draws(void);
// The renderer of a drawing's entry: the primitive of its type, blended.
int32_t render_draw_entry(struct graphic* target, struct blit_entry* entry);
