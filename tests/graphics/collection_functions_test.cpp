// The collection script functions and the collection services of the
// device table, through the stand-in host.
#include <string.h>

#include "graphics_host.h"

namespace {

// host_call runs a script function by name and returns its value, which is MIN_INT on a refusal;
// take_error then gives the error text, or an empty one when the refusal raised no error; device()
// reaches the collection services directly.
class Collections : public GraphicsHost {
protected:
    static fpg_record* fpg(int32_t file) { return device()->get_fpg(file); }
    // Answers null both for a slot that does not exist and for an empty one, so one comparison
    // covers both cases.
    static graphic* graphic_at(int32_t file, int32_t graph)
    {
        graphic_slot* slot = device()->get_graphic_slot(file, graph);
        return slot ? slot->graphic : nullptr;
    }
    // A single graphic stored in file 0 from code 1000 up, as other modules do.
    static int32_t store_single(int32_t depth = 8)
    {
        // On a fresh host the first free code is 1000; store_fpg0_graphic must answer 1 for the
        // graphic to be kept.
        int32_t code = device()->find_free_fpg0_code(0);
        graphic* g = device()->new_graphic(2, 2, depth);
        EXPECT_EQ(device()->store_fpg0_graphic(0, code, g), 1);
        return code;
    }
};

// The first four numbers fill the initial four places, and the fifth new_fpg grows the list to 8.
// After file 2 is unloaded, the lowest free number, 2, is handed out again. Asking about file 8,
// past the grown list, is an error rather than a plain 0.
TEST_F(Collections, NumbersAreTakenFromZeroAndTheListGrows)
{
    EXPECT_EQ(host_call("fpg_exists", {0}), 0);
    for (int32_t expected = 0; expected < 4; ++expected)
        EXPECT_EQ(host_call("new_fpg"), expected);
    EXPECT_EQ(device()->count_fpgs(), 4);
    EXPECT_EQ(host_call("new_fpg"), 4);
    EXPECT_EQ(device()->count_fpgs(), 8);
    EXPECT_EQ(host_call("fpg_exists", {4}), 1);
    EXPECT_EQ(host_call("unload_fpg", {2}), 1);
    EXPECT_EQ(host_call("new_fpg"), 2);
    EXPECT_EQ(host_call("fpg_exists", {8}), MIN_INT);
    EXPECT_EQ(take_error(), "109 FPG_EXISTS 1 8");
}

TEST_F(Collections, NewFpgMapFormsAndChecks)
{
    ASSERT_EQ(host_call("new_fpg"), 0);
    // Optional arguments are read by how many there are. Five give the fill; six give fill and
    // alpha; seven give point and fill; eight give point, fill and alpha. Without a point the
    // centre is (width / 2, height / 2), so 10 x 6 gives (5, 3), and without a fill every pixel is
    // 0.
    EXPECT_EQ(host_call("new_fpg_map", {0, 7, 10, 6}), 7);
    graphic* g = graphic_at(0, 7);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->point_count, 1);
    EXPECT_EQ(g->points[0].x, 5);
    EXPECT_EQ(g->points[0].y, 3);
    EXPECT_EQ(((uint8_t*)g->pixels)[0], 0);

    EXPECT_EQ(host_call("new_fpg_map", {0, 8, 4, 4, 1, 2, 9, 1}), 8);
    g = graphic_at(0, 8);
    EXPECT_EQ(g->points[0].x, 1);
    EXPECT_EQ(g->points[0].y, 2);
    EXPECT_EQ(g->alpha_channel, 1);
    EXPECT_EQ(((uint8_t*)g->pixels)[15], 9);
    EXPECT_EQ(fpg(0)->map_count, 2);

    // Replacing a code frees the old graphic and counts once.
    EXPECT_EQ(host_call("new_fpg_map", {0, 8, 3, 3, 4}), 8);
    EXPECT_EQ(fpg(0)->map_count, 2);
    EXPECT_EQ(((uint8_t*)graphic_at(0, 8)->pixels)[8], 4);

    const struct {
        std::vector<host_arg> args;
        const char* error;
    } refused[] = {
        // clang-format off
        {{9, 1, 4, 4}, "109 NEW_FPG_MAP 1 9"},
        {{1, 1, 4, 4}, "109 NEW_FPG_MAP 1 1"},   // a collection not in use
        {{0, 1000, 4, 4}, "110 NEW_FPG_MAP 2 1000"},
        {{0, 1, 0, 4}, "153 NEW_FPG_MAP 3 0"},
        {{0, 1, 4, 32769}, "153 NEW_FPG_MAP 4 32769"},
        {{0, 1, 4, 4, 300}, "154 NEW_FPG_MAP 7 300"},
        {{0, 1, 4, 4, 4, 0, 1}, "155 NEW_FPG_MAP 5 4"},
        {{0, 1, 4, 4, 0, -1, 1}, "155 NEW_FPG_MAP 6 -1"},
        {{0, 1, 4, 4, 1, 2}, ""},   // alpha other than 0 and 1: refused silently
        // clang-format on
    };
    // Each refusal returns MIN_INT, and code 1 is still empty after the loop. Argument numbers in
    // the texts count places in the full eight-argument form, so a fill of 300 given fifth is
    // reported as argument 7 and a point x of 4 as argument 5.
    for (const auto& c : refused) {
        EXPECT_EQ(call_with("new_fpg_map", c.args), MIN_INT) << c.error;
        EXPECT_EQ(take_error(), c.error);
    }
    EXPECT_EQ(graphic_at(0, 1), nullptr);
}

// Selector 0 gives 1 for a collection in use, and selector 1 gives the map count. Selector 2 gives
// 1 while the collection is empty and 0 once codes 1..999 are all taken; selector 3 gives 1 only
// while all of them are taken. Selectors above 3 are error 138.
TEST_F(Collections, FpgInfoSelectors)
{
    ASSERT_EQ(host_call("new_fpg"), 0);
    EXPECT_EQ(host_call("fpg_info", {0, 2}), 1);
    for (int32_t code = 1; code <= 999; ++code)
        ASSERT_EQ(host_call("new_fpg_map", {0, code, 1, 1}), code);
    EXPECT_EQ(host_call("fpg_info", {0, 0}), 1);
    EXPECT_EQ(host_call("fpg_info", {0, 1}), 999);
    EXPECT_EQ(host_call("fpg_info", {0, 2}), 0);
    EXPECT_EQ(host_call("fpg_info", {0, 3}), 1);
    EXPECT_EQ(host_call("unload_fpg_map", {0, 999}), 1);
    EXPECT_EQ(host_call("fpg_info", {0, 3}), 0);
    EXPECT_EQ(host_call("fpg_info", {0, 4}), MIN_INT);
    EXPECT_EQ(take_error(), "138 FPG_INFO 2 4");
    EXPECT_EQ(host_call("fpg_info", {1, 0}), 0) << "files in range answer whether in use or not";
}

// File 0's map count covers both its collection maps and its singles from code 1000 up. unload_fpg
// frees only the codes below 1000, so the count falls back to the one single.
TEST_F(Collections, UnloadKeepsTheSingleGraphicsOfFileZero)
{
    int32_t single = store_single();
    ASSERT_EQ(single, 1000);
    ASSERT_EQ(host_call("new_fpg"), 0);
    ASSERT_EQ(host_call("new_fpg_map", {0, 3, 2, 2}), 3);
    EXPECT_EQ(fpg(0)->map_count, 2) << "file 0 also counts its single graphics";
    EXPECT_EQ(host_call("unload_fpg", {0}), 1);
    EXPECT_EQ(graphic_at(0, 3), nullptr);
    EXPECT_NE(graphic_at(0, 1000), nullptr);
    EXPECT_EQ(fpg(0)->map_count, 1);
    ASSERT_EQ(host_call("new_fpg"), 0);
    EXPECT_EQ(fpg(0)->map_count, 1) << "a new collection in file 0 keeps the count of its singles";
}

// Argument -1 unloads every collection in use and returns how many it unloaded, so a second call
// gives 0. unload_fpg_map answers 0 for an empty code between 1 and 999, and error 110 for codes 0
// and 1000.
TEST_F(Collections, UnloadAllAndUnloadMap)
{
    for (int i = 0; i < 3; ++i)
        host_call("new_fpg");
    ASSERT_EQ(host_call("new_fpg_map", {2, 5, 2, 2}), 5);
    EXPECT_EQ(host_call("unload_fpg", {-1}), 3);
    EXPECT_EQ(host_call("unload_fpg", {-1}), 0);
    EXPECT_EQ(device()->get_graphic_slot(2, 5), nullptr) << "an unused collection has no slots to give";
    EXPECT_EQ(host_call("unload_fpg", {-2}), MIN_INT);
    EXPECT_EQ(take_error(), "109 UNLOAD_FPG 1 -2");

    ASSERT_EQ(host_call("new_fpg"), 0);
    EXPECT_EQ(host_call("unload_fpg_map", {0, 5}), 0);
    EXPECT_EQ(host_call("unload_fpg_map", {0, 0}), MIN_INT);
    EXPECT_EQ(take_error(), "110 UNLOAD_FPG_MAP 2 0");
    EXPECT_EQ(host_call("unload_fpg_map", {0, 1000}), MIN_INT);
    EXPECT_EQ(take_error(), "110 UNLOAD_FPG_MAP 2 1000");
}

TEST_F(Collections, AddFpgMapCopies)
{
    int32_t single = store_single();
    graphic* source = graphic_at(0, single);
    ((uint8_t*)source->pixels)[3] = 77;
    ASSERT_EQ(host_call("new_fpg"), 0);
    // Arguments are destination file and code, then source file and code. The copy owns its own
    // pixels, and its slot takes the destination code as map_code.
    EXPECT_EQ(host_call("add_fpg_map", {0, 5, 0, single}), 5);
    graphic* copy = graphic_at(0, 5);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(((uint8_t*)copy->pixels)[3], 77);
    EXPECT_EQ(device()->get_graphic_slot(0, 5)->map_code, 5);

    ASSERT_EQ(host_call("new_fpg"), 1);
    ASSERT_EQ(host_call("new_fpg_map", {1, 3, 2, 2}), 3);
    EXPECT_EQ(host_call("add_fpg_map", {1, 7, 1, 3}), MIN_INT) << "same collection below 1000";
    EXPECT_EQ(take_error(), "");
    EXPECT_EQ(host_call("add_fpg_map", {1, 7, 0, 9}), MIN_INT) << "empty source slot";
    EXPECT_EQ(take_error(), "");
    EXPECT_EQ(host_call("add_fpg_map", {2, 1, 1, 3}), MIN_INT);
    EXPECT_EQ(take_error(), "109 ADD_FPG_MAP 1 2") << "destination not in use";
    EXPECT_EQ(host_call("add_fpg_map", {1, 1, 3, 3}), MIN_INT);
    EXPECT_EQ(take_error(), "109 ADD_FPG_MAP 3 3") << "source not in use";
    // Code 1256 lies past the 1256 slots file 0 has at this point, so it is refused as a bad code.
    EXPECT_EQ(host_call("add_fpg_map", {1, 1, 0, 1256}), MIN_INT);
    EXPECT_EQ(take_error(), "110 ADD_FPG_MAP 4 1256");
}

// add_fpg_map refuses a 16-bit source with error 110 on argument 4. The slot is then filled by
// hand, with graphic, code and map_count, so that clone_fpg meets a 32-bit graphic in a collection
// that counts as holding one.
TEST_F(Collections, CopiesRefuseASourceOfAnotherDepth)
{
    int32_t deep = store_single(16);
    ASSERT_EQ(host_call("new_fpg"), 0);
    EXPECT_EQ(host_call("add_fpg_map", {0, 5, 0, deep}), MIN_INT);
    EXPECT_EQ(take_error(), "110 ADD_FPG_MAP 4 1000");
    EXPECT_EQ(graphic_at(0, 5), nullptr);

    ASSERT_EQ(host_call("new_fpg"), 1);
    graphic* g = device()->new_graphic(3, 3, 32);
    graphic_slot* slot = device()->get_graphic_slot(1, 4);
    slot->graphic = g;
    slot->code = 4;
    fpg(1)->map_count = 1;
    EXPECT_EQ(host_call("clone_fpg", {1}), MIN_INT);
    EXPECT_EQ(take_error(), "109 CLONE_FPG 1 1");
}

// clone_fpg puts the copy in the next free number, 1, copying the description, points and pixels.
// The 12 compared bytes are the 4 x 3 graphic at one byte per pixel.
TEST_F(Collections, CloneCopiesEveryGraphic)
{
    ASSERT_EQ(host_call("new_fpg"), 0);
    ASSERT_EQ(host_call("new_fpg_map", {0, 2, 4, 3, 1, 1, 6}), 2);
    graphic_slot* source = device()->get_graphic_slot(0, 2);
    strcpy(source->description, "hero");
    EXPECT_EQ(host_call("clone_fpg", {0}), 1);
    graphic_slot* copy = device()->get_graphic_slot(1, 2);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->graphic, nullptr);
    EXPECT_NE(copy->graphic, source->graphic);
    EXPECT_STREQ(copy->description, "hero");
    EXPECT_EQ(copy->graphic->point_count, 1);
    EXPECT_EQ(copy->graphic->points[0].x, 1);
    EXPECT_EQ(memcmp(copy->graphic->pixels, source->graphic->pixels, 12), 0);
    EXPECT_EQ(fpg(1)->map_count, 1);

    // File 2 is within the list but not in use: it is refused silently and leaves no collection
    // behind. File 4, past the list of four, is error 109.
    EXPECT_EQ(host_call("clone_fpg", {2}), MIN_INT) << "an empty source";
    EXPECT_EQ(take_error(), "");
    EXPECT_EQ(host_call("fpg_exists", {2}), 0);
    EXPECT_EQ(host_call("clone_fpg", {4}), MIN_INT);
    EXPECT_EQ(take_error(), "109 CLONE_FPG 1 4");
}

// File 0 first holds slots up to code 1255, then grows by 256 when code 1256 is stored. Codes
// below 1000 cannot be stored as singles, and slots past the capacity, a negative file, or a file
// past the list all answer null.
TEST_F(Collections, FileZeroGrowsBy256Slots)
{
    for (int32_t code = 1000; code < 1256; ++code)
        ASSERT_EQ(store_single(), code);
    EXPECT_EQ(device()->fpg0_capacity(), 1256);
    EXPECT_EQ(store_single(), 1256);
    EXPECT_EQ(device()->fpg0_capacity(), 1512);
    EXPECT_NE(graphic_at(0, 1000), nullptr) << "existing slots survive the growth";
    EXPECT_EQ(device()->find_free_fpg0_code(1), 0);
    EXPECT_EQ(device()->store_fpg0_graphic(0, 999, device()->new_graphic(1, 1, 8)), 0);
    EXPECT_EQ(device()->get_graphic_slot(0, 1512), nullptr);
    EXPECT_EQ(device()->get_graphic_slot(-1, 1), nullptr);
    EXPECT_EQ(device()->get_fpg(4), nullptr);
}

} // namespace
