// exists, get_id, let_me_alone and signal: walks over the process blocks.
#include "script_memory.h"
#include "stdmain.h"
#include "trv/script_stack.h"

// 1 when a block of process_type type from scan_first_id on has a status
// above 1 (alive, sleeping or frozen).
static int32_t type_exists(struct host_context* hc, int32_t type)
{
    struct process_walk w;
    if (!process_walk_from(hc, hc->processes->scan_first_id, &w))
        return 0;
    for (int64_t id = w.from; id <= w.last; id += w.step) {
        const int32_t* block = process_block(hc, (int32_t)id);
        if (block[LOCAL_PROCESS_TYPE] == type && block[LOCAL_STATUS] > STATUS_KILLED)
            return 1;
    }
    return 0;
}

void script_exists(struct host_context* hc)
{
    int32_t value = script_pop(hc);
    int32_t result = 0;
    if (value == 0)
        result = 0;
    else if (value < hc->data_size)
        result = is_live_process(hc, value) && process_block(hc, value)[LOCAL_STATUS] > STATUS_KILLED;
    else
        result = type_exists(hc, value);
    script_push(hc, result);
}

// Where the caller's scan goes on: first_id for a new scan or a saved
// position that is not a block id of the table.
static int64_t scan_start(const struct process_table* t, int32_t* caller, int32_t negated_type)
{
    int32_t saved = caller[LOCAL_ID_SCAN];
    if (saved == 0 || caller[LOCAL_TYPE_SCAN] != negated_type) {
        caller[LOCAL_TYPE_SCAN] = negated_type;
        return t->first_id;
    }
    if (saved > t->last_id)
        return saved;
    if (saved < t->first_id || ((int64_t)saved - t->first_id) % t->id_step != 0)
        return t->first_id;
    return saved;
}

void script_get_id(struct host_context* hc)
{
    int32_t type = script_pop(hc);
    const struct process_table* t = hc->processes;
    int32_t caller_id = t->current_id;
    struct process_walk w;
    if (!is_live_process(hc, caller_id) || !process_walk_from(hc, t->first_id, &w)) {
        script_push(hc, 0);
        return;
    }
    int32_t* caller = process_block(hc, caller_id);
    int32_t negated_type = (int32_t)(0u - (uint32_t)type);
    // A scan already past last_id walks nothing and keeps its position.
    int64_t id = scan_start(t, caller, negated_type);
    for (; id <= w.last; id += w.step) {
        const int32_t* block = process_block(hc, (int32_t)id);
        int32_t status = block[LOCAL_STATUS];
        if (id != caller_id && block[LOCAL_PROCESS_TYPE] == type &&
            (status == STATUS_ALIVE || status == STATUS_FROZEN)) {
            caller[LOCAL_ID_SCAN] = (int32_t)(id + w.step);
            script_push(hc, (int32_t)id);
            return;
        }
    }
    caller[LOCAL_ID_SCAN] = (int32_t)id; // the first id past last_id
    script_push(hc, 0);
}

void script_let_me_alone(struct host_context* hc)
{
    struct process_walk w;
    int32_t caller_id = hc->processes->current_id;
    if (process_walk_from(hc, hc->processes->scan_first_id, &w)) {
        for (int64_t id = w.from; id <= w.last; id += w.step) {
            int32_t* block = process_block(hc, (int32_t)id);
            if (id != caller_id && block[LOCAL_STATUS] > STATUS_KILLED)
                block[LOCAL_STATUS] = STATUS_KILLED;
        }
    }
    script_push(hc, 1);
}

// Codes below 100 set code + 1; tree codes set code - 99 and pass it on to
// the whole family below the block.
static void signal_block(struct host_context* hc, int32_t id, int32_t code)
{
    int32_t* block = process_block(hc, id);
    if (block[LOCAL_STATUS] == STATUS_FREE)
        return;
    int32_t status = (int32_t)((uint32_t)code + (code < 100 ? 1u : 0u - 99u));
    block[LOCAL_STATUS] = status;
    if (code >= 100 && block[LOCAL_SON] != 0)
        propagate_tree_status(hc, block[LOCAL_SON], status);
}

void script_signal(struct host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    int32_t target = args[0], code = args[1];
    if (is_live_process(hc, target)) {
        signal_block(hc, target, code);
    } else {
        struct process_walk w;
        if (process_walk_from(hc, hc->processes->scan_first_id, &w)) {
            for (int64_t id = w.from; id <= w.last; id += w.step) {
                const int32_t* block = process_block(hc, (int32_t)id);
                if (block[LOCAL_STATUS] != STATUS_FREE && block[LOCAL_PROCESS_TYPE] == target)
                    signal_block(hc, (int32_t)id, code);
            }
        }
    }
    script_push(hc, 0);
}
