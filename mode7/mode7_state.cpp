// The module's globals, the 8.24 tables, graph resolution and the walk that
// reports processes left without a window.
#include "mode7/mode7_state.h"

#include <math.h>
#include <stdlib.h>

#include "plane_windows.h"
#include "script_memory.h"
#include "trv/process_locals.h"

host_context* mode7_host;
mode7_window mode7_windows[MODE7_WINDOW_COUNT];
int32_t mode7_screen_depth;
// mode7_element returns null while this is still -1.
int32_t mode7_camera_offset = -1;
int32_t mode7_height_local = -1;
int32_t mode7_current_window;
int32_t mode7_sin_table[MODE7_TABLE_SIZE];
int32_t mode7_cos_table[MODE7_TABLE_SIZE];
mode7_sprite_list mode7_sprites;

namespace {

// The module has no exit hook: the list goes when the library is unloaded.
__attribute__((destructor)) void free_mode7_sprites()
{
    free(mode7_sprites.entries);
    // Resetting leaves entries null and room 0, so a later make_room starts a fresh list.
    mode7_sprites = mode7_sprite_list{};
}

} // namespace

int32_t* mode7_element(int32_t n)
{
    // The unsigned cast also rejects a negative n.
    if (!mode7_host || mode7_camera_offset < 0 || (uint32_t)n >= MODE7_WINDOW_COUNT)
        return nullptr;
    // Element n starts M7_MEMBERS ints after element n - 1, so n = 2 begins at offset + 14.
    return script_ints(mode7_host, mode7_camera_offset + M7_MEMBERS * n, M7_MEMBERS);
}

int32_t truncate_to_int32(double v)
{
    // The test is negated so that NaN also fails it and yields INT32_MIN.
    if (!(v > -2147483649.0 && v < 2147483648.0))
        return INT32_MIN;
    return (int32_t)v;
}

void build_mode7_tables()
{
    int32_t* s = mode7_sin_table;
    int32_t* c = mode7_cos_table;
    for (int32_t i = 0; i < 1024; ++i) {
        const float radians = (float)((double)i * 1131.0 / 737280.0);
        const float sine = (float)sin((double)radians);
        const int32_t v = truncate_to_int32((double)(sine * (float)MODE7_ONE));
        s[i] = v;
        // Each quarter-wave value is mirrored into all four quadrants. For i = 1 it fills s[1],
        // s[2047], s[2049], s[4095] and c[1023], c[1025], c[3071], c[3073].
        s[2048 - i] = v;
        s[2048 + i] = -v;
        s[4096 - i] = -v;
        c[1024 - i] = v;
        c[1024 + i] = -v;
        c[3072 - i] = -v;
        c[3072 + i] = v;
    }
    // The loop never writes s[1024], s[3072], c[0], c[2048] or c[4096], so these exact
    // quarter-turn values are set here.
    s[0] = s[2048] = s[4096] = 0;
    s[1024] = MODE7_ONE;
    s[3072] = -MODE7_ONE;
    c[0] = c[4096] = MODE7_ONE;
    c[1024] = c[3072] = 0;
    c[2048] = -MODE7_ONE;
}

graphic* mode7_resolve(int32_t file, int32_t graph)
{
    return resolve_window_graph(mode7_device(), file, graph);
}

void detach_mode7_processes()
{
    uint32_t running = 0;
    for (uint32_t n = 0; n < MODE7_WINDOW_COUNT; ++n)
        running |= mode7_windows[n].active ? 1u << n : 0;
    report_windowless_processes(mode7_host, CTYPE_MODE7, running);
}

void stop_mode7_window_only(int32_t n)
{
    mode7_window* w = &mode7_windows[n];
    if (!w->active)
        return;
    w->active = 0;
    // Clearing the pixel pointers stops a stopped window from keeping pixels from its last
    // resolution. Processes stay attached.
    w->plane_pixels = nullptr;
    w->external_pixels = nullptr;
}
