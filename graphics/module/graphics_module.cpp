// MainLibraryExports: the module's whole script vocabulary, in the order the
// host numbers it. The locals land on indexes 27 to 44 because the
// process-control module registers its 27 locals first.
#include <stddef.h>

#include "graphics/resources/collection_functions.h"
#include "graphics/video/fades.h"
#include "graphics/formats/fpg_file.h"
#include "graphics/module/hooks.h"
#include "graphics/formats/map_file.h"
#include "graphics/resources/map_functions.h"
#include "graphics/formats/pal_file.h"
#include "graphics/color/palette_functions.h"
#include "graphics/formats/pcx_file.h"
#include "trv/host.h"
#include "trv/script_stack.h"
#include "graphics/video/video_mode_functions.h"

// One named integer, used for constants, globals and locals alike; the loops in MainLibraryExports
// hand the name and value to the host unchanged.
struct constant_row {
    const char* name;
    int32_t value;
};

// Registered first, in table order, through row->constant. The resolution codes join the width and
// height digits, so m1280x1024 becomes 12801024. Several names share a value: all_drawing, all_fpg
// and all_map are all -1, and g_wide and g_width are both 0.
static const constant_row constants[] = {
    // Mode codes for the one-argument set_mode.
    {"m320x200", 320200}, {"m320x240", 320240}, {"m320x400", 320400}, {"m360x240", 360240},
    {"m360x360", 360360}, {"m376x282", 376282}, {"m400x300", 400300}, {"m512x384", 512384},
    {"m640x400", 640400}, {"m640x480", 640480}, {"m800x600", 800600}, {"m848x480", 848480},
    {"m960x600", 960600}, {"m1024x768", 1024768}, {"m1152x864", 1152864}, {"m1280x720", 1280720},
    {"m1280x768", 1280768}, {"m1280x800", 1280800}, {"m1280x960", 1280960}, {"m1280x1024", 12801024},
    {"mode_8bits", 8}, {"mode_16bits", 16}, {"mode_32bits", 32},
    // Two names keep the trailing blanks scripts have always used.
    {"mode_window", 1}, {"mode_fullscreen", 2}, {"mode_buffercopy", 0x400}, {"mode_bufferflip", 0x800},
    {"mode_donotwaitvsync ", 0x1000}, {"mode_waitvsync   ", 0x2000},
    {"mode_rate_default", 0}, {"mode_rate_60", 60}, {"mode_rate_70", 70}, {"mode_rate_75", 75},
    {"mode_rate_100", 100}, {"mode_rate_150", 150}, {"mode_rate_200", 200},
    {"rendering2D_mode", 0}, {"rendering3D_mode", 1}, {"rendering2D_autodetect", 0},
    {"rendering2D_software", 1}, {"rendering2D_mmx", 2}, {"rendering3D_autodetect", 0},
    {"rendering3D_software", 1}, {"rendering3D_sse", 2},
    {"filter_scaletype", 0}, {"filter_scanlinetype", 1}, {"filter_scanlinepercent", 2}, {"filter_fxtype", 3},
    {"filter_scale_noscale", 0}, {"filter_scale_normal2x", 1}, {"filter_scale_scale2x", 2},
    {"filter_scanline_noscanline", 0}, {"filter_scanline_1x", 1}, {"filter_scanline_25percent", 0x10},
    {"filter_scanline_50percent", 0x20}, {"filter_scanline_75percent", 0x40},
    {"filter_scanline_100percent", 0x80},
    {"filter_fx_nofx", 0}, {"filter_fx_monochrome", 1}, {"filter_fx_invert", 2}, {"filter_fx_rinvert", 3},
    {"filter_fx_ginvert", 4}, {"filter_fx_binvert", 5}, {"filter_fx_rginvert", 6}, {"filter_fx_rbinvert", 7},
    {"filter_fx_gbinvert", 8}, {"filter_fx_grayscale", 9}, {"filter_fx_rscale", 10}, {"filter_fx_gscale", 11},
    {"filter_fx_bscale", 12}, {"filter_fx_rgscale", 13}, {"filter_fx_rbscale", 14}, {"filter_fx_gbscale", 15},
    {"min_fps", 1}, {"default_fps", 24}, {"max_fps", 0}, {"no_jump", 0}, {"min_jump", 1}, {"max_jump", 100},
    {"partial_dump", 0}, {"complete_dump", 1}, {"no_restore", -1}, {"partial_restore", 0},
    {"complete_restore", 1},
    {"g_wide", 0}, {"g_width", 0}, {"g_height", 1}, {"g_x_center", 2}, {"g_y_center", 3}, {"g_points", 4},
    {"g_alphachannel", 5},
    {"glib_fpgs_loaded", 1}, {"glib_maps_loaded", 2}, {"glib_draws_painted", 3}, {"glib_draws_fixed", 4},
    {"glib_draws_locked", 5}, {"glib_regions_defined", 6},
    {"rgn_defined", 1}, {"rgn_width", 2}, {"rgn_height", 3}, {"rgn_x0", 4}, {"rgn_y0", 5}, {"rgn_x1", 6},
    {"rgn_y1", 7},
    {"mode_width", 1}, {"mode_height", 2}, {"mode_bpp", 3}, {"mode_programtype", 4},
    {"mode_bufferbehaviour", 5}, {"mode_rate", 6}, {"mode_isvirtual", 7}, {"mode_realwidth", 8},
    {"mode_realheight", 9}, {"mode_vsync", 10}, {"mode_filter_scaletype", 11},
    {"mode_filter_scanlinetype", 12}, {"mode_filter_scanlinepercent", 13}, {"mode_filter_fxtype", 14},
    {"drawing_type", 1}, {"drawing_color", 2}, {"drawing_x0", 3}, {"drawing_y0", 4}, {"drawing_x1", 5},
    {"drawing_y1", 6}, {"drawing_width", 7}, {"drawing_height", 8}, {"drawing_locked", 9},
    {"drawing_fixed", 10}, {"drawing_region", 11}, {"drawing_z", 12}, {"drawing_alpha", 13},
    {"fpg_exists", 0}, {"fpg_num_maps", 1}, {"fpg_empty", 2}, {"fpg_full", 3},
    {"flg_normal", 0}, {"flg_hmirror", 1}, {"flg_vmirror", 2}, {"flg_hvmirror", 3}, {"flg_ghost", 4},
    {"flg_ghost_hmirror", 5}, {"flg_ghost_vmirror", 6}, {"flg_ghost_hvmirror", 7}, {"flg_nokey", 8},
    {"flg_nokey_hmirror", 9}, {"flg_nokey_vmirror", 10}, {"flg_nokey_hvmirror", 11},
    {"fx_solid", 0}, {"fx_additiveblend", 1}, {"fx_subtractiveblend", 2}, {"fx_multiplyblend", 3},
    {"fx_averageblend", 4}, {"fx_screenblend", 5}, {"fx_rblend", 6}, {"fx_gblend", 7}, {"fx_bblend", 8},
    {"fx_rgblend", 9}, {"fx_rbblend", 10}, {"fx_gbblend", 11}, {"fx_andblend", 12}, {"fx_orblend", 13},
    {"fx_xorblend", 14}, {"fx_invert", 1001}, {"fx_rinvert", 1002}, {"fx_ginvert", 1003},
    {"fx_binvert", 1004}, {"fx_rginvert", 1005}, {"fx_rbinvert", 1006}, {"fx_gbinvert", 1007},
    {"fx_grayscale", 1008}, {"fx_rscale", 1009}, {"fx_gscale", 1010}, {"fx_bscale", 1011},
    {"fx_rgscale", 1012}, {"fx_rbscale", 1013}, {"fx_gbscale", 1014}, {"fx_tint", 1015},
    {"all_drawing", -1}, {"all_fpg", -1}, {"all_map", -1},
    {"c_screen", 0},
};

// Script globals with their starting values. hooks.cpp looks these up by name at init, and each
// frame it reads dump_type and restore_type, falling back to 1 (the value given here) when a
// lookup failed.
static const constant_row globals[] = {
    {"dump_type", 1}, {"restore_type", 1}, {"fading", 0}, {"fps", 0}, {"num_video_modes", 0},
    {"num_video_bits", 0}, {"num_video_rates", 0}, {"vsync", 0}, {"draw_z", -255}, {"draw_region", 0},
};

// A global structure. last_index goes to begin_global_struct unchanged, and members holds up to
// four names; aggregate initialization leaves the unused slots null.
struct structure_row {
    const char* name;
    int32_t last_index;
    const char* members[4];
};

// Only video_modes fills all four member slots; the other two rows name one member each, and the
// null rest are skipped. hooks.cpp resolves members by the joined name "structure.member", so
// renaming one here needs the matching change there.
static const structure_row structures[] = {
    {"video_modes", 63, {"wide", "width", "height", "mode"}},
    {"video_bits", 2, {"bpp"}},
    {"video_rates", 31, {"rate"}},
};

// The process locals file .. visible, read at fixed indexes 27 to 44.
static const constant_row locals[] = {
    {"file", 0}, {"graph", 0}, {"xgraph", 0}, {"x", 0}, {"y", 0}, {"z", 0}, {"angle", 0},
    {"size", 100}, {"size_x", 100}, {"size_y", 100}, {"flags", 0}, {"region", 0}, {"resolution", 0},
    {"fxmode", 0}, {"fxcolor", 0}, {"fxintensity", 0}, {"alpha", 255}, {"visible", 1},
};

// Functions whose handlers are not written yet report nothing and give
// 0x80000000.
static void not_yet_available(struct host_context* hc)
{
    // Pops every argument the host reports, so the stack ends up holding only the single result
    // pushed below, whatever the parameter count of the call.
    for (int32_t i = 0; i < hc->arg_count; ++i)
        script_pop(hc);
    script_push(hc, MIN_INT);
}

// Sized by the longest count list, set_mode's seven; each function_row gets one more slot for
// END_OF_COUNTS. A row with more counts needs a larger value here.
#define MAX_COUNTS 7
// Terminator for a counts list. Real parameter counts are zero or more, so -1 cannot collide with
// one.
#define END_OF_COUNTS -1

// One script function name, registered once per entry in counts. Each registration uses the same
// flag and handler, and flag is passed through untouched.
struct function_row {
    const char* name;
    int32_t counts[MAX_COUNTS + 1];   // parameter counts in registration order, then END_OF_COUNTS
    int32_t flag;
    // Shared by every overload that the counts produce; not_yet_available shows that the argument
    // count arrives in hc->arg_count.
    script_handler handler;
};

// Unimplemented rows still register, so they keep their slot and the numbering of every later
// function.
#define LATER not_yet_available
// Wraps the counts and appends END_OF_COUNTS, so C(4) becomes {4, -1} and C(0) becomes {0, -1}, a
// single zero-parameter registration. Slots after the terminator are zero and are never read.
#define C(...) {__VA_ARGS__, END_OF_COUNTS}

// Each count in a row is a separate registration, and the host numbers them in the order given.
// Reordering rows or counts, such as map_block_copy's unsorted 9, 12, 14, 10, 13, 15, therefore
// renumbers every function after it. Rows mapped to LATER register normally but answer through
// not_yet_available.
static const function_row functions[] = {
    {"add_fpg_map", C(4), 0, script_add_fpg_map},
    {"clone_fpg", C(1), 0, script_clone_fpg},
    {"fpg_exists", C(1), 0, script_fpg_exists},
    {"fpg_info", C(2), 0, script_fpg_info},
    {"load_fpg", C(1), 1, script_load_fpg},
    {"load_fpg_map", C(3), 1, script_load_fpg_map},
    {"new_fpg", C(0), 0, script_new_fpg},
    {"new_fpg_map", C(4, 5, 6, 7, 8), 1, script_new_fpg_map},
    {"save_fpg", C(2), 1, script_save_fpg},
    {"unload_fpg", C(1), 0, script_unload_fpg},
    {"unload_fpg_map", C(2), 0, script_unload_fpg_map},
    {"clone_map", C(2), 0, script_clone_map},
    {"load_map", C(1), 1, script_load_map},
    {"load_pcx", C(1), 1, script_load_pcx},
    {"save_map", C(3), 1, script_save_map},
    {"save_pcx", C(3), 1, script_save_pcx},
    {"unload_map", C(1), 0, script_unload_map},
    {"unload_pcx", C(1), 0, script_unload_pcx},
    {"clear_screen", C(0), 0, LATER},
    {"draw_block", C(9, 11, 13, 15), 0, LATER},
    {"draw_graphic", C(6, 9, 11, 13, 15), 0, LATER},
    {"draw_tile", C(4, 6, 8, 10), 0, LATER},
    {"get_pixel", C(2), 0, LATER},   // the same handler as ground_get_pixel
    {"get_ground", C(2), 0, LATER},
    {"get_screen", C(2), 0, LATER},
    {"get_screen_color", C(0, 3), 0, LATER},
    {"load_screen", C(1), 1, LATER},
    {"map_apply_fx", C(5, 7), 0, LATER},
    {"map_block_copy", C(9, 12, 14, 10, 13, 15), 0, LATER},
    {"map_clear", C(3), 0, LATER},
    {"map_get_pixel", C(4), 0, LATER},
    {"map_put", C(5, 6), 0, LATER},
    {"map_put_circle", C(7), 0, LATER},
    {"map_put_csellipse", C(8), 0, LATER},
    {"map_put_ellipse", C(8), 0, LATER},
    {"map_put_line", C(7), 0, LATER},
    {"map_put_pixel", C(5), 0, LATER},
    {"map_put_csrect", C(8), 0, LATER},
    {"map_put_rect", C(8), 0, LATER},
    {"map_put_srect", C(8), 0, LATER},
    {"map_put_tile", C(5, 8, 10, 6, 9, 11), 0, LATER},
    {"map_set_color", C(6, 7), 0, LATER},
    {"map_set_pixel", C(4), 0, LATER},
    {"map_xput", C(8, 9), 0, LATER},
    {"map_xxput", C(11, 12, 13, 14), 0, LATER},
    {"new_map", C(2, 3, 4, 5, 6), 1, script_new_map},
    {"put", C(4), 0, LATER},
    {"put_block", C(8, 10, 12, 14), 0, LATER},
    {"put_circle", C(5), 0, LATER},
    {"put_csellipse", C(6), 0, LATER},
    {"put_ellipse", C(6), 0, LATER},
    {"put_line", C(5), 0, LATER},
    {"put_pixel", C(3), 0, LATER},
    {"put_csrect", C(6), 0, LATER},
    {"put_rect", C(6), 0, LATER},
    {"put_srect", C(6), 0, LATER},
    {"put_screen", C(2), 0, LATER},
    {"put_tile", C(4, 6, 8, 10), 0, LATER},
    {"ground_copy", C(7), 0, LATER},
    {"ground_get_pixel", C(2), 0, LATER},   // the same handler as get_pixel
    {"screen_copy", C(7), 0, LATER},
    {"screen_get_pixel", C(2), 0, LATER},
    {"set_screen_color", C(1, 3), 0, LATER},
    {"xput", C(8), 0, LATER},
    {"xxput", C(11, 13), 0, LATER},
    {"delete_point", C(3), 0, LATER},
    {"new_point", C(4), 0, LATER},
    {"get_point", C(5), 0, LATER},
    {"get_real_point", C(3), 0, LATER},
    {"graphic_exists", C(2), 0, LATER},
    {"graphic_info", C(3), 0, LATER},
    {"graphiclib_info", C(1), 0, LATER},
    {"point_exists", C(3), 0, LATER},
    {"set_center", C(4), 0, LATER},
    {"set_point", C(5), 0, LATER},
    {"convert_palette", C(3), 0, script_convert_palette},
    {"fade", C(4), 0, script_fade},
    {"fade_off", C(0), 1, script_fade_off},
    {"fade_on", C(0), 0, script_fade_on},
    {"find_color", C(3), 0, script_find_color},
    {"force_pal", C(1), 0, script_force_pal},
    {"load_pal", C(1), 0, script_load_pal},
    {"roll_palette", C(3), 0, script_roll_palette},
    {"save_pal", C(1), 1, script_save_pal},
    {"set_color", C(4), 0, script_set_color},
    {"set_colors", C(3), 0, script_set_colors},
    {"get_rgb", C(4), 0, LATER},
    {"get_rgba", C(5), 0, LATER},
    {"rgb", C(3), 0, LATER},
    {"rgbx", C(3), 0, LATER},
    {"rgba", C(4), 0, LATER},
    {"map_get_rgb", C(7), 0, LATER},
    {"map_get_rgba", C(8), 0, LATER},
    {"draw", C(8), 0, LATER},
    {"move_draw", C(7), 0, LATER},
    {"delete_draw", C(1), 0, LATER},
    {"fix_draw", C(2), 0, LATER},
    {"lock_draw", C(1), 0, LATER},
    {"unlock_draw", C(1), 0, LATER},
    {"set_draw_alpha", C(2), 0, LATER},
    {"set_draw_region", C(2), 0, LATER},
    {"set_draw_z", C(2), 0, LATER},
    {"draw_exists", C(1), 0, LATER},
    {"draw_info", C(2), 0, LATER},
    {"define_region", C(5), 0, LATER},
    {"out_region", C(2), 0, LATER},
    {"region_info", C(2), 0, LATER},
    {"undefine_region", C(1), 0, LATER},
    {"advance", C(1), 0, LATER},
    {"collision", C(1), 0, LATER},
    {"get_angle", C(1), 0, LATER},
    {"get_dist", C(1), 0, LATER},
    {"overlap", C(1), 0, LATER},
    {"xadvance", C(2), 0, LATER},
    {"get_collision_alphathreshold", C(0), 0, LATER},
    {"set_collision_alphathreshold", C(1), 0, LATER},
    {"change_mode", C(1, 2), 1, script_change_mode},
    {"get_render_mode", C(1), 1, script_get_render_mode},
    {"set_render_mode", C(1, 2), 1, script_set_render_mode},
    {"get_filter_mode", C(1), 0, script_get_filter_mode},
    {"set_filter_mode", C(1, 2, 3), 1, script_set_filter_mode},
    {"set_fps", C(2), 0, script_set_fps},
    {"set_mode", C(1, 2, 3, 4, 5, 6, 7), 1, script_set_mode},
    {"mode_exists", C(3, 4), 0, script_mode_exists},
    {"mode_info", C(1), 0, script_mode_info},
};

#undef C
#undef LATER

// One "0" per integer parameter.
static const char* signature_of(int32_t count)
{
    // Fifteen zeros, so counts from 0 to 15 are served; the widest lists here, draw_block and
    // draw_graphic, reach 15.
    static const char zeros[] = "000000000000000";
    // Points count characters before the terminator. Count 4 gives zeros + 15 - 4, the string
    // "0000"; count 0 points at the terminator, an empty signature. The pointer stays valid
    // because the array is static.
    return zeros + (sizeof zeros - 1) - count;
}

// Handed to row->module_flags once, after everything else is registered.
#define GRAPHICS_MODULE_FLAGS 0x8000

// Walks each table once in a fixed order (constants, globals, structures, locals, then functions),
// installs the hooks and module flags, and returns 1 on every path.
TRV_EXPORT int32_t MainLibraryExports(const struct registration_row* row)
{
    for (const constant_row& c : constants)
        row->constant(c.name, c.value);
    for (const constant_row& g : globals)
        row->global(g.name, g.value);
    // Each structure is bracketed by begin_global_struct and end_struct, with its members declared
    // in between as integers starting at 0.
    for (const structure_row& s : structures) {
        row->begin_global_struct(s.name, s.last_index);
        for (const char* member : s.members) {
            // Skips the null slots left in members when a structure names fewer than four.
            if (member)
                row->int_member(member, 0);
        }
        row->end_struct();
    }
    for (const constant_row& l : locals)
        row->local(l.name, l.value);
    for (const function_row& f : functions) {
        // One registration per count: new_fpg_map, with C(4, 5, 6, 7, 8), registers five overloads
        // of the same name, with signatures from "0000" up to "00000000".
        for (const int32_t* count = f.counts; *count != END_OF_COUNTS; ++count)
            row->function(f.name, signature_of(*count), *count, f.flag, f.handler);
    }
    // The init hook goes through context_hook because graphics_init takes the host_context, which
    // it stores; the frame and exit hooks take no arguments.
    row->context_hook(HOOK_INIT, graphics_init);
    row->hook(HOOK_FRAME, graphics_frame);
    row->hook(HOOK_EXIT, graphics_exit);
    row->module_flags(GRAPHICS_MODULE_FLAGS);
    return 1;
}
