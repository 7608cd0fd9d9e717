// The worked examples of the span kernels' pixel formulas and of the span
// walk. 16-bit pixels are RGB565 words, 32-bit pixels 0xAARRGGBB.
#include "span_examples.h"

namespace examples {

namespace {

using namespace ref;

// One-letter aliases for the alpha classes keep each table row on one line; they line up with the
// name prefixes, so a "32a" case uses A (global_alpha), "32p" uses P (source_alpha) and "32pa"
// uses PA (source_alpha_global).
constexpr alpha_class O = opaque, A = global_alpha, P = source_alpha, PA = source_alpha_global;
// Column selectors, stored in put_mode.column and passed to kernel_slot to pick the slot; "key"
// cases treat a zero source as transparent, "nokey" cases draw it, and "ghost" cases go through
// the ghost table on 8 bits.
constexpr int32_t key = 0, ghost = 4, nokey = 8;
// Values for dst_flag: span_example_mode turns any non-zero byte into dst_alpha_channel, and the
// real-slot test writes the byte itself into the destination's alpha_channel.
constexpr uint8_t none = 0, flag = 1;

// One single-pixel example: the source word s is drawn onto the destination word d and must give
// expected, with a one-pixel source, destination and expected row built from them in make_table.
struct pixel_case {
    // Used both as the failure label and, after sanitising, as the gtest parameter name.
    const char* name;
    // Selects the kernel table together with cls: 8, 16 or 32.
    int32_t depth;
    // Only distinguishes opaque from the rest on 16 bits, and is ignored on 8 bits, as span_table
    // shows.
    alpha_class cls;
    // row is one of the row_* selectors, or 0 in the 8-bit cases; alpha is copied into
    // blit_state.blit_alpha only for the A and PA classes, so in O and P rows it is ignored.
    int32_t row, column, alpha;
    // none or flag; only the 32-bit rows use flag, where it decides how the alpha byte of the
    // result is written.
    uint8_t dst_flag;
    // 16-bit words are RGB565 and 32-bit words 0xAARRGGBB; in 8-bit rows they are palette indices.
    uint32_t s, d, expected;
    // Intensity, red, green, blue, in that order. Rows that omit it get all zeros through
    // aggregate initialisation, and call_span only loads it for row_tint at depths other than 8.
    int32_t tint[4];
};

// clang-format off
const pixel_case pixel_cases[] = {
    // Frame, fx_solid and the shared 32-bit rules.
    {"8 key: index 0 transparent", 8, O, 0, key, 0, none, 0, 77, 77},
    {"8 ghost: index 0 transparent", 8, O, 0, ghost, 0, none, 0, 77, 77},
    {"8 ghost: through the ghost table", 8, O, 0, ghost, 0, none, 10, 20, 15},
    {"8 nokey: index 0 drawn", 8, O, 0, nokey, 0, none, 0, 77, 0},
    {"16 solid ghost: white over black", 16, O, row_solid, ghost, 0, none, 0xFFFF, 0x0000, 0x7BEF},
    {"32 solid ghost: white over black, no alpha channel", 32, O, row_solid, ghost, 0, none, 0x00FFFFFF, 0, 0x007F7F7F},
    {"32 solid key onto alpha channel: alpha 255", 32, O, row_solid, key, 0, flag, 0x00123456, 0x11000000, 0xFF123456},
    {"32 solid key without alpha channel: word copied", 32, O, row_solid, key, 0, none, 0x80123456, 0x11000000, 0x80123456},
    {"32 solid ghost onto alpha 0: bit 31 set", 32, O, row_solid, ghost, 0, flag, 0x00112233, 0x00FFFFFF, 0x80112233},
    {"32a solid 128: white onto black (lerp)", 32, A, row_solid, key, 128, none, 0x00FFFFFF, 0x00000000, 0x007F7F7F},
    {"32a solid 128: black onto white (lerp)", 32, A, row_solid, nokey, 128, none, 0x00000000, 0x00FFFFFF, 0x007F7F7F},
    {"32a solid 254: red 0x10 onto 0x40", 32, A, row_solid, key, 254, none, 0x00100000, 0x00400000, 0x00100000},
    {"32a solid 128: over_composite white onto opaque black", 32, A, row_solid, key, 128, flag, 0x00FFFFFF, 0xFF000000, 0xFF808080},
    {"32a solid 0: no alpha channel keeps colour, clears alpha", 32, A, row_solid, key, 0, none, 0x00010203, 0x80ABCDEF, 0x00ABCDEF},
    {"32a solid 100: alpha-0 pixel takes source | blit alpha", 32, A, row_solid, key, 100, flag, 0x81123456, 0x00FFFFFF, 0xE5123456},
    {"32pa solid 254: white onto opaque black", 32, PA, row_solid, key, 254, flag, 0xFFFFFFFF, 0xFF000000, 0xFFFEFEFE},
    {"32pa solid 254: alpha 128 onto alpha 0", 32, PA, row_solid, key, 254, flag, 0x80FFFFFF, 0x00000000, 0x7FFFFFFF},
    {"32pa solid 254: alpha 128 without alpha channel", 32, PA, row_solid, key, 254, none, 0x80FFFFFF, 0x12345678, 0x0098A9BA},
    {"32pa solid 0: nothing without alpha channel", 32, PA, row_solid, key, 0, none, 0xFFFFFFFF, 0x12345678, 0x12345678},
    {"32pa solid 0: alpha-0 pixel gets the colour with alpha 0", 32, PA, row_solid, nokey, 0, flag, 0xFF123456, 0x00FFFFFF, 0x00123456},
    {"32p solid: source alpha 255 copied without alpha channel", 32, P, row_solid, key, 0, none, 0xFF123456, 0x00ABCDEF, 0xFF123456},
    {"32p solid: alpha 0 skipped", 32, P, row_solid, nokey, 0, flag, 0x00123456, 0x80ABCDEF, 0x80ABCDEF},
    {"32p solid: onto alpha 0 the source keeps its alpha", 32, P, row_solid, key, 0, flag, 0x40123456, 0x00ABCDEF, 0x40123456},
    {"32p solid ghost: source alpha 0 still written", 32, P, row_solid, ghost, 0, none, 0x00FFFFFF, 0x80123456, 0x00123456},

    // Additive and subtractive.
    {"16 additive: 0x8410 onto 0x8410 saturates", 16, O, row_additive, key, 0, none, 0x8410, 0x8410, 0xFFFF},
    {"16 additive nokey: source 0 keeps the pixel", 16, O, row_additive, nokey, 0, none, 0, 0x1234, 0x1234},
    {"16 subtractive: white onto white", 16, O, row_subtractive, key, 0, none, 0xFFFF, 0xFFFF, 0xF7DE},
    {"16 subtractive nokey: source 0 writes 0", 16, O, row_subtractive, nokey, 0, none, 0, 0x1234, 0x0000},
    {"16a additive 254: white onto 0x0841", 16, A, row_additive, key, 254, none, 0xFFFF, 0x0841, 0xFFFF},
    {"16a additive 128: white onto 0x0841", 16, A, row_additive, key, 128, none, 0xFFFF, 0x0841, 0x8410},
    {"16a subtractive 254: white onto white", 16, A, row_subtractive, key, 254, none, 0xFFFF, 0xFFFF, 0xF7DE},
    {"16a subtractive nokey 128: source 0 onto white", 16, A, row_subtractive, nokey, 128, none, 0, 0xFFFF, 0x7BEF},
    {"16a additive 0: unchanged", 16, A, row_additive, key, 0, none, 0xFFFF, 0x1234, 0x1234},
    {"32 additive: 0x01000000 drawn, alpha cleared", 32, O, row_additive, key, 0, none, 0x01000000, 0x7F102030, 0x00102030},
    {"32 additive: 0x01000000 with alpha channel", 32, O, row_additive, key, 0, flag, 0x01000000, 0x7F102030, 0x7F102030},
    {"32 subtractive: white with alpha channel", 32, O, row_subtractive, key, 0, flag, 0x00FFFFFF, 0x7F102030, 0x7F0F1F2F},
    {"32 subtractive nokey: source 0", 32, O, row_subtractive, nokey, 0, none, 0, 0x7F102030, 0x00000000},
    {"32a additive 0 with alpha channel: unchanged", 32, A, row_additive, key, 0, flag, 0x00FFFFFF, 0x7F102030, 0x7F102030},
    {"32a additive 128 onto alpha 0", 32, A, row_additive, key, 128, flag, 0x00FFFFFF, 0x00102030, 0x00878F97},
    {"32a subtractive nokey 128: source 0", 32, A, row_subtractive, nokey, 128, flag, 0, 0x7F102030, 0x7F081018},
    {"32p additive: blue onto 0 without alpha channel", 32, P, row_additive, key, 0, none, 0xFF0000FF, 0x00000000, 0x000000FF},
    {"32p additive: blue onto alpha 128 (weight 255)", 32, P, row_additive, key, 0, flag, 0xFF0000FF, 0x80000000, 0x800000FE},
    {"32p additive: alpha-0 pixel untouched", 32, P, row_additive, nokey, 0, flag, 0xFF0000FF, 0x00000000, 0x00000000},
    {"32p subtractive: white onto 0x80808080", 32, P, row_subtractive, key, 0, flag, 0xFFFFFFFF, 0x80808080, 0x807F7F7F},
    {"32p subtractive: white without alpha channel", 32, P, row_subtractive, key, 0, none, 0xFFFFFFFF, 0x00808080, 0x007F7F7F},

    // Multiply, screen, average.
    {"16 multiply: white onto 0x8410", 16, O, row_multiply, key, 0, none, 0xFFFF, 0x8410, 0x7BEF},
    {"16 multiply nokey: source 0", 16, O, row_multiply, nokey, 0, none, 0, 0x8410, 0x0000},
    {"16 screen: 0x8410 onto 0x8410", 16, O, row_screen, key, 0, none, 0x8410, 0x8410, 0xC618},
    {"16 screen nokey: source 0 onto 0", 16, O, row_screen, nokey, 0, none, 0, 0x0000, 0x0821},
    {"16 average nokey: source 0 onto white", 16, O, row_average, nokey, 0, none, 0, 0xFFFF, 0x7BEF},
    {"16a average 128: white onto black", 16, A, row_average, key, 128, none, 0xFFFF, 0x0000, 0x39E7},
    {"16a multiply 254: white onto white", 16, A, row_multiply, key, 254, none, 0xFFFF, 0xFFFF, 0xF7DE},
    {"16a screen 254: white onto black", 16, A, row_screen, key, 254, none, 0xFFFF, 0x0000, 0xF7DE},
    {"16a multiply nokey 128: source 0 onto white", 16, A, row_multiply, nokey, 128, none, 0, 0xFFFF, 0x7BEF},
    {"32 multiply: white onto 0x80FF8040", 32, O, row_multiply, key, 0, flag, 0x00FFFFFF, 0x80FF8040, 0x80FE7F3F},
    {"32 multiply: onto alpha 0 written", 32, O, row_multiply, key, 0, flag, 0x00FFFFFF, 0x00FF8040, 0x00FE7F3F},
    {"32 multiply: 0xFF000000 is no key", 32, O, row_multiply, key, 0, none, 0xFF000000, 0x00FF8040, 0x00000000},
    {"32 multiply nokey: source 0 with alpha channel", 32, O, row_multiply, nokey, 0, flag, 0, 0x40FF8040, 0x40000000},
    {"32 screen: 0x01000000 onto 0x00102030", 32, O, row_screen, key, 0, none, 0x01000000, 0x00102030, 0x00112131},
    {"32 average: 0xFF000000 onto white", 32, O, row_average, key, 0, none, 0xFF000000, 0xFFFFFFFF, 0x007F7F7F},
    {"32a average 128: white onto black", 32, A, row_average, key, 128, flag, 0x00FFFFFF, 0x00000000, 0x003F3F3F},
    {"32a average nokey 128: source 0", 32, A, row_average, nokey, 128, flag, 0, 0x00FFFFFF, 0x00BFBFBF},
    {"32a multiply nokey 100: source 0", 32, A, row_multiply, nokey, 100, none, 0, 0x80FFFFFF, 0x009B9B9B},
    {"32p screen: white with alpha channel stops short", 32, P, row_screen, key, 0, flag, 0xFFFFFFFF, 0x80000000, 0x80FEFEFE},
    {"32p average: white with alpha channel", 32, P, row_average, key, 0, flag, 0xFFFFFFFF, 0x80000000, 0x807E7E7E},
    {"32p screen: opaque black, alpha channel", 32, P, row_screen, key, 0, flag, 0xFF000000, 0x80102030, 0x80102030},
    {"32p multiply: onto alpha 0 untouched", 32, P, row_multiply, key, 0, flag, 0xFF000000, 0x00FFFFFF, 0x00FFFFFF},
    {"32p average: half alpha without alpha channel", 32, P, row_average, key, 0, none, 0x80FFFFFF, 0x00000000, 0x003F3F3F},
    {"32pa screen 254: white onto alpha 128", 32, PA, row_screen, key, 254, flag, 0xFFFFFFFF, 0x80000000, 0x80FDFDFD},
    {"32pa average 254: grey onto alpha 64", 32, PA, row_average, key, 254, flag, 0xFF808080, 0x40000000, 0x403F3F3F},
    {"32pa average 1: weight 0 leaves", 32, PA, row_average, key, 1, none, 0xFEFFFFFF, 0x7F102030, 0x7F102030},
    {"32pa average 1: weight 1 clears alpha", 32, PA, row_average, key, 1, none, 0xFFFFFFFF, 0x7F102030, 0x00102030},
    {"32pa multiply 254: white", 32, PA, row_multiply, key, 254, none, 0xFFFFFFFF, 0x00804020, 0x007F3F1F},

    // Channel blends.
    {"16 rblend: white onto black", 16, O, row_rblend, key, 0, none, 0xFFFF, 0x0000, 0x07FF},
    {"16 gbblend: white onto black", 16, O, row_gbblend, key, 0, none, 0xFFFF, 0x0000, 0xF800},
    {"16 rblend nokey: source 0 onto white", 16, O, row_rblend, nokey, 0, none, 0, 0xFFFF, 0xF800},
    {"16a rblend 128: white onto black", 16, A, row_rblend, key, 128, none, 0xFFFF, 0x0000, 0x03EF},
    {"16a gbblend 128: white onto black", 16, A, row_gbblend, key, 128, none, 0xFFFF, 0x0000, 0x7800},
    {"16a rblend nokey 128: source 0 onto white", 16, A, row_rblend, nokey, 128, none, 0, 0xFFFF, 0xFBEF},
    {"32 gblend: alpha 0 stays with alpha channel", 32, O, row_gblend, key, 0, flag, 0x00123456, 0x00ABCDEF, 0x0012CD56},
    {"32 gblend: alpha cleared without alpha channel", 32, O, row_gblend, key, 0, none, 0x00123456, 0x80ABCDEF, 0x0012CD56},
    {"32 gblend nokey: source 0 with alpha channel", 32, O, row_gblend, nokey, 0, flag, 0, 0x80ABCDEF, 0x8000CD00},
    {"32a gblend 0: colours kept, alpha cleared", 32, A, row_gblend, key, 0, none, 0x12345678, 0x80ABCDEF, 0x00ABCDEF},
    {"32a gblend 128: alpha-0 pixel coloured", 32, A, row_gblend, key, 128, flag, 0x00FFFFFF, 0x00000000, 0x007F007F},
    {"32p rblend: white without alpha channel", 32, P, row_rblend, key, 0, none, 0xFFFFFFFF, 0x00000000, 0x0000FFFF},
    {"32p rblend: white onto alpha 128", 32, P, row_rblend, key, 0, flag, 0xFFFFFFFF, 0x80000000, 0x8000FEFE},
    {"32p gbblend: half-alpha white", 32, P, row_gbblend, key, 0, none, 0x80FFFFFF, 0x00000000, 0x007F0000},
    {"32p rblend: alpha-0 white skipped", 32, P, row_rblend, key, 0, none, 0x00FFFFFF, 0x00000000, 0x00000000},

    // Bitwise.
    {"16 and nokey: source 0 clears", 16, O, row_and, nokey, 0, none, 0, 0xFFFF, 0x0000},
    {"16a and nokey 128: source 0 onto white", 16, A, row_and, nokey, 128, none, 0, 0xFFFF, 0x7BEF},
    {"32 or: alpha bytes or-ed", 32, O, row_or, key, 0, flag, 0x12000001, 0x80000000, 0x92000001},
    {"32 xor: colour xor-ed, alpha or-ed", 32, O, row_xor, key, 0, flag, 0x12FF00FF, 0x80FF0000, 0x920000FF},
    {"32 and: alpha kept", 32, O, row_and, key, 0, flag, 0x00FF00FF, 0x80FFFFFF, 0x80FF00FF},
    {"32a and nokey 100: source 0", 32, A, row_and, nokey, 100, none, 0, 0x80FFFFFF, 0x009B9B9B},
    {"32a and 128: alpha-0 pixel coloured", 32, A, row_and, key, 128, flag, 0x0000FF00, 0x00FFFFFF, 0x007FFF7F},
    {"32a or nokey: source 0 leaves the alpha byte", 32, A, row_or, nokey, 128, none, 0, 0x80FFFFFF, 0x80FFFFFF},
    {"32a xor nokey: source 0 leaves the alpha byte", 32, A, row_xor, nokey, 128, none, 0, 0x80FFFFFF, 0x80FFFFFF},
    {"32p or: full alpha, no alpha channel", 32, P, row_or, key, 0, none, 0xFFFF0000, 0x00000000, 0xFFFF0000},
    {"32p or: full alpha onto alpha channel", 32, P, row_or, key, 0, flag, 0xFFFF0000, 0x80000000, 0x80FE0000},

    // Inverts.
    {"16 invert nokey: source 0", 16, O, row_invert, nokey, 0, none, 0, 0x1234, 0xFFFF},
    {"16 rinvert nokey: source 0", 16, O, row_rinvert, nokey, 0, none, 0, 0x1234, 0xF800},
    {"16 binvert: white", 16, O, row_binvert, key, 0, none, 0xFFFF, 0x1234, 0xFFE0},
    {"16a invert nokey 254: black onto black", 16, A, row_invert, nokey, 254, none, 0, 0, 0xF7DE},
    {"16a invert 128: white onto white", 16, A, row_invert, key, 128, none, 0xFFFF, 0xFFFF, 0x7BEF},
    {"32 invert: alpha complemented", 32, O, row_invert, key, 0, none, 0x80123456, 0, 0x7FEDCBA9},
    {"32 rinvert: alpha 0", 32, O, row_rinvert, key, 0, none, 0x80123456, 0, 0x00ED3456},
    {"32 ginvert: alpha channel gives 255", 32, O, row_ginvert, key, 0, flag, 0x00123456, 0x12000000, 0xFF12CB56},
    {"32 invert nokey: source 0", 32, O, row_invert, nokey, 0, flag, 0, 0x12345678, 0xFFFFFFFF},
    {"32 rinvert nokey: source 0", 32, O, row_rinvert, nokey, 0, none, 0, 0x12345678, 0x00FF0000},
    {"32a binvert 100: onto alpha 0", 32, A, row_binvert, key, 100, flag, 0x00123456, 0x00FFFFFF, 0x641234A9},
    {"32a invert nokey 128: source 0 onto opaque black", 32, A, row_invert, nokey, 128, flag, 0, 0xFF000000, 0xFF808080},
    {"32p invert: full alpha, no alpha channel", 32, P, row_invert, key, 0, none, 0xFF123456, 0x12345678, 0x00EDCBA9},
    {"32p rinvert: full alpha, no alpha channel", 32, P, row_rinvert, key, 0, none, 0xFF123456, 0x12345678, 0xFFED3456},
    {"32p binvert: full alpha, alpha channel", 32, P, row_binvert, key, 0, flag, 0xFF123456, 0x20345678, 0xFF1234A9},
    {"32p invert: weight 254 is no full complement", 32, P, row_invert, key, 0, none, 0xFE000000, 0, 0x00FDFDFD},
    {"32p invert: alpha 128 onto alpha 0", 32, P, row_invert, key, 0, flag, 0x80000000, 0, 0x80FFFFFF},
    {"32pa invert 0: unchanged", 32, PA, row_invert, key, 0, flag, 0xFF123456, 0x80345678, 0x80345678},

    // Two-channel inverts.
    {"16 rbinvert nokey: source 0", 16, O, row_rbinvert, nokey, 0, none, 0, 0x1234, 0xF81F},
    {"16a gbinvert nokey 128: black onto black", 16, A, row_gbinvert, nokey, 128, none, 0, 0, 0x03EF},
    {"16a rbinvert 128: white onto white", 16, A, row_rbinvert, key, 128, none, 0xFFFF, 0xFFFF, 0x7FEF},
    {"32 rginvert: alpha dropped", 32, O, row_rginvert, key, 0, none, 0x80123456, 0, 0x00EDCB56},
    {"32 rginvert nokey: source 0, alpha channel", 32, O, row_rginvert, nokey, 0, flag, 0, 0, 0xFFFFFF00},
    {"32a rbinvert 100: onto alpha 0", 32, A, row_rbinvert, key, 100, flag, 0x00123456, 0, 0x64ED34A9},
    {"32a rginvert nokey 128: source 0 onto opaque black", 32, A, row_rginvert, nokey, 128, flag, 0, 0xFF000000, 0xFF808000},
    {"32p gbinvert: full alpha, no alpha channel", 32, P, row_gbinvert, key, 0, none, 0xFF123456, 0x55555555, 0xFF12CBA9},
    {"32p rginvert: weight 254", 32, P, row_rginvert, key, 0, none, 0xFE000000, 0, 0x00FDFD00},
    {"32p rginvert: alpha 128 onto alpha 0", 32, P, row_rginvert, key, 0, flag, 0x80000000, 0, 0x80FFFF00},
    {"32pa rginvert 128: no alpha channel", 32, PA, row_rginvert, key, 128, none, 0xFF000000, 0, 0x007F7F00},
    {"32pa rginvert 128: onto opaque black", 32, PA, row_rginvert, key, 128, flag, 0xFF000000, 0xFF000000, 0xFF808000},
    {"32pa rginvert 128: onto alpha 0", 32, PA, row_rginvert, key, 128, flag, 0xFF000000, 0, 0x80FFFF00},

    // Grayscale and scales.
    {"16 grayscale: white", 16, O, row_grayscale, key, 0, none, 0xFFFF, 0, 0xFFDF},
    {"16 gscale: white", 16, O, row_gscale, key, 0, none, 0xFFFF, 0, 0x07C0},
    {"16 grayscale nokey: black", 16, O, row_grayscale, nokey, 0, none, 0, 0x1234, 0},
    {"16a grayscale 128: white onto black", 16, A, row_grayscale, key, 128, none, 0xFFFF, 0, 0x7BEF},
    {"16a rscale 254: white onto white", 16, A, row_rscale, key, 254, none, 0xFFFF, 0xFFFF, 0xF800},
    {"32 grayscale: black with alpha 128 drawn", 32, O, row_grayscale, key, 0, flag, 0x80000000, 0x12345678, 0xFF000000},
    {"32a grayscale 0: alpha-0 pixel takes white with alpha 0", 32, A, row_grayscale, key, 0, flag, 0x80FFFFFF, 0x00123456, 0x00FFFFFF},
    {"32a grayscale 0: a_d 128 and 100 gives 99", 32, A, row_grayscale, key, 0, flag, 0x80FFFFFF, 0x80646464, 0x80636363},
    {"32p rscale: alpha 128 white onto alpha 0", 32, P, row_rscale, key, 0, flag, 0x80FFFFFF, 0, 0x80FF0000},
    {"32p grayscale: full grey", 32, P, row_grayscale, key, 0, flag, 0xFF808080, 0x40123456, 0xFF7F7F7F},
    {"16 rgscale: white", 16, O, row_rgscale, key, 0, none, 0xFFFF, 0, 0xFFC0},
    {"16 rbscale: white", 16, O, row_rbscale, key, 0, none, 0xFFFF, 0, 0xF81F},
    {"16 gbscale: white", 16, O, row_gbscale, key, 0, none, 0xFFFF, 0, 0x07DF},
    {"16a rgscale 128: white onto black", 16, A, row_rgscale, key, 128, none, 0xFFFF, 0, 0x7BE0},
    {"16a rgscale 254: white onto white", 16, A, row_rgscale, key, 254, none, 0xFFFF, 0xFFFF, 0xFFC0},
    {"32p rgscale: alpha 128 white onto alpha 0", 32, P, row_rgscale, key, 0, flag, 0x80FFFFFF, 0, 0x80FFFF00},

    // Tint.
    {"16 tint 255 toward red: white", 16, O, row_tint, key, 0, none, 0xFFFF, 0, 0xF800, {255, 31, 0, 0}},
    {"16 tint 128 toward red: white", 16, O, row_tint, key, 0, none, 0xFFFF, 0, 0xFBEF, {128, 31, 0, 0}},
    {"16 tint: source 0 skipped", 16, O, row_tint, key, 0, none, 0, 0x1234, 0x1234, {255, 31, 63, 31}},
    {"16 tint nokey: source 0 toward white", 16, O, row_tint, nokey, 0, none, 0, 0x1234, 0xF7DE, {255, 31, 63, 31}},
    {"16a tint nokey 128: source 0 toward white", 16, A, row_tint, nokey, 128, none, 0, 0, 0x7BEF, {255, 31, 63, 31}},
    {"32 tint 128 toward white", 32, O, row_tint, key, 0, none, 0x80123456, 0x12345678, 0x008899AA, {128, 255, 255, 255}},
    {"32 tint 128 toward white, alpha channel", 32, O, row_tint, key, 0, flag, 0x80123456, 0x12345678, 0xFF8899AA, {128, 255, 255, 255}},
    {"32 tint nokey: source 0", 32, O, row_tint, nokey, 0, none, 0, 0x12345678, 0x007F7F7F, {128, 255, 255, 255}},
    {"32 tint: red toward green", 32, O, row_tint, key, 0, none, 0x00FF0000, 0, 0x0000FE00, {255, 0, 255, 0}},
    {"32a tint 100, intensity 0: onto alpha 0", 32, A, row_tint, key, 100, flag, 0x00123456, 0, 0x64123456, {0, 0, 0, 0}},
    {"32a tint 100, intensity 0: no alpha channel", 32, A, row_tint, key, 100, none, 0x00123456, 0, 0x00071421, {0, 0, 0, 0}},
    {"32a tint 100 toward black: onto alpha 0", 32, A, row_tint, key, 100, flag, 0x00123456, 0, 0x64000000, {255, 0, 0, 0}},
    {"32p tint: alpha 128 toward white onto alpha 0", 32, P, row_tint, key, 0, flag, 0x80000000, 0, 0x80FDFDFD, {255, 255, 255, 255}},
    {"32p tint: alpha 128 toward white, no alpha channel", 32, P, row_tint, key, 0, none, 0x80000000, 0, 0x007F7F7F, {255, 255, 255, 255}},
    {"32pa tint 254 toward red: alpha channel", 32, PA, row_tint, key, 254, flag, 0xFF00FF00, 0, 0xFEFD0000, {255, 255, 0, 0}},
    {"32pa tint 254 toward red: no alpha channel", 32, PA, row_tint, key, 254, none, 0xFF00FF00, 0, 0x00FC0000, {255, 255, 0, 0}},
};
// clang-format on

std::vector<span_example> make_table()
{
    // Pixel cases first, then the walk cases, so a test's index into the table is stable as long
    // as neither list is reordered.
    std::vector<span_example> out;
    // Each case becomes a one-element source, destination and expected row.
    for (const pixel_case& p : pixel_cases) {
        // The last three operands (src_x, src_x_step, width) are all 0, which span_example_row
        // reads as the single-pixel form. It then sets width to the destination's length, here 1,
        // and leaves the position and step as span_row starts them.
        span_example e{p.name,
                       p.depth,
                       p.cls,
                       p.row,
                       p.column,
                       p.alpha,
                       p.dst_flag,
                       {p.s},
                       {p.d},
                       {p.expected},
                       {p.tint[0], p.tint[1], p.tint[2], p.tint[3]},
                       0,
                       0,
                       0};
        // Copies the example into the table.
        out.push_back(e);
    }
    // The walk on an 8-bit row: floors of 16.16 positions, zero and negative
    // steps, a row of width 0.
    struct walk_case {
        // Walk cases all run on 8 bits, opaque, row 0, nokey, so each destination pixel takes the
        // sampled source index unchanged, zero included.
        const char* name;
        // 16.16 fixed-point operands. For "step 0.5" src_x is 16384 (0.25) and step 32768 (0.5);
        // the positions 0.25, 0.75, 1.25, 1.75, 2.25 floor to columns 0, 0, 1, 1, 2, which is why
        // 0x11, 0x11, 0x22, 0x22, 0x33 is expected. A width of -1 stands for an empty row, because
        // width 0 is taken by the single-pixel form.
        int32_t src_x, step, width;
        // For "negative step 0.75 from 3.9", src_x is 3*65536+58982 (about 3.9) and step -49152
        // (-0.75). The positions 3.9, 3.15, 2.4, 1.65, 0.9 floor to columns 3, 3, 2, 1, 0, giving
        // 0x44, 0x44, 0x33, 0x22, 0x11. For "step -1", starting at 4.5 gives columns 4 down to 0.
        std::vector<uint32_t> expected;
    };
    // Each source word is distinct, so every expected word names the column it was taken from
    // (0x11 is column 0 through 0x55 for column 4). The destination is filled with 9, so any pixel
    // the walk leaves alone still shows 9, as the width-0 case expects.
    const std::vector<uint32_t> src = {0x11, 0x22, 0x33, 0x44, 0x55}, dst = {9, 9, 9, 9, 9};
    // clang-format off
    const walk_case walks[] = {
        {"walk: step 0 repeats one pixel", 2 * 65536 + 65535, 0, 5, {0x33, 0x33, 0x33, 0x33, 0x33}},
        {"walk: step -1 walks leftwards", 4 * 65536 + 32768, -65536, 5, {0x55, 0x44, 0x33, 0x22, 0x11}},
        {"walk: step 0.5 takes the floor", 16384, 32768, 5, {0x11, 0x11, 0x22, 0x22, 0x33}},
        {"walk: negative step 0.75 from 3.9", 3 * 65536 + 58982, -49152, 5, {0x44, 0x44, 0x33, 0x22, 0x11}},
        {"walk: width 0 writes nothing", 0, 65536, -1, dst},
    };
    // clang-format on
    for (const walk_case& w : walks)
        out.push_back({w.name, 8, O, 0, nokey, 0, none, src, dst, w.expected, {0, 0, 0, 0}, w.src_x, w.step, w.width});
    // A 16-bit solid key row over three pixels with src_x 0 and step 1.0. The middle source word 0
    // is keyed out, so destination pixel 1 keeps its 7, yet pixel 2 still receives 0x3333 from
    // column 2. A kernel that stopped advancing on a skipped pixel would write 0 or repeat column
    // 1 there.
    out.push_back({"walk: a skipped pixel still steps",
                   16,
                   O,
                   row_solid,
                   key,
                   0,
                   none,
                   {0x1111, 0, 0x3333},
                   {7, 7, 7},
                   {0x1111, 7, 0x3333},
                   {0, 0, 0, 0},
                   0,
                   65536,
                   3});
    // Returned by value into the static in span_examples, so it is built only once.
    return out;
}

} // namespace

// The table is built on the first call and lives for the rest of the program. The test calls this
// at registration to size its Range and again in each test and name function, and all of them
// index into the same vector.
const std::vector<span_example>& span_examples()
{
    // A function-local static, so initialisation happens once and is thread-safe under C++11
    // rules.
    static const std::vector<span_example> table = make_table();
    // The returned reference stays valid for as long as the program runs.
    return table;
}

// Builds the put_mode that both the model (span_run) and call_span read, field for field from the
// example.
ref::put_mode span_example_mode(const span_example& ex)
{
    // Fields not set below keep put_mode's own initial values.
    ref::put_mode m;
    m.depth = ex.depth;
    m.cls = ex.cls;
    m.row = ex.row;
    m.column = ex.column;
    m.alpha = ex.alpha;
    // tint[0] is the intensity; it and the three colour parts are only loaded into blit_state for
    // row_tint at 16 and 32 bits.
    m.tint_intensity = ex.tint[0];
    m.tint_r = ex.tint[1];
    m.tint_g = ex.tint[2];
    m.tint_b = ex.tint[3];
    // Collapses the flag byte to a bool, so any non-zero dst_flag means the destination has an
    // alpha channel.
    m.dst_alpha_channel = ex.dst_flag != 0;
    // Every example gets this table, but call_span installs it only for an 8-bit ghost column; the
    // "through the ghost table" case expects 15 for index 10 onto 20 with it.
    m.ghost_table = ref::mean_ghost_table();
    return m;
}

// Turns the example's operands into the span_row for run_span. Width 0 means one pixel per
// destination word; a negative width means a genuinely empty row.
ref::span_row span_example_row(const span_example& ex)
{
    ref::span_row r;
    // The single-pixel form: the row is as wide as the destination, and src_x, the step and the
    // rest stay as span_row starts them.
    if (ex.width == 0) {
        r.width = (int32_t)ex.dst.size();
        return r;
    }
    // The walk cases and "a skipped pixel still steps" take their 16.16 position and step from the
    // example as given.
    r.src_x = ex.src_x;
    r.src_x_step = ex.src_x_step;
    // Clamps -1 (the "width 0 writes nothing" case) to a real width of 0, which 0 itself could not
    // express.
    r.width = ex.width < 0 ? 0 : ex.width;
    return r;
}

} // namespace examples
