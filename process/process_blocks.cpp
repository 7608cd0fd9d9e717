// Process blocks as this module walks them. The process table comes from the
// host and the `son`/`bigbro` links from scripts, so every id is checked
// before its block is read.
#include <vector>

#include "script_memory.h"
#include "stdmain.h"

struct host_context* stdmain_hc;

int32_t* process_block(struct host_context* hc, int32_t id)
{
    return hc->mem + id;
}

int process_walk_from(struct host_context* hc, int32_t from, struct process_walk* walk)
{
    const struct process_table* t = hc->processes;
    if (t == nullptr || t->id_step <= 0)
        return 0;
    walk->from = from;
    walk->last = t->last_id;
    walk->step = t->id_step;
    if (t->last_id < from)
        return 1; // nothing to walk
    int64_t span = (int64_t)t->last_id - from + STDMAIN_LOCAL_COUNT;
    return script_ints(hc, from, span) != nullptr;
}

static int32_t lowest_id(const struct process_table* t)
{
    return t->first_id < t->scan_first_id ? t->first_id : t->scan_first_id;
}

int is_live_process(struct host_context* hc, int32_t id)
{
    const struct process_table* t = hc->processes;
    if (t == nullptr || ((uint32_t)id & 1u) == 0 || id < lowest_id(t) || id > t->last_id)
        return 0;
    if (script_ints(hc, id, STDMAIN_LOCAL_COUNT) == nullptr)
        return 0;
    return process_block(hc, id)[LOCAL_PROCESS_ID] == id;
}

// At most one visit per process block, so a cycle of links ends.
static int64_t block_count(const struct process_table* t)
{
    if (t->id_step <= 0 || t->last_id < lowest_id(t))
        return 0;
    return ((int64_t)t->last_id - lowest_id(t)) / t->id_step + 1;
}

// Depth first without recursion: a block's `bigbro` waits on the stack
// under its `son`, so the son's whole family is done first. A link that is
// not a live process is not followed.
void propagate_tree_status(struct host_context* hc, int32_t id, int32_t status)
{
    int64_t visits_left = block_count(hc->processes);
    if (!is_live_process(hc, id))
        return;
    std::vector<int32_t> pending;
    pending.push_back(id);
    while (!pending.empty() && visits_left-- > 0) {
        int32_t* block = process_block(hc, pending.back());
        pending.pop_back();
        block[LOCAL_STATUS] = status;
        int32_t bigbro = block[LOCAL_BIGBRO];
        int32_t son = block[LOCAL_SON];
        if (bigbro != 0 && is_live_process(hc, bigbro))
            pending.push_back(bigbro);
        if (son != 0 && is_live_process(hc, son))
            pending.push_back(son);
    }
}
