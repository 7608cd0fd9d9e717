// Fonts through the host: FNT files made from a real bitmap font, damaged
// files, the font list, cloning, unloading, measuring and recoloring.
#include <set>

#include "text_host.h"

namespace {

// Every test here runs on a 32-bit screen, because set_mode(32) follows TextHost::SetUp before any
// font is loaded or measured.
class Fonts : public TextHost {
protected:
    void SetUp() override
    {
        TextHost::SetUp();
        set_mode(32);
    }
};

TEST_F(Fonts, LoadedFontMeasuresLikeTheModel)
{
    // Both passes give the fixture and the model the same options, so the FNT file and the model
    // picture describe the same glyphs; the second pass only adds "--no-space".
    for (const char* options : {"", "--no-space"}) {
        SCOPED_TRACE(options);
        const std::string name = make_fnt("a.fnt", options);
        // A load that fails answers below 1, and the streamed take_error() shows why.
        const int32_t font = host_call("load_fnt", {name.c_str()});
        ASSERT_GE(font, 1) << take_error();
        const picture model = model_text("Hi, you", options);
        // Both width and height are compared against the model's picture of the same string, which
        // must be the one passed to get_fnt_strwidth.
        EXPECT_EQ(host_call("get_fnt_strwidth", {font, "Hi, you"}), model.width);
        EXPECT_EQ(host_call("get_fnt_strheight", {font, "Hi, you"}), model.height);
        // The font is unloaded at the end of each pass, so the second option does not add to a
        // list that still holds the first font.
        EXPECT_EQ(host_call("unload_fnt", {font}), 1);
    }
    // The whole loop, over both options, must have recorded no error.
    EXPECT_EQ(take_error(), "");
}

TEST_F(Fonts, DamagedFilesAreRefusedAndLeaveTheSlotFree)
{
    // Each row names a damage kind, which the fixture receives as "--damage <kind>", and the error
    // code that load_fnt must record for it.
    const struct {
        const char* damage;
        int32_t code;
    } rows[] = {
        // clang-format off
        {"magic", 115}, {"negative-width", 115}, {"negative-top", 115},
        {"past-end", 115},
        // A well-formed file whose map is beyond the graphic size limit fails
        // where the map is made, as does one with no glyph at all.
        {"wide", 100}, {"tall", 100}, {"low", 100}, {"many", 100},
        {"short-header", 100},
        // clang-format on
    };
    // Each error text reads as code, function name in upper case, argument number and argument
    // value, as every expected string in this file shows; here it is argument 1, the file name.
    for (const auto& r : rows) {
        const std::string name = make_fnt(std::string(r.damage) + ".fnt", std::string("--damage ") + r.damage);
        EXPECT_EQ(host_call("load_fnt", {name.c_str()}), MIN_INT) << r.damage;
        EXPECT_EQ(take_error(), std::to_string(r.code) + " LOAD_FNT 1 " + name) << r.damage;
    }
    // A file that does not exist gets its own code, 114, apart from the damaged ones.
    EXPECT_EQ(host_call("load_fnt", {"missing.fnt"}), MIN_INT);
    EXPECT_EQ(take_error(), "114 LOAD_FNT 1 missing.fnt");
    // textlib_info(1) counts the loaded fonts (it answers 7 after seven loads below), so 0 here
    // shows that none of the refused files stayed in the list.
    EXPECT_EQ(host_call("textlib_info", {1}), 0);
    // Nothing was left in slot 1.
    EXPECT_EQ(host_call("load_fnt", {make_fnt("good.fnt").c_str()}), 1);
}

// The same file loaded seven times takes ids 1 to 7. Font 7 measures the same after font 3 is
// gone, so the loads share nothing that an unload frees.
TEST_F(Fonts, ListGrowsAndSameFileGivesIndependentFonts)
{
    const std::string name = make_fnt("a.fnt");
    for (int32_t id = 1; id <= 7; ++id)
        EXPECT_EQ(host_call("load_fnt", {name.c_str()}), id);
    EXPECT_EQ(host_call("textlib_info", {1}), 7);
    const int32_t width = host_call("get_fnt_strwidth", {7, "abc"});
    EXPECT_EQ(host_call("unload_fnt", {3}), 1);
    // A second unload of the same id answers 0, not 1, and records no failure.
    EXPECT_EQ(host_call("unload_fnt", {3}), 0);
    EXPECT_EQ(host_call("get_fnt_strwidth", {7, "abc"}), width);
    // The next load takes the id that was freed, 3, instead of 8.
    EXPECT_EQ(host_call("load_fnt", {name.c_str()}), 3);
    // unload_fnt(0) unloads every file font and answers how many it removed: 7, counting the
    // reloaded 3. A repeat answers 0.
    EXPECT_EQ(host_call("unload_fnt", {0}), 7);
    EXPECT_EQ(host_call("unload_fnt", {0}), 0);
    EXPECT_EQ(host_call("textlib_info", {1}), 0);
    // The system font stays.
    EXPECT_EQ(host_call("get_fnt_strwidth", {0, "  x "}), 24);
}

TEST_F(Fonts, CloneCopiesTheSystemFontAndKeepsItsDepth)
{
    // The clone is the first font in the list, so it takes id 1, and textlib_info(1) then counts
    // it as one font.
    const int32_t clone = host_call("clone_fnt", {0});
    EXPECT_EQ(clone, 1);
    // It keeps the system font's height of 8.
    EXPECT_EQ(host_call("get_fnt_strheight", {clone, "A"}), 8);
    // A clone reads bytes through the file-font map: 233 (e) becomes 130.
    EXPECT_EQ(host_call("get_fnt_strwidth", {clone, "AB C"}), 24);
    EXPECT_EQ(host_call("textlib_info", {1}), 1);
    // Cloning an id that holds no font fails with error 116, whose value is argument 1.
    EXPECT_EQ(host_call("clone_fnt", {9}), MIN_INT);
    EXPECT_EQ(take_error(), "116 CLONE_FNT 1 9");
}

TEST_F(Fonts, ArgumentErrors)
{
    // A string variable with room for 8 bytes that holds nothing; the rows use it where an empty
    // text is meant.
    const int32_t empty = host_new_string("", 8);
    const struct {
        const char* function;
        std::vector<host_arg> args;
        int32_t result;
        const char* error;
    } rows[] = {
        // clang-format off
        {"get_fnt_strwidth", {0, empty}, MIN_INT, ""},
        {"get_fnt_strwidth", {3, "x"}, MIN_INT, "116 GET_FNT_STRWIDTH 1 3"},
        {"get_fnt_strwidth", {0, 0x7FFFFFF0}, MIN_INT, ""},
        {"get_fnt_strheight", {-1, "x"}, MIN_INT, "116 GET_FNT_STRHEIGHT 1 -1"},
        {"unload_fnt", {-1}, MIN_INT, "116 UNLOAD_FNT 1 -1"},
        {"unload_fnt", {5}, MIN_INT, "116 UNLOAD_FNT 1 5"},
        {"unload_fnt", {4}, 0, ""},
        {"convert_fnt_palette", {0, 0, 0}, 0, ""},   // not an 8-bit screen
        {"fnt_set_color", {0, 1, 0, 0, 0, 2}, MIN_INT, ""},
        {"fnt_set_pixel", {2, 1, 2, 0}, MIN_INT, "116 FNT_SET_PIXEL 1 2"},
        {"write_in_map", {0, "x", 9}, MIN_INT, "117 WRITE_IN_MAP 3 9"},
        {"write_in_map", {0, empty, 4}, MIN_INT, ""},
        // clang-format on
    };
    // Each row checks the result and the pending error together; an empty expected error means the
    // call must not record one.
    for (const auto& r : rows) {
        EXPECT_EQ(host_call_args(r.function, r.args), r.result) << r.function;
        EXPECT_EQ(take_error(), r.error) << r.function;
    }
}

// fnt_set_color on the system font, with light as its second argument and 0 everywhere else, must
// leave no pixel of a later write_in_map equal to light. All pixel_count 32-bit pixels are
// checked.
TEST_F(Fonts, SetColorAtBlackGivesTheKeyOn32Bits)
{
    const int32_t light = (int32_t)0x00FFFFFF;
    EXPECT_EQ(host_call("fnt_set_color", {0, light, 0, 0, 0, 0}), 1);
    const int32_t code = host_call("write_in_map", {0, "A", 0});
    ASSERT_GT(code, 0);
    const graphic* g = device()->get_graphic_slot(0, code)->graphic;
    for (int32_t k = 0; k < g->pixel_count; ++k)
        EXPECT_NE(((const uint32_t*)g->pixels)[k], (uint32_t)light);
    // 0x040404 is the system font's shadow at 32 bits (see colors_at in render_test.cpp). After
    // fnt_set_pixel maps it to 0x123456, the next map must carry at least one pixel of 0x123456.
    EXPECT_EQ(host_call("fnt_set_pixel", {0, 0x040404, 0x123456, 0}), 1);
    const int32_t code2 = host_call("write_in_map", {0, "A", 0});
    const graphic* g2 = device()->get_graphic_slot(0, code2)->graphic;
    int32_t shadow = 0;
    for (int32_t k = 0; k < g2->pixel_count; ++k)
        shadow += ((const uint32_t*)g2->pixels)[k] == 0x123456;
    EXPECT_GT(shadow, 0);
}

} // namespace

namespace {

// The same text fixture, but the screen is 8-bit, so fonts and maps hold palette indexes.
class EightBitFonts : public TextHost {
protected:
    void SetUp() override
    {
        TextHost::SetUp();
        set_mode(8);
    }
};

TEST_F(EightBitFonts, PaletteConversionAndColorChecks)
{
    const int32_t font = host_call("load_fnt", {make_fnt("six.fnt").c_str()});
    ASSERT_EQ(font, 1);
    // A table that sends ink (15) to 4 and leaves everything else.
    const int32_t table = host_alloc(257);
    for (int32_t v = 0; v < 256; ++v)
        *host_mem(table + v) = v == 15 ? 4 : v;
    // The text is on screen and drawn before its font is converted.
    host_call("write", {font, 0, 0, 0, literal("Hm")});
    draw_frames();
    // The third argument 1 is accepted here. The same call with 2 fails quietly in the rows below.
    EXPECT_EQ(host_call("convert_fnt_palette", {font, table, 1}), 1);
    const int32_t code = host_call("write_in_map", {font, "Hm", 0});
    const graphic* g = device()->get_graphic_slot(0, code)->graphic;
    std::set<uint32_t> seen;
    for (int32_t k = 0; k < g->pixel_count; ++k)
        seen.insert(((const uint8_t*)g->pixels)[k]);
    // After conversion the map holds only 0 and 4: the fixture's ink of 15 became 4, and the
    // background stayed 0.
    EXPECT_EQ(seen, (std::set<uint32_t>{0, 4}));
    const struct {
        const char* function;
        std::vector<host_arg> args;
        int32_t result;
        const char* error;
    } rows[] = {
        {"convert_fnt_palette", {font, 0x7FFFFF00, 0}, MIN_INT, "136 CONVERT_FNT_PALETTE 2 2147483392"},
        {"convert_fnt_palette", {font, table, 2}, MIN_INT, ""},
        {"fnt_set_color", {font, 256, 1, 1, 1, 0}, MIN_INT, "154 FNT_SET_COLOR 2 256"},
        {"fnt_set_pixel", {font, 4, -1, 0}, MIN_INT, "154 FNT_SET_PIXEL 3 -1"},
        {"text_set_color", {1, -2, 0, 0, 0}, MIN_INT, "154 TEXT_SET_COLOR 2 -2"},
        {"fnt_set_pixel", {font, 4, 9, 1}, 1, ""},
        {"text_set_pixel", {0, 9, 4}, 1, ""},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(host_call_args(r.function, r.args), r.result) << r.function;
        EXPECT_EQ(take_error(), r.error) << r.function;
    }
    // An empty string takes no code of file 0.
    const int32_t next = device()->find_free_fpg0_code(0);
    EXPECT_EQ(host_call("write_in_map", {font, own_string(""), 0}), MIN_INT);
    EXPECT_EQ(device()->find_free_fpg0_code(0), next);
}

} // namespace

namespace {

// A file that ends inside its last glyph's pixels loads; what it lacks is 0.
TEST_F(EightBitFonts, AFileCutInsideItsLastGlyphLoadsWithTheMissingPixelsZero)
{
    // "--damage cut" makes a file that ends inside its last glyph's pixels. It must still load as
    // font 1.
    const int32_t font = host_call("load_fnt", {make_fnt("cut.fnt", "--damage cut").c_str()});
    ASSERT_EQ(font, 1) << take_error();
    const int32_t code = host_call("write_in_map", {font, own_string("BAB"), 0});
    ASSERT_GT(code, 0);
    const graphic* g = device()->get_graphic_slot(0, code)->graphic;
    // The model is given the same damage option, so it expects 0 wherever the file was cut; whole
    // is the undamaged picture.
    const picture cut = model_text("BAB", "--damage cut"), whole = model_text("BAB");
    ASSERT_EQ(g->width, cut.width);
    ASSERT_EQ(g->height, cut.height);
    ASSERT_NE(cut.index, whole.index); // the fixture did cut ink away
    std::vector<uint8_t> shown;
    // The map is read row by row into the same order as model_text's index vector, so the two
    // compare as one sequence.
    for (int32_t y = 0; y < g->height; ++y)
        for (int32_t x = 0; x < g->width; ++x)
            shown.push_back((uint8_t)pixel(g, x, y));
    EXPECT_EQ(shown, cut.index);
    EXPECT_EQ(take_error(), "");
}

TEST_F(EightBitFonts, AForcedPaletteRemapsTheFontToItsNearestColors)
{
    // Every palette entry is grey 20 except entry 200, which is 63, so 200 stands out from all the
    // rest.
    uint8_t palette[768];
    for (int32_t i = 0; i < 256; ++i)
        palette[3 * i] = palette[3 * i + 1] = palette[3 * i + 2] = 20;
    memset(palette + 3 * 200, 63, 3);
    ASSERT_EQ(device()->set_palette(palette), 1);
    for (uint8_t forced : {0, 1}) {
        // palette_flags[0] decides whether a font loaded now is remapped to the current palette.
        // Unforced, the ink stays 15; forced, it becomes 200. Background 0 stays 0 either way.
        device()->palette_flags[0] = forced;
        const int32_t font = host_call("load_fnt", {make_fnt("six.fnt").c_str()});
        const int32_t code = host_call("write_in_map", {font, own_string("H"), 0});
        const graphic* g = device()->get_graphic_slot(0, code)->graphic;
        std::set<uint32_t> seen;
        for (int32_t k = 0; k < g->pixel_count; ++k)
            seen.insert(((const uint8_t*)g->pixels)[k]);
        EXPECT_EQ(seen, (std::set<uint32_t>{0, forced ? 200u : 15u})) << (int)forced;
    }
    // The flag goes back to 0, so a forced palette does not carry into later tests through the
    // shared device table.
    device()->palette_flags[0] = 0;
}

} // namespace
