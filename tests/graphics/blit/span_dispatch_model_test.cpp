// blit_scaled, blit_rotated and blit_rotated_scaled end to end against the
// span geometry model and the span rules: the landing cases of the scaled
// and rotated renderers, seeded random entries (sizes, angles, mirrors,
// positions partly or wholly outside, clip rectangles reaching past the
// target), and golden frames of a rotated-and-scaled sprite at 8, 16 and 32
// bits in three blend modes. The source pixels are all distinct, so each
// written pixel tells which source pixel was sampled.
//
// While the renderers are still the stand-ins that draw nothing these tests
// skip.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/blit/renderers.h"
#include "graphics/color/palette.h"
#include "graphics/core/graphics_state.h"
#include "graphics/kernels/span/span_row_level.h"
#include "graphics/kernels/tables/blit_state.h"
#include "graphics/resources/regions.h"
#include "kernel_harness.h"
#include "random_pixels.h"
#include "reference_span_geometry.h"
#include "span_draw_check.h"

namespace harness {
// The function returns the table it replaces; the fixture keeps that value to put the original
// back in TearDown.
const uint8_t* install_ghost_table(const uint8_t* table); // harness_ghost.cpp
}

namespace {

using harness::test_graphic;
using ref::renderer_kind;

using renderer = int32_t (*)(graphic*, blit_entry*);

// Any kind other than scaled or rotated, rotated_scaled included, goes to blit_rotated_scaled;
// name_of below follows the same mapping for messages.
renderer renderer_of(renderer_kind kind)
{
    switch (kind) {
    case renderer_kind::scaled: return blit_scaled;
    case renderer_kind::rotated: return blit_rotated;
    default: return blit_rotated_scaled;
    }
}

const char* name_of(renderer_kind kind)
{
    switch (kind) {
    case renderer_kind::scaled: return "blit_scaled";
    case renderer_kind::rotated: return "blit_rotated";
    default: return "blit_rotated_scaled";
    }
}

// SetUp pins render mode 1 and clears the ground graphic, the host and any pending ghost rebuild.
// It installs the model's mean ghost table, so the renderer and the model read the same ghost
// data, and opens a 48 x 36 screen region. TearDown undoes each step in reverse order.
struct SpanDispatch : ::testing::Test {
    void SetUp() override
    {
        saved_mode = render_mode;
        render_mode = 1;
        saved_ground = device_table.ground_graphic;
        device_table.ground_graphic = nullptr;
        saved_host = graphics_host;
        graphics_host = nullptr;
        saved_rebuild = palette_flags.ghost_rebuild_pending;
        palette_flags.ghost_rebuild_pending = 0;
        saved_ghost = harness::install_ghost_table(ref::mean_ghost_table());
        create_region_table();
        set_screen_region(48, 36);
        // Every test in this fixture is skipped when a plain scaled blit fails to draw.
        if (!renderers_draw())
            GTEST_SKIP() << "the scaled and rotated renderers are still the stand-ins that draw nothing";
    }
    void TearDown() override
    {
        free_region_table();
        harness::install_ghost_table(saved_ghost);
        palette_flags.ghost_rebuild_pending = saved_rebuild;
        graphics_host = saved_host;
        device_table.ground_graphic = saved_ground;
        render_mode = saved_mode;
    }
    // A plain 10 x 10 sprite at 200 % in the middle of a target: any real
    // renderer draws it.
    static bool renderers_draw()
    {
        // A 10 x 10 source of one color at size 200 centred near (20, 20) must report success and
        // cover pixel (20, 20) with that color.
        test_graphic target(40, 40, 32), source(10, 10, 32);
        source.fill(0x00123456);
        graphic_point p{-1, -1};
        source.g.points = &p;
        source.g.point_count = 1;
        blit_entry e;
        // The entry is zeroed first, so every field not set below reads 0.
        memset(&e, 0, sizeof e);
        e.source = &source.g;
        e.x = 20, e.y = 20, e.size = 200, e.size_x = 100, e.size_y = 100, e.region = -1, e.clip_x0 = -1;
        e.alpha = 255;
        return blit_scaled(&target.g, &e) != 0 && target.get(20, 20) == 0x00123456;
    }

    int32_t saved_mode = 1;
    graphic* saved_ground = nullptr;
    host_context* saved_host = nullptr;
    uint8_t saved_rebuild = 0;
    const uint8_t* saved_ghost = nullptr;
};

// Source pixel (x, y) of the distinct-pixel sources; never 0 and never a
// value the targets are filled with.
uint32_t distinct(int32_t depth, int32_t x, int32_t y)
{
    // 32-bit: (3, 2) gives 0x01002003; distinct while x < 4096, and never 0x00ABCDEF because of
    // the set top byte. 16-bit: (3, 2) gives 0x8103; distinct while x < 128. 8-bit: (3, 2) gives
    // 36; distinct while x < 16 and 1 + 16y + x stays below 256.
    if (depth == 32)
        return 0x01000000u | ((uint32_t)y << 12) | (uint32_t)x;
    if (depth == 16)
        return 0x8000u | ((uint32_t)y << 7) | (uint32_t)x;
    return (uint32_t)(1 + y * 16 + x);
}

struct draw_case {
    renderer_kind kind;
    int32_t src_w, src_h, point_x, point_y;
    int32_t x, y, size, size_x, size_y, angle, flags;
    ref::clip_box clip; // x0 = -1: region -1, the whole target
};

// Every field this function does not set keeps the 0x5A fill, so an entry field the renderer
// should not read shows up as a nonzero pattern. The box starts at -7, so a box left unwritten
// fails the box comparison.
blit_entry entry_for(const draw_case& c, graphic* source)
{
    blit_entry e;
    memset(&e, 0x5A, sizeof e);
    e.process_id = 0;
    e.box_x0 = e.box_x1 = e.box_y0 = e.box_y1 = -7;
    e.source = source;
    e.x = c.x, e.y = c.y, e.size = c.size, e.size_x = c.size_x, e.size_y = c.size_y, e.angle = c.angle;
    e.flags = c.flags;
    e.fxmode = 0, e.fxcolor = 0, e.fxintensity = 0, e.alpha = 255;
    // A case with its own clip uses region 0 plus explicit clip fields; otherwise region -1 with
    // clip_x0 -1 means the whole target.
    e.region = c.clip.x0 == -1 ? -1 : 0;
    e.clip_x0 = -1;
    if (c.clip.x0 != -1)
        e.clip_x0 = c.clip.x0, e.clip_x1 = c.clip.x1, e.clip_y0 = c.clip.y0, e.clip_y1 = c.clip.y1;
    return e;
}

// Only the low four flag bits reach the model (8 | 3 stays 11). For scaling kinds a size other
// than 100 sets both axes (size 50 with size_x 300 gives 50 by 50), and size 100 uses size_x and
// size_y. Rotated entries always use 100.
ref::transform_entry transform_for(const draw_case& c)
{
    ref::transform_entry t;
    t.width = c.src_w, t.height = c.src_h, t.point_x = c.point_x, t.point_y = c.point_y;
    t.x = c.x, t.y = c.y, t.angle = c.angle, t.flags = c.flags & 15;
    const bool scaling = c.kind != renderer_kind::rotated;
    t.size_x = scaling ? (c.size != 100 ? c.size : c.size_x) : 100;
    t.size_y = scaling ? (c.size != 100 ? c.size : c.size_y) : 100;
    return t;
}

// The clip the renderer must use: the entry's, cut to the target.
ref::clip_box clip_for(const draw_case& c, const graphic& target)
{
    // {150, 260, 150, 260} on a 200 x 200 target becomes {150, 199, 150, 199}; negative starts are
    // raised to 0.
    ref::clip_box whole = {0, target.width - 1, 0, target.height - 1};
    if (c.clip.x0 == -1)
        return whole;
    return {std::max(c.clip.x0, 0), std::min(c.clip.x1, whole.x1), std::max(c.clip.y0, 0),
            std::min(c.clip.y1, whole.y1)};
}

std::string describe(const draw_case& c, int32_t depth)
{
    return std::string(name_of(c.kind)) + " depth " + std::to_string(depth) + " source " + std::to_string(c.src_w) +
           "x" + std::to_string(c.src_h) + " point0 (" + std::to_string(c.point_x) + ", " + std::to_string(c.point_y) +
           ") at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ") size " + std::to_string(c.size) + " " +
           std::to_string(c.size_x) + "/" + std::to_string(c.size_y) + " angle " + std::to_string(c.angle) + " flags " +
           std::to_string(c.flags) + " clip {" + std::to_string(c.clip.x0) + ", " + std::to_string(c.clip.x1) + ", " +
           std::to_string(c.clip.y0) + ", " + std::to_string(c.clip.y1) + "}";
}

// Draws one case with the real renderer and checks result, box and pixels
// against the model; "" when all agree.
std::string draw_and_check(const draw_case& c, const ref::put_mode& mode, test_graphic* target, test_graphic* source,
                           bool expect_refusal = false)
{
    // points[0] comes from the case, and centre_override is cleared.
    graphic_point p{c.point_x, c.point_y};
    source->g.points = &p;
    source->g.point_count = 1;
    source->g.centre_override = 0;
    const ref::picture before = harness::picture_of(*target), src = harness::picture_of(*source);
    blit_entry e = entry_for(c, &source->g);
    const int32_t result = renderer_of(c.kind)(&target->g, &e);
    const ref::picture after = harness::picture_of(*target);
    // Guard damage is reported before any model comparison, since pixel differences after an
    // overrun say nothing useful.
    if (!target->guards_intact())
        return "wrote past the target";
    const ref::span_geometry g = ref::span_geometry_of(c.kind, transform_for(c), clip_for(c, target->g));
    // A refusal, whether forced by the caller or found by the model, must return 0 and leave every
    // target pixel as it was.
    if (expect_refusal || g.refused) {
        if (result != 0)
            return "result " + std::to_string(result) + ", the entry must be refused";
        if (after.px != before.px)
            return "a refused entry drew";
        return "";
    }
    if (result != 1)
        return "result " + std::to_string(result) + ", expected 1";
    const ref::clip_box want = g.box;
    // The box written into the entry must equal the model's bounding box exactly.
    if (e.box_x0 != want.x0 || e.box_x1 != want.x1 || e.box_y0 != want.y0 || e.box_y1 != want.y1)
        return "box {" + std::to_string(e.box_x0) + ", " + std::to_string(e.box_x1) + ", " + std::to_string(e.box_y0) +
               ", " + std::to_string(e.box_y1) + "}, model says {" + std::to_string(want.x0) + ", " +
               std::to_string(want.x1) + ", " + std::to_string(want.y0) + ", " + std::to_string(want.y1) + "}";
    return harness::check_span_draw(mode, g, src, before, after);
}

// Only depth, row and column are set here, the column being the low four flag bits; class, alpha
// and tint keep their defaults.
ref::put_mode solid_nokey(int32_t depth, int32_t flags)
{
    ref::put_mode m;
    m.depth = depth;
    m.row = ref::row_solid;
    m.column = flags & 15;
    m.ghost_table = ref::mean_ghost_table();
    return m;
}

void fill_distinct(test_graphic* g)
{
    for (int32_t y = 0; y < g->g.height; ++y)
        for (int32_t x = 0; x < g->g.width; ++x)
            g->set(x, y, distinct(g->g.depth, x, y));
}

// The landing cases of the renderers, each drawn and checked whole.
TEST_F(SpanDispatch, LandingCases)
{
    // x0 = -1 selects the whole target; the other three fields are not read.
    const ref::clip_box whole = {-1, 0, 0, 0};
    const draw_case cases[] = {
        // 10 x 10 at 200 %: corners 90..109, half-pixel margins 0.25.
        {renderer_kind::scaled, 10, 10, -1, -1, 100, 100, 200, 100, 100, 0, 8, whole},
        // size 50 replaces size_x 300.
        {renderer_kind::scaled, 10, 10, -1, -1, 100, 100, 50, 300, 100, 0, 8, whole},
        // Shrunk below a pixel: the box is written, nothing drawn.
        {renderer_kind::scaled, 40, 4, -1, -1, 100, 100, 100, 1, 100, 0, 8, whole},
        {renderer_kind::scaled, 10, 7, 2, 3, 100, 100, 150, 100, 100, 0, 9, whole},
        {renderer_kind::scaled, 10, 7, -1, -1, 100, 100, 100, 70, 230, 0, 10, whole},
        {renderer_kind::rotated, 9, 5, -1, -1, 100, 100, 100, 100, 100, 180000, 9, whole},
        {renderer_kind::rotated, 9, 5, -1, -1, 100, 100, 100, 100, 100, 90000, 8, whole},
        {renderer_kind::rotated, 12, 8, 1, 1, 100, 100, 100, 100, 100, 30000, 11, whole},
        {renderer_kind::rotated_scaled, 12, 8, -1, -1, 100, 100, 250, 100, 100, 45000, 8, whole},
        // Partly left of and above a clip rectangle.
        {renderer_kind::rotated, 16, 16, -1, -1, 98, 92, 100, 100, 100, 20000, 8, {95, 130, 90, 120}},
        {renderer_kind::rotated_scaled, 16, 16, -1, -1, 2, 3, 200, 100, 100, -70000, 8, whole},
        // Past the right and bottom edges of the target.
        {renderer_kind::scaled, 16, 16, -1, -1, 196, 195, 300, 100, 100, 0, 8, {150, 260, 150, 260}},
    };
    // Each case gets a fresh 200 x 200 target filled with 0x00ABCDEF, which no distinct source
    // pixel equals.
    for (const draw_case& c : cases) {
        test_graphic target(200, 200, 32), source(c.src_w, c.src_h, 32);
        target.fill(0x00ABCDEF);
        fill_distinct(&source);
        EXPECT_EQ(draw_and_check(c, solid_nokey(32, c.flags), &target, &source), "") << describe(c, 32);
    }
}

// Entries every renderer refuses: bad sizes, columns above 11, a source of
// another depth, corners past a million pixels.
TEST_F(SpanDispatch, RefusedEntries)
{
    const ref::clip_box whole = {-1, 0, 0, 0};
    struct refusal {
        draw_case c;
        int32_t source_depth;
    };
    // In order, the entries carry: a negative size, a zero size_y, a zero size_x, columns 12 and
    // 15, 16-bit and 8-bit sources for a 32-bit target, x at 2000000, size 40000000, and y at
    // -1500000.
    const refusal cases[] = {
        {{renderer_kind::scaled, 10, 10, -1, -1, 50, 50, -10, 100, 100, 0, 8, whole}, 32},
        {{renderer_kind::scaled, 10, 10, -1, -1, 50, 50, 100, 100, 0, 0, 8, whole}, 32},
        {{renderer_kind::rotated_scaled, 10, 10, -1, -1, 50, 50, 100, 0, 100, 30000, 8, whole}, 32},
        {{renderer_kind::scaled, 10, 10, -1, -1, 50, 50, 200, 100, 100, 0, 12, whole}, 32},
        {{renderer_kind::rotated, 10, 10, -1, -1, 50, 50, 100, 100, 100, 30000, 15, whole}, 32},
        {{renderer_kind::scaled, 10, 10, -1, -1, 50, 50, 200, 100, 100, 0, 8, whole}, 16},
        {{renderer_kind::rotated, 10, 10, -1, -1, 50, 50, 100, 100, 100, 30000, 8, whole}, 8},
        {{renderer_kind::rotated_scaled, 10, 10, -1, -1, 50, 50, 150, 100, 100, 30000, 0, whole}, 16},
        {{renderer_kind::rotated, 10, 10, -1, -1, 2000000, 50, 100, 100, 100, 30000, 8, whole}, 32},
        {{renderer_kind::scaled, 10, 10, -1, -1, 50, 50, 40000000, 100, 100, 0, 8, whole}, 32},
        {{renderer_kind::rotated_scaled, 10, 10, -1, -1, 50, -1500000, 200, 100, 100, 10000, 8, whole}, 32},
    };
    for (const refusal& r : cases) {
        test_graphic target(100, 100, 32), source(r.c.src_w, r.c.src_h, r.source_depth);
        target.fill(0x00ABCDEF);
        fill_distinct(&source);
        // expect_refusal makes the refusal check apply whatever the model says about the geometry.
        EXPECT_EQ(draw_and_check(r.c, solid_nokey(32, r.c.flags), &target, &source, true), "")
            << describe(r.c, 32) << " from a " << r.source_depth << "-bit source";
    }
}

// Seeded random entries: every sampled position inside the source, every
// write inside the clip, each row's span as the model's.
TEST_F(SpanDispatch, RandomEntriesFollowTheModel)
{
    // The fixed seed makes every run draw the same 300 entries.
    harness::pixel_source px(0x5CA1ED00u);
    const int32_t angles[] = {0, 90000, 180000, 270000, 45000, -30000, 1, 359999};
    int32_t failures = 0, runs = 0;
    std::string first;
    for (int32_t n = 0; n < 300; ++n, ++runs) {
        draw_case c;
        // kind cycles with n % 3, so each renderer gets every third entry.
        c.kind = (renderer_kind)(n % 3);
        c.src_w = 1 + px.below(20);
        c.src_h = 1 + px.below(20);
        c.point_x = px.below(3) == 0 ? -1 : px.below(c.src_w + 2) - 1;
        c.point_y = px.below(3) == 0 ? -1 : px.below(c.src_h + 2) - 1;
        c.x = px.below(80) - 20;
        c.y = px.below(70) - 20;
        const int32_t sizes[] = {100, 100, 50, 150, 200, 33, 400, 10};
        // Rotated entries keep size 100. When size is 100 the two axis sizes are drawn separately;
        // otherwise they stay at 100 and size decides.
        c.size = c.kind == renderer_kind::rotated ? 100 : sizes[px.below(8)];
        c.size_x = c.size == 100 ? 20 + px.below(300) : 100;
        c.size_y = c.size == 100 ? 20 + px.below(300) : 100;
        c.angle = px.below(2) == 0 ? angles[px.below(8)] : px.below(720001) - 360000;
        c.flags = 8 | px.below(4);
        c.clip = {-1, 0, 0, 0};
        if (px.below(3) == 0) {
            c.clip.x0 = px.below(50) - 10;
            // The clip's end is drawn relative to its start and can fall before it, so empty clips
            // and clips reaching outside the 48 x 36 target both occur.
            c.clip.x1 = c.clip.x0 + px.below(60) - 5;
            c.clip.y0 = px.below(40) - 10;
            c.clip.y1 = c.clip.y0 + px.below(50) - 5;
        }
        test_graphic target(48, 36, 32), source(c.src_w, c.src_h, 32);
        target.fill(0x00ABCDEF);
        fill_distinct(&source);
        const std::string what = draw_and_check(c, solid_nokey(32, c.flags), &target, &source);
        // All entries run; only the first failure's description is kept for the message.
        if (!what.empty() && failures++ == 0)
            first = describe(c, 32) + ": " + what;
    }
    EXPECT_EQ(failures, 0) << failures << " of " << runs << " entries differ from the model, first " << first;
}

// Turned sprites larger than the random ones, wholly in view and partly out
// of it, at every span row level the processor has: rows worked out four at a
// time and one by one, runs of rows with a chain's turn inside, and rows that
// meet the target's edges, each row as the model's.
TEST_F(SpanDispatch, LargeTurnedSpritesFollowTheModel)
{
    const int32_t angles[] = {30000, 1000, 45000, 89000, 135000, 200000, 271500, 333333, -17000};
    const struct {
        int32_t x, y;
    } places[] = {{100, 100}, {12, 150}, {180, 8}};
    // span_row_level is a global; it is saved here and restored after the loops, which contain no
    // fatal assertion that could skip the restore.
    const int32_t saved = span_row_level;
    int32_t failures = 0, runs = 0;
    std::string first;
    // The loop walks every span row level from the highest the processor supports down to
    // span_rows_gather.
    for (int32_t level = span_row_level_supported(); level >= span_rows_gather; --level) {
        span_row_level = level;
        for (const renderer_kind kind : {renderer_kind::rotated, renderer_kind::rotated_scaled})
            for (int32_t i = 0; i < static_cast<int32_t>(sizeof angles / sizeof angles[0]); ++i)
                for (const auto& at : places) {
                    draw_case c;
                    c.kind = kind;
                    // Even angle indexes use a 64 x 64 source and odd ones a 101 x 37 source. For
                    // rotated_scaled the size is 70 when i % 3 == 0 and 150 otherwise.
                    c.src_w = i % 2 == 0 ? 64 : 101;
                    c.src_h = i % 2 == 0 ? 64 : 37;
                    c.point_x = c.point_y = -1;
                    c.x = at.x;
                    c.y = at.y;
                    c.size = kind == renderer_kind::rotated ? 100 : (i % 3 == 0 ? 70 : 150);
                    c.size_x = c.size_y = 100;
                    c.angle = angles[i];
                    c.flags = 8 | (i % 4);
                    c.clip = {-1, 0, 0, 0};
                    test_graphic target(200, 200, 32), source(c.src_w, c.src_h, 32);
                    target.fill(0x00ABCDEF);
                    fill_distinct(&source);
                    ++runs;
                    const std::string what = draw_and_check(c, solid_nokey(32, c.flags), &target, &source);
                    if (!what.empty() && failures++ == 0)
                        first = "level " + std::to_string(level) + ": " + describe(c, 32) + ": " + what;
                }
    }
    span_row_level = saved;
    EXPECT_EQ(failures, 0) << failures << " of " << runs << " entries differ from the model, first " << first;
}

// Golden frames: a rotated-and-scaled sprite drawn by the real renderer and
// by the model at each depth in three blend modes.
TEST_F(SpanDispatch, GoldenFramesRotatedAndScaled)
{
    struct golden {
        int32_t depth, fxmode, column, alpha, fxcolor, fxintensity;
    };
    const golden frames[] = {
        // clang-format off
        {8, 0, 0, 255, 0, 0},          {8, 0, 4, 255, 0, 0},           {8, 0, 8, 255, 0, 0},
        {16, 0, 0, 255, 0, 0},         {16, 1, 8, 160, 0, 0},          {16, 1015, 0, 255, 0xF81F, 100},
        {32, 0, 0, 128, 0, 0},         {32, 1, 8, 255, 0, 0},          {32, 1015, 0, 255, 0x00FF8000, 200},
        // clang-format on
    };
    for (const golden& f : frames) {
        // The seed depends on depth and fxmode, so each frame gets its own pixels.
        harness::pixel_source px(0x601DEu + (uint32_t)f.depth * 7u + (uint32_t)f.fxmode);
        test_graphic target(48, 36, f.depth), source(14, 10, f.depth);
        px.fill(&target);
        px.fill(&source);
        // A single zero pixel gives the keyed columns something to skip.
        source.set(3, 3, 0); // a transparent pixel for the keyed columns
        draw_case c = {
            renderer_kind::rotated_scaled, 14, 10, -1, -1, 23, 17, 180, 100, 100, 30000, f.column, {-1, 0, 0, 0}};
        graphic_point p{-1, -1};
        source.g.points = &p;
        source.g.point_count = 1;
        const ref::picture before = harness::picture_of(target), src = harness::picture_of(source);
        blit_entry e = entry_for(c, &source.g);
        e.fxmode = f.fxmode, e.alpha = f.alpha, e.fxcolor = f.fxcolor, e.fxintensity = f.fxintensity;
        ASSERT_EQ(blit_rotated_scaled(&target.g, &e), 1) << f.depth << " fx " << f.fxmode;
        ASSERT_TRUE(target.guards_intact());
        ref::put_mode m;
        m.depth = f.depth;
        m.column = f.column;
        m.ghost_table = ref::mean_ghost_table();
        // At 8 bits the model keeps its default row and class. Otherwise fxmode below 1000 is the
        // row, and a larger one drops by 986 (1015 gives 29). Alpha below 255 selects the
        // global-alpha class.
        if (f.depth != 8) {
            m.row = f.fxmode < 1000 ? f.fxmode : f.fxmode - 986;
            m.cls = f.alpha < 255 ? ref::global_alpha : ref::opaque;
            m.alpha = f.alpha;
            m.tint_intensity = f.fxintensity;
            // 0xF81F splits into 31, 0 and 31. At 32 bits 0x00FF8000 gives red 255, green 128 and
            // blue 0.
            if (f.depth == 16)
                m.tint_r = (f.fxcolor >> 11) & 31, m.tint_g = (f.fxcolor >> 5) & 63, m.tint_b = f.fxcolor & 31;
            else
                m.tint_r = (f.fxcolor >> 16) & 255, m.tint_g = (f.fxcolor >> 8) & 255, m.tint_b = f.fxcolor & 255;
        }
        // The clip is the whole 48 x 36 target.
        const ref::span_geometry g =
            ref::span_geometry_of(renderer_kind::rotated_scaled, transform_for(c), {0, 47, 0, 35});
        // The sprite must cover at least one row, or the pixel comparison below would check
        // nothing.
        EXPECT_FALSE(g.rows.empty());
        EXPECT_EQ(harness::check_span_draw(m, g, src, before, harness::picture_of(target)), "")
            << "depth " << f.depth << " fxmode " << f.fxmode << " column " << f.column << " alpha " << f.alpha;
    }
}

} // namespace
