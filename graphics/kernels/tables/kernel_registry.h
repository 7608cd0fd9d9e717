// Every kernel by its name, for tests and diagnostics: which kernel a name
// stands for, and the name of a slot's kernel.
#pragma once

#include <stdint.h>

struct kernel_name_entry {
    const char* name;
    void (*kernel)();
};

extern const kernel_name_entry kernel_registry[];
extern const int32_t kernel_registry_count;

// The kernel a name stands for, or null for an unknown name.
void (*find_kernel(const char* name))();
