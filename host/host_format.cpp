// Registrations as text, for the command-line front end and the demo.
#include <stdio.h>

#include "host_state.h"

const char* registration_kind_name(registration_kind kind)
{
    // Entries are in the order of the registration_kind enumerators, which the index lookup
    // depends on.
    static const char* const names[] = {"function",   "constant",     "global",     "global_array",  "global_struct",
                                        "local",      "local_struct", "int_member", "string_member", "array_member",
                                        "end_struct", "context_hook", "hook",       "module_flags"};
    unsigned k = (unsigned)kind;
    // The unsigned cast sends negative values past the end, so they read "unknown" too.
    return k < sizeof names / sizeof names[0] ? names[k] : "unknown";
}

// Kinds whose placement (a data offset or a local index) is appended as a last column.
static bool has_placement(registration_kind kind)
{
    switch (kind) {
    case REG_GLOBAL:
    case REG_GLOBAL_ARRAY:
    case REG_GLOBAL_STRUCT:
    case REG_LOCAL:
    case REG_LOCAL_STRUCT:
    case REG_INT_MEMBER:
    case REG_STRING_MEMBER:
    case REG_ARRAY_MEMBER: return true;
    default: return false;
    }
}

std::string format_registration(const host_registration& r)
{
    // Example of a function line: stdmain, function, the quoted name, the quoted signature, then
    // numbers[0] and numbers[1], each separated by a tab.
    std::string line = r.module + "\t" + registration_kind_name(r.kind) + "\t\"" + r.name + "\"";
    char numbers[64];
    switch (r.kind) {
    case REG_FUNCTION:
        snprintf(numbers, sizeof numbers, "\t%d\t%d", r.numbers[0], r.numbers[1]);
        line += "\t\"" + r.signature + "\"" + numbers;
        break;
    // An end_struct line has no numbers at all.
    case REG_END_STRUCT: break;
    case REG_MODULE_FLAGS:
        // Module flags are printed in hex, the rest in decimal.
        snprintf(numbers, sizeof numbers, "\t0x%x", (unsigned)r.numbers[0]);
        line += numbers;
        break;
    default:
        snprintf(numbers, sizeof numbers, "\t%d", r.numbers[0]);
        line += numbers;
        break;
    }
    if (has_placement(r.kind)) {
        snprintf(numbers, sizeof numbers, "\t%d", r.placement);
        line += numbers;
    }
    return line;
}
