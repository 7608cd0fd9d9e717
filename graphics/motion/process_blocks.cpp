/*
 * Both lookups read the process table on the host context and return script_ints' block of
 * GRAPHICS_LOCAL_END ints at the id.
 */
#include "graphics/motion/process_blocks.h"

#include "script_memory.h"
#include "trv/process_locals.h"

int32_t* caller_locals(struct host_context* hc)
{
    if (!hc->processes)
        return nullptr;
    return script_ints(hc, hc->processes->current_id, GRAPHICS_LOCAL_END);
}

int32_t* process_locals(struct host_context* hc, int32_t id)
{
    const struct process_table* t = hc->processes;
    if (!t || t->id_step <= 0)
        return nullptr;
    // Ids count from the lower of the two first ids. For example, with first 1 and step 2, id 5 is
    // accepted and id 4 is refused.
    const int64_t first = t->first_id < t->scan_first_id ? t->first_id : t->scan_first_id;
    if (id < first || id > t->last_id || ((int64_t)id - first) % t->id_step != 0)
        return nullptr;
    return script_ints(hc, id, GRAPHICS_LOCAL_END);
}
