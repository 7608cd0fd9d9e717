// The first line every benchmark prints: which build it is and whether it
// runs under an emulator, whose figures are only relative to each other.
#pragma once

#include <stdio.h>
#include <string.h>

#include <string>

// The emulator's name when this process runs under qemu's user-mode
// emulator (it keeps its own name as the process name), else empty.
inline std::string bench_emulator_name()
{
    std::string name;
    if (FILE* f = fopen("/proc/self/status", "r")) {
        char line[256];
        while (fgets(line, sizeof line, f)) {
            if (strncmp(line, "Name:", 5) == 0) {
                const char* value = line + 5 + strspn(line + 5, " \t");
                name.assign(value, strcspn(value, "\n"));
                break;
            }
        }
        fclose(f);
    }
    return name.rfind("qemu-", 0) == 0 ? name : std::string();
}

inline void print_bench_build_line(const char* program)
{
#if defined(__x86_64__)
    const char* target = "x86_64";
#elif defined(__i386__)
    const char* target = "i386";
#else
    const char* target = "unknown";
#endif
#if defined(NDEBUG)
    const char* kind = "optimised";
#else
    const char* kind = "with assertions";
#endif
    std::string emulator = bench_emulator_name();
    if (emulator.empty())
        printf("%s: %s build, %s, native (no emulator)\n", program, target, kind);
    else
        printf("%s: %s build, %s, under the emulator %s: figures are relative only\n", program, target, kind,
               emulator.c_str());
    fflush(stdout);
}
