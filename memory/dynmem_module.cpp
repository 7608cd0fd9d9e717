// Registration and lifetime of the dynamic memory module.
#include "block_region.h"
#include "dynmem.h"
#include "trv/registration_tables.h"

namespace {

void dynmem_init(struct host_context* hc)
{
    dynmem_clear_blocks();
    hc->dynamic_blocks = dynamic_blocks;
}

// Blocks the script never freed go back to the heap with the module.
void dynmem_exit(void)
{
    dynmem_free_all();
    block_region_close();
}

const function_registration dynmem_functions[] = {
    // clang-format off
    {"malloc", nullptr, 1, 0, script_malloc},
    {"free", nullptr, 1, 0, script_free},
    {"memory_free", nullptr, 0, 0, script_memory_free},
    {"memory_system", nullptr, 0, 0, script_memory_system},
    {"encode", nullptr, 3, 0, script_encode},
    // clang-format on
};

} // namespace

TRV_EXPORT int32_t MainLibraryExports(const struct registration_row* row)
{
    row->constant("all_free", 0);
    register_functions(row, dynmem_functions, TRV_COUNT_OF(dynmem_functions));
    row->context_hook(HOOK_INIT, dynmem_init);
    row->hook(HOOK_EXIT, dynmem_exit);
    return 1;
}
