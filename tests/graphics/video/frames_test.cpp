// Frames of a small scene (a background drawn on the ground graphic, three
// moving sprite processes) presented at every screen and output depth, with
// each filter and scanline level, on surfaces whose pitch exceeds the row:
// compared exactly with golden images, and partial presents compared with
// whole ones. The golden images themselves are checked against ImageMagick
// and a Python model by check_presents.py (a test of its own).
//
// TRV_REGENERATE_GOLDEN=1 rewrites the golden images from this run.
#include <png.h>

#include <string>
#include <vector>

#include "video_host.h"

namespace {

// One row per golden image: depth is the screen depth given to set_mode, desktop_depth is set on
// the platform and in the services before the mode, full_screen picks set_mode flag 2 over 1, and
// any nonzero scale doubles the window in start_case.
struct present_case {
    const char* name; // also the golden file's name
    int32_t depth, desktop_depth;
    bool full_screen;
    int32_t scale;    // 0, 1 normal2x, 2 Scale2x
    int32_t scanline; // filter_scanline_* flags
};

// Each name is both the test instance's suffix and the golden file's stem (and, with "_moved", the
// stem of the second golden), so names must stay unique and usable as test names.
const present_case cases[] = {
    {"8to32", 8, 32, false, 0, 0},
    {"8to32_normal2x", 8, 32, false, 1, 0},
    {"8to32_scale2x", 8, 32, false, 2, 0},
    {"8to32_scale2x_scanline", 8, 32, false, 2, 0x20},
    {"8to16", 8, 16, false, 0, 0},
    {"8to16_scanline", 8, 16, false, 0, 0x40},
    {"8to8_full", 8, 32, true, 0, 0},
    {"8to8_full_normal2x", 8, 32, true, 1, 0},
    {"8to8_full_normal2x_scanline", 8, 32, true, 1, 0x80},
    {"8to8_full_scale2x", 8, 32, true, 2, 0},
    {"16to16", 16, 16, false, 0, 0},
    {"16to16_scanline25", 16, 16, false, 0, 0x10},
    {"16to16_normal2x", 16, 16, false, 1, 0},
    {"16to16_normal2x_scanline50", 16, 16, false, 1, 0x20},
    {"16to32", 16, 32, false, 0, 0},
    {"16to32_normal2x", 16, 32, false, 1, 0},
    {"16to32_scale2x", 16, 32, false, 2, 0},
    {"16to32_scale2x_scanline75", 16, 32, false, 2, 0x40},
    {"32to32", 32, 32, false, 0, 0},
    {"32to32_scanline50", 32, 32, false, 0, 0x20},
    {"32to32_normal2x", 32, 32, false, 1, 0},
    {"32to32_normal2x_scanline100", 32, 32, false, 1, 0x80},
    {"32to32_scale2x", 32, 32, false, 2, 0},
    {"32to32_scale2x_scanline25", 32, 32, false, 2, 0x10},
    {"32to16", 32, 16, false, 0, 0},
};

// With a scale the window is 128 x 96, twice this mode size.
const int32_t MODE_WIDTH = 64, MODE_HEIGHT = 48;

// Six colors of the scene at a depth (0 is the transparent key).
uint32_t color(int32_t depth, int32_t k)
{
    // Index 0 is 0 at every depth, which make_scene uses as the transparent key; a depth other
    // than 8 or 16 falls through to the 24-bit colors.
    static const uint32_t indexes[6] = {0, 32, 48, 79, 144, 252};
    static const uint32_t rgb565[6] = {0, 0xF800, 0x07E0, 0x001F, 0xFFE0, 0x8410};
    static const uint32_t rgb888[6] = {0, 0xFF2000, 0x00C010, 0x1020F0, 0xF0F000, 0x808080};
    return depth == 8 ? indexes[k] : depth == 16 ? rgb565[k] : rgb888[k];
}

// Addresses the pixel through the pitch, not the width, so padded rows are skipped; there is no
// bounds check, so x and y must lie inside g.
void put(graphic* g, int32_t x, int32_t y, uint32_t v)
{
    uint8_t* p = static_cast<uint8_t*>(g->pixels) + (size_t)y * g->pitch + (size_t)x * (g->depth / 8);
    memcpy(p, &v, (size_t)(g->depth / 8));
}

// Uses libpng's simplified reader; returns false when the file is missing or cannot be decoded,
// which expect_golden reports by name.
bool read_png(const std::string& path, std::vector<uint8_t>* rgb, int32_t* width, int32_t* height)
{
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Set after begin_read, so libpng converts whatever the file holds to packed 8-bit RGB, 3
    // bytes a pixel, the layout frame() is compared with byte for byte.
    image.format = PNG_FORMAT_RGB;
    rgb->assign(PNG_IMAGE_SIZE(image), 0);
    *width = (int32_t)image.width;
    *height = (int32_t)image.height;
    return png_image_finish_read(&image, nullptr, rgb->data(), 0, nullptr) != 0;
}

// sprites keeps the process ids in placement order; move_sprites relies on that order, since index
// 1 moves the opposite way.
class VideoFrames : public VideoHost, public ::testing::WithParamInterface<present_case> {
protected:
    std::vector<int32_t> sprites;

    // Pads each surface pitch by 12 past the row, so a kernel stepping by the width instead of the
    // pitch shows up in the goldens.
    void before_start() override { platform_ddraw_set_pitch_padding(12); }

    // A graphic of file 0 with pixels from a rule.
    int32_t add_graphic(int32_t w, int32_t h, int32_t depth, uint32_t (*rule)(int32_t, int32_t, int32_t))
    {
        // EXPECT_NE does not stop the test, so a null graphic would still reach put.
        graphic* g = device()->new_graphic(w, h, depth);
        EXPECT_NE(g, nullptr);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                put(g, x, y, rule(x, y, depth));
        // The graphic goes into file 0 under the first free code searched from 0; that code is
        // what the processes' "graph" local names.
        const int32_t code = device()->find_free_fpg0_code(0);
        EXPECT_EQ(device()->store_fpg0_graphic(0, code, g), 1);
        return code;
    }

    void draw_background(int32_t depth)
    {
        // Bands 6 rows high alternate: odd bands are color 5, even bands color 3 right of x 40 and
        // color 2 elsewhere; e.g. (50, 3) gives 3, (50, 7) gives 5.
        const int32_t code = add_graphic(MODE_WIDTH, MODE_HEIGHT, depth, [](int32_t x, int32_t y, int32_t d) {
            return color(d, (y / 6) % 2 ? 5 : (x > 40 ? 3 : 2));
        });
        // Drawn once into the ground graphic, centred on (32, 24), so restores bring the
        // background back under moving sprites.
        blit_entry e = {};
        e.source = device()->get_graphic_slot(0, code)->graphic;
        e.x = MODE_WIDTH / 2;
        e.y = MODE_HEIGHT / 2;
        e.size = e.size_x = e.size_y = 100;
        e.alpha = 255;
        e.clip_x0 = -1;
        EXPECT_EQ(device()->blit_put(device()->ground_graphic, &e), 1);
    }

    void make_scene(int32_t depth)
    {
        draw_background(depth);
        // Cells of 4 x 4 cycle colors 1 to 3: (5, 9) gives (1 + 2) % 3 + 1 = 1; the top-left 2 x 2
        // is color 0, the key, leaving a hole that the goldens capture.
        const int32_t checker = add_graphic(16, 12, depth, [](int32_t x, int32_t y, int32_t d) {
            return x < 2 && y < 2 ? 0u : color(d, (x / 4 + y / 4) % 3 + 1);
        });
        const int32_t diagonal =
            add_graphic(8, 8, depth, [](int32_t x, int32_t y, int32_t d) { return color(d, x == y ? 1 : 4); });
        const struct {
            int32_t graph, x, y, z, flags;
        } placed[] = {{checker, 12, 14, 1, 0}, {diagonal, 36, 30, 2, 0}, {checker, 52, 8, 0, 1}};
        for (const auto& p : placed) {
            int32_t id = host_new_process(host_ctx()->data_size + 5);
            host_set_local(id, "file", 0);
            host_set_local(id, "graph", p.graph);
            host_set_local(id, "x", p.x);
            host_set_local(id, "y", p.y);
            host_set_local(id, "z", p.z);
            host_set_local(id, "flags", p.flags);
            sprites.push_back(id);
        }
    }

    void move_sprites(int32_t step)
    {
        for (size_t k = 0; k < sprites.size(); ++k) {
            // Sprite 1 moves left and the others right by step, while each moves down by its index
            // whatever the step; step 3 takes sprite 2 from (52, 8) to (55, 10).
            host_set_local(sprites[k], "x", host_local(sprites[k], "x") + (k == 1 ? -step : step));
            host_set_local(sprites[k], "y", host_local(sprites[k], "y") + (int32_t)k);
        }
    }

    void start_case(const present_case& c)
    {
        // The desktop depth is set before set_mode, so the mode sees it when picking the output
        // depth.
        platform_ddraw_set_desktop(1920, 1080, c.desktop_depth);
        host_ctx()->services->desktop_depth = c.desktop_depth;
        const int32_t factor = c.scale ? 2 : 1;
        window_of(MODE_WIDTH * factor, MODE_HEIGHT * factor);
        const int32_t flags = c.full_screen ? 2 : 1;
        ASSERT_EQ(host_call("set_mode", {MODE_WIDTH, MODE_HEIGHT, c.depth, flags, c.scale, c.scanline}), 1);
        settle();
        // The scene is built after the mode, at the mode's depth, into its ground graphic.
        make_scene(c.depth);
    }

    static std::string golden_path(const std::string& name)
    {
        return std::string(TRV_SOURCE_DIR) + "/tests/graphics/video/golden/" + name + ".png";
    }

    // The frame is always written to the scratch directory; with TRV_REGENERATE_GOLDEN starting
    // with '1' the golden is rewritten before it is read, so that run compares the frame with
    // itself.
    void expect_golden(const std::string& name)
    {
        int32_t w, h;
        const std::vector<uint8_t> shown = frame(&w, &h);
        ASSERT_FALSE(shown.empty());
        ASSERT_EQ(platform_write_png((scratch.path + "/" + name + ".png").c_str(), shown.data(), w, h), 1);
        const char* regenerate = getenv("TRV_REGENERATE_GOLDEN");
        if (regenerate && *regenerate == '1') {
            ASSERT_EQ(platform_write_png(golden_path(name).c_str(), shown.data(), w, h), 1);
        }
        std::vector<uint8_t> golden;
        int32_t gw = 0, gh = 0;
        ASSERT_TRUE(read_png(golden_path(name), &golden, &gw, &gh)) << name;
        EXPECT_EQ(gw, w) << name;
        EXPECT_EQ(gh, h) << name;
        EXPECT_TRUE(golden == shown) << name << " differs from its golden image";
    }
};

TEST_P(VideoFrames, MatchesItsGoldenAndPartialEqualsWhole)
{
    const present_case& c = GetParam();
    start_case(c);
    // With MMX the default render mode is 2: the goldens hold for its kernels.
    ASSERT_EQ(host_call("get_render_mode", {0}), 2);

    // Whole presents.
    host_run_frames(2);
    // The first golden holds the sprites after one move of 3.
    move_sprites(3);
    host_run_frames(1);
    expect_golden(c.name);

    // Partial restores and presents while the sprites move; then, with
    // nothing moving, a whole present must show the same picture.
    set_global("dump_type", 0);
    set_global("restore_type", 0);
    for (int32_t k = 0; k < 4; ++k) {
        move_sprites(5);
        host_run_frames(1);
    }
    // Kept before expect_golden, which reads the frame again.
    const std::vector<uint8_t> partial = frame();
    expect_golden(std::string(c.name) + "_moved");
    set_global("dump_type", 1);
    set_global("restore_type", 1);
    host_run_frames(2);
    EXPECT_TRUE(frame() == partial) << "partial presents left stale pixels";
}

// The row name becomes the instance name, e.g.
// Presents/VideoFrames.MatchesItsGoldenAndPartialEqualsWhole/8to32.
INSTANTIATE_TEST_SUITE_P(Presents, VideoFrames, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
