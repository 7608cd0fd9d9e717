#include "tables/kernel_registry.h"

#include <string.h>

#include "tables/kernel_names.h"

const kernel_name_entry kernel_registry[] = {
#define KERNEL(name, kernel) {#name, name},
#define KERNEL_DEFINED(name) {#name, name},
#include "tables/kernel_names.inc"
#undef KERNEL
#undef KERNEL_DEFINED
};

const int32_t kernel_registry_count = sizeof kernel_registry / sizeof kernel_registry[0];

void (*find_kernel(const char* name))() {
    if (name == nullptr) return nullptr;
    for (int32_t i = 0; i < kernel_registry_count; ++i)
        if (strcmp(kernel_registry[i].name, name) == 0) return kernel_registry[i].kernel;
    return nullptr;
}
