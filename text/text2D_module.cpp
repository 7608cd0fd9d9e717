// The text module registers 38 constants, the 10 text globals, 30 functions
// on 29 names (set_text_fx with 2 and with 4 parameters) and four hooks, in
// the order scripts expect; it sets no module flag word.
#include "text_functions.h"
#include "text_hooks.h"
#include "trv/registration_tables.h"

namespace {

// Several names share a value: all_fnt, all_text and txt_align_topleft are all 0. The txt_ codes
// 1..20 index the fields table of text_info (txt_x 5 reads e->x, txt_alpha 20 reads e->alpha).
// txtlib_ codes 1..5 match the cases of textlib_info.
constexpr named_value text_constants[] = {
    {"all_fnt", 0},
    {"all_text", 0},
    {"txt_align_topleft", 0},
    {"txt_align_topcenter", 1},
    {"txt_align_topright", 2},
    {"txt_align_left", 3},
    {"txt_align_center", 4},
    {"txt_align_right", 5},
    {"txt_align_bottomleft", 6},
    {"txt_align_bottomcenter", 7},
    {"txt_align_bottomright", 8},
    {"txt_type", 1},
    {"txt_text", 2},
    {"txt_fnt", 3},
    {"txt_align", 4},
    {"txt_x", 5},
    {"txt_y", 6},
    {"txt_width", 7},
    {"txt_height", 8},
    {"txt_locked", 9},
    {"txt_fixed", 10},
    {"txt_angle", 11},
    {"txt_flags", 12},
    {"txt_region", 13},
    {"txt_size_x", 14},
    {"txt_size_y", 15},
    {"txt_z", 16},
    {"txt_fxmode", 17},
    {"txt_fxcolor", 18},
    {"txt_fxintensity", 19},
    {"txt_alpha", 20},
    {"txtlib_fnts_loaded", 1},
    {"txtlib_texts_written", 2},
    {"txtlib_texts_fixed", 3},
    {"txtlib_texts_locked", 4},
    {"txtlib_writer_behaviour", 5},
    {"wri_behaviour_new", 1},
    {"wri_behaviour_overwrite", 2},
};

// These are the starting values of the text globals, listed in the same order as text_global_names
// in text_hooks.cpp. new_text copies them into each text when it is created, so changing a global
// later does not touch existing texts.
constexpr named_value text_globals[] = {
    // clang-format off
    {"text_z", -256},      {"text_angle", 0},   {"text_size_x", 100},  {"text_size_y", 100},
    {"text_flags", 0},     {"text_region", 0},  {"text_fxmode", 0},    {"text_fxcolor", 0},
    {"text_fxintensity", 0}, {"text_alpha", 255},
    // clang-format on
};

// Each row gives the script name, one '0' per parameter, the parameter count, a further field that
// is 1 only for load_fnt, and the handler. set_text_fx appears twice with one handler, which tells
// the two apart by hc->arg_count.
constexpr function_registration text_functions[] = {
    {"clone_fnt", "0", 1, 0, script_clone_fnt},
    {"load_fnt", "0", 1, 1, script_load_fnt},
    {"convert_fnt_palette", "000", 3, 0, script_convert_fnt_palette},
    {"fnt_set_color", "000000", 6, 0, script_fnt_set_color},
    {"fnt_set_pixel", "0000", 4, 0, script_fnt_set_pixel},
    {"get_fnt_strwidth", "00", 2, 0, script_get_fnt_strwidth},
    {"get_fnt_strheight", "00", 2, 0, script_get_fnt_strheight},
    {"unload_fnt", "0", 1, 0, script_unload_fnt},
    {"set_write_behaviour", "0", 1, 0, script_set_write_behaviour},
    {"write", "00000", 5, 0, script_write},
    {"write_in_map", "000", 3, 0, script_write_in_map},
    {"write_int", "00000", 5, 0, script_write_int},
    {"move_text", "000", 3, 0, script_move_text},
    {"delete_text", "0", 1, 0, script_delete_text},
    {"fix_text", "00", 2, 0, script_fix_text},
    {"lock_text", "0", 1, 0, script_lock_text},
    {"unlock_text", "0", 1, 0, script_unlock_text},
    {"set_text_alpha", "00", 2, 0, script_set_text_alpha},
    {"set_text_angle", "00", 2, 0, script_set_text_angle},
    {"set_text_fx", "00", 2, 0, script_set_text_fx},
    {"set_text_fx", "0000", 4, 0, script_set_text_fx},
    {"set_text_flags", "00", 2, 0, script_set_text_flags},
    {"set_text_region", "00", 2, 0, script_set_text_region},
    {"set_text_size", "000", 3, 0, script_set_text_size},
    {"set_text_z", "00", 2, 0, script_set_text_z},
    {"text_exists", "0", 1, 0, script_text_exists},
    {"text_info", "00", 2, 0, script_text_info},
    {"text_set_color", "00000", 5, 0, script_text_set_color},
    {"text_set_pixel", "000", 3, 0, script_text_set_pixel},
    {"textlib_info", "0", 1, 0, script_textlib_info},
};

// These assertions keep the tables at the counts the registration order relies on, so adding or
// removing a row fails the build.
static_assert(TRV_COUNT_OF(text_constants) == 38);
static_assert(TRV_COUNT_OF(text_globals) == 10);
static_assert(TRV_COUNT_OF(text_functions) == 30);

} // namespace

// Registers constants, then globals, then functions, then hooks. Only HOOK_INIT goes through
// context_hook, because text_init is the one hook that takes the host context. Always returns 1.
TRV_EXPORT int32_t MainLibraryExports(const registration_row* row)
{
    register_constants(row, text_constants, TRV_COUNT_OF(text_constants));
    for (const named_value& g : text_globals)
        row->global(g.name, g.value);
    register_functions(row, text_functions, TRV_COUNT_OF(text_functions));
    row->context_hook(HOOK_INIT, text_init);
    row->hook(HOOK_FRAME, text_frame);
    row->hook(HOOK_MODE_CHANGED, text_mode_changed);
    row->hook(HOOK_EXIT, text_exit);
    return 1;
}
