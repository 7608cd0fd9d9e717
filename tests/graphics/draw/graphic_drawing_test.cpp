// Drawing on graphics, colors, one-frame draws and the screen color.
#include "draw_host.h"

namespace {

class GraphicDrawing : public DrawHost {};

// The graphic is looked up before the color is checked. So graph 999 with the bad color 500
// reports 121 on argument 2 rather than 154. Colors above 255 are refused at 8 bits, and a
// zero-height csrect returns MIN_INT quietly.
TEST_F(GraphicDrawing, PrimitivesOnAGraphicLookItUpFirst)
{
    start(8);
    const int32_t code = new_map(8, 8);
    const struct {
        const char* name;
        std::vector<host_arg> args;
        int32_t result;
        const char* error;
    } cases[] = {
        {"map_put_pixel", {0, code, 1, 1, 5}, 1, ""},
        {"map_put_pixel", {9, code, 1, 1, 5}, MIN_INT, "109 MAP_PUT_PIXEL 1 9"},
        {"map_put_pixel", {0, 999, 1, 1, 500}, MIN_INT, "121 MAP_PUT_PIXEL 2 999"},
        {"map_put_pixel", {0, code, 1, 1, 500}, MIN_INT, "154 MAP_PUT_PIXEL 5 500"},
        {"map_put_circle", {0, code, 4, 4, 2, 300, 0}, MIN_INT, "154 MAP_PUT_CIRCLE 6 300"},
        {"map_put_csrect", {0, code, 4, 4, 4, 0, 1, 0}, MIN_INT, ""},
        {"map_put_line", {0, code, 0, 7, 7, 7, 6}, 1, ""},
        {"map_put_srect", {0, code, 5, 0, 2, 2, 2, 1}, 1, ""},
        {"map_clear", {0, code, 256}, MIN_INT, "154 MAP_CLEAR 3 256"},
        {"map_set_pixel", {0, code, 5, 300}, MIN_INT, "154 MAP_SET_PIXEL 4 300"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(call_with(c.name, c.args), c.result) << c.name;
        EXPECT_EQ(take_error(), c.error) << c.name;
    }
    // The filled 2 x 2 srect at (5,0) covers columns 5 and 6 of rows 0 and 1, so (6,1) has color
    // 2. A read at x 8 is past the 8-wide graphic and gives 0.
    EXPECT_EQ(host_call("map_get_pixel", {0, code, 1, 1}), 5);
    EXPECT_EQ(host_call("map_get_pixel", {0, code, 7, 7}), 6);
    EXPECT_EQ(host_call("map_get_pixel", {0, code, 6, 1}), 2);
    EXPECT_EQ(host_call("map_get_pixel", {0, code, 8, 1}), 0);
    // map_set_pixel replaces every pixel of color 5 with 9, so (1,1) changes from 5 to 9.
    EXPECT_EQ(host_call("map_set_pixel", {0, code, 5, 9}), 1);
    EXPECT_EQ(host_call("map_get_pixel", {0, code, 1, 1}), 9);
    EXPECT_EQ(host_call("map_clear", {0, code, 4}), 1);
    EXPECT_EQ(host_call("map_get_pixel", {0, code, 7, 7}), 4);
}

// The source graphic of map_put is placed by its centre. Graph 7 is 2 x 2 with centre (1,1), so
// drawn at (3,3) it covers (2,2) to (3,3). With four position arguments the source comes from the
// destination's collection. With six, the source's own collection is given, here 0 for the single
// graphic. map_put_tile returns MIN_INT without an error.
TEST_F(GraphicDrawing, BlitsBetweenGraphicsReportTheSourceAtItsOwnPosition)
{
    start(16);
    const int32_t file = host_call("new_fpg");
    ASSERT_EQ(host_call("new_fpg_map", {file, 5, 8, 8}), 5);
    ASSERT_EQ(host_call("new_fpg_map", {file, 7, 2, 2, 1, 1, 0x001F}), 7);
    const int32_t single = new_map(2, 2, 0xF800);
    const struct {
        const char* name;
        std::vector<host_arg> args;
        int32_t result;
        const char* error;
    } cases[] = {
        {"map_put", {file, 5, 7, 3, 3}, 1, ""},
        {"map_put", {file, 5, 0, single, 6, 6}, 1, ""},
        {"map_put", {file, 5, 8, 0, 0}, MIN_INT, "110 MAP_PUT 3 8"},
        {"map_put", {file, 5, 0, 1, 0, 0}, MIN_INT, "110 MAP_PUT 4 1"},
        {"map_put", {file, 5, 9, 1, 0, 0}, MIN_INT, "109 MAP_PUT 3 9"},
        {"map_put", {file, 6, 7, 0, 0}, MIN_INT, "121 MAP_PUT 2 6"},
        {"map_block_copy", {file, 5, 0, 0, 0, 1, 0, 0, 2, 2}, MIN_INT, "121 MAP_BLOCK_COPY 6 1"},
        {"map_block_copy", {file, 5, 0, 0, 8, 0, 0, 2, 2}, MIN_INT, "121 MAP_BLOCK_COPY 5 8"},
        {"map_block_copy", {file, 5, 0, 0, 7, 0, 0, 1, 2}, 1, ""},
        {"map_put_tile", {file, 5, 7, 0, 0, 4, 255, 0}, MIN_INT, ""},
        {"map_xput", {file, 5, 7, 5, 0, 0, 100, 0}, 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(call_with(c.name, c.args), c.result) << c.name;
        EXPECT_EQ(take_error(), c.error) << c.name;
    }
    const graphic* g = graphic_at(file, 5);
    EXPECT_EQ(pixel_of(g, 2, 2), 0x001F); // centre (1, 1) at (3, 3)
    EXPECT_EQ(pixel_of(g, 5, 5), 0xF800); // the single graphic of collection 0
    // The 1 x 2 block copy writes column 0, rows 0 and 1, and leaves (1,0) untouched.
    EXPECT_EQ(pixel_of(g, 0, 1), 0x001F); // the block's column
    EXPECT_EQ(pixel_of(g, 1, 0), 0);
    // map_xput places graph 7's centre (1,1) at (5,0), so it covers (4,-1) to (5,0) and only row 0
    // is inside.
    EXPECT_EQ(pixel_of(g, 4, 0), 0x001F); // map_xput at (5, 0)
}

// rgb and get_rgb work at the current screen depth. At 16 bits, pure red packs to 0xF800, and
// 70000 is no 16-bit pixel, so get_rgb returns 0. At 32 bits, rgb leaves the alpha byte at 0 while
// rgbx sets it to 0xFF. get_rgba splits 0x80102030 into r 0x10, g 0x20, b 0x30, a 0x80.
TEST_F(GraphicDrawing, ColorFunctionsFollowTheScreenDepth)
{
    start(8);
    const int32_t rgb = cells(4);
    EXPECT_EQ(host_call("rgb", {255, 0, 0}), 0);
    EXPECT_EQ(host_call("get_rgb", {5, rgb, rgb + 1, rgb + 2}), 0);
    start(16);
    EXPECT_EQ(host_call("rgb", {255, 0, 0}), 0xF800);
    EXPECT_EQ(host_call("get_rgb", {70000, rgb, rgb + 1, rgb + 2}), 0);
    start(32);
    EXPECT_EQ(host_call("rgb", {255, 0, 0}), 0x00FF0000);
    EXPECT_EQ(host_call("rgbx", {255, 0, 0}), (int32_t)0xFFFF0000);
    EXPECT_EQ(host_call("get_rgba", {(int32_t)0x80102030, rgb, rgb + 1, rgb + 2, rgb + 3}), 1);
    EXPECT_EQ(cell(rgb, 0), 0x10);
    EXPECT_EQ(cell(rgb, 1), 0x20);
    EXPECT_EQ(cell(rgb, 2), 0x30);
    EXPECT_EQ(cell(rgb, 3), 0x80);
    const int32_t code = new_map(2, 2, 0x00405060);
    EXPECT_EQ(host_call("map_get_rgb", {0, code, 1, 1, rgb, rgb + 1, rgb + 2}), 1);
    EXPECT_EQ(cell(rgb, 1), 0x50);
    // A missing graph makes map_get_rgb return 0 and still record error 121.
    EXPECT_EQ(host_call("map_get_rgb", {0, 900, 1, 1, rgb, rgb + 1, rgb + 2}), 0);
    EXPECT_EQ(take_error(), "121 MAP_GET_RGB 2 900");
    // A variable outside script memory is not written.
    EXPECT_EQ(host_call("get_rgb", {0x00010203, -5, rgb, 0x7FFFFFF0}), 1);
    // Only the middle pointer lies in script memory, so only green is written: 0x02 from
    // 0x00010203.
    EXPECT_EQ(cell(rgb), 2);
}

// Without an alpha argument, black stays 0 at 32 bits. With alpha 255 it becomes opaque,
// 0xFF000000. After the change to 16 bits, 70000 fits no 16-bit pixel, so the call returns MIN_INT
// without an error.
TEST_F(GraphicDrawing, MapSetColorKeepsBlackTransparentAtThirtyTwoBits)
{
    start(32);
    const int32_t code = new_map(2, 2, 0);
    EXPECT_EQ(host_call("map_set_color", {0, code, 0, 0, 0, 0}), 1);
    EXPECT_EQ(pixel_of(graphic_at(0, code), 0, 0), 0);
    EXPECT_EQ(host_call("map_set_color", {0, code, 0, 0, 0, 0, 255}), 1);
    EXPECT_EQ(pixel_of(graphic_at(0, code), 0, 0), (int32_t)0xFF000000);
    start(16);
    EXPECT_EQ(host_call("map_set_pixel", {0, code, 70000, 1}), MIN_INT);
    EXPECT_EQ(take_error(), "");
}

// One-frame draws add entries to the blit list instead of drawing at once. The frame consumes them
// and empties the list. draw_graphic's last argument divides the position: 20 / 2 = 10. The 4 x 4
// graphic with centre (2,2) therefore covers (8,8) to (11,11). The 2 x 2 block at (40,40) covers
// up to (41,41).
TEST_F(GraphicDrawing, OneFrameDrawsAddEntriesForTheNextFrame)
{
    start(16);
    const int32_t code = new_map(4, 4, 0x001F);
    const struct {
        const char* name;
        std::vector<host_arg> args;
        int32_t result;
        const char* error;
    } cases[] = {
        {"draw_graphic", {0, code, 20, 20, 5, 2}, 1, ""},
        {"draw_block", {0, code, 40, 40, 0, 0, 2, 2, 0}, 1, ""},
        {"draw_tile", {0, code, 0, 0, 4, 0}, MIN_INT, ""},
        {"draw_block", {0, code, 0, 0, 0, 0, 2, 2, 0, 0, -1}, MIN_INT, "108 DRAW_BLOCK 11 -1"},
        {"draw_graphic", {0, 900, 0, 0, 0, 0}, MIN_INT, "121 DRAW_GRAPHIC 2 900"},
        {"draw_tile", {-1, code, 0, 0}, MIN_INT, "109 DRAW_TILE 1 -1"},
        {"map_apply_fx", {0, code, 0, 255, 20}, MIN_INT, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(call_with(c.name, c.args), c.result) << c.name;
        EXPECT_EQ(take_error(), c.error) << c.name;
    }
    EXPECT_EQ(device()->count_blit_entries(), 2);
    blit_list* list = device()->get_blit_list();
    EXPECT_EQ(list->entries[0].x, 10); // divided by the resolution
    EXPECT_EQ(list->entries[0].renderer, device()->blit_put);
    EXPECT_EQ(list->entries[1].renderer, device()->blit_block);
    host_run_frames(1);
    EXPECT_EQ(host_call("screen_get_pixel", {9, 9}), 0x001F);
    EXPECT_EQ(host_call("screen_get_pixel", {41, 41}), 0x001F);
    EXPECT_EQ(host_call("screen_get_pixel", {42, 42}), 0);
    EXPECT_EQ(device()->count_blit_entries(), 0);

    // A size other than 100 picks the scaled renderer. A nonzero angle picks the rotated one.
    EXPECT_EQ(host_call("draw_graphic", {0, code, 0, 0, 0, 0, 0, 50, 100}), 1);
    EXPECT_EQ(device()->get_blit_list()->entries[0].renderer, device()->blit_scaled);
    EXPECT_EQ(host_call("draw_graphic", {0, code, 0, 0, 0, 0, 90000, 100, 100}), 1);
    EXPECT_EQ(device()->get_blit_list()->entries[1].renderer, device()->blit_rotated);
    EXPECT_EQ(host_call("draw_tile", {0, code, 0, 0}), 1);
    EXPECT_EQ(device()->get_blit_list()->entries[2].z, 0);
    // A tile entry sits at z 0 and spans the screen, so its box ends at column 63 of the 64-wide
    // screen.
    EXPECT_EQ(device()->get_blit_list()->entries[2].box_x1, 63);

    start(8);
    // At 8 bits, map_apply_fx on a missing graph returns 0 without recording an error.
    EXPECT_EQ(host_call("map_apply_fx", {0, 900, 0, 255, 1008}), 0);
    EXPECT_EQ(take_error(), "");
}

// One argument gives a pixel value for the current depth, and three give channels. At 8 bits the
// triple (-65, 0, 0) resolves to the same index that find_color gives for (1, 0, 0). At 16 bits
// the channels (31, 63, 31) pack to 0xFFFF and are read back through the three cells. At 32 bits
// the channels are clamped: 300 becomes 0xFF and -4 becomes 0, which gives 0x00FF8000.
TEST_F(GraphicDrawing, ScreenColorByDepth)
{
    const int32_t rgb = cells(3);
    start(8);
    EXPECT_EQ(host_call("set_screen_color", {300}), MIN_INT);
    EXPECT_EQ(take_error(), "154 SET_SCREEN_COLOR 1 300");
    EXPECT_EQ(host_call("set_screen_color", {-65, 0, 0}), 1);
    EXPECT_EQ(host_call("get_screen_color"), host_call("find_color", {1, 0, 0}));
    start(16);
    EXPECT_EQ(host_call("set_screen_color", {300}), 1);
    EXPECT_EQ(host_call("get_screen_color"), 300);
    EXPECT_EQ(host_call("set_screen_color", {70000}), MIN_INT);
    EXPECT_EQ(take_error(), "");
    EXPECT_EQ(host_call("set_screen_color", {31, 63, 31}), 1);
    EXPECT_EQ(host_call("get_screen_color", {rgb, rgb + 1, rgb + 2}), 0xFFFF);
    EXPECT_EQ(cell(rgb, 0), 31);
    EXPECT_EQ(cell(rgb, 1), 63);
    EXPECT_EQ(cell(rgb, 2), 31);
    host_run_frames(1);
    EXPECT_EQ(host_call("screen_get_pixel", {0, 0}), 0xFFFF); // the frame clears to it
    start(32);
    EXPECT_EQ(host_call("set_screen_color", {300, 128, -4}), 1);
    EXPECT_EQ(host_call("get_screen_color"), 0x00FF8000);
}

} // namespace
