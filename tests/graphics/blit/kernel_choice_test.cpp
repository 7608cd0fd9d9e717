// The kernel choice: which table and slot a blit takes, and which class
// operands it prepares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/core/graphics_state.h"
#include "graphics/kernels/tables/blit_state.h"
#include "graphics/blit/kernel_choice.h"
#include "graphics/kernels/tables/kernel_registry.h"
#include "graphics/color/palette.h"
#include "support/test_graphic.h"

namespace {

using id = kernel_table_id;

// Each test starts with a zeroed blit_state. render_mode is captured when the fixture is built,
// before the test body runs, and put back afterwards, because several tests set that global
// directly.
struct KernelChoice : ::testing::Test {
    int32_t saved_mode = render_mode;
    void SetUp() override { blit_state = {}; }
    void TearDown() override { render_mode = saved_mode; }
};

// fxmode 0 to 14 keep their own value as the row, and 1001 to 1015 shift down by 986 (1001 gives
// 15, 1008 gives 22, 1015 gives 29). Everything else gets -1, including 15, 1000, 1016, negatives
// and INT32_MIN.
TEST(BlendRows, ModesMapToRowsAndOthersAreRejected)
{
    const struct {
        int32_t fxmode, row;
    } cases[] = {{0, 0},   {14, 14},   {1001, 15}, {1008, 22}, {1015, 29},
                 {15, -1}, {1000, -1}, {1016, -1}, {-1, -1},   {INT32_MIN, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(blend_row_of(c.fxmode), c.row) << c.fxmode;
}

// The cases fix several rules. At 8 bits the slot row is 0 whatever row and alpha are asked. At 16
// and 32 bits an alpha of 255 keeps the plain table, and any lower alpha takes the "a" variant. A
// source with an alpha channel takes the "p" tables. Render mode 2 takes an mmx table where the
// cases name one. The ghost columns used here (4 to 7) drop both the blend row and the global
// alpha, landing on row 0 of the opaque table.
TEST_F(KernelChoice, TableAndSlotByDepthClassAlphaAndMode)
{
    // g32p differs from g32 only by its alpha_channel flag; as a source it steers the choice to
    // the per-pixel-alpha tables.
    test_graphic g8(4, 4, 8), g16(4, 4, 16), g32(4, 4, 32), g32p(4, 4, 32);
    g32p.g.alpha_channel = 1;
    struct choice_case {
        const char* what;
        const graphic* target;
        const graphic* source;
        int32_t column, row, alpha, mode;
        id table;
        int32_t slot_row, slot_column;
    };
    const choice_case cases[] = {
        {"8 bits ignore mode and alpha", &g8.g, &g8.g, 9, 29, 10, 1, id::put_8, 0, 9},
        {"8 bits in render mode 2", &g8.g, &g8.g, 1, 3, 255, 2, id::put_mmx_8, 0, 1},
        {"16-bit opaque", &g16.g, &g16.g, 8, 22, 255, 1, id::put_16, 22, 8},
        {"16-bit global alpha", &g16.g, &g16.g, 3, 22, 254, 1, id::put_16a, 22, 3},
        {"16-bit global alpha, mode 2", &g16.g, &g16.g, 3, 22, 0, 2, id::put_mmx_16a, 22, 3},
        {"16-bit ghost takes row 0 opaque", &g16.g, &g16.g, 5, 29, 100, 1, id::put_16, 0, 5},
        {"16-bit ghost, mode 2", &g16.g, &g16.g, 6, 7, 100, 2, id::put_mmx_16, 0, 6},
        {"32-bit opaque, mode 2", &g32.g, &g32.g, 0, 23, 255, 2, id::put_mmx_32, 23, 0},
        {"32-bit global alpha", &g32.g, &g32.g, 11, 1, 17, 1, id::put_32a, 1, 11},
        {"32-bit source alpha", &g32.g, &g32p.g, 1, 5, 255, 2, id::put_32p, 5, 1},
        {"32-bit source alpha, global alpha", &g32.g, &g32p.g, 8, 5, 3, 2, id::put_32pa, 5, 8},
        {"32-bit source alpha ghost", &g32.g, &g32p.g, 7, 12, 3, 2, id::put_32p, 0, 7},
        {"32-bit ghost without source alpha", &g32.g, &g32.g, 4, 12, 3, 2, id::put_mmx_32, 0, 4},
    };
    for (const choice_case& c : cases) {
        SCOPED_TRACE(c.what);
        kernel_slot_position slot{};
        // The last two request fields carry the tint color and intensity; they are zero here
        // because the slot does not depend on them.
        const kernel_request r = {c.target, c.source, c.column, c.row, c.alpha, 0, 0};
        // locate_kernel only reports table, row and column without touching blit_state; the ASSERT
        // ends this case if the request is refused, so no stale slot is compared.
        ASSERT_TRUE(locate_kernel(kernel_kind::put, r, c.mode, &slot));
        EXPECT_EQ(slot.table, c.table);
        EXPECT_EQ(slot.row, c.slot_row);
        EXPECT_EQ(slot.column, c.slot_column);
    }
}

TEST_F(KernelChoice, SpanAndTileTables)
{
    test_graphic g16(4, 4, 16), g32(4, 4, 32), g32p(4, 4, 32);
    g32p.g.alpha_channel = 1;
    kernel_slot_position slot{};
    ASSERT_TRUE(locate_kernel(kernel_kind::span, {&g16.g, &g16.g, 9, 3, 200, 0, 0}, 2, &slot));
    EXPECT_EQ(slot.table, id::span_16a);
    // For a per-pixel-alpha source the span choice gives span_32p at row 0 although row 3 and
    // alpha 200 were asked.
    ASSERT_TRUE(locate_kernel(kernel_kind::span, {&g32.g, &g32p.g, 4, 3, 200, 0, 0}, 1, &slot));
    EXPECT_EQ(slot.table, id::span_32p);
    EXPECT_EQ(slot.row, 0);

    // Tile tables index columns on their own scheme: column 8 lands at slot column 1 in
    // tile_mmx_16 but at slot column 0 in tile_32pa.
    ASSERT_TRUE(locate_kernel(kernel_kind::tile, {&g16.g, &g16.g, 8, 3, 255, 0, 0}, 2, &slot));
    EXPECT_EQ(slot.table, id::tile_mmx_16);
    EXPECT_EQ(slot.column, 1);
    ASSERT_TRUE(locate_kernel(kernel_kind::tile, {&g32.g, &g32p.g, 8, 3, 9, 0, 0}, 1, &slot));
    EXPECT_EQ(slot.table, id::tile_32pa);
    EXPECT_EQ(slot.column, 0);
    // These column values have no tile slot, and put has none for 12, 15 or -1; each request must
    // be refused.
    for (int32_t flags : {1, 2, 4, 9, 12})
        EXPECT_FALSE(locate_kernel(kernel_kind::tile, {&g16.g, &g16.g, flags, 0, 255, 0, 0}, 1, &slot)) << flags;
    for (int32_t column : {12, 15, -1})
        EXPECT_FALSE(locate_kernel(kernel_kind::put, {&g16.g, &g16.g, column, 0, 255, 0, 0}, 1, &slot)) << column;
    // No table exists for 24-bit graphics, so even column 0, row 0 is refused.
    test_graphic g24(4, 4, 24);
    EXPECT_FALSE(locate_kernel(kernel_kind::put, {&g24.g, &g24.g, 0, 0, 255, 0, 0}, 1, &slot));
}

// Column 4 at 16 bits is a ghost column, so the choice is the solid ghost kernel whatever the row,
// alpha 100, tint color 0xFFFF and intensity 200 ask. The preset values 77 and 5 reveal any write
// to the class operands.
TEST_F(KernelChoice, GhostWithTintAtSixteenBitsLeavesClassOperandsAlone)
{
    test_graphic g(4, 4, 16);
    render_mode = 1;
    blit_state.blit_alpha = 77;
    blit_state.tint_intensity = blit_state.tint_r = blit_state.tint_g = blit_state.tint_b = 5;
    auto k = choose_kernel(kernel_kind::put, {&g.g, &g.g, 4, row_tint, 100, 0xFFFF, 200});
    EXPECT_EQ(k, find_kernel("put16_solid_ghost"));
    EXPECT_EQ(blit_state.blit_alpha, 77);
    EXPECT_EQ(blit_state.tint_intensity, 5);
    EXPECT_EQ(blit_state.tint_r, 5);
}

// choose_kernel writes blit_state only for the class its chosen table needs. With alpha 255 the
// opaque table leaves blit_alpha at its preset 77, while alpha 0 picks a global-alpha table and
// stores 0.
TEST_F(KernelChoice, ClassOperandsArePreparedForTheirTablesOnly)
{
    test_graphic g16(4, 4, 16), g32(4, 4, 32);
    render_mode = 1;
    blit_state.blit_alpha = 77;
    choose_kernel(kernel_kind::put, {&g16.g, &g16.g, 0, row_additiveblend, 255, 0, 0});
    EXPECT_EQ(blit_state.blit_alpha, 77) << "an opaque table does not write the global alpha";
    choose_kernel(kernel_kind::put, {&g16.g, &g16.g, 0, row_additiveblend, 0, 0, 0});
    EXPECT_EQ(blit_state.blit_alpha, 0);

    // Tint channels at the destination depth, intensity clamped.
    choose_kernel(kernel_kind::put, {&g16.g, &g16.g, 8, row_tint, 255, 0xF81F, 300});
    // At 16 bits 0xF81F splits 5-6-5 into red 31, green (0xF81F >> 5) & 63 = 0 and blue 31.
    // Intensity 300 is clamped to 255.
    EXPECT_EQ(blit_state.tint_intensity, 255);
    EXPECT_EQ(blit_state.tint_r, 31);
    EXPECT_EQ(blit_state.tint_g, 0);
    EXPECT_EQ(blit_state.tint_b, 31);
    // At 32 bits 0x12345678 gives red 0x34, green 0x56 and blue 0x78, so the top byte is dropped.
    // Intensity -4 clamps to 0, and alpha 9 is stored too, because this tint table also takes the
    // global alpha.
    choose_kernel(kernel_kind::put, {&g32.g, &g32.g, 1, row_tint, 9, 0x12345678, -4});
    EXPECT_EQ(blit_state.tint_intensity, 0);
    EXPECT_EQ(blit_state.tint_r, 0x34);
    EXPECT_EQ(blit_state.tint_g, 0x56);
    EXPECT_EQ(blit_state.tint_b, 0x78);
    EXPECT_EQ(blit_state.blit_alpha, 9);
}

// The expected kernels are looked up by their plain put32 names although render mode 2 is set.
TEST_F(KernelChoice, RenderModeTwoFallsBackToPlainKernelsWhereNoMmxKernelExists)
{
    test_graphic g32(4, 4, 32);
    render_mode = 2;
    EXPECT_EQ(choose_kernel(kernel_kind::put, {&g32.g, &g32.g, 0, row_rscale, 255, 0, 0}), find_kernel("put32_rscale"));
    EXPECT_EQ(choose_kernel(kernel_kind::put, {&g32.g, &g32.g, 3, row_solid, 255, 0, 0}),
              find_kernel("put32_solid_hmirror"));
}

// A render-mode-2 table holds its MMX kernels alone and reads every other
// slot from its plain twin: the choice runs what the slot lookup names, and
// in render mode 2 a plain kernel wherever the MMX table has none of its own.
TEST_F(KernelChoice, ChoiceRunsTheKernelTheSlotLookupNames)
{
    // Every slot locate_kernel accepts, over all kinds, depth pairs, modes, both alpha classes,
    // rows and put columns, must hold a kernel, and choose_kernel must return that same pointer.
    test_graphic g8(4, 4, 8), g16(4, 4, 16), g32(4, 4, 32), g32p(4, 4, 32);
    g32p.g.alpha_channel = 1;
    const struct {
        const graphic *target, *source;
    } pairs[] = {{&g8.g, &g8.g}, {&g16.g, &g16.g}, {&g32.g, &g32.g}, {&g32.g, &g32p.g}};
    int32_t mmx_own = 0, from_twin = 0;
    for (kernel_kind kind : {kernel_kind::put, kernel_kind::span, kernel_kind::tile})
        for (const auto& p : pairs)
            for (int32_t mode : {1, 2})
                for (int32_t alpha : {255, 100})
                    for (int32_t row = 0; row < blend_rows; ++row)
                        for (int32_t column = 0; column <= last_put_column; ++column) {
                            const kernel_request r = {p.target, p.source, column, row, alpha, 0, 0};
                            kernel_slot_position slot{};
                            if (!locate_kernel(kind, r, mode, &slot))
                                continue;
                            // locate_kernel takes the mode as an argument, but choose_kernel reads
                            // the global, so the global is set to match before comparing.
                            render_mode = mode;
                            SCOPED_TRACE(std::string(kernel_table_describe(slot.table).name) + " row " +
                                         std::to_string(slot.row) + " column " + std::to_string(slot.column));
                            const put_kernel k = kernel_slot(slot.table, slot.row, slot.column);
                            ASSERT_NE(k, nullptr);
                            // The comparison is left out for 8-bit put and span ghost columns,
                            // where choose_kernel also depends on the ghost table and its pending
                            // rebuild (see the two tests below).
                            if (p.target->depth != 8 || kind == kernel_kind::tile || column < column_ghost ||
                                column >= column_nokey)
                                EXPECT_EQ(choose_kernel(kind, r), k);
                            // A table without a plain twin reports kernel_table_id::count and
                            // takes no part in the counts.
                            const kernel_table_id twin = plain_twin(slot.table);
                            if (twin == kernel_table_id::count)
                                continue;
                            const put_kernel plain = kernel_slot(twin, slot.row, slot.column);
                            // A slot holding the very pointer its twin holds at the same row and
                            // column counts as borrowed; any other counts as the table's own.
                            if (k == plain)
                                ++from_twin;
                            else
                                ++mmx_own;
                        }
    // Both counts must be nonzero, which shows that the twinned tables mix own and borrowed slots
    // rather than being all one or the other.
    EXPECT_GT(mmx_own, 0);
    EXPECT_GT(from_twin, 0);
}

// Without a ghost table (the screen is not 8-bit) an 8-bit ghost blit has
// nothing to read: it is refused instead.
TEST_F(KernelChoice, EightBitGhostNeedsTheGhostTable)
{
    test_graphic g8(4, 4, 8);
    uint8_t* saved = ghost_table;
    ghost_table = nullptr;
    // With no ghost table, ghost column 4 yields null, while column 0 still gets the plain put8
    // kernel.
    EXPECT_EQ(choose_kernel(kernel_kind::put, {&g8.g, &g8.g, 4, 0, 255, 0, 0}), nullptr);
    EXPECT_EQ(choose_kernel(kernel_kind::put, {&g8.g, &g8.g, 0, 0, 255, 0, 0}), find_kernel("put8"));

    // A zero-filled 256 x 256 table is enough for the choice to succeed; its contents are never
    // read here.
    std::vector<uint8_t> table(65536, 0);
    ghost_table = table.data();
    // The pending flag is cleared so that no rebuild runs against this bare 65536-byte table.
    palette_flags.ghost_rebuild_pending = 0;
    EXPECT_EQ(choose_kernel(kernel_kind::put, {&g8.g, &g8.g, 5, 0, 255, 0, 0}), find_kernel("put8_ghost_hmirror"));
    ghost_table = saved;
}

// A pending palette change is folded into the ghost table before an 8-bit
// ghost blit, and only then.
TEST_F(KernelChoice, EightBitGhostRefreshesAStaleGhostTable)
{
    test_graphic g8(4, 4, 8);
    uint8_t* saved_table = ghost_table;
    int32_t* saved_squares = squares_table;
    uint8_t* saved_palette = active_palette;
    // The whole block is filled with 0xEE, so any byte a rebuild writes stands out.
    std::vector<uint8_t> block(GHOST_BLOCK_BYTES, 0xEE);
    std::vector<uint8_t> palette(default_palette, default_palette + PALETTE_BYTES);
    ghost_table = block.data();
    // squares_table lies right after the first 65536 bytes of the same block. It holds (a - b)
    // squared for a and b below 64, at a * 64 + b: a = 3, b = 1 gives 4.
    squares_table = reinterpret_cast<int32_t*>(block.data() + 65536);
    for (int32_t a = 0; a < 64; ++a)
        for (int32_t b = 0; b < 64; ++b)
            squares_table[a * 64 + b] = (a - b) * (a - b);
    // The active palette is a writable copy of the default one.
    active_palette = palette.data();

    palette_flags.ghost_rebuild_pending = 1;
    // Column 0 is not a ghost column, so the pending flag is left alone and the entry for colors 1
    // and 2 stays 0xEE.
    choose_kernel(kernel_kind::put, {&g8.g, &g8.g, 0, 0, 255, 0, 0}); // not a ghost column
    EXPECT_EQ(block[1 * 256 + 2], 0xEE);
    palette_flags.ghost_rebuild_pending = 0;
    choose_kernel(kernel_kind::put, {&g8.g, &g8.g, 4, 0, 255, 0, 0}); // nothing pending
    EXPECT_EQ(block[1 * 256 + 2], 0xEE);
    palette_flags.ghost_rebuild_pending = 1;
    // A ghost column with a rebuild pending rebuilds the table, so the probed entry changes.
    choose_kernel(kernel_kind::put, {&g8.g, &g8.g, 6, 0, 255, 0, 0});
    EXPECT_NE(block[1 * 256 + 2], 0xEE);

    // The flag is cleared before the saved pointers return, so no later choice rebuilds into them.
    palette_flags.ghost_rebuild_pending = 0;
    ghost_table = saved_table;
    squares_table = saved_squares;
    active_palette = saved_palette;
}

} // namespace
