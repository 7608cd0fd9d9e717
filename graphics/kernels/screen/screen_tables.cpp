// The dump table and every present kernel by name: one record per screen
// depth, output depth and scale, slot = scanline index. The render-mode-2
// table is in mmx/screen_present_mmx.cpp.
#include <string.h>

#include "screen/screen_present.h"

namespace {
// Ignores its whole argument and touches no pixels. It backs dump_nothing and the "dump_nothing"
// name entry, for outputs the screen cannot be converted onto.
void present_nothing(int32_t) {}
} // namespace

// Exported as a real function, so callers can always call the chosen slot. Unlike a null pointer,
// it does not mean "not found".
const screen_kernel dump_nothing = present_nothing;

// clang-format off
#define DUMP_TABLE_RECORDS \
    /*  1 8 to 8 */ {dump_kernel<path_8to8, 0, 0>, dump_kernel<path_8to8, 0, 4>, dump_kernel<path_8to8, 0, 4>, dump_kernel<path_8to8, 0, 4>, dump_kernel<path_8to8, 0, 4>}, \
    /*  2 8 to 16 */ {dump_kernel<path_8to16, 0, 0>, dump_kernel<path_8to16, 0, 4>, dump_kernel<path_8to16, 0, 4>, dump_kernel<path_8to16, 0, 4>, dump_kernel<path_8to16, 0, 4>}, \
    /*  3 8 to 32 */ {dump_kernel<path_8to32, 0, 0>, dump_kernel<path_8to32, 0, 4>, dump_kernel<path_8to32, 0, 4>, dump_kernel<path_8to32, 0, 4>, dump_kernel<path_8to32, 0, 4>}, \
    /*  4 16 to 16 */ {dump_kernel<path_16to16, 0, 0>, dump_kernel<path_16to16, 0, 1>, dump_kernel<path_16to16, 0, 2>, dump_kernel<path_16to16, 0, 3>, dump_kernel<path_16to16, 0, 4>}, \
    /*  5 16 to 32 */ {dump_kernel<path_16to32, 0, 0>, dump_kernel<path_16to32, 0, 1>, dump_kernel<path_16to32, 0, 2>, dump_kernel<path_16to32, 0, 3>, dump_kernel<path_16to32, 0, 4>}, \
    /*  6 32 to 32 */ {dump_kernel<path_32to32, 0, 0>, dump_kernel<path_32to32, 0, 1>, dump_kernel<path_32to32, 0, 2>, dump_kernel<path_32to32, 0, 3>, dump_kernel<path_32to32, 0, 4>}, \
    /*  7 8 to 8 normal2x */ {dump_kernel<path_8to8, 1, 0>, dump_kernel<path_8to8, 1, 4>, dump_kernel<path_8to8, 1, 4>, dump_kernel<path_8to8, 1, 4>, dump_kernel<path_8to8, 1, 4>}, \
    /*  8 8 to 8 scale2x */ {dump_kernel<path_8to8, 2, 0>, dump_kernel<path_8to8, 2, 4>, dump_kernel<path_8to8, 2, 4>, dump_kernel<path_8to8, 2, 4>, dump_kernel<path_8to8, 2, 4>}, \
    /*  9 8 to 16 normal2x */ {dump_kernel<path_8to16, 1, 0>, dump_kernel<path_8to16, 1, 4>, dump_kernel<path_8to16, 1, 4>, dump_kernel<path_8to16, 1, 4>, dump_kernel<path_8to16, 1, 4>}, \
    /* 10 8 to 16 scale2x */ {dump_kernel<path_8to16, 2, 0>, dump_kernel<path_8to16, 2, 4>, dump_kernel<path_8to16, 2, 4>, dump_kernel<path_8to16, 2, 4>, dump_kernel<path_8to16, 2, 4>}, \
    /* 11 8 to 32 normal2x */ {dump_kernel<path_8to32, 1, 0>, dump_kernel<path_8to32, 1, 4>, dump_kernel<path_8to32, 1, 4>, dump_kernel<path_8to32, 1, 4>, dump_kernel<path_8to32, 1, 4>}, \
    /* 12 8 to 32 scale2x */ {dump_kernel<path_8to32, 2, 0>, dump_kernel<path_8to32, 2, 4>, dump_kernel<path_8to32, 2, 4>, dump_kernel<path_8to32, 2, 4>, dump_kernel<path_8to32, 2, 4>}, \
    /* 13 16 to 16 normal2x */ {dump_kernel<path_16to16, 1, 0>, dump_kernel<path_16to16, 1, 1>, dump_kernel<path_16to16, 1, 2>, dump_kernel<path_16to16, 1, 3>, dump_kernel<path_16to16, 1, 4>}, \
    /* 14 16 to 16 scale2x */ {dump_kernel<path_16to16, 2, 0>, dump_kernel<path_16to16, 2, 1>, dump_kernel<path_16to16, 2, 2>, dump_kernel<path_16to16, 2, 3>, dump_kernel<path_16to16, 2, 4>}, \
    /* 15 16 to 32 normal2x */ {dump_kernel<path_16to32, 1, 0>, dump_kernel<path_16to32, 1, 1>, dump_kernel<path_16to32, 1, 2>, dump_kernel<path_16to32, 1, 3>, dump_kernel<path_16to32, 1, 4>}, \
    /* 16 16 to 32 scale2x */ {dump_kernel<path_16to32, 2, 0>, dump_kernel<path_16to32, 2, 1>, dump_kernel<path_16to32, 2, 2>, dump_kernel<path_16to32, 2, 3>, dump_kernel<path_16to32, 2, 4>}, \
    /* 17 32 to 32 normal2x */ {dump_kernel<path_32to32, 1, 0>, dump_kernel<path_32to32, 1, 1>, dump_kernel<path_32to32, 1, 2>, dump_kernel<path_32to32, 1, 3>, dump_kernel<path_32to32, 1, 4>}, \
    /* 18 32 to 32 scale2x */ {dump_kernel<path_32to32, 2, 0>, dump_kernel<path_32to32, 2, 1>, dump_kernel<path_32to32, 2, 2>, dump_kernel<path_32to32, 2, 3>, dump_kernel<path_32to32, 2, 4>}
// clang-format on

const dump_record dump_table[DUMP_RECORDS] = {DUMP_TABLE_RECORDS};

// The three records are indexed by scale type: 0 for none, 1 for normal 2x, 2 for Scale2x. Each
// record fills slots 0 to 4 with levels 0 to 4. Aggregate initialisation leaves slots 5 to 9 as
// null pointers, as in dump_table. Each kernel records 5 x scale + level in dump_filter_state; for
// example, record 1, slot 2 stores 7. Switching to a kernel with a different state therefore makes
// its first call present the whole frame.
const dump_record dump_table_32to16[3] = {
    // clang-format off
    {dump_kernel<path_32to16, 0, 0>, dump_kernel<path_32to16, 0, 1>, dump_kernel<path_32to16, 0, 2>, dump_kernel<path_32to16, 0, 3>, dump_kernel<path_32to16, 0, 4>},
    {dump_kernel<path_32to16, 1, 0>, dump_kernel<path_32to16, 1, 1>, dump_kernel<path_32to16, 1, 2>, dump_kernel<path_32to16, 1, 3>, dump_kernel<path_32to16, 1, 4>},
    {dump_kernel<path_32to16, 2, 0>, dump_kernel<path_32to16, 2, 1>, dump_kernel<path_32to16, 2, 2>, dump_kernel<path_32to16, 2, 3>, dump_kernel<path_32to16, 2, 4>},
    // clang-format on
};

// Each distinct kernel that the tables hold appears here once, plus the do-nothing present. An
// 8-bit screen has a single "_scanline" name per output and scale, because all four of its
// scanline slots point to the level-4 instantiation. That kernel blackens the output once when it
// takes over and then leaves the odd rows black. Naming the same specialisation as a table slot
// yields the same function address, so a name found here compares equal to its table entry.
const struct screen_kernel_name screen_kernel_names[] = {
    {"dump8to8", dump_kernel<path_8to8, 0, 0>},
    {"dump8to8_scanline", dump_kernel<path_8to8, 0, 4>},
    {"dump8to8_normal2x", dump_kernel<path_8to8, 1, 0>},
    {"dump8to8_normal2x_scanline", dump_kernel<path_8to8, 1, 4>},
    {"dump8to8_scale2x", dump_kernel<path_8to8, 2, 0>},
    {"dump8to8_scale2x_scanline", dump_kernel<path_8to8, 2, 4>},
    {"dump8to16", dump_kernel<path_8to16, 0, 0>},
    {"dump8to16_scanline", dump_kernel<path_8to16, 0, 4>},
    {"dump8to16_normal2x", dump_kernel<path_8to16, 1, 0>},
    {"dump8to16_normal2x_scanline", dump_kernel<path_8to16, 1, 4>},
    {"dump8to16_scale2x", dump_kernel<path_8to16, 2, 0>},
    {"dump8to16_scale2x_scanline", dump_kernel<path_8to16, 2, 4>},
    {"dump8to32", dump_kernel<path_8to32, 0, 0>},
    {"dump8to32_scanline", dump_kernel<path_8to32, 0, 4>},
    {"dump8to32_normal2x", dump_kernel<path_8to32, 1, 0>},
    {"dump8to32_normal2x_scanline", dump_kernel<path_8to32, 1, 4>},
    {"dump8to32_scale2x", dump_kernel<path_8to32, 2, 0>},
    {"dump8to32_scale2x_scanline", dump_kernel<path_8to32, 2, 4>},
    {"dump16to16", dump_kernel<path_16to16, 0, 0>},
    {"dump16to16_scanline25", dump_kernel<path_16to16, 0, 1>},
    {"dump16to16_scanline50", dump_kernel<path_16to16, 0, 2>},
    {"dump16to16_scanline75", dump_kernel<path_16to16, 0, 3>},
    {"dump16to16_scanline100", dump_kernel<path_16to16, 0, 4>},
    {"dump16to16_normal2x", dump_kernel<path_16to16, 1, 0>},
    {"dump16to16_normal2x_scanline25", dump_kernel<path_16to16, 1, 1>},
    {"dump16to16_normal2x_scanline50", dump_kernel<path_16to16, 1, 2>},
    {"dump16to16_normal2x_scanline75", dump_kernel<path_16to16, 1, 3>},
    {"dump16to16_normal2x_scanline100", dump_kernel<path_16to16, 1, 4>},
    {"dump16to16_scale2x", dump_kernel<path_16to16, 2, 0>},
    {"dump16to16_scale2x_scanline25", dump_kernel<path_16to16, 2, 1>},
    {"dump16to16_scale2x_scanline50", dump_kernel<path_16to16, 2, 2>},
    {"dump16to16_scale2x_scanline75", dump_kernel<path_16to16, 2, 3>},
    {"dump16to16_scale2x_scanline100", dump_kernel<path_16to16, 2, 4>},
    {"dump16to32", dump_kernel<path_16to32, 0, 0>},
    {"dump16to32_scanline25", dump_kernel<path_16to32, 0, 1>},
    {"dump16to32_scanline50", dump_kernel<path_16to32, 0, 2>},
    {"dump16to32_scanline75", dump_kernel<path_16to32, 0, 3>},
    {"dump16to32_scanline100", dump_kernel<path_16to32, 0, 4>},
    {"dump16to32_normal2x", dump_kernel<path_16to32, 1, 0>},
    {"dump16to32_normal2x_scanline25", dump_kernel<path_16to32, 1, 1>},
    {"dump16to32_normal2x_scanline50", dump_kernel<path_16to32, 1, 2>},
    {"dump16to32_normal2x_scanline75", dump_kernel<path_16to32, 1, 3>},
    {"dump16to32_normal2x_scanline100", dump_kernel<path_16to32, 1, 4>},
    {"dump16to32_scale2x", dump_kernel<path_16to32, 2, 0>},
    {"dump16to32_scale2x_scanline25", dump_kernel<path_16to32, 2, 1>},
    {"dump16to32_scale2x_scanline50", dump_kernel<path_16to32, 2, 2>},
    {"dump16to32_scale2x_scanline75", dump_kernel<path_16to32, 2, 3>},
    {"dump16to32_scale2x_scanline100", dump_kernel<path_16to32, 2, 4>},
    {"dump32to32", dump_kernel<path_32to32, 0, 0>},
    {"dump32to32_scanline25", dump_kernel<path_32to32, 0, 1>},
    {"dump32to32_scanline50", dump_kernel<path_32to32, 0, 2>},
    {"dump32to32_scanline75", dump_kernel<path_32to32, 0, 3>},
    {"dump32to32_scanline100", dump_kernel<path_32to32, 0, 4>},
    {"dump32to32_normal2x", dump_kernel<path_32to32, 1, 0>},
    {"dump32to32_normal2x_scanline25", dump_kernel<path_32to32, 1, 1>},
    {"dump32to32_normal2x_scanline50", dump_kernel<path_32to32, 1, 2>},
    {"dump32to32_normal2x_scanline75", dump_kernel<path_32to32, 1, 3>},
    {"dump32to32_normal2x_scanline100", dump_kernel<path_32to32, 1, 4>},
    {"dump32to32_scale2x", dump_kernel<path_32to32, 2, 0>},
    {"dump32to32_scale2x_scanline25", dump_kernel<path_32to32, 2, 1>},
    {"dump32to32_scale2x_scanline50", dump_kernel<path_32to32, 2, 2>},
    {"dump32to32_scale2x_scanline75", dump_kernel<path_32to32, 2, 3>},
    {"dump32to32_scale2x_scanline100", dump_kernel<path_32to32, 2, 4>},
    {"dump32to16", dump_kernel<path_32to16, 0, 0>},
    {"dump32to16_scanline25", dump_kernel<path_32to16, 0, 1>},
    {"dump32to16_scanline50", dump_kernel<path_32to16, 0, 2>},
    {"dump32to16_scanline75", dump_kernel<path_32to16, 0, 3>},
    {"dump32to16_scanline100", dump_kernel<path_32to16, 0, 4>},
    {"dump32to16_normal2x", dump_kernel<path_32to16, 1, 0>},
    {"dump32to16_normal2x_scanline25", dump_kernel<path_32to16, 1, 1>},
    {"dump32to16_normal2x_scanline50", dump_kernel<path_32to16, 1, 2>},
    {"dump32to16_normal2x_scanline75", dump_kernel<path_32to16, 1, 3>},
    {"dump32to16_normal2x_scanline100", dump_kernel<path_32to16, 1, 4>},
    {"dump32to16_scale2x", dump_kernel<path_32to16, 2, 0>},
    {"dump32to16_scale2x_scanline25", dump_kernel<path_32to16, 2, 1>},
    {"dump32to16_scale2x_scanline50", dump_kernel<path_32to16, 2, 2>},
    {"dump32to16_scale2x_scanline75", dump_kernel<path_32to16, 2, 3>},
    {"dump32to16_scale2x_scanline100", dump_kernel<path_32to16, 2, 4>},
    {"dump_nothing", present_nothing},
};

// Derived from the array's size, so adding or removing an entry keeps the count right. The array
// now holds 79 entries: 18 for 8-bit screens, 15 for each of the four deeper screen and output
// pairs, and dump_nothing.
const int32_t screen_kernel_name_count = sizeof screen_kernel_names / sizeof screen_kernel_names[0];

// A linear search over screen_kernel_names that returns the kernel of the first entry whose name
// matches exactly, case included. For example, "dump16to32_normal2x_scanline50" yields
// dump_kernel<path_16to32, 1, 2>, which is also dump_table[14][2].
screen_kernel find_screen_kernel(const char* name)
{
    // Testing name in the loop condition keeps a null name away from strcmp; such a call falls
    // straight through to nullptr.
    for (int32_t i = 0; name && i < screen_kernel_name_count; ++i) {
        // A prefix or a differently cased name does not match, since strcmp compares every
        // character up to the terminator.
        if (strcmp(screen_kernel_names[i].name, name) == 0)
            return screen_kernel_names[i].kernel;
    }
    // An unknown or null name gives nullptr, which callers can tell apart from the valid
    // do-nothing present that "dump_nothing" returns.
    return nullptr;
}
