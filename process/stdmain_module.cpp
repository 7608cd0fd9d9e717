// Registration of the process-control module. The host registers it first,
// so the `reserved` members and `father`..`cnumber` take the local indexes
// 0 to 26 that every other module reads by index.
#include <string.h>

#include "stdmain.h"
#include "trv/registration_tables.h"

static const struct named_value constants[] = {
    // clang-format off
    // Identifiers of the script compiler's options; only their values live here.
    {"_max_process", 0}, {"_extended_conditions", 1}, {"_simple_conditions", 2},
    {"_case_sensitive", 3}, {"_ignore_errors", 4}, {"_free_sintax", 5}, {"_no_check", 6},
    {"_no_strfix", 7}, {"_no_optimization", 8}, {"_no_range_check", 9}, {"_no_id_check", 10},
    {"_no_null_check", 11},
    // Bit n of `cnumber` selects window n.
    {"c_0", 1}, {"c_1", 2}, {"c_2", 4}, {"c_3", 8}, {"c_4", 16}, {"c_5", 32}, {"c_6", 64},
    {"c_7", 128}, {"c_8", 256}, {"c_9", 512},
    {"null", 0}, {"true", 1}, {"false", 0},
    {"min_byte", 0}, {"max_byte", 255}, {"min_word", 0}, {"max_word", 65535},
    {"min_int", INT32_MIN}, {"max_int", INT32_MAX},
    {"s_kill", 0}, {"s_wakeup", 1}, {"s_sleep", 2}, {"s_freeze", 3},
    {"s_kill_tree", 100}, {"s_wakeup_tree", 101}, {"s_sleep_tree", 102}, {"s_freeze_tree", 103},
    // clang-format on
};

// Members of the local structure `reserved`: indexes 0 to 19.
static const struct named_value reserved_members[] = {
    // clang-format off
    {"process_id", 0}, {"id_scan", 0}, {"process_type", 0}, {"type_scan", 0},
    {"status", STATUS_ALIVE}, {"parameters", 0}, {"param_offset", 0}, {"program_index", 0},
    {"stack_pointer", 0}, {"is_executed", 0}, {"is_painted", 0}, {"m8_object", -1},
    {"old_ctype", 0}, {"frame_percent", 0}, {"box_x0", 0}, {"box_y0", 0}, {"box_x1", 0},
    {"box_y1", 0}, {"f_count", 0}, {"caller_id", 0},
    // clang-format on
};

// Plain locals: indexes 20 to 26.
static const char* const family_locals[] = {"father", "son", "smallbro", "bigbro", "priority", "ctype", "cnumber"};

static const struct function_registration functions[] = {
    {"exists", "0", 1, 0, script_exists},
    {"get_id", "0", 1, 0, script_get_id},
    {"let_me_alone", "", 0, 0, script_let_me_alone},
    {"signal", "00", 2, 0, script_signal},
    {"ignore_error", "0", 1, 0, script_ignore_error},
    {"system", "0", 1, 1, script_system},
    {"exit", "00", 2, 0, script_exit},
};

static void stdmain_init(struct host_context* hc)
{
    stdmain_hc = hc;
    memset(ignored_errors, 0, sizeof ignored_errors);
    ignored_error_count = 0;
    hc->ignored_error_list = ignored_errors;
    hc->ignored_error_count = &ignored_error_count;
}

TRV_EXPORT int32_t MainLibraryExports(const struct registration_row* row)
{
    register_constants(row, constants, TRV_COUNT_OF(constants));
    row->global("max_process_time", 500);
    row->global("argc", 0);
    row->global_array("argv", 32);
    row->begin_local_struct("reserved", 0);
    for (size_t k = 0; k < TRV_COUNT_OF(reserved_members); ++k)
        row->int_member(reserved_members[k].name, reserved_members[k].value);
    row->end_struct();
    for (size_t k = 0; k < TRV_COUNT_OF(family_locals); ++k)
        row->local(family_locals[k], 0);
    register_functions(row, functions, TRV_COUNT_OF(functions));
    row->context_hook(HOOK_INIT, stdmain_init);
    row->module_flags(0x10000);
    return 1;
}
