// A module for the sweep's own test: one well-behaved function and one of
// each fault the sweep must catch, so a sweep that stopped seeing faults
// fails too.
#include <stdint.h>

#include "trv/host.h"
#include "trv/registration_tables.h"
#include "trv/script_stack.h"

// Pops its argument, pushes 0.
static void script_probe_fine(struct host_context* hc)
{
    script_pop(hc);
    script_push(hc, 0);
}

// Writes through an address made from its argument: a crash.
static void script_probe_crash(struct host_context* hc)
{
    volatile int32_t* nowhere = (volatile int32_t*)(uintptr_t)16;
    *nowhere = script_pop(hc);
    script_push(hc, 0);
}

// Takes its argument and pushes nothing back.
static void script_probe_unbalanced(struct host_context* hc)
{
    script_pop(hc);
}

// Never returns.
static void script_probe_hang(struct host_context* hc)
{
    // The counter wraps as unsigned, so the loop spins forever without
    // undefined behaviour for the sanitizers to stop it.
    for (volatile uint32_t spin = 0;; spin = spin + 1u) {
    }
    script_push(hc, 0);
}

static const struct function_registration probe_functions[] = {
    {"probe_fine", "0", 1, 0, script_probe_fine},
    {"probe_crash", "0", 1, 0, script_probe_crash},
    {"probe_unbalanced", "0", 1, 0, script_probe_unbalanced},
    {"probe_hang", "", 0, 0, script_probe_hang},
};

TRV_EXPORT int32_t MainLibraryExports(const struct registration_row* row)
{
    register_functions(row, probe_functions, TRV_COUNT_OF(probe_functions));
    return 1;
}
