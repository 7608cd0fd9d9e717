// Every present kernel against a model written here from the pixel rules
// (conversion, doubling, Scale2x, darkening, black scanline rows), on output
// surfaces whose pitch exceeds the row: whole presents, partial presents over
// random spans, and the force flags. Then the clear and restore kernels, the
// span list and the kernel choice.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "graphics/frame/frame_pipeline.h"
#include "graphics/core/graphics_state.h"
#include "graphics/color/palette.h"
#include "graphics/render/screen_kernel_choice.h"
#include "graphics/kernels/mmx/screen_mmx.h"
#include "graphics/kernels/screen/screen_kernels.h"
#include "graphics/core/frame_state.h"
#include "support/test_graphic.h"

namespace {

// What a kernel's name says it does.
struct kernel_shape {
    // src and dst are the bit depths read from the name. Level 1 darkens odd output rows by a
    // quarter, 2 by a half and 3 by three quarters; 4 makes them black.
    int32_t src, dst, scale, level; // scale 0 none, 1 normal2x, 2 Scale2x; level 0..4
};

// Example: "dump16to32_scale2x_scanline50" parses to src 16, dst 32, scale 2, level 2.
kernel_shape shape_of(const std::string& name)
{
    // Value-initialised, so a name without a scale or scanline suffix yields 0 for both.
    kernel_shape s{};
    // The sscanf result is not checked. A name that does not fit the pattern leaves src and dst at
    // 0, and convert then returns every pixel unchanged.
    sscanf(name.c_str(), "dump%dto%d", &s.src, &s.dst);
    // _normal2x is looked for first, so a name carrying both suffixes counts as scale 1.
    s.scale = name.find("_normal2x") != std::string::npos ? 1 : (name.find("_scale2x") != std::string::npos ? 2 : 0);
    size_t at = name.find("_scanline");
    if (at != std::string::npos) {
        // The offset 9 is the length of "_scanline". A bare suffix and any unknown percentage,
        // such as "100", both map to level 4.
        std::string rest = name.substr(at + 9);
        s.level = rest.empty() ? 4 : (rest == "25" ? 1 : rest == "50" ? 2 : rest == "75" ? 3 : 4);
    }
    return s;
}

// Model tables shared with the kernels: SetUp fills them and installs their data as the global
// palette and 565 tables, so the model and each kernel look up the same entries.
std::vector<uint16_t> pal16(256);
std::vector<uint32_t> pal32(256);
std::vector<uint32_t> table565(65536);

// Mirrors the depth change a kernel applies. Any depth pair not listed, including equal depths,
// passes the value through.
uint32_t convert(const kernel_shape& s, uint32_t v)
{
    if (s.src == 8 && s.dst == 16)
        return pal16[v];
    if (s.src == 8 && s.dst == 32)
        return pal32[v];
    if (s.src == 16 && s.dst == 32)
        return table565[v];
    if (s.src == 32 && s.dst == 16) {
        // 32 to 16 keeps the top 5, 6 and 5 bits. For 0x00FF0000, r is 255, 255 >> 3 = 31, and 31
        // << 11 = 0xF800.
        uint32_t r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
        return (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3);
    }
    return v;
}

// One channel v of bits width, darkened to the level.
uint32_t dim_channel(uint32_t v, int32_t level)
{
    // Levels above 3 fall to the default quarter, but model never calls this at level 4. Example
    // at level 1: 31 - 31 / 4 = 31 - 7 = 24; at level 3: 31 / 4 = 7.
    switch (level) {
    case 1: return v - v / 4;
    case 2: return v / 2;
    default: return v / 4;
    }
}

uint32_t darkened(uint32_t pixel, int32_t depth, int32_t level)
{
    if (depth == 16) {
        // Each 5-6-5 field is dimmed on its own and shifted back, so no channel borrows bits from
        // its neighbour.
        uint32_t r = pixel >> 11, g = (pixel >> 5) & 63, b = pixel & 31;
        return dim_channel(r, level) << 11 | dim_channel(g, level) << 5 | dim_channel(b, level);
    }
    // Only the low 24 bits survive: a darkened 32-bit pixel has a zero top byte, even when the
    // converted one had 0xFF there, as table565 entries do.
    uint32_t r = (pixel >> 16) & 255, g = (pixel >> 8) & 255, b = pixel & 255;
    return dim_channel(r, level) << 16 | dim_channel(g, level) << 8 | dim_channel(b, level);
}

// The screen pixel shown at output (ox, oy) before conversion.
uint32_t source_of(const kernel_shape& s, const test_graphic& screen, int32_t ox, int32_t oy)
{
    if (s.scale == 0)
        return screen.get(ox, oy);
    // Doubled output maps each 2x2 block back to screen pixel (ox / 2, oy / 2). For example,
    // output (5, 3) reads screen (2, 1).
    const int32_t x = ox / 2, y = oy / 2, w = screen.g.width, h = screen.g.height;
    if (s.scale == 1)
        return screen.get(x, y);
    const uint32_t e = screen.get(x, y);
    // Neighbours past an edge are replaced by the centre e. Edge pixels therefore compare against
    // themselves instead of reading outside the screen.
    const uint32_t b = y > 0 ? screen.get(x, y - 1) : e, hh = y < h - 1 ? screen.get(x, y + 1) : e;
    const uint32_t d = x > 0 ? screen.get(x - 1, y) : e, f = x < w - 1 ? screen.get(x + 1, y) : e;
    // Scale2x rule: when the pixels above and below match, or left and right match, the whole
    // block takes the centre.
    if (b == hh || d == f)
        return e;
    // Otherwise each quadrant takes the neighbour shared by its two adjacent sides when those two
    // agree. The top-left takes b when d equals b, and the other quadrants follow the same pattern
    // round the block.
    const bool right = ox % 2 == 1, lower = oy % 2 == 1;
    if (!lower && !right)
        return d == b ? b : e;
    if (!lower && right)
        return b == f ? b : e;
    if (lower && !right)
        return d == hh ? hh : e;
    return hh == f ? hh : e;
}

// The whole expected output; rows a level-4 kernel leaves black are 0.
std::vector<uint32_t> model(const kernel_shape& s, const test_graphic& screen, int32_t ow, int32_t oh)
{
    // Row-major with ow * oh entries, in the order pixels_of reads the surface, so the two vectors
    // compare directly.
    std::vector<uint32_t> out((size_t)ow * oh);
    for (int32_t oy = 0; oy < oh; ++oy) {
        for (int32_t ox = 0; ox < ow; ++ox) {
            uint32_t v = convert(s, source_of(s, screen, ox, oy));
            // Odd output rows are the scanline rows, treated after conversion. With no scaling,
            // the odd screen rows themselves are treated.
            if (oy % 2 == 1 && s.level == 4)
                v = 0;
            else if (oy % 2 == 1 && s.level > 0)
                v = darkened(v, s.dst, s.level);
            out[(size_t)oy * ow + ox] = v;
        }
    }
    return out;
}

// Reads only width pixels per row, so bytes between a row's end and the pitch never enter the
// comparison.
std::vector<uint32_t> pixels_of(const test_graphic& out)
{
    std::vector<uint32_t> v;
    for (int32_t y = 0; y < out.g.height; ++y)
        for (int32_t x = 0; x < out.g.width; ++x)
            v.push_back(out.get(x, y));
    return v;
}

bool padding_is(const test_graphic& out, uint8_t value)
{
    // Row bytes come from width and depth; 16 pixels at 16 bits, for example, are 32 bytes. Every
    // byte from there up to the pitch must equal value.
    const int32_t row = out.g.width * out.g.depth / 8;
    for (int32_t y = 0; y < out.g.height; ++y)
        for (int32_t i = row; i < out.g.pitch; ++i)
            if (out.bytes[(size_t)y * out.g.pitch + i] != value)
                return false;
    return true;
}

// Fixture for the present kernels, with one kernel name per test. It owns the random source and
// resets the shared globals that every kernel reads.
class PresentKernels : public ::testing::TestWithParam<std::string> {
protected:
    // Fixed seed, so every run draws the same pictures and spans.
    std::mt19937 rng{1234};

    void SetUp() override
    {
        for (int32_t i = 0; i < 256; ++i) {
            // Deterministic tables. pal32 is masked to 24 bits, so its top byte is 0.
            pal16[i] = (uint16_t)(i * 0x9E37u + 0x1234u);
            pal32[i] = (uint32_t)i * 0x010F0B07u & 0xFFFFFFu;
        }
        for (uint32_t v = 0; v < 65536; ++v)
            table565[v] = 0xFF000000u | (v * 2654435761u >> 8);
        palette16_table = pal16.data();
        palette32_table = pal32.data();
        rgb565_to_32_table = table565.data();
        // Clears the flags and spans an earlier test may have left. dump_filter_state -1 matches
        // none of the states 0..14 that the test derives from 5 * scale + level.
        first_frame_full = 0;
        force_full_dump = 0;
        dump_filter_state = -1;
        memset(dirty_span_list, 0, sizeof dirty_span_list);
        dirty_line_count = 0;
    }
    void TearDown() override
    {
        // Drops pointers into this fixture's tables and into a test's local graphics, which do not
        // outlive the test.
        palette16_table = nullptr;
        palette32_table = nullptr;
        rgb565_to_32_table = nullptr;
        device_table.screen_graphic = nullptr;
        surface_graphic = nullptr;
    }

    // Few distinct values, so that Scale2x finds equal neighbours.
    uint32_t random_pixel(int32_t depth)
    {
        // One column per depth (8, 16 and 32 bits); only four values per depth, chosen at random.
        static const uint32_t choices[4][3] = {
            {3, 0x1234, 0x00123456}, {7, 0xF800, 0x80FF0000}, {200, 0x07FF, 0x00FF0000}, {255, 0xFFFF, 0xFFFFFFFF}};
        return choices[rng() % 4][depth == 8 ? 0 : depth == 16 ? 1 : 2];
    }
    void randomise(test_graphic& screen)
    {
        for (int32_t y = 0; y < screen.g.height; ++y)
            for (int32_t x = 0; x < screen.g.width; ++x)
                screen.set(x, y, random_pixel(screen.g.depth));
    }
};

TEST_P(PresentKernels, MatchTheModelWholePartialAndForced)
{
    const std::string name = GetParam();
    // Looked up by name; the ASSERT stops the test here if the name has no kernel.
    const screen_kernel kernel = find_screen_kernel(name.c_str());
    ASSERT_NE(kernel, nullptr);
    const kernel_shape s = shape_of(name);
    // A 16 x 11 screen; scaled kernels write a 32 x 22 surface, the others 16 x 11.
    const int32_t w = 16, h = 11, factor = s.scale ? 2 : 1;
    test_graphic screen(w, h, s.src), out(w * factor, h * factor, s.dst, 12);
    device_table.screen_graphic = &screen.g;
    surface_graphic = &out.g;
    // The filter state a present must leave behind. A Scale2x kernel with _scanline50, for
    // example, gives 5 * 2 + 2 = 12.
    const int32_t state = 5 * s.scale + s.level;

    // Whole: every row at its own pitch, nothing past a row's pixels.
    randomise(screen);
    // 0xAB marks every byte, so both pixels the kernel skipped and padding it touched show up.
    memset(out.bytes.data(), 0xAB, out.bytes.size());
    kernel(1);
    EXPECT_EQ(pixels_of(out), model(s, screen, out.g.width, out.g.height)) << "whole";
    // Level-4 kernels may clear the whole surface, padding included, as the filter-state test
    // below shows with padding_is(out, 0).
    if (s.level < 4) {
        EXPECT_TRUE(padding_is(out, 0xAB)) << "bytes past the rows";
    }
    EXPECT_EQ(dump_filter_state, state);

    // Partial: changes only inside random spans of the first lines (an odd
    // count of them); the result equals a whole present of the new screen.
    dirty_line_count = 7;
    for (int32_t y = 0; y < dirty_line_count; ++y) {
        // x0 is 0..5 and len0 0..3, so the first span ends by x 8. x1 is 9..11 and len1 0..4, so
        // the second ends by x 15. Both stay inside width 16 and never overlap.
        int32_t x0 = (int32_t)(rng() % 6), len0 = (int32_t)(rng() % 4), x1 = 9 + (int32_t)(rng() % 3);
        // Row y = 3 gets an empty second span, so a zero length is exercised.
        int32_t len1 = y == 3 ? 0 : (int32_t)(rng() % 5);
        dirty_span_list[y] = {(int16_t)x0, (int16_t)len0, (int16_t)x1, (int16_t)len1};
        // Pixels change only inside the listed spans, so a partial present that reads just those
        // spans must still reproduce the whole-present model.
        for (int32_t x = x0; x < x0 + len0; ++x)
            screen.set(x, y, random_pixel(s.src));
        for (int32_t x = x1; x < x1 + len1; ++x)
            screen.set(x, y, random_pixel(s.src));
    }
    kernel(0);
    EXPECT_EQ(pixels_of(out), model(s, screen, out.g.width, out.g.height)) << "partial";

    // A change outside the spans shows only in a whole present: the force
    // flag asks for one.
    screen.set(w - 1, h - 1, screen.get(w - 1, h - 1) ^ 1);
    // The flipped pixel sits on screen row 10, beyond the seven listed lines, so only a forced
    // whole present can pick it up.
    force_full_dump = 1;
    kernel(0);
    EXPECT_EQ(pixels_of(out), model(s, screen, out.g.width, out.g.height)) << "forced";
}

std::vector<std::string> present_kernel_names()
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < screen_kernel_name_count; ++i)
        if (std::string(screen_kernel_names[i].name) != "dump_nothing")
            names.push_back(screen_kernel_names[i].name);
    return names;
}

// The kernel name becomes the test-name suffix, so a failure names its kernel.
INSTANTIATE_TEST_SUITE_P(Every, PresentKernels, ::testing::ValuesIn(present_kernel_names()),
                         [](const auto& info) { return info.param; });

// Every slot of the render-mode-2 dump table against the same slot of the
// plain one: a row of 21 pixels (groups of eight and a tail of five), whole
// presents, then partial ones over spans of every length.
TEST_F(PresentKernels, RenderModeTwoTableMatchesThePlainTable)
{
    // Source and output depths per record. The first six records present at the same size; the
    // next twelve, two per depth pair, double it, as factor assumes.
    const int32_t depths[DUMP_RECORDS][2] = {{8, 8},   {8, 16},  {8, 32},  {16, 16}, {16, 32}, {32, 32},
                                             {8, 8},   {8, 8},   {8, 16},  {8, 16},  {8, 32},  {8, 32},
                                             {16, 16}, {16, 16}, {16, 32}, {16, 32}, {32, 32}, {32, 32}};
    const int32_t w = 21, h = 9;
    for (int32_t record = 0; record < DUMP_RECORDS; ++record) {
        const int32_t factor = record < 6 ? 1 : 2;
        for (int32_t slot = 0; slot < 5; ++slot) {
            SCOPED_TRACE("record " + std::to_string(record) + " slot " + std::to_string(slot));
            test_graphic screen(w, h, depths[record][0]);
            // mmx_out starts as a copy of plain_out; its graphic is then pointed at its own bytes,
            // so the two kernels write separate buffers.
            test_graphic plain_out(w * factor, h * factor, depths[record][1], 12), mmx_out = plain_out;
            mmx_out.g.pixels = mmx_out.bytes.data();
            // Random bytes, so any pixel value of the depth can occur.
            for (auto& byte : screen.bytes)
                byte = (uint8_t)rng();
            memset(plain_out.bytes.data(), 0xAB, plain_out.bytes.size());
            memset(mmx_out.bytes.data(), 0xAB, mmx_out.bytes.size());
            device_table.screen_graphic = &screen.g;
            // Runs the plain form and the render-mode-2 form from the same starting filter state,
            // each on its own surface. It then compares the state each leaves and every byte,
            // padding included, and returns the plain state.
            const auto both = [&](int32_t whole, int32_t state_before) {
                surface_graphic = &plain_out.g;
                dump_filter_state = state_before;
                dump_table[record][slot](whole);
                const int32_t plain_state = dump_filter_state;
                surface_graphic = &mmx_out.g;
                dump_filter_state = state_before;
                dump_table_mmx[record][slot](whole);
                EXPECT_EQ(dump_filter_state, plain_state);
                EXPECT_TRUE(plain_out.bytes == mmx_out.bytes) << (whole ? "whole" : "partial");
                return plain_state;
            };
            const int32_t state = both(1, -1);
            // Guards against both forms writing nothing, which would also compare equal.
            EXPECT_FALSE(plain_out.bytes == std::vector<uint8_t>(plain_out.bytes.size(), 0xAB)) << "nothing presented";
            dirty_line_count = h;
            for (int32_t y = 0; y < h; ++y) {
                const int32_t x0 = (int32_t)(rng() % w), x1 = (int32_t)(rng() % w);
                // Span starts are 0..20 and lengths 0..w - x, so every span ends at or before the
                // row's end. Every length, from zero to the full width, can occur.
                dirty_span_list[y] = {(int16_t)x0, (int16_t)(rng() % (w - x0 + 1)), (int16_t)x1,
                                      (int16_t)(rng() % (w - x1 + 1))};
            }
            // New screen contents, so the partial present has changes to carry within the spans.
            for (auto& byte : screen.bytes)
                byte = (uint8_t)rng();
            // Starts from the state the whole present left, as a partial present that follows one
            // would.
            both(0, state);
            // Reset so that no later record or test walks these spans.
            dirty_line_count = 0;
        }
    }
}

TEST_F(PresentKernels, PartialPresentWaitsForItsOwnFilterState)
{
    // The suffix 100 maps to level 4, so odd rows come out black.
    const screen_kernel kernel = find_screen_kernel("dump16to16_scanline100");
    test_graphic screen(8, 4, 16), out(8, 4, 16, 4);
    device_table.screen_graphic = &screen.g;
    surface_graphic = &out.g;
    randomise(screen);
    memset(out.bytes.data(), 0xAB, out.bytes.size());
    dump_filter_state = 3; // another kernel presented last
    kernel(0);             // so the whole frame, with one clear
    // Odd row black, padding zeroed by the clear, and even rows copied unchanged at the same
    // depth.
    EXPECT_EQ(out.get(0, 1), 0u);
    EXPECT_TRUE(padding_is(out, 0));
    EXPECT_EQ(out.get(5, 2), screen.get(5, 2));
    memset(out.bytes.data() + out.g.pitch, 0x11, 2); // an odd row: a present of the same kernel leaves it
    kernel(1);
    EXPECT_EQ(out.get(0, 1), 0x1111u) << "no second clear";
}

// ---- Clear and restore ------------------------------------------------------------

TEST(ClearRestoreKernels, WholeAndSpans)
{
    // One case per kernel. 8-bit colour kernels keep only the low byte of screen_color (0x1F7
    // gives 0xF7, 0x1234 gives 0x34), and kernels without _color write 0 whatever the colour.
    struct row {
        const char* what;
        screen_kernel kernel;
        int32_t depth;
        int32_t color;
        uint32_t expected; // pixel value written (restore: the ground's)
    } rows[] = {
        {"clear8", clear8, 8, 0x55, 0},
        {"clear8_color", clear8_color, 8, 0x1F7, 0xF7},
        {"clear16_color", clear16_color, 16, 0xF800, 0xF800},
        {"clear32_color", clear32_color, 32, (int32_t)0x80FF0102, 0x80FF0102},
        {"clear32", clear32, 32, 7, 0},
        {"restore16", restore16, 16, 0, 0xBEEF},
        {"restore32", restore32, 32, 0, 0x12345678},
        {"clear8_mmx", clear8_mmx, 8, 0x55, 0},
        {"clear8_color_mmx", clear8_color_mmx, 8, 0x1234, 0x34},
        {"clear16_mmx", clear16_mmx, 16, 0x55, 0},
        {"clear16_color_mmx", clear16_color_mmx, 16, 0xF800, 0xF800},
        {"clear32_color_mmx", clear32_color_mmx, 32, (int32_t)0x80FF0102, 0x80FF0102},
        {"clear32_mmx", clear32_mmx, 32, 7, 0},
        {"restore8_mmx", restore8_mmx, 8, 0, 0xBE},
        {"restore16_mmx", restore16_mmx, 16, 0, 0xBEEF},
        {"restore32_mmx", restore32_mmx, 32, 0, 0x12345678},
    };
    for (const row& r : rows) {
        test_graphic screen(8, 6, r.depth), ground(8, 6, r.depth);
        for (int32_t y = 0; y < 6; ++y)
            for (int32_t x = 0; x < 8; ++x) {
                // Screen pixels start at 9 and ground pixels at the expected value, so restore
                // kernels copy it and any untouched pixel still reads 9.
                screen.set(x, y, 9);
                ground.set(x, y, r.expected);
            }
        device_table.screen_graphic = &screen.g;
        device_table.ground_graphic = &ground.g;
        screen_color = r.color;
        first_frame_full = 0;
        force_full_dump = 0;
        memset(dirty_span_list, 0, sizeof dirty_span_list);
        dirty_span_list[1] = {2, 0, 5, 2}; // only the second span
        dirty_span_list[4] = {1, 2, 0, 0}; // a line beyond the count: ignored
        // Three lines are walked: rows 0 and 2 carry zero-length spans, and row 1 treats only x 5
        // and 6 through its second span.
        dirty_line_count = 3;
        r.kernel(0);
        for (int32_t y = 0; y < 6; ++y)
            for (int32_t x = 0; x < 8; ++x) {
                const bool treated = y == 1 && (x == 5 || x == 6);
                EXPECT_EQ(screen.get(x, y), treated ? r.expected : 9u) << r.what << " at " << x << "," << y;
            }
        dirty_line_count = 0;
        r.kernel(0); // nothing to walk
        EXPECT_EQ(screen.get(0, 0), 9u) << r.what;
        // A whole call ignores the span list and treats every pixel.
        r.kernel(1);
        for (int32_t y = 0; y < 6; ++y)
            for (int32_t x = 0; x < 8; ++x)
                EXPECT_EQ(screen.get(x, y), r.expected) << r.what << " whole";
    }
    // Resets the globals this test set, since a plain TEST has no TearDown.
    device_table.screen_graphic = device_table.ground_graphic = nullptr;
    screen_color = 0;
}

TEST(ClearRestoreKernels, SpansAreCutToTheScreenAndItsHeight)
{
    test_graphic screen(8, 4, 8);
    device_table.screen_graphic = &screen.g;
    screen_color = 0x22;
    first_frame_full = 0;
    force_full_dump = 0;
    memset(dirty_span_list, 0, sizeof dirty_span_list);
    // Each entry's first span starts at -3 with length 5 and is cut to x 0..1. The second starts
    // at 6 with length 100 and is cut to x 6..7.
    for (auto& e : dirty_span_list)
        e = {-3, 5, 6, 100};
    dirty_line_count = 5000; // beyond the list and the screen
    clear8_color(0);
    // All four rows are treated at those x, while x 2..5 stay at 0.
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 8; ++x)
            EXPECT_EQ(screen.get(x, y), (x < 2 || x >= 6) ? 0x22u : 0u);
    device_table.screen_graphic = nullptr;
    screen_color = 0;
}

// The render-mode-2 clear and restore kernels against their plain twins on a
// screen whose width is no multiple of 8, with random spans of every length
// up to the width: the same pixels over the spans and over the whole frame
// (328 x 201 at 8 bits: 65,928 bytes, the last 8 included).
TEST(ClearRestoreKernels, MmxFormsMatchTheirPlainTwins)
{
    // Each plain kernel with its render-mode-2 twin and the depth both run at.
    const struct {
        screen_kernel plain, mmx;
        int32_t depth;
    } twins[] = {
        // clang-format off
        {clear8, clear8_mmx, 8},          {clear8_color, clear8_color_mmx, 8},
        {clear16, clear16_mmx, 16},       {clear16_color, clear16_color_mmx, 16},
        {clear32, clear32_mmx, 32},       {clear32_color, clear32_color_mmx, 32},
        {restore8, restore8_mmx, 8},      {restore16, restore16_mmx, 16},
        {restore32, restore32_mmx, 32},
        // clang-format on
    };
    // A seed of its own, since this TEST has no fixture.
    std::mt19937 rng(2106);
    first_frame_full = 0;
    force_full_dump = 0;
    for (const auto& t : twins) {
        for (const int32_t width : {21, 328}) {
            // 21 x 7 and 328 x 201; neither width is a multiple of 8.
            const int32_t height = width == 328 ? 201 : 7;
            test_graphic a(width, height, t.depth, 4), b(width, height, t.depth, 4), ground(width, height, t.depth, 4);
            for (auto& byte : a.bytes)
                byte = (uint8_t)rng();
            for (auto& byte : ground.bytes)
                byte = (uint8_t)rng();
            // b starts byte for byte equal to a, so any later difference comes from the kernels.
            b.bytes = a.bytes;
            memset(dirty_span_list, 0, sizeof dirty_span_list);
            for (int32_t y = 0; y < height; ++y) {
                const int32_t x0 = (int32_t)(rng() % width), x1 = (int32_t)(rng() % width);
                dirty_span_list[y] = {(int16_t)x0, (int16_t)(rng() % (width - x0 + 1)), (int16_t)x1,
                                      (int16_t)(rng() % (width - x1 + 1))};
            }
            dirty_line_count = height;
            // A full 32-bit colour, so the 8- and 16-bit colour kernels must cut it down the same
            // way.
            screen_color = (int32_t)rng();
            device_table.ground_graphic = &ground.g;
            // The span pass runs first and the whole pass then works on its result; the surfaces
            // are compared after each pass.
            for (const int32_t whole : {0, 1}) {
                device_table.screen_graphic = &a.g;
                t.plain(whole);
                device_table.screen_graphic = &b.g;
                t.mmx(whole);
                EXPECT_TRUE(a.bytes == b.bytes) << "depth " << t.depth << " width " << width << " whole " << whole;
            }
        }
    }
    // Clears the globals that point at this test's locals.
    device_table.screen_graphic = device_table.ground_graphic = nullptr;
    screen_color = 0;
    dirty_line_count = 0;
}

} // namespace
