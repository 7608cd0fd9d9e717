// What the graphics module registers, checked against a golden list written
// from the module's documented vocabulary, and the layout of the records it
// publishes.
#include <stddef.h>

#include <fstream>
#include <set>
#include <sstream>

#include "graphics_host.h"

#include "support/golden_registrations.h"

namespace {

// Keeps only the graphics2D rows, in the order the host recorded them, which
// EveryRegistrationInOrder compares index by index.
std::vector<host_registration> graphics_registrations()
{
    std::vector<host_registration> out;
    for (const host_registration& r : host_registrations())
        if (r.module == "graphics2D")
            out.push_back(r);
    return out;
}

using Registration = GraphicsHost;

TEST_F(Registration, EveryRegistrationInOrder)
{
    // A golden list of any size other than 405 is treated as a failed read rather than a content
    // mismatch.
    std::vector<golden_row> golden = read_golden_registrations("tests/graphics/graphics_registrations.txt");
    std::vector<host_registration> got = graphics_registrations();
    ASSERT_EQ(golden.size(), 405u) << "golden list unreadable";
    ASSERT_EQ(got.size(), golden.size());
    for (size_t i = 0; i < golden.size(); ++i) {
        const golden_row& want = golden[i];
        const host_registration& r = got[i];
        SCOPED_TRACE("registration " + std::to_string(i) + ": " + want.kind + " \"" + want.name + "\"");
        EXPECT_EQ(registration_kind_name(r.kind), want.kind);
        EXPECT_EQ(r.name, want.name);
        if (want.kind == "function") {
            EXPECT_EQ(r.numbers[0], want.numbers[0]) << "parameter count";
            EXPECT_EQ(r.numbers[1], want.numbers[1]) << "flag";
            // The signature holds one '0' per parameter, so a three-parameter function carries
            // "000".
            EXPECT_EQ(r.signature, std::string((size_t)want.numbers[0], '0'));
        } else {
            EXPECT_EQ(r.numbers[0], want.numbers[0]);
        }
        if (want.kind == "local") {
            // Local rows also carry the local's index, stored in placement rather than in numbers.
            EXPECT_EQ(r.placement, want.numbers[1]) << "local index";
        }
    }
}

// Functions are counted both per registration (180) and per distinct name (125), so one name can
// be registered more than once. Context hooks and plain hooks are checked only as a total of
// three.
TEST_F(Registration, CountsByKind)
{
    std::map<std::string, int> kinds;
    std::set<std::string> function_names;
    for (const host_registration& r : graphics_registrations()) {
        kinds[registration_kind_name(r.kind)]++;
        if (r.kind == REG_FUNCTION)
            function_names.insert(r.name);
    }
    EXPECT_EQ(kinds["constant"], 181);
    EXPECT_EQ(kinds["global"], 10);
    EXPECT_EQ(kinds["global_struct"], 3);
    EXPECT_EQ(kinds["int_member"], 6);
    EXPECT_EQ(kinds["local"], 18);
    EXPECT_EQ(kinds["function"], 180);
    EXPECT_EQ(function_names.size(), 125u);
    EXPECT_EQ(kinds["context_hook"] + kinds["hook"], 3);
    EXPECT_EQ(kinds["module_flags"], 1);
}

TEST_F(Registration, NamesResolveInTheHost)
{
    int32_t value;
    ASSERT_TRUE(host_constant("fpg_exists", &value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(host_has_function("fpg_exists", 1));
    // Constant lookup matches the name exactly, trailing spaces included, so the trimmed
    // "mode_waitvsync" is not found.
    EXPECT_TRUE(host_constant("mode_waitvsync   ", &value));
    EXPECT_FALSE(host_constant("mode_waitvsync", &value));
    EXPECT_EQ(host_local_index("file"), 27);
    EXPECT_EQ(host_local_index("visible"), 44);
    EXPECT_EQ(global("draw_z"), -255);
    EXPECT_EQ(global("dump_type"), 1);
}

// With no current process, xadvance answers MIN_INT. The collision alpha threshold defaults to
// 128. take_error returning "" shows neither call raised a script error.
TEST_F(Registration, MovementAndCollisionFunctionsAnswer)
{
    // Without a current process there is nobody to move.
    EXPECT_EQ(host_call("xadvance", {0, 0}), MIN_INT);
    EXPECT_EQ(host_call("get_collision_alphathreshold"), 128);
    EXPECT_EQ(take_error(), "");
}

// Slot numbers (1-based) of the published device table, by name.
#define SLOT(name, number)                                   \
    {                                                        \
#name, offsetof(graphics_device_table, name), number \
    }
// Name, byte offset taken with offsetof, and 1-based published position of one member. It serves
// both the device table and blit_entry checks.
struct slot_position {
    const char* name;
    size_t offset;
    int number;
};

// Every slot is one pointer wide, data slots included, so slot n must sit at (n - 1) *
// sizeof(void*). A total size of 72 pointers rules out padding or extra members.
TEST(DeviceTableLayout, SlotsStandInTheirPublishedOrder)
{
    const slot_position slots[] = {
        // clang-format off
        SLOT(graphic_registry, 1), SLOT(video_info, 2), SLOT(ground_graphic, 3), SLOT(screen_graphic, 4),
        SLOT(render_mode, 5), SLOT(region_table, 6), SLOT(palette_changed, 7), SLOT(palette_flags, 8),
        SLOT(get_surface_dc, 9), SLOT(release_surface_dc, 10), SLOT(new_graphic, 11),
        SLOT(new_graphic_shell, 12), SLOT(resize_graphic, 13), SLOT(resize_graphic_shell, 14),
        SLOT(free_graphic, 15), SLOT(free_graphic_pixels, 16), SLOT(get_spare_flag, 17),
        SLOT(remap_graphic, 18), SLOT(blit_put, 19), SLOT(blit_scaled, 20), SLOT(blit_rotated, 21),
        SLOT(blit_rotated_scaled, 22), SLOT(blit_tiled, 23), SLOT(blit_block, 24), SLOT(fill_graphic, 25),
        SLOT(clear_ground_graphic, 26), SLOT(create_blit_list, 27), SLOT(select_blit_list, 28),
        SLOT(commit_blit_entry, 29), SLOT(set_blit_entry, 30), SLOT(zsort_blit_list, 31),
        SLOT(clear_blit_list, 32), SLOT(get_blit_list, 33), SLOT(count_blit_entries, 34), SLOT(reserved, 35),
        SLOT(next_blit_entry, 36), SLOT(find_free_fpg0_code, 37), SLOT(store_fpg0_graphic, 38),
        SLOT(get_fpg, 39), SLOT(count_fpgs, 40), SLOT(fpg0_capacity, 41), SLOT(count_regions, 42),
        SLOT(get_graphic_slot, 43), SLOT(get_filter_scale_flag, 44), SLOT(apply_video_mode, 45),
        SLOT(reset_video_surfaces, 46), SLOT(present_frame, 47), SLOT(set_palette_color, 48),
        SLOT(find_nearest_color, 49), SLOT(replace_color, 50), SLOT(pack_rgb, 51), SLOT(pack_rgbx, 52),
        SLOT(pack_rgba, 53), SLOT(unpack_rgb, 54), SLOT(unpack_rgba, 55), SLOT(build_remap_table, 56),
        SLOT(has_palette, 57), SLOT(set_palette, 58), SLOT(get_palette, 59), SLOT(get_graphic_pixel, 60),
        SLOT(put_graphic_pixel, 61), SLOT(put_graphic_circle, 62), SLOT(put_graphic_csellipse, 63),
        SLOT(put_graphic_ellipse, 64), SLOT(put_graphic_line, 65), SLOT(put_graphic_hline, 66),
        SLOT(put_graphic_vline, 67), SLOT(put_graphic_csrect, 68), SLOT(put_graphic_rect, 69),
        SLOT(put_graphic_srect, 70), SLOT(scroll_ops, 71), SLOT(mode7_ops, 72),
        // clang-format on
    };
    EXPECT_EQ(sizeof(graphics_device_table), 72 * sizeof(void*));
    for (const slot_position& s : slots)
        EXPECT_EQ(s.offset, (size_t)(s.number - 1) * sizeof(void*)) << s.name;
}

#define FIELD(name, number)                       \
    {                                             \
#name, offsetof(blit_entry, name), number \
    }

// Every field before source is 4 bytes wide, so field n sits at (n - 1) * 4 and source at 128.
// renderer must follow source with no gap.
TEST(DeviceTableLayout, BlitEntryFieldsInOrder)
{
    const slot_position fields[] = {
        // clang-format off
        FIELD(owner, 1), FIELD(process_id, 2), FIELD(box_x0, 3), FIELD(box_x1, 4), FIELD(box_y0, 5),
        FIELD(box_y1, 6), FIELD(file, 7), FIELD(graph, 8), FIELD(xgraph, 9), FIELD(x, 10), FIELD(y, 11),
        FIELD(z, 12), FIELD(angle, 13), FIELD(size, 14), FIELD(size_x, 15), FIELD(size_y, 16),
        FIELD(flags, 17), FIELD(region, 18), FIELD(resolution, 19), FIELD(fxmode, 20), FIELD(fxcolor, 21),
        FIELD(fxintensity, 22), FIELD(alpha, 23), FIELD(visible, 24), FIELD(block_x, 25), FIELD(block_y, 26),
        FIELD(block_w, 27), FIELD(block_h, 28), FIELD(clip_x0, 29), FIELD(clip_x1, 30), FIELD(clip_y0, 31),
        FIELD(clip_y1, 32), FIELD(source, 33),
        // clang-format on
    };
    for (const slot_position& f : fields)
        EXPECT_EQ(f.offset, (size_t)(f.number - 1) * 4) << f.name;
    EXPECT_EQ(offsetof(blit_entry, renderer), offsetof(blit_entry, source) + sizeof(void*));
#if defined(__i386__)
    EXPECT_EQ(sizeof(blit_entry), 144u); // the published size, with 32-bit pointers
#endif
}

using DeviceTable = GraphicsHost;

// Only slot 35 (reserved), the pack and unpack slots 51 to 55 (empty on the 8-bit start-up screen)
// and slots 71 and 72 may be null. Every other slot must be filled.
TEST_F(DeviceTable, PublishedWithEveryServiceSlotFilled)
{
    graphics_device_table* t = device();
    ASSERT_NE(t, nullptr);
    // Walking the table as 72 raw pointers relies on the layout checked in
    // SlotsStandInTheirPublishedOrder.
    void* const* slot = (void* const*)t;
    for (int i = 0; i < 72; ++i) {
        int number = i + 1;
        bool null_here = number == 35 || number == 71 || number == 72 || (number >= 51 && number <= 55);
        EXPECT_EQ(slot[i] == nullptr, null_here) << "slot " << number;
    }
}

// The expected horizontal position centres a 320-wide screen in 1920 pixels: (1920 - 320) >> 1 =
// 800. Blit list 0 is named GRAPHICS2D, holds 1024 entries and grows by 256.
TEST_F(DeviceTable, DataSlotsDescribeTheModule)
{
    graphics_device_table* t = device();
    EXPECT_EQ(t->graphic_registry->count, 5) << "screen, background, output surface shell and two collision graphics";
    EXPECT_EQ(t->video_info->width, 320);
    EXPECT_EQ(t->video_info->height, 200);
    EXPECT_EQ(t->video_info->bpp, 8);
    EXPECT_EQ(t->video_info->programtype, 1);
    EXPECT_EQ(t->video_info->bufferbehaviour, 0x400);
    EXPECT_EQ(t->video_info->x, (1920 - 320) >> 1);
    ASSERT_NE(t->screen_graphic, nullptr);
    EXPECT_EQ(t->screen_graphic->width, 320);
    EXPECT_EQ(t->screen_graphic->depth, 8);
    ASSERT_NE(t->ground_graphic, nullptr);
    EXPECT_TRUE(*t->render_mode == 1 || *t->render_mode == 2);
    EXPECT_EQ(t->region_table[0].x1, 319);
    EXPECT_EQ(t->region_table[0].y1, 199);
    EXPECT_EQ(t->region_table[31].x0, -1);
    EXPECT_EQ(t->count_regions(), 32);
    EXPECT_EQ(t->count_fpgs(), 4);
    EXPECT_EQ(t->fpg0_capacity(), 1256);
    EXPECT_EQ(t->get_spare_flag(), 0);
    EXPECT_EQ(t->get_filter_scale_flag(), 0);
    EXPECT_EQ(t->has_palette(1), 1);
    EXPECT_EQ(t->select_blit_list(0), 1);
    EXPECT_STREQ(t->get_blit_list()->name, "GRAPHICS2D");
    EXPECT_EQ(t->get_blit_list()->capacity, 1024);
    EXPECT_EQ(t->get_blit_list()->grow, 256);
}

} // namespace
