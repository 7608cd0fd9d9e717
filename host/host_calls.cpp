// Calling a script function the way the script machine does: arguments on
// the stack, the count in host_context, exactly one result back.
#include <stdio.h>
#include <string.h>

#include "host_state.h"

// The registration whose arguments take this many stack cells.
static const host_function& find_function(const char* name, int32_t cells)
{
    auto it = host.functions.find(name);
    if (it != host.functions.end())
        for (const host_function& f : it->second)
            if (f.stack_cells == cells)
                return f;
    host_abort("host: no script function %s taking %d stack cells", name, cells);
}

// Text arguments are fresh string variables in a scratch area reused by
// every call, so repeated calls do not use up data memory.
static int32_t push_text(int32_t* arg_cursor, const char* text)
{
    int64_t needed = 2 + ((int64_t)strlen(text) + 1 + 3) / 4;
    if (*arg_cursor + needed > host.arg_area + HOST_ARG_AREA_INTS)
        host_abort("host: text arguments of one call exceed %d ints", HOST_ARG_AREA_INTS);
    int32_t header = *arg_cursor;
    *arg_cursor += write_string_variable(header, text, 0);
    return header + 1;
}

int32_t host_call(const char* name, std::initializer_list<host_arg> args)
{
    return host_call_args(name, std::vector<host_arg>(args));
}

int32_t host_call_args(const char* name, const std::vector<host_arg>& args)
{
    if (!host.started)
        host_abort("host: %s called before host_start", name);
    int32_t count = (int32_t)args.size();
    const host_function& function = find_function(name, count);
    int32_t base = host.stack_index;
    if (base + count + 2 >= HOST_STACK_INTS)
        host_abort("host: script stack full calling %s", name);
    int32_t arg_cursor = host.arg_area;
    for (const host_arg& a : args) {
        int32_t value = a.is_text ? push_text(&arg_cursor, a.text ? a.text : "") : a.value;
        host.stack[(size_t)++host.stack_index] = value;
    }
    host.context.arg_count = function.param_count;
    function.handler(&host.context);
    // A handler that does not leave exactly one result has broken the
    // script machine's stack: that is a bug in the module.
    if (host.stack_index != base + 1)
        host_abort("host: %s with %d arguments moved the stack by %+d instead of +1", name, count,
                   host.stack_index - base);
    return host.stack[(size_t)host.stack_index--];
}
