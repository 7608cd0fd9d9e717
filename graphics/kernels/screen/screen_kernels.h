// The screen kernels: clearing or restoring the back buffer before the
// render list is drawn, and presenting (dumping) it into the locked output
// surface afterwards. Each takes one argument, whole: 1 works on the whole
// frame, any other value only on the screen spans the previous frames drew,
// unless a force flag or a change of present kernel asks for the whole frame.
// Operands come from module cells, not arguments.
#pragma once

#include <stdint.h>

#include "trv/graphic.h"
#include "trv/graphics_device.h"

typedef void (*screen_kernel)(int32_t whole);

// Up to two column spans per screen line, [x0, x0 + len0) and [x1, x1 + len1);
// a length of 0 means no span.
struct dirty_span {
    int16_t x0, len0, x1, len1;
};

#define DIRTY_SPAN_LINES 2048

extern struct dirty_span dirty_span_list[DIRTY_SPAN_LINES];
extern int32_t dirty_line_count;        // lines from 0 that the partial paths walk
extern uint8_t first_frame_full;        // 1 until the first frame has been rendered
extern int32_t dump_filter_state;       // the filter state of the last present kernel; -1: none yet
extern struct graphic* surface_graphic; // the output surface while it is locked
extern int32_t screen_color;            // clear color as a pixel of the screen depth

// Set when something changed under the whole picture (a fade step, a palette
// upload): the next present and restore take the whole frame. The frame
// clears it once a frame has been presented.
extern uint8_t force_full_dump;

// Conversion tables of a shallow screen on a deeper output, filled by the
// palette code: null while the screen depth does not need them.
extern uint16_t* palette16_table;    // 256 RGB565 values; 8-bit screens
extern uint32_t* palette32_table;    // 256 0x00RRGGBB values; 8-bit screens
extern uint32_t* rgb565_to_32_table; // 65536 entries; 16-bit screens

// The back buffer and the background the clear, restore and present
// kernels work on: the module's device-table slots themselves (it defines
// these cells next to its table), so they follow every mode change. The
// present kernels' output is surface_graphic above.
extern struct graphic* const& screen_graphic_cell;
extern struct graphic* const& ground_graphic_cell;

// Clear and restore kernels, by screen depth.
void clear8(int32_t whole);
void clear8_color(int32_t whole);
void clear16(int32_t whole);
void clear16_color(int32_t whole);
void clear32(int32_t whole);
void clear32_color(int32_t whole);
void restore8(int32_t whole);
void restore16(int32_t whole);
void restore32(int32_t whole);

// Dump tables: one record of ten slots per screen depth, output depth and
// scale; slot = scanline index (0 none, 1..4 for 25, 50, 75, 100 percent).
// Slots 5 to 9 stay empty: no present serves a filter effect.
#define DUMP_RECORDS 18
#define DUMP_SLOTS 10
typedef screen_kernel dump_record[DUMP_SLOTS];
extern const dump_record dump_table[DUMP_RECORDS];
extern const dump_record dump_table_mmx[DUMP_RECORDS];

// Records for an output shallower than the screen: a 32-bit screen on a
// 16-bit output converts (by scale type), anything on an 8-bit output that
// has no palette to convert through presents nothing.
extern const dump_record dump_table_32to16[3];
extern const screen_kernel dump_nothing;

// Every present kernel by name, for tests and diagnostics.
struct screen_kernel_name {
    const char* name;
    screen_kernel kernel;
};
extern const struct screen_kernel_name screen_kernel_names[];
extern const int32_t screen_kernel_name_count;
screen_kernel find_screen_kernel(const char* name);
