#include <gtest/gtest.h>

#include "file_layer.h"

namespace {

TEST(FileNames, MatchExtension)
{
    struct Case {
        const char* name;
        const char* list;
        int32_t expected;
    };
    const Case cases[] = {
        // clang-format off
        {"GAME.PAL", "PAL", 0},
        {"pal.txt", "PAL", -1},             // no dot before pal
        {"x.pal.bak", "pal", 0},            // anywhere in the name
        {"maps.dir/file", "DIR", 0},        // folders count too
        {"a.map", "fpg|map", 1},
        {"a.fpg", "fpg||map", 0},
        {"a.map", "fpg||map", 1},           // the empty item is a lone dot
        {"noext", "fpg||map", -1},
        {"x.MAP", "m.a-p", 0},              // only letters and digits enter an item
        {"x.abcdef", "abcdefgh|map", 0},    // six characters kept
        {"x.map", "abcdefg|map", 1},        // the 'g' is consumed, '|' starts an empty item
        {"x.i", "a|b|c|d|e|f|g|h|i|j", 8},
        {"x.j", "a|b|c|d|e|f|g|h|i|j", -1}, // only nine items
        {"x.p", "|", 0},
        {"x.p", "", -1},
        {nullptr, "map", -1},
        {"x.map", nullptr, -1},
        // clang-format on
    };
    for (const Case& c : cases)
        EXPECT_EQ(match_extension(c.name, c.list), c.expected)
            << (c.name ? c.name : "(null)") << " / " << (c.list ? c.list : "(null)");
}

TEST(FileNames, CopyLowercaseLowersOnlyAsciiLetters)
{
    char out[32];
    copy_lowercase(out, "AbC-09_Z\xc4\xe9");
    EXPECT_STREQ(out, "abc-09_z\xc4\xe9");
    copy_lowercase(out, "");
    EXPECT_STREQ(out, "");
}

} // namespace
