// The records the graphics module publishes: the graphics_device_table that
// every other module reaches the graphics module through, the current video
// mode, render-list entries and lists, regions and collections.
//
// Everything is laid out for i386: each table slot is one pointer wide and
// functions take int-sized arguments.
#pragma once

#include <stdint.h>

#include "trv/graphic.h"

#ifdef __cplusplus
extern "C" {
#endif

// A clipping rectangle, inclusive. {-1, -1, -1, -1} is an undefined region;
// x1 < x0 or y1 < y0 is a defined but empty one. Region 0 is the screen.
struct region_record {
    int32_t x0, x1, y0, y1;
};

// Every live graphic in creation order; only the graphics module walks it.
struct graphic_registry_node {
    struct graphic* graphic;
    struct graphic_registry_node* next;
};

struct graphic_registry {
    int32_t count;
    struct graphic_registry_node* head;
};

#define GRAPHIC_DESCRIPTION_SIZE 256
#define GRAPHIC_FILENAME_SIZE 260

// One code of a collection.
struct graphic_slot {
    int32_t code;     // the slot's code while it holds a graphic, 0 once emptied
    int32_t map_code; // the code a MAP file saved from this slot carries
    char description[GRAPHIC_DESCRIPTION_SIZE];
    char filename[GRAPHIC_FILENAME_SIZE];
    struct graphic* graphic; // null: empty slot
};

// One collection (file number).
struct fpg_record {
    uint8_t in_use;
    int32_t map_count;          // graphics held (file 0 also counts its single graphics)
    struct graphic_slot* slots; // 1000 slots; file 0: its own growing array
};

// The current video mode. Other modules read width, height, bpp and
// mode_switching.
struct video_info {
    int32_t x, y; // window position on the desktop
    int32_t width, height;
    int32_t bpp;             // 8, 16 or 32
    int32_t programtype;     // 1 window, 2 full screen
    int32_t bufferbehaviour; // 0x400 copy, 0x800 flip
    int32_t rate;            // refresh rate, 0 default
    uint8_t mode_switching;  // 1 only while set_mode raises the mode-changed hook
    uint8_t filter_changing; // 1 while set_filter_mode runs
    uint8_t isvirtual;       // full screen on the nearest larger display mode
    int32_t filter_fx;       // 0..15
    int32_t scanline_index;  // 0 none, 1..4 for 25, 50, 75, 100 percent
    int32_t realwidth;       // width of the display mode actually set
};

struct blit_entry;
// Draws entry onto target; 1 when something was drawn, 0 when not.
typedef int32_t (*blit_renderer)(struct graphic* target, struct blit_entry* entry);

// One thing to draw this frame. Fields file .. visible are the process locals
// of the same names in registration order. Entry slots are reused frame after
// frame without clearing, so a submitter writes every field its renderer reads.
struct blit_entry {
    int32_t owner;      // the submitter's own record index
    int32_t process_id; // process drawn (its box is stored there too), 0 if none
    int32_t box_x0;     // drawn screen box, inclusive; box_x0 < 0: none
    int32_t box_x1;
    int32_t box_y0;
    int32_t box_y1;
    int32_t file;
    int32_t graph;
    int32_t xgraph;
    int32_t x; // already divided by resolution
    int32_t y;
    int32_t z;     // sort key: highest drawn first
    int32_t angle; // thousandths of a degree
    int32_t size;  // percent
    int32_t size_x;
    int32_t size_y;
    int32_t flags;
    int32_t region;
    int32_t resolution;
    int32_t fxmode;
    int32_t fxcolor;
    int32_t fxintensity;
    int32_t alpha;
    int32_t visible;
    int32_t block_x; // source rectangle of blit_block
    int32_t block_y;
    int32_t block_w;
    int32_t block_h;
    int32_t clip_x0; // own clip rectangle, inclusive; -1: clip to region
    int32_t clip_x1;
    int32_t clip_y0;
    int32_t clip_y1;
    struct graphic* source;
    blit_renderer renderer;
    int32_t spare[2]; // keeps the record at its published size of 144 bytes
};

struct blit_zorder {
    int32_t index;
    int32_t z;
};

// A named render list. Users read it field by field, so the order is fixed.
struct blit_list {
    char* name;
    int32_t capacity;        // entries allocated
    int32_t grow;            // entries added per growth
    int32_t count;           // entries committed; always below capacity
    int32_t zorder_capacity; // equal to capacity
    struct blit_entry* entries;
    struct blit_zorder* zorder; // the first count pairs give the drawing order
};

// The 72 slots, in their published order. Slots marked (rewritten) change
// after start-up: read them each time they are used.
struct graphics_device_table {
    struct graphic_registry* graphic_registry;
    struct video_info* video_info;
    struct graphic* ground_graphic;     // (rewritten) null until the first mode is applied
    struct graphic* screen_graphic;     // (rewritten) the back buffer
    int32_t* render_mode;               // 1 plain kernels, 2 MMX kernels
    struct region_record* region_table; // (rewritten) whenever the table grows
    uint8_t* palette_changed;
    uint8_t* palette_flags; // {palette_forced, upload_pending, ghost_rebuild_pending}
    int32_t (*get_surface_dc)(void);
    int32_t (*release_surface_dc)(void);
    struct graphic* (*new_graphic)(int32_t width, int32_t height, int32_t depth);
    struct graphic* (*new_graphic_shell)(int32_t width, int32_t height, int32_t depth);
    int32_t (*resize_graphic)(struct graphic* g, int32_t width, int32_t height, int32_t reset_centre);
    int32_t (*resize_graphic_shell)(struct graphic* g, int32_t width, int32_t height, int32_t reset_centre);
    void (*free_graphic)(struct graphic* g);
    void (*free_graphic_pixels)(struct graphic* g);
    int32_t (*get_spare_flag)(void);
    int32_t (*remap_graphic)(struct graphic* g);
    blit_renderer blit_put;
    blit_renderer blit_scaled;
    blit_renderer blit_rotated;
    blit_renderer blit_rotated_scaled;
    blit_renderer blit_tiled;
    blit_renderer blit_block;
    int32_t (*fill_graphic)(struct graphic* g, int32_t value); // 1 filled, 0 null
    int32_t (*clear_ground_graphic)(void);
    int32_t (*create_blit_list)(const char* name, int32_t capacity, int32_t grow);
    int32_t (*select_blit_list)(int32_t index);
    int32_t (*commit_blit_entry)(void);
    int32_t (*set_blit_entry)(int32_t index, const struct blit_entry* entry);
    void (*zsort_blit_list)(void);
    void (*clear_blit_list)(void);
    struct blit_list* (*get_blit_list)(void);
    int32_t (*count_blit_entries)(void);
    void* reserved; // always null
    struct blit_entry* (*next_blit_entry)(void);
    int32_t (*find_free_fpg0_code)(int32_t file);
    int32_t (*store_fpg0_graphic)(int32_t file, int32_t code, struct graphic* g);
    struct fpg_record* (*get_fpg)(int32_t file);
    int32_t (*count_fpgs)(void);
    int32_t (*fpg0_capacity)(void);
    int32_t (*count_regions)(void);
    struct graphic_slot* (*get_graphic_slot)(int32_t file, int32_t graph);
    int32_t (*get_filter_scale_flag)(void);
    int32_t (*apply_video_mode)(void);
    int32_t (*reset_video_surfaces)(void);
    void (*present_frame)(void);
    int32_t (*set_palette_color)(int32_t index, int32_t r, int32_t g, int32_t b);
    int32_t (*find_nearest_color)(int32_t r, int32_t g, int32_t b);
    void (*replace_color)(struct graphic* g, int32_t from, int32_t to);                    // (rewritten)
    int32_t (*pack_rgb)(int32_t r, int32_t g, int32_t b);                                  // (rewritten) null at 8 bits
    int32_t (*pack_rgbx)(int32_t r, int32_t g, int32_t b);                                 // (rewritten)
    int32_t (*pack_rgba)(int32_t r, int32_t g, int32_t b, int32_t a);                      // (rewritten)
    int32_t (*unpack_rgb)(int32_t pixel, int32_t* r, int32_t* g, int32_t* b);              // (rewritten)
    int32_t (*unpack_rgba)(int32_t pixel, int32_t* r, int32_t* g, int32_t* b, int32_t* a); // (rewritten)
    int32_t (*build_remap_table)(const uint8_t* palette);
    int32_t (*has_palette)(int32_t flag);
    int32_t (*set_palette)(const uint8_t* palette);
    int32_t (*get_palette)(uint8_t* out);
    int32_t (*get_graphic_pixel)(struct graphic* g, int32_t x, int32_t y);
    void (*put_graphic_pixel)(struct graphic* g, int32_t x, int32_t y, int32_t color);
    void (*put_graphic_circle)(struct graphic* g, int32_t cx, int32_t cy, int32_t radius, int32_t color,
                               int32_t filled);
    void (*put_graphic_csellipse)(struct graphic* g, int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t color,
                                  int32_t filled);
    void (*put_graphic_ellipse)(struct graphic* g, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t color,
                                int32_t filled);
    void (*put_graphic_line)(struct graphic* g, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t color);
    void (*put_graphic_hline)(struct graphic* g, int32_t x0, int32_t x1, int32_t y, int32_t color);
    void (*put_graphic_vline)(struct graphic* g, int32_t y0, int32_t y1, int32_t x, int32_t color);
    void (*put_graphic_csrect)(struct graphic* g, int32_t cx, int32_t cy, int32_t width, int32_t height, int32_t color,
                               int32_t filled);
    void (*put_graphic_rect)(struct graphic* g, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t color,
                             int32_t filled);
    void (*put_graphic_srect)(struct graphic* g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color,
                              int32_t filled);
    void* scroll_ops; // (rewritten) filled by the scroll-plane module
    void* mode7_ops;  // (rewritten) filled by the mode-7 module
};

#define GRAPHICS_DEVICE_SLOTS 72

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
#if defined(__i386__)
// Published at 144 bytes on i386; on x86-64 its pointers widen it, and every
// module shares this header, so the layout agrees by construction there.
static_assert(sizeof(struct blit_entry) == 144, "blit_entry is published at 144 bytes");
#endif
static_assert(sizeof(struct graphics_device_table) == GRAPHICS_DEVICE_SLOTS * sizeof(void*),
              "the device table is 72 pointer-sized slots");
static_assert(sizeof(struct region_record) == 16, "region_record is four int32");
#endif
