// The span list and the choice of screen kernels, on the module's own code.
#include "graphics/core/blit_lists.h"
#include "graphics/core_fixture.h"
#include "graphics/frame/frame_pipeline.h"
#include "graphics/render/screen_kernel_choice.h"
#include "graphics/video/video_modes.h"
#include "graphics/kernels/mmx/screen_mmx.h"
#include "graphics/kernels/screen/screen_kernels.h"
#include "graphics/render/dirty_spans.h"

namespace {

using SpanList = GraphicsCore;

// Appends a blit entry with inclusive box corners to the selected list; only the box fields are
// set.
void add_box(int32_t x0, int32_t x1, int32_t y0, int32_t y1)
{
    blit_entry* e = next_blit_entry();
    e->box_x0 = x0;
    e->box_x1 = x1;
    e->box_y0 = y0;
    e->box_y1 = y1;
    commit_blit_entry();
}

// A line holds at most two spans, each [x, x + len); a third box joins the nearer one: 22 .. 24 is
// 2 from span 0's end at 20 and 6 from span 1's start at 30, giving [10, 25).
TEST_F(SpanList, BoxesMergeIntoTwoSpansALine)
{
    ASSERT_EQ(select_blit_list(main_blit_list), 1);
    reset_dirty_spans();
    add_box(10, 19, 5, 5);   // [10, 20)
    add_box(30, 39, 5, 5);   // [30, 40)
    add_box(22, 24, 5, 5);   // joins the nearer span 0: [10, 25)
    add_box(100, 109, 5, 6); // joins span 1: [30, 110); alone on line 6
    add_box(-1, 5, 0, 0);    // no box
    track_dirty_spans();
    EXPECT_EQ(dirty_span_list[5].x0, 10);
    EXPECT_EQ(dirty_span_list[5].len0, 15);
    EXPECT_EQ(dirty_span_list[5].x1, 30);
    EXPECT_EQ(dirty_span_list[5].len1, 80);
    EXPECT_EQ(dirty_span_list[6].x0, 100);
    EXPECT_EQ(dirty_span_list[6].len1, 0);
    EXPECT_EQ(dirty_line_count, 7);
    clear_blit_list();

    // Spans survive clear_blit_list until reset_dirty_spans, so this box meets [10, 25) and [30,
    // 110) and merges to [5, 110).
    add_box(5, 35, 5, 5);         // touches span 0 and reaches span 1: one span
    add_box(300, 400, 150, 9999); // cut to the screen (320 x 200)
    track_dirty_spans();
    EXPECT_EQ(dirty_span_list[5].x0, 5);
    EXPECT_EQ(dirty_span_list[5].len0, 105);
    EXPECT_EQ(dirty_span_list[5].len1, 0);
    EXPECT_EQ(dirty_span_list[199].x0, 300);
    EXPECT_EQ(dirty_span_list[199].len0, 20);
    EXPECT_EQ(dirty_line_count, 200);
    clear_blit_list();
}

using KernelChoice = GraphicsCore;

// The render-mode-2 kernel in the slot where dump_table holds a plain one
// (the plain one itself for kernels outside dump_table).
screen_kernel render_mode_two_twin(screen_kernel plain)
{
    // Scans every record and its five slots for the plain kernel and returns the kernel in the
    // same place of dump_table_mmx.
    for (int32_t record = 0; record < DUMP_RECORDS; ++record)
        for (int32_t slot = 0; slot < 5; ++slot)
            if (dump_table[record][slot] == plain)
                return dump_table_mmx[record][slot];
    return plain;
}

TEST_F(KernelChoice, RecordBySettingsAndNeverAWiderOutput)
{
    const struct {
        int32_t screen_depth, output_depth, scale, scanline, fx;
        const char* kernel;
    } rows[] = {
        // clang-format off
        {8, 16, 1, 2, 0, "dump8to16_normal2x_scanline"},
        {8, 8, 2, 0, 0, "dump8to8_scale2x"},
        {16, 32, 0, 3, 0, "dump16to32_scanline75"},
        {16, 16, 2, 4, 0, "dump16to16_scale2x_scanline100"},
        {32, 32, 1, 1, 0, "dump32to32_normal2x_scanline25"},
        {32, 32, 0, 0, 9, "dump32to32"},             // an effect uses the slot of effect 0
        {32, 16, 1, 2, 0, "dump32to16_normal2x_scanline50"},
        {16, 8, 0, 0, 0, "dump_nothing"},
        {32, 8, 2, 0, 0, "dump_nothing"},
        // clang-format on
    };
    // surface_graphic is swapped for an empty shell that only carries the output depth, and
    // restored after.
    graphic* saved = surface_graphic;
    graphic shell = {};
    surface_graphic = &shell;
    for (int32_t mode : {1, 2}) {
        render_mode = mode;
        for (const auto& r : rows) {
            current_video.bpp = r.screen_depth;
            shell.depth = r.output_depth;
            filter_scale = r.scale;
            current_video.scanline_index = r.scanline;
            current_video.filter_fx = r.fx;
            // Cleared before each choice, so a slot left from the previous row cannot pass.
            dump_kernel_slot = nullptr;
            select_screen_kernels();
            const screen_kernel plain = find_screen_kernel(r.kernel);
            EXPECT_EQ(dump_kernel_slot, mode == 2 ? render_mode_two_twin(plain) : plain)
                << r.kernel << " in render mode " << mode;
        }
    }
    // These globals are shared by the fixture's tests, so they are set back to an 8-bit,
    // unfiltered render mode 1.
    surface_graphic = saved;
    current_video.bpp = 8;
    filter_scale = 0;
    current_video.scanline_index = current_video.filter_fx = 0;
    render_mode = 1;
}

TEST_F(KernelChoice, ScreenColorPicksTheColorClearAndConvertsUpwards)
{
    current_video.bpp = 16;
    for (int32_t mode : {1, 2}) {
        render_mode = mode;
        screen_color = 0;
        select_screen_kernels();
        // With screen_color 0 the plain clear is chosen; a nonzero color picks the color clear.
        EXPECT_EQ(clear_kernel_slot, mode == 1 ? clear16 : clear16_mmx);
        EXPECT_EQ(restore_kernel_slot, mode == 1 ? restore16 : restore16_mmx);
        screen_color = 0xF800; // pure red at 16 bits
        screen_color_depth = 16;
        select_screen_kernels();
        EXPECT_EQ(clear_kernel_slot, mode == 1 ? clear16_color : clear16_color_mmx);
    }
    render_mode = 1;
    current_video.bpp = 32;
    // From 16 to 32 bits, 0xF800 becomes 0xF80000.
    convert_screen_color();
    EXPECT_EQ(screen_color, 0xF80000);
    EXPECT_EQ(screen_color_depth, 32);
    screen_color_rgb[0] = 200, screen_color_rgb[1] = 100, screen_color_rgb[2] = 50;
    screen_color_depth = 8;
    current_video.bpp = 16;
    convert_screen_color();
    // Traced: 0xC8 << 8 | 0x64 << 3 | 6 = 0xC800 | 0x320 | 6 = 0xCB26.
    EXPECT_EQ(screen_color, (200 & 0xF8) << 8 | (100 & 0xFC) << 3 | 50 >> 3);
    screen_color = 0;
    screen_color_depth = 8;
    current_video.bpp = 8;
}

using ModeTableBounds = GraphicsCore;

// The script table of display modes is written only when all of its
// elements lie in script memory: here the last element's members reach past
// the end, and nothing past the end may change.
TEST_F(ModeTableBounds, TableCrossingTheEndOfScriptMemoryIsLeftAlone)
{
    // 300 words carry a marker, and only the first 256 count as script memory.
    std::vector<int32_t> memory(300, 0x5A5A5A5A);
    hc.mem = memory.data();
    hc.mem_bytes = reinterpret_cast<uint8_t*>(memory.data());
    hc.data_size = 256;
    const graphics_script_vars saved = script_vars;
    script_vars.video_modes_wide = 4; // elements at 4 .. 259, memory ends at 256
    script_vars.video_modes_mode = 7;
    script_vars.video_rates_rate = script_vars.video_bits_bpp = -1;
    script_vars.num_video_modes = 1;
    script_vars.num_video_rates = script_vars.num_video_bits = -1;
    std::vector<video_mode_record> modes;
    for (int32_t k = 0; k < 64; ++k)
        modes.push_back({8 * (k + 1), 100, 8, 60, video_mode_key(8 * (k + 1), 100)});
    const video_mode_list saved_list = depth_modes[0];
    depth_modes[0] = {modes.data(), 64, 64};
    // A 64-entry 8-bit list whose table would cross the end; offsets 257 to 299 must keep the
    // marker.
    fill_mode_tables();
    depth_modes[0] = saved_list;
    script_vars = saved;
    for (int32_t offset = 257; offset < 300; ++offset)
        EXPECT_EQ(memory[(size_t)offset], 0x5A5A5A5A) << "offset " << offset;
    // hc points into the local vector, so it is emptied before the vector goes away.
    hc.mem = nullptr;
    hc.mem_bytes = nullptr;
    hc.data_size = 0;
}

} // namespace
