// qsort (records, mode): sorts an array of records in script memory by one
// key field, or shuffles it. The result is 1 whatever happens; a reference
// that does not describe a real array sorts nothing.
#include <stdlib.h>

#include "algorithm.h"
#include "record_compare.h"
#include "script_memory.h"
#include "trv/script_stack.h"

namespace {

// The five ints of a record-array reference, in the order they are passed.
struct record_array {
    int32_t base;
    int32_t record_ints;
    int32_t count;
    int32_t key_index;
    int32_t key_kind;
};

// The records as one range inside data memory or one dynamic block, or
// null. The size is a product of script values, so it is taken in 64 bits.
int32_t* record_ints(struct host_context* hc, const struct record_array& r)
{
    if (r.record_ints < 1 || r.key_index < 0 || r.key_index >= r.record_ints || r.count < 0)
        return nullptr;
    return script_ints(hc, r.base, (int64_t)r.record_ints * r.count);
}

} // namespace

void script_qsort(struct host_context* hc)
{
    int32_t args[6];
    script_pop_args(hc, args, 6);
    struct record_array r = {args[0], args[1], args[2], args[3], args[4]};
    uint32_t mode = (uint32_t)args[5];
    script_push(hc, 1);

    record_compare_fn compare = mode > 1 ? shuffle_compare : record_comparison(r.key_kind, (int32_t)mode);
    int32_t* records = compare ? record_ints(hc, r) : nullptr;
    if (!records)
        return;

    sort_setup = {hc, 4u * (uint32_t)r.key_index, 4u * (uint32_t)r.record_ints};
    if (compare == shuffle_compare)
        refill_shuffle_table();
    qsort(records, (size_t)r.count, 4u * (size_t)r.record_ints, compare);
}
