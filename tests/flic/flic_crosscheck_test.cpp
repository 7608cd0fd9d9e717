// Every sub-chunk type, decoded and shown on the screen, against ffmpeg's
// flic decoder frame by frame: the presented pixels of the animation's
// rectangle equal ffmpeg's RGB frames, so pixels and palette are checked
// together. The fixtures keep out what the two decoders do differently on
// purpose: six-bit colors stay below 16, where every widening agrees, and
// the widths are multiples of 64, where ffmpeg's padded rows end at the
// frame's last pixel.
#include <stdio.h>

#include <fstream>
#include <iterator>

#include "flic_host.h"

namespace {

using FlicCrossCheck = FlicHost;

// ffmpeg's frames of an animation, as packed RGB, one vector a frame.
std::vector<std::vector<uint8_t>> ffmpeg_frames(const std::string& file, int32_t w, int32_t h)
{
    const std::string out = file + ".rgb";
    const std::string command =
        "ffmpeg -nostdin -v error -y -i '" + file + "' -f rawvideo -pix_fmt rgb24 -fps_mode passthrough '" + out + "'";
    std::vector<std::vector<uint8_t>> frames;
    if (system(command.c_str()) != 0) {
        ADD_FAILURE() << command << " failed (./run setup installs ffmpeg)";
        return frames;
    }
    std::ifstream in(out, std::ios::binary);
    std::vector<uint8_t> all((std::istreambuf_iterator<char>(in)), {});
    const size_t size = (size_t)w * h * 3;
    for (size_t at = 0; at + size <= all.size(); at += size)
        frames.emplace_back(all.begin() + (long)at, all.begin() + (long)(at + size));
    return frames;
}

struct cross_case {
    const char* file;
    int32_t width, height, x, y;
};

TEST_F(FlicCrossCheck, EveryFrameMatchesFfmpeg)
{
    const cross_case cases[] = {
        {"cross_64x40.flc", 64, 40, 17, 9},
        {"cross_128x50.fli", 128, 50, 0, 150},
    };
    for (const cross_case& c : cases) {
        const std::vector<std::vector<uint8_t>> expected = ffmpeg_frames(path(c.file), c.width, c.height);
        const int32_t count = start(c.file, c.x, c.y);
        ASSERT_EQ(count, 7) << c.file;
        ASSERT_EQ(expected.size(), (size_t)count) << c.file;
        for (int32_t k = 0; k < count; ++k) {
            ASSERT_EQ(host_call("frame_fli"), 1) << c.file << " frame " << k;
            host_run_frames(2);
            int32_t w = 0, h = 0;
            const std::vector<uint8_t> shown = frame(&w, &h);
            ASSERT_EQ(w, SCREEN_W);
            int32_t differing = 0;
            std::string first;
            for (int32_t y = 0; y < c.height; ++y)
                for (int32_t x = 0; x < c.width; ++x)
                    for (int32_t i = 0; i < 3; ++i) {
                        const uint8_t got = shown[3 * ((size_t)(c.y + y) * w + c.x + x) + i];
                        const uint8_t want = expected[k][3 * ((size_t)y * c.width + x) + i];
                        if (got != want && differing++ == 0)
                            first = "at " + std::to_string(x) + "," + std::to_string(y) + " channel " +
                                    std::to_string(i) + ": " + std::to_string(got) + " for " + std::to_string(want);
                    }
            EXPECT_EQ(differing, 0) << c.file << " frame " << k << ", first " << first;
        }
        EXPECT_EQ(host_call("end_fli"), 1);
    }
}

} // namespace
