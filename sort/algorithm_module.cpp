// Registration of the sorting module.
#include "algorithm.h"
#include "record_compare.h"

namespace {

// Referenced strings are read through the context of the running call; the
// init hook only keeps the host's context for anything that runs before one.
void algorithm_init(struct host_context* hc)
{
    sort_setup.hc = hc;
}

}  // namespace

TRV_EXPORT int32_t MainLibraryExports(const struct registration_row* row)
{
    // "1" passes the record-array reference as five ints ahead of the mode.
    row->function("qsort", "10", 2, 1, handle_qsort);
    row->context_hook(HOOK_INIT, algorithm_init);
    return 1;
}
