// Registration of the sorting module.
#include "algorithm.h"
#include "record_compare.h"
#include "trv/registration_tables.h"

namespace {

// Referenced strings are read through the context of the running call; the
// init hook only keeps the host's context for anything that runs before one.
void algorithm_init(struct host_context* hc)
{
    sort_setup.hc = hc;
}

// "1" passes the record-array reference as five ints ahead of the mode.
const function_registration algorithm_functions[] = {
    {"qsort", "10", 2, 1, script_qsort},
};

} // namespace

TRV_EXPORT int32_t MainLibraryExports(const struct registration_row* row)
{
    register_functions(row, algorithm_functions, TRV_COUNT_OF(algorithm_functions));
    row->context_hook(HOOK_INIT, algorithm_init);
    return 1;
}
