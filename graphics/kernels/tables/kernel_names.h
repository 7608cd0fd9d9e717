// Every kernel name as a constant kernel pointer. Landed families define
// theirs in their own headers; the rest come from kernel_names.inc.
#pragma once

#include "put/blend_put_kernels.h"
#include "tables/kernel_tables.h"
#include "put/solid_put_kernels.h"

#define KERNEL(name, kernel) inline constexpr void (*const name)() = kernel;
#define KERNEL_DEFINED(name)
#include "tables/kernel_names.inc"
#undef KERNEL
#undef KERNEL_DEFINED
