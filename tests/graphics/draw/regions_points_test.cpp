// Regions, control points, graphic facts and out_region.
#include "draw_host.h"

namespace {

class RegionsPoints : public DrawHost {
protected:
    // Translates the selector name with constant() before calling region_info, so tests read
    // fields by name and not by number.
    int32_t info(int32_t region, const char* selector)
    {
        return host_call("region_info", {region, constant(selector)});
    }
};

TEST_F(RegionsPoints, DefineClipsToTheScreenAndCounts)
{
    start(8, 320, 200);
    // Clipping to the 320x200 screen: x -10 with width 50 gives x0 0 and x1 -10+50-1 = 39, and y
    // 20 with height 30 gives y1 49.
    EXPECT_EQ(host_call("define_region", {5, -10, 20, 50, 30}), 1);
    EXPECT_EQ(info(5, "rgn_x0"), 0);
    EXPECT_EQ(info(5, "rgn_x1"), 39);
    EXPECT_EQ(info(5, "rgn_y1"), 49);
    EXPECT_EQ(host_call("graphiclib_info", {6}), 1);
    // x 300 with width 100 would end at 399, so it is clipped to the last column, 319.
    EXPECT_EQ(host_call("define_region", {5, 300, 0, 100, 10}), 1);
    EXPECT_EQ(info(5, "rgn_x1"), 319);
    EXPECT_EQ(host_call("graphiclib_info", {6}), 1);
    // The clipped width is reported: 319 - 400 + 1 = -80, at argument position 4, the width.
    EXPECT_EQ(host_call("define_region", {5, 400, 0, 10, 10}), MIN_INT);
    EXPECT_EQ(take_error(), "120 DEFINE_REGION 4 -80");
    // The same clipped width is 319 - 2147483000 + 1 = -2147482680, and x + width is never formed
    // in 32 bits.
    EXPECT_EQ(host_call("define_region", {5, 2147483000, 0, 2000, 10}), MIN_INT); // no overflow on x + width
    EXPECT_EQ(take_error(), "120 DEFINE_REGION 4 -2147482680");
    // Region numbers above the table's limit fail with 108 at position 1.
    EXPECT_EQ(host_call("define_region", {65537, 0, 0, 1, 1}), MIN_INT);
    EXPECT_EQ(take_error(), "108 DEFINE_REGION 1 65537");

    // Defining region 40 grows the table to 41 entries, 0 through 40.
    EXPECT_EQ(host_call("define_region", {40, 0, 0, 10, 10}), 1);
    EXPECT_EQ(device()->count_regions(), 41);
    // Region 39 lies inside the grown table but was never defined, and reads as undefined, width 1
    // and x0 -1.
    EXPECT_EQ(info(39, "rgn_defined"), 0);
    EXPECT_EQ(info(39, "rgn_width"), 1);
    EXPECT_EQ(info(39, "rgn_x0"), -1);
    // Past the table and with the raw selector 8, lookups give MIN_INT, and neither logs an error,
    // as the empty error text shows.
    EXPECT_EQ(info(41, "rgn_x0"), MIN_INT);
    EXPECT_EQ(host_call("region_info", {40, 8}), MIN_INT);
    EXPECT_EQ(take_error(), "");

    // Region 0 cannot be undefined. A never-defined region gives 0, one past the table MIN_INT,
    // and a defined one 1.
    EXPECT_EQ(host_call("undefine_region", {0}), MIN_INT);
    EXPECT_EQ(take_error(), "108 UNDEFINE_REGION 1 0");
    EXPECT_EQ(host_call("undefine_region", {39}), 0);
    EXPECT_EQ(host_call("undefine_region", {41}), MIN_INT);
    EXPECT_EQ(host_call("undefine_region", {40}), 1);
    EXPECT_EQ(host_call("graphiclib_info", {6}), 1);
}

TEST_F(RegionsPoints, ControlPoints)
{
    start(8);
    // A 10 by 8 graphic, so y clamps to 7 and point 0 falls back to x 10 / 2 = 5.
    const int32_t code = new_map(10, 8);
    const int32_t xy = cells(2);
    graphic* g = graphic_at(0, code);
    g->point_count = 0; // as a graphic fresh from a file without points
    // Point 0 exists even with no stored points, and g_points already counts it as 1.
    EXPECT_EQ(host_call("point_exists", {0, code, 0}), 1);
    EXPECT_EQ(host_call("graphic_info", {0, code, constant("g_points")}), 1);
    // The new point takes index 1, the first free one, and the count grows to 2.
    EXPECT_EQ(host_call("new_point", {0, code, 3, 40}), 1);
    EXPECT_EQ(g->point_count, 2);
    EXPECT_EQ(host_call("get_point", {0, code, 1, xy, xy + 1}), 1);
    EXPECT_EQ(cell(xy), 3);
    EXPECT_EQ(cell(xy, 1), 7); // clamped into the graphic
    // With no stored point 0, its position is the graphic's centre: x 10 / 2 = 5.
    EXPECT_EQ(host_call("get_point", {0, code, 0, xy, xy + 1}), 1);
    EXPECT_EQ(cell(xy), 5);
    // Deleting the last point trims the count to 0, not 1.
    EXPECT_EQ(host_call("delete_point", {0, code, 1}), 1);
    EXPECT_EQ(g->point_count, 0);

    // Setting point 5 grows the count to 6. Points 1 to 4 stay unset, so point_exists gives 0 for
    // them, and MIN_INT at 6 or above.
    EXPECT_EQ(host_call("set_point", {0, code, 5, 1, 1}), 1);
    EXPECT_EQ(g->point_count, 6);
    EXPECT_EQ(host_call("point_exists", {0, code, 3}), 0);
    EXPECT_EQ(host_call("point_exists", {0, code, 6}), MIN_INT);
    EXPECT_EQ(host_call("set_point", {0, code, 2, 1, 1}), 1);
    // Point 5 is still set, so deleting point 2 leaves the count at 6.
    EXPECT_EQ(host_call("delete_point", {0, code, 2}), 1);
    EXPECT_EQ(g->point_count, 6);
    // Deleting a point that is already gone fails but logs nothing.
    EXPECT_EQ(host_call("delete_point", {0, code, 2}), MIN_INT);
    EXPECT_EQ(take_error(), "");
    // Index 1000 and point 0 both fail with 133 at position 3. Selector 6 fails with 138, also for
    // the missing graphic 900.
    EXPECT_EQ(host_call("set_point", {0, code, 1000, 1, 1}), MIN_INT);
    EXPECT_EQ(host_call("delete_point", {0, code, 0}), MIN_INT);
    EXPECT_EQ(host_call("graphic_info", {0, code, 6}), MIN_INT);
    EXPECT_EQ(host_call("graphic_info", {0, 900, 6}), MIN_INT);
    EXPECT_EQ(take_error(), "133 SET_POINT 3 1000; 133 DELETE_POINT 3 0; 138 GRAPHIC_INFO 3 6; 138 GRAPHIC_INFO 3 6");
    // A centre x of -4 reads back as 0, and the width is not changed.
    EXPECT_EQ(host_call("set_center", {0, code, -4, 2}), 1);
    EXPECT_EQ(host_call("graphic_info", {0, code, constant("g_x_center")}), 0);
    EXPECT_EQ(host_call("graphic_info", {0, code, constant("g_width")}), 10);
    EXPECT_EQ(host_call("graphic_exists", {0, code}), 1);
    EXPECT_EQ(host_call("graphic_exists", {0, 900}), 0);
}

TEST_F(RegionsPoints, RealPointsFollowMirrorSizeAndAngle)
{
    start(8);
    const int32_t code = new_map(21, 21); // centre (10, 10)
    // Point 1 is 3 right of the centre, and point 2 is 10 right.
    host_call("set_point", {0, code, 1, 13, 10});
    host_call("set_point", {0, code, 2, 20, 10});
    const int32_t p = host_new_process(host_ctx()->data_size + 1);
    // get_real_point reads graph, x, y, flags, angle and size from the current process.
    host_set_current(p);
    host_set_local(p, "graph", code);
    host_set_local(p, "x", 100);
    host_set_local(p, "y", 50);
    const int32_t xy = cells(2);
    const struct {
        int32_t point, flags, angle, size;
        int32_t x, y;
    } cases[] = {
        // clang-format off
        {0, 0, 0, 100, 100, 50},
        {1, 1, 0, 100, 96, 50}, // mirrored: 3 right becomes 4 left
        {2, 0, 90000, 100, 100, 40}, // 10 right turned up
        {2, 0, 0, 50, 105, 50},
        // clang-format on
    };
    // Point 0 is the process's own x, y. At size 50, point 2's 10-pixel offset halves to 5, giving
    // x 105.
    for (const auto& c : cases) {
        host_set_local(p, "flags", c.flags);
        host_set_local(p, "angle", c.angle);
        host_set_local(p, "size", c.size);
        EXPECT_EQ(host_call("get_real_point", {c.point, xy, xy + 1}), 1);
        EXPECT_EQ(cell(xy), c.x) << c.point;
        EXPECT_EQ(cell(xy, 1), c.y) << c.point;
    }
    // An unset point fails with 133 at position 1. An unknown graph fails with 121 at position 0,
    // with the graph code as the value.
    EXPECT_EQ(host_call("get_real_point", {3, xy, xy + 1}), MIN_INT);
    host_set_local(p, "graph", 900);
    EXPECT_EQ(host_call("get_real_point", {0, xy, xy + 1}), MIN_INT);
    EXPECT_EQ(take_error(), "133 GET_REAL_POINT 1 3; 121 GET_REAL_POINT 0 900");
}

TEST_F(RegionsPoints, OutRegionTakesTheBoxOnePixelLarger)
{
    start(8);
    const int32_t code = new_map(32, 32);
    const int32_t p = host_new_process(host_ctx()->data_size + 1);
    host_set_local(p, "graph", code);
    host_set_local(p, "y", 20);
    // A 32-wide graphic at x -40 lies wholly left of the screen, so it is outside region 0.
    host_set_local(p, "x", -40);
    EXPECT_EQ(host_call("out_region", {p, 0}), 1);
    // The centre is at width / 2 = 16, so the graphic spans x -32 to -1. Grown by one pixel it
    // touches column 0 and counts as inside.
    host_set_local(p, "x", -16);
    EXPECT_EQ(host_call("out_region", {p, 0}), 0);
    // An undefined region gives 0 with no error. A number out of range gives 0 and logs 108 at
    // position 2.
    EXPECT_EQ(host_call("out_region", {p, 5}), 0); // undefined
    EXPECT_EQ(host_call("out_region", {p, 70000}), 0);
    EXPECT_EQ(take_error(), "108 OUT_REGION 2 70000");
    EXPECT_EQ(host_call("out_region", {p + 1, 0}), 0); // no process block there
    // With ctype 2 the call fails with 137, reporting the process id at position 1.
    host_set_local(p, "ctype", 2);
    EXPECT_EQ(host_call("out_region", {p, 0}), 0);
    EXPECT_EQ(take_error(), "137 OUT_REGION 1 " + std::to_string(p));
    host_set_local(p, "ctype", 0);

    // An xgraph table of 4 codes at angle 100000 takes the second; its
    // negative code mirrors, written to flags, and angle stays.
    const int32_t table = cells(5);
    *host_mem(table) = 4;
    *host_mem(table + 1) = 900;
    *host_mem(table + 2) = -code;
    // The table's first cell holds the count of codes, and the codes follow from the next cell.
    host_set_local(p, "xgraph", table);
    host_set_local(p, "angle", 100000);
    host_set_local(p, "flags", 0x104);
    EXPECT_EQ(host_call("out_region", {p, 0}), 0);
    EXPECT_EQ(take_error(), "");
    // 0x104 becomes 5: bit 0 is set for the mirror and 0x100 is cleared. graph takes the positive
    // code.
    EXPECT_EQ(host_local(p, "flags"), 5);
    EXPECT_EQ(host_local(p, "angle"), 100000);
    EXPECT_EQ(host_local(p, "graph"), code);
}

} // namespace
