// Drawing on the background and reading it and the screen back.
#include "draw_host.h"

namespace {

class GroundDrawing : public DrawHost {};

// At 8 bits a color must lie in 0..255, and each such failure reports 154 for the color's
// position. A zero radius or size, or a fill flag other than 0 or 1, is refused without an error.
// The csrect forms return 0 where the others return MIN_INT.
TEST_F(GroundDrawing, PrimitivesCheckTheirColorAndShape)
{
    start(8);
    const struct {
        const char* name;
        std::vector<host_arg> args;
        int32_t result;
        const char* error;
    } cases[] = {
        {"put_pixel", {10, 10, 300}, MIN_INT, "154 PUT_PIXEL 3 300"},
        {"put_pixel", {10, 10, -1}, MIN_INT, "154 PUT_PIXEL 3 -1"},
        {"put_circle", {5, 5, 0, 1, 0}, MIN_INT, ""},
        {"put_circle", {5, 5, 3, 256, 0}, MIN_INT, "154 PUT_CIRCLE 4 256"},
        {"put_circle", {5, 5, 3, 1, 2}, MIN_INT, ""},
        {"put_csellipse", {5, 5, 3, 0, 1, 0}, MIN_INT, ""},
        {"put_ellipse", {0, 0, 5, 5, 999, 0}, MIN_INT, "154 PUT_ELLIPSE 5 999"},
        {"put_line", {0, 0, 5, 5, 256}, MIN_INT, "154 PUT_LINE 5 256"},
        {"put_csrect", {5, 5, 0, 4, 1, 0}, 0, ""},
        {"put_csrect", {5, 5, 4, 4, 1, 3}, 0, ""},
        {"put_rect", {0, 0, 5, 5, 1, -1}, MIN_INT, ""},
        {"put_srect", {0, 0, 5, 0, 1, 0}, MIN_INT, ""},
        {"put_srect", {0, 0, 5, 5, 1, 1}, 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(call_with(c.name, c.args), c.result) << c.name;
        EXPECT_EQ(take_error(), c.error) << c.name;
    }
    // A filled 5 x 5 srect at (0,0) covers (0,0) to (4,4) and not (5,5).
    EXPECT_EQ(ground(4, 4), 1);
    EXPECT_EQ(ground(5, 5), 0);
}

// At 16 bits 70000 is not a pixel value, so it is refused quietly and the background keeps its 0.
TEST_F(GroundDrawing, SixteenBitColorsAboveTheRangeAreRefusedQuietly)
{
    start(16);
    EXPECT_EQ(host_call("put_pixel", {10, 10, 70000}), MIN_INT);
    EXPECT_EQ(take_error(), "");
    EXPECT_EQ(ground(10, 10), 0);
    EXPECT_EQ(host_call("put_pixel", {10, 10, 0xF800}), 1);
    EXPECT_EQ(host_call("get_pixel", {10, 10}), 0xF800);
    EXPECT_EQ(host_call("ground_get_pixel", {10, 10}), 0xF800);
    // Column 64 is past the 64-wide screen and reads as 0.
    EXPECT_EQ(host_call("get_pixel", {64, 10}), 0);
}

TEST_F(GroundDrawing, LinesOfOneRowOrColumnAndClearing)
{
    start(32);
    // Both ends of a horizontal line are drawn, so (5,7) and (20,7) are both set.
    EXPECT_EQ(host_call("put_line", {5, 7, 20, 7, 0x00112233}), 1);
    EXPECT_EQ(ground(5, 7), 0x00112233);
    EXPECT_EQ(ground(20, 7), 0x00112233);
    EXPECT_EQ(host_call("put_line", {3, 0, 3, 47, 9}), 1);
    EXPECT_EQ(ground(3, 47), 9);
    // The walk from (0,0) to (3,1) plots (0,0), (1,0), (2,1) and (3,1).
    EXPECT_EQ(host_call("put_line", {0, 0, 3, 1, 4}), 1);
    EXPECT_EQ(ground(1, 0), 4);
    EXPECT_EQ(ground(2, 1), 4);
    // Drawing on the background makes the frame restore from it.
    host_run_frames(1);
    EXPECT_EQ(host_call("screen_get_pixel", {20, 7}), 0x00112233);
    // clear_screen clears the background itself, not only the screen.
    EXPECT_EQ(host_call("clear_screen"), 1);
    EXPECT_EQ(ground(20, 7), 0);
}

// put places a graphic by its centre. The 4 x 4 graphic with centre (2,2) at (10,10) covers (8,8)
// to (11,11). Errors report file 7 as 109, graph 0 as 110, and a code with no graphic as 121.
// Flags of 70000, or -1 in xxput, are refused with 108. put_tile refuses a zero size quietly.
TEST_F(GroundDrawing, PutDrawsAGraphicByItsCentreAndChecksThePair)
{
    start(16);
    const int32_t code = new_map(4, 4, 0x07E0);
    EXPECT_EQ(host_call("put", {0, code, 10, 10}), 1);
    EXPECT_EQ(ground(8, 8), 0x07E0);
    EXPECT_EQ(ground(11, 11), 0x07E0);
    EXPECT_EQ(ground(12, 12), 0);
    const struct {
        const char* name;
        std::vector<host_arg> args;
        int32_t result;
        const char* error;
    } cases[] = {
        {"put", {7, code, 0, 0}, MIN_INT, "109 PUT 1 7"},
        {"put", {0, 0, 0, 0}, MIN_INT, "110 PUT 2 0"},
        {"put", {0, code + 1, 0, 0}, MIN_INT, "121 PUT 2 1001"},
        {"xput", {0, code, 0, 0, 0, 100, 0, 70000}, MIN_INT, "108 XPUT 8 70000"},
        {"xput", {0, code, 40, 40, 0, 100, 0, 0}, 1, ""},
        {"xxput", {0, code, 0, 0, 0, 100, 100, 0, -1, 255, 0}, MIN_INT, "108 XXPUT 9 -1"},
        {"put_tile", {0, code, 0, 0, 4, 0}, MIN_INT, ""},
        {"put_tile", {0, code, 0, 0, 0, 70000}, MIN_INT, "108 PUT_TILE 6 70000"},
        {"put_block", {0, code, 0, 0, 0, 0, 2, 2, 0, 65537}, MIN_INT, "108 PUT_BLOCK 10 65537"},
        {"put_block", {0, code, 30, 30, 0, 0, 2, 2}, 1, ""},
        {"put_screen", {0, 5}, MIN_INT, "121 PUT_SCREEN 2 5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(call_with(c.name, c.args), c.result) << c.name;
        EXPECT_EQ(take_error(), c.error) << c.name;
    }
    // The xput at (40,40) with angle 0 and size 100 matches a plain put, covering (38,38) to
    // (41,41).
    EXPECT_EQ(ground(39, 39), 0x07E0); // xput at angle 0, size 100
    EXPECT_EQ(ground(31, 31), 0x07E0); // put_block at the region's corner + (30, 30)
    // The 2 x 2 block at (30,30) covers (30,30) to (31,31) only.
    EXPECT_EQ(ground(32, 32), 0);
}

// put_screen draws a screen-sized picture over the background. get_ground needs a graphic of
// exactly the screen's size, so 63 x 48 is refused without an error. The copy overwrites every
// pixel, including the zeros.
TEST_F(GroundDrawing, PutScreenAndTheCopiesIntoAGraphic)
{
    start(8);
    const int32_t picture = new_map(64, 48, 0);
    host_call("map_put_pixel", {0, picture, 0, 0, 7});
    EXPECT_EQ(host_call("put_screen", {0, picture}), 1);
    EXPECT_EQ(ground(0, 0), 7);

    const int32_t small = new_map(63, 48);
    EXPECT_EQ(host_call("get_ground", {0, small}), MIN_INT);
    EXPECT_EQ(take_error(), "");
    const int32_t copy = new_map(64, 48, 3);
    EXPECT_EQ(host_call("get_ground", {0, copy}), 1);
    EXPECT_EQ(pixel_of(graphic_at(0, copy), 0, 0), 7);
    EXPECT_EQ(pixel_of(graphic_at(0, copy), 5, 5), 0); // drawn without color key

    // A 20 x 10 region copied into a 10 x 10 block takes every second column.
    for (int x = 0; x < 20; ++x)
        host_call("put_pixel", {x, 2, x});
    host_call("define_region", {1, 0, 0, 20, 10});
    const int32_t block = new_map(10, 10);
    // Region 1 is 20 wide and the block is 10 wide, so destination column x reads source column
    // 2x. The row holds its own column numbers, so the block's row 2 holds 0, 2, 4 and so on up to
    // 18.
    EXPECT_EQ(host_call("ground_copy", {1, 0, block, 0, 0, 10, 10}), 1);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(pixel_of(graphic_at(0, block), x, 2), 2 * x) << x;
    // A zero width is refused. ground_copy returns MIN_INT for it and screen_copy returns 0.
    EXPECT_EQ(host_call("ground_copy", {1, 0, block, 0, 0, 0, 10}), MIN_INT);
    EXPECT_EQ(host_call("screen_copy", {1, 0, block, 0, 0, 0, 10}), 0);
    // An undefined region, or one beyond the table, is refused.
    EXPECT_EQ(host_call("ground_copy", {5, 0, block, 0, 0, 10, 10}), MIN_INT);
    EXPECT_EQ(host_call("screen_copy", {900, 0, block, 0, 0, 10, 10}), 0);
    EXPECT_EQ(take_error(), "");
    EXPECT_EQ(host_call("ground_copy", {-1, 0, block, 0, 0, 10, 10}), MIN_INT);
    EXPECT_EQ(host_call("screen_copy", {0, 0, 5, 0, 0, 10, 10}), MIN_INT);
    // Recorded errors pile up, joined by "; ", until take_error reads them.
    EXPECT_EQ(take_error(), "108 GROUND_COPY 1 -1; 121 SCREEN_COPY 3 5");
}

// load_screen draws the file on the background and returns a code of 1000 or more. The graphic is
// not kept: the loaded count in info 2 is unchanged and no graphic answers to the code. A file
// that cannot be loaded returns MIN_INT and draws nothing, so (1,1) stays cleared.
TEST_F(GroundDrawing, LoadScreenDrawsTheFileAndLetsItGo)
{
    start(8);
    const int32_t picture = new_map(64, 48, 0);
    host_call("map_put_pixel", {0, picture, 1, 1, 9});
    const std::string path = testing::TempDir() + "screen.map";
    ASSERT_EQ(host_call("save_map", {0, picture, path.c_str()}), 1);
    const int32_t loaded = host_call("graphiclib_info", {2});
    const int32_t code = host_call("load_screen", {path.c_str()});
    EXPECT_GE(code, 1000);
    EXPECT_EQ(ground(1, 1), 9);
    EXPECT_EQ(host_call("graphiclib_info", {2}), loaded);
    EXPECT_EQ(graphic_at(0, code), nullptr);
    host_call("clear_screen");
    EXPECT_EQ(host_call("load_screen", {"picture.bmp"}), MIN_INT);
    EXPECT_EQ(ground(1, 1), 0);
}

} // namespace
