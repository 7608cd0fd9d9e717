// The generated tables: the file-font byte map against glibc's own
// Windows-1252 to code page 850 conversion, and the system font's layout.
#include <gtest/gtest.h>
#include <iconv.h>

#include <set>

#include "text_fonts.h"

namespace {

// Each of the 256 byte values is converted on its own, and the table entry must equal that byte's
// single-byte result, or 0 where the conversion fails or does not give exactly one byte; indexes
// 128 and 130 are held to fixed values instead.
TEST(TextTables, CharMapIsGlibcsConversionWithTwoOverrides)
{
    // iconv_open takes the target encoding first, so this descriptor converts from CP1252 into
    // CP850.
    iconv_t cd = iconv_open("CP850", "CP1252");
    ASSERT_NE(cd, (iconv_t)-1);
    for (int b = 0; b < 256; ++b) {
        char in = (char)b, out[8] = {};
        char* ip = &in;
        char* op = out;
        size_t il = 1, ol = sizeof out;
        // Calling iconv with null buffers resets the conversion state, so a byte that failed
        // cannot change how the next one converts.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // Exactly one output byte was written only when ol fell from 8 to 7; no output or several
        // bytes both count as unconverted.
        const bool converted = iconv(cd, &ip, &il, &op, &ol) != (size_t)-1 && ol == sizeof out - 1;
        // The cast keeps output bytes above 127 at 128..255 rather than negative char values.
        int expected = converted ? (uint8_t)out[0] : 0;
        if (b == 128)
            expected = 213;
        if (b == 130)
            expected = 44;
        EXPECT_EQ(fnt_char_map[b], expected) << b;
    }
    iconv_close(cd);
}

TEST(TextTables, SystemFontGlyphsHoldThreeValuesBlankAndBoxedCodes)
{
    // Glyphs sit six columns apart in strips of 24 columns, each strip 192 bytes (24 columns by 8
    // rows); for code 5, x runs 30..35, so x / 24 is 1 and x % 24 is 6..11, and row 0 reads bytes
    // 198..203.
    auto glyph = [](int code) {
        std::vector<uint8_t> g;
        for (int y = 0; y < 8; ++y)
            for (int x = 6 * code; x < 6 * code + 6; ++x)
                g.push_back(system_font_glyphs[(x / 24) * 192 + y * 24 + x % 24]);
        return g;
    };
    for (uint8_t v : system_font_glyphs)
        ASSERT_LE(v, 2);
    for (int code : {0, 32, 127})
        EXPECT_EQ(glyph(code), std::vector<uint8_t>(48, 0)) << code;
    const std::vector<uint8_t> box = glyph(1);
    EXPECT_NE(box, std::vector<uint8_t>(48, 0));
    for (int code : {5, 31, 129, 141, 143, 144, 157, 160})
        EXPECT_EQ(glyph(code), box) << code;
    // Equal glyphs collapse in the set, so a size of 26 means every capital letter has its own
    // glyph.
    std::set<std::vector<uint8_t>> letters;
    for (int code = 'A'; code <= 'Z'; ++code)
        letters.insert(glyph(code));
    EXPECT_EQ(letters.size(), 26u);
    // Every light pixel has a dark or light pixel to its right.
    for (int code = 33; code < 256; ++code) {
        const std::vector<uint8_t> g = glyph(code);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 5; ++x)
                if (g[y * 6 + x] == 1)
                    EXPECT_NE(g[y * 6 + x + 1], 0) << code;
    }
}

} // namespace
