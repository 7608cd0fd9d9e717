// The color machinery: palettes, the ghost table, nearest colors, packing
// and the depth tables.
#include <stdio.h>
#include <string.h>

#include <random>
#include <sstream>

#include "core_fixture.h"
#include "graphics/video/depth_routines.h"
#include "graphics/resources/collections.h"
#include "graphics/color/palette.h"
#include "graphics/video/palette_upload.h"
#include "support/python_model.h"

namespace {

using Palette = GraphicsCore;

// The ghost table of the active palette from the independent model.
std::vector<std::string> model_ghost_rows(const uint8_t* palette)
{
    // mkstemp rewrites the XXXXXX in place, so path names the created file. The raw palette bytes
    // go there for the model script, and the file is removed once the rows are read.
    char path[] = "/tmp/trv_ghost_palette_XXXXXX";
    int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    FILE* f = fdopen(fd, "wb");
    fwrite(palette, 1, PALETTE_BYTES, f);
    fclose(f);
    // Each returned line is one row of the ghost table for a source color s: 256
    // whitespace-separated numbers, one per destination color d.
    std::vector<std::string> rows = python_model_lines("tests/graphics/ghost_model.py", path);
    remove(path);
    return rows;
}

void expect_ghost_table_matches_model()
{
    std::vector<std::string> rows = model_ghost_rows(active_palette);
    ASSERT_EQ(rows.size(), 256u);
    for (int s = 0; s < 256; ++s) {
        std::istringstream in(rows[s]);
        for (int d = 0; d < 256; ++d) {
            // Starting at -1 makes a short or unparsable row fail the comparison instead of
            // passing on a value left over from the last read.
            int expected = -1;
            in >> expected;
            ASSERT_EQ(ghost_table[s * 256 + d], expected) << "ghost of " << s << " over " << d;
        }
    }
}

// Components are 8-bit values with 252 as the top, for example entry 15 = (252, 252, 252). Entry
// 255 is (252, 220, 252).
TEST_F(Palette, StartsWithTheDefaultPalette)
{
    ASSERT_NE(active_palette, nullptr);
    EXPECT_EQ(memcmp(active_palette, default_palette, PALETTE_BYTES), 0);
    const struct {
        int index;
        uint8_t r, g, b;
    } samples[] = {{0, 0, 0, 0}, {15, 252, 252, 252}, {16, 40, 0, 0}, {100, 0, 104, 100}, {255, 252, 220, 252}};
    for (const auto& s : samples) {
        EXPECT_EQ(default_palette[s.index * 3], s.r) << s.index;
        EXPECT_EQ(default_palette[s.index * 3 + 1], s.g) << s.index;
        EXPECT_EQ(default_palette[s.index * 3 + 2], s.b) << s.index;
    }
}

// The ghost table is indexed source * 256 + dest. A color over itself gives itself, and the table
// must be symmetric. squares_table holds (a - b)^2 for 6-bit components 0..63 at a * 64 + b.
TEST_F(Palette, GhostTableOfTheDefaultPalette)
{
    ASSERT_NE(ghost_table, nullptr);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(ghost_table[i * 256 + i], i);
        for (int j = 0; j < i; ++j)
            ASSERT_EQ(ghost_table[i * 256 + j], ghost_table[j * 256 + i]) << i << "," << j;
    }
    for (int a = 0; a < 64; a += 7)
        for (int b = 0; b < 64; b += 5)
            EXPECT_EQ(squares_table[a * 64 + b], (a - b) * (a - b));
    expect_ghost_table_matches_model();
}

// A fixed seed keeps the random palette repeatable. Its components are mostly not multiples of 4,
// which exercises rounding in the model comparison. set_palette only marks the ghost table for
// rebuilding; rebuild_ghost_table does the work and clears that flag.
TEST_F(Palette, GhostTableFollowsAPaletteWithOddComponents)
{
    uint8_t palette[PALETTE_BYTES];
    std::mt19937 random(1234);
    for (uint8_t& c : palette)
        c = (uint8_t)random();
    ASSERT_EQ(set_palette(palette), 1);
    EXPECT_EQ(palette_flags.ghost_rebuild_pending, 1);
    EXPECT_EQ(palette_flags.upload_pending, 1);
    rebuild_ghost_table();
    EXPECT_EQ(palette_flags.ghost_rebuild_pending, 0);
    expect_ghost_table_matches_model();
}

TEST_F(Palette, NearestColorSkipsTheEnds)
{
    const struct {
        int32_t r, g, b, expected;
    } cases[] = {
        // clang-format off
        {0, 0, 0, 240},                  // entry 0's black is found again at 240
        {63, 55, 63, 95},                // entry 255's color (252, 220, 252) is never given
        {63, 63, 63, 15},
        {70, 0, 0, 112},                 // 70 is taken as 6 (24); (24, 14, 0) is nearest
        {-1, 0, 0, 240},                 // -1 is taken as 1 (4)
        {INT32_MIN, INT32_MIN, 0, 240},  // |INT32_MIN| mod 64 is 0
        // clang-format on
    };
    for (const auto& c : cases) {
        int32_t got = find_nearest_color(c.r, c.g, c.b);
        EXPECT_EQ(got, c.expected) << c.r << "," << c.g << "," << c.b;
        // Whatever the input, the answer never falls on entry 0 or entry 255.
        EXPECT_GE(got, 1);
        EXPECT_LE(got, 254);
    }
}

// The index wraps into 0..255, so 256 lands on entry 0 and -1 on entry 255. Each component is
// taken by magnitude modulo 64 and multiplied by 4. 63 gives 252, 64 gives 0, -2 gives 8 and 65
// gives 4.
TEST_F(Palette, SetColorScalesSixBitComponents)
{
    palette_changed = 0;
    palette_flags = {};
    EXPECT_EQ(set_palette_color(256, 63, 0, 0), 1);
    EXPECT_EQ(active_palette[0], 252);
    EXPECT_EQ(active_palette[1], 0);
    EXPECT_EQ(set_palette_color(-1, 64, -2, 65), 1);
    EXPECT_EQ(active_palette[255 * 3], 0);
    EXPECT_EQ(active_palette[255 * 3 + 1], 8);
    EXPECT_EQ(active_palette[255 * 3 + 2], 4);
    EXPECT_EQ(palette_changed, 1);
    EXPECT_EQ(palette_flags.upload_pending, 1);
    EXPECT_EQ(palette_flags.ghost_rebuild_pending, 1);
}

// Null buffers are refused with 0. has_palette answers 0 for 0 and 1 for 7.
TEST_F(Palette, PaletteBuffersAndRemap)
{
    uint8_t out[PALETTE_BYTES];
    EXPECT_EQ(get_palette(nullptr), 0);
    EXPECT_EQ(set_palette(nullptr), 0);
    EXPECT_EQ(build_remap_table(nullptr), 0);
    EXPECT_EQ(get_palette(out), 1);
    EXPECT_EQ(memcmp(out, default_palette, PALETTE_BYTES), 0);
    EXPECT_EQ(has_palette(0), 0);
    EXPECT_EQ(has_palette(7), 1);

    // A file palette in 6-bit components whose entry 1 is pure red.
    uint8_t file[PALETTE_BYTES] = {};
    file[3] = 63;
    remap_table[0] = 123;
    // The remap table maps each file palette entry to the nearest active color. The file's black
    // entry 2 lands on 240, as black does in find_nearest_color.
    ASSERT_EQ(build_remap_table(file), 1);
    EXPECT_EQ(remap_table[0], 123) << "entry 0 is left alone";
    EXPECT_EQ(remap_table[1], find_nearest_color(63, 0, 0));
    EXPECT_EQ(remap_table[2], 240);
}

// pack_rgb16 clamps each component to 0..255 and keeps the top 5, 6 and 5 bits. 300 becomes 31, -5
// becomes 0 and 8 becomes 1. pack_rgbx32 forces alpha 0xFF, and pack_rgba32 clamps alpha, so -1
// gives 0 and 300 gives 0xFF.
TEST_F(Palette, PackAndUnpack)
{
    EXPECT_EQ(pack_rgb16(255, 255, 255), 0xFFFF);
    EXPECT_EQ(pack_rgb16(300, -5, 8), (31 << 11) | 1);
    EXPECT_EQ(pack_rgb32(1, 2, 3), 0x010203);
    EXPECT_EQ(pack_rgbx32(1, 2, 3), (int32_t)0xFF010203);
    EXPECT_EQ(pack_rgba32(1, 2, 3, -1), 0x010203);
    EXPECT_EQ(pack_rgba32(1, 2, 3, 300), (int32_t)0xFF010203);
    EXPECT_EQ(pack_rgba32(1, 2, 3, 0x40), 0x40010203);

    const struct {
        int32_t pixel, depth, r, g, b, a;
    } unpacked[] = {
        // clang-format off
        {0xFFFF, 16, 248, 252, 248, -7},
        {0x1F0000 | 0x07E0, 16, 0, 252, 0, -7},   // only the low 16 bits count
        {(int32_t)0x80FF1020, 32, 255, 16, 32, 128},
        // clang-format on
    };
    // The 16-bit unpack shifts each field up without filling the low bits: 31 becomes 248 and 63
    // becomes 252.
    for (const auto& u : unpacked) {
        int32_t r = -7, g = -7, b = -7, a = -7;
        if (u.depth == 16)
            EXPECT_EQ(unpack_rgb16a(u.pixel, &r, &g, &b, &a), 1);
        else
            EXPECT_EQ(unpack_rgba32(u.pixel, &r, &g, &b, &a), 1);
        EXPECT_EQ(r, u.r);
        EXPECT_EQ(g, u.g);
        EXPECT_EQ(b, u.b);
        EXPECT_EQ(a, u.a) << "a 16-bit unpack leaves alpha alone";
    }
}

// At 16 bpp the 8-bit palette and ghost table are freed. Instead, a 65536-entry table maps RGB565
// to 32-bit, and pack_rgba drops alpha. Going back to 8 bpp rebuilds the palette and ghost table
// but keeps the 32-bit routine set.
TEST_F(Palette, DepthChangesMakeAndFreeTheirTables)
{
    EXPECT_EQ(device_table.pack_rgb, nullptr) << "no packing on an 8-bit screen";
    ASSERT_NE(palette16_table, nullptr);
    ASSERT_NE(palette32_table, nullptr);
    fill_depth_table(active_palette); // start-up leaves the table black, fading in from there
    EXPECT_EQ(palette32_table[15], 0xFCFCFCu) << "the desktop is 32-bit, so the 32-bit table is filled";

    current_video.bpp = 16;
    update_palette_tables();
    select_depth_routines();
    EXPECT_EQ(active_palette, nullptr);
    EXPECT_EQ(ghost_table, nullptr);
    ASSERT_NE(rgb565_to_32_table, nullptr);
    EXPECT_EQ(rgb565_to_32_table[31 << 11], 0xF80000u);
    EXPECT_EQ(rgb565_to_32_table[0xFFFF], 0xF8FCF8u);
    EXPECT_EQ(device_table.pack_rgb(255, 0, 0), 0xF800);
    EXPECT_EQ(device_table.pack_rgba(255, 0, 0, 9), 0xF800);

    current_video.bpp = 32;
    update_palette_tables();
    select_depth_routines();
    EXPECT_EQ(device_table.pack_rgbx(0, 0, 1), (int32_t)0xFF000001);
    int32_t r, g, b, a;
    device_table.unpack_rgba((int32_t)0x11223344, &r, &g, &b, &a);
    EXPECT_EQ(a, 0x11);

    current_video.bpp = 8;
    update_palette_tables();
    select_depth_routines();
    EXPECT_NE(active_palette, nullptr);
    EXPECT_NE(ghost_table, nullptr);
    EXPECT_EQ(device_table.pack_rgb, pack_rgb32) << "an 8-bit mode leaves the 32-bit set in place";
    EXPECT_EQ(find_nearest_color(0, 0, 0), 240);
}

// With no active palette, nearest-color lookups fall back to default_palette, still giving 240 for
// black. get_palette and set_palette report 0. bpp is put back to 8 before the fixture tears down.
TEST_F(Palette, NearestColorWithoutAPaletteUsesTheDefault)
{
    current_video.bpp = 32;
    update_palette_tables();
    ASSERT_EQ(active_palette, nullptr);
    EXPECT_EQ(find_nearest_color(0, 0, 0), 240);
    uint8_t out[PALETTE_BYTES];
    EXPECT_EQ(get_palette(out), 0);
    EXPECT_EQ(set_palette(default_palette), 0);
    current_video.bpp = 8;
}

} // namespace
