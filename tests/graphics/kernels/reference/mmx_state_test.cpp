// Every kernel of the render-mode-2 put and tile tables, the MMX fills and the MMX color
// replacements leaves the x87 tag word empty (all registers tagged empty,
// 0xFFFF), so floating-point code may follow any of them.
#include <gtest/gtest.h>

#include <string>

#include "graphics/core/graphics_state.h"
#include "graphics/kernels/mmx/fill_replace_mmx.h"
#include "graphics/kernels/mmx/screen_mmx.h"
#include "graphics/kernels/screen/screen_kernels.h"
#include "kernel_harness.h"
#include "random_pixels.h"
#include "tile_harness.h"

namespace {

using harness::test_graphic;

// The tag word from the saved FPU environment (offset 8 in both the 32-bit
// and the 64-bit layout); fldenv puts back the exception masks fnstenv sets.
uint16_t x87_tag_word()
{
    uint8_t env[28];
    asm volatile("fnstenv %0\n\tfldenv %0" : "+m"(env));
    return static_cast<uint16_t>(env[8] | env[9] << 8);
}

TEST(MmxState, TheTagWordReadingSeesMmxUse)
{
    ASSERT_EQ(x87_tag_word(), 0xFFFF);
    asm volatile("pxor %%mm0, %%mm0" ::: "mm0");
    EXPECT_NE(x87_tag_word(), 0xFFFF);
    asm volatile("emms");
    EXPECT_EQ(x87_tag_word(), 0xFFFF);
}

TEST(MmxState, EveryMmxKernelEmptiesTheMmxState)
{
    harness::pixel_source px(7);
    const kernel_table_id tables[] = {kernel_table_id::put_mmx_8, kernel_table_id::put_mmx_16,
                                      kernel_table_id::put_mmx_16a, kernel_table_id::put_mmx_32,
                                      kernel_table_id::put_mmx_32a};
    std::vector<std::string> left_in_use;
    for (kernel_table_id t : tables) {
        const kernel_table_info& info = kernel_table_describe(t);
        const harness::table_class tc = harness::class_of(t);
        for (int32_t row = 0; row < info.rows; ++row)
            for (int32_t column = 0; column < info.columns; ++column) {
                const put_kernel k = kernel_slot(t, row, column);
                if (k == nullptr)
                    continue;
                // 32-bit kernels run one walk per destination alpha-channel flag.
                for (bool dst_flag : {false, true}) {
                    if (dst_flag && tc.depth != 32)
                        continue;
                    ref::put_mode m;
                    m.dst_alpha_channel = dst_flag;
                    m.depth = tc.depth;
                    m.cls = tc.cls;
                    m.row = row;
                    m.column = column;
                    m.alpha = 128;
                    m.ghost_table = ref::mean_ghost_table();
                    ref::put_rect r;
                    r.src_x = ref::column_hmirror(column) ? 12 : 0;
                    r.src_y = ref::column_vmirror(column) ? 1 : 0;
                    r.width = 13;
                    r.height = 2;
                    test_graphic src(13, 2, tc.depth), dst(13, 2, tc.depth);
                    px.fill(&src);
                    harness::run_put(k, m, r, &src, &dst);
                    if (x87_tag_word() != 0xFFFF)
                        left_in_use.push_back(harness::kernel_name(k));
                    asm volatile("emms");
                }
            }
    }
    // The tile tables, onto both kinds of 32-bit target: groups, single
    // pixels and a wrap in every row.
    const kernel_table_id tile_tables[] = {kernel_table_id::tile_mmx_8, kernel_table_id::tile_mmx_16,
                                           kernel_table_id::tile_mmx_16a, kernel_table_id::tile_mmx_32,
                                           kernel_table_id::tile_mmx_32a};
    for (kernel_table_id t : tile_tables) {
        const kernel_table_info& info = kernel_table_describe(t);
        const harness::table_class tc = harness::class_of(t);
        for (int32_t row = 0; row < info.rows; ++row)
            for (int32_t column = 0; column < info.columns; ++column)
                for (int32_t flag = 0; flag < (tc.depth == 32 ? 2 : 1); ++flag) {
                    ref::put_mode m;
                    m.depth = tc.depth;
                    m.cls = tc.cls;
                    m.row = tc.depth == 8 ? 0 : row;
                    m.column = ref::put_column_of_tile(column);
                    m.alpha = 128;
                    m.dst_alpha_channel = flag == 1;
                    test_graphic src(9, 3, tc.depth), dst(13, 2, tc.depth);
                    px.fill(&src);
                    const tile_kernel k = kernel_slot(t, row, column);
                    harness::run_tile(k, m, ref::tile_rect{0, 0, 13, 2, 4, 1}, &src, &dst);
                    if (x87_tag_word() != 0xFFFF)
                        left_in_use.push_back(harness::kernel_name(k));
                    asm volatile("emms");
                }
    }
    test_graphic g(13, 1, 32);
    const struct {
        const char* name;
        void (*run)(test_graphic*);
    } others[] = {
        {"fill8_mmx", [](test_graphic* t) { fill8_mmx(t->g.pixels, 1, 13); }},
        {"fill16_mmx", [](test_graphic* t) { fill16_mmx(t->g.pixels, 1, 13); }},
        {"fill32_mmx", [](test_graphic* t) { fill32_mmx(t->g.pixels, 1, 13); }},
        {"replace_color8_mmx", [](test_graphic* t) { replace_color8_mmx(&t->g, 1, 2); }},
        {"replace_color16_mmx", [](test_graphic* t) { replace_color16_mmx(&t->g, 1, 2); }},
        {"replace_color32_mmx", [](test_graphic* t) { replace_color32_mmx(&t->g, 1, 2); }},
    };
    for (const auto& o : others) {
        o.run(&g);
        if (x87_tag_word() != 0xFFFF)
            left_in_use.push_back(o.name);
        asm volatile("emms");
    }
    // The screen kernels, over the whole frame and over one dirty span.
    const struct {
        const char* name;
        screen_kernel kernel;
        int32_t depth;
    } screen[] = {{"clear8_mmx", clear8_mmx, 8},
                  {"clear8_color_mmx", clear8_color_mmx, 8},
                  // clang-format off
                  {"clear16_mmx", clear16_mmx, 16},       {"clear16_color_mmx", clear16_color_mmx, 16},
                  {"clear32_mmx", clear32_mmx, 32},       {"clear32_color_mmx", clear32_color_mmx, 32},
                  {"restore8_mmx", restore8_mmx, 8},      {"restore16_mmx", restore16_mmx, 16},
                  // clang-format on
                  {"restore32_mmx", restore32_mmx, 32}};
    first_frame_full = 0;
    force_full_dump = 0;
    dirty_span_list[0] = {1, 11, 0, 0};
    dirty_line_count = 1;
    screen_color = 0x1234;
    for (const auto& k : screen) {
        test_graphic shown(16, 2, k.depth), ground(16, 2, k.depth);
        device_table.screen_graphic = &shown.g;
        device_table.ground_graphic = &ground.g;
        for (int32_t whole : {0, 1}) {
            k.kernel(whole);
            if (x87_tag_word() != 0xFFFF)
                left_in_use.push_back(k.name);
            asm volatile("emms");
        }
    }
    device_table.screen_graphic = device_table.ground_graphic = nullptr;
    dirty_line_count = 0;
    screen_color = 0;
    EXPECT_TRUE(left_in_use.empty()) << left_in_use.size() << " kernels leave the MMX state in use, first "
                                     << (left_in_use.empty() ? "" : left_in_use[0]);
}

} // namespace

namespace {

// What an MMX put kernel leaves in blit_state: the row steps in bytes, the
// three counts and the lane cells of its mode, one value in every lane. At
// 32 bits the alpha mask is written only for a destination with an alpha
// channel and the replicated alpha only by the global-alpha kernels; the
// 16-bit subtractive kernels keep their subtrahends 32 and 64 in other cells
// opaque and with global alpha. Cells a kernel does not use keep what was
// there (the harness fills blit_state with 0xA5 bytes).
TEST(MmxState, PutKernelsLeaveTheirLaneCells)
{
    constexpr uint64_t u = 0xA5A5A5A5A5A5A5A5ull; // untouched
    constexpr uint64_t l2 = 0x0000000100000001ull, l4 = 0x0001000100010001ull;
    const struct {
        kernel_table_id table;
        int32_t row, column;
        bool dst_flag;
        uint64_t mask_5bit, mask_6bit, mask_red, mask_blue, round, weight_g, mask_alpha, alpha;
    } cases[] = {
        // clang-format off
        {kernel_table_id::put_mmx_32, row_additiveblend, 0, false, u, u, u, u, 0xFF * l2, u, u, u},
        {kernel_table_id::put_mmx_32, row_additiveblend, 9, true, u, u, u, u, 0xFF * l2, u, 0xFF000000 * l2, u},
        {kernel_table_id::put_mmx_32a, row_additiveblend, 1, true, u, u, u, u, 0xFF * l2, u, 0xFF000000 * l2, 77 * l2},
        {kernel_table_id::put_mmx_32a, row_multiplyblend, 8, false, u, u, u, u, 255 * l2, u, u, 77 * l2},
        {kernel_table_id::put_mmx_32, row_screenblend, 9, false, u, u, u, u, 255 * l2, u, u, u},
        {kernel_table_id::put_mmx_32, row_subtractiveblend, 8, true, u, 255 * l2, 255 * l2, 255 * l2, 256 * l2, u,
         0xFF000000 * l2, u},
        {kernel_table_id::put_mmx_32a, row_subtractiveblend, 9, false, u, 255 * l2, 255 * l2, 255 * l2, 256 * l2, u, u,
         77 * l2},
        {kernel_table_id::put_mmx_16, row_subtractiveblend, 0, false, 0x20 * l4, 0x3F * l4, 0x1F * l4, 0x1F * l4,
         0x40 * l4, u, u, u},
        {kernel_table_id::put_mmx_16, row_subtractiveblend, 9, false, 0x20 * l4, 0x3F * l4, 0x1F * l4, 0x1F * l4,
         0x40 * l4, u, u, u},
        {kernel_table_id::put_mmx_16a, row_subtractiveblend, 1, false, 0x1F * l4, 0x3F * l4, u, u, 0x20 * l4,
         0x40 * l4, u, 77 * l4},
        {kernel_table_id::put_mmx_16a, row_subtractiveblend, 8, false, 0x1F * l4, 0x3F * l4, u, u, 0x20 * l4,
         0x40 * l4, u, 77 * l4},
        // clang-format on
    };
    for (const auto& c : cases) {
        const harness::table_class tc = harness::class_of(c.table);
        ref::put_mode m;
        m.depth = tc.depth;
        m.cls = tc.cls;
        m.row = c.row;
        m.column = c.column;
        m.alpha = 77;
        m.dst_alpha_channel = c.dst_flag;
        ref::put_rect r;
        r.src_x = ref::column_hmirror(c.column) ? 12 : 0;
        r.width = 13;
        r.height = 2;
        test_graphic src(17, 2, tc.depth), dst(15, 2, tc.depth);
        harness::run_put(kernel_slot(c.table, c.row, c.column), m, r, &src, &dst);
        const std::string what = harness::describe(m, r);
        const int32_t bytes = tc.depth / 8;
        EXPECT_EQ(blit_state.src_row_step, bytes * (ref::column_hmirror(c.column) ? 17 + 13 : 17 - 13)) << what;
        EXPECT_EQ(blit_state.dst_row_step, bytes * (15 - 13)) << what;
        EXPECT_EQ(blit_state.mmx_groups8, 1) << what;
        EXPECT_EQ(blit_state.mmx_group4, 1) << what;
        EXPECT_EQ(blit_state.mmx_tail, 1) << what;
        EXPECT_EQ(blit_state.mmx_mask_5bit, c.mask_5bit) << what;
        EXPECT_EQ(blit_state.mmx_mask_6bit, c.mask_6bit) << what;
        EXPECT_EQ(blit_state.mmx_mask_red, c.mask_red) << what;
        EXPECT_EQ(blit_state.mmx_mask_blue, c.mask_blue) << what;
        EXPECT_EQ(blit_state.mmx_round, c.round) << what;
        EXPECT_EQ(blit_state.mmx_weight_g, c.weight_g) << what;
        EXPECT_EQ(blit_state.mmx_mask_alpha, c.mask_alpha) << what;
        EXPECT_EQ(blit_state.mmx_alpha, c.alpha) << what;
    }
}

} // namespace
