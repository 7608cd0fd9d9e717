// MAP files and the map functions through the stand-in host.
#include <string.h>

#include "files_host.h"

namespace {

// The fixture adds nothing to FilesHost; each test calls the module's functions through host_call
// and reads the results back through graphic_at, slot and take_errors, with maps kept in file 0.
class Map : public FilesHost {};

TEST_F(Map, LoadTakesCodesFromThousand)
{
    std::string file = path("map8.map");
    // Each load of a MAP file makes a new graphic, even from the same file: the first load takes
    // code 1000 and the second takes 1001.
    ASSERT_EQ(host_call("load_map", {file.c_str()}), 1000);
    ASSERT_EQ(host_call("load_map", {file.c_str()}), 1001);
    graphic* g = graphic_at(0, 1000);
    EXPECT_EQ(g->width, 3);
    EXPECT_EQ(g->height, 2);
    // The 3 x 2 map's six palette indices come back row by row, one word each.
    EXPECT_EQ(pixels_of(g), (std::vector<uint32_t>{1, 2, 3, 4, 5, 255}));
    ASSERT_EQ(g->point_count, 2);
    EXPECT_EQ(g->points[0].x, 1);
    // The file's second point is undefined and is kept as 65535 in x, while its y of 2 is still
    // read.
    EXPECT_EQ(g->points[1].x, 65535);
    EXPECT_EQ(g->points[1].y, 2);
    EXPECT_EQ(slot(0, 1000)->map_code, 77);
    EXPECT_EQ(std::string(slot(0, 1000)->description), "eight");
    EXPECT_EQ(std::string(slot(0, 1000)->filename), file);
    // Loading an 8-bit map on the default screen replaces the palette with the one stored in the
    // file.
    EXPECT_EQ(palette(), fixture_palette(5));
    EXPECT_EQ(device()->get_fpg(0)->map_count, 2);

    // Unloading 1000 frees that code, so the next load takes 1000 again even though 1001 is still
    // loaded.
    EXPECT_EQ(host_call("unload_map", {1000}), 1);
    EXPECT_EQ(host_call("load_map", {path("map_classic.map")}), 1000);
    // The classic file's description fills all 32 characters.
    EXPECT_EQ(std::string(slot(0, 1000)->description), std::string(32, 'c'));
    EXPECT_EQ(take_errors(), "");
}

TEST_F(Map, DepthsOfFileAndScreen)
{
    // The default screen is 8-bit, so a 32-bit map is refused, and the error names argument 1 and
    // its file name.
    EXPECT_EQ(host_call("load_map", {path("map32.map")}), MIN_INT);
    EXPECT_EQ(take_errors(), "144 LOAD_MAP 1 map32.map");

    use_depth(32);
    int32_t code = host_call("load_map", {path("map8.map")});
    std::vector<uint32_t> expected;
    // On a 32-bit screen each 8-bit index becomes a 0x00RRGGBB word through the file's palette,
    // with each component times 4, so a component of 63 becomes 252.
    for (int32_t v : {1, 2, 3, 4, 5, 255})
        expected.push_back((uint32_t)(fixture_color(5, v, 0) * 4) << 16 | (uint32_t)(fixture_color(5, v, 1) * 4) << 8 |
                           (uint32_t)(fixture_color(5, v, 2) * 4));
    EXPECT_EQ(pixels_of(graphic_at(0, code)), expected);
    EXPECT_EQ(graphic_at(0, code)->point_count, 2);

    code = host_call("load_map", {path("map16.map")});
    EXPECT_EQ(pixels_of(graphic_at(0, code)), (std::vector<uint32_t>{0x00F80000, 0x000000F8}));

    code = host_call("load_map", {path("map32.map")});
    graphic* g = graphic_at(0, code);
    // A 32-bit map keeps its words as stored and marks the graphic as having an alpha channel.
    EXPECT_EQ(pixels_of(g), (std::vector<uint32_t>{0x01020304, 0xFF000000}));
    EXPECT_EQ(g->alpha_channel, 1);
    EXPECT_EQ(g->point_count, 1);
    EXPECT_EQ(take_errors(), "");
}

TEST_F(Map, NewMapFormsAndChecks)
{
    // With only width and height the map is filled with 0, and its single point is the center: 10
    // / 2 = 5 and 6 / 2 = 3.
    int32_t code = host_call("new_map", {10, 6});
    graphic* g = graphic_at(0, code);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->point_count, 1);
    EXPECT_EQ(g->points[0].x, 5);
    EXPECT_EQ(g->points[0].y, 3);
    EXPECT_EQ(pixels_of(g), std::vector<uint32_t>(60, 0));
    EXPECT_EQ(slot(0, code)->map_code, 1);

    // Three arguments add a color, four add color and alpha, five give x, y and color, and six add
    // alpha as well; errors number arguments as in the six-argument form, so a lone color is
    // reported as argument 5.
    code = host_call("new_map", {3, 2, 1, 0, 9});
    g = graphic_at(0, code);
    EXPECT_EQ(g->points[0].x, 1);
    EXPECT_EQ(g->points[0].y, 0);
    EXPECT_EQ(pixels_of(g), std::vector<uint32_t>(6, 9));
    // Here 7 is the color and 1 the alpha flag, and the new map takes the code after the previous
    // one.
    EXPECT_EQ(host_call("new_map", {2, 2, 7, 1}), code + 1);
    EXPECT_EQ(graphic_at(0, code + 1)->alpha_channel, 1);

    // Each case is an argument list and the error text it must leave; an empty text means the call
    // fails without a message.
    const struct {
        std::vector<host_arg> args;
        const char* error;
    } refused[] = {
        // clang-format off
        {{0, 4}, "153 NEW_MAP 1 0"},
        {{4, 32769}, "153 NEW_MAP 2 32769"},
        {{4, 4, 300}, "154 NEW_MAP 5 300"},
        {{4, 4, 4, 0, 1}, "155 NEW_MAP 3 4"},
        {{4, 4, 0, -1, 1}, "155 NEW_MAP 4 -1"},
        {{4, 4, 1, 2}, ""},   // alpha other than 0 and 1: refused silently
        // clang-format on
    };
    for (const auto& c : refused) {
        // Streaming the error text labels which case failed.
        EXPECT_EQ(call_with("new_map", c.args), MIN_INT) << c.error;
        EXPECT_EQ(take_errors(), c.error);
    }
    use_depth(16);
    // At depth 16 a color of 70000, which is above 65535, fails with no message.
    EXPECT_EQ(host_call("new_map", {4, 4, 70000}), MIN_INT);
    EXPECT_EQ(take_errors(), "");
}

TEST_F(Map, CloneCopiesPointsPixelsAndTexts)
{
    int32_t source = host_call("load_map", {path("map8.map")});
    graphic* from = graphic_at(0, source);
    // Setting alpha on the source checks that the clone copies the flag as well as the pixels.
    from->alpha_channel = 1;
    int32_t copy = host_call("clone_map", {0, source});
    ASSERT_EQ(copy, source + 1);
    graphic* to = graphic_at(0, copy);
    EXPECT_NE(to, from);
    EXPECT_EQ(pixels_of(to), pixels_of(from));
    ASSERT_EQ(to->point_count, 2);
    EXPECT_EQ(to->points[1].x, 65535); // an undefined point stays undefined
    EXPECT_EQ(to->alpha_channel, 1);
    EXPECT_EQ(slot(0, copy)->map_code, 77);
    EXPECT_EQ(std::string(slot(0, copy)->description), "eight");
    EXPECT_EQ(host_call("unload_map", {copy}), 1);
    // Once the copy is unloaded, its code has no graphic.
    EXPECT_EQ(graphic_at(0, copy), nullptr);

    // A collection graphic, while file 0 has to grow for the copy.
    ASSERT_EQ(host_call("load_fpg", {path("fpg8.fpg")}), 0);
    int32_t last = 0;
    // The loop keeps making 1 x 1 maps until code 1255 has been handed out.
    while (last < 1255)
        last = host_call("new_map", {1, 1});
    EXPECT_EQ(last, 1255);
    copy = host_call("clone_map", {0, 7});
    // The clone takes 1256, the first code past those in use, and keeps graphic 7's 255-character
    // description and its three pixels.
    EXPECT_EQ(copy, 1256);
    EXPECT_EQ(std::string(slot(0, copy)->description), std::string(255, 'x'));
    EXPECT_EQ(pixels_of(graphic_at(0, copy)), (std::vector<uint32_t>{0, 1, 255}));

    const struct {
        std::vector<host_arg> args;
        const char* error;
    } refused[] = {
        // clang-format off
        {{9, 1}, "109 CLONE_MAP 1 9"},
        {{1, 1000}, "110 CLONE_MAP 2 1000"},
        {{0, 0}, "110 CLONE_MAP 2 0"},
        {{2, 1}, "111 CLONE_MAP 1 2"},
        {{0, 2}, "121 CLONE_MAP 2 2"},
        // clang-format on
    };
    // Each refusal reports which argument was wrong and what value it had.
    for (const auto& c : refused) {
        EXPECT_EQ(call_with("clone_map", c.args), MIN_INT) << c.error;
        EXPECT_EQ(take_errors(), c.error);
    }
}

TEST_F(Map, SaveThenLoadKeepsEverything)
{
    for (int32_t depth : {8, 16, 32}) {
        use_depth(depth);
        // Six arguments give a 5 x 3 map with point (2, 1), a fill color that fits the depth, and
        // alpha only at 32 bits.
        int32_t code = host_call("new_map", {5, 3, 2, 1, depth == 8 ? 200 : 0x1234, depth == 32 ? 1 : 0});
        graphic* g = graphic_at(0, code);
        // Writing i * 37 + 1 into each pixel byte makes neighbouring bytes differ, so a save or
        // load that drops or shifts bytes shows in the comparison.
        for (int32_t i = 0; i < g->byte_size; ++i)
            ((uint8_t*)g->pixels)[i] = (uint8_t)(i * 37 + 1);
        g->point_count = 1;
        std::string description(255, 'q');
        strcpy(slot(0, code)->description, description.c_str());
        slot(0, code)->map_code = 4242;
        std::string saved = output("saved.map");
        ASSERT_EQ(host_call("save_map", {0, code, saved.c_str()}), 1) << depth;
        int32_t again = host_call("load_map", {saved.c_str()});
        ASSERT_GE(again, 1000) << depth;
        graphic* b = graphic_at(0, again);
        EXPECT_EQ(b->width, 5);
        EXPECT_EQ(b->height, 3);
        EXPECT_EQ(pixels_of(b), pixels_of(g)) << depth;
        EXPECT_EQ(b->points[0].x, 2);
        EXPECT_EQ(b->points[0].y, 1);
        EXPECT_EQ(b->alpha_channel, depth == 32 ? 1 : 0);
        EXPECT_EQ(slot(0, again)->map_code, 4242);
        EXPECT_EQ(std::string(slot(0, again)->description), description);
        std::vector<uint8_t> bytes = bytes_of(saved);
        // The byte at offset 5 holds the depth as hex digits that read like the decimal depth:
        // 0x08, 0x16 or 0x32.
        EXPECT_EQ(bytes[5], depth == 8 ? 0x08 : depth == 16 ? 0x16 : 0x32);
        // The file length is a 1616-byte header at 8 bits or a 272-byte header otherwise, plus six
        // bytes, plus the pixel bytes.
        EXPECT_EQ(bytes.size(), (depth == 8 ? 1616u : 272u) + 2 + 4 + (size_t)g->byte_size);
        // Unloading every map ends each round, so no map from one depth is left for the next.
        host_call("unload_map", {-1});
    }
    EXPECT_EQ(take_errors(), "");
}

TEST_F(Map, SaveRefusals)
{
    int32_t code = host_call("new_map", {2, 2});
    const struct {
        std::vector<host_arg> args;
        const char* error;
    } refused[] = {
        {{4, 1, "x.map"}, "109 SAVE_MAP 1 4"},
        {{0, 0, "x.map"}, "110 SAVE_MAP 2 0"},
        {{1, 5, "x.map"}, "111 SAVE_MAP 1 1"},
        {{0, 1001, "x.map"}, "121 SAVE_MAP 2 1001"},
        {{0, code, uncreatable("x.map")}, "123 SAVE_MAP 3 x.map"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(call_with("save_map", c.args), MIN_INT) << c.error;
        EXPECT_EQ(take_errors(), c.error);
    }
    // A graphic of another depth than the screen's is not written.
    use_depth(32);
    std::string deeper = output("deeper.map");
    // The map was made on the 8-bit screen, so on the 32-bit screen the save fails silently and no
    // file appears.
    EXPECT_EQ(host_call("save_map", {0, code, deeper.c_str()}), MIN_INT);
    EXPECT_FALSE(exists(deeper));
    EXPECT_EQ(take_errors(), "");
}

TEST_F(Map, UnloadFreesMapsOnly)
{
    // Counting live graphics before and after shows which graphics each unload really frees.
    int32_t before = live_graphics();
    host_call("load_map", {path("map8.map")});
    host_call("new_map", {2, 2});
    int32_t pcx = host_call("load_pcx", {path("padded.pcx")});
    host_call("new_map", {2, 2});
    EXPECT_EQ(live_graphics(), before + 4);
    // Codes 999 and INT32_MAX fail with MIN_INT, while the PCX graphic's code and the unused code
    // 5000 return 0.
    EXPECT_EQ(host_call("unload_map", {999}), MIN_INT);
    EXPECT_EQ(host_call("unload_map", {INT32_MAX}), MIN_INT);
    EXPECT_EQ(host_call("unload_map", {pcx}), 0);
    EXPECT_EQ(host_call("unload_map", {5000}), 0);
    // Passing -1 unloads every map, three here, and leaves the PCX graphic alive and still counted
    // in file 0.
    EXPECT_EQ(host_call("unload_map", {-1}), 3);
    EXPECT_EQ(live_graphics(), before + 1);
    EXPECT_NE(graphic_at(0, pcx), nullptr);
    EXPECT_EQ(device()->get_fpg(0)->map_count, 1);
    // The PCX graphic goes only through unload_pcx, which brings the count back to its starting
    // value.
    EXPECT_EQ(host_call("unload_pcx", {-1}), 1);
    EXPECT_EQ(live_graphics(), before);
    EXPECT_EQ(take_errors(), "");
}

} // namespace
