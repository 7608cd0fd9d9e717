// Texts on screen: the back buffer after a frame compared with an
// independent model of glyph placement (the system font's table and the
// fixture font's own glyphs), the presented frames with golden images at 8,
// 16 and 32 bits, the renderer the graphics module is asked for, and what
// happens around deletions, depth and palette changes.
//
// TRV_REGENERATE_GOLDEN=1 rewrites the golden images from this run.
#include <png.h>

#include <set>
#include <tuple>

#include "text_fonts.h"
#include "text_host.h"

namespace {

// The colors that the system font and the fixture font take at each screen depth.
struct colors {
    uint32_t light, dark, ink; // system font light and shadow; fixture ink (palette entry 15)
};

// At 8 bits these are palette indexes (15 light, 1 shadow). At 16 and 32 bits they are pixel
// values, and the fixture's ink is 0xFCFCFC rather than full white.
colors colors_at(int32_t depth)
{
    if (depth == 8)
        return {15, 1, 15};
    if (depth == 16)
        return {0xFFFF, 0x0020, 0xFFFF};
    return {0xFFFFFF, 0x040404, 0xFCFCFC};
}

// What the screen should show: 0 everywhere but the texts' non-zero pixels.
struct model_screen {
    // One 32-bit value per screen pixel, all 0 until texts are placed, whatever the depth.
    std::vector<uint32_t> pixels = std::vector<uint32_t>(TextHost::MODE_WIDTH * TextHost::MODE_HEIGHT, 0);

    // A w x h picture placed by its align at (x, y).
    void place(int32_t x, int32_t y, int32_t align, int32_t w, int32_t h, const std::vector<uint32_t>& picture)
    {
        // Align picks the anchor inside the picture: column align % 3 and row align / 3. For a
        // 12x8 picture, align 4 anchors at (6, 4) and align 8 at (11, 7), so the picture starts at
        // x-11, y-7.
        const int32_t column = align % 3, row = align / 3;
        const int32_t cx = column == 0 ? 0 : column == 1 ? w / 2 : w - 1;
        const int32_t cy = row == 0 ? 0 : row == 1 ? h / 2 : h - 1;
        for (int32_t py = 0; py < h; ++py)
            for (int32_t px = 0; px < w; ++px) {
                const int32_t sx = x - cx + px, sy = y - cy + py;
                const uint32_t v = picture[(size_t)py * w + px];
                // Zero pixels are see-through and leave what is under them, and anything off
                // screen is dropped, so texts may overlap or hang over the edge.
                if (v != 0 && sx >= 0 && sy >= 0 && sx < TextHost::MODE_WIDTH && sy < TextHost::MODE_HEIGHT)
                    pixels[(size_t)sy * TextHost::MODE_WIDTH + sx] = v;
            }
    }
};

// The system font's picture of a string, read straight from its table.
std::vector<uint32_t> system_picture(const std::string& text, int32_t depth, int32_t* width)
{
    const colors c = colors_at(depth);
    *width = 6 * (int32_t)text.size();
    // Each glyph is 6x8. The pixels of a string sit side by side in one row-major block that is 6
    // * length wide.
    std::vector<uint32_t> picture((size_t)*width * 8);
    for (size_t k = 0; k < text.size(); ++k)
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 6; ++x) {
                // The table is a 24-pixel-wide sheet of 8-row blocks of 192 bytes, four glyphs per
                // block. For 'A' (65), gx starts at 390, which is block 16, column 6, so row y is
                // at 16*192 + y*24 + 6.
                const int32_t gx = 6 * (uint8_t)text[k] + x;
                const uint8_t v = system_font_glyphs[(gx / 24) * 192 + y * 24 + gx % 24];
                // A table byte of 1 is light, 2 is shadow, and anything else is see-through.
                picture[(size_t)y * *width + 6 * k + x] = v == 1 ? c.light : v == 2 ? c.dark : 0;
            }
    return picture;
}

bool read_png(const std::string& path, std::vector<uint8_t>* rgb, int32_t* width, int32_t* height)
{
    // This uses libpng's simplified API. The format is set to RGB after reading the header, so the
    // buffer holds three bytes a pixel whatever the file stores. A row stride of 0 means rows are
    // packed.
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGB;
    rgb->assign(PNG_IMAGE_SIZE(image), 0);
    *width = (int32_t)image.width;
    *height = (int32_t)image.height;
    return png_image_finish_read(&image, nullptr, rgb->data(), 0, nullptr) != 0;
}

// Run once for each depth in INSTANTIATE_TEST_SUITE_P below.
class TextFrames : public TextHost, public ::testing::WithParamInterface<int32_t> {
protected:
    void expect_screen(const model_screen& model)
    {
        const graphic* s = screen();
        ASSERT_NE(s, nullptr);
        int32_t wrong = 0;
        // Every mismatch is counted, but only the first five are reported, so a badly wrong frame
        // does not flood the log.
        for (int32_t y = 0; y < MODE_HEIGHT; ++y)
            for (int32_t x = 0; x < MODE_WIDTH; ++x)
                if (pixel(s, x, y) != model.pixels[(size_t)y * MODE_WIDTH + x] && wrong++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << pixel(s, x, y) << " expected "
                                  << model.pixels[(size_t)y * MODE_WIDTH + x];
        EXPECT_EQ(wrong, 0);
    }

    void expect_golden(const std::string& name)
    {
        int32_t w = 0, h = 0;
        // The presented frame as RGB, three bytes a pixel, as opposed to the back buffer that
        // expect_screen reads.
        const uint8_t* rgb = platform_ddraw_frame(&w, &h);
        ASSERT_NE(rgb, nullptr);
        const std::vector<uint8_t> shown(rgb, rgb + (size_t)w * h * 3);
        const std::string path = std::string(TRV_SOURCE_DIR) + "/tests/text/golden/" + name + ".png";
        const char* regenerate = getenv("TRV_REGENERATE_GOLDEN");
        // While regenerating, the image is written first and then read back, so the comparison
        // below also checks the written file.
        if (regenerate && *regenerate == '1') {
            ASSERT_EQ(platform_write_png(path.c_str(), shown.data(), w, h), 1);
        }
        std::vector<uint8_t> golden;
        int32_t gw = 0, gh = 0;
        ASSERT_TRUE(read_png(path, &golden, &gw, &gh)) << path;
        EXPECT_EQ(gw, w);
        EXPECT_EQ(gh, h);
        EXPECT_TRUE(golden == shown) << name << " differs from its golden image";
    }
};

TEST_P(TextFrames, SystemAndFileFontsInEveryAlignMatchTheModel)
{
    const int32_t depth = GetParam();
    set_mode(depth);
    const colors c = colors_at(depth);
    model_screen model;
    // The nine aligns around three anchor points.
    const int32_t anchors[9][2] = {{2, 1}, {32, 1}, {62, 1}, {2, 14}, {32, 14}, {62, 14}, {2, 27}, {32, 27}, {62, 27}};
    const char* words[9] = {"Ab", "c", "De", "f", "G\xe9", "h", "Ij", "k", "\x80!"};
    for (int32_t align = 0; align < 9; ++align) {
        // write answers the new text's id, 1 to 9 in order.
        ASSERT_EQ(host_call("write", {0, anchors[align][0], anchors[align][1], align, literal(words[align])}),
                  align + 1);
        int32_t w;
        const std::vector<uint32_t> p = system_picture(words[align], depth, &w);
        model.place(anchors[align][0], anchors[align][1], align, w, 8, p);
    }
    const int32_t font = host_call("load_fnt", {make_fnt("six.fnt").c_str()});
    ASSERT_EQ(font, 1) << take_error();
    const int32_t counter = host_alloc(1);
    *host_mem(counter) = 41;
    host_call("write_int", {font, 63, 47, 8, counter});
    host_call("write", {font, 1, 38, 3, literal("Tx")});
    draw_frames();
    *host_mem(counter) = 42;
    draw_frames();
    for (const auto& [text, x, y, align] :
         {std::tuple<const char*, int32_t, int32_t, int32_t>{"42", 63, 47, 8}, {"Tx", 1, 38, 3}}) {
        const picture p = model_text(text);
        std::vector<uint32_t> shown(p.index.size());
        // The fixture font's pixels are index 15 (ink) or 0; only the ink is turned into this
        // depth's color.
        for (size_t k = 0; k < p.index.size(); ++k)
            shown[k] = p.index[k] == 15 ? c.ink : p.index[k];
        model.place(x, y, align, p.width, p.height, shown);
    }
    expect_screen(model);
    expect_golden("texts" + std::to_string(depth));
    EXPECT_EQ(take_error(), "");
}

// Test names end in the depth, e.g. /8, /16, /32.
INSTANTIATE_TEST_SUITE_P(Depths, TextFrames, ::testing::Values(8, 16, 32),
                         [](const ::testing::TestParamInfo<int32_t>& i) { return std::to_string(i.param); });

// Which of the graphics module's renderers a text is handed to, and how
// often: the device table's slots are swapped for recorders.
class TextRouting : public TextHost {
protected:
    // These are static because the replacement slots are lambdas without captures, which cannot
    // reach the fixture object.
    static inline std::vector<std::string> calls;
    static inline std::vector<int32_t> z_seen;
    static int32_t record(const char* what, blit_entry* e)
    {
        calls.push_back(what);
        z_seen.push_back(e->z);
        return 1;
    }
    // The device table's slots are kept here and put back in TearDown, so the recorders do not
    // reach later tests.
    blit_renderer saved[4] = {};

    void SetUp() override
    {
        TextHost::SetUp();
        set_mode(32);
        calls.clear();
        z_seen.clear();
        graphics_device_table* d = device();
        saved[0] = d->blit_put;
        saved[1] = d->blit_scaled;
        saved[2] = d->blit_rotated;
        saved[3] = d->blit_rotated_scaled;
        d->blit_put = [](graphic*, blit_entry* e) { return record("put", e); };
        d->blit_scaled = [](graphic*, blit_entry* e) { return record("scaled", e); };
        d->blit_rotated = [](graphic*, blit_entry* e) { return record("rotated", e); };
        d->blit_rotated_scaled = [](graphic*, blit_entry* e) { return record("rotated_scaled", e); };
    }
    void TearDown() override
    {
        graphics_device_table* d = device();
        d->blit_put = saved[0];
        d->blit_scaled = saved[1];
        d->blit_rotated = saved[2];
        d->blit_rotated_scaled = saved[3];
        TextHost::TearDown();
    }
    // Runs one frame and lists the renderers it called, joined by spaces; "" means nothing was
    // drawn.
    static std::string frame_calls()
    {
        calls.clear();
        host_run_frames(1);
        std::string all;
        for (const std::string& c : calls)
            all += (all.empty() ? "" : " ") + c;
        return all;
    }
};

TEST_F(TextRouting, AngleAndSizePickTheRendererFromTheNextFrame)
{
    host_call("write", {0, 10, 10, 0, "A"});
    // One frame first, so the text is already submitted before the globals change.
    host_run_frames(1);
    const struct {
        int32_t angle, size_x, size_y;
        // Size 100 in both axes counts as unscaled: either size away from 100 picks a scaled
        // renderer, and an angle picks a rotated one.
        const char* renderer;
    } rows[] = {{0, 100, 100, "put"},
                {0, 200, 100, "scaled"},
                {0, 100, 50, "scaled"},
                {45000, 100, 100, "rotated"},
                {45000, 100, 200, "rotated_scaled"}};
    for (const auto& r : rows) {
        set_global("text_angle", r.angle);
        set_global("text_size_x", r.size_x);
        set_global("text_size_y", r.size_y);
        EXPECT_EQ(frame_calls(), r.renderer) << r.angle << " " << r.size_x << " " << r.size_y;
    }
    // Locked, it keeps what it had.
    EXPECT_EQ(host_call("lock_text", {1}), 1);
    set_global("text_angle", 0);
    set_global("text_size_x", 100);
    set_global("text_size_y", 100);
    // After lock_text, setting the globals back to plain values does not change the text's
    // renderer, which stays on the last row's rotated_scaled.
    EXPECT_EQ(frame_calls(), "rotated_scaled");
}

TEST_F(TextRouting, LockedTextsKeepTheirZAndSkippedFramesSubmitNothing)
{
    host_call("write", {0, 10, 10, 0, "A"});
    host_call("write", {0, 10, 20, 0, literal("B")});
    host_call("lock_text", {2});
    set_global("text_z", 5);
    host_run_frames(1);
    frame_calls();
    ASSERT_EQ(z_seen.size(), 2u);
    EXPECT_EQ(z_seen[0] + z_seen[1], 5 - 256); // one followed text_z, the locked one kept -256
    // With skip_drawing set, that frame submits nothing. The frame after it therefore has nothing
    // to draw, even with drawing back on.
    host_ctx()->services->skip_drawing = 1;
    host_run_frames(1);
    host_ctx()->services->skip_drawing = 0;
    EXPECT_EQ(frame_calls(), "");
}

TEST_F(TextRouting, TextsDeletedOrUnloadedAfterSubmissionAreNotDrawn)
{
    const int32_t font = host_call("clone_fnt", {0});
    host_call("write", {0, 10, 10, 0, "A"});
    host_call("write", {font, 10, 20, 0, literal("B")});
    // Both texts are submitted in this frame. Deleting one and unloading the other's font before
    // the next frame must keep both from being drawn.
    host_run_frames(1); // both submitted
    EXPECT_EQ(host_call("delete_text", {1}), 1);
    EXPECT_EQ(host_call("unload_fnt", {font}), 1);
    EXPECT_EQ(frame_calls(), "");
    // textlib_info(2) answers 0 afterwards, so the text written with the clone went away when its
    // font was unloaded.
    EXPECT_EQ(host_call("textlib_info", {2}), 0);
}

class TextDepths : public TextHost {};

TEST_F(TextDepths, AfterADepthChangeSystemTextsAreRemadeAndOlderFontsSkipped)
{
    set_mode(8);
    const int32_t font = host_call("load_fnt", {make_fnt("six.fnt").c_str()});
    host_call("write", {0, 0, 0, 0, literal("Sys")});
    host_call("write", {font, 0, 20, 0, literal("File")});
    // Both texts are drawn at 8 bits before the change to 32 bits.
    draw_frames();
    set_mode(32);
    draw_frames();
    model_screen model;
    int32_t w;
    model.place(0, 0, 0, 0, 0, {});
    const std::vector<uint32_t> p = system_picture("Sys", 32, &w);
    // The model holds only "Sys", so the file font's text must be missing from the 32-bit frame,
    // not drawn with 8-bit pixels.
    model.place(0, 0, 0, w, 8, p);
    const graphic* s = screen();
    int32_t wrong = 0;
    for (int32_t y = 0; y < MODE_HEIGHT; ++y)
        for (int32_t x = 0; x < MODE_WIDTH; ++x)
            wrong += pixel(s, x, y) != model.pixels[(size_t)y * MODE_WIDTH + x];
    EXPECT_EQ(wrong, 0);
    // write_in_map refuses the 8-bit font on a 32-bit screen.
    EXPECT_EQ(host_call("write_in_map", {font, "x", 0}), MIN_INT);
    EXPECT_EQ(take_error(), "");
}

TEST_F(TextDepths, ARenderModeChangeKeepsTheSystemFont)
{
    set_mode(16);
    // One map is written before and one after render mode 2, both at 16 bits. Their bytes must
    // match exactly.
    const int32_t before = host_call("write_in_map", {0, "a", 0});
    const graphic* map_before = device()->get_graphic_slot(0, before)->graphic;
    host_call("set_render_mode", {2});
    const int32_t after = host_call("write_in_map", {0, "a", 0});
    const graphic* map_after = device()->get_graphic_slot(0, after)->graphic;
    ASSERT_EQ(map_before->byte_size, map_after->byte_size);
    EXPECT_EQ(memcmp(map_before->pixels, map_after->pixels, (size_t)map_after->byte_size), 0);
}

TEST_F(TextDepths, WriteInMapPlacesTheCentreByAlign)
{
    set_mode(32);
    // Each row is align, point x and point y for an 18x8 picture ("abc" at 6 pixels a glyph).
    // Align 8 gives (17, 7), the last pixel, and align 5 gives (17, 4), since h / 2 is 4.
    const int32_t rows[][3] = {{0, 0, 0}, {4, 9, 4}, {8, 17, 7}, {1, 9, 0}, {5, 17, 4}};
    for (const auto& r : rows) {
        const int32_t code = host_call("write_in_map", {0, "abc", r[0]});
        // write_in_map gives codes of 1000 and up here.
        ASSERT_GE(code, 1000);
        const graphic* g = device()->get_graphic_slot(0, code)->graphic;
        EXPECT_EQ(g->width, 18);
        EXPECT_EQ(g->height, 8);
        // Point 0 of the map is the centre it was placed by.
        EXPECT_EQ(g->points[0].x, r[1]) << r[0];
        EXPECT_EQ(g->points[0].y, r[2]) << r[0];
    }
}

TEST_F(TextDepths, OnEightBitsTheSystemFontFollowsThePalette)
{
    set_mode(8);
    host_call("write", {0, 0, 0, 0, literal("M")});
    const int32_t other = host_call("clone_fnt", {0});
    host_call("write", {other, 0, 10, 0, literal("M")});
    draw_frames();
    auto colors_in = [](int32_t x0, int32_t y0) {
        std::set<uint32_t> seen;
        for (int32_t y = y0; y < y0 + 8; ++y)
            for (int32_t x = x0; x < x0 + 6; ++x)
                seen.insert(pixel(screen(), x, y));
        return seen;
    };
    // Before the palette change, the system font uses 0, 1 and 15, as colors_at gives for 8 bits.
    EXPECT_EQ(colors_in(0, 0), (std::set<uint32_t>{0, 1, 15}));
    // A palette whose nearest white is 200 and nearest black 100.
    uint8_t palette[768];
    for (int32_t i = 0; i < 256; ++i)
        palette[3 * i] = palette[3 * i + 1] = palette[3 * i + 2] = 32;
    memset(palette + 3 * 200, 63, 3);
    memset(palette + 3 * 100, 0, 3);
    ASSERT_EQ(device()->set_palette(palette), 1);
    *device()->palette_changed = 1;
    draw_frames();
    EXPECT_EQ(colors_in(0, 0), (std::set<uint32_t>{0, 100, 200}));
    // The clone was drawn with the same glyphs, but it keeps its 1 and 15.
    EXPECT_EQ(colors_in(0, 10), (std::set<uint32_t>{0, 1, 15})); // other fonts keep their pixels
    EXPECT_EQ(*device()->palette_changed, 0);
}

} // namespace

namespace {

// Glyphs of ten pixels take the render-mode-2 copy's 64-bit steps and its
// tail; the result must be the model's picture at either render mode.
TEST_F(TextDepths, WideGlyphsCopyTheSameInBothRenderModes)
{
    // render mode is set before the depth loop, so each set_mode below picks its copy routine
    // under that mode.
    for (int32_t mode : {1, 2}) {
        SCOPED_TRACE(mode);
        host_call("set_render_mode", {mode});
        for (int32_t depth : {8, 32, 16}) { // each change of depth picks the routine anew
            set_mode(depth);
            // "--font 10x20" gives glyphs ten pixels wide, more than one 64-bit step, so the
            // copy's tail code runs at every depth.
            const int32_t font = host_call("load_fnt", {make_fnt("wide.fnt", "--font 10x20").c_str()});
            ASSERT_GE(font, 1);
            const int32_t code = host_call("write_in_map", {font, own_string("Wq@"), 0});
            ASSERT_GT(code, 0);
            const graphic* g = device()->get_graphic_slot(0, code)->graphic;
            const picture p = model_text("Wq@", "--font 10x20");
            ASSERT_EQ(g->width, p.width);
            ASSERT_EQ(g->height, p.height);
            const uint32_t ink = colors_at(depth).ink;
            int32_t wrong = 0;
            for (int32_t y = 0; y < p.height; ++y)
                for (int32_t x = 0; x < p.width; ++x)
                    wrong += pixel(g, x, y) != (p.index[(size_t)y * p.width + x] == 15 ? ink : 0u);
            EXPECT_EQ(wrong, 0) << depth;
            // The font is unloaded each pass, so every depth loads its own font at the new depth.
            host_call("unload_fnt", {font});
        }
    }
}

} // namespace
