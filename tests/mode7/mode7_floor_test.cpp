// The floor: a float model of the perspective written here from the
// geometry (eye behind the camera, rows below the horizon, a lens of
// W * focus / 320) agrees with the drawn texels within one texel; the rows
// the floor must not touch, the color and the external graph beyond the
// plane, and the camera's angle and liveness.
#include <math.h>

#include <random>

#include "mode7_host.h"

namespace {

constexpr uint32_t PLANE_TAG = 0x01000000, EXTERNAL_TAG = 0x02000000, COLOR_TAG = 0x03000000;

uint32_t tagged(uint32_t tag, int32_t x, int32_t y)
{
    return tag | (uint32_t)x | (uint32_t)y << 12;
}

struct camera_setup {
    int32_t x, y, angle, distance, height, horizon, focus;
};

// Where the eye's ray through window pixel (c, r) meets the plane, in plane
// pixels; false for a row the floor leaves alone.
bool model_texel(const camera_setup& s, int32_t W, int32_t c, int32_t r, double* px, double* py)
{
    const double d = s.horizon - r - 1.0;
    const double hh = s.height * 16384.0;
    if (!(hh > 0 && d < 0))
        return false;
    const double a = s.angle / 360000.0 * 2 * M_PI;
    const double ex = s.x - cos(a) * s.distance, ey = s.y + sin(a) * s.distance; // the eye, y downward
    const double forward = -hh / d / 65536.0; // plane pixels per window column, along the view
    const double lens = (double)(W * s.focus / 320);
    const double across = (c - (W >> 1)); // columns from the centre
    // Forward along the angle (x right, y up on the plane), sideways to the right of it.
    const double fx = cos(a), fy = sin(a);
    const double u = ex + forward * (lens * fx + across * fy);
    const double v_up = -ey + forward * (lens * fy - across * fx);
    *px = u;
    *py = -v_up;
    return true;
}

class Mode7Floor : public Mode7Host {
protected:
    int32_t plane = 0;

    void SetUp() override
    {
        Mode7Host::SetUp();
        use_depth(32);
    }

    void start_full_window(int32_t plane_w, int32_t plane_h, int32_t external = 0)
    {
        plane = make_graph(plane_w, plane_h, [](int32_t x, int32_t y) { return tagged(PLANE_TAG, x, y); });
        set_region(1, 0, 0, SCREEN_W - 1, SCREEN_H - 1);
        ASSERT_EQ(start(0, plane, external, 1, 0), 0);
    }

    int32_t place(const camera_setup& s)
    {
        const int32_t cam = camera(s.x, s.y, s.angle);
        member(0, "camera") = cam;
        member(0, "distance") = s.distance;
        member(0, "height") = s.height;
        member(0, "horizon") = s.horizon;
        member(0, "focus") = s.focus;
        member(0, "color") = (int32_t)COLOR_TAG;
        return cam;
    }

    void draw_once()
    {
        paint_screen(0);
        host_ctx()->services->skip_drawing = 0;
        host_run_frames(1);
        paint_screen(0);
        draw_list_zero();
    }
};

TEST_F(Mode7Floor, DrawnTexelsAgreeWithTheFloatModelWithinOneTexel)
{
    start_full_window(600, 600);
    std::mt19937 rng(1234);
    int32_t compared = 0;
    for (int32_t round = 0; round < 12; ++round) {
        const camera_setup s = {200 + (int32_t)(rng() % 200), 200 + (int32_t)(rng() % 200), (int32_t)(rng() % 360000),
                                (int32_t)(rng() % 100),       8 + (int32_t)(rng() % 56),    (int32_t)(rng() % 40),
                                128 + (int32_t)(rng() % 384)};
        place(s);
        draw_once();
        for (int32_t k = 0; k < 300; ++k) {
            const int32_t c = (int32_t)(rng() % SCREEN_W), r = (int32_t)(rng() % SCREEN_H);
            double mx, my;
            const uint32_t got = screen_at(c, r);
            if (!model_texel(s, SCREEN_W, c, r, &mx, &my)) {
                ASSERT_EQ(got, 0u) << "row " << r << " lies above the horizon " << s.horizon;
                continue;
            }
            if (mx < 2 || my < 2 || mx > 597 || my > 597)
                continue; // near the plane's edge either side may be right
            SCOPED_TRACE("round " + std::to_string(round) + " pixel " + std::to_string(c) + "," + std::to_string(r));
            ASSERT_EQ(got & 0xFF000000u, PLANE_TAG);
            EXPECT_LE(fabs((double)(got & 0xFFF) - floor(mx)), 1.0);
            EXPECT_LE(fabs((double)(got >> 12 & 0xFFF) - floor(my)), 1.0);
            ++compared;
        }
    }
    EXPECT_GT(compared, 1000) << "the random cameras looked at the plane";
}

TEST_F(Mode7Floor, BeyondThePlaneTheExternalGraphRepeatsOrTheColorShows)
{
    const int32_t external = make_graph(8, 4, [](int32_t x, int32_t y) { return tagged(EXTERNAL_TAG, x, y); });
    const int32_t not_power_of_two =
        make_graph(64, 100, [](int32_t x, int32_t y) { return tagged(EXTERNAL_TAG, x, y); });
    for (const int32_t ext : {external, not_power_of_two}) {
        SCOPED_TRACE(ext == external ? "8x4 external" : "64x100 external (dropped)");
        start_full_window(20, 20, ext);
        const camera_setup s = {10, 10, 30000, 40, 32, 10, 256};
        place(s);
        draw_once();
        int32_t outside = 0;
        for (int32_t r = 10; r < SCREEN_H; r += 3)
            for (int32_t c = 0; c < SCREEN_W; c += 3) {
                double mx, my;
                ASSERT_TRUE(model_texel(s, SCREEN_W, c, r, &mx, &my));
                if (mx > -1 && my > -1 && mx < 21 && my < 21)
                    continue;
                ++outside;
                const uint32_t got = screen_at(c, r);
                if (ext != external) {
                    ASSERT_EQ(got, COLOR_TAG) << c << "," << r;
                    continue;
                }
                ASSERT_EQ(got & 0xFF000000u, EXTERNAL_TAG) << c << "," << r;
                const int32_t gx = (int32_t)(got & 0xFFF), gy = (int32_t)(got >> 12 & 0xFFF);
                const int32_t fx = (int32_t)floor(mx), fy = (int32_t)floor(my);
                EXPECT_TRUE(gx == (fx & 7) || gx == ((fx - 1) & 7) || gx == ((fx + 1) & 7)) << c << "," << r;
                EXPECT_TRUE(gy == (fy & 3) || gy == ((fy - 1) & 3) || gy == ((fy + 1) & 3)) << c << "," << r;
            }
        EXPECT_GT(outside, 100);
        ASSERT_EQ(host_call("stop_mode7", {0}), 1);
    }
}

TEST_F(Mode7Floor, OnlyTheRowsOnTheFloorSideOfTheHorizonAreWritten)
{
    set_region(2, 10, 20, 69, 59); // 60 x 40 at (10, 20)
    plane = make_graph(64, 64, [](int32_t x, int32_t y) { return tagged(PLANE_TAG, x, y); });
    ASSERT_EQ(start(0, plane, 0, 2, 15), 0);
    place({32, 32, 90000, 20, 24, 15, 256});
    const uint32_t untouched = 0x7F7F7F7F;
    const struct {
        int32_t height, first_row, last_row; // window rows written
    } cases[] = {
        // clang-format off
        {24, 15, 39},   // from the horizon down
        {-24, 0, 13},   // an eye below the plane: rows 0 to horizon - 2
        {0, 40, 39},    // no floor at all
        {262144, 40, 39}, // 262144 x 16384 wraps to 0 in 32 bits
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("height " + std::to_string(c.height));
        member(0, "height") = c.height;
        member(0, "horizon") = 15;
        host_run_frames(1);
        paint_screen(untouched);
        draw_list_zero();
        for (int32_t y = 0; y < SCREEN_H; ++y)
            for (int32_t x = 0; x < SCREEN_W; ++x) {
                const bool inside = x >= 10 && x <= 69 && y >= 20 && y <= 59;
                const bool written = inside && y - 20 >= c.first_row && y - 20 <= c.last_row;
                ASSERT_EQ(screen_at(x, y) != untouched, written) << x << "," << y;
            }
    }
}

TEST_F(Mode7Floor, TheCameraAngleIsBroughtIntoOneTurnAndAFullTurnDrawsAsNone)
{
    start_full_window(128, 128);
    const int32_t cam = place({64, 64, 0, 30, 32, 20, 256});
    draw_once();
    const std::vector<uint8_t> at_zero(
        (const uint8_t*)device()->screen_graphic->pixels,
        (const uint8_t*)device()->screen_graphic->pixels + device()->screen_graphic->byte_size);
    const struct {
        int32_t given, kept;
    } cases[] = {{360000, 360000}, {-1, 359999}, {720000, 360000}, {720001, 1}, {-360000, 0}, {-720001, 359999}};
    for (const auto& c : cases) {
        host_set_local(cam, "angle", c.given);
        draw_once();
        EXPECT_EQ(host_local(cam, "angle"), c.kept) << c.given;
    }
    host_set_local(cam, "angle", 360000);
    draw_once();
    EXPECT_EQ(memcmp(at_zero.data(), device()->screen_graphic->pixels, at_zero.size()), 0);
}

TEST_F(Mode7Floor, NothingIsDrawnWithoutALiveCamera)
{
    start_full_window(128, 128);
    const int32_t cam = place({64, 64, 0, 30, 32, 20, 256});
    const process_table* t = host_ctx()->processes;
    for (const int32_t id : {0, cam + 1, t->last_id + t->id_step, -cam, INT32_MAX}) {
        member(0, "camera") = id;
        host_run_frames(1);
        paint_screen(0);
        ASSERT_TRUE(device()->select_blit_list(0));
        ASSERT_EQ(device()->count_blit_entries(), 1) << "the window is submitted";
        blit_entry* e = &device()->get_blit_list()->entries[0];
        EXPECT_EQ(ops()->draw_mode7_window(device()->screen_graphic, e), 1) << "the graphs resolve";
        for (int32_t y = 0; y < SCREEN_H; y += 5)
            for (int32_t x = 0; x < SCREEN_W; x += 5)
                ASSERT_EQ(screen_at(x, y), 0u) << "camera " << id;
    }
}

TEST_F(Mode7Floor, AGraphThatNoLongerResolvesOrFitsIsNotDrawn)
{
    start_full_window(128, 128);
    place({64, 64, 0, 30, 32, 20, 256});
    host_run_frames(1);
    ASSERT_TRUE(device()->select_blit_list(0));
    blit_entry e = device()->get_blit_list()->entries[0];
    // A graph whose depth is no longer the screen's (as after a depth change)
    // is not read with the screen's pixel size.
    graph_of(plane)->depth = 8;
    paint_screen(0);
    EXPECT_EQ(ops()->draw_mode7_window(device()->screen_graphic, &e), 0);
    EXPECT_EQ(screen_at(64, 90), 0u);
    graph_of(plane)->depth = 32;
    EXPECT_EQ(ops()->draw_mode7_window(device()->screen_graphic, &e), 1);
    EXPECT_NE(screen_at(64, 90), 0u);
    // Unloaded: nothing to draw.
    host_call("unload_map", {plane});
    EXPECT_EQ(ops()->draw_mode7_window(device()->screen_graphic, &e), 0);
    e.owner = 10;
    EXPECT_EQ(ops()->draw_mode7_window(device()->screen_graphic, &e), 0);
}

} // namespace
