// FPG files through the stand-in host: loading whole files and single
// graphics, the palette rules of 8-bit files, the conversions to deeper
// screens, and saving.
#include <string.h>

#include <algorithm>

#include "files_host.h"

namespace {

class Fpg : public FilesHost {};

std::string text_of(const char* field)
{
    return std::string(field);
}

TEST_F(Fpg, LoadsEntriesWithTextsPointsAndTheFirstPalette)
{
    int32_t before = live_graphics();
    ASSERT_EQ(host_call("load_fpg", {path("fpg8.fpg")}), 0);
    EXPECT_EQ(take_errors(), "");
    EXPECT_EQ(host_call("fpg_exists", {0}), 1);
    EXPECT_EQ(host_call("fpg_info", {0, 1}), 3); // codes 0 and 1000 are skipped
    EXPECT_EQ(live_graphics(), before + 3);

    graphic* g = graphic_at(0, 1);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->width, 4);
    EXPECT_EQ(g->height, 3);
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i < 12; ++i)
        expected.push_back(i);
    EXPECT_EQ(pixels_of(g), expected);
    ASSERT_EQ(g->point_count, 2);
    EXPECT_EQ(g->points[0].x, 1);
    EXPECT_EQ(g->points[0].y, 2);
    EXPECT_EQ(g->points[1].x, 65535); // a stored -1 stays in the low 16 bits
    EXPECT_EQ(g->points[1].y, 65535);
    EXPECT_EQ(g->alpha_channel, 0);
    EXPECT_EQ(text_of(slot(0, 1)->description), "first");
    EXPECT_EQ(text_of(slot(0, 1)->filename), "a.map");
    EXPECT_EQ(slot(0, 1)->map_code, 1);

    EXPECT_EQ(graphic_at(0, 5)->alpha_channel, 1);
    EXPECT_EQ(text_of(slot(0, 7)->description), std::string(255, 'x'));
    EXPECT_EQ(text_of(slot(0, 7)->filename), std::string(259, 'y'));

    // The first 8-bit file gives the palette and the screen fades back in.
    EXPECT_EQ(palette(), fixture_palette(5));
    EXPECT_EQ(global("fading"), 1);

    // A second file in another palette changes neither palette nor pixels.
    ASSERT_EQ(host_call("load_fpg", {path("fpg8_other.fpg")}), 1);
    EXPECT_EQ(palette(), fixture_palette(5));
    EXPECT_EQ(pixels_of(graphic_at(1, 1)), expected);
}

TEST_F(Fpg, ClassicVariantAndOddEntries)
{
    ASSERT_EQ(host_call("load_fpg", {path("fpg_classic.fpg")}), 0);
    EXPECT_EQ(text_of(slot(0, 3)->description), std::string(32, 'd'));
    EXPECT_EQ(text_of(slot(0, 3)->filename), std::string(12, 'n'));
    EXPECT_EQ(pixels_of(graphic_at(0, 3)), (std::vector<uint32_t>{4, 5}));

    // A code twice: the second graphic wins and is counted once.
    ASSERT_EQ(host_call("load_fpg", {path("fpg_repeat.fpg")}), 1);
    EXPECT_EQ(host_call("fpg_info", {1, 1}), 1);
    EXPECT_EQ(pixels_of(graphic_at(1, 2)), (std::vector<uint32_t>{2}));

    // A skipped entry whose length is negative or runs past the end ends
    // the file; bytes too few for another code end it too.
    const struct {
        const char* file;
        int32_t maps;
    } endings[] = {{"fpg_stop_negative.fpg", 1}, {"fpg_stop_past_end.fpg", 1}, {"fpg_trailing_bytes.fpg", 1}};
    for (const auto& e : endings) {
        int32_t file = host_call("load_fpg", {path(e.file)});
        ASSERT_GE(file, 2) << e.file;
        EXPECT_EQ(host_call("fpg_info", {file, 1}), e.maps) << e.file;
        EXPECT_NE(graphic_at(file, 2), nullptr) << e.file;
        EXPECT_EQ(graphic_at(file, 3), nullptr) << e.file;
    }
    EXPECT_EQ(take_errors(), "");
}

TEST_F(Fpg, FailedLoadKeepsWhatItReadButIsNotInUse)
{
    EXPECT_EQ(host_call("load_fpg", {path("fpg_fails_late.fpg")}), MIN_INT);
    EXPECT_EQ(take_errors(), "100 LOAD_FPG 1 fpg_fails_late.fpg");
    EXPECT_EQ(host_call("fpg_exists", {0}), 0);
    EXPECT_NE(graphic_at(0, 2), nullptr);
    EXPECT_EQ(graphic_at(0, 3), nullptr);
    // The number is free again.
    EXPECT_EQ(host_call("load_fpg", {path("fpg8.fpg")}), 0);
}

// A file that ends inside its last entry's points or pixels loads: that
// entry is read as far as the file goes and what is missing stays 0. Only
// fixed fields cut short are refused (the corrupt-file table).
TEST_F(Fpg, CutLastEntryIsReadAsFarAsTheFileGoes)
{
    ASSERT_EQ(host_call("load_fpg", {path("fpg_partial.fpg")}), 0);
    EXPECT_EQ(host_call("fpg_exists", {0}), 1);
    EXPECT_EQ(host_call("fpg_info", {0, 1}), 2);
    EXPECT_EQ(pixels_of(graphic_at(0, 2)), (std::vector<uint32_t>{1}));
    std::vector<uint32_t> cut(16, 0);
    std::fill(cut.begin(), cut.begin() + 5, 1);
    EXPECT_EQ(pixels_of(graphic_at(0, 3)), cut);

    ASSERT_EQ(host_call("load_fpg", {path("fpg_cut_pixels.fpg")}), 1);
    std::vector<uint32_t> hundred(100, 0);
    std::fill(hundred.begin(), hundred.begin() + 50, 1);
    EXPECT_EQ(pixels_of(graphic_at(1, 1)), hundred);

    // Two whole points and one byte of the third, no pixel.
    ASSERT_EQ(host_call("load_fpg", {path("fpg_cut_points.fpg")}), 2);
    graphic* g = graphic_at(2, 1);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->point_count, 5);
    const int32_t points[5][2] = {{1, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 0}};
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(g->points[i].x, points[i][0]) << i;
        EXPECT_EQ(g->points[i].y, points[i][1]) << i;
    }
    EXPECT_EQ(pixels_of(g), (std::vector<uint32_t>{0}));

    // One graphic alone, from the cut entry and from before it.
    EXPECT_EQ(host_call("load_fpg_map", {path("fpg_partial.fpg"), 1, 3}), 3);
    EXPECT_EQ(pixels_of(graphic_at(1, 3)), cut);
    EXPECT_EQ(take_errors(), "");

    // Cut inside a 16-bit pixel on a 32-bit screen: its low byte was read,
    // then the conversion as for any pixel.
    use_depth(32);
    ASSERT_EQ(host_call("load_fpg", {path("fpg16_cut.fpg")}), 3);
    EXPECT_EQ(pixels_of(graphic_at(3, 3)), (std::vector<uint32_t>{0x00F80000, 0x00001C00}));
    EXPECT_EQ(take_errors(), "");
}

TEST_F(Fpg, ForcedPaletteRemapsFilesDrawnInAnother)
{
    ASSERT_EQ(host_call("force_pal", {path("pal_b.pal")}), 1);
    std::vector<uint8_t> b = fixture_palette(7);
    EXPECT_EQ(palette(), b);

    // Same palette as the forced one: pixels as stored.
    ASSERT_EQ(host_call("load_fpg", {path("fpg8_same_as_b.fpg")}), 0);
    EXPECT_EQ(pixels_of(graphic_at(0, 2)), (std::vector<uint32_t>{1, 2}));

    // Palette A: every index goes to the forced palette's nearest color.
    ASSERT_EQ(host_call("load_fpg", {path("fpg8.fpg")}), 1);
    std::vector<uint32_t> expected;
    for (int32_t v = 0; v < 12; ++v)
        expected.push_back(v == 0 ? 0
                                  : (uint32_t)device()->find_nearest_color(
                                        fixture_color(5, v, 0), fixture_color(5, v, 1), fixture_color(5, v, 2)));
    EXPECT_EQ(pixels_of(graphic_at(1, 1)), expected);
    EXPECT_EQ(palette(), b);

    // load_fpg_map follows the same rule.
    ASSERT_EQ(host_call("load_fpg_map", {path("fpg8.fpg"), 2, 1}), 1);
    EXPECT_EQ(pixels_of(graphic_at(2, 1)), expected);
    EXPECT_EQ(take_errors(), "");
}

TEST_F(Fpg, DeeperScreensConvertShallowerFiles)
{
    use_depth(16);
    ASSERT_EQ(host_call("load_fpg", {path("fpg8.fpg")}), 0);
    graphic* g = graphic_at(0, 1);
    ASSERT_EQ(g->depth, 16);
    std::vector<uint32_t> expected;
    for (int32_t v = 0; v < 12; ++v) {
        uint32_t r = fixture_color(5, v, 0) * 4, gr = fixture_color(5, v, 1) * 4, b = fixture_color(5, v, 2) * 4;
        expected.push_back((r & 0xF8) << 8 | (gr & 0xFC) << 3 | b >> 3);
    }
    EXPECT_EQ(pixels_of(g), expected);
    EXPECT_EQ(g->point_count, 2);                  // the points move to the converted graphic
    EXPECT_EQ(graphic_at(0, 5)->alpha_channel, 0); // converted graphics carry no alpha
    EXPECT_EQ(host_call("load_fpg", {path("fpg32.fpg")}), MIN_INT);
    EXPECT_EQ(take_errors(), "106 LOAD_FPG 1 fpg32.fpg");

    use_depth(32);
    ASSERT_EQ(host_call("load_fpg", {path("fpg16.fpg")}), 1);
    EXPECT_EQ(pixels_of(graphic_at(1, 3)), (std::vector<uint32_t>{0x00F80000, 0x0000FC00}));
    EXPECT_EQ(graphic_at(1, 3)->point_count, 1);
    ASSERT_EQ(host_call("load_fpg", {path("fpg32_stop_huge.fpg")}), 2);
    EXPECT_EQ(host_call("fpg_info", {2, 1}), 1);
    host_call("unload_fpg", {2});
    ASSERT_EQ(host_call("load_fpg", {path("fpg32.fpg")}), 2);
    EXPECT_EQ(pixels_of(graphic_at(2, 4)), (std::vector<uint32_t>{0x80112233}));
    EXPECT_EQ(graphic_at(2, 4)->alpha_channel, 1);
    EXPECT_EQ(take_errors(), "");
}

TEST_F(Fpg, LoadOneGraphic)
{
    // A number above 0 that was never used gets its slots and is in use
    // from its first graphic on.
    EXPECT_EQ(host_call("load_fpg_map", {path("fpg32.fpg"), 1, 4}), MIN_INT);
    EXPECT_EQ(take_errors(), "106 LOAD_FPG_MAP 1 fpg32.fpg");
    EXPECT_EQ(host_call("load_fpg_map", {path("fpg_partial.fpg"), 1, 2}), 2);
    EXPECT_EQ(host_call("fpg_exists", {1}), 1);
    EXPECT_EQ(host_call("fpg_info", {1, 1}), 1);
    // Again: the old graphic is replaced and counted once.
    graphic* first = graphic_at(1, 2);
    EXPECT_EQ(host_call("load_fpg_map", {path("fpg_repeat.fpg"), 1, 2}), 2); // its first code 2
    EXPECT_NE(graphic_at(1, 2), first);
    EXPECT_EQ(pixels_of(graphic_at(1, 2)), (std::vector<uint32_t>{1}));
    EXPECT_EQ(host_call("fpg_info", {1, 1}), 1);
    // Codes the file lacks, and one behind an entry with code 0, which ends
    // the search.
    EXPECT_EQ(host_call("load_fpg_map", {path("fpg8.fpg"), 1, 6}), 0);
    EXPECT_EQ(host_call("load_fpg_map", {path("fpg8.fpg"), 1, 5}), 0);
    EXPECT_EQ(host_call("load_fpg_map", {path("fpg8.fpg"), 1, 1}), 1);
    EXPECT_EQ(take_errors(), "");
    EXPECT_EQ(host_call("unload_fpg", {1}), 1);
    EXPECT_EQ(host_call("fpg_exists", {1}), 0);

    const struct {
        std::vector<host_arg> args;
        const char* error;
    } refused[] = {
        {{path("fpg8.fpg"), 4, 1}, "109 LOAD_FPG_MAP 2 4"},
        {{path("fpg8.fpg"), -1, 1}, "109 LOAD_FPG_MAP 2 -1"},
        {{path("fpg8.fpg"), 1, 1000}, "110 LOAD_FPG_MAP 3 1000"},
        {{path("fpg8.fpg"), 1, 0}, "110 LOAD_FPG_MAP 3 0"},
        {{path("missing.fpg"), 1, 1}, "105 LOAD_FPG_MAP 1 missing.fpg"},
        {{path("bad_fpg_byte6.fpg"), 1, 1}, "106 LOAD_FPG_MAP 1 bad_fpg_byte6.fpg"},
        {{path("bad_fpg_short_fields.fpg"), 1, 1}, "106 LOAD_FPG_MAP 1 bad_fpg_short_fields.fpg"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(call_with("load_fpg_map", c.args), MIN_INT) << c.error;
        EXPECT_EQ(take_errors(), c.error);
    }
}

TEST_F(Fpg, SaveThenLoadGivesTheCollectionBack)
{
    for (int32_t depth : {8, 32}) {
        use_depth(depth);
        const char* source = depth == 8 ? "fpg8.fpg" : "fpg32.fpg";
        int32_t file = host_call("load_fpg", {path(source)});
        ASSERT_GE(file, 0);
        std::string saved = output("saved.fpg");
        ASSERT_EQ(host_call("save_fpg", {file, saved.c_str()}), 1);
        int32_t again = host_call("load_fpg", {saved.c_str()});
        ASSERT_GE(again, 0);
        EXPECT_EQ(host_call("fpg_info", {again, 1}), host_call("fpg_info", {file, 1}));
        for (int32_t code = 1; code < 1000; ++code) {
            graphic* a = graphic_at(file, code);
            graphic* b = graphic_at(again, code);
            ASSERT_EQ(a == nullptr, b == nullptr) << code;
            if (!a)
                continue;
            EXPECT_EQ(pixels_of(a), pixels_of(b)) << code;
            EXPECT_EQ(a->alpha_channel, b->alpha_channel) << code;
            ASSERT_EQ(a->point_count, b->point_count) << code;
            for (int32_t i = 0; i < a->point_count; ++i) {
                EXPECT_EQ(a->points[i].x, b->points[i].x);
                EXPECT_EQ(a->points[i].y, b->points[i].y);
            }
            EXPECT_EQ(text_of(slot(file, code)->description), text_of(slot(again, code)->description));
            EXPECT_EQ(text_of(slot(file, code)->filename), text_of(slot(again, code)->filename));
        }
        std::vector<uint8_t> bytes = bytes_of(saved);
        ASSERT_GT(bytes.size(), depth == 8 ? 1352u : 8u);
        EXPECT_EQ(bytes[5], depth == 8 ? 0x08 : 0x32);
        EXPECT_EQ(bytes[6], 0);
        if (depth == 8) {
            // The palette in 6-bit units, then the color ranges, then entries.
            for (int32_t i = 0; i < 768; ++i)
                ASSERT_EQ(bytes[8 + i], fixture_color(5, i / 3, i % 3)) << i;
            EXPECT_EQ(bytes[776 + 36 * 3], 16);
            EXPECT_EQ(bytes[776 + 36 * 3 + 4], 48);
            EXPECT_EQ(bytes[1352], 1); // the first code
        }
        host_call("unload_fpg", {-1});
    }
    EXPECT_EQ(take_errors(), "");
}

TEST_F(Fpg, SaveRefusals)
{
    ASSERT_EQ(host_call("new_fpg"), 0);
    std::string empty = output("empty.fpg");
    EXPECT_EQ(host_call("save_fpg", {0, empty.c_str()}), 0);
    EXPECT_FALSE(exists(empty));
    EXPECT_EQ(host_call("save_fpg", {4, empty.c_str()}), MIN_INT);
    EXPECT_EQ(take_errors(), "109 SAVE_FPG 1 4");

    ASSERT_EQ(host_call("load_fpg", {path("fpg8.fpg")}), 1);
    std::string nowhere = uncreatable("x.fpg");
    EXPECT_EQ(host_call("save_fpg", {1, nowhere.c_str()}), MIN_INT);
    EXPECT_EQ(take_errors(), "123 SAVE_FPG 2 x.fpg");

    // Graphics kept from before a change of depth are left out of the file.
    use_depth(16);
    std::string deeper = output("deeper.fpg");
    ASSERT_EQ(host_call("save_fpg", {1, deeper.c_str()}), 1);
    std::vector<uint8_t> bytes = bytes_of(deeper);
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(bytes[5], 0x16);
}

} // namespace
