// The unscaled dispatchers: where a sprite or block lands, how it is
// clipped to regions, entry clips and the target, and what they refuse. The
// expected pictures come from the net mapping (destination pixel -> source
// pixel) written out here, with no-key blits so every pixel shows.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "graphics/core/graphics_state.h"
#include "graphics/kernels/tables/blit_state.h"
#include "graphics/resources/regions.h"
#include "graphics/blit/renderers.h"
#include "dispatch_fixture.h"
#include "support/test_graphic.h"

namespace {

// A column and row of the source graphic as stored, before any mirroring.
struct source_pixel {
    int32_t col, row;
};
using pixel_mapping = std::function<std::optional<source_pixel>(int32_t x, int32_t y)>;

// Bounds are inclusive on both axes, so {0, -1, 0, -1} contains no pixel at all.
struct rect {
    int32_t x0, x1, y0, y1;
    bool contains(int32_t x, int32_t y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The whole target after the blit: mapped pixels take their source pixel,
// all others keep their value.
void expect_picture(const test_graphic& target, const std::vector<uint32_t>& before, const test_graphic& source,
                    const pixel_mapping& map)
{
    // Only the first five mismatches are reported, so one wrong mapping cannot flood the output.
    int mismatches = 0;
    for (int32_t y = 0; y < target.g.height; ++y)
        for (int32_t x = 0; x < target.g.width; ++x) {
            const auto from = map(x, y);
            // Unmapped pixels are looked up in before by y * width + x, the row-major order that
            // snapshot produces.
            const uint32_t want = from ? source.get(from->col, from->row) : before[y * target.g.width + x];
            if (target.get(x, y) != want && ++mismatches <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << target.get(x, y) << ", expected " << want;
        }
    // The check of guards_intact catches writes beyond the pixel buffer, which a picture
    // comparison alone could not see.
    EXPECT_TRUE(target.guards_intact()) << "written past the end of the target";
}

std::vector<uint32_t> snapshot(const test_graphic& t)
{
    std::vector<uint32_t> v;
    for (int32_t y = 0; y < t.g.height; ++y)
        for (int32_t x = 0; x < t.g.width; ++x)
            v.push_back(t.get(x, y));
    return v;
}

// A sprite drawn with its top-left pixel at (left, top), mirrored by flags,
// visible inside visible.
pixel_mapping sprite_mapping(const test_graphic& source, int32_t left, int32_t top, int32_t flags, rect visible)
{
    const int32_t w = source.g.width, h = source.g.height;
    // The lambda captures by value, so the mapping stays valid after the caller's locals are gone.
    return [=](int32_t x, int32_t y) -> std::optional<source_pixel> {
        const int32_t i = x - left, j = y - top;
        if (!visible.contains(x, y) || i < 0 || i >= w || j < 0 || j >= h)
            return std::nullopt;
        // Bit 0 of flags mirrors columns and bit 1 mirrors rows. For example, with w = 10, target
        // column i = 0 reads source column 9.
        return source_pixel{flags & 1 ? w - 1 - i : i, flags & 2 ? h - 1 - j : j};
    };
}

// block builds a normal entry and then sets the source cut that blit_block draws: block_x and
// block_y for the origin, block_w and block_h for the size.
struct Dispatch : dispatch_fixture {
    static blit_entry block(graphic* source, int32_t x, int32_t y, int32_t flags, int32_t region, int32_t bx,
                            int32_t by, int32_t bw, int32_t bh)
    {
        blit_entry e = entry(source, x, y, flags, region);
        e.block_x = bx;
        e.block_y = by;
        e.block_w = bw;
        e.block_h = bh;
        return e;
    }
};

// All five placements run at each depth with flags 8 to 11. These are the no-key forms, covering
// the four combinations of the two mirror bits.
TEST_F(Dispatch, PutDrawsTheSpriteWhereItsCentreSaysClippedToRegionAndTarget)
{
    struct put_case {
        int32_t x, y, region;
        graphic_point centre; // point 0; -1 takes the default
        rect clip;            // the region as it applies on the 64 x 48 target
    };
    const put_case cases[] = {
        // clang-format off
        {0, 0, -1, {-1, -1}, {0, 63, 0, 47}},     // cut at the top-left corner
        {30, 20, -1, {-1, -1}, {0, 63, 0, 47}},   // wholly inside
        {62, 46, 0, {2, 3}, {0, 63, 0, 47}},      // cut at the bottom-right, own centre
        {12, 28, 1, {-1, -1}, {10, 40, 5, 30}},   // cut by region 1 on two sides
        {2, 20, -1, {9, -1}, {0, 63, 0, 47}},     // mostly off the left edge unless mirrored
        // clang-format on
    };
    for (int32_t depth : {8, 16, 32})
        for (int32_t flags : {8, 9, 10, 11})
            for (const put_case& c : cases) {
                SCOPED_TRACE("depth " + std::to_string(depth) + " flags " + std::to_string(flags) + " at (" +
                             std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
                test_graphic target(64, 48, depth), source(10, 7, depth);
                target.fill_pattern(99);
                source.fill_pattern(7);
                source.point0 = c.centre;
                const auto before = snapshot(target);
                blit_entry e = entry(&source.g, c.x, c.y, flags, c.region);
                ASSERT_EQ(blit_put(&target.g, &e), 1);

                // A point of -1 falls back to the default centre (5, 3) of the 10 x 7 source, and
                // mirroring flips the centre. In the {2, 20} case with centre x 9, the straight
                // sprite starts at 2 - 9 = -7 and shows only 3 columns. The mirrored one has
                // centre 0, starts at 2 and shows whole.
                int32_t cx = c.centre.x < 0 ? 5 : c.centre.x, cy = c.centre.y < 0 ? 3 : c.centre.y;
                if (flags & 1)
                    cx = 9 - cx;
                if (flags & 2)
                    cy = 6 - cy;
                const int32_t left = c.x - cx, top = c.y - cy;
                expect_picture(target, before, source, sprite_mapping(source, left, top, flags, c.clip));
                // The box the blit writes back is the sprite's rectangle intersected with the
                // clip.
                EXPECT_EQ(e.box_x0, std::max(left, c.clip.x0));
                EXPECT_EQ(e.box_y0, std::max(top, c.clip.y0));
                EXPECT_EQ(e.box_x1, std::min(left + 9, c.clip.x1));
                EXPECT_EQ(e.box_y1, std::min(top + 6, c.clip.y1));
            }
}

// Flags 1 has no bit 8, so zero source pixels are skipped, and it mirrors horizontally.
TEST_F(Dispatch, PutKeyedSkipsZeroSourcePixels)
{
    for (int32_t depth : {8, 16, 32}) {
        test_graphic target(16, 16, depth), source(5, 3, depth);
        target.fill_pattern(3);
        source.fill_pattern(11);
        source.set(0, 0, 0);
        source.set(4, 2, 0);
        const auto before = snapshot(target);
        blit_entry e = entry(&source.g, 8, 8, 1, -1);
        ASSERT_EQ(blit_put(&target.g, &e), 1);
        // Mirrored: source (0, 0) lands on the right end of the top row.
        const int32_t left = 8 - (4 - 2), top = 8 - 1;
        EXPECT_EQ(target.get(left + 4, top), before[top * 16 + left + 4]) << depth;
        EXPECT_EQ(target.get(left, top + 2), before[(top + 2) * 16 + left]) << depth;
        // A non-zero pixel still draws: target column left + 3 reads mirrored source column 4 - 3
        // = 1.
        EXPECT_EQ(target.get(left + 3, top), source.get(1, 0)) << depth;
    }
}

// A 10 x 10 sprite at (0, 0) on the whole target: the operands the kernel
// gets, straight and mirrored.
TEST_F(Dispatch, PutOperandsOfACornerSprite)
{
    // With centre (5, 5) at (0, 0), the sprite starts at -5, so columns and rows 5 to 9 are drawn.
    // The source row step is 10 - 5 and the target row step is 320 - 5 = 315.
    test_graphic target(320, 200, 16), source(10, 10, 16);
    source.fill_pattern(1);
    blit_entry e = entry(&source.g, 0, 0, 0, -1);
    ASSERT_EQ(blit_put(&target.g, &e), 1);
    EXPECT_EQ(blit_state.dst_x, 0);
    EXPECT_EQ(blit_state.dst_y, 0);
    EXPECT_EQ(blit_state.blit_width, 5);
    EXPECT_EQ(blit_state.blit_height, 5);
    EXPECT_EQ(blit_state.src_x, 5);
    EXPECT_EQ(blit_state.src_y, 5);
    EXPECT_EQ(blit_state.src_row_step, 5);
    EXPECT_EQ(blit_state.dst_row_step, 315);
    EXPECT_EQ(e.box_x0, 0);
    EXPECT_EQ(e.box_x1, 4);
    EXPECT_EQ(e.box_y0, 0);
    EXPECT_EQ(e.box_y1, 4);

    // After mirroring, 6 columns show, and the expected step of 16 equals the source width 10 plus
    // that blit width.
    e = entry(&source.g, 0, 0, 1, -1); // centre 9 - 5 = 4, left -4
    ASSERT_EQ(blit_put(&target.g, &e), 1);
    EXPECT_EQ(blit_state.blit_width, 6);
    EXPECT_EQ(blit_state.src_x, 5);
    EXPECT_EQ(blit_state.src_row_step, 16);

    // Rows are read bottom up, so the step is negative: -(10 + 5). With both mirror bits set, the
    // step is 6 - 10 = -4.
    e = entry(&source.g, 0, 0, 2, -1); // vertical: last rows first, stepping back
    ASSERT_EQ(blit_put(&target.g, &e), 1);
    EXPECT_EQ(blit_state.src_y, 5);
    EXPECT_EQ(blit_state.src_row_step, -(10 + 5));
    e = entry(&source.g, 0, 0, 3, -1);
    ASSERT_EQ(blit_put(&target.g, &e), 1);
    EXPECT_EQ(blit_state.src_row_step, 6 - 10);
}

// Each refusal must make both blit_put and blit_block return 0, keep box_x0 at -1 and leave every
// target pixel unchanged.
TEST_F(Dispatch, RefusedEntriesDrawNothingAndLeaveTheBox)
{
    test_graphic target(32, 32, 16), source(8, 8, 16), source8(8, 8, 8), shell(8, 8, 16);
    source.fill_pattern(5);
    source8.fill_pattern(5);
    shell.g.pixels = nullptr;
    struct refusal {
        const char* what;
        std::function<void(blit_entry&)> change;
        graphic* target;
    };
    const refusal cases[] = {
        // clang-format off
        {"null source", [](blit_entry& e) { e.source = nullptr; }, &target.g},
        {"null target", [](blit_entry&) {}, nullptr},
        {"mode 15", [](blit_entry& e) { e.fxmode = 15; }, &target.g},
        {"mode 1000", [](blit_entry& e) { e.fxmode = 1000; }, &target.g},
        {"mode 1016", [](blit_entry& e) { e.fxmode = 1016; }, &target.g},
        {"mode -1", [](blit_entry& e) { e.fxmode = -1; }, &target.g},
        {"flags 12", [](blit_entry& e) { e.flags = 12; }, &target.g},
        {"flags 15", [](blit_entry& e) { e.flags = 15; }, &target.g},
        {"source of another depth", [&](blit_entry& e) { e.source = &source8.g; }, &target.g},
        {"source without pixels", [&](blit_entry& e) { e.source = &shell.g; }, &target.g},
        {"right of the clip", [](blit_entry& e) { e.x = 40; }, &target.g},
        {"below the clip", [](blit_entry& e) { e.y = 36; }, &target.g},
        {"undefined region", [](blit_entry& e) { e.region = 7; }, &target.g},
        {"entry clip outside the target", [](blit_entry& e) {
             // Region 0 selects the entry's own clip, and this one starts at column 40, past the
             // 32-wide target.
             e.region = 0;
             e.clip_x0 = 40; e.clip_x1 = 60; e.clip_y0 = 0; e.clip_y1 = 10;
         }, &target.g},
        // clang-format on
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.what);
        blit_entry e = entry(&source.g, 16, 16, 0, -1);
        c.change(e);
        const auto before = snapshot(target);
        EXPECT_EQ(blit_put(c.target, &e), 0);
        EXPECT_EQ(e.box_x0, -1);
        e.block_w = e.block_h = 4;
        EXPECT_EQ(blit_block(c.target, &e), 0);
        EXPECT_EQ(snapshot(target), before);
    }
}

// The 20 x 20 source has centre 10, so it lands with its corner at (10, 10). Each case differs
// only in the clip that applies.
TEST_F(Dispatch, ClipComesFromTheRegionTheEntryOrTheWholeTarget)
{
    test_graphic target(64, 48, 8), source(20, 20, 8);
    source.fill_pattern(3);
    struct clip_case {
        const char* what;
        int32_t region, own_x0;
        rect visible;
    };
    const clip_case cases[] = {
        // clang-format off
        {"region 1", 1, -1, {10, 40, 5, 30}},
        {"region 1 with its own clip", 1, 20, {20, 25, 8, 12}},
        {"whole target ignores the own clip", -1, 20, {0, 63, 0, 47}},
        {"below -1 is the whole target", -7, 20, {0, 63, 0, 47}},
        {"beyond the table is the last slot", 500, -1, {0, -1, 0, -1}},   // slot 31: undefined
        // clang-format on
    };
    for (const clip_case& c : cases) {
        SCOPED_TRACE(c.what);
        target.fill(0);
        blit_entry e = entry(&source.g, 20, 20, 8, c.region);
        if (c.own_x0 != -1) {
            e.clip_x0 = c.own_x0;
            e.clip_x1 = 25;
            e.clip_y0 = 8;
            e.clip_y1 = 12;
        }
        const auto before = snapshot(target);
        const int32_t drawn = blit_put(&target.g, &e);
        // A non-empty clip means 1 pixel or more is drawn; slot 31's empty rectangle gives 0.
        EXPECT_EQ(drawn, c.visible.x1 >= c.visible.x0 ? 1 : 0);
        expect_picture(target, before, source, sprite_mapping(source, 10, 10, 0, c.visible));
    }
}

// Clip rectangles that reach past the target are cut to it.
TEST_F(Dispatch, ClipNeverReachesOutsideTheTarget)
{
    // Region 2 reaches from -20 to 100 but is cut to the 16 x 12 target. The 30 x 30 source has
    // centre 15, or 29 - 15 = 14 when mirrored.
    test_graphic target(16, 12, 32), source(30, 30, 32);
    source.fill_pattern(8);
    region_table[2] = {-20, 100, -20, 100};
    for (int32_t flags : {8, 11}) {
        target.fill(0x11111111);
        const auto before = snapshot(target);
        blit_entry e = entry(&source.g, 8, 6, flags, 2);
        ASSERT_EQ(blit_put(&target.g, &e), 1);
        const int32_t cx = flags & 1 ? 14 : 15, cy = flags & 2 ? 14 : 15;
        expect_picture(target, before, source, sprite_mapping(source, 8 - cx, 6 - cy, flags, {0, 15, 0, 11}));
        EXPECT_EQ(e.box_x0, 0);
        EXPECT_EQ(e.box_x1, 15);
        EXPECT_EQ(e.box_y1, 11);
    }
    // An own clip of x -5 to 1000 and y 3 to 1000 is cut to columns 0 to 15 and rows 3 to 11.
    blit_entry e = entry(&source.g, 8, 6, 8, 0);
    e.clip_x0 = -5;
    e.clip_x1 = 1000;
    e.clip_y0 = 3;
    e.clip_y1 = 1000;
    target.fill(0);
    const auto before = snapshot(target);
    ASSERT_EQ(blit_put(&target.g, &e), 1);
    expect_picture(target, before, source, sprite_mapping(source, 8 - 15, 6 - 15, 0, {0, 15, 3, 11}));
}

// A blit onto the ground graphic is refused while region is -1, and is drawn with region 0. The
// ground_drawn counter shows each accepted draw.
TEST_F(Dispatch, TheBackgroundIsDrawnOnlyThroughARegion)
{
    test_graphic ground(32, 32, 16), source(4, 4, 16);
    source.fill_pattern(2);
    device_table.ground_graphic = &ground.g;
    blit_entry e = entry(&source.g, 10, 10, 0, -1);
    EXPECT_EQ(blit_put(&ground.g, &e), 0);
    e.block_w = e.block_h = 4;
    EXPECT_EQ(blit_block(&ground.g, &e), 0);
    EXPECT_EQ(ground_drawn, 0);
    e.region = 0;
    EXPECT_EQ(blit_put(&ground.g, &e), 1);
    EXPECT_EQ(ground_drawn, 1);
    ground_drawn = 0;
    EXPECT_EQ(blit_block(&ground.g, &e), 1);
    EXPECT_EQ(ground_drawn, 1);
}

// The override is consumed by the call that reads it, even when that call draws nothing and
// returns 0.
TEST_F(Dispatch, CentreOverrideIsUsedOnceEvenWhenNothingIsDrawn)
{
    test_graphic target(32, 32, 8), source(6, 6, 8);
    source.fill_pattern(4);
    source.g.centre_override = 1;
    source.g.centre_override_x = 0;
    source.g.centre_override_y = 1;
    blit_entry e = entry(&source.g, 100, 100, 0, -1);
    EXPECT_EQ(blit_put(&target.g, &e), 0);
    EXPECT_EQ(source.g.centre_override, 0);

    source.g.centre_override = 1;
    // The mirrored override centre is 5 - 0 = 5, so left = 10 - 5 = 5 and top = 10 - 1 = 9.
    e = entry(&source.g, 10, 10, 1, -1); // mirrored override: 5 - 0
    ASSERT_EQ(blit_put(&target.g, &e), 1);
    EXPECT_EQ(e.box_x0, 5);
    EXPECT_EQ(e.box_y0, 9);
    // With the override spent, the default centre (3, 3) mirrors to 5 - 3 = 2, giving left 8 and
    // top 7.
    e = entry(&source.g, 10, 10, 1, -1); // back to the default centre: 5 - 3
    ASSERT_EQ(blit_put(&target.g, &e), 1);
    EXPECT_EQ(e.box_x0, 8);
    EXPECT_EQ(e.box_y0, 7);
}

// For process 41, the box lands in mem[55] to mem[58], 14 ints past the process id. The 10 x 10
// sprite at (0, 0) starts at -5, so its box is 0 to 4.
TEST_F(Dispatch, TheProcessGetsTheDrawnBoxInItsLocals)
{
    std::vector<int32_t> mem(200, 0);
    host_context hc{};
    hc.mem = mem.data();
    hc.mem_bytes = reinterpret_cast<uint8_t*>(mem.data());
    hc.data_size = 199;
    graphics_host = &hc;
    test_graphic target(320, 200, 32), source(10, 10, 32);
    source.fill_pattern(6);
    blit_entry e = entry(&source.g, 0, 0, 0, -1);
    e.process_id = 41;
    ASSERT_EQ(blit_put(&target.g, &e), 1);
    EXPECT_EQ(mem[55], 0); // box_x0
    EXPECT_EQ(mem[56], 0); // box_y0
    EXPECT_EQ(mem[57], 4); // box_x1
    EXPECT_EQ(mem[58], 4); // box_y1

    e = entry(&source.g, 100, 100, 0, -1);
    // For process 190, the box would start at 190 + 14 = 204, past data_size 199, so no int is
    // written.
    e.process_id = 190; // its box would end past data memory: nothing written
    ASSERT_EQ(blit_put(&target.g, &e), 1);
    EXPECT_EQ(mem[199], 0);
}

TEST_F(Dispatch, BlockLandsRelativeToTheClipAndIsCutFromTheSource)
{
    // A block's x and y are offsets from the clip's corner (10, 4), and the clip cuts what lands.
    region_table[3] = {10, 39, 4, 23}; // 30 x 20
    struct block_case {
        const char* what;
        int32_t x, y, bx, by, bw, bh, flags;
        int32_t drawn;
        // the cut actually taken: source origin and size before clipping
        int32_t cut_x, cut_y, cut_w, cut_h;
    };
    // The fields are, in order: what, x, y, bx, by, bw, bh, flags, drawn, cut_x, cut_y, cut_w,
    // cut_h. A negative block_x is taken as 0 with its width kept. A width running past the
    // source's 12 columns is cut, so 9 + 8 becomes 3. A block_x or position at the edge, or a zero
    // width, draws nothing.
    const block_case cases[] = {
        {"inside", 2, 3, 1, 2, 5, 4, 8, 1, 1, 2, 5, 4},
        {"past the clip's right edge", 27, 0, 0, 0, 8, 3, 8, 1, 0, 0, 8, 3},
        {"negative position", -3, -2, 0, 0, 6, 6, 8, 1, 0, 0, 6, 6},
        {"block_x below 0 keeps the width", 0, 0, -5, 0, 4, 2, 8, 1, 0, 0, 4, 2},
        {"width cut at the source's edge", 0, 0, 9, 0, 8, 2, 8, 1, 9, 0, 3, 2},
        {"block_x at the width", 0, 0, 12, 0, 4, 4, 8, 0, 0, 0, 0, 0},
        {"position at the clip width", 30, 0, 0, 0, 4, 4, 8, 0, 0, 0, 0, 0},
        {"block_w 0", 0, 0, 0, 0, 0, 4, 8, 0, 0, 0, 0, 0},
        {"mirrored both ways", 4, 5, 2, 1, 7, 6, 11, 1, 2, 1, 7, 6},
        {"mirrored and cut on the left", -2, 0, 3, 0, 5, 3, 9, 1, 3, 0, 5, 3},
    };
    for (int32_t depth : {8, 16, 32})
        for (const block_case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at depth " + std::to_string(depth));
            test_graphic target(48, 32, depth), source(12, 9, depth);
            target.fill_pattern(1);
            source.fill_pattern(2);
            const auto before = snapshot(target);
            blit_entry e = block(&source.g, c.x, c.y, c.flags, 3, c.bx, c.by, c.bw, c.bh);
            ASSERT_EQ(blit_block(&target.g, &e), c.drawn);
            const rect visible = {10, 39, 4, 23};
            const int32_t left = 10 + c.x, top = 4 + c.y;
            // Block pixel (i, j) is pixel (cut_x + i, cut_y + j) of the
            // source, mirrored as a whole graphic.
            pixel_mapping map = [&](int32_t x, int32_t y) -> std::optional<source_pixel> {
                const int32_t i = x - left, j = y - top;
                if (!c.drawn || !visible.contains(x, y) || i < 0 || i >= c.cut_w || j < 0 || j >= c.cut_h)
                    return std::nullopt;
                const int32_t col = c.cut_x + i, row = c.cut_y + j;
                // Mirroring flips the whole 12 x 9 source, not just the cut: column col reads 11 -
                // col.
                return source_pixel{c.flags & 1 ? 11 - col : col, c.flags & 2 ? 8 - row : row};
            };
            expect_picture(target, before, source, map);
            // The box stays at -1 whether or not a block is drawn.
            EXPECT_EQ(e.box_x0, -1) << "blocks write no box";
        }
}

// The block's place is relative to the clip rectangle as given, even where
// that rectangle reaches past the target.
TEST_F(Dispatch, BlockOnARegionLargerThanTheTarget)
{
    test_graphic target(20, 10, 16), source(30, 10, 16);
    source.fill_pattern(9);
    region_table[4] = {100, 199, 50, 149};
    // The region starts at column 100 and row 50, wholly outside the 20 x 10 target, so nothing is
    // drawn.
    blit_entry e = block(&source.g, 90, 0, 8, 4, 0, 0, 30, 10);
    EXPECT_EQ(blit_block(&target.g, &e), 0) << "the region lies wholly outside a 20 x 10 target";

    region_table[4] = {-10, 15, -2, 9};
    target.fill(0);
    const auto before = snapshot(target);
    // The corner lands at (-10 + 3, -2 + 1) = (-7, -1). The region cut to the target leaves
    // columns 0 to 15 and rows 0 to 9.
    e = block(&source.g, 3, 1, 8, 4, 0, 0, 30, 10);
    ASSERT_EQ(blit_block(&target.g, &e), 1);
    expect_picture(target, before, source, sprite_mapping(source, -7, -1, 0, {0, 15, 0, 9}));
}

// The region example of the block edge cases: 10 columns of a 30-wide
// block land on columns 190 to 199.
TEST_F(Dispatch, BlockCutAtTheRegionsRightEdge)
{
    test_graphic target(320, 200, 8), source(30, 10, 8);
    source.fill_pattern(3);
    region_table[5] = {100, 199, 50, 149};
    // The block lands at 100 + 90 = 190, and the region's right edge 199 leaves 10 of its 30
    // columns.
    blit_entry e = block(&source.g, 90, 0, 8, 5, 0, 0, 30, 10);
    ASSERT_EQ(blit_block(&target.g, &e), 1);
    EXPECT_EQ(blit_state.dst_x, 190);
    EXPECT_EQ(blit_state.blit_width, 10);
    EXPECT_EQ(blit_state.dst_y, 50);
    EXPECT_EQ(blit_state.blit_height, 10);
}

} // namespace
