// The growable tables of the module: regions and persistent drawings.
#include "core_fixture.h"
#include "graphics/draw/drawings.h"
#include "graphics/resources/regions.h"

namespace {

using ListGrowth = GraphicsCore;

// The fixture starts with 32 region slots. Slot 0 is the screen and is marked in region_defined,
// yet regions_defined still counts zero. Slots 1 to 31 carry the empty marker x0 = -1, y1 = -1.
TEST_F(ListGrowth, RegionTableStartsWithTheScreenOnly)
{
    EXPECT_EQ(count_regions(), 32);
    EXPECT_EQ(device_table.region_table, region_table);
    EXPECT_EQ(region_defined[0], 1);
    EXPECT_EQ(regions_defined, 0);
    for (int32_t i = 1; i < 32; ++i) {
        EXPECT_EQ(region_table[i].x0, -1);
        EXPECT_EQ(region_table[i].y1, -1);
        EXPECT_EQ(region_defined[i], 0);
    }
}

// Capacity grows to at least region + 1 and to at least four more than before. From 32, region 36
// gives 37. Region 41 on a capacity of 41 gives 45, not 42. Slot 5 is filled beforehand to show
// that records are carried across every reallocation.
TEST_F(ListGrowth, RegionTableGrowsToTheRequestedRegion)
{
    region_table[5] = {1, 2, 3, 4};
    region_defined[5] = 1;
    const struct {
        int32_t region, capacity;
    } steps[] = {{36, 37}, {40, 41}, {41, 45}, {65536, 65537}};
    for (const auto& s : steps) {
        ASSERT_EQ(grow_region_table(s.region), 1) << s.region;
        EXPECT_EQ(count_regions(), s.capacity);
        // Growth may move the table, so device_table.region_table has to be refreshed each time.
        // Otherwise users of the device table would keep a stale pointer.
        EXPECT_EQ(device_table.region_table, region_table) << "the published pointer follows the table";
        EXPECT_EQ(region_table[s.capacity - 1].x0, -1);
        EXPECT_EQ(region_defined[s.capacity - 1], 0);
    }
    EXPECT_EQ(region_table[5].y1, 4) << "records survive growth";
    EXPECT_EQ(region_defined[5], 1);
    EXPECT_EQ(region_table[0].x1, 319);
    EXPECT_EQ(grow_region_table(70000), 0) << "65537 regions at most";
}

// The persistent drawing list opens with 16 entries and grows by 16. Existing entries are kept,
// for example entry 15's type 3. New entries start unused.
TEST_F(ListGrowth, DrawingListGrowsBySixteen)
{
    EXPECT_EQ(drawing_capacity, 16);
    EXPECT_EQ(drawing_frame_z, -255);
    drawing_list[15].in_use = 1;
    drawing_list[15].type = 3;
    EXPECT_EQ(grow_drawing_list(), 1);
    EXPECT_EQ(drawing_capacity, 32);
    EXPECT_EQ(drawing_list[15].type, 3);
    EXPECT_EQ(drawing_list[31].in_use, 0);
}

} // namespace
