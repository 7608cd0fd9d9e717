// Every kernel by its name, for tests and diagnostics: which kernel a name
// stands for, and the name of a slot's kernel. Built on first use from the
// table list and the row list, reading each named kernel from its slot.
#pragma once

#include <stdint.h>

#include <span>

struct kernel_name_entry {
    const char* name;
    void (*kernel)();
};

std::span<const kernel_name_entry> kernel_registry();

// The kernel a name stands for, or null for an unknown name.
void (*find_kernel(const char* name))();
