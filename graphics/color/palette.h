// The color machinery: the 8-bit palette buffers and flags, the ghost
// table, nearest-color search, per-depth packing and unpacking, and the
// tables that convert a shallow back buffer for a deeper output surface.
#pragma once

#include <stdint.h>

#define PALETTE_BYTES 768

// 256 x {red, green, blue}; these exist only while the screen is 8-bit.
extern uint8_t* active_palette; // in use, components 0..255
extern uint8_t* file_palette;   // last read from a file
extern uint8_t* output_palette; // after brightness, as handed to the output
extern const uint8_t default_palette[PALETTE_BYTES];

// The three flags published together through the device table, in this order.
struct palette_flag_bytes {
    uint8_t palette_forced;
    uint8_t upload_pending;
    uint8_t ghost_rebuild_pending;
};
extern struct palette_flag_bytes palette_flags;
extern uint8_t palette_loaded;
extern uint8_t palette_changed;

// ghost_table[s * 256 + d]: the index shown when color s is drawn with the
// ghost flag over color d. Null while the screen is not 8-bit. The same
// block holds squares_table, 64 x 64 squared differences of 6-bit values.
#define GHOST_BLOCK_BYTES 81920
extern uint8_t* ghost_table;
extern int32_t* squares_table;

int32_t build_ghost_table(void);
void rebuild_ghost_table(void);

// Depth tables read by the present kernels.
extern uint16_t* palette16_table;    // 256 RGB565 values; 8-bit screens
extern uint32_t* palette32_table;    // 256 0x00RRGGBB values; 8-bit screens
extern uint32_t* rgb565_to_32_table; // 65536 entries; 16-bit screens

int32_t create_palette_buffers(void);
void free_palette_tables(void);
int32_t create_depth_tables(void);
void fill_depth_table(const uint8_t* palette);
void free_depth_tables(void);
// After start-up and every change of screen depth: makes or frees the tables
// the new depth needs and records it as the previous depth. 1 when it has
// just made the 8-bit tables, whose palette the output then needs.
int32_t update_color_tables(void);
// Exit: frees every color table whatever the depth.
void free_all_color_tables(void);

int32_t set_palette_color(int32_t index, int32_t r, int32_t g, int32_t b);
int32_t find_nearest_color(int32_t r, int32_t g, int32_t b);
int32_t build_remap_table(const uint8_t* palette);
int32_t has_palette(int32_t flag);
int32_t set_palette(const uint8_t* palette);
int32_t get_palette(uint8_t* out);

int32_t pack_rgb16(int32_t r, int32_t g, int32_t b);
int32_t pack_rgb16a(int32_t r, int32_t g, int32_t b, int32_t a); // the 16-bit pack_rgba: alpha ignored
int32_t pack_rgb32(int32_t r, int32_t g, int32_t b);
int32_t pack_rgbx32(int32_t r, int32_t g, int32_t b);
int32_t pack_rgba32(int32_t r, int32_t g, int32_t b, int32_t a);
int32_t unpack_rgb16(int32_t v, int32_t* r, int32_t* g, int32_t* b);
int32_t unpack_rgb16a(int32_t v, int32_t* r, int32_t* g, int32_t* b, int32_t* a); // alpha not written
int32_t unpack_rgb32(int32_t v, int32_t* r, int32_t* g, int32_t* b);
int32_t unpack_rgba32(int32_t v, int32_t* r, int32_t* g, int32_t* b, int32_t* a);
