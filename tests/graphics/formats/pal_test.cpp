// The palette functions and fades through the stand-in host.
#include <string.h>

#include "files_host.h"

namespace {

// The fixture adds one helper that reads a single palette entry.
class Pal : public FilesHost {
protected:
    static std::vector<uint8_t> color(int32_t index)
    {
        // palette() holds 256 entries of three bytes each, so entry 2 is bytes 6, 7 and 8.
        std::vector<uint8_t> rgb = palette();
        return {rgb[index * 3], rgb[index * 3 + 1], rgb[index * 3 + 2]};
    }
};

TEST_F(Pal, LoadFindsThePaletteOfEveryKindOfFile)
{
    // Each load gives a file, load_pal's answer and the palette expected afterwards: 1 when the
    // palette changes, and MIN_INT when the file's palette equals the current one, as with map8
    // after fpg8 has set fixture palette 5.
    const struct {
        const char* file;
        int32_t result;
        std::vector<uint8_t> palette;
    } loads[] = {
        // clang-format off
        {"pal_b.pal", 1, fixture_palette(7)},
        {"pal_b.pal", MIN_INT, fixture_palette(7)},       // the same palette again: nothing changes
        {"fpg8.fpg", 1, fixture_palette(5)},
        {"map8.map", MIN_INT, fixture_palette(5)},
        {"map_classic.map", MIN_INT, fixture_palette(5)},
        {"fpg8_other.fpg", 1, fixture_palette(7)},
        {"padded.pcx", 1, pcx_fixture_palette()},        // 8-bit components, as stored
        // clang-format on
    };
    // The fade set before each load belongs to the script, so the second fade call returns 1 only
    // when load_pal has started a module fade in between, which fade then takes over.
    for (const auto& l : loads) {
        host_call("fade", {100, 100, 100, 64}); // a fade of the script's own, not the module's
        EXPECT_EQ(host_call("load_pal", {path(l.file)}), l.result) << l.file;
        EXPECT_EQ(palette(), l.palette) << l.file;
        // A change fades back in; an equal palette starts no fade.
        EXPECT_EQ(host_call("fade", {100, 100, 100, 64}), l.result == 1 ? 1 : 0) << l.file;
    }
    EXPECT_EQ(take_errors(), "");
}

TEST_F(Pal, ForcedPaletteRefusesLoads)
{
    // force_pal with a file name fixes the palette, after which load_pal refuses other files and
    // leaves an error.
    EXPECT_EQ(host_call("force_pal", {0}), 1);
    EXPECT_EQ(host_call("force_pal", {path("pal_b.pal")}), 1);
    EXPECT_EQ(host_call("load_pal", {path("pal_a.pal")}), MIN_INT);
    EXPECT_EQ(take_errors(), "183 LOAD_PAL 1 pal_a.pal");
    // Forcing the same palette again: forced, with load_pal's answer.
    EXPECT_EQ(host_call("force_pal", {path("pal_b.pal")}), MIN_INT);
    // force_pal with 0 lifts the force, so loads succeed again.
    EXPECT_EQ(host_call("force_pal", {0}), 1);
    EXPECT_EQ(host_call("load_pal", {path("pal_a.pal")}), 1);
    EXPECT_EQ(palette(), fixture_palette(5));
    // A failed force still forces.
    EXPECT_EQ(host_call("force_pal", {path("missing.pal")}), MIN_INT);
    EXPECT_EQ(take_errors(), "102 LOAD_PAL 1 missing.pal");
    // The failed force still blocks later loads, as the error shows.
    EXPECT_EQ(host_call("load_pal", {path("pal_b.pal")}), MIN_INT);
    EXPECT_EQ(take_errors(), "183 LOAD_PAL 1 pal_b.pal");
}

TEST_F(Pal, SaveWritesThePaletteFile)
{
    ASSERT_EQ(host_call("load_pal", {path("pal_a.pal")}), 1);
    // The mixed-case extension is accepted, while the .txt name below fails without a message and
    // writes nothing.
    std::string saved = output("Saved.PAL");
    EXPECT_EQ(host_call("save_pal", {saved.c_str()}), 1);
    std::vector<uint8_t> bytes = bytes_of(saved);
    EXPECT_EQ(bytes, bytes_of(path("pal_a.pal"))); // the fixture writes the same layout
    EXPECT_EQ(bytes.size(), 1352u);
    // Loading the saved file leaves the palette as it is, so load_pal answers MIN_INT.
    EXPECT_EQ(host_call("load_pal", {saved.c_str()}), MIN_INT);

    std::string other = output("saved.txt");
    EXPECT_EQ(host_call("save_pal", {other.c_str()}), MIN_INT);
    EXPECT_FALSE(exists(other));
    EXPECT_EQ(host_call("save_pal", {uncreatable("x.pal")}), MIN_INT);
    EXPECT_EQ(take_errors(), "123 SAVE_PAL 1 x.pal");
}

TEST_F(Pal, RollPalette)
{
    std::vector<uint8_t> before = palette();
    auto entry = [&](int32_t i) { return std::vector<uint8_t>(before.begin() + i * 3, before.begin() + i * 3 + 3); };
    // With 0, 4, 1 the last of four entries moves to the front, and 9 steps act like 9 mod 4 = 1;
    // with -250 the range starts at 250 and its 20 colors are cut at 255, so only six entries move
    // two places.
    const struct {
        int32_t first, count, steps;
        std::vector<int32_t> now_at; // entries first.. hold the old entries listed
    } rolls[] = {
        // clang-format off
        {0, 4, 1, {3, 0, 1, 2}},
        {0, 4, -1, {1, 2, 3, 0}},
        {0, 4, 9, {3, 0, 1, 2}},
        {-250, 20, 2, {254, 255, 250, 251, 252, 253}},   // |first|, and the range stops at 255
        {INT32_MIN, INT32_MIN, INT32_MAX, {1, 2, 3}},    // 0, 256 colors, 255 steps up: one down
        // clang-format on
    };
    for (const auto& r : rolls) {
        // Each roll starts from a new palette whose entries differ from their neighbours, for
        // example entry 5 holds 5, 55 and 105, so a moved entry can be told apart.
        std::vector<uint8_t> distinct(768);
        for (int32_t i = 0; i < 768; ++i)
            distinct[i] = (uint8_t)(i / 3 + i % 3 * 50);
        ASSERT_EQ(device()->set_palette(distinct.data()), 1);
        before = distinct;
        EXPECT_EQ(host_call("roll_palette", {r.first, r.count, r.steps}), 1);
        // Taking the absolute value in 64 bits keeps INT32_MIN from overflowing, and 2147483648
        // mod 256 gives entry 0.
        int32_t first = (int32_t)((r.first < 0 ? -(int64_t)r.first : r.first) % 256);
        for (size_t i = 0; i < r.now_at.size(); ++i)
            EXPECT_EQ(color(first + (int32_t)i), entry(r.now_at[i])) << r.first << " " << r.steps << " " << i;
    }
    // Steps equal to the count, a count of 0, and a range cut down to one color all fail with no
    // message.
    EXPECT_EQ(host_call("roll_palette", {0, 4, 4}), MIN_INT);
    EXPECT_EQ(host_call("roll_palette", {0, 0, 1}), MIN_INT);
    EXPECT_EQ(host_call("roll_palette", {255, 5, 1}), MIN_INT); // one color left
    EXPECT_EQ(take_errors(), "");
}

TEST_F(Pal, SetColorsFindColorAndSetColor)
{
    // host_alloc reserves twelve ints of host memory, filled below with four colors of three
    // components each.
    int32_t array = host_alloc(12);
    int32_t values[12] = {64, -1, 63, 1, 2, 3, 10, 20, 30, 0, 0, 0};
    memcpy(host_mem(array), values, sizeof values);
    // Components are scaled by 4, so 1, 2 and 3 become 4, 8 and 12, and 63 becomes 252, while 64
    // and -1 come out as 0 and 4.
    EXPECT_EQ(host_call("set_colors", {254, 4, array}), 1);
    EXPECT_EQ(color(254), (std::vector<uint8_t>{0, 4, 252}));
    EXPECT_EQ(color(255), (std::vector<uint8_t>{4, 8, 12}));

    // A first entry of 256, a count of 0 and a count of 257 fail silently.
    EXPECT_EQ(host_call("set_colors", {256, 1, array}), MIN_INT);
    EXPECT_EQ(host_call("set_colors", {0, 0, array}), MIN_INT);
    EXPECT_EQ(host_call("set_colors", {0, 257, array}), MIN_INT);
    EXPECT_EQ(take_errors(), "");
    // An array that starts 4 units before the end of host data has no room for two colors, and the
    // error names argument 3 with that address.
    int32_t past_end = host_ctx()->data_size - 4;
    EXPECT_EQ(host_call("set_colors", {0, 2, past_end}), MIN_INT);
    EXPECT_EQ(take_errors(), "136 SET_COLORS 3 " + std::to_string(past_end));

    EXPECT_EQ(host_call("set_color", {1, 2, 3, 4}), 0);
    // find_color gives the same entry as the device's nearest-color search.
    EXPECT_EQ(host_call("find_color", {63, 63, 63}), device()->find_nearest_color(63, 63, 63));
    EXPECT_EQ(host_call("set_colors", {7, 1, array + 9}), 1); // entry 7 black
    EXPECT_EQ(host_call("find_color", {0, 0, 0}), 7);
}

TEST_F(Pal, ConvertPalette)
{
    int32_t code = host_call("load_map", {path("map8.map")});
    int32_t table = host_alloc(256);
    for (int32_t v = 0; v < 256; ++v)
        host_mem(table)[v] = 0x300 + 255 - v; // only the low byte counts
    EXPECT_EQ(host_call("convert_palette", {0, code, table}), 1);
    // Through the table's low bytes, map8's indices 1 to 5 and 255 become 254 down to 250, and 0.
    EXPECT_EQ(pixels_of(graphic_at(0, code)), (std::vector<uint32_t>{254, 253, 252, 251, 250, 0}));
    int32_t zeros = host_alloc(256);
    // An all-zero table sends every pixel to 0.
    EXPECT_EQ(host_call("convert_palette", {0, code, zeros}), 1);
    EXPECT_EQ(pixels_of(graphic_at(0, code)), std::vector<uint32_t>(6, 0));

    // The first case places the table 100 units before the end of host data, too near for its 256
    // entries, and reports it as argument 3.
    const struct {
        std::vector<host_arg> args;
        std::string error;
    } refused[] = {
        // clang-format off
        {{0, code, host_ctx()->data_size - 100}, "136 CONVERT_PALETTE 3 " + std::to_string(host_ctx()->data_size - 100)},
        {{9, 1, table}, "109 CONVERT_PALETTE 1 9"},
        {{0, 0, table}, "110 CONVERT_PALETTE 2 0"},
        {{2, 1, table}, "111 CONVERT_PALETTE 1 2"},
        {{0, code + 1, table}, "121 CONVERT_PALETTE 2 " + std::to_string(code + 1)},
        // clang-format on
    };
    for (const auto& c : refused) {
        EXPECT_EQ(call_with("convert_palette", c.args), MIN_INT) << c.error;
        EXPECT_EQ(take_errors(), c.error);
    }
}

TEST_F(Pal, DeeperScreensHaveNoPalette)
{
    // At 16 bits none of these functions works on a palette: some return MIN_INT, the others
    // return 0, and none leaves a message.
    use_depth(16);
    int32_t array = host_alloc(768);
    const struct {
        const char* function;
        std::vector<host_arg> args;
        int32_t result;
    } calls[] = {
        // clang-format off
        {"load_pal", {path("pal_a.pal")}, MIN_INT},
        {"force_pal", {0}, MIN_INT},
        {"save_pal", {output("deep.pal")}, MIN_INT},
        {"set_colors", {0, 1, array}, MIN_INT},
        {"find_color", {1, 2, 3}, MIN_INT},
        {"roll_palette", {0, 4, 1}, 0},
        {"convert_palette", {0, 1000, array}, 0},
        {"set_color", {1, 2, 3, 4}, 0},
        // clang-format on
    };
    for (const auto& c : calls)
        EXPECT_EQ(call_with(c.function, c.args), c.result) << c.function;
    // save_pal writes no file at this depth.
    EXPECT_FALSE(exists(path("deep.pal")));
    EXPECT_EQ(take_errors(), "");
}

TEST_F(Pal, FadeFunctions)
{
    // Start-up leaves the module's own fade in running.
    EXPECT_EQ(global("fading"), 1);
    EXPECT_EQ(host_call("fade_on"), 0);                  // already heading for 100
    EXPECT_EQ(host_call("fade", {100, 100, 100, 8}), 1); // a module fade is taken over
    EXPECT_EQ(host_call("fade", {100, 100, 100, 8}), 0);
    // Components -5 and 300 are clamped to 0 and 200, and the speed plays no part in the
    // comparison, so the next call finds its target already set.
    EXPECT_EQ(host_call("fade", {50, -5, 300, 0}), 1);
    EXPECT_EQ(host_call("fade", {50, 0, 200, 3}), 0); // clamped to the same target
    EXPECT_EQ(host_call("fade_off"), 1);              // black at once
    EXPECT_EQ(global("fading"), 0);
    // A second fade_off finds the screen already off and returns 0.
    EXPECT_EQ(host_call("fade_off"), 0);
    // fade_on starts the fade back in and sets fading to 1 again.
    EXPECT_EQ(host_call("fade_on"), 1);
    EXPECT_EQ(global("fading"), 1);
    EXPECT_EQ(host_call("fade_on"), 0);
    EXPECT_EQ(take_errors(), "");
}

} // namespace
