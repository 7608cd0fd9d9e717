// The worked examples of the put kernels' pixel formulas. 16-bit pixels are
// written as c(r, g, b) channel triples where the rules speak in channels;
// 32-bit pixels as 0xAARRGGBB. 8-bit ghost examples use the harness's ghost
// table (the mean of the two indexes).
#include "worked_examples.h"

#include <ctype.h>
#include <stdio.h>

namespace examples {

namespace {

using namespace ref;

// Packs a 5-6-5 word: red goes into the top five bits, green into the middle six and blue into the
// low five. For example, c(16, 32, 16) = 0x8000 | 0x400 | 0x10 = 0x8410, the mid grey the table
// also writes in hex. Likewise c(15, 31, 15) = 0x7BEF, c(30, 62, 30) = 0xF7DE and c(7, 15, 7) =
// 0x39E7, so a hex expectation and a triple elsewhere in the table can name the same word. Being
// constexpr, the function can sit inside the table's braced rows.
constexpr uint32_t c(int32_t r, int32_t g, int32_t b)
{
    // Nothing is masked, so a channel past its top spills into the next field: c(0, 64, 0) gives
    // 0x0800, the word for red 1. Callers therefore keep red and blue within 0..31 and green
    // within 0..63.
    return (uint32_t)(r << 11 | g << 5 | b);
}

// All sixteen bits are set, equal to c(31, 63, 31). The table uses it for 16-bit words; in a
// 32-bit row the same value would read as 0x0000FFFF, which is green and blue only.
constexpr uint32_t white = 0xFFFF;

// A row of five equal words: a group of four (vectors in render mode 2) and
// a single pixel.
std::vector<uint32_t> five(uint32_t v)
{
    // Five pixels form one group of four and a single trailing pixel, so one row runs both the
    // grouped path and the one-pixel tail on the same value. The 32-bit render-mode-2 rows near
    // the end of the table use it for source, destination and expected alike.
    return std::vector<uint32_t>(5, v);
}

// Fifteen pixels of a mirrored 32-bit row (a group of eight, one of four and
// three single pixels): destination pixel i keeps its alpha byte 17 i over
// blue 16, the source gives blue 2 (15 - i) from the right, and alpha 128
// adds half of it.
std::vector<uint32_t> fifteen(uint32_t (*word)(int32_t))
{
    // Pixel i of the returned row is word(i), stored left to right for i from 0 to 14.
    std::vector<uint32_t> row;
    // Fifteen is 8 + 4 + 3, so a walk through the row meets a group of eight, a group of four and
    // three single pixels.
    for (int32_t i = 0; i < 15; ++i)
        row.push_back(word(i));
    return row;
}
// Source pixel i carries blue 2 (i + 1), from 2 at the left to 30 at the right, with alpha, red
// and green all 0. Since no pixel is the word 0, the key never skips one. Mirrored, destination
// pixel i reads source pixel 14 - i, which has blue 2 (15 - i): blue 30 lands on pixel 0 and blue
// 2 on pixel 14.
std::vector<uint32_t> mirrored_blue_source()
{
    // The lambda captures nothing, so it converts to the plain function pointer that fifteen
    // takes.
    return fifteen([](int32_t i) { return (uint32_t)(2 * (i + 1)); });
}
// Destination pixel i has alpha byte 17 i, blue 16, and red and green 0. Since 17 * 14 = 238,
// every alpha byte stays below 256 and the shift by 24 never carries out of the word. Each pixel
// also has a different alpha byte, so an alpha byte taken from the wrong pixel shows up in the
// comparison.
std::vector<uint32_t> alpha_channel_blue_16()
{
    return fifteen([](int32_t i) { return (uint32_t)(17 * i) << 24 | 0x10u; });
}
// Expected pixel i keeps the destination's alpha byte 17 i and has blue 16 + (2 (15 - i)) / 2 = 31
// - i. That gives 31 at pixel 0 (16 plus half of 30) down to 17 at pixel 14 (16 plus half of 2);
// red and green stay 0.
std::vector<uint32_t> alpha_channel_half_added()
{
    return fifteen([](int32_t i) { return (uint32_t)(17 * i) << 24 | (uint32_t)(31 - i); });
}
// These are the column values each example stores and example_mode copies into put_mode.column;
// the row_ values beside them in the table come from namespace ref. Going by the table's rows, key
// leaves a source word 0 transparent and nokey draws it. key_h is the mirrored column: the 8-bit
// mirrored row expects its five pixels reversed, and example_rect starts such a row at its last
// source column.
constexpr int32_t key = 0, key_h = 1, ghost = 4, nokey = 8;
// These are destination flag bytes. example_mode only tests for non-zero, so the rows using 0x80
// and 0xFF expect the same words as the matching flag rows. Of the values the table uses, only
// none leaves the destination without an alpha channel.
constexpr uint8_t none = 0, flag = 1;

// Each braced row gives the name, depth, row, column, alpha and destination flag, then the source,
// destination and expected pixel lists, which line up pixel for pixel; a tint follows where the
// mode uses one. Rows with an empty source list and trailing numbers use their destination as
// their own source. In the 16-bit subtractive "one right" row, each pixel reads the one just
// written to its left, so the words fall (30, 62, 30), (29, 61, 29), (28, 60, 28), one step per
// pixel.
std::vector<worked_example> make_table()
{
    // Row order matters: example_test_name puts the index in front of each name, so inserting a
    // row renames the tests of every later row. The 32-bit alpha examples that worked_examples
    // appends take the indexes after the last row here.
    return {
        // clang-format off
        // 8-bit put kernels.
        {"8-bit key: index 0 is transparent", 8, 0, key, 255, none, {0}, {77}, {77}},
        {"8-bit key: other indexes are copied", 8, 0, key, 255, none, {1}, {77}, {1}},
        {"8-bit ghost: index 0 stays transparent", 8, 0, ghost, 255, none, {0}, {77}, {77}},
        {"8-bit ghost: through the ghost table", 8, 0, ghost, 255, none, {10}, {20}, {15}},
        {"8-bit nokey: index 0 is copied", 8, 0, nokey, 255, none, {0}, {77}, {0}},
        {"8-bit mirrored: the row is reversed", 8, 0, key_h, 255, none, {1, 2, 3, 4, 5}, {9, 9, 9, 9, 9},
         {5, 4, 3, 2, 1}},

        // 16-bit fx_solid.
        {"16 solid key: word 0 is transparent", 16, row_solid, key, 255, none, {0}, {0x1234}, {0x1234}},
        {"16 solid key: near-black 0x0001 is drawn", 16, row_solid, key, 255, none, {0x0001}, {white}, {0x0001}},
        {"16 solid ghost: white over black", 16, row_solid, ghost, 255, none, {white}, {0}, {0x7BEF}},
        {"16 solid nokey: word 0 is drawn", 16, row_solid, nokey, 255, none, {0}, {0x1234}, {0}},

        // 32-bit fx_solid.
        {"32 solid key: word 0 is transparent", 32, row_solid, key, 255, none, {0}, {0xAA123456}, {0xAA123456}},
        {"32 solid key: opaque black is drawn", 32, row_solid, key, 255, none, {0xFF000000}, {0x00FFFFFF},
         {0xFF000000}},
        {"32 solid key onto alpha channel: alpha 255", 32, row_solid, key, 255, flag, {0x00123456}, {0x11000000},
         {0xFF123456}},
        {"32 solid nokey onto alpha channel: alpha 255", 32, row_solid, nokey, 255, flag, {0}, {0x11223344},
         {0xFF000000}},
        {"32 ghost: white alpha 0 over word 0", 32, row_solid, ghost, 255, none, {0x00FFFFFF}, {0}, {0x007F7F7F}},
        {"32 ghost alpha channel: over alpha 0", 32, row_solid, ghost, 255, flag, {0x00112233}, {0x00FFFFFF},
         {0x80112233}},
        {"32 ghost alpha channel: white over opaque white", 32, row_solid, ghost, 255, flag, {0x00FFFFFF},
         {0xFFFFFFFF}, {0xFFFEFEFE}},
        {"32 ghost alpha channel: red over blue of alpha 128", 32, row_solid, ghost, 255, flag, {0x00FF0000},
         {0x800000FF}, {0xBFA90055}},

        // 16-bit additive, average, multiply.
        {"16 additive: white over any colour", 16, row_additive, key, 255, none, {white}, {0x1234}, {white}},
        {"16 additive nokey: source 0 keeps the destination", 16, row_additive, nokey, 255, none, {0}, {0x1234},
         {0x1234}},
        {"16a additive 254: red over 0x8000 saturates at 8 bits", 16, row_additive, key, 254, none, {0xF800},
         {0x8000}, {0xF800}},
        {"16a additive 254: red over black", 16, row_additive, key, 254, none, {0xF800}, {0}, {0xF000}},
        {"16 average: white over black", 16, row_average, key, 255, none, {white}, {0}, {0x7BEF}},
        {"16 average: (1,1,1) over black", 16, row_average, key, 255, none, {0x0821}, {0}, {0}},
        {"16a average 128: white over black", 16, row_average, key, 128, none, {white}, {0}, {0x39E7}},
        {"16 multiply: white over white", 16, row_multiply, key, 255, none, {white}, {white}, {0xF7DE}},
        {"16 multiply: white over mid grey", 16, row_multiply, key, 255, none, {white}, {0x8410}, {0x7BEF}},
        {"16 multiply nokey: black over anything", 16, row_multiply, nokey, 255, none, {0}, {0x5A5A}, {0}},

        // 16-bit translucent solid and and-blend.
        {"16a solid 0: destination kept", 16, row_solid, key, 0, none, {white}, {0x1234}, {0x1234}},
        {"16a solid 1 nokey: black over white", 16, row_solid, nokey, 1, none, {0}, {white}, {0xF7DE}},
        {"16a solid 1: white over black", 16, row_solid, key, 1, none, {white}, {0}, {0}},
        {"16a solid 254: white over black", 16, row_solid, key, 254, none, {white}, {0}, {0xF7DE}},
        {"16 and: 0xF81F over white", 16, row_and, key, 255, none, {0xF81F}, {white}, {0xF81F}},
        {"16 and nokey: source 0 clears", 16, row_and, nokey, 255, none, {0}, {white}, {0}},
        {"16 and key: source 0 skipped", 16, row_and, key, 255, none, {0}, {white}, {white}},
        {"16a and 128 nokey: 0 over white", 16, row_and, nokey, 128, none, {0}, {white}, {0x7BEF}},

        // 16-bit bblend, gblend, gbblend.
        {"16 bblend: 0xF81F over 0x07E0", 16, row_bblend, key, 255, none, {0xF81F}, {0x07E0}, {0xF800}},
        {"16 gblend: 0xF81F over 0x07E0", 16, row_gblend, key, 255, none, {0xF81F}, {0x07E0}, {white}},
        {"16 gbblend: 0xF81F over 0x07E0", 16, row_gbblend, key, 255, none, {0xF81F}, {0x07E0}, {0xFFE0}},
        {"16 bblend nokey: 0 over white", 16, row_bblend, nokey, 255, none, {0}, {white}, {0x001F}},
        {"16 bblend key: 0 over white", 16, row_bblend, key, 255, none, {0}, {white}, {white}},

        // 16-bit invert, ginvert, binvert, gbinvert.
        {"16 invert nokey: 0 gives the mask", 16, row_invert, nokey, 255, none, {0}, {0x1234}, {white}},
        {"16 ginvert nokey: 0 gives the mask", 16, row_ginvert, nokey, 255, none, {0}, {0x1234}, {0x07E0}},
        {"16 binvert nokey: 0 gives the mask", 16, row_binvert, nokey, 255, none, {0}, {0x1234}, {0x001F}},
        {"16 gbinvert nokey: 0 gives the mask", 16, row_gbinvert, nokey, 255, none, {0}, {0x1234}, {0x07FF}},
        {"16 invert key: source 0 skipped", 16, row_invert, key, 255, none, {0}, {0x1234}, {0x1234}},
        {"16 invert key: the mask gives 0, written", 16, row_invert, key, 255, none, {white}, {0x1234}, {0}},
        {"16 gbinvert key: the mask gives 0, written", 16, row_gbinvert, key, 255, none, {0x07FF}, {0x1234}, {0}},
        {"16 invert: 0x1234", 16, row_invert, key, 255, none, {0x1234}, {0}, {0xEDCB}},
        {"16 ginvert: 0x1234", 16, row_ginvert, key, 255, none, {0x1234}, {0}, {0x15D4}},
        {"16 binvert: 0x1234", 16, row_binvert, key, 255, none, {0x1234}, {0}, {0x122B}},
        {"16 gbinvert: 0x1234", 16, row_gbinvert, key, 255, none, {0x1234}, {0}, {0x15CB}},
        {"16a binvert 128: red over black", 16, row_binvert, key, 128, none, {c(31, 0, 0)}, {0}, {c(15, 0, 15)}},
        {"16a invert nokey 128: black over black", 16, row_invert, nokey, 128, none, {0}, {0}, {c(15, 31, 15)}},
        {"16a invert nokey 254: black over black", 16, row_invert, nokey, 254, none, {0}, {0}, {c(30, 62, 30)}},
        {"16a invert nokey 1: black over black", 16, row_invert, nokey, 1, none, {0}, {0}, {0}},
        {"16a invert 1: white over white", 16, row_invert, key, 1, none, {white}, {white}, {c(30, 62, 30)}},
        {"16a invert 0: destination kept", 16, row_invert, key, 0, none, {0x1234}, {0x4321}, {0x4321}},

        // 16-bit grayscale, gscale, bscale, gbscale.
        {"16 grayscale: white", 16, row_grayscale, key, 255, none, {white}, {0}, {c(31, 62, 31)}},
        {"16 grayscale: red", 16, row_grayscale, key, 255, none, {c(31, 0, 0)}, {0}, {c(9, 18, 9)}},
        {"16 grayscale: green", 16, row_grayscale, key, 255, none, {c(0, 63, 0)}, {0}, {c(18, 37, 18)}},
        {"16 grayscale: blue", 16, row_grayscale, key, 255, none, {c(0, 0, 31)}, {0}, {c(3, 7, 3)}},
        {"16 grayscale: mid grey", 16, row_grayscale, key, 255, none, {c(16, 32, 16)}, {0}, {c(15, 31, 15)}},
        {"16 grayscale: 0x0001 vanishes", 16, row_grayscale, key, 255, none, {0x0001}, {white}, {0}},
        {"16 gscale: 0x0020 vanishes", 16, row_gscale, key, 255, none, {0x0020}, {white}, {0}},
        {"16 gbscale: 0x0800 vanishes", 16, row_gbscale, key, 255, none, {0x0800}, {white}, {0}},
        {"16 bscale nokey: source 0", 16, row_bscale, nokey, 255, none, {0}, {white}, {0}},
        {"16 gscale: white", 16, row_gscale, key, 255, none, {white}, {0}, {0x07C0}},
        {"16 bscale: white", 16, row_bscale, key, 255, none, {white}, {0}, {0x001F}},
        {"16 gbscale: white", 16, row_gbscale, key, 255, none, {white}, {0}, {0x07DF}},
        {"16a grayscale 128: white over black", 16, row_grayscale, key, 128, none, {white}, {0}, {c(15, 31, 15)}},
        {"16a gscale 128: white over white", 16, row_gscale, key, 128, none, {white}, {white}, {c(15, 62, 15)}},
        {"16a bscale 128: white over white", 16, row_bscale, key, 128, none, {white}, {white}, {c(15, 31, 31)}},
        {"16a gbscale 128: white over white", 16, row_gbscale, key, 128, none, {white}, {white}, {c(15, 62, 31)}},
        {"16a bscale 254: white over white", 16, row_bscale, key, 254, none, {white}, {white}, {c(0, 0, 31)}},

        // 16-bit subtractive.
        {"16 subtractive nokey: zero source", 16, row_subtractive, nokey, 255, none, {0}, {0x1234}, {0}},
        {"16a subtractive nokey 128: zero source", 16, row_subtractive, nokey, 128, none, {0}, {white},
         {c(15, 31, 15)}},
        {"16a subtractive nokey 1: zero source", 16, row_subtractive, nokey, 1, none, {0}, {white}, {c(30, 62, 30)}},
        {"16 subtractive key: zero source skipped", 16, row_subtractive, key, 255, none, {0}, {0x1234}, {0x1234}},
        {"16 subtractive: white over white", 16, row_subtractive, key, 255, none, {white}, {white}, {c(30, 62, 30)}},
        {"16 subtractive: mid grey over mid grey", 16, row_subtractive, key, 255, none, {c(16, 32, 16)},
         {c(16, 32, 16)}, {0}},
        {"16 subtractive: red over white", 16, row_subtractive, key, 255, none, {c(31, 0, 0)}, {white}, {c(30, 0, 0)}},
        {"16 subtractive: (24,48,24) over (19,38,19)", 16, row_subtractive, key, 255, none, {c(24, 48, 24)},
         {c(19, 38, 19)}, {c(11, 22, 11)}},
        {"16a subtractive 0", 16, row_subtractive, key, 0, none, {c(24, 48, 24)}, {c(19, 38, 19)}, {c(19, 38, 19)}},
        {"16a subtractive 1", 16, row_subtractive, key, 1, none, {c(24, 48, 24)}, {c(19, 38, 19)}, {c(18, 37, 18)}},
        {"16a subtractive 128", 16, row_subtractive, key, 128, none, {c(24, 48, 24)}, {c(19, 38, 19)},
         {c(15, 30, 15)}},
        {"16a subtractive 254", 16, row_subtractive, key, 254, none, {c(24, 48, 24)}, {c(19, 38, 19)},
         {c(11, 22, 11)}},
        {"16a subtractive 128: white over black", 16, row_subtractive, key, 128, none, {white}, {0}, {0}},
        {"16 subtractive nokey, one graphic, destination one right", 16, row_subtractive, nokey, 255, none,
         {}, {white, white, white, white, white},
         {white, c(30, 62, 30), c(29, 61, 29), c(28, 60, 28), c(27, 59, 27)}, {}, 0, 1, 4},
        {"16 subtractive nokey, one graphic, destination one left", 16, row_subtractive, nokey, 255, none,
         {}, {white, white, white, white, white},
         {c(30, 62, 30), c(30, 62, 30), c(30, 62, 30), c(30, 62, 30), white}, {}, 1, 0, 4},

        // 16-bit screen and multiply with global alpha.
        {"16 screen nokey: black over black", 16, row_screen, nokey, 255, none, {0}, {0}, {c(1, 1, 1)}},
        {"16 screen key: black skipped", 16, row_screen, key, 255, none, {0}, {0}, {0}},
        {"16a screen nokey 254: black over black stays", 16, row_screen, nokey, 254, none, {0}, {0}, {0}},
        {"16 screen: (1,1,1) over black", 16, row_screen, key, 255, none, {c(1, 1, 1)}, {0}, {c(2, 2, 2)}},
        {"16 screen: mid grey over mid grey", 16, row_screen, key, 255, none, {c(16, 32, 16)}, {c(16, 32, 16)},
         {c(24, 48, 24)}},
        {"16 screen: white over any", 16, row_screen, key, 255, none, {white}, {0x1234}, {white}},
        {"16 screen: any over white", 16, row_screen, key, 255, none, {0x1234}, {white}, {white}},
        {"16 screen: (24,48,24) over (19,38,19)", 16, row_screen, key, 255, none, {c(24, 48, 24)},
         {c(19, 38, 19)}, {c(29, 58, 29)}},
        {"16a screen 64", 16, row_screen, key, 64, none, {c(24, 48, 24)}, {c(19, 38, 19)}, {c(21, 43, 21)}},
        {"16a screen 64 mirrored", 16, row_screen, key_h, 64, none, {c(24, 48, 24)}, {c(19, 38, 19)},
         {c(21, 43, 21)}},
        {"16a screen 128: white over black", 16, row_screen, key, 128, none, {white}, {0}, {c(15, 31, 15)}},
        {"16a screen 254: white over black", 16, row_screen, key, 254, none, {white}, {0}, {c(30, 62, 30)}},
        {"16a multiply 1: white over white", 16, row_multiply, key, 1, none, {white}, {white}, {c(30, 62, 30)}},
        {"16a multiply 1: white over mid grey", 16, row_multiply, key, 1, none, {white}, {c(16, 32, 16)},
         {c(15, 31, 15)}},
        {"16a multiply 254: white over mid grey", 16, row_multiply, key, 254, none, {white}, {c(16, 32, 16)},
         {c(15, 31, 15)}},
        {"16a multiply 128", 16, row_multiply, key, 128, none, {c(24, 48, 24)}, {c(19, 38, 19)}, {c(16, 33, 16)}},
        {"16a multiply 254", 16, row_multiply, key, 254, none, {c(24, 48, 24)}, {c(19, 38, 19)}, {c(14, 28, 14)}},
        {"16a multiply 254: (1,1,1) over white", 16, row_multiply, key, 254, none, {c(1, 1, 1)}, {white}, {0}},
        {"16a multiply nokey 128: zero source", 16, row_multiply, nokey, 128, none, {0}, {white}, {c(15, 31, 15)}},
        {"16a multiply key 128: zero source skipped", 16, row_multiply, key, 128, none, {0}, {white}, {white}},
        {"16a screen 0: destination kept", 16, row_screen, key, 0, none, {white}, {0x1234}, {0x1234}},

        // 16-bit rblend, rgblend, rbblend.
        {"16 rblend: green over magenta", 16, row_rblend, key, 255, none, {c(0, 63, 0)}, {c(31, 0, 31)},
         {c(31, 63, 0)}},
        {"16 rgblend: green over magenta", 16, row_rgblend, key, 255, none, {c(0, 63, 0)}, {c(31, 0, 31)},
         {c(31, 0, 0)}},
        {"16 rbblend: green over magenta", 16, row_rbblend, key, 255, none, {c(0, 63, 0)}, {c(31, 0, 31)},
         {c(31, 63, 31)}},
        {"16 rblend key: 0 skipped", 16, row_rblend, key, 255, none, {0}, {white}, {white}},
        {"16 rblend nokey: 0 over white", 16, row_rblend, nokey, 255, none, {0}, {white}, {c(31, 0, 0)}},
        {"16 rgblend nokey: 0 over white", 16, row_rgblend, nokey, 255, none, {0}, {white}, {c(31, 63, 0)}},
        {"16 rbblend nokey: 0 over white", 16, row_rbblend, nokey, 255, none, {0}, {white}, {c(31, 0, 31)}},
        {"16a rblend 128: green over magenta", 16, row_rblend, key, 128, none, {c(0, 63, 0)}, {c(31, 0, 31)},
         {c(31, 31, 15)}},
        {"16a rgblend 128: green over magenta", 16, row_rgblend, key, 128, none, {c(0, 63, 0)}, {c(31, 0, 31)},
         {c(31, 0, 15)}},
        {"16a rbblend 128: green over magenta", 16, row_rbblend, key, 128, none, {c(0, 63, 0)}, {c(31, 0, 31)},
         {c(31, 31, 31)}},
        {"16a rblend 254: white over black", 16, row_rblend, key, 254, none, {white}, {0}, {c(0, 62, 30)}},
        {"16a rgblend 254: white over black", 16, row_rgblend, key, 254, none, {white}, {0}, {c(0, 0, 30)}},
        {"16a rbblend 254: white over black", 16, row_rbblend, key, 254, none, {white}, {0}, {c(0, 62, 0)}},
        {"16a rbblend 128: green 11 over 10 stays", 16, row_rbblend, key, 128, none, {c(0, 11, 0)}, {c(0, 10, 0)},
         {c(0, 10, 0)}},
        {"16a rbblend 128: green 9 over 10 falls", 16, row_rbblend, key, 128, none, {c(0, 9, 0)}, {c(0, 10, 0)},
         {c(0, 9, 0)}},
        {"16a rblend nokey 128: 0 over white", 16, row_rblend, nokey, 128, none, {0}, {white}, {c(31, 31, 15)}},
        {"16a rblend 0: destination kept", 16, row_rblend, key, 0, none, {white}, {0x1234}, {0x1234}},

        // 16-bit or and xor.
        {"16 or nokey: 0 keeps the destination", 16, row_or, nokey, 255, none, {0}, {0x1234}, {0x1234}},
        {"16 xor key: 0 keeps the destination", 16, row_xor, key, 255, none, {0}, {0x1234}, {0x1234}},
        {"16a or nokey 128: 0 keeps the destination", 16, row_or, nokey, 128, none, {0}, {0x1234}, {0x1234}},
        {"16a xor nokey 128: 0 keeps the destination", 16, row_xor, nokey, 128, none, {0}, {0x1234}, {0x1234}},
        {"16 or: red over cyan", 16, row_or, key, 255, none, {c(31, 0, 0)}, {c(0, 63, 31)}, {white}},
        {"16 xor: red over cyan", 16, row_xor, key, 255, none, {c(31, 0, 0)}, {c(0, 63, 31)}, {white}},
        {"16 xor: equal words give 0", 16, row_xor, key, 255, none, {0x1234}, {0x1234}, {0}},
        {"16a or 128: red over cyan", 16, row_or, key, 128, none, {c(31, 0, 0)}, {c(0, 63, 31)}, {c(15, 63, 31)}},
        {"16a xor 128: red over cyan", 16, row_xor, key, 128, none, {c(31, 0, 0)}, {c(0, 63, 31)},
         {c(15, 63, 31)}},
        {"16a xor 128: white over white", 16, row_xor, key, 128, none, {white}, {white}, {c(15, 31, 15)}},
        {"16a or 254: (1,2,2) over black", 16, row_or, key, 254, none, {c(1, 2, 2)}, {0}, {c(0, 1, 1)}},
        {"16a xor 254: (0,0,1) over (0,0,1)", 16, row_xor, key, 254, none, {c(0, 0, 1)}, {c(0, 0, 1)}, {0}},

        // 16-bit rinvert, rginvert, rbinvert.
        {"16 rinvert nokey: 0 gives red", 16, row_rinvert, nokey, 255, none, {0}, {0x1234}, {c(31, 0, 0)}},
        {"16 rginvert nokey: 0 gives yellow", 16, row_rginvert, nokey, 255, none, {0}, {0x1234}, {c(31, 63, 0)}},
        {"16 rbinvert nokey: 0 gives magenta", 16, row_rbinvert, nokey, 255, none, {0}, {0x1234}, {c(31, 0, 31)}},
        {"16 rinvert key: the mask gives black", 16, row_rinvert, key, 255, none, {c(31, 0, 0)}, {0x1234}, {0}},
        {"16 rginvert key: the mask gives black", 16, row_rginvert, key, 255, none, {c(31, 63, 0)}, {0x1234}, {0}},
        {"16 rbinvert key: the mask gives black", 16, row_rbinvert, key, 255, none, {c(31, 0, 31)}, {0x1234}, {0}},
        {"16 rinvert: white", 16, row_rinvert, key, 255, none, {white}, {0}, {c(0, 63, 31)}},
        {"16 rginvert: white", 16, row_rginvert, key, 255, none, {white}, {0}, {c(0, 0, 31)}},
        {"16 rbinvert: white", 16, row_rbinvert, key, 255, none, {white}, {0}, {c(0, 63, 0)}},
        {"16a rinvert 1: red over red", 16, row_rinvert, key, 1, none, {c(31, 0, 0)}, {c(31, 0, 0)}, {c(30, 0, 0)}},
        {"16a rinvert 1: blue 1 over black", 16, row_rinvert, key, 1, none, {c(0, 0, 1)}, {0}, {0}},
        {"16a rinvert 128: blue 1 over black", 16, row_rinvert, key, 128, none, {c(0, 0, 1)}, {0}, {c(15, 0, 0)}},
        {"16a rinvert nokey 254: 0 over black", 16, row_rinvert, nokey, 254, none, {0}, {0}, {c(30, 0, 0)}},
        {"16a rginvert nokey 254: 0 over black", 16, row_rginvert, nokey, 254, none, {0}, {0}, {c(30, 62, 0)}},
        {"16a rbinvert nokey 254: 0 over black", 16, row_rbinvert, nokey, 254, none, {0}, {0}, {c(30, 0, 30)}},
        {"16a rbinvert 128", 16, row_rbinvert, key, 128, none, {c(2, 17, 20)}, {c(16, 32, 16)}, {c(22, 24, 13)}},

        // 16-bit rscale, rgscale, rbscale.
        {"16 rscale: white", 16, row_rscale, key, 255, none, {white}, {0}, {c(31, 0, 0)}},
        {"16 rgscale: white", 16, row_rgscale, key, 255, none, {white}, {0}, {c(31, 62, 0)}},
        {"16 rbscale: white", 16, row_rbscale, key, 255, none, {white}, {0}, {c(31, 0, 31)}},
        {"16 rscale: green", 16, row_rscale, key, 255, none, {c(0, 63, 0)}, {0}, {c(18, 0, 0)}},
        {"16 rgscale: blue", 16, row_rgscale, key, 255, none, {c(0, 0, 31)}, {0}, {c(3, 7, 0)}},
        {"16 rbscale: red", 16, row_rbscale, key, 255, none, {c(31, 0, 0)}, {0}, {c(9, 0, 9)}},
        {"16 rscale: mid grey", 16, row_rscale, key, 255, none, {c(16, 32, 16)}, {0}, {c(15, 0, 0)}},
        {"16 rgscale: mid grey", 16, row_rgscale, key, 255, none, {c(16, 32, 16)}, {0}, {c(15, 31, 0)}},
        {"16 rbscale: mid grey", 16, row_rbscale, key, 255, none, {c(16, 32, 16)}, {0}, {c(15, 0, 15)}},
        {"16 rscale: (31,62,31)", 16, row_rscale, key, 255, none, {c(31, 62, 31)}, {0}, {c(30, 0, 0)}},
        {"16 rgscale: (0,0,1) vanishes", 16, row_rgscale, key, 255, none, {c(0, 0, 1)}, {white}, {0}},
        {"16 rscale nokey: 0", 16, row_rscale, nokey, 255, none, {0}, {white}, {0}},
        {"16a rscale nokey 128: 0 over white", 16, row_rscale, nokey, 128, none, {0}, {white}, {c(15, 31, 15)}},
        {"16a rbscale nokey 128: 0 over white", 16, row_rbscale, nokey, 128, none, {0}, {white}, {c(15, 31, 15)}},
        {"16a rscale 128: white over white", 16, row_rscale, key, 128, none, {white}, {white}, {c(31, 31, 15)}},
        {"16a rgscale 128: white over white", 16, row_rgscale, key, 128, none, {white}, {white}, {c(31, 62, 15)}},
        {"16a rbscale 128: white over white", 16, row_rbscale, key, 128, none, {white}, {white}, {c(31, 31, 31)}},
        {"16a rscale 254: white over black", 16, row_rscale, key, 254, none, {white}, {0}, {c(30, 0, 0)}},
        {"16a rgscale 254: white over black", 16, row_rgscale, key, 254, none, {white}, {0}, {c(30, 61, 0)}},
        {"16a rbscale 254: white over black", 16, row_rbscale, key, 254, none, {white}, {0}, {c(30, 0, 30)}},
        {"16a rgscale 254: white over white", 16, row_rgscale, key, 254, none, {white}, {white}, {c(31, 62, 0)}},

        // 16-bit tint (tint: intensity, red, green, blue).
        {"16 tint 128 red: white", 16, row_tint, key, 255, none, {white}, {0}, {c(31, 31, 15)}, {128, 31, 0, 0}},
        {"16 tint 128 red nokey: 0", 16, row_tint, nokey, 255, none, {0}, {0x1234}, {c(15, 0, 0)}, {128, 31, 0, 0}},
        {"16 tint 128 red key: 0 skipped", 16, row_tint, key, 255, none, {0}, {0x1234}, {0x1234}, {128, 31, 0, 0}},
        {"16 tint 0: copy", 16, row_tint, key, 255, none, {c(24, 48, 24)}, {0x1234}, {c(24, 48, 24)},
         {0, 31, 0, 0}},
        {"16 tint 0 nokey: 0", 16, row_tint, nokey, 255, none, {0}, {0x1234}, {0}, {0, 31, 0, 0}},
        {"16 tint 255 black: white", 16, row_tint, key, 255, none, {white}, {0x1234}, {0}, {255, 0, 0, 0}},
        {"16 tint 255 white: (0,0,1)", 16, row_tint, key, 255, none, {c(0, 0, 1)}, {0}, {c(30, 62, 30)},
         {255, 31, 63, 31}},
        {"16 tint 1 black: white", 16, row_tint, key, 255, none, {white}, {0}, {c(30, 62, 30)}, {1, 0, 0, 0}},
        {"16 tint 1 white: (0,0,1)", 16, row_tint, key, 255, none, {c(0, 0, 1)}, {0}, {c(0, 0, 1)},
         {1, 31, 63, 31}},
        {"16 tint 128 green: mid grey", 16, row_tint, key, 255, none, {c(16, 32, 16)}, {0}, {c(8, 47, 8)},
         {128, 0, 63, 0}},
        {"16a tint 128/128 red: white over black", 16, row_tint, key, 128, none, {white}, {0}, {c(15, 15, 7)},
         {128, 31, 0, 0}},
        {"16a tint 128/128 red nokey: 0 over white", 16, row_tint, nokey, 128, none, {0}, {white},
         {c(23, 31, 15)}, {128, 31, 0, 0}},
        {"16a tint 128/128 red key: 0 skipped", 16, row_tint, key, 128, none, {0}, {white}, {white},
         {128, 31, 0, 0}},
        {"16a tint 255 black 128: mid grey over white", 16, row_tint, key, 128, none, {c(16, 32, 16)}, {white},
         {c(15, 31, 15)}, {255, 0, 0, 0}},
        {"16a tint 0, 128", 16, row_tint, key, 128, none, {c(24, 48, 24)}, {c(19, 38, 19)}, {c(21, 43, 21)},
         {0, 31, 0, 0}},
        {"16a tint 0: destination kept", 16, row_tint, key, 0, none, {white}, {0x1234}, {0x1234}, {128, 31, 0, 0}},

        // 32-bit additive and the frame.
        {"32 additive nokey: zero source, no flag", 32, row_additive, nokey, 255, none, {0}, {0xAA102030},
         {0x00102030}},
        {"32 additive nokey: zero source, flag", 32, row_additive, nokey, 255, flag, {0}, {0xAA102030},
         {0xAA102030}},
        {"32 additive key: zero source skipped", 32, row_additive, key, 255, none, {0}, {0xAA102030}, {0xAA102030}},
        {"32 additive: FF000000 is drawn", 32, row_additive, key, 255, none, {0xFF000000}, {0xAA102030},
         {0x00102030}},
        {"32 additive: no flag", 32, row_additive, key, 255, none, {0x114080C0}, {0xAA309050}, {0x0070FFFF}},
        {"32 additive: flag", 32, row_additive, key, 255, flag, {0x114080C0}, {0xAA309050}, {0xAA70FFFF}},
        {"32 additive: flag byte 0x80", 32, row_additive, key, 255, 0x80, {0x114080C0}, {0xAA309050}, {0xAA70FFFF}},
        {"32 additive: flag byte 0xFF", 32, row_additive, nokey, 255, 0xFF, {0x114080C0}, {0xAA309050},
         {0xAA70FFFF}},
        {"32 additive nokey, one graphic, destination one right", 32, row_additive, nokey, 255, none, {},
         {0x00010203, 0x00102030, 0x00050505, 0x00707070, 0x00808080},
         {0x00010203, 0x00112233, 0x00162738, 0x008697A8, 0x00FFFFFF}, {}, 0, 1, 4},

        // 32-bit subtractive, multiply, screen, average.
        {"32 subtractive: no flag", 32, row_subtractive, key, 255, none, {0x1180FF40}, {0xAA90FF20}, {0x0010FE00}},
        {"32 subtractive: flag", 32, row_subtractive, key, 255, flag, {0x1180FF40}, {0xAA90FF20}, {0xAA10FE00}},
        {"32 multiply: no flag", 32, row_multiply, key, 255, none, {0x11FF8002}, {0xAAFF80FF}, {0x00FE4001}},
        {"32 multiply: flag", 32, row_multiply, key, 255, flag, {0x11FF8002}, {0xAAFF80FF}, {0xAAFE4001}},
        {"32 screen: no flag", 32, row_screen, key, 255, none, {0x110080FF}, {0xAA008010}, {0x0001C0FF}},
        {"32 screen: flag", 32, row_screen, key, 255, flag, {0x110080FF}, {0xAA008010}, {0xAA01C0FF}},
        {"32 average: no flag", 32, row_average, key, 255, none, {0x11FF0180}, {0xAA000281}, {0x007F0180}},
        {"32 average: flag", 32, row_average, key, 255, flag, {0x11FF0180}, {0xAA000281}, {0xAA7F0180}},
        {"32 subtractive nokey: zero source", 32, row_subtractive, nokey, 255, none, {0}, {0xAA10FE81}, {0}},
        {"32 multiply nokey: zero source", 32, row_multiply, nokey, 255, none, {0}, {0xAA10FE81}, {0}},
        {"32 screen nokey: zero source", 32, row_screen, nokey, 255, none, {0}, {0xAA10FE81}, {0x0011FF82}},
        {"32 average nokey: zero source", 32, row_average, nokey, 255, none, {0}, {0xAA10FE81}, {0x00087F40}},
        {"32 screen nokey: zero source, flag", 32, row_screen, nokey, 255, flag, {0}, {0xAA10FF00}, {0xAA11FF01}},
        {"32 multiply key: zero source skipped", 32, row_multiply, key, 255, flag, {0}, {0xAA10FF00}, {0xAA10FF00}},

        // 32-bit channel blends.
        {"32 rblend: no flag", 32, row_rblend, key, 255, none, {0x11223344}, {0xAABBCCDD}, {0x00BB3344}},
        {"32 rblend: flag", 32, row_rblend, key, 255, flag, {0x11223344}, {0xAABBCCDD}, {0xAABB3344}},
        {"32 gblend: no flag", 32, row_gblend, key, 255, none, {0x11223344}, {0xAABBCCDD}, {0x0022CC44}},
        {"32 gblend: flag", 32, row_gblend, key, 255, flag, {0x11223344}, {0xAABBCCDD}, {0xAA22CC44}},
        {"32 bblend: no flag", 32, row_bblend, key, 255, none, {0x11223344}, {0xAABBCCDD}, {0x002233DD}},
        {"32 bblend: flag", 32, row_bblend, key, 255, flag, {0x11223344}, {0xAABBCCDD}, {0xAA2233DD}},
        {"32 rgblend: no flag", 32, row_rgblend, key, 255, none, {0x11223344}, {0xAABBCCDD}, {0x00BBCC44}},
        {"32 rgblend: flag", 32, row_rgblend, key, 255, flag, {0x11223344}, {0xAABBCCDD}, {0xAABBCC44}},
        {"32 rbblend: no flag", 32, row_rbblend, key, 255, none, {0x11223344}, {0xAABBCCDD}, {0x00BB33DD}},
        {"32 rbblend: flag", 32, row_rbblend, key, 255, flag, {0x11223344}, {0xAABBCCDD}, {0xAABB33DD}},
        {"32 gbblend: no flag", 32, row_gbblend, key, 255, none, {0x11223344}, {0xAABBCCDD}, {0x0022CCDD}},
        {"32 gbblend: flag", 32, row_gbblend, key, 255, flag, {0x11223344}, {0xAABBCCDD}, {0xAA22CCDD}},
        {"32 rblend key: FF000000 drawn, no flag", 32, row_rblend, key, 255, none, {0xFF000000}, {0xAABBCCDD},
         {0x00BB0000}},
        {"32 rblend key: FF000000 drawn, flag", 32, row_rblend, key, 255, flag, {0xFF000000}, {0xAABBCCDD},
         {0xAABB0000}},
        {"32 gbblend nokey: zero source, no flag", 32, row_gbblend, nokey, 255, none, {0}, {0xAABBCCDD},
         {0x0000CCDD}},
        {"32 gbblend nokey: zero source, flag", 32, row_gbblend, nokey, 255, flag, {0}, {0xAABBCCDD},
         {0xAA00CCDD}},
        {"32 gbblend key: zero source skipped", 32, row_gbblend, key, 255, none, {0}, {0xAABBCCDD}, {0xAABBCCDD}},

        // 32-bit and, or, xor.
        {"32 and nokey: zero source, no flag", 32, row_and, nokey, 255, none, {0}, {0xAABBCCDD}, {0}},
        {"32 and nokey: zero source, flag", 32, row_and, nokey, 255, flag, {0}, {0xAABBCCDD}, {0xAA000000}},
        {"32 and key: zero source skipped", 32, row_and, key, 255, none, {0}, {0xAABBCCDD}, {0xAABBCCDD}},
        {"32 and: FF000000, no flag", 32, row_and, key, 255, none, {0xFF000000}, {0xAABBCCDD}, {0xAA000000}},
        {"32 and: FF000000, flag", 32, row_and, key, 255, flag, {0xFF000000}, {0xAABBCCDD}, {0xAA000000}},
        {"32 and: no flag", 32, row_and, key, 255, none, {0xFF00FF00}, {0x12345678}, {0x12005600}},
        {"32 and: flag keeps the alpha byte", 32, row_and, key, 255, flag, {0x0000FF00}, {0x80123456},
         {0x80003400}},
        {"32 or: alpha bytes or-ed, no flag", 32, row_or, key, 255, none, {0x01000000}, {0x80000000}, {0x81000000}},
        {"32 or: alpha bytes or-ed, flag", 32, row_or, nokey, 255, flag, {0x01000000}, {0x80000000}, {0x81000000}},
        {"32 xor: no flag", 32, row_xor, key, 255, none, {0xFF0000FF}, {0x0F123456}, {0xF01234A9}},
        {"32 xor: flag", 32, row_xor, key, 255, flag, {0xFF0000FF}, {0x0F123456}, {0xFF1234A9}},
        {"32 or key: zero source, flag", 32, row_or, key, 255, flag, {0}, {0x12345678}, {0x12345678}},
        {"32 or nokey: zero source", 32, row_or, nokey, 255, none, {0}, {0x12345678}, {0x12345678}},
        {"32 xor key: zero source", 32, row_xor, key, 255, none, {0}, {0x12345678}, {0x12345678}},
        {"32 xor nokey: zero source, flag", 32, row_xor, nokey, 255, flag, {0}, {0x12345678}, {0x12345678}},

        // 32-bit invert family.
        {"32 invert nokey: zero source, no flag", 32, row_invert, nokey, 255, none, {0}, {0x12345678}, {0xFFFFFFFF}},
        {"32 rinvert nokey: zero source, no flag", 32, row_rinvert, nokey, 255, none, {0}, {0x12345678},
         {0x00FF0000}},
        {"32 ginvert nokey: zero source, no flag", 32, row_ginvert, nokey, 255, none, {0}, {0x12345678},
         {0x0000FF00}},
        {"32 binvert nokey: zero source, no flag", 32, row_binvert, nokey, 255, none, {0}, {0x12345678},
         {0x000000FF}},
        {"32 rginvert nokey: zero source, no flag", 32, row_rginvert, nokey, 255, none, {0}, {0x12345678},
         {0x00FFFF00}},
        {"32 rbinvert nokey: zero source, no flag", 32, row_rbinvert, nokey, 255, none, {0}, {0x12345678},
         {0x00FF00FF}},
        {"32 gbinvert nokey: zero source, no flag", 32, row_gbinvert, nokey, 255, none, {0}, {0x12345678},
         {0x0000FFFF}},
        {"32 invert nokey: zero source, flag", 32, row_invert, nokey, 255, flag, {0}, {0x12345678}, {0xFFFFFFFF}},
        {"32 rbinvert nokey: zero source, flag", 32, row_rbinvert, nokey, 255, flag, {0}, {0x12345678},
         {0xFFFF00FF}},
        {"32 invert key: zero source skipped", 32, row_invert, key, 255, flag, {0}, {0x12345678}, {0x12345678}},
        {"32 invert key: FF000000, no flag", 32, row_invert, key, 255, none, {0xFF000000}, {0}, {0x00FFFFFF}},
        {"32 invert key: FF000000, flag", 32, row_invert, key, 255, flag, {0xFF000000}, {0}, {0xFFFFFFFF}},
        {"32 ginvert key: FF000000, no flag", 32, row_ginvert, key, 255, none, {0xFF000000}, {0}, {0x0000FF00}},
        {"32 invert: no flag", 32, row_invert, key, 255, none, {0x12345678}, {0}, {0xEDCBA987}},
        {"32 invert: flag", 32, row_invert, key, 255, flag, {0x12345678}, {0}, {0xFFCBA987}},
        {"32 rinvert: no flag", 32, row_rinvert, key, 255, none, {0x12345678}, {0}, {0x00CB5678}},
        {"32 rinvert: flag", 32, row_rinvert, key, 255, flag, {0x12345678}, {0}, {0xFFCB5678}},
        {"32 ginvert: no flag", 32, row_ginvert, key, 255, none, {0x12345678}, {0}, {0x0034A978}},
        {"32 ginvert: flag", 32, row_ginvert, key, 255, flag, {0x12345678}, {0}, {0xFF34A978}},
        {"32 binvert: no flag", 32, row_binvert, key, 255, none, {0x12345678}, {0}, {0x00345687}},
        {"32 binvert: flag", 32, row_binvert, key, 255, flag, {0x12345678}, {0}, {0xFF345687}},
        {"32 rginvert: no flag", 32, row_rginvert, key, 255, none, {0x12345678}, {0}, {0x00CBA978}},
        {"32 rginvert: flag", 32, row_rginvert, key, 255, flag, {0x12345678}, {0}, {0xFFCBA978}},
        {"32 rbinvert: no flag", 32, row_rbinvert, key, 255, none, {0x12345678}, {0}, {0x00CB5687}},
        {"32 rbinvert: flag", 32, row_rbinvert, key, 255, flag, {0x12345678}, {0}, {0xFFCB5687}},
        {"32 gbinvert: no flag", 32, row_gbinvert, key, 255, none, {0x12345678}, {0}, {0x0034A987}},
        {"32 gbinvert: flag", 32, row_gbinvert, key, 255, flag, {0x12345678}, {0}, {0xFF34A987}},
        {"32 invert: alpha 7F, no flag", 32, row_invert, key, 255, none, {0x7F000000}, {0}, {0x80FFFFFF}},
        {"32 rginvert: result is the key word", 32, row_rginvert, key, 255, none, {0x00FFFF00}, {0x12345678}, {0}},
        {"32 binvert: result is the key word", 32, row_binvert, key, 255, none, {0x000000FF}, {0x12345678}, {0}},
        {"32 invert: FFFFFFFF gives 0", 32, row_invert, key, 255, none, {0xFFFFFFFF}, {0x12345678}, {0}},
        {"32 invert: 00FFFFFF gives FF000000", 32, row_invert, key, 255, none, {0x00FFFFFF}, {0}, {0xFF000000}},

        // 32-bit grayscale and scales.
        {"32 grayscale: white", 32, row_grayscale, key, 255, none, {0x12FFFFFF}, {0}, {0x00FFFFFF}},
        {"32 rscale: white, flag", 32, row_rscale, key, 255, flag, {0x00FFFFFF}, {0}, {0xFFFF0000}},
        {"32 gbscale: white", 32, row_gbscale, key, 255, none, {0xFFFFFFFF}, {0}, {0x0000FFFF}},
        {"32 grayscale nokey: zero source, no flag", 32, row_grayscale, nokey, 255, none, {0}, {0x12345678}, {0}},
        {"32 grayscale nokey: zero source, flag", 32, row_grayscale, nokey, 255, flag, {0}, {0x12345678},
         {0xFF000000}},
        {"32 grayscale key: zero source skipped", 32, row_grayscale, key, 255, none, {0}, {0x12345678},
         {0x12345678}},
        {"32 grayscale key: FF000000 drawn", 32, row_grayscale, key, 255, none, {0xFF000000}, {0x12345678}, {0}},
        {"32 grayscale: red", 32, row_grayscale, key, 255, none, {0x00FF0000}, {0}, {0x004C4C4C}},
        {"32 grayscale: green", 32, row_grayscale, key, 255, none, {0x0000FF00}, {0}, {0x00969696}},
        {"32 grayscale: blue", 32, row_grayscale, key, 255, none, {0x000000FF}, {0}, {0x001D1D1D}},
        {"32 grayscale: yellow", 32, row_grayscale, key, 255, none, {0x00FFFF00}, {0}, {0x00E2E2E2}},
        {"32 grayscale: magenta", 32, row_grayscale, key, 255, none, {0x00FF00FF}, {0}, {0x00696969}},
        {"32 grayscale: cyan", 32, row_grayscale, key, 255, none, {0x0000FFFF}, {0}, {0x00B3B3B3}},
        {"32 bscale: green", 32, row_bscale, key, 255, none, {0x0000FF00}, {0}, {0x00000096}},
        {"32 rgscale: blue", 32, row_rgscale, key, 255, none, {0x000000FF}, {0}, {0x001D1D00}},
        {"32 grayscale: grey 1", 32, row_grayscale, key, 255, none, {0x00010101}, {0}, {0x00010101}},
        {"32 grayscale: grey 2", 32, row_grayscale, key, 255, none, {0x00020202}, {0}, {0x00010101}},
        {"32 grayscale: grey 3", 32, row_grayscale, key, 255, none, {0x00030303}, {0}, {0x00030303}},
        {"32 grayscale: grey 64", 32, row_grayscale, key, 255, none, {0x00404040}, {0}, {0x00404040}},
        {"32 grayscale: grey 127", 32, row_grayscale, key, 255, none, {0x007F7F7F}, {0}, {0x007F7F7F}},
        {"32 grayscale: grey 128", 32, row_grayscale, key, 255, none, {0x00808080}, {0}, {0x007F7F7F}},
        {"32 grayscale: grey 254", 32, row_grayscale, key, 255, none, {0x00FEFEFE}, {0}, {0x00FCFCFC}},
        {"32 grayscale: blue 7", 32, row_grayscale, key, 255, none, {0x00000007}, {0}, {0}},
        {"32 grayscale: blue 8", 32, row_grayscale, key, 255, none, {0x00000008}, {0}, {0x00010101}},
        {"32 grayscale: red 2", 32, row_grayscale, key, 255, none, {0x00020000}, {0}, {0}},
        {"32 grayscale: red 3", 32, row_grayscale, key, 255, none, {0x00030000}, {0}, {0x00010101}},
        {"32 grayscale: green 1", 32, row_grayscale, key, 255, none, {0x00000100}, {0}, {0x00010101}},

        // 32-bit tint.
        {"32 tint 0: colour kept, no flag", 32, row_tint, key, 255, none, {0x80123456}, {0x11111111}, {0x00123456},
         {0, 200, 100, 50}},
        {"32 tint 0: colour kept, flag", 32, row_tint, key, 255, flag, {0x80123456}, {0x11111111}, {0xFF123456},
         {0, 200, 100, 50}},
        {"32 tint 255 white: FF000000, no flag", 32, row_tint, key, 255, none, {0xFF000000}, {0}, {0x00FEFEFE},
         {255, 255, 255, 255}},
        {"32 tint 255 white: FF000000, flag", 32, row_tint, key, 255, flag, {0xFF000000}, {0}, {0xFFFEFEFE},
         {255, 255, 255, 255}},
        {"32 tint 255 black: white, no flag", 32, row_tint, key, 255, none, {0x00FFFFFF}, {0x12345678}, {0},
         {255, 0, 0, 0}},
        {"32 tint 255 black: white, flag", 32, row_tint, key, 255, flag, {0x00FFFFFF}, {0x12345678}, {0xFF000000},
         {255, 0, 0, 0}},
        {"32 tint 128 red: grey", 32, row_tint, key, 255, none, {0x00808080}, {0}, {0x00BF4040}, {128, 255, 0, 0}},
        {"32 tint 1 green: magenta", 32, row_tint, key, 255, none, {0x00FF00FF}, {0}, {0x00FE00FE}, {1, 0, 255, 0}},
        {"32 tint key: zero source skipped", 32, row_tint, key, 255, none, {0}, {0x12345678}, {0x12345678},
         {128, 255, 128, 0}},
        {"32 tint nokey: zero source, no flag", 32, row_tint, nokey, 255, none, {0}, {0x12345678}, {0x007F4000},
         {128, 255, 128, 0}},
        {"32 tint nokey: zero source, flag", 32, row_tint, nokey, 255, flag, {0}, {0x12345678}, {0xFF7F4000},
         {128, 255, 128, 0}},

        // 16-bit examples of the render-mode-2 put kernels (they run through
        // both tables; several land in the groups of four through a row of
        // five pixels).
        {"mmx 16 additive: green 32 + 32 and blue 16 + 16 stop at the top", 16, row_additive, key, 255, none,
         {0x0410}, {0x0410}, {0x07FF}},
        {"mmx 16 additive: red 31 + 16 stops at 31", 16, row_additive, key, 255, none, {0xF800}, {0x8000}, {0xF800}},
        {"mmx 16a additive 254: red 20 onto 16 at 8 bits", 16, row_additive, key, 254, none, {0xA000}, {0x8000},
         {0xF800}},
        {"mmx 16a additive 128: red 20 onto 16", 16, row_additive, key, 128, none, {0xA000}, {0x8000}, {0xB800}},
        {"mmx 16a solid nokey 254: red rises to 30", 16, row_solid, nokey, 254, none, {0xF800}, {0}, {0xF000}},
        {"mmx 16a solid 254: red falls to 0, blue rises to 30", 16, row_solid, key, 254, none, {0x001F}, {0xF800},
         {0x001E}},
        {"mmx 16a grayscale 254: white onto black", 16, row_grayscale, key, 254, none, {white}, {0}, {0xF7BE}},
        {"mmx 16a gscale 128: L 1 fades every channel halfway", 16, row_gscale, key, 128, none, {0x0001}, {white},
         {0x7BEF}},
        {"mmx 16a gblend 128: green stays", 16, row_gblend, key, 128, none, {white}, {0}, {0x780F}},
        {"mmx 16a average 254: magenta onto black", 16, row_average, key, 254, none, {0xF81F}, {0}, {0x700E}},
        {"mmx 16a average 254: blue 1 onto black", 16, row_average, key, 254, none, {0x0001}, {0}, {0}},
        {"mmx 16a invert 128: key leaves the destination", 16, row_invert, key, 128, none, {0}, {0x1234}, {0x1234}},
        {"mmx 16a invert nokey 128: black onto black", 16, row_invert, nokey, 128, none, {0}, {0}, {0x7BEF}},
        {"mmx 16a andblend key 128: source 0 skipped", 16, row_and, key, 128, none, {0}, {white}, {white}},
        {"mmx 16 rinvert: white", 16, row_rinvert, key, 255, none, {white}, {0}, {c(0, 63, 31)}},
        {"mmx 16 rinvert: blue 1", 16, row_rinvert, key, 255, none, {c(0, 0, 1)}, {0}, {c(31, 0, 1)}},
        {"mmx 16 rinvert nokey: source 0", 16, row_rinvert, nokey, 255, none, {0}, {0x1234}, {c(31, 0, 0)}},
        {"mmx 16 rinvert key: source 0 skipped", 16, row_rinvert, key, 255, none, {0}, {0x1234}, {0x1234}},
        {"mmx 16 rginvert: white", 16, row_rginvert, key, 255, none, {white}, {0}, {c(0, 0, 31)}},
        {"mmx 16 rbinvert: white", 16, row_rbinvert, key, 255, none, {white}, {0}, {c(0, 63, 0)}},
        {"mmx 16 rbinvert: blue 1", 16, row_rbinvert, key, 255, none, {c(0, 0, 1)}, {0}, {c(31, 0, 30)}},
        {"mmx 16a rinvert nokey 128: black onto black", 16, row_rinvert, nokey, 128, none, {0}, {0}, {c(15, 0, 0)}},
        {"mmx 16a rginvert nokey 128: black onto black", 16, row_rginvert, nokey, 128, none, {0}, {0},
         {c(15, 31, 0)}},
        {"mmx 16a rbinvert nokey 128: black onto black", 16, row_rbinvert, nokey, 128, none, {0}, {0},
         {c(15, 0, 15)}},
        {"mmx 16a rinvert 200", 16, row_rinvert, key, 200, none, {c(2, 17, 20)}, {c(21, 30, 13)}, {c(27, 19, 18)}},
        {"mmx 16a rginvert 200", 16, row_rginvert, key, 200, none, {c(2, 17, 20)}, {c(21, 30, 13)},
         {c(27, 42, 18)}},
        {"mmx 16a rbinvert 200", 16, row_rbinvert, key, 200, none, {c(2, 17, 20)}, {c(21, 30, 13)},
         {c(27, 19, 11)}},
        {"mmx 16 rscale, rgscale, rbscale: white, red, green, blue in one row", 16, row_rscale, key, 255, none,
         {white, c(31, 0, 0), c(0, 63, 0), c(0, 0, 31), white}, {0, 0, 0, 0, 0},
         {c(31, 0, 0), c(9, 0, 0), c(18, 0, 0), c(3, 0, 0), c(31, 0, 0)}},
        {"mmx 16 rgscale: white, red, green, blue in one row", 16, row_rgscale, key, 255, none,
         {white, c(31, 0, 0), c(0, 63, 0), c(0, 0, 31), white}, {0, 0, 0, 0, 0},
         {c(31, 62, 0), c(9, 18, 0), c(18, 37, 0), c(3, 7, 0), c(31, 62, 0)}},
        {"mmx 16 rbscale: white, red, green, blue in one row", 16, row_rbscale, key, 255, none,
         {white, c(31, 0, 0), c(0, 63, 0), c(0, 0, 31), white}, {0, 0, 0, 0, 0},
         {c(31, 0, 31), c(9, 0, 9), c(18, 0, 18), c(3, 0, 3), c(31, 0, 31)}},
        {"mmx 16 rscale key: black leaves the destination", 16, row_rscale, key, 255, none, {0}, {0x1234}, {0x1234}},
        {"mmx 16 rscale nokey: black stores 0", 16, row_rscale, nokey, 255, none, {0}, {0x1234}, {0}},
        {"mmx 16a rscale 128: white onto white", 16, row_rscale, key, 128, none, {white}, {white}, {c(31, 31, 15)}},
        {"mmx 16 tint 0: the source unchanged", 16, row_tint, key, 255, none, {0x1234}, {0}, {0x1234},
         {0, 31, 63, 31}},
        {"mmx 16 tint nokey 255 white: a rising channel stops short", 16, row_tint, nokey, 255, none, {0}, {0},
         {0xF7DE}, {255, 31, 63, 31}},
        {"mmx 16 tint 255 black: a falling channel reaches it", 16, row_tint, key, 255, none, {white}, {0x1234}, {0},
         {255, 0, 0, 0}},
        {"mmx 16 tint nokey 128 white: black source", 16, row_tint, nokey, 255, none, {0}, {0}, {0x7BEF},
         {128, 31, 63, 31}},
        {"mmx 16 tint 200 red: mid grey", 16, row_tint, key, 255, none, {0x8410}, {0}, {0xD8E3}, {200, 31, 0, 0}},
        {"mmx 16a tint 200 red, alpha 128: mid grey onto black", 16, row_tint, key, 128, none, {0x8410}, {0},
         {0x6861}, {200, 31, 0, 0}},
        {"mmx 16 or: red onto blue", 16, row_or, key, 255, none, {c(31, 0, 0)}, {c(0, 0, 31)}, {c(31, 0, 31)}},
        {"mmx 16a or 128: red onto blue", 16, row_or, key, 128, none, {c(31, 0, 0)}, {c(0, 0, 31)}, {c(15, 0, 31)}},
        {"mmx 16 xor: white onto white", 16, row_xor, key, 255, none, {white}, {white}, {0}},
        {"mmx 16a xor 128: white onto black", 16, row_xor, key, 128, none, {white}, {0}, {0x7BEF}},
        {"mmx 16a xor 128: (1,2,1) onto white", 16, row_xor, key, 128, none, {0x0841}, {white}, {0xF7DE}},
        {"mmx 16 mirrored multiply: a row of five reversed", 16, row_multiply, key_h, 255, none,
         {white, 0, c(1, 1, 1), white, c(16, 32, 16)}, {white, white, white, white, white},
         {c(15, 31, 15), c(30, 62, 30), c(0, 0, 0), white, c(30, 62, 30)}},
        // The 32-bit render-mode-2 put kernels (additive; multiply, screen and
        // subtractive without the key) and the 16-bit multiply, screen and
        // subtractive ones, in rows of five: a group of four, then a single
        // pixel. The keyed 32-bit slots of the last three modes are plain.
        {"mmx 32 additive nokey: the sums saturate", 32, row_additive, nokey, 255, none, five(0x00808080),
         five(0x00A0A0A0), five(0x00FFFFFF)},
        {"mmx 32 additive nokey: the alpha channel is kept", 32, row_additive, nokey, 255, flag, five(0x00808080),
         five(0x7FA0A0A0), five(0x7FFFFFFF)},
        {"mmx 32a additive 128: red onto black", 32, row_additive, key, 128, none, five(0x00FF0000), five(0),
         five(0x007F0000)},
        {"mmx 32a additive 254: red onto black", 32, row_additive, key, 254, none, five(0x00FF0000), five(0),
         five(0x00FD0000)},
        {"mmx 32a additive 128: the sum stops at 255 before the mix", 32, row_additive, key, 128, none,
         five(0x00C00000), five(0x00800000), five(0x00BF0000)},
        {"mmx 32a additive 0: an alpha channel is left as it was", 32, row_additive, key, 0, flag, five(0x00FF0000),
         five(0x7F102030), five(0x7F102030)},
        {"mmx 32a additive 0: colours kept, alpha byte 0", 32, row_additive, key, 0, none, five(0x00FF0000),
         five(0x7F102030), five(0x00102030)},
        {"mmx 32a additive 128 mirrored: fifteen pixels keep their alpha bytes", 32, row_additive, key_h, 128, flag,
         mirrored_blue_source(), alpha_channel_blue_16(), alpha_channel_half_added()},
        {"mmx 32 multiply nokey: white onto white", 32, row_multiply, nokey, 255, none, five(0x00FFFFFF),
         five(0x00FFFFFF), five(0x00FEFEFE)},
        {"mmx 32 multiply nokey: white onto (16, 32, 48)", 32, row_multiply, nokey, 255, none, five(0x00FFFFFF),
         five(0x00102030), five(0x000F1F2F)},
        {"mmx 32 screen nokey: black onto black", 32, row_screen, nokey, 255, none, five(0), five(0),
         five(0x00010101)},
        {"mmx 32 screen nokey: white stays white", 32, row_screen, nokey, 255, none, five(0x00FFFFFF),
         five(0x00102030), five(0x00FFFFFF)},
        {"mmx 32 subtractive nokey: white onto (16, 32, 48)", 32, row_subtractive, nokey, 255, none,
         five(0x00FFFFFF), five(0x00102030), five(0x000F1F2F)},
        {"mmx 32 subtractive nokey: zero source gives black", 32, row_subtractive, nokey, 255, none, five(0),
         five(0x00102030), five(0)},
        {"mmx 32 multiply nokey: 100 onto 200", 32, row_multiply, nokey, 255, none, five(0x00646464),
         five(0x00C8C8C8), five(0x004E4E4E)},
        {"mmx 32 screen nokey: 100 onto 200", 32, row_screen, nokey, 255, none, five(0x00646464), five(0x00C8C8C8),
         five(0x00DEDEDE)},
        {"mmx 32 subtractive nokey: 100 onto 200", 32, row_subtractive, nokey, 255, none, five(0x00646464),
         five(0x00C8C8C8), five(0x002C2C2C)},
        {"mmx 32a multiply nokey 128: 100 onto 200", 32, row_multiply, nokey, 128, none, five(0x00646464),
         five(0x00C8C8C8), five(0x008B8B8B)},
        {"mmx 32a screen nokey 128: 100 onto 200", 32, row_screen, nokey, 128, none, five(0x00646464),
         five(0x00C8C8C8), five(0x00D3D3D3)},
        {"mmx 32a subtractive nokey 128: 100 onto 200", 32, row_subtractive, nokey, 128, none, five(0x00646464),
         five(0x00C8C8C8), five(0x007A7A7A)},
        {"mmx 32 multiply nokey: 100 onto 200 of alpha 128", 32, row_multiply, nokey, 255, flag, five(0x00646464),
         five(0x80C8C8C8), five(0x804E4E4E)},
        {"mmx 32 screen nokey: 100 onto 200 of alpha 128", 32, row_screen, nokey, 255, flag, five(0x00646464),
         five(0x80C8C8C8), five(0x80DEDEDE)},
        {"mmx 32 subtractive nokey: 100 onto 200 of alpha 128", 32, row_subtractive, nokey, 255, flag,
         five(0x00646464), five(0x80C8C8C8), five(0x802C2C2C)},
        {"mmx 32a multiply nokey 128: 100 onto 200 of alpha 128", 32, row_multiply, nokey, 128, flag,
         five(0x00646464), five(0x80C8C8C8), five(0x808B8B8B)},
        {"mmx 32a screen nokey 128: 100 onto 200 of alpha 128", 32, row_screen, nokey, 128, flag, five(0x00646464),
         five(0x80C8C8C8), five(0x80D3D3D3)},
        {"mmx 32a subtractive nokey 128: 100 onto 200 of alpha 128", 32, row_subtractive, nokey, 128, flag,
         five(0x00646464), five(0x80C8C8C8), five(0x807A7A7A)},
        {"mmx 32a subtractive nokey 0: colours kept, alpha byte 0", 32, row_subtractive, nokey, 0, none,
         five(0x00646464), five(0x80C8C8C8), five(0x00C8C8C8)},
        {"mmx 32a screen nokey 0: an alpha channel is left as it was", 32, row_screen, nokey, 0, flag,
         five(0x00646464), five(0x80C8C8C8), five(0x80C8C8C8)},
        {"mmx 16 screen: (0, 0, 1) onto black", 16, row_screen, key, 255, none, five(0x0001), five(0),
         five(0x0822)},
        {"mmx 16 subtractive: white onto mid grey", 16, row_subtractive, key, 255, none, five(white), five(0x8410),
         five(0x7BEF)},
        {"mmx 16 subtractive: (0, 0, 1) onto white", 16, row_subtractive, key, 255, none, five(0x0001), five(white),
         five(0)},
        {"mmx 16 multiply: (12, 24, 12) onto (24, 48, 24)", 16, row_multiply, key, 255, none, five(c(12, 24, 12)),
         five(c(24, 48, 24)), five(c(9, 18, 9))},
        {"mmx 16 screen: (12, 24, 12) onto (24, 48, 24)", 16, row_screen, key, 255, none, five(c(12, 24, 12)),
         five(c(24, 48, 24)), five(c(27, 54, 27))},
        {"mmx 16 subtractive: (12, 24, 12) onto (24, 48, 24)", 16, row_subtractive, key, 255, none,
         five(c(12, 24, 12)), five(c(24, 48, 24)), five(c(4, 8, 4))},
        {"mmx 16a multiply 128: (12, 24, 12) onto (24, 48, 24)", 16, row_multiply, key, 128, none,
         five(c(12, 24, 12)), five(c(24, 48, 24)), five(c(16, 33, 16))},
        {"mmx 16a screen 128: (12, 24, 12) onto (24, 48, 24)", 16, row_screen, key, 128, none, five(c(12, 24, 12)),
         five(c(24, 48, 24)), five(c(25, 51, 25))},
        {"mmx 16a subtractive 128: (12, 24, 12) onto (24, 48, 24)", 16, row_subtractive, key, 128, none,
         five(c(12, 24, 12)), five(c(24, 48, 24)), five(c(14, 28, 14))},
        {"mmx 16a subtractive nokey 0: the destination is left", 16, row_subtractive, nokey, 0, none,
         five(c(12, 24, 12)), five(c(24, 48, 24)), five(c(24, 48, 24))},
        // End of the render-mode-2 examples.
        // clang-format on
    };
}

} // namespace

// The function-local static is built once, on the first call, and C++ runs that initialisation
// once even when several threads call at the same time. Every later call returns the same vector,
// so references and indexes into it stay valid for the rest of the program.
const std::vector<worked_example>& worked_examples()
{
    // The lambda is invoked on the spot, so the table can be both const and assembled from two
    // sources.
    static const std::vector<worked_example> table = [] {
        std::vector<worked_example> all = make_table();
        // Each alpha32 example is moved in after the table rows, so its index is the table's size
        // plus its position in alpha32_examples.
        for (worked_example& e : alpha32_examples())
            all.push_back(std::move(e));
        return all;
    }();
    return table;
}

// Builds the mode the kernels and the model read for one example. The class comes from two inputs:
// src_alpha_channel picks the source-alpha pair, and alpha 255 picks the member without global
// opacity. For example, no source alpha with alpha 128 gives global_alpha. Alpha 0 also gives
// global_alpha, so the rows with alpha 0 run the translucent path with opacity 0; nothing here
// skips them.
ref::put_mode example_mode(const worked_example& ex)
{
    ref::put_mode m;
    // Depth is passed through as given; the table uses 8, 16 and 32.
    m.depth = ex.depth;
    // With a source alpha channel, 255 gives source_alpha and any other alpha gives
    // source_alpha_global. plain_tile_table sends the latter to tile_32pa through its default
    // case.
    if (ex.src_alpha_channel)
        m.cls = ex.alpha == 255 ? ref::source_alpha : ref::source_alpha_global;
    else
        m.cls = ex.alpha == 255 ? ref::opaque : ref::global_alpha;
    // Row and column are taken as they stand, with no check that the depth offers that row.
    m.row = ex.row;
    m.column = ex.column;
    // Alpha is stored at every value, 255 included, alongside the class derived from it.
    m.alpha = ex.alpha;
    // The four tint values go in the order intensity, red, green, blue, as the tint rows write
    // them. {128, 31, 0, 0} is intensity 128 toward full red at 16 bits, and {128, 255, 0, 0} is
    // the same at 32 bits.
    m.tint_intensity = ex.tint[0];
    m.tint_r = ex.tint[1];
    m.tint_g = ex.tint[2];
    m.tint_b = ex.tint[3];
    // Any non-zero byte turns the destination's alpha channel on, so 0x80 and 0xFF behave exactly
    // as flag does.
    m.dst_alpha_channel = ex.dst_flag != 0;
    // Every example gets the mean table: the 8-bit ghost row with source 10 over destination 20
    // expects 15.
    m.ghost_table = ref::mean_ghost_table();
    return m;
}

// Gives the span one example covers. Without a shared graphic, the width is the source row's
// length and both the source and the destination start at column 0. With one, the width and both
// start columns come from the example.
ref::put_rect example_rect(const worked_example& ex)
{
    ref::put_rect r;
    // A positive width marks a row that names one graphic for both roles. Such rows leave their
    // source list empty, so src.size() would give width 0.
    const bool shared = ex.width > 0;
    // A non-shared row takes its width from the source list: five() gives 5 and fifteen() gives
    // 15.
    r.width = shared ? ex.width : (int32_t)ex.src.size();
    const int32_t first = shared ? ex.shared_src_x : 0;
    // A mirrored column starts the source at the last pixel of the span and walks left. The 8-bit
    // mirrored row, width 5 from column 0, starts at 4, and the destination reads 5, 4, 3, 2, 1.
    // Unmirrored columns start at first.
    r.src_x = ref::column_hmirror(ex.column) ? first + r.width - 1 : first;
    // In a shared row the destination start is independent of the source start, so "one right" and
    // "one left" differ only in which of the two is larger.
    r.dst_x = shared ? ex.shared_dst_x : 0;
    return r;
}

// Formats each value as " 0x" plus its uppercase hex digits with no padding, so {0x7BEF, 0} reads
// " 0x7BEF 0x0". The leading space lets callers put "got" or "expected" straight before it. An
// empty row gives an empty string.
std::string hex_row(const std::vector<uint32_t>& row)
{
    std::string text;
    // Sixteen bytes hold the longest cell, " 0xFFFFFFFF", which needs 12 bytes with its
    // terminator.
    char cell[16];
    for (uint32_t v : row) {
        snprintf(cell, sizeof cell, " 0x%X", v);
        text += cell;
    }
    return text;
}

// Builds the test name for example i: the index, an underscore, then the name with every character
// that is not a letter or digit turned into '_', since googletest parameter names accept only
// letters, digits and underscores. Example 0, "8-bit key: index 0 is transparent", becomes
// "0_8_bit_key__index_0_is_transparent". The index prefix keeps two names apart even when they
// clean up to the same text. i must be below the table's size, because operator[] does not check
// it.
std::string example_test_name(size_t i)
{
    std::string name = std::to_string(i) + "_";
    // The cast to unsigned char keeps isalnum's argument in range for bytes above 127, whose plain
    // char value may be negative.
    for (const char* p = worked_examples()[i].name; *p != '\0'; ++p)
        name += isalnum((unsigned char)*p) ? *p : '_';
    return name;
}

} // namespace examples
