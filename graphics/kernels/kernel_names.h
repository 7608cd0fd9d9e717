// Every kernel name as a constant kernel pointer. Landed families define
// theirs in their own headers; the rest come from kernel_names.inc.
#pragma once

#include "kernels/blend_put_kernels.h"
#include "kernels/kernel_tables.h"
#include "kernels/solid_put_kernels.h"

#define KERNEL(name, kernel) inline constexpr void (*const name)() = kernel;
#define KERNEL_DEFINED(name)
#include "kernels/kernel_names.inc"
#undef KERNEL
#undef KERNEL_DEFINED
