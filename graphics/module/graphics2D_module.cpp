// MainLibraryExports: the module's whole script vocabulary, in the order the
// host numbers it. The locals land on indexes 27 to 44 because the
// process-control module registers its 27 locals first.
#include <stddef.h>

#include "graphics/resources/collection_functions.h"
#include "graphics/color/color_functions.h"
#include "graphics/draw/drawing_functions.h"
#include "graphics/draw/graphic_functions.h"
#include "graphics/draw/ground_functions.h"
#include "graphics/draw/one_frame_draws.h"
#include "graphics/formats/load_screen.h"
#include "graphics/motion/collision.h"
#include "graphics/motion/movement.h"
#include "graphics/motion/out_region.h"
#include "graphics/resources/point_functions.h"
#include "graphics/resources/region_functions.h"
#include "graphics/video/screen_color_functions.h"
#include "graphics/video/fades.h"
#include "graphics/formats/fpg_file.h"
#include "graphics/module/hooks.h"
#include "graphics/formats/map_file.h"
#include "graphics/resources/map_functions.h"
#include "graphics/formats/pal_file.h"
#include "graphics/color/palette_functions.h"
#include "graphics/formats/pcx_file.h"
#include "trv/host.h"
#include "trv/registration_tables.h"
#include "graphics/video/video_mode_functions.h"

// Script constants, handed to register_constants in one call. A set_mode code is the width's
// digits followed by the height's: m320x200 is 320200 and m1280x1024 is 12801024. The flg_ values
// are the flags columns of the put and span kernel tables: flg_ghost 4 is column_ghost, flg_nokey
// 8 is column_nokey, and flg_nokey_hvmirror 11 is last_put_column. rendering2D_software 1 and
// rendering2D_mmx 2 carry the same numbers as the tables' render modes 1 and 2. Several names
// share a value, such as g_wide and g_width at 0 and the three all_ names at -1.
static const named_value constants[] = {
    // clang-format off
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
    // clang-format on
};

// Script globals, each registered with the value shown as its starting value. dump_type and
// restore_type start at 1, which is the value of complete_dump and complete_restore among the
// constants. draw_z starts at -255.
static const named_value globals[] = {
    {"dump_type", 1},      {"restore_type", 1},    {"fading", 0}, {"fps", 0},       {"num_video_modes", 0},
    {"num_video_bits", 0}, {"num_video_rates", 0}, {"vsync", 0},  {"draw_z", -255}, {"draw_region", 0},
};

// One global structure: its name, the last_index handed to begin_global_struct, and up to four
// integer member names.
struct structure_row {
    const char* name;
    // This is handed to the host unchanged, so it is 63 for video_modes, 2 for video_bits and 31
    // for video_rates.
    int32_t last_index;
    // There are always four slots. A row that names fewer has its remaining slots null by
    // aggregate initialisation, so video_bits and video_rates each hold one name and three nulls.
    const char* members[4];
};

// The three global structures. They are registered in this order, after the plain globals and
// before the locals.
static const structure_row structures[] = {
    {"video_modes", 63, {"wide", "width", "height", "mode"}},
    {"video_bits", 2, {"bpp"}},
    {"video_rates", 31, {"rate"}},
};

// The process locals file .. visible, read at fixed indexes 27 to 44.
static const named_value locals[] = {
    // clang-format off
    {"file", 0}, {"graph", 0}, {"xgraph", 0}, {"x", 0}, {"y", 0}, {"z", 0}, {"angle", 0},
    {"size", 100}, {"size_x", 100}, {"size_y", 100}, {"flags", 0}, {"region", 0}, {"resolution", 0},
    {"fxmode", 0}, {"fxcolor", 0}, {"fxintensity", 0}, {"alpha", 255}, {"visible", 1},
    // clang-format on
};

// Every function, one row per parameter count in registration order.
static const function_registration functions[] = {
    {"add_fpg_map", nullptr, 4, 0, script_add_fpg_map},
    {"clone_fpg", nullptr, 1, 0, script_clone_fpg},
    {"fpg_exists", nullptr, 1, 0, script_fpg_exists},
    {"fpg_info", nullptr, 2, 0, script_fpg_info},
    {"load_fpg", nullptr, 1, 1, script_load_fpg},
    {"load_fpg_map", nullptr, 3, 1, script_load_fpg_map},
    {"new_fpg", nullptr, 0, 0, script_new_fpg},
    {"new_fpg_map", nullptr, 4, 1, script_new_fpg_map},
    {"new_fpg_map", nullptr, 5, 1, script_new_fpg_map},
    {"new_fpg_map", nullptr, 6, 1, script_new_fpg_map},
    {"new_fpg_map", nullptr, 7, 1, script_new_fpg_map},
    {"new_fpg_map", nullptr, 8, 1, script_new_fpg_map},
    {"save_fpg", nullptr, 2, 1, script_save_fpg},
    {"unload_fpg", nullptr, 1, 0, script_unload_fpg},
    {"unload_fpg_map", nullptr, 2, 0, script_unload_fpg_map},
    {"clone_map", nullptr, 2, 0, script_clone_map},
    {"load_map", nullptr, 1, 1, script_load_map},
    {"load_pcx", nullptr, 1, 1, script_load_pcx},
    {"save_map", nullptr, 3, 1, script_save_map},
    {"save_pcx", nullptr, 3, 1, script_save_pcx},
    {"unload_map", nullptr, 1, 0, script_unload_map},
    {"unload_pcx", nullptr, 1, 0, script_unload_pcx},
    {"clear_screen", nullptr, 0, 0, script_clear_screen},
    {"draw_block", nullptr, 9, 0, script_draw_block},
    {"draw_block", nullptr, 11, 0, script_draw_block},
    {"draw_block", nullptr, 13, 0, script_draw_block},
    {"draw_block", nullptr, 15, 0, script_draw_block},
    {"draw_graphic", nullptr, 6, 0, script_draw_graphic},
    {"draw_graphic", nullptr, 9, 0, script_draw_graphic},
    {"draw_graphic", nullptr, 11, 0, script_draw_graphic},
    {"draw_graphic", nullptr, 13, 0, script_draw_graphic},
    {"draw_graphic", nullptr, 15, 0, script_draw_graphic},
    {"draw_tile", nullptr, 4, 0, script_draw_tile},
    {"draw_tile", nullptr, 6, 0, script_draw_tile},
    {"draw_tile", nullptr, 8, 0, script_draw_tile},
    {"draw_tile", nullptr, 10, 0, script_draw_tile},
    // the same handler as ground_get_pixel
    {"get_pixel", nullptr, 2, 0, script_get_pixel},
    {"get_ground", nullptr, 2, 0, script_get_ground},
    {"get_screen", nullptr, 2, 0, script_get_screen},
    {"get_screen_color", nullptr, 0, 0, script_get_screen_color},
    {"get_screen_color", nullptr, 3, 0, script_get_screen_color},
    {"load_screen", nullptr, 1, 1, script_load_screen},
    {"map_apply_fx", nullptr, 5, 0, script_map_apply_fx},
    {"map_apply_fx", nullptr, 7, 0, script_map_apply_fx},
    {"map_block_copy", nullptr, 9, 0, script_map_block_copy},
    {"map_block_copy", nullptr, 12, 0, script_map_block_copy},
    {"map_block_copy", nullptr, 14, 0, script_map_block_copy},
    {"map_block_copy", nullptr, 10, 0, script_map_block_copy},
    {"map_block_copy", nullptr, 13, 0, script_map_block_copy},
    {"map_block_copy", nullptr, 15, 0, script_map_block_copy},
    {"map_clear", nullptr, 3, 0, script_map_clear},
    {"map_get_pixel", nullptr, 4, 0, script_map_get_pixel},
    {"map_put", nullptr, 5, 0, script_map_put},
    {"map_put", nullptr, 6, 0, script_map_put},
    {"map_put_circle", nullptr, 7, 0, script_map_put_circle},
    {"map_put_csellipse", nullptr, 8, 0, script_map_put_csellipse},
    {"map_put_ellipse", nullptr, 8, 0, script_map_put_ellipse},
    {"map_put_line", nullptr, 7, 0, script_map_put_line},
    {"map_put_pixel", nullptr, 5, 0, script_map_put_pixel},
    {"map_put_csrect", nullptr, 8, 0, script_map_put_csrect},
    {"map_put_rect", nullptr, 8, 0, script_map_put_rect},
    {"map_put_srect", nullptr, 8, 0, script_map_put_srect},
    {"map_put_tile", nullptr, 5, 0, script_map_put_tile},
    {"map_put_tile", nullptr, 8, 0, script_map_put_tile},
    {"map_put_tile", nullptr, 10, 0, script_map_put_tile},
    {"map_put_tile", nullptr, 6, 0, script_map_put_tile},
    {"map_put_tile", nullptr, 9, 0, script_map_put_tile},
    {"map_put_tile", nullptr, 11, 0, script_map_put_tile},
    {"map_set_color", nullptr, 6, 0, script_map_set_color},
    {"map_set_color", nullptr, 7, 0, script_map_set_color},
    {"map_set_pixel", nullptr, 4, 0, script_map_set_pixel},
    {"map_xput", nullptr, 8, 0, script_map_xput},
    {"map_xput", nullptr, 9, 0, script_map_xput},
    {"map_xxput", nullptr, 11, 0, script_map_xxput},
    {"map_xxput", nullptr, 12, 0, script_map_xxput},
    {"map_xxput", nullptr, 13, 0, script_map_xxput},
    {"map_xxput", nullptr, 14, 0, script_map_xxput},
    {"new_map", nullptr, 2, 1, script_new_map},
    {"new_map", nullptr, 3, 1, script_new_map},
    {"new_map", nullptr, 4, 1, script_new_map},
    {"new_map", nullptr, 5, 1, script_new_map},
    {"new_map", nullptr, 6, 1, script_new_map},
    {"put", nullptr, 4, 0, script_put},
    {"put_block", nullptr, 8, 0, script_put_block},
    {"put_block", nullptr, 10, 0, script_put_block},
    {"put_block", nullptr, 12, 0, script_put_block},
    {"put_block", nullptr, 14, 0, script_put_block},
    {"put_circle", nullptr, 5, 0, script_put_circle},
    {"put_csellipse", nullptr, 6, 0, script_put_csellipse},
    {"put_ellipse", nullptr, 6, 0, script_put_ellipse},
    {"put_line", nullptr, 5, 0, script_put_line},
    {"put_pixel", nullptr, 3, 0, script_put_pixel},
    {"put_csrect", nullptr, 6, 0, script_put_csrect},
    {"put_rect", nullptr, 6, 0, script_put_rect},
    {"put_srect", nullptr, 6, 0, script_put_srect},
    {"put_screen", nullptr, 2, 0, script_put_screen},
    {"put_tile", nullptr, 4, 0, script_put_tile},
    {"put_tile", nullptr, 6, 0, script_put_tile},
    {"put_tile", nullptr, 8, 0, script_put_tile},
    {"put_tile", nullptr, 10, 0, script_put_tile},
    {"ground_copy", nullptr, 7, 0, script_ground_copy},
    // the same handler as get_pixel
    {"ground_get_pixel", nullptr, 2, 0, script_get_pixel},
    {"screen_copy", nullptr, 7, 0, script_screen_copy},
    {"screen_get_pixel", nullptr, 2, 0, script_screen_get_pixel},
    {"set_screen_color", nullptr, 1, 0, script_set_screen_color},
    {"set_screen_color", nullptr, 3, 0, script_set_screen_color},
    {"xput", nullptr, 8, 0, script_xput},
    {"xxput", nullptr, 11, 0, script_xxput},
    {"xxput", nullptr, 13, 0, script_xxput},
    {"delete_point", nullptr, 3, 0, script_delete_point},
    {"new_point", nullptr, 4, 0, script_new_point},
    {"get_point", nullptr, 5, 0, script_get_point},
    {"get_real_point", nullptr, 3, 0, script_get_real_point},
    {"graphic_exists", nullptr, 2, 0, script_graphic_exists},
    {"graphic_info", nullptr, 3, 0, script_graphic_info},
    {"graphiclib_info", nullptr, 1, 0, script_graphiclib_info},
    {"point_exists", nullptr, 3, 0, script_point_exists},
    {"set_center", nullptr, 4, 0, script_set_center},
    {"set_point", nullptr, 5, 0, script_set_point},
    {"convert_palette", nullptr, 3, 0, script_convert_palette},
    {"fade", nullptr, 4, 0, script_fade},
    {"fade_off", nullptr, 0, 1, script_fade_off},
    {"fade_on", nullptr, 0, 0, script_fade_on},
    {"find_color", nullptr, 3, 0, script_find_color},
    {"force_pal", nullptr, 1, 0, script_force_pal},
    {"load_pal", nullptr, 1, 0, script_load_pal},
    {"roll_palette", nullptr, 3, 0, script_roll_palette},
    {"save_pal", nullptr, 1, 1, script_save_pal},
    {"set_color", nullptr, 4, 0, script_set_color},
    {"set_colors", nullptr, 3, 0, script_set_colors},
    {"get_rgb", nullptr, 4, 0, script_get_rgb},
    {"get_rgba", nullptr, 5, 0, script_get_rgba},
    {"rgb", nullptr, 3, 0, script_rgb},
    {"rgbx", nullptr, 3, 0, script_rgbx},
    {"rgba", nullptr, 4, 0, script_rgba},
    {"map_get_rgb", nullptr, 7, 0, script_map_get_rgb},
    {"map_get_rgba", nullptr, 8, 0, script_map_get_rgba},
    {"draw", nullptr, 8, 0, script_draw},
    {"move_draw", nullptr, 7, 0, script_move_draw},
    {"delete_draw", nullptr, 1, 0, script_delete_draw},
    {"fix_draw", nullptr, 2, 0, script_fix_draw},
    {"lock_draw", nullptr, 1, 0, script_lock_draw},
    {"unlock_draw", nullptr, 1, 0, script_unlock_draw},
    {"set_draw_alpha", nullptr, 2, 0, script_set_draw_alpha},
    {"set_draw_region", nullptr, 2, 0, script_set_draw_region},
    {"set_draw_z", nullptr, 2, 0, script_set_draw_z},
    {"draw_exists", nullptr, 1, 0, script_draw_exists},
    {"draw_info", nullptr, 2, 0, script_draw_info},
    {"define_region", nullptr, 5, 0, script_define_region},
    {"out_region", nullptr, 2, 0, script_out_region},
    {"region_info", nullptr, 2, 0, script_region_info},
    {"undefine_region", nullptr, 1, 0, script_undefine_region},
    {"advance", nullptr, 1, 0, script_advance},
    {"collision", nullptr, 1, 0, script_collision},
    {"get_angle", nullptr, 1, 0, script_get_angle},
    {"get_dist", nullptr, 1, 0, script_get_dist},
    {"overlap", nullptr, 1, 0, script_overlap},
    {"xadvance", nullptr, 2, 0, script_xadvance},
    {"get_collision_alphathreshold", nullptr, 0, 0, script_get_collision_alphathreshold},
    {"set_collision_alphathreshold", nullptr, 1, 0, script_set_collision_alphathreshold},
    {"change_mode", nullptr, 1, 1, script_change_mode},
    {"change_mode", nullptr, 2, 1, script_change_mode},
    {"get_render_mode", nullptr, 1, 1, script_get_render_mode},
    {"set_render_mode", nullptr, 1, 1, script_set_render_mode},
    {"set_render_mode", nullptr, 2, 1, script_set_render_mode},
    {"get_filter_mode", nullptr, 1, 0, script_get_filter_mode},
    {"set_filter_mode", nullptr, 1, 1, script_set_filter_mode},
    {"set_filter_mode", nullptr, 2, 1, script_set_filter_mode},
    {"set_filter_mode", nullptr, 3, 1, script_set_filter_mode},
    {"set_fps", nullptr, 2, 0, script_set_fps},
    {"set_mode", nullptr, 1, 1, script_set_mode},
    {"set_mode", nullptr, 2, 1, script_set_mode},
    {"set_mode", nullptr, 3, 1, script_set_mode},
    {"set_mode", nullptr, 4, 1, script_set_mode},
    {"set_mode", nullptr, 5, 1, script_set_mode},
    {"set_mode", nullptr, 6, 1, script_set_mode},
    {"set_mode", nullptr, 7, 1, script_set_mode},
    {"mode_exists", nullptr, 3, 0, script_mode_exists},
    {"mode_exists", nullptr, 4, 0, script_mode_exists},
    {"mode_info", nullptr, 1, 0, script_mode_info},
};

// Passed unchanged to row->module_flags as the last registration step.
#define GRAPHICS_MODULE_FLAGS 0x8000

// Registers the whole vocabulary through the host's registration_row in a fixed order: constants,
// globals, global structures, locals, functions, then the init, frame and exit hooks and the
// module flags. The host numbers entries in the order they arrive. A new local or function
// therefore belongs at the end of its list, or every index after it shifts.
TRV_EXPORT int32_t MainLibraryExports(const struct registration_row* row)
{
    // The constant array goes over in a single call with its element count. Adding a row to
    // constants needs no other change.
    register_constants(row, constants, TRV_COUNT_OF(constants));
    // Unlike the constants, globals are registered one at a time, each with its name and starting
    // value.
    for (const named_value& g : globals)
        row->global(g.name, g.value);
    // Each structure is bracketed by begin_global_struct and end_struct, with its members
    // registered in between. Every begin is matched by an end, even for a one-member structure.
    for (const structure_row& s : structures) {
        row->begin_global_struct(s.name, s.last_index);
        // This walks all four member slots of every row, the null ones included.
        for (const char* member : s.members) {
            // A null slot is a member the row does not have, so it is skipped. Without this test a
            // null name would reach int_member. Every real member is registered as an integer
            // starting at 0.
            if (member)
                row->int_member(member, 0);
        }
        row->end_struct();
    }
    // Locals take host indexes after the process-control module's 27. file lands on 27 and visible
    // on 44, the 18th local. These entries must keep their order because they are read back at
    // those fixed indexes. size, size_x and size_y start at 100, alpha at 255 and visible at 1.
    for (const named_value& l : locals)
        row->local(l.name, l.value);
    // A name appears once for each parameter count it accepts, all rows sharing one handler; for
    // example, set_mode has rows for 1 to 7 parameters, all handled by script_set_mode. get_pixel
    // and ground_get_pixel are two names for script_get_pixel. Rows go over in array order, so the
    // map_block_copy and map_put_tile rows register in the uneven count order listed, not sorted
    // by count.
    register_functions(row, functions, TRV_COUNT_OF(functions));
    // The init hook is registered through context_hook, while frame and exit use the plain hook
    // call. Each hook is registered once, for its own host event.
    row->context_hook(HOOK_INIT, graphics_init);
    row->hook(HOOK_FRAME, graphics_frame);
    row->hook(HOOK_EXIT, graphics_exit);
    // The flags are set after everything else has been registered.
    row->module_flags(GRAPHICS_MODULE_FLAGS);
    // This returns 1 unconditionally. The row callbacks return nothing that is checked here, so a
    // failed registration is not reported by this function.
    return 1;
}
