// blit_put and blit_block end to end against the reference model: seeded
// random sprites and blocks at 8, 16 and 32 bits in fx_solid, every column
// (key, ghost, no key, each mirroring), regions inside, across and outside
// the target, an empty and an undefined region, entry clip rectangles,
// default, out-of-range and one-shot centres, and blits of a graphic onto
// itself.
//
// Where each pixel lands is worked out here per pixel from the landing
// rules (centre, mirroring, block origin at the clip's corner, clipping to
// the clip rectangle and the target), not from the dispatchers' operands;
// the model then draws that rectangle, and the whole target (guard band
// included) and the drawn box must match.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/core/graphics_state.h"
#include "graphics/kernels/tables/blit_state.h"
#include "graphics/color/palette.h"
#include "graphics/resources/regions.h"
#include "graphics/blit/renderers.h"
#include "kernel_harness.h"
#include "random_pixels.h"

namespace harness {
const uint8_t* install_ghost_table(const uint8_t* table); // harness_ghost.cpp
}

namespace {

using harness::test_graphic;

struct box {
    int32_t x0, x1, y0, y1;
    bool empty() const { return x1 < x0 || y1 < y0; }
};

box meet(const box& a, const box& b)
{
    return {std::max(a.x0, b.x0), std::min(a.x1, b.x1), std::max(a.y0, b.y0), std::min(a.y1, b.y1)};
}

// One axis of a draw: `count` source pixels from index `first` on land on
// target coordinates start, start + 1, ...; a mirrored axis reads the
// graphic of `size` pixels from its far end.
struct axis {
    int32_t start, count, first, size;
    bool mirrored;
};

int32_t source_index(const axis& a, int32_t t)
{
    const int32_t k = a.first + (t - a.start);
    return a.mirrored ? a.size - 1 - k : k;
}

// An asymmetric ghost table, so a ghost kernel that swaps source and
// destination shows.
const uint8_t* skewed_ghost_table()
{
    static std::vector<uint8_t> table;
    if (table.empty()) {
        table.resize(256 * 256);
        for (int32_t s = 0; s < 256; ++s)
            for (int32_t d = 0; d < 256; ++d)
                table[(size_t)s * 256 + (size_t)d] = (uint8_t)((3 * s + d + 1) / 4);
    }
    return table.data();
}

const int32_t fx_values[] = {0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,
                             1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015};
// Regions that cut nothing-drawn cases short come up less often.
const int32_t region_choices[] = {-1, -1, -9, 0, 0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 31, 400};
// Point-0 coordinates beside -1 and in-range ones: the low 16 bits read as a
// negative 16-bit number (default centre), and a far one used as it stands.
const int32_t odd_centres[] = {0x0001FFFF, 0x00018000, -65535};

struct DispatchModel : ::testing::Test {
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
        saved_ghost = harness::install_ghost_table(skewed_ghost_table());
        create_region_table();
        set_screen_region(48, 36);
        region_table[1] = {2, 20, 3, 15};
        region_table[2] = {-6, 9, -4, 7};      // across the top-left corner
        region_table[3] = {15, 60, 10, 50};    // past the right and bottom edges
        region_table[4] = {100, 140, 90, 120}; // wholly outside
        region_table[5] = {8, 3, 2, 9};        // defined but empty
        // 6 stays undefined; 31 is the last slot, taken by numbers past it.
        region_table[31] = {5, 12, 4, 9};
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
    void run_cases(bool block, uint32_t seed, int32_t cases_per_depth);

    int32_t saved_mode = 1;
    graphic* saved_ground = nullptr;
    host_context* saved_host = nullptr;
    uint8_t saved_rebuild = 0;
    const uint8_t* saved_ghost = nullptr;
};

// The clip rectangle an entry asks for, before the target cuts it.
box chosen_clip(const blit_entry& e, const box& whole_target)
{
    int32_t region = e.region;
    if (region < -1)
        region = -1;
    if (region >= region_capacity)
        region = region_capacity - 1;
    if (region == -1)
        return whole_target;
    if (e.clip_x0 != -1)
        return {e.clip_x0, e.clip_x1, e.clip_y0, e.clip_y1};
    const region_record& r = region_table[region];
    return {r.x0, r.x1, r.y0, r.y1};
}

int32_t default_or(int32_t coordinate, int32_t size)
{
    return (int16_t)(uint16_t)((uint32_t)coordinate & 0xFFFFu) < 0 ? size >> 1 : coordinate;
}

// What a draw should do: nothing, or the model's put over `visible`.
struct expectation {
    bool drawn = false;
    box visible{};
    ref::put_rect rect;
};

expectation expect_from(const axis& ax, const axis& ay, const box& clip, const box& whole_target)
{
    expectation out;
    const box footprint = {ax.start, ax.start + ax.count - 1, ay.start, ay.start + ay.count - 1};
    out.visible = meet(meet(footprint, clip), whole_target);
    if (out.visible.empty())
        return out;
    out.drawn = true;
    out.rect.dst_x = out.visible.x0;
    out.rect.dst_y = out.visible.y0;
    out.rect.width = out.visible.x1 - out.visible.x0 + 1;
    out.rect.height = out.visible.y1 - out.visible.y0 + 1;
    out.rect.src_x = source_index(ax, out.visible.x0);
    out.rect.src_y = source_index(ay, out.visible.y0);
    return out;
}

expectation expect_put(const blit_entry& e, const graphic& src, const box& whole_target)
{
    const int32_t w = src.width, h = src.height, flags = e.flags & 15;
    int32_t cx, cy;
    if (src.centre_override) {
        cx = src.centre_override_x;
        cy = src.centre_override_y;
    } else {
        cx = default_or(src.points[0].x, w);
        cy = default_or(src.points[0].y, h);
    }
    if (flags & 1)
        cx = w - 1 - cx;
    if (flags & 2)
        cy = h - 1 - cy;
    const axis ax = {e.x - cx, w, 0, w, (flags & 1) != 0};
    const axis ay = {e.y - cy, h, 0, h, (flags & 2) != 0};
    return expect_from(ax, ay, chosen_clip(e, whole_target), whole_target);
}

expectation expect_block(const blit_entry& e, const graphic& src, const box& whole_target)
{
    const int32_t w = src.width, h = src.height, flags = e.flags & 15;
    if (e.block_w <= 0 || e.block_h <= 0)
        return {};
    const int32_t bx = std::clamp(e.block_x, 0, w), by = std::clamp(e.block_y, 0, h);
    const int32_t bw = std::min(e.block_w, w - bx), bh = std::min(e.block_h, h - by);
    if (bw < 1 || bh < 1)
        return {};
    const box clip = chosen_clip(e, whole_target);
    const axis ax = {clip.x0 + e.x, bw, bx, w, (flags & 1) != 0};
    const axis ay = {clip.y0 + e.y, bh, by, h, (flags & 2) != 0};
    return expect_from(ax, ay, clip, whole_target);
}

// The kernel class the entry's alpha picks: non-ghost columns below full
// opacity blend with the global alpha (the cases never ask for it at 32
// bits); 8 bits and ghost columns ignore it. No source here has an alpha
// channel.
ref::put_mode mode_for(const blit_entry& e, const graphic& target)
{
    ref::put_mode m;
    m.depth = target.depth;
    m.column = e.flags & 15;
    m.row = ref::row_solid;
    m.ghost_table = skewed_ghost_table();
    m.dst_alpha_channel = target.alpha_channel != 0;
    const int32_t alpha = std::clamp(e.alpha, 0, 255);
    if (target.depth != 8 && alpha < 255 && !ref::column_ghost(m.column)) {
        m.cls = ref::global_alpha;
        m.alpha = alpha;
    }
    return m;
}

std::string describe(bool block, const blit_entry& e, const test_graphic& target, const graphic& src, bool self,
                     int32_t centre_x, int32_t centre_y, bool override)
{
    std::string t = std::string(block ? "blit_block" : "blit_put") + " depth " + std::to_string(target.g.depth) +
                    " target " + std::to_string(target.g.width) + "x" + std::to_string(target.g.height) + " source " +
                    std::to_string(src.width) + "x" + std::to_string(src.height) + (self ? " (itself)" : "") + " at (" +
                    std::to_string(e.x) + ", " + std::to_string(e.y) + ") flags " + std::to_string(e.flags) +
                    " region " + std::to_string(e.region) + " alpha " + std::to_string(e.alpha) + " fxmode " +
                    std::to_string(e.fxmode) + (target.g.alpha_channel ? " target-alpha-channel" : "");
    if (e.clip_x0 != -1)
        t += " clip {" + std::to_string(e.clip_x0) + ", " + std::to_string(e.clip_x1) + ", " +
             std::to_string(e.clip_y0) + ", " + std::to_string(e.clip_y1) + "}";
    if (block)
        t += " block {" + std::to_string(e.block_x) + ", " + std::to_string(e.block_y) + ", " +
             std::to_string(e.block_w) + ", " + std::to_string(e.block_h) + "}";
    else
        t += std::string(override ? " override" : " point0") + " (" + std::to_string(centre_x) + ", " +
             std::to_string(centre_y) + ")";
    return t;
}

std::string first_difference(const test_graphic& got, const std::vector<uint8_t>& want)
{
    const int32_t bpp = got.g.depth / 8;
    for (size_t i = 0; i < want.size(); ++i) {
        if (got.bytes[i] == want[i])
            continue;
        if (i >= (size_t)got.g.byte_size)
            return "guard band written at byte " + std::to_string(i);
        const int32_t p = (int32_t)(i / (size_t)bpp);
        test_graphic expected;
        expected.g = got.g;
        expected.bytes = want;
        return "pixel (" + std::to_string(p % got.g.width) + ", " + std::to_string(p / got.g.width) + ") is " +
               std::to_string(got.get(p % got.g.width, p / got.g.width)) + ", model says " +
               std::to_string(expected.get(p % got.g.width, p / got.g.width));
    }
    return "";
}

void DispatchModel::run_cases(bool block, uint32_t seed, int32_t cases_per_depth)
{
    int32_t failures = 0;
    for (int32_t depth : {8, 16, 32}) {
        harness::pixel_source px(seed + (uint32_t)depth);
        for (int32_t n = 0; n < cases_per_depth; ++n) {
            test_graphic target, source;
            graphic_point target_point{-1, -1}, source_point{-1, -1};
            const bool tiny = px.below(10) == 0;
            target.make(tiny ? 1 + px.below(3) : 8 + px.below(29), tiny ? 1 + px.below(3) : 6 + px.below(23), depth);
            const box whole_target = {0, target.g.width - 1, 0, target.g.height - 1};
            target.g.points = &target_point;
            target.g.point_count = 1;
            px.fill(&target);
            const bool self = px.below(10) == 0;
            // A 32-bit source with an alpha channel takes the source-alpha
            // tables, which the model does not cover: only other targets
            // get the flag.
            target.g.alpha_channel = depth == 32 && !self && px.below(2) == 0;
            if (!self) {
                source.make(1 + px.below(12), 1 + px.below(9), depth);
                source.g.points = &source_point;
                source.g.point_count = 1;
                px.fill(&source);
            }
            graphic& src = self ? target.g : source.g;
            const int32_t w = src.width, h = src.height;

            // Entry slots are reused without clearing: fields a renderer
            // does not read hold junk.
            blit_entry e;
            memset(&e, 0x5A, sizeof e);
            e.process_id = 0;
            e.box_x0 = e.box_x1 = e.box_y0 = e.box_y1 = -7;
            e.source = &src;
            const int32_t column = px.below(12);
            e.flags = column | (px.below(4) == 0 ? (int32_t)(px.rng() & 0x7FF0u) : 0);
            e.region = region_choices[px.below((int32_t)std::size(region_choices))];
            e.clip_x0 = -1;
            if (px.below(4) == 0) {
                e.clip_x0 = px.below(target.g.width + 12) - 8;
                e.clip_x1 = e.clip_x0 + px.below(30) - 2;
                e.clip_y0 = px.below(target.g.height + 12) - 8;
                e.clip_y1 = e.clip_y0 + px.below(24) - 2;
            }
            const int32_t alpha_kind = px.below(4);
            e.alpha = alpha_kind == 0 ? px.below(265) - 10 : alpha_kind == 1 ? 255 + px.below(1000) : 255;
            // The model has no 32-bit global-alpha rules yet; ghost columns
            // ignore the alpha, so only they keep a low one there.
            if (depth == 32 && !ref::column_ghost(column))
                e.alpha = std::max(e.alpha, 255);
            e.fxmode = depth == 8 ? fx_values[px.below((int32_t)std::size(fx_values))] : 0;

            int32_t cx = -1, cy = -1;
            const bool override = px.below(6) == 0;
            src.centre_override = override;
            auto pick_centre = [&](int32_t size) {
                const int32_t kind = px.below(8);
                if (override)
                    return px.below(size + 6) - 3;
                if (kind < 3)
                    return -1;
                if (kind < 6)
                    return px.below(size);
                if (kind < 7)
                    return size + px.below(3);
                return odd_centres[px.below((int32_t)std::size(odd_centres))];
            };
            cx = pick_centre(w);
            cy = pick_centre(h);
            if (override) {
                src.centre_override_x = cx;
                src.centre_override_y = cy;
            } else {
                src.points[0] = {cx, cy};
            }

            if (block) {
                // Now and then a cut starting off the source or of no size.
                auto cut_start = [&](int32_t size) {
                    return px.below(8) == 0 ? (px.below(2) == 0 ? -1 - px.below(3) : size + px.below(2))
                                            : px.below(size);
                };
                auto cut_size = [&](int32_t size) { return px.below(8) == 0 ? -px.below(2) : 1 + px.below(size + 2); };
                e.block_x = cut_start(w);
                e.block_y = cut_start(h);
                e.block_w = cut_size(w);
                e.block_h = cut_size(h);
            }

            // Positions scatter around the part of the target the clip
            // leaves (the whole target when it leaves none), reaching a
            // little past it on every side. A block's position is relative
            // to the clip's corner.
            const box clip = chosen_clip(e, whole_target);
            box area = meet(clip, whole_target);
            if (area.empty())
                area = whole_target;
            const int32_t origin_x = block ? clip.x0 : 0, origin_y = block ? clip.y0 : 0;
            const int32_t reach_x = block ? std::clamp(e.block_w, 1, w) : w;
            const int32_t reach_y = block ? std::clamp(e.block_h, 1, h) : h;
            e.x = area.x0 - origin_x + px.below(area.x1 - area.x0 + 2 * reach_x + 4) - reach_x - 2;
            e.y = area.y0 - origin_y + px.below(area.y1 - area.y0 + 2 * reach_y + 4) - reach_y - 2;

            const expectation want = block ? expect_block(e, src, whole_target) : expect_put(e, src, whole_target);
            std::vector<uint8_t> expected = target.bytes;
            const std::vector<uint8_t> source_before = source.bytes;
            if (want.drawn) {
                const ref::pixel_buffer dst_buf = {expected.data(), target.g.width, target.g.height, target.g.pitch};
                const ref::pixel_buffer src_buf =
                    self ? dst_buf : ref::pixel_buffer{source.bytes.data(), w, h, src.pitch};
                ref::put_buffers(mode_for(e, target.g), want.rect, src_buf, dst_buf);
            }

            memset(&blit_state, 0xA5, sizeof blit_state);
            const int32_t result = block ? blit_block(&target.g, &e) : blit_put(&target.g, &e);

            std::string wrong;
            if (result != (want.drawn ? 1 : 0))
                wrong = "returned " + std::to_string(result);
            if (wrong.empty())
                wrong = first_difference(target, expected);
            if (wrong.empty() && !self && source.bytes != source_before)
                wrong = "the source changed";
            const box drawn_box = {e.box_x0, e.box_x1, e.box_y0, e.box_y1};
            const box want_box = !block && want.drawn ? want.visible : box{-7, -7, -7, -7};
            if (wrong.empty() && memcmp(&drawn_box, &want_box, sizeof want_box) != 0)
                wrong = "box {" + std::to_string(e.box_x0) + ", " + std::to_string(e.box_x1) + ", " +
                        std::to_string(e.box_y0) + ", " + std::to_string(e.box_y1) + "}, expected {" +
                        std::to_string(want_box.x0) + ", " + std::to_string(want_box.x1) + ", " +
                        std::to_string(want_box.y0) + ", " + std::to_string(want_box.y1) + "}";
            // A sprite uses up a one-shot centre even when nothing is drawn;
            // a block never touches it.
            if (wrong.empty() && src.centre_override != (block && override ? 1 : 0))
                wrong = "centre override left at " + std::to_string(src.centre_override);
            if (!wrong.empty() && ++failures <= 8)
                ADD_FAILURE() << "case " << n << ": " << describe(block, e, target, src, self, cx, cy, override) << ": "
                              << wrong;
        }
    }
    EXPECT_EQ(failures, 0) << "cases that differ from the model";
}

TEST_F(DispatchModel, SpritesDrawAsTheModelSays)
{
    run_cases(false, 0xD15A0000u, 4000);
}

TEST_F(DispatchModel, BlocksDrawAsTheModelSays)
{
    run_cases(true, 0xB10C0000u, 4000);
}

} // namespace
