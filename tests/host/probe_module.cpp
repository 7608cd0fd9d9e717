// A small module for the host's own tests, built twice: probe A registers a
// bit of every kind the row offers, probe B only hooks and one local, so the
// order of hooks across modules shows. Hooks report themselves through the
// fatal-error record, which the test still reads after the module is gone.
#include <string.h>

#include "script_memory.h"
#include "trv/host.h"
#include "trv/script_errors.h"
#include "trv/script_stack.h"

#ifdef PROBE_A
#define PROBE_NAME "hostprobe_a"
#else
#define PROBE_NAME "hostprobe_b"
#endif

static struct host_context* probe_hc;
static int32_t hook_calls[32];

static void probe_init(struct host_context* hc)
{
    probe_hc = hc;
    ++hook_calls[HOOK_INIT];
    hc->fatal_error(0, PROBE_NAME " init");
}

static void probe_frame()
{
    ++hook_calls[HOOK_FRAME];
}

static void probe_exit()
{
    probe_hc->fatal_error(0, PROBE_NAME " exit");
}

// hook_count(id): how often hook id ran here.
static void hook_count(struct host_context* hc)
{
    uint32_t id = (uint32_t)script_pop(hc);
    script_push(hc, id < 32 ? hook_calls[id] : -1);
}

#ifdef PROBE_A
static void probe_mode_changed()
{
    ++hook_calls[HOOK_MODE_CHANGED];
}

// arg_count * 100 + the sum of the arguments: shows which count came in.
static void count_and_sum(struct host_context* hc)
{
    int32_t sum = 0;
    int32_t n = hc->arg_count;
    for (int32_t k = 0; k < n; ++k)
        sum += script_pop(hc);
    script_push(hc, n * 100 + sum);
}

static void text_length(struct host_context* hc)
{
    char buf[2];
    const char* text = script_string(hc, script_pop(hc), 1, buf);
    script_push(hc, text ? (int32_t)strlen(text) : -1);
}

static void temp_copy(struct host_context* hc)
{
    char buf[2];
    const char* text = script_string(hc, script_pop(hc), 1, buf);
    script_push(hc, write_temp_cstring(hc, text ? text : ""));
}

static void unbalanced(struct host_context* hc)
{
    script_push(hc, 1);
    script_push(hc, 2);
}

// poke(what, value): calls one host callback.
static void poke(struct host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    int32_t value = args[1];
    switch (args[0]) {
    case 0: script_fail(hc, value, "POKE", 2, value); return;
    case 1: script_report_file(hc, 7, "LOAD", 1, "missing.map"); break;
    case 2: hc->fatal_error(2, "probe fatal"); break;
    case 3: hc->terminate_program(value); break;
    case 4: hc->raise_hook(value); break;
    case 5: hc->report_windowless_process(value); break;
    }
    script_push(hc, 1);
}
#endif

TRV_EXPORT int32_t MainLibraryExports(const struct registration_row* row)
{
#ifdef PROBE_A
    row->constant("dup_name", 7);
    row->constant("trailing  ", 3);
    row->global("g_first", 11);
    row->global_array("g_array", 3);
    row->begin_global_struct("g_struct", 1);
    row->int_member("a", 5);
    row->string_member("s", 10);
    row->array_member("arr", 2);
    row->int_member("b", 6);
    row->end_struct();
    row->global("g_after", 12);
    row->local("l_first", 21);
    row->begin_local_struct("l_struct", 1);
    row->int_member("m", 3);
    row->string_member("ls", 5);
    row->end_struct();
    row->local("l_last", 9);
    row->function("dup_name", "0", 1, 0, count_and_sum);
    row->function("dup_name", "00", 2, 1, count_and_sum);
    row->function("text_length", "0", 1, 0, text_length);
    row->function("temp_copy", "0", 1, 0, temp_copy);
    row->function("unbalanced", "", 0, 0, unbalanced);
    row->function("poke", "00", 2, 0, poke);
    row->function("hook_count_a", "0", 1, 0, hook_count);
    row->hook(HOOK_MODE_CHANGED, probe_mode_changed);
#else
    row->local("b_local", 77);
    row->function("hook_count_b", "0", 1, 0, hook_count);
#endif
    row->context_hook(HOOK_INIT, probe_init);
    row->hook(HOOK_FRAME, probe_frame);
    row->hook(HOOK_EXIT, probe_exit);
    row->module_flags(0x8000);
    return 1;
}
