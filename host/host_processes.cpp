// Process blocks: odd ids, each the offset of a block of locals that starts
// as the registered defaults; local 0 holds the id while the process lives.
#include <string.h>

#include "host_state.h"

// With a registered "status" local, a block is free when its status is 0; without one, it is free
// when local 0 no longer holds the block's own id.
static bool block_is_free(int32_t id)
{
    int32_t status = host_local_index("status");
    return status >= 0 ? host.memory[(size_t)id + status] == 0 : host.memory[(size_t)id] != id;
}

// A free block inside the table, else the next one past last_id.
static int32_t free_block()
{
    process_table& t = host.processes;
    // Every id in the table is tried first, so a freed block is reused before the table grows.
    for (int64_t id = t.first_id; id <= t.last_id; id += t.id_step)
        if (block_is_free((int32_t)id))
            return (int32_t)id;
    int64_t next = (int64_t)t.last_id + t.id_step;
    // The table grows only if the whole new block ends at or before process_area_end; otherwise 0
    // means no room. Example: last_id 101, step 10 gives next 111, which needs 121 <=
    // process_area_end.
    if (next + t.id_step > host.process_area_end)
        return 0;
    t.last_id = (int32_t)next;
    return (int32_t)next;
}

static void set_named_local(int32_t id, const char* name, int32_t value)
{
    int32_t index = host_local_index(name);
    if (index >= 0)
        host.memory[(size_t)id + index] = value;
}

int32_t host_new_process(int32_t type)
{
    if (!host.started)
        host_abort("host: host_new_process before host_start");
    int32_t id = free_block();
    if (id == 0)
        return 0;
    // The template is copied first, then local 0 is set to the id and the named locals are
    // overwritten; locals that were never registered are skipped.
    memcpy(&host.memory[(size_t)id], host.local_defaults.data(), host.local_defaults.size() * 4);
    host.memory[(size_t)id] = id;
    set_named_local(id, "process_type", type);
    set_named_local(id, "status", 2);
    // The first process made while no process is current becomes the current one.
    if (host.processes.current_id == 0)
        host.processes.current_id = id;
    return id;
}

void host_set_current(int32_t id)
{
    host.processes.current_id = id;
}

static int32_t local_offset(int32_t id, const char* name)
{
    int32_t index = host_local_index(name);
    if (index < 0)
        host_abort("host: no local named %s", name);
    // Only the range of the table is checked here, not that id falls on a block boundary or that
    // the process is alive.
    if (id < host.processes.first_id || id > host.processes.last_id)
        host_abort("host: %d is not a process block", id);
    return id + index;
}

int32_t host_local(int32_t id, const char* name)
{
    return host.memory[(size_t)local_offset(id, name)];
}

void host_set_local(int32_t id, const char* name, int32_t value)
{
    host.memory[(size_t)local_offset(id, name)] = value;
}

void processes_free_killed()
{
    int32_t status = host_local_index("status");
    if (status < 0)
        return;
    process_table& t = host.processes;
    for (int64_t id = t.first_id; id <= t.last_id; id += t.id_step) {
        int32_t* block = &host.memory[(size_t)id];
        // Status 1 marks a killed process; clearing both status and local 0 makes block_is_free
        // see the block as free under either rule. last_id is left as it is, so the table never
        // shrinks.
        if (block[status] == 1) {
            block[status] = 0;
            block[0] = 0;
        }
    }
}
