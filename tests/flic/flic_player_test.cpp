// The player's script functions, its frame cycle and its render-list entry.
#include "flic_host.h"

namespace {

using FlicPlayer = FlicHost;

std::string flic_registrations()
{
    std::string text;
    for (const host_registration& r : host_registrations())
        if (r.module == "flic")
            text += format_registration(r) + "\n";
    return text;
}

TEST_F(FlicPlayer, RegistersItsFunctionsHooksAndFlagsInOrder)
{
    EXPECT_EQ(flic_registrations(),
              "flic\tfunction\t\"start_fli\"\t\"000\"\t3\t0\n"
              "flic\tfunction\t\"frame_fli\"\t\"\"\t0\t0\n"
              "flic\tfunction\t\"reset_fli\"\t\"\"\t0\t0\n"
              "flic\tfunction\t\"end_fli\"\t\"\"\t0\t0\n"
              "flic\tcontext_hook\t\"\"\t22\n"
              "flic\thook\t\"\"\t19\n"
              "flic\thook\t\"\"\t23\n"
              "flic\tmodule_flags\t\"\"\t0xffffff00\n");
}

TEST_F(FlicPlayer, StartGivesTheFrameCountAndPlacesAnOpaqueEntry)
{
    ASSERT_EQ(start("cross_64x40.flc", 30, 12), 7);
    EXPECT_TRUE(host_errors().empty());
    // The first animation is drawn from start_fli on, all color 0.
    host_run_frames(1);
    blit_entry* e = fli_entry();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->x, 30);
    EXPECT_EQ(e->y, 12);
    EXPECT_EQ(e->z, -128);
    EXPECT_EQ(e->flags, 8);
    EXPECT_EQ(e->alpha, 255);
    EXPECT_EQ(e->region, 0);
    EXPECT_EQ(e->fxmode, 0);
    EXPECT_EQ(e->clip_x0, -1);
    EXPECT_EQ(e->box_x0, 30);
    EXPECT_EQ(e->box_x1, 93);
    EXPECT_EQ(e->box_y0, 12);
    EXPECT_EQ(e->box_y1, 51);
    ASSERT_NE(e->source, nullptr);
    EXPECT_EQ(e->source->depth, 8);
    EXPECT_EQ(e->source->width, 64);
    EXPECT_EQ(e->source->height, 40);
    EXPECT_EQ(e->source->points[0].x, 0);
    EXPECT_EQ(e->source->points[0].y, 0);
    EXPECT_EQ(frame_pixels(), std::vector<uint8_t>(64 * 40, 0));
    // Drawn with color 0 too, its top-left corner at x, y: after its
    // BLACK frame the animation shows color 0 on a ground of color 2.
    for (int32_t k = 0; k < 5; ++k)
        EXPECT_EQ(host_call("frame_fli"), 1);
    show_marked_colors();
    host_run_frames(2);
    EXPECT_EQ(shown_at(30, 12), RED);
    EXPECT_EQ(shown_at(93, 51), RED);
    EXPECT_EQ(shown_at(29, 12), GREEN);
    EXPECT_EQ(shown_at(94, 51), GREEN);
    EXPECT_EQ(shown_at(93, 52), GREEN);
}

struct start_error {
    const char* file;
    int32_t x, y;
    int32_t code; // 0: min_int without an error
};

TEST_F(FlicPlayer, StartRefusesWhatItCannotPlay)
{
    const start_error cases[] = {
        // clang-format off
        {"no_such_file.flc", 0, 0, 147},
        {"bad_magic.flc", 0, 0, 130},
        {"short_header.flc", 0, 0, 130},
        {"zero_size.flc", 0, 0, 130},
        {"big_64x48.flc", 257, 0, 130},   // one column past the right edge
        {"big_64x48.flc", 0, 153, 130},   // one row past the bottom
        {"big_64x48.flc", -1, 0, 0},
        {"big_64x48.flc", 0, -1, 0},
        // clang-format on
    };
    for (const start_error& c : cases) {
        host_errors().clear();
        EXPECT_EQ(start(c.file, c.x, c.y), MIN_INT) << c.file << " at " << c.x << "," << c.y;
        if (c.code == 0) {
            EXPECT_TRUE(host_errors().empty()) << c.file;
            continue;
        }
        ASSERT_EQ(host_errors().size(), 1u) << c.file;
        const host_error& e = host_errors()[0];
        EXPECT_EQ(e.code, c.code) << c.file;
        EXPECT_EQ(e.function, "START_FLI");
        EXPECT_EQ(e.is_file_name, 1);
        EXPECT_EQ(e.position, 1);
        EXPECT_EQ(e.file_name, path(c.file));
        EXPECT_EQ(host_call("end_fli"), MIN_INT) << "a refused animation stays closed";
    }
    host_errors().clear();
    EXPECT_EQ(start("big_64x48.flc", 256, 152), 1) << "the last place that fits";
}

TEST_F(FlicPlayer, FunctionsAnswerMinIntOffAnEightBitScreen)
{
    ASSERT_EQ(start("offset_zero.fli"), 3);
    EXPECT_EQ(host_call("frame_fli"), 1);
    use_depth(16);
    EXPECT_EQ(start("offset_zero.fli"), MIN_INT);
    EXPECT_EQ(host_call("frame_fli"), MIN_INT);
    EXPECT_EQ(host_call("reset_fli"), MIN_INT);
    EXPECT_EQ(host_call("end_fli"), MIN_INT);
    EXPECT_TRUE(host_errors().empty());
    // The animation stays open, but its 8-bit frame is not drawn on a
    // deeper screen.
    host_run_frames(2);
    EXPECT_EQ(fli_entry(), nullptr);
    use_depth(8);
    EXPECT_EQ(next_frame(), std::vector<uint8_t>(32, 2));
    EXPECT_EQ(host_call("end_fli"), 1);
}

TEST_F(FlicPlayer, WithoutAnAnimationFramesGiveZeroAndTheRestMinInt)
{
    EXPECT_EQ(host_call("frame_fli"), 0);
    EXPECT_EQ(host_call("reset_fli"), MIN_INT);
    EXPECT_EQ(host_call("end_fli"), MIN_INT);
    host_run_frames(1);
    EXPECT_EQ(fli_entry(), nullptr);
}

// The value of every pixel after each frame_fli; -1: the call gives 0 and
// nothing is drawn.
struct cycle_case {
    const char* file;
    std::vector<int32_t> shown;
};

TEST_F(FlicPlayer, FramesCycleAndTheCallAfterTheLastRewinds)
{
    const cycle_case cases[] = {
        {"offset_zero.fli", {1, 2, 3, -1, 1, 2}},
        // A stale first-frame offset is used from the first rewind on.
        {"offset_second.flc", {1, 2, 3, -1, 2, 3}},
        // The prefix chunk is skipped within the same call.
        {"prefix.flc", {4, 6, -1, 4}},
    };
    for (const cycle_case& c : cases) {
        ASSERT_GT(start(c.file), 0) << c.file;
        for (size_t k = 0; k < c.shown.size(); ++k) {
            int32_t result = 0;
            std::vector<uint8_t> pixels = next_frame(&result);
            if (c.shown[k] < 0) {
                EXPECT_EQ(result, 0) << c.file << " call " << k;
                EXPECT_TRUE(pixels.empty()) << c.file << " call " << k;
            } else {
                EXPECT_EQ(result, 1) << c.file << " call " << k;
                EXPECT_EQ(pixels, std::vector<uint8_t>(32, (uint8_t)c.shown[k])) << c.file << " call " << k;
            }
        }
    }
}

TEST_F(FlicPlayer, OneFrameAnimationShowsItsFrameEveryOtherCall)
{
    ASSERT_EQ(start("one_frame.fli"), 1);
    std::vector<uint8_t> want(32, 0);
    want[0] = 5;
    int32_t result = 0;
    EXPECT_EQ(next_frame(&result), want);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(next_frame(&result).empty());
    EXPECT_EQ(result, 0);
    EXPECT_EQ(next_frame(&result), want);
    EXPECT_EQ(result, 1);
}

TEST_F(FlicPlayer, ResetGoesBackToTheFirstFrameKeepingThePicture)
{
    ASSERT_EQ(start("offset_zero.fli"), 3);
    next_frame();
    EXPECT_EQ(next_frame(), std::vector<uint8_t>(32, 2));
    EXPECT_EQ(host_call("reset_fli"), 1);
    host_run_frames(1);
    EXPECT_EQ(frame_pixels(), std::vector<uint8_t>(32, 2));
    EXPECT_EQ(next_frame(), std::vector<uint8_t>(32, 1));
}

TEST_F(FlicPlayer, LaterAnimationsShowFromTheirFirstFrame)
{
    ASSERT_EQ(start("offset_zero.fli"), 3);
    ASSERT_EQ(start("prefix.flc"), 2); // closes the first
    host_run_frames(1);
    EXPECT_EQ(fli_entry(), nullptr);
    EXPECT_EQ(next_frame(), std::vector<uint8_t>(32, 4));
}

TEST_F(FlicPlayer, NoEntryDrawsAfterEnd)
{
    ASSERT_EQ(start("big_64x48.flc", 100, 50), 1);
    EXPECT_EQ(host_call("frame_fli"), 1);
    show_marked_colors();
    host_run_frames(2);
    EXPECT_EQ(shown_at(100, 50), BLUE) << "drawn while open";
    // The entry submitted by the last frame hook is still in the list: it
    // draws nothing once the animation is closed.
    ASSERT_NE(fli_entry(), nullptr);
    EXPECT_EQ(host_call("end_fli"), 1);
    host_run_frames(1);
    EXPECT_EQ(shown_at(100, 50), GREEN);
    EXPECT_EQ(fli_entry(), nullptr);
    EXPECT_EQ(host_call("frame_fli"), 0);
}

} // namespace
