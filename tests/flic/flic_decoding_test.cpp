// The sub-chunk rules that no other decoder shares with this one (empty LC
// packets, SS2's count-0 packet), clipping of content that runs past the
// frame or its data, and structural damage, which closes the animation.
#include "flic_host.h"

namespace {

using FlicDecoding = FlicHost;

// The 8x4 fixtures start from a frame whose pixel i is i.
std::vector<uint8_t> counting()
{
    std::vector<uint8_t> p(32);
    for (int32_t i = 0; i < 32; ++i)
        p[i] = (uint8_t)i;
    return p;
}

struct rule_case {
    const char* file;
    std::vector<uint8_t> want; // the picture after the last frame
};

TEST_F(FlicDecoding, SubChunkRulesAndClipping)
{
    // clang-format off
    const rule_case cases[] = {
        // An empty packet still moves the pen; a copy past the row's end
        // and lines past the frame are left out.
        {"lc_rules.flc", {0, 1, 2, 3, 4, 5, 6, 7,
                          8, 9, 10, 0xAA, 0xBB, 13, 0xCC, 0xCC,
                          16, 17, 18, 19, 20, 21, 0x11, 0x22,
                          24, 25, 26, 27, 28, 29, 30, 31}},
        // A count-0 packet eats one word and writes nothing; a row skip; the
        // last-pixel opcode; a repeated word.
        {"ss2_rules.flc", {0, 1, 0xA1, 0xA2, 4, 5, 6, 7,
                           8, 9, 10, 11, 12, 13, 14, 15,
                           0xB1, 0xB2, 0xB1, 0xB2, 20, 21, 22, 0x77,
                           24, 25, 26, 27, 28, 29, 30, 31}},
        // A run longer than the row is cut at its end.
        {"brun_overrun.flc", {9, 9, 9, 9, 9, 9, 9, 9,
                              1, 1, 1, 1, 1, 1, 1, 1,
                              0, 1, 2, 3, 4, 5, 6, 7,
                              2, 2, 2, 2, 2, 2, 2, 2}},
        // A short COPY fills what it holds.
        {"copy_short.flc", {7, 7, 7, 7, 7, 7, 7, 7,
                            7, 7, 7, 11, 12, 13, 14, 15,
                            16, 17, 18, 19, 20, 21, 22, 23,
                            24, 25, 26, 27, 28, 29, 30, 31}},
    };
    // clang-format on
    for (const rule_case& c : cases) {
        const int32_t frames = start(c.file);
        ASSERT_GT(frames, 0) << c.file;
        std::vector<uint8_t> pixels;
        for (int32_t k = 0; k < frames; ++k) {
            int32_t result = 0;
            pixels = next_frame(&result);
            EXPECT_EQ(result, 1) << c.file;
        }
        EXPECT_EQ(pixels, c.want) << c.file;
        EXPECT_EQ(host_call("end_fli"), 1) << c.file;
    }
}

TEST_F(FlicDecoding, StructuralDamageClosesTheAnimation)
{
    const char* const files[] = {
        // clang-format off
        "unknown_type.flc",      "ss2_reserved.flc",     "subchunk_small.flc", "subchunk_past_frame.flc",
        "too_many_subchunks.flc", "chunk_past_file.flc", "chunk_too_small.flc", "chunk_bad_type.flc",
        "truncated.flc",
        // clang-format on
    };
    for (const char* file : files) {
        ASSERT_EQ(start(file), 2) << file;
        int32_t result = 0;
        EXPECT_EQ(next_frame(&result), counting()) << file;
        EXPECT_EQ(result, 1) << file;
        EXPECT_TRUE(next_frame(&result).empty()) << file;
        EXPECT_EQ(result, 0) << file;
        EXPECT_EQ(host_call("end_fli"), MIN_INT) << file;
        EXPECT_EQ(host_call("frame_fli"), 0) << file;
        EXPECT_TRUE(host_errors().empty()) << file;
    }
}

TEST_F(FlicDecoding, SixBitColorsAreTimesFourAndStopAtEntry255)
{
    const std::vector<uint8_t> before = active_palette();
    ASSERT_EQ(start("color64.flc"), 1);
    EXPECT_EQ(host_call("frame_fli"), 1);
    std::vector<uint8_t> want = before;
    want[0] = 252, want[1] = 4, want[2] = 0;
    for (int32_t i = 251; i < 256; ++i)
        want[i * 3] = 8, want[i * 3 + 1] = 12, want[i * 3 + 2] = 16;
    EXPECT_EQ(active_palette(), want);
}

TEST_F(FlicDecoding, AFrameLargerThanTheFirstBufferIsReadWhole)
{
    ASSERT_EQ(start("large_frame.flc"), 2);
    std::vector<uint8_t> want(128 * 100);
    for (int32_t i = 0; i < 128 * 100; ++i)
        want[i] = (uint8_t)((i * 7 + i / 128) & 255);
    EXPECT_EQ(next_frame(), want);
    EXPECT_EQ(next_frame(), std::vector<uint8_t>(128 * 100, 9));
}

} // namespace
