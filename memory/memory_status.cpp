// memory_free and memory_system. Figures stay in 64 bits until the end: a
// machine with more than 2 GB would otherwise report nonsense or a negative
// size.
#include "memory_status.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/sysinfo.h>

#include "dynmem.h"
#include "trv/script_stack.h"

namespace {

// The kB figure of "name:   12345 kB" anywhere in text; false when absent.
bool meminfo_field(const char* text, const char* name, uint64_t* bytes)
{
    size_t name_len = strlen(name);
    // Walks the text one line at a time, jumping past each newline, so a name only matches at the
    // start of a line.
    for (const char* line = text; line && *line;) {
        if (strncmp(line, name, name_len) == 0 && line[name_len] == ':') {
            char* end = nullptr;
            unsigned long long kb = strtoull(line + name_len + 1, &end, 10);
            // strtoull skips the spaces after the colon; a field with no digits ends the search as
            // absent instead of looking further.
            if (end == line + name_len + 1)
                return false;
            *bytes = (uint64_t)kb * 1024u;
            return true;
        }
        line = strchr(line, '\n');
        if (line)
            ++line;
    }
    return false;
}

} // namespace

bool parse_meminfo(const char* text, struct memory_status* out)
{
    if (!meminfo_field(text, "MemTotal", &out->total_bytes))
        return false;
    // MemFree is read only when MemAvailable is not found; either one fills available_bytes.
    return meminfo_field(text, "MemAvailable", &out->available_bytes) ||
           meminfo_field(text, "MemFree", &out->available_bytes);
}

struct memory_status read_memory_status(void)
{
    struct memory_status status = {0, 0};
    if (FILE* f = fopen("/proc/meminfo", "r")) {
        char text[8192];
        // One byte is kept for the terminator; a field past the first 8191 bytes goes unseen, and
        // sysinfo answers instead.
        size_t got = fread(text, 1, sizeof text - 1, f);
        fclose(f);
        text[got] = '\0';
        if (parse_meminfo(text, &status))
            return status;
    }
    struct sysinfo info;
    if (sysinfo(&info) == 0) {
        // sysinfo counts in units of mem_unit bytes; widening first keeps the product from
        // overflowing.
        status.total_bytes = (uint64_t)info.totalram * info.mem_unit;
        status.available_bytes = (uint64_t)info.freeram * info.mem_unit;
    }
    return status;
}

int32_t memory_kilobytes(uint64_t bytes)
{
    uint64_t kb = bytes / 1024u;
    // For example, 4 TiB is 4294967296 kB, which reports as 2147483647.
    return kb > (uint64_t)INT32_MAX ? INT32_MAX : (int32_t)kb;
}

void script_memory_free(struct host_context* hc)
{
    script_push(hc, memory_kilobytes(read_memory_status().available_bytes));
}

void script_memory_system(struct host_context* hc)
{
    script_push(hc, memory_kilobytes(read_memory_status().total_bytes));
}
