// Worked examples of the tile traversal and of the tile pixel rules. 16-bit
// pixels are RGB565 words, 32-bit pixels px(alpha, red, green, blue).
#include "tile_examples.h"

#include <ctype.h>

namespace examples {

namespace {

using namespace ref;

// Packs one 32-bit pixel with alpha in the top byte, then red, green and blue. For example,
// px(255, 0, 0, 0) is 0xFF000000 and px(0, 200, 50, 0) is 0x00C83200. Each argument must stay
// within 0..255, because nothing masks it and a larger value would spill into the next channel's
// byte.
constexpr uint32_t px(int32_t a, int32_t r, int32_t g, int32_t b)
{
    // Each channel is cast to uint32_t before it is shifted, so alpha 255 shifted by 24 is
    // unsigned arithmetic and never overflows a signed int.
    return (uint32_t)a << 24 | (uint32_t)r << 16 | (uint32_t)g << 8 | (uint32_t)b;
}

// Values for the tile_column field: key is 0 and nokey is 1. tile_example_mode passes the field to
// ref::put_column_of_tile. In the examples, key skips source word 0 and nokey copies it like any
// other word.
constexpr int32_t key = 0, nokey = 1;
// Values for dst_flag. tile_example_mode turns a nonzero value into dst_alpha_channel, so flag
// marks a destination that keeps an alpha channel.
constexpr uint8_t none = 0, flag = 1;

// Describes one source pixel drawn over one destination pixel. one_pixel expands it into a full
// tile_example, so a table entry only has to state the parts that differ between cases.
struct pixel_case {
    const char* name;
    // row is a ref row operation such as row_solid and is dropped to 0 for depth 8. alpha 255
    // selects a class without global alpha; any other value selects the global variant.
    int32_t depth, row, tile_column, alpha;
    uint8_t dst_flag;
    // When true, tile_example_mode picks a source-alpha class instead of opaque or global alpha.
    bool src_alpha_channel;
    // s is the source word and d is the destination word before the draw. want is the whole
    // destination word expected afterwards, alpha byte included.
    uint32_t s, d, want;
    // Tint intensity, then red, green and blue, copied in that order into put_mode. An empty {}
    // zeroes all four.
    int32_t tint[4];
};

// One source pixel over one destination pixel: a 1x1 source filling a 1x1
// rectangle.
tile_example one_pixel(const pixel_case& c)
{
    // Positional aggregate initialisation, so the order must follow tile_example's fields: name
    // through src_alpha_channel, then source width and pixels, destination width and pixels, the
    // wanted pixels, the rectangle and the tint. The source and destination are each one word
    // wide, and the rectangle is value-initialised.
    tile_example e{c.name,
                   c.depth,
                   c.row,
                   c.tile_column,
                   c.alpha,
                   c.dst_flag,
                   c.src_alpha_channel,
                   1,
                   {c.s},
                   1,
                   {c.d},
                   {c.want},
                   ref::tile_rect{},
                   {c.tint[0], c.tint[1], c.tint[2], c.tint[3]}};
    return e;
}

// A 3x2 source: 1..6 at 8 bits, row by row.
const std::vector<uint32_t> six = {1, 2, 3, 4, 5, 6};

// The tile8 entries use depth 8 with row 0. The last two entries show that the key test also
// applies at 16 and 32 bits.
std::vector<tile_example> traversal_examples()
{
    // The rectangle braces read {x, y, width, height, source column, source row}. Example "one row
    // to the wrap": the start is source column 1, row 1, so the first destination row is 5, 6, 4.
    // The second restarts at row 0, column 1, giving 2, 3, 1, and the third is 5, 6, 4 again. In
    // the first entry, the rectangle {1, 1, 2, 2} on a destination 4 wide writes indices 5, 6, 9
    // and 10.
    return {
        // clang-format off
        {"tile8: a 1x1 source fills the rectangle", 8, 0, key, 255, none, false, 1, {7}, 4,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 7, 7, 0, 0, 7, 7, 0}, {1, 1, 2, 2, 0, 0}, {}},
        {"tile8 key: a 1x1 source of 0 leaves the rectangle", 8, 0, key, 255, none, false, 1, {0}, 3,
         {9, 9, 9, 9, 9, 9}, {9, 9, 9, 9, 9, 9}, {0, 0, 3, 2, 0, 0}, {}},
        {"tile8 nokey: 0 is copied", 8, 0, nokey, 255, none, false, 1, {0}, 3, {9, 9, 9}, {0, 0, 9}, {0, 0, 2, 1, 0, 0},
         {}},
        {"tile8: the source repeats in both directions", 8, 0, key, 255, none, false, 3, six, 5,
         std::vector<uint32_t>(15, 0), {1, 2, 3, 1, 2, 4, 5, 6, 4, 5, 1, 2, 3, 1, 2}, {0, 0, 5, 3, 0, 0}, {}},
        {"tile8: start at the last column wraps after one pixel", 8, 0, key, 255, none, false, 3, six, 4,
         std::vector<uint32_t>(8, 0), {3, 1, 2, 3, 6, 4, 5, 6}, {0, 0, 4, 2, 2, 0}, {}},
        {"tile8: one row to the wrap, the next row from row 0 at the start column", 8, 0, key, 255, none, false, 3,
         six, 3, std::vector<uint32_t>(9, 0), {5, 6, 4, 2, 3, 1, 5, 6, 4}, {0, 0, 3, 3, 1, 1}, {}},
        {"tile8: a narrower rectangle keeps the rows below one another", 8, 0, key, 255, none, false, 3, six, 5,
         std::vector<uint32_t>(15, 9), {9, 9, 9, 9, 9, 9, 1, 2, 9, 9, 9, 4, 5, 9, 9}, {1, 1, 2, 2, 0, 0}, {}},
        {"tile8: a rectangle the size of the source reproduces it", 8, 0, key, 255, none, false, 3, six, 3,
         std::vector<uint32_t>(6, 0), six, {0, 0, 3, 2, 0, 0}, {}},
        {"tile16 key: word 0 skipped while the wrap goes on", 16, row_solid, key, 255, none, false, 2, {0x1234, 0},
         3, {0xAAAA, 0xAAAA, 0xAAAA}, {0x1234, 0xAAAA, 0x1234}, {0, 0, 3, 1, 0, 0}, {}},
        {"tile32 key: word 0 skipped, opaque black drawn", 32, row_solid, key, 255, none, false, 2,
         {0, px(255, 0, 0, 0)}, 2, {px(9, 9, 9, 9), px(9, 9, 9, 9)}, {px(9, 9, 9, 9), px(255, 0, 0, 0)},
         {0, 0, 2, 1, 0, 0}, {}},
        // clang-format on
    };
}

// The cases are grouped as opaque, global alpha and source alpha. tile_example_mode derives the
// class from the alpha and src_alpha_channel fields of each entry, so an entry's group follows
// from those two values and not from its position.
std::vector<pixel_case> pixel_cases()
{
    // A trailing {} leaves the tint at zero. The tint cases list intensity first, for example
    // {128, 0, 0, 255} for intensity 128 towards blue.
    return {
        // clang-format off
        {"tile32 solid nokey onto an alpha channel: word 0 as opaque black", 32, row_solid, nokey, 255, flag, false,
         0, px(7, 7, 7, 7), px(255, 0, 0, 0), {}},

        // Opaque modes.
        {"tile16 additive: every channel saturates", 16, row_additive, key, 255, none, false, 0x8410, 0x8410, 0xFFFF,
         {}},
        {"tile16 additive: blue saturates", 16, row_additive, key, 255, none, false, 0x0001, 0x001F, 0x001F, {}},
        {"tile16 subtractive: mid grey over itself", 16, row_subtractive, key, 255, none, false, 0x8410, 0x8410, 0,
         {}},
        {"tile16 subtractive: white over white", 16, row_subtractive, key, 255, none, false, 0xFFFF, 0xFFFF, 0xF7DE,
         {}},
        {"tile32 subtractive: white over white", 32, row_subtractive, key, 255, none, false, 0xFFFFFFFFu,
         0xFFFFFFFFu, 0x00FEFEFEu, {}},
        {"tile16 multiply: white over white", 16, row_multiply, key, 255, none, false, 0xFFFF, 0xFFFF, 0xF7DE, {}},
        {"tile32 multiply: white over white", 32, row_multiply, key, 255, none, false, 0xFFFFFFFFu, 0xFFFFFFFFu,
         0x00FEFEFEu, {}},
        {"tile16 screen nokey: black over black", 16, row_screen, nokey, 255, none, false, 0, 0, 0x0821, {}},
        {"tile32 screen nokey: black over black", 32, row_screen, nokey, 255, none, false, 0, 0, 0x00010101u, {}},
        {"tile16 average: white with black", 16, row_average, key, 255, none, false, 0xFFFF, 0, 0x7BEF, {}},
        {"tile32 average: the destination alpha stays", 32, row_average, key, 255, flag, false, 0xFFFFFFFFu, 0,
         0x007F7F7Fu, {}},
        {"tile16 grayscale: white", 16, row_grayscale, key, 255, none, false, 0xFFFF, 0, 0xFFDF, {}},
        {"tile16 grayscale: 0x0001 vanishes", 16, row_grayscale, key, 255, none, false, 0x0001, 0x1234, 0, {}},
        {"tile32 grayscale: white", 32, row_grayscale, key, 255, none, false, 0x00FFFFFFu, 0, 0x00FFFFFFu, {}},
        {"tile32 grayscale: white onto an alpha channel", 32, row_grayscale, key, 255, flag, false, 0x00FFFFFFu, 0,
         0xFFFFFFFFu, {}},
        {"tile16 gbscale: white", 16, row_gbscale, key, 255, none, false, 0xFFFF, 0, 0x07DF, {}},
        {"tile32 rbscale: white", 32, row_rbscale, key, 255, none, false, 0x00FFFFFFu, 0, 0x00FF00FFu, {}},
        {"tile16 tint nokey 255: black towards white stops one short", 16, row_tint, nokey, 255, none, false, 0,
         0x1234, 0xF7DE, {255, 31, 63, 31}},
        {"tile16 tint 128: white towards black", 16, row_tint, key, 255, none, false, 0xFFFF, 0, 0x7BEF,
         {128, 0, 0, 0}},
        {"tile32 tint 128 onto an alpha channel", 32, row_tint, key, 255, flag, false, 0x00FF8000u, 0, 0xFF7F407Fu,
         {128, 0, 0, 255}},
        {"tile16 tint key: word 0 skipped", 16, row_tint, key, 255, none, false, 0, 0x1234, 0x1234,
         {255, 31, 63, 31}},
        {"tile32 xor: alpha bytes combined", 32, row_xor, key, 255, none, false, 0xC0FFFFFFu, 0x40FFFFFFu,
         0x80000000u, {}},
        {"tile32 xor onto an alpha channel", 32, row_xor, key, 255, flag, false, 0xC0FFFFFFu, 0x40FFFFFFu,
         0xC0000000u, {}},
        {"tile32 and onto an alpha channel", 32, row_and, key, 255, flag, false, 0x12345678u, 0xFFFFFFFFu,
         0xFF345678u, {}},
        {"tile32 invert: opaque black", 32, row_invert, key, 255, none, false, 0xFF000000u, 0, 0x00FFFFFFu, {}},
        {"tile32 invert onto an alpha channel", 32, row_invert, key, 255, flag, false, 0xFF000000u, 0, 0xFFFFFFFFu,
         {}},
        {"tile32 binvert onto an alpha channel", 32, row_binvert, key, 255, flag, false, 0x11223344u, 0,
         0xFF2233BBu, {}},
        {"tile32 rblend", 32, row_rblend, key, 255, none, false, 0x11223344u, 0x55667788u, 0x00663344u, {}},
        {"tile32 rblend onto an alpha channel", 32, row_rblend, key, 255, flag, false, 0x11223344u, 0x55667788u,
         0x55663344u, {}},
        {"tile32 additive", 32, row_additive, key, 255, none, false, 0x80808080u, 0x80808080u, 0x00FFFFFFu, {}},
        {"tile32 additive onto an alpha channel", 32, row_additive, key, 255, flag, false, 0x80808080u,
         0x7F808080u, 0x7FFFFFFFu, {}},

        // Global alpha.
        {"tile16a subtractive 1: red 31 takes one step", 16, row_subtractive, key, 1, none, false, 0x0001, 0xF800,
         0xF000, {}},
        {"tile16a additive 254: mixed at 8 bits", 16, row_additive, key, 254, none, false, 20 << 11, 20 << 11,
         31 << 11, {}},
        {"tile16a grayscale 254: white towards (31, 62, 31)", 16, row_grayscale, key, 254, none, false, 0xFFFF, 0,
         30 << 11 | 61 << 5 | 30, {}},
        {"tile32a solid 128 over opaque", 32, row_solid, key, 128, flag, false, px(0, 200, 50, 0),
         px(255, 100, 100, 100), px(255, 150, 75, 50), {}},
        {"tile32a solid 128 over alpha 128", 32, row_solid, key, 128, flag, false, px(0, 200, 50, 0),
         px(128, 100, 100, 100), px(191, 166, 66, 33), {}},
        {"tile32a solid 128 plain", 32, row_solid, key, 128, none, false, px(0, 200, 50, 0), px(255, 100, 100, 100),
         px(0, 150, 75, 50), {}},
        {"tile32a solid 100 onto alpha 0: source alpha OR global alpha", 32, row_solid, key, 100, flag, false,
         px(127, 16, 32, 48), px(0, 1, 2, 3), px(127, 16, 32, 48), {}},
        {"tile32a invert 100 onto alpha 0", 32, row_invert, key, 100, flag, false, px(127, 16, 32, 48),
         px(0, 1, 2, 3), px(100, 239, 223, 207), {}},
        {"tile32a grayscale 100 onto alpha 0", 32, row_grayscale, key, 100, flag, false, px(0, 255, 255, 255),
         px(0, 1, 2, 3), px(100, 255, 255, 255), {}},
        {"tile32a solid 0 over alpha 128 erodes", 32, row_solid, key, 0, flag, false, px(0, 1, 2, 3),
         px(128, 100, 100, 100), px(128, 99, 99, 99), {}},
        {"tile32a orblend: word 0 keeps a plain alpha byte", 32, row_or, nokey, 128, none, false, 0,
         px(77, 1, 2, 3), px(77, 1, 2, 3), {}},
        {"tile32a orblend: other words clear it", 32, row_or, key, 128, none, false, px(0, 0, 0, 1),
         px(77, 1, 2, 3), px(0, 1, 2, 3), {}},

        // Source alpha.
        {"tile32p additive alpha 128", 32, row_additive, key, 255, none, true, px(128, 255, 255, 255),
         px(0, 34, 51, 68), px(0, 144, 153, 161), {}},
        {"tile32p additive alpha 255", 32, row_additive, key, 255, none, true, px(255, 16, 32, 48),
         px(0, 34, 51, 68), px(0, 50, 83, 116), {}},
        {"tile32p solid composite", 32, row_solid, key, 255, flag, true, px(128, 200, 100, 50), px(128, 10, 20, 30),
         px(191, 136, 73, 42), {}},
        {"tile32p solid onto alpha 0: the source word", 32, row_solid, key, 255, flag, true, px(128, 200, 100, 50),
         px(0, 10, 20, 30), px(128, 200, 100, 50), {}},
        {"tile32p additive 255 onto an alpha channel: one short", 32, row_additive, key, 255, flag, true,
         px(255, 0x80, 0x80, 0x80), px(9, 0, 0, 0), px(9, 0x7F, 0x7F, 0x7F), {}},
        {"tile32p additive: destination alpha 0 kept", 32, row_additive, key, 255, flag, true, px(255, 1, 1, 1),
         px(0, 0, 0, 0), px(0, 0, 0, 0), {}},
        {"tile32p invert alpha 1 onto alpha 0", 32, row_invert, key, 255, flag, true, px(1, 0, 255, 0), 0,
         px(1, 255, 0, 255), {}},
        {"tile32p rscale opaque", 32, row_rscale, key, 255, none, true, px(255, 255, 255, 255), px(0, 9, 9, 9),
         px(0, 255, 0, 0), {}},
        {"tile32p orblend opaque: alpha 255", 32, row_or, key, 255, none, true, px(255, 1, 2, 4),
         px(0, 16, 32, 64), px(255, 17, 34, 68), {}},
        {"tile32p: alpha 0 never drawn", 32, row_invert, key, 255, none, true, px(0, 255, 255, 255),
         px(9, 9, 9, 9), px(9, 9, 9, 9), {}},
        {"tile32pa solid 0 onto alpha 0: colour with alpha 0", 32, row_solid, key, 0, flag, true, px(200, 1, 2, 3),
         px(0, 9, 9, 9), px(0, 1, 2, 3), {}},
        {"tile32pa solid 0 over alpha 128 erodes", 32, row_solid, key, 0, flag, true, px(200, 1, 2, 3),
         px(128, 100, 100, 100), px(128, 99, 99, 99), {}},
        {"tile32pa solid 0 over alpha 1", 32, row_solid, key, 0, flag, true, px(200, 1, 2, 3),
         px(1, 100, 100, 100), px(1, 0, 0, 0), {}},
        {"tile32pa solid 0 plain: nothing drawn", 32, row_solid, key, 0, none, true, px(200, 1, 2, 3),
         px(9, 9, 9, 9), px(9, 9, 9, 9), {}},
        {"tile32pa additive 0: nothing drawn", 32, row_additive, key, 0, flag, true, px(255, 1, 2, 3),
         px(128, 9, 9, 9), px(128, 9, 9, 9), {}},
        // clang-format on
    };
}

// The examples of the MMX tile kernels. Those without a stated difference
// hold for the plain kernels and the model too, so most of them are about
// the groups: a row of five pixels from a source five wide is one group of
// four and one single pixel, and each pixel must come out the same.
struct mmx_case {
    // A name in the same style as the pixel cases.
    const char* name;
    int32_t depth, row, tile_column, alpha;
    uint8_t dst_flag;
    // One source word, one destination word and the expected result. group_and_single repeats each
    // of them five times.
    uint32_t s, d, want;
    int32_t tint[4];
    // When true, the MMX kernel's result for this case is stated to differ. Entries that leave it
    // out are value-initialised to false by aggregate initialisation.
    bool stated_difference;
};

// Turns an mmx_case into a row of five identical pixels with the rectangle {0, 0, 5, 1, 0, 0}. The
// five pixels form one group of four and one single pixel. Every wanted word is the same, so the
// example fails if the group path and the single path disagree on any pixel.
tile_example group_and_single(const mmx_case& c)
{
    // Source alpha is always false here, so every mmx_case uses the opaque or global-alpha class.
    // The source and destination are both five words wide and one row high.
    tile_example e{c.name,
                   c.depth,
                   c.row,
                   c.tile_column,
                   c.alpha,
                   c.dst_flag,
                   false,
                   5,
                   std::vector<uint32_t>(5, c.s),
                   5,
                   std::vector<uint32_t>(5, c.d),
                   std::vector<uint32_t>(5, c.want),
                   ref::tile_rect{0, 0, 5, 1, 0, 0},
                   {c.tint[0], c.tint[1], c.tint[2], c.tint[3]}};
    // mmx_stated_difference is set after construction instead of in the brace list, which keeps
    // this list in the same positional form as one_pixel.
    e.mmx_stated_difference = c.stated_difference;
    return e;
}

// A 16-wide source of 1..16 (16 bits) for the walks of one row.
std::vector<uint32_t> counting(int32_t n)
{
    // Builds the words 1..n in order. If n is 0 or negative, the loop never runs and the vector is
    // empty.
    std::vector<uint32_t> v;
    for (int32_t i = 1; i <= n; ++i)
        v.push_back((uint32_t)i);
    return v;
}

// Collects the hand-written row walks first and then the per-pixel cases from the cases array.
// Within each part, the table keeps the order in which the entries are written.
std::vector<tile_example> mmx_examples()
{
    // Built once here and shared by the first two entries, which walk a single row of a source 16
    // wide.
    const std::vector<uint32_t> sixteen = counting(16);
    // Example "a source six wide from column 3": the rectangle starts at source column 3, so the
    // row begins 4, 5, 6, wraps to 1 and then repeats every six pixels. In the entries with a
    // rectangle narrower than the destination, the trailing 0xEEEE or 0xEEEEEEEE words must stay
    // untouched, showing that nothing is written past the rectangle's right edge.
    std::vector<tile_example> all = {
        // clang-format off
        {"mmx tile16: five pixels, one group and one single, nothing right of them", 16, row_solid, nokey, 255, none,
         false, 16, sixteen, 7, std::vector<uint32_t>(7, 0xEEEE), {1, 2, 3, 4, 5, 0xEEEE, 0xEEEE},
         {0, 0, 5, 1, 0, 0}, {}},
        {"mmx tile16: seven pixels, one group and three singles", 16, row_solid, key, 255, none, false, 16, sixteen,
         8, std::vector<uint32_t>(8, 0xEEEE), {1, 2, 3, 4, 5, 6, 7, 0xEEEE}, {0, 0, 7, 1, 0, 0}, {}},
        {"mmx tile8: a source four wide repeats five times in single steps", 8, 0, nokey, 255, none, false, 4,
         {1, 2, 3, 4}, 20, std::vector<uint32_t>(20, 0),
         {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}, {0, 0, 20, 1, 0, 0}, {}},
        {"mmx tile16: a source six wide from column 3 wraps after three singles", 16, row_solid, nokey, 255, none,
         false, 6, counting(6), 15, std::vector<uint32_t>(15, 0), {4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6},
         {0, 0, 15, 1, 3, 0}, {}},
        {"mmx tile16 solid: keyed lanes keep the target", 16, row_solid, key, 255, none, false, 4,
         {0, 0x1234, 0, 0xFFFF}, 4, {0x5555, 0x5555, 0x5555, 0x5555}, {0x5555, 0x1234, 0x5555, 0xFFFF},
         {0, 0, 4, 1, 0, 0}, {}},
        {"mmx tile16a solid 128: keyed lanes keep the target, the others mix", 16, row_solid, key, 128, none, false,
         4, {0, 0xFFFF, 0, 0x1234}, 4, {0x4208, 0x4208, 0x4208, 0x4208}, {0x4208, 0x9CF3, 0x4208, 0x2A0E},
         {0, 0, 4, 1, 0, 0}, {}},
        {"mmx tile32: six pixels, one group and two singles, nothing right of them", 32, row_solid, nokey, 255, none,
         false, 12, counting(12), 8, std::vector<uint32_t>(8, 0xEEEEEEEEu),
         {1, 2, 3, 4, 5, 6, 0xEEEEEEEEu, 0xEEEEEEEEu}, {0, 0, 6, 1, 0, 0}, {}},
        {"mmx tile32a rblend 128: five pixels alike", 32, row_rblend, nokey, 128, none, false, 5,
         std::vector<uint32_t>(5, 0x00112233u), 5, std::vector<uint32_t>(5, 0x00AABBCCu),
         std::vector<uint32_t>(5, 0x00AA6E7Fu), {0, 0, 5, 1, 0, 0}, {}},
        // clang-format on
    };
    // Each entry has the form {name, depth, row, tile column, alpha, dst flag, s, d, want, tint},
    // optionally followed by true for a stated difference. There is no source-alpha field, because
    // group_and_single always supplies false.
    const mmx_case cases[] = {
        // clang-format off
        // Opaque 16 bits.
        {"mmx tile16 additive: source 0 leaves the target", 16, row_additive, key, 255, none, 0, 0x1234, 0x1234, {}},
        {"mmx tile16 subtractive: white on white", 16, row_subtractive, key, 255, none, 0xFFFF, 0xFFFF, 0xF7DE, {}},
        {"mmx tile16 tint nokey 255 towards white", 16, row_tint, nokey, 255, none, 0, 0, 0xF7DE, {255, 31, 63, 31}},
        // 16 bits with global alpha.
        {"mmx tile16a solid nokey 0: the target stays", 16, row_solid, nokey, 0, none, 0x1234, 0xABCD, 0xABCD, {}},
        {"mmx tile16a solid nokey 1: a step down", 16, row_solid, nokey, 1, none, 0x0001, 0xFFFF, 0xF7DE, {}},
        {"mmx tile16a solid nokey 1: no step up", 16, row_solid, nokey, 1, none, 0xFFFF, 0, 0, {}},
        {"mmx tile16a additive 254: red 20 and 20 at 8 bits", 16, row_additive, key, 254, none, 20 << 11, 20 << 11,
         0xF800, {}},
        {"mmx tile16a additive 254: source 0", 16, row_additive, key, 254, none, 0, 0x1234, 0x1234, {}},
        {"mmx tile16a subtractive 254: white on white", 16, row_subtractive, key, 254, none, 0xFFFF, 0xFFFF, 0xF7DE,
         {}},
        {"mmx tile16a screen nokey 254: black on black stays", 16, row_screen, nokey, 254, none, 0, 0, 0, {}},
        {"mmx tile16a grayscale nokey 254: white on black", 16, row_grayscale, nokey, 254, none, 0xFFFF, 0, 0xF7BE,
         {}},
        {"mmx tile16a invert nokey 254: black on black", 16, row_invert, nokey, 254, none, 0, 0, 0xF7DE, {}},
        {"mmx tile16a invert key 254: black skipped", 16, row_invert, key, 254, none, 0, 0, 0, {}},
        {"mmx tile16a tint nokey 254 at full intensity", 16, row_tint, nokey, 254, none, 0, 0, 0xEFBD,
         {255, 31, 63, 31}},
        {"mmx tile16a rblend 200: red stays the target's", 16, row_rblend, key, 200, none, 0xFFFF, 0x8000, 0x8638,
         {}},
        // Opaque 32 bits.
        {"mmx tile32 solid nokey onto an alpha channel: 0 as opaque black", 32, row_solid, nokey, 255, flag, 0,
         0x12345678u, 0xFF000000u, {}},
        {"mmx tile32 additive nokey", 32, row_additive, nokey, 255, none, 0x80808080u, 0x80808080u, 0x00FFFFFFu, {}},
        {"mmx tile32 additive nokey onto an alpha channel", 32, row_additive, nokey, 255, flag, 0x80808080u,
         0x7F808080u, 0x7FFFFFFFu, {}},
        {"mmx tile32 screen nokey: black on black", 32, row_screen, nokey, 255, none, 0, 0, 0x00010101u, {}},
        {"mmx tile32 screen nokey onto an alpha channel", 32, row_screen, nokey, 255, flag, 0, 0x80000000u,
         0x80010101u, {}},
        {"mmx tile32 and onto an alpha channel", 32, row_and, nokey, 255, flag, 0x12345678u, 0xFFFFFFFFu,
         0xFF345678u, {}},
        {"mmx tile32 and key: source 0 skipped", 32, row_and, key, 255, flag, 0, 0x11223344u, 0x11223344u, {}},
        {"mmx tile32 or onto an alpha channel", 32, row_or, key, 255, flag, 0x0F000001u, 0x30000010u, 0x3F000011u,
         {}},
        {"mmx tile32 xor", 32, row_xor, key, 255, none, 0xC0FFFFFFu, 0x40FFFFFFu, 0x80000000u, {}},
        {"mmx tile32 xor onto an alpha channel", 32, row_xor, key, 255, flag, 0xC0FFFFFFu, 0x40FFFFFFu, 0xC0000000u,
         {}},
        {"mmx tile32 rinvert nokey", 32, row_rinvert, nokey, 255, none, 0xAB112233u, 0, 0x00EE2233u, {}},
        {"mmx tile32 invert nokey: opaque black", 32, row_invert, nokey, 255, none, 0xFF000000u, 0, 0x00FFFFFFu, {}},
        {"mmx tile32 grayscale nokey: white", 32, row_grayscale, nokey, 255, none, 0x00FFFFFFu, 0, 0x00FFFFFFu, {}},
        {"mmx tile32 tint nokey 255 towards green", 32, row_tint, nokey, 255, none, 0, 0, 0x0000FE00u,
         {255, 0, 255, 0}},
        {"mmx tile32 tint nokey 128: no channel reaches its neighbour", 32, row_tint, nokey, 255, none, 0x00FF8000u,
         0, 0x007F407Fu, {128, 0, 0, 255}},
        // 32 bits with global alpha.
        {"mmx tile32a rscale nokey 0: the target alpha byte written back", 32, row_rscale, nokey, 0, none,
         0x00FFFFFFu, 0x33000000u, 0x33000000u, {}, true},
        {"mmx tile32a additive nokey 0: alpha byte 0", 32, row_additive, nokey, 0, none, 0x00FFFFFFu, 0x33445566u,
         0x00445566u, {}},
        {"mmx tile32a solid nokey 0 onto an alpha channel: unchanged", 32, row_solid, nokey, 0, flag, 0xFFFFFFFFu,
         0x33445566u, 0x33445566u, {}, true},
        {"mmx tile32a and nokey 0 onto an alpha channel: unchanged", 32, row_and, nokey, 0, flag, 0x00000000u,
         0x33445566u, 0x33445566u, {}},
        {"mmx tile32a solid nokey 128: black on white", 32, row_solid, nokey, 128, none, 0, 0x00FFFFFFu, 0x007F7F7Fu,
         {}},
        {"mmx tile32a solid nokey 128: white on black", 32, row_solid, nokey, 128, none, 0x00FFFFFFu, 0, 0x007F7F7Fu,
         {}},
        {"mmx tile32a solid nokey 128 onto an alpha channel: mixed, target alpha", 32, row_solid, nokey, 128, flag,
         0xFF102030u, 0x80FFFFFFu, 0x80878F97u, {}, true},
        {"mmx tile32a grayscale nokey 254: the target alpha byte written back", 32, row_grayscale, nokey, 254, none,
         0x00FFFFFFu, 0x7F000000u, 0x7FFDFDFDu, {}, true},
        {"mmx tile32a multiply nokey 128", 32, row_multiply, nokey, 128, none, 0x00808080u, 0x00FFFFFFu, 0x00BFBFBFu,
         {}},
        {"mmx tile32a subtractive nokey 254", 32, row_subtractive, nokey, 254, none, 0x00202020u, 0x00101010u, 0, {}},
        {"mmx tile32a average nokey 254", 32, row_average, nokey, 254, none, 0x00FF0001u, 0, 0x007E0000u, {}},
        {"mmx tile32a screen nokey 254", 32, row_screen, nokey, 254, none, 0x00808080u, 0x00808080u, 0x00BFBFBFu, {}},
        {"mmx tile32a and nokey 200 onto an alpha channel", 32, row_and, nokey, 200, flag, 0x000F0F0Fu, 0x80FFFFFFu,
         0x80434343u, {}},
        {"mmx tile32a additive nokey 100 onto an alpha channel", 32, row_additive, nokey, 100, flag, 0x00808080u,
         0x7F808080u, 0x7FB1B1B1u, {}},
        {"mmx tile32a tint nokey 128 towards white", 32, row_tint, nokey, 128, none, 0, 0x00FFFFFFu, 0x00FEFEFEu,
         {255, 255, 255, 255}},
        {"mmx tile32a tint nokey 254 towards blue", 32, row_tint, nokey, 254, none, 0x00FF8000u, 0, 0x007E3F7Eu,
         {128, 0, 0, 255}},
        {"mmx tile32a invert nokey 100 onto alpha 0", 32, row_invert, nokey, 100, flag, 0x7F102030u, 0, 0x64EFDFCFu,
         {}},
        // clang-format on
    };
    // Appended after the eight explicit entries, so the indices of those entries do not depend on
    // this array.
    for (const mmx_case& c : cases)
        all.push_back(group_and_single(c));
    return all;
}

} // namespace

// The table is built on the first call and then returned by reference for the rest of the run.
// Callers index it, so its order is fixed: the ten traversal examples first, then one entry for
// each pixel case.
const std::vector<tile_example>& tile_examples()
{
    // A function-local static initialised by an immediately invoked lambda. C++ runs that
    // initialisation exactly once, even when the first calls arrive from several threads.
    static const std::vector<tile_example> table = [] {
        std::vector<tile_example> all = traversal_examples();
        // pixel_cases() returns a temporary vector that lives until the end of this loop. Each
        // case is expanded by one_pixel and appended after the traversal examples.
        for (const pixel_case& c : pixel_cases())
            all.push_back(one_pixel(c));
        return all;
    }();
    return table;
}

// Kept separate from tile_examples(), so tile_example_test_name indices count only the
// tile_examples() table.
const std::vector<tile_example>& mmx_tile_examples()
{
    static const std::vector<tile_example> table = mmx_examples();
    return table;
}

// Wraps a flat, row-major list of words as a picture of the given width, with height = size /
// width. For example, six with width 3 gives height 2. The width must be positive, and any words
// beyond a whole number of rows are ignored when the height is counted, although p.px still holds
// them all.
ref::picture example_picture(int32_t width, const std::vector<uint32_t>& px)
{
    ref::picture p;
    p.width = width;
    p.height = (int32_t)px.size() / width;
    p.px = px;
    return p;
}

// Maps an example onto the ref put mode that draws it. The class follows from two fields. Source
// alpha with alpha 255 gives source_alpha, and other alpha values give source_alpha_global.
// Without source alpha, 255 gives opaque and anything else gives global_alpha. For example,
// "tile32a solid 128" becomes global_alpha with row_solid.
ref::put_mode tile_example_mode(const tile_example& ex)
{
    ref::put_mode m;
    m.depth = ex.depth;
    if (ex.src_alpha_channel)
        m.cls = ex.alpha == 255 ? ref::source_alpha : ref::source_alpha_global;
    else
        m.cls = ex.alpha == 255 ? ref::opaque : ref::global_alpha;
    // Depth 8 always uses row 0, whatever the example holds, so an 8-bit example's row field has
    // no effect.
    m.row = ex.depth == 8 ? 0 : ex.row;
    // The key or nokey value is handed to ref::put_column_of_tile, which chooses the column rule
    // for the tile.
    m.column = ref::put_column_of_tile(ex.tile_column);
    // The alpha is kept even for the 255 classes, so the put mode carries the same value that
    // chose the class.
    m.alpha = ex.alpha;
    // tint[0] is the intensity and tint[1..3] are red, green and blue, matching the order used in
    // the case tables.
    m.tint_intensity = ex.tint[0];
    m.tint_r = ex.tint[1];
    m.tint_g = ex.tint[2];
    m.tint_b = ex.tint[3];
    // Any nonzero dst_flag counts, so flag (1) turns the destination alpha channel on and none (0)
    // leaves it off.
    m.dst_alpha_channel = ex.dst_flag != 0;
    return m;
}

// Builds a test name from the index and the example's name, with every character that is not a
// letter or digit replaced by '_'. For example, index 0, "tile8: a 1x1 source fills the
// rectangle", becomes "0_tile8__a_1x1_source_fills_the_rectangle". The index must be below
// tile_examples().size(), because operator[] does not check it.
std::string tile_example_test_name(size_t i)
{
    // The index prefix keeps names unique even if two examples share a name once their punctuation
    // is replaced.
    std::string name = std::to_string(i) + "_";
    // The char is cast to unsigned char before isalnum, because passing a negative char value to
    // isalnum is undefined behaviour.
    for (const char* p = tile_examples()[i].name; *p != '\0'; ++p)
        name += isalnum((unsigned char)*p) ? *p : '_';
    return name;
}

} // namespace examples
