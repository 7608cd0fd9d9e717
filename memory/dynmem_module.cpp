// Registration and lifetime of the dynamic memory module.
#include "block_region.h"
#include "dynmem.h"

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

}  // namespace

TRV_EXPORT int32_t MainLibraryExports(const struct registration_row* row)
{
    row->constant("all_free", 0);
    row->function("malloc", "0", 1, 0, handle_malloc);
    row->function("free", "0", 1, 0, handle_free);
    row->function("memory_free", "", 0, 0, handle_memory_free);
    row->function("memory_system", "", 0, 0, handle_memory_system);
    row->function("encode", "000", 3, 0, handle_encode);
    row->context_hook(HOOK_INIT, dynmem_init);
    row->hook(HOOK_EXIT, dynmem_exit);
    return 1;
}
