// The mode-7 module's records and globals: the ten windows, the current
// window the renderers work on, the `m7` structure in script memory, the
// sine and cosine tables and the sprite list.
#pragma once

#include <stdint.h>

#include "trv/graphics_device.h"
#include "trv/host.h"
#include "trv/mode7_ops.h"

struct mode7_window {
    uint8_t active;
    int32_t file;
    int32_t graph;
    int32_t external_graph; // 0 when none
    int32_t window_x, window_y;
    int32_t window_width, window_height;
    int32_t region_x0, region_x1, region_y0, region_y1;
    const uint8_t* plane_pixels;    // as last resolved; null when stopped
    const uint8_t* external_pixels; // null when there is none or it was dropped
    int32_t plane_width, plane_height;
    int32_t external_width, external_height; // powers of two up to 8192, or 0
};

// The members of one `m7` element, in order.
enum mode7_member { M7_CAMERA, M7_HEIGHT, M7_DISTANCE, M7_HORIZON, M7_FOCUS, M7_Z, M7_COLOR, M7_MEMBERS };

// One projected process; depth and lateral in sixteenths of a plane pixel.
struct mode7_sprite {
    int32_t process_id;
    int32_t depth;
    int32_t lateral;
    int32_t z;
};

// The list lives from the first drawing with a live camera until the module
// is unloaded; it only grows, so a steady scene allocates nothing per frame.
struct mode7_sprite_list {
    mode7_sprite* entries;
    int32_t room;
};

constexpr int32_t MODE7_TABLE_SIZE = 4097; // 4096 steps per turn, and the full turn again
constexpr int32_t MODE7_ONE = 1 << 24;     // 8.24 fixed point
constexpr int32_t FULL_TURN = 360000;      // thousandths of a degree

extern host_context* mode7_host;
extern mode7_window mode7_windows[MODE7_WINDOW_COUNT];
extern int32_t mode7_screen_depth;  // read at init and at each video-mode switch
extern int32_t mode7_camera_offset; // data offset of m7.camera, -1 when not found
extern int32_t mode7_height_local;  // index of the local `height`, -1 when not found
extern int32_t mode7_current_window;
extern int32_t mode7_sin_table[MODE7_TABLE_SIZE];
extern int32_t mode7_cos_table[MODE7_TABLE_SIZE];
extern mode7_sprite_list mode7_sprites;
extern mode7_ops published_mode7_ops;

inline graphics_device_table* mode7_device()
{
    return mode7_host ? mode7_host->graphics : nullptr;
}

// The members of element n of `m7`, or null when not in script memory.
int32_t* mode7_element(int32_t n);

// cnumber selects window n when it is 0 or has bit n set.
inline bool mode7_cnumber_selects(int32_t cnumber, uint32_t n)
{
    return cnumber == 0 || ((uint32_t)cnumber >> n & 1u);
}

// 32-bit wrap-around arithmetic, written out.
inline int32_t wrap_add(int32_t a, int32_t b)
{
    return (int32_t)((uint32_t)a + (uint32_t)b);
}
inline int32_t wrap_sub(int32_t a, int32_t b)
{
    return (int32_t)((uint32_t)a - (uint32_t)b);
}
inline int32_t wrap_mul(int32_t a, int32_t b)
{
    return (int32_t)((uint32_t)a * (uint32_t)b);
}
// a / b truncating toward zero; the one quotient that does not fit wraps.
inline int32_t wrap_div(int32_t a, int32_t b)
{
    return (int32_t)(int64_t)((int64_t)a / (int64_t)b);
}

// A float or double truncated toward zero into 32 bits; a value out of range
// gives 0x80000000, as the processor's own conversion does.
int32_t truncate_to_int32(double v);

// Builds the two 8.24 tables from a quarter wave.
void build_mode7_tables();

// Resolves a graph code of a file to a graphic with pixels, or null.
graphic* mode7_resolve(int32_t file, int32_t graph);

// Walks the processes and reports every c_m7 process that no active window
// selects.
void detach_mode7_processes();

// Stops window n when active (no detaching).
void stop_mode7_window_only(int32_t n);
