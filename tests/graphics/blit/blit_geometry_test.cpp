// Corner transforms, the transformed box and the vertex order.
#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/blit/blit_geometry.h"
#include "support/test_graphic.h"

namespace {

TEST(BlitGeometry, ScaledCornersOfASpriteWithTheDefaultCentre)
{
    test_graphic g(4, 4, 8);
    const corner_set c = scaled_corners(&g.g, 100, 50, 200, 100, 0);
    EXPECT_FLOAT_EQ(c.corner[0].x, 96);
    EXPECT_FLOAT_EQ(c.corner[3].x, 103);
    EXPECT_FLOAT_EQ(c.corner[0].y, 48);
    EXPECT_FLOAT_EQ(c.corner[3].y, 51);
    EXPECT_FLOAT_EQ(c.corner[1].x, 103); // top-right
    EXPECT_FLOAT_EQ(c.corner[2].y, 51);  // bottom-left
    region_record box;
    transformed_box(&box, &g.g, 100, 50, 200, 100, 0, 0);
    EXPECT_EQ(box.x0, 96);
    EXPECT_EQ(box.x1, 103);
    EXPECT_EQ(box.y0, 48);
    EXPECT_EQ(box.y1, 51);
}

// A centre left at the default mirrors to width - default; a point mirrors
// to width - 1 - point.
TEST(BlitGeometry, MirroredCentres)
{
    test_graphic g(4, 4, 8);
    corner_set c = scaled_corners(&g.g, 100, 50, 100, 100, 1);
    EXPECT_FLOAT_EQ(c.corner[0].x, 98); // cx stays 2
    g.point0 = {1, 1};
    c = scaled_corners(&g.g, 100, 50, 100, 100, 3);
    EXPECT_FLOAT_EQ(c.corner[0].x, 98); // cx = 4 - 1 - 1
    EXPECT_FLOAT_EQ(c.corner[0].y, 48);

    g.point0 = {-1, -1}; // rotating default 1.5 mirrors to 2.5
    c = rotated_corners(&g.g, 0, 0, 0, 1);
    EXPECT_FLOAT_EQ(c.corner[0].x, -2.5f);
    EXPECT_FLOAT_EQ(c.corner[1].x, 1.5f);
    g.point0 = {0x12340005, static_cast<int32_t>(0xFFFF0002u)}; // only the low 16 bits decide "undefined"
    c = scaled_corners(&g.g, 0, 0, 100, 100, 0);
    EXPECT_FLOAT_EQ(c.corner[0].x, static_cast<float>(-0x12340005));
    g.point0 = {0x0000FFFF, 0};
    c = scaled_corners(&g.g, 0, 0, 100, 100, 0);
    EXPECT_FLOAT_EQ(c.corner[0].x, -2); // low half -1: the default
}

TEST(BlitGeometry, CentreOverrideServesOneComputation)
{
    test_graphic g(4, 4, 8);
    g.point0 = {0, 0};
    g.g.centre_override = 1;
    g.g.centre_override_x = 3;
    g.g.centre_override_y = 3;
    EXPECT_FLOAT_EQ(scaled_corners(&g.g, 10, 10, 100, 100, 0).corner[0].x, 7);
    EXPECT_EQ(g.g.centre_override, 0);
    EXPECT_FLOAT_EQ(scaled_corners(&g.g, 10, 10, 100, 100, 0).corner[0].x, 10);
}

TEST(BlitGeometry, QuarterTurnPointsTheRightSideUp)
{
    test_graphic g(2, 1, 8);
    g.point0 = {0, 0};
    // Right corners sit at offset (2, 0) from the centre; a quarter turn
    // takes them to (0, -2).
    const corner_set c = rotated_corners(&g.g, 10, 10, 90000, 0);
    EXPECT_NEAR(c.corner[1].x, 10, 1e-5);
    EXPECT_NEAR(c.corner[1].y, 8, 1e-5);
    const corner_set s = rotated_scaled_corners(&g.g, 10, 10, 200, 100, 90000, 0);
    EXPECT_NEAR(s.corner[1].y, 10 - 2 * 1.5, 1e-5); // sx * (width - 0.5 - cx)
}

TEST(BlitGeometry, BoxTruncatesTowardZeroAndStaysInRange)
{
    test_graphic g(4, 4, 8);
    g.point0 = {0, 0};
    region_record box;
    // Size 10%: corners at x - 0 and x + 0.4 - 1 = x - 0.6.
    transformed_box(&box, &g.g, 0, 0, 10, 10, 0, 0);
    EXPECT_EQ(box.x0, 0); // -0.6 truncates to 0
    EXPECT_EQ(box.x1, 0);
    transformed_box(&box, &g.g, 3, 0, 110, 100, 0, 0); // right = 3 + 4.4 - 1 = 6.4
    EXPECT_EQ(box.x1, 6);
    // Corners beyond the int32 range are held at its ends.
    transformed_box(&box, &g.g, 2147483000, 0, INT32_MAX, 100, 0, 0);
    EXPECT_EQ(box.x1, INT32_MAX);
    g.point0 = {3, 0};
    transformed_box(&box, &g.g, -2147483000, 0, INT32_MAX, 100, 0, 0);
    EXPECT_EQ(box.x0, INT32_MIN);
}

TEST(BlitGeometry, VerticesSortTopFirstThenLeft)
{
    vertex_point v[] = {{4, 3}, {2, 3}, {5, 1}, {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}};
    std::sort(std::begin(v), std::end(v),
              [](const vertex_point& a, const vertex_point& b) { return compare_vertices(a, b) < 0; });
    EXPECT_EQ(v[0].x, INT32_MAX);
    EXPECT_EQ(v[1].x, 5);
    EXPECT_EQ(v[2].x, 2);
    EXPECT_EQ(v[3].x, 4);
    EXPECT_EQ(v[4].x, INT32_MIN);
    EXPECT_EQ(compare_vertices({1, 1}, {1, 1}), 0);
}

TEST(BlitGeometry, UnscaledCentre)
{
    test_graphic g(10, 7, 8);
    int32_t cx, cy;
    unscaled_centre(&g.g, 0, &cx, &cy);
    EXPECT_EQ(cx, 5);
    EXPECT_EQ(cy, 3);
    unscaled_centre(&g.g, 3, &cx, &cy);
    EXPECT_EQ(cx, 4);
    EXPECT_EQ(cy, 3);
}

} // namespace
