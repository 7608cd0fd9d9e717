// The machine's physical memory, as memory_free and memory_system report it.
#pragma once

#include <stdint.h>

struct memory_status {
    uint64_t total_bytes;
    uint64_t available_bytes;
};

// Reads MemTotal and MemAvailable (MemFree on kernels without it) from the
// text of /proc/meminfo. False when either is missing.
bool parse_meminfo(const char* text, struct memory_status* out);

// The figures of this machine: /proc/meminfo, else sysinfo(2); zeros when
// neither answers.
struct memory_status read_memory_status(void);

// Bytes as whole kilobytes, clamped to the script value range.
int32_t memory_kilobytes(uint64_t bytes);
