// The span renderers and blit_tiled: the rows they hand the span kernels
// (start, steps, place and width, watched through span_row_watch), the
// pictures those rows make with the copying kernels, the boxes, what they
// refuse, and the tile cells. Expected values are worked out by hand from
// the geometry: corners, half-pixel margins, chains and clip.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dispatch_fixture.h"
#include "graphics/blit/renderers.h"
#include "graphics/kernels/tables/blit_state.h"
#include "support/test_graphic.h"

namespace {

struct row_call {
    int32_t src_x, src_y, src_x_step, src_y_step, dst_x, dst_y, width;
};

std::vector<row_call> rows_seen;

void record_row()
{
    const blit_state_record& st = blit_state;
    rows_seen.push_back({st.src_x, st.src_y, st.src_x_step, st.src_y_step, st.dst_x, st.dst_y, st.blit_width});
}

struct SpanDispatch : dispatch_fixture {
    void SetUp() override
    {
        dispatch_fixture::SetUp();
        rows_seen.clear();
        span_row_watch = record_row;
    }
    void TearDown() override
    {
        span_row_watch = nullptr;
        dispatch_fixture::TearDown();
    }
    static blit_entry sized(graphic* source, int32_t x, int32_t y, int32_t flags, int32_t size, int32_t size_x,
                            int32_t size_y, int32_t angle = 0)
    {
        blit_entry e = entry(source, x, y, flags, -1);
        e.size = size;
        e.size_x = size_x;
        e.size_y = size_y;
        e.angle = angle;
        return e;
    }
};

void expect_box(const blit_entry& e, int32_t x0, int32_t x1, int32_t y0, int32_t y1)
{
    EXPECT_EQ(e.box_x0, x0);
    EXPECT_EQ(e.box_x1, x1);
    EXPECT_EQ(e.box_y0, y0);
    EXPECT_EQ(e.box_y1, y1);
}

// A 10 x 10 graphic (centre (5, 5)) at (100, 100), 200 %: corners 90..109,
// a = b = 0.25, u from 0.25 to 9.75 in 19 steps of 0.5; each row samples v
// from 0.25 upward by 0.5, so every source pixel shows as a 2 x 2 block.
TEST_F(SpanDispatch, ScaledTwiceSamplesFromTheQuarterPixelInHalfPixelSteps)
{
    for (int32_t depth : {8, 16, 32}) {
        SCOPED_TRACE("depth " + std::to_string(depth));
        rows_seen.clear();
        test_graphic target(320, 200, depth), source(10, 10, depth);
        source.fill_pattern(5);
        blit_entry e = sized(&source.g, 100, 100, 8, 200, 100, 100);
        ASSERT_EQ(blit_scaled(&target.g, &e), 1);
        expect_box(e, 90, 109, 90, 109);
        ASSERT_EQ(rows_seen.size(), 20u);
        for (int32_t k = 0; k < 20; ++k) {
            const row_call& r = rows_seen[k];
            EXPECT_EQ(r.dst_y, 90 + k);
            EXPECT_EQ(r.dst_x, 90);
            EXPECT_EQ(r.width, 20);
            EXPECT_EQ(r.src_x, 16384);
            EXPECT_EQ(r.src_x_step, 32768);
            EXPECT_EQ(r.src_y, 16384 + 32768 * k);
            EXPECT_EQ(r.src_y_step, 0);
        }
        for (int32_t y = 88; y < 112; ++y)
            for (int32_t x = 88; x < 112; ++x) {
                const bool inside = x >= 90 && x <= 109 && y >= 90 && y <= 109;
                const uint32_t want = inside ? source.get((x - 90) / 2, (y - 90) / 2) : 0;
                ASSERT_EQ(target.get(x, y), want) << "(" << x << ", " << y << ")";
            }
        EXPECT_TRUE(target.guards_intact());
    }
}

// Sizes: a size other than 100 stands for both axes; sizes too small to
// show a pixel centre draw nothing but still give the box; sizes of 0 or
// less are refused.
TEST_F(SpanDispatch, ScaledSizesMarginsAndRefusals)
{
    test_graphic target(320, 200, 16), small(10, 10, 16), wide(40, 10, 16);
    small.fill_pattern(3);
    wide.fill_pattern(4);

    // size 50 beats size_x 300: corners 97.5 .. 101.5, a = 1, du = 8 / 4.
    blit_entry e = sized(&small.g, 100, 100, 8, 50, 300, 100);
    ASSERT_EQ(blit_scaled(&target.g, &e), 1);
    EXPECT_EQ(blit_state.blit_size_x, 50);
    EXPECT_EQ(blit_state.blit_size_y, 50);
    expect_box(e, 97, 101, 97, 101);
    ASSERT_EQ(rows_seen.size(), 5u);
    EXPECT_EQ(rows_seen[0].src_x, 65536);
    EXPECT_EQ(rows_seen[0].src_x_step, 131072);
    EXPECT_EQ(rows_seen[4].src_y, 9 * 65536);

    // size_x 1 on 40 pixels: a = 50 is not below the width. The box is
    // x 100 - 0.2 .. 100 + 0.2 - 1 and y 95 .. 104, truncated.
    rows_seen.clear();
    e = sized(&wide.g, 100, 100, 8, 100, 1, 100);
    ASSERT_EQ(blit_scaled(&target.g, &e), 1);
    EXPECT_TRUE(rows_seen.empty());
    expect_box(e, 99, 99, 95, 104);

    struct refused_case {
        int32_t size, size_x, size_y;
    };
    for (const refused_case& c : {refused_case{-10, 100, 100}, refused_case{0, 100, 100}, refused_case{100, 100, 0},
                                  refused_case{100, -5, 100}}) {
        for (auto renderer : {blit_scaled, blit_rotated_scaled}) {
            e = sized(&small.g, 100, 100, 8, c.size, c.size_x, c.size_y, 30000);
            EXPECT_EQ(renderer(&target.g, &e), 0) << c.size << " " << c.size_x << " " << c.size_y;
            expect_box(e, -1, -1, -1, -1);
        }
    }
    EXPECT_TRUE(rows_seen.empty());
}

// 180 degrees of an 8 x 6 graphic at (50, 40): the corners land on whole
// and half pixels, V0..V3 = (46|45, 36) .. (54|53, 42), and every row runs
// the full width with u from one edge's 0.5 to the other's 7.5 in steps of
// 7 / 8. Without mirroring the columns come out reversed; with
// flg_hmirror the angle is negated and the left and right source columns
// swap, so the picture is only flipped vertically.
TEST_F(SpanDispatch, RotatedHalfTurnWithAndWithoutMirror)
{
    struct half_turn_case {
        int32_t flags, angle_used, dst_x, src_x, src_x_step;
        int32_t columns[9];
    };
    const half_turn_case cases[] = {
        {8, 180000, 45, 491520, -57344, {7, 6, 5, 4, 4, 3, 2, 1, 0}},
        {9, -180000, 46, 32768, 57344, {0, 1, 2, 3, 4, 4, 5, 6, 7}},
    };
    // Row r samples v = 5.5 - r * 5 / 6 (row 3 lands on 3.0 and is left out).
    const int32_t source_rows[7] = {5, 4, 3, -1, 2, 1, 0};
    for (const half_turn_case& c : cases) {
        SCOPED_TRACE("flags " + std::to_string(c.flags));
        rows_seen.clear();
        test_graphic target(100, 80, 32), source(8, 6, 32);
        source.fill_pattern(9);
        blit_entry e = entry(&source.g, 50, 40, c.flags, -1);
        e.angle = 180000;
        ASSERT_EQ(blit_rotated(&target.g, &e), 1);
        EXPECT_EQ(blit_state.blit_angle, c.angle_used);
        expect_box(e, c.dst_x, c.dst_x + 8, 36, 42);
        ASSERT_EQ(rows_seen.size(), 7u);
        for (int32_t r = 0; r < 7; ++r) {
            EXPECT_EQ(rows_seen[r].dst_y, 36 + r);
            EXPECT_EQ(rows_seen[r].dst_x, c.dst_x);
            EXPECT_EQ(rows_seen[r].width, 9);
            EXPECT_EQ(rows_seen[r].src_x, c.src_x);
            EXPECT_EQ(rows_seen[r].src_x_step, c.src_x_step);
            if (source_rows[r] < 0)
                continue;
            for (int32_t i = 0; i < 9; ++i)
                EXPECT_EQ(target.get(c.dst_x + i, 36 + r), source.get(c.columns[i], source_rows[r]))
                    << "row " << r << " column " << i;
        }
    }
}

// The mirrored half turn above clipped at x 50 by the entry's own clip:
// each row starts at 50 with u moved 4 / 8 of the way from 0.5 to 7.5, and
// the box is clipped the same way.
TEST_F(SpanDispatch, RotatedRowsClippedOnTheLeftStartAtTheClipWithUMovedAlong)
{
    test_graphic target(100, 80, 32), source(8, 6, 32);
    source.fill_pattern(2);
    blit_entry e = entry(&source.g, 50, 40, 9, 0);
    e.angle = 180000;
    e.clip_x0 = 50;
    e.clip_x1 = 99;
    e.clip_y0 = 38;
    e.clip_y1 = 79;
    ASSERT_EQ(blit_rotated(&target.g, &e), 1);
    expect_box(e, 50, 54, 38, 42);
    ASSERT_EQ(rows_seen.size(), 5u);
    for (const row_call& r : rows_seen) {
        EXPECT_EQ(r.dst_x, 50);
        EXPECT_EQ(r.width, 5);
        EXPECT_EQ(r.src_x, 4 * 65536);
        EXPECT_EQ(r.src_x_step, 57344);
    }
    EXPECT_EQ(rows_seen[0].dst_y, 38);
    EXPECT_EQ(target.get(49, 40), 0u);
}

TEST_F(SpanDispatch, RefusalsDrawNothingAndWriteNoBox)
{
    test_graphic target(64, 48, 16), source(8, 8, 16), source32(8, 8, 32);
    source.fill_pattern(1);
    source32.fill_pattern(1);
    struct refusal {
        const char* what;
        graphic* source;
        int32_t flags, fxmode, size, angle;
    };
    const refusal cases[] = {
        {"a source of another depth", &source32.g, 8, 0, 150, 30000},
        {"flags 12 and above", &source.g, 12, 0, 150, 30000},
        {"an unknown blend mode", &source.g, 8, 15, 150, 30000},
        {"corners a million pixels away", &source.g, 8, 0, 2000000000, 30000},
    };
    for (const refusal& c : cases)
        for (auto renderer : {blit_scaled, blit_rotated, blit_rotated_scaled}) {
            SCOPED_TRACE(c.what);
            if (renderer == blit_rotated && c.size != 150)
                continue; // size is not read
            blit_entry e = sized(c.source, 30, 20, c.flags, c.size, 100, 100, c.angle);
            e.fxmode = c.fxmode;
            EXPECT_EQ(renderer(&target.g, &e), 0);
            expect_box(e, -1, -1, -1, -1);
        }
    EXPECT_TRUE(rows_seen.empty());
    blit_entry e = entry(nullptr, 30, 20, 8, -1);
    EXPECT_EQ(blit_rotated(&target.g, &e), 0);
}

// Random entries, every renderer: whatever the sizes, angles, mirrors,
// places and clips, each row's first and last samples (and so all between)
// lie inside the source, and each row lies inside the clip rectangle cut to
// the target.
struct clip_box {
    int32_t x0, x1, y0, y1;
};
clip_box expected_clip;
int32_t source_w, source_h;
int32_t bad_rows;

void check_row()
{
    const blit_state_record& st = blit_state;
    const int64_t last_u = static_cast<int64_t>(st.src_x) + static_cast<int64_t>(st.blit_width - 1) * st.src_x_step;
    const int64_t last_v = static_cast<int64_t>(st.src_y) + static_cast<int64_t>(st.blit_width - 1) * st.src_y_step;
    const auto inside = [](int64_t p, int32_t size) { return p >= 0 && (p >> 16) < size; };
    const bool ok = st.blit_width >= 1 && inside(st.src_x, source_w) && inside(last_u, source_w) &&
                    inside(st.src_y, source_h) && inside(last_v, source_h) && st.dst_x >= expected_clip.x0 &&
                    st.dst_x + st.blit_width - 1 <= expected_clip.x1 && st.dst_y >= expected_clip.y0 &&
                    st.dst_y <= expected_clip.y1;
    if (!ok && ++bad_rows <= 5)
        ADD_FAILURE() << "row at (" << st.dst_x << ", " << st.dst_y << ") width " << st.blit_width << " samples ("
                      << st.src_x << ", " << st.src_y << ") step (" << st.src_x_step << ", " << st.src_y_step
                      << ") on a " << source_w << " x " << source_h << " source";
}

TEST_F(SpanDispatch, RandomEntriesSampleInsideTheSourceAndWriteInsideTheClip)
{
    span_row_watch = check_row;
    bad_rows = 0;
    std::mt19937 rng(20261212);
    auto pick = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); };
    test_graphic target(96, 72, 32);
    for (int32_t i = 0; i < 3000; ++i) {
        test_graphic source(pick(1, 40), pick(1, 40), 32);
        source.fill_pattern(static_cast<uint32_t>(i));
        source_w = source.g.width;
        source_h = source.g.height;
        const int32_t sizes[] = {pick(1, 400), pick(1, 5000), pick(50, 150), 100, pick(1, 2000000)};
        blit_entry e = entry(&source.g, pick(-150, 250), pick(-150, 220), pick(0, 11) & ~4, pick(-1, 0));
        e.size = pick(0, 3) == 0 ? 100 : sizes[pick(0, 4)];
        e.size_x = sizes[pick(0, 4)];
        e.size_y = sizes[pick(0, 4)];
        e.angle = pick(0, 3) == 0 ? pick(0, 4) * 90000 : pick(-720000, 720000);
        if (e.region == 0) { // an own clip, partly or wholly off the target at times
            e.clip_x0 = pick(-40, 100);
            e.clip_x1 = pick(-40, 140);
            e.clip_y0 = pick(-40, 80);
            e.clip_y1 = pick(-40, 110);
        }
        // Region 0 is the 64 x 48 screen; an own clip with x0 -1 defers to it.
        clip_box c = {0, 95, 0, 71};
        if (e.region == 0)
            c = e.clip_x0 == -1 ? clip_box{0, 63, 0, 47} : clip_box{e.clip_x0, e.clip_x1, e.clip_y0, e.clip_y1};
        expected_clip = {std::max(c.x0, 0), std::min(c.x1, 95), std::max(c.y0, 0), std::min(c.y1, 71)};
        blit_scaled(&target.g, &e);
        blit_rotated(&target.g, &e);
        blit_rotated_scaled(&target.g, &e);
        ASSERT_TRUE(target.guards_intact()) << "entry " << i;
    }
    EXPECT_EQ(bad_rows, 0);
}

// The tile cells blit_tiled leaves for its kernel; the wrap counts follow
// from the start column and row.
void expect_tile_cells(int32_t x0, int32_t y0, int32_t width, int32_t height, int32_t start_col, int32_t start_row)
{
    const blit_state_record& st = blit_state;
    EXPECT_EQ(st.tile_region_x0, x0);
    EXPECT_EQ(st.tile_region_y0, y0);
    EXPECT_EQ(st.tile_region_width, width);
    EXPECT_EQ(st.tile_region_height, height);
    EXPECT_EQ(st.tile_start_col, start_col);
    EXPECT_EQ(st.tile_start_row, start_row);
    EXPECT_EQ(st.tile_cols_to_wrap, st.tile_src_width - start_col);
    EXPECT_EQ(st.tile_rows_to_wrap, st.tile_src_height - start_row);
}

// blit_tiled on a 100 x 50 region of a 64 x 64 source: wider than the
// source, so x - cx = -10 stays and starts at column 54 with 10 to the
// wrap; not taller, so y - cy is held in 0 .. 14.
TEST_F(SpanDispatch, TiledStartColumnsAndRowsFromTheOffset)
{
    test_graphic target(200, 100, 16), source(64, 64, 16);
    source.point0 = {0, 0};
    region_table[1] = {20, 119, 30, 79};
    struct offset_case {
        int32_t y, start_row;
    };
    for (const offset_case& c : {offset_case{-5, 0}, offset_case{7, 7}, offset_case{20, 14}}) {
        blit_entry e = entry(&source.g, -10, c.y, 0, 1);
        ASSERT_EQ(blit_tiled(&target.g, &e), 1);
        SCOPED_TRACE("y " + std::to_string(c.y));
        expect_tile_cells(20, 30, 100, 50, 54, c.start_row);
        EXPECT_EQ(blit_state.tile_cols_to_wrap, 10);
        expect_box(e, -1, -1, -1, -1);
    }
    // The default centre is (32, 32): x 22 is offset -10 again.
    source.point0 = {-1, -1};
    blit_entry e = entry(&source.g, 22, 32, 8, 1);
    ASSERT_EQ(blit_tiled(&target.g, &e), 1);
    EXPECT_EQ(blit_state.tile_start_col, 54);
    EXPECT_EQ(blit_state.tile_start_row, 0);
}

// A rectangle reaching off the target fills only its part inside, the
// pattern placed as for the whole: cut 30 columns at the left, start column
// (54 + 30) mod 64. A rectangle wholly off the target or undefined fills
// nothing; flags other than 0 and 8 have no tile kernel.
TEST_F(SpanDispatch, TiledRectangleIsCutToTheTargetAndBadFlagsAreRefused)
{
    test_graphic target(64, 48, 16), source(64, 64, 16), source8(64, 64, 8);
    source.point0 = {0, 0};
    region_table[1] = {-30, 69, 10, 59};
    blit_entry e = entry(&source.g, -10, 5, 0, 1);
    ASSERT_EQ(blit_tiled(&target.g, &e), 1);
    expect_tile_cells(0, 10, 64, 38, 20, 5);
    const region_record refused_regions[] = {{70, 90, 0, 10}, {-1, -1, -1, -1}, {20, 10, 5, 30}};
    for (const region_record& r : refused_regions) {
        region_table[1] = r;
        e = entry(&source.g, 0, 0, 0, 1);
        EXPECT_EQ(blit_tiled(&target.g, &e), 0) << r.x0 << " " << r.x1;
    }
    region_table[1] = {10, 40, 5, 30};
    for (int32_t flags : {1, 2, 4, 9, 12}) {
        e = entry(&source.g, 0, 0, flags, 1);
        EXPECT_EQ(blit_tiled(&target.g, &e), 0) << flags;
    }
    e = entry(&source8.g, 0, 0, 0, 1);
    EXPECT_EQ(blit_tiled(&target.g, &e), 0) << "another depth";
}

} // namespace
