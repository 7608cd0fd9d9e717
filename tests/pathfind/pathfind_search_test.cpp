// path_find, path_free and path_line on small wall maps: the cases a game
// meets (own cell, walled targets, corners, room for points) in both modes,
// at every map depth.
#include <string>
#include <vector>

#include "pathfind_host.h"

namespace {

class PathfindSearch : public PathfindHost {};

const int32_t GREEDY = 0, COST = 1;

TEST_F(PathfindSearch, CallerInTheTargetCellGetsTheTargetAlone)
{
    const int32_t map = map_from({"...", "...", "..."});
    place_caller(5, 5);
    for (int32_t mode : {GREEDY, COST}) {
        EXPECT_EQ(find(mode, map, 4, 6, 7, 2).second, (point_list{{6, 7}})) << mode;
        EXPECT_EQ(find(mode, map, 4, 6, 7, 1).first, 0) << mode;
        EXPECT_EQ(find(mode, map, 4, 5, 5, 8).second, (point_list{{5, 5}})) << mode;
    }
}

TEST_F(PathfindSearch, OpenGroundNeedsNoTurningPoint)
{
    const int32_t map = blank_map(20, 20);
    place_caller(3, 3);
    for (int32_t mode : {GREEDY, COST}) {
        for (int32_t s : {1, 8}) {
            const int32_t tx = 19 * s, ty = 17 * s + s / 2;
            EXPECT_EQ(find(mode, map, s, tx, ty).second, (point_list{{tx, ty}})) << mode << " " << s;
        }
    }
}

// A wall target cell gives way to its first free neighbour, tried from the
// caller's side; the edge point of that neighbour nearest the target is the
// last point.
TEST_F(PathfindSearch, WallTargetMovesToTheNearEdgeOfAFreeNeighbour)
{
    const int32_t map = map_from({
        ".....",
        "...#.",
        ".....",
        "..###",
        "..###",
        "..###",
    });
    struct {
        int32_t caller_x, caller_y, target_x, target_y;
        point_list expected;
    } cases[] = {
        // clang-format off
        {5, 5, 35, 15, {{29, 15}}},     // caller left of and above: left first
        {5, 25, 35, 15, {{29, 15}}},    // left and below: left first
        {45, 5, 35, 15, {{40, 15}}},    // right and above: right first
        {45, 25, 39, 19, {{40, 15}}},   // right and below: right first
        {35, 5, 35, 15, {{45, 5}, {40, 15}}},   // same column counts as not left; the wall
                                                // is in the way, so the way turns once
        {5, 15, 35, 15, {{29, 15}}},    // same row counts as not above
        {5, 5, 35, 45, {}},             // a wall whose four neighbours are walls
        {5, 5, 34, 45, {}},
        // clang-format on
    };
    for (int32_t mode : {GREEDY, COST}) {
        for (const auto& c : cases) {
            place_caller(c.caller_x, c.caller_y);
            auto [result, points] = find(mode, map, 10, c.target_x, c.target_y);
            EXPECT_EQ(result, (int32_t)c.expected.size()) << c.caller_x << "," << c.caller_y;
            EXPECT_EQ(points, c.expected) << c.caller_x << "," << c.caller_y;
        }
    }
}

TEST_F(PathfindSearch, EnclosedTargetsAndCornerGapsGiveNoPath)
{
    const int32_t enclosed = map_from({
        ".....",
        "..#..",
        ".#.#.",
        "..#..",
    });
    // The only way through is a diagonal between two walls that touch.
    const int32_t gap = map_from({
        "..#..",
        "..#..",
        "...#.",
        "...#.",
    });
    place_caller(0, 0);
    for (int32_t mode : {GREEDY, COST}) {
        EXPECT_EQ(find(mode, enclosed, 1, 2, 2).first, 0) << mode;
        EXPECT_EQ(find(mode, gap, 1, 4, 0).first, 0) << mode;
        EXPECT_EQ(find(mode, gap, 1, 4, 3).first, 0) << mode;
        EXPECT_EQ(find(mode, gap, 1, 2, 3).first, 1) << mode;
    }
    EXPECT_EQ(find(GREEDY, enclosed, 1, 5, 0).first, 0); // outside the world
    place_caller(-1, 0);
    EXPECT_EQ(find(GREEDY, enclosed, 1, 2, 0).first, 0);
}

// Around one corner: the centre of the last cell, walking back from the
// target, from which the target is still in sight, then the target.
TEST_F(PathfindSearch, OneCornerGivesTwoPoints)
{
    const int32_t map = map_from({
        "..........",
        "..........",
        "..........",
        "#######...",
        "#######...",
        "#######...",
    });
    struct {
        int32_t from_x, from_y, to_x, to_y;
    } legs[] = {{85, 55, 5, 5}, {5, 5, 85, 55}};
    for (int32_t mode : {GREEDY, COST}) {
        for (const auto& leg : legs) {
            place_caller(leg.from_x, leg.from_y);
            auto [result, points] = find(mode, map, 10, leg.to_x, leg.to_y);
            ASSERT_EQ(result, 2) << mode;
            EXPECT_EQ(points[1], std::make_pair(leg.to_x, leg.to_y)) << mode;
            const auto [x, y] = points[0];
            EXPECT_EQ(x % 10, 5);
            EXPECT_EQ(y % 10, 5);
            EXPECT_EQ(host_call("path_line", {0, map, 10, x, y}), 1) << mode;
            place_caller(x, y);
            EXPECT_EQ(host_call("path_line", {0, map, 10, leg.to_x, leg.to_y}), 1) << mode;
        }
    }
}

TEST_F(PathfindSearch, TooManyTurningPointsForTheArrayGiveNothing)
{
    const int32_t map = map_from({
        "...#...",
        ".#.#.#.",
        ".#.#.#.",
        ".#...#.",
    });
    place_caller(0, 3);
    for (int32_t mode : {GREEDY, COST}) {
        auto [result, points] = find(mode, map, 1, 6, 3, 64);
        ASSERT_GE(result, 4) << mode;
        EXPECT_EQ(points.back(), std::make_pair(6, 3)) << mode;
        EXPECT_EQ(find(mode, map, 1, 6, 3, 2 * result).first, result) << mode;
        EXPECT_EQ(find(mode, map, 1, 6, 3, 2 * result - 1).first, 0) << mode;
        EXPECT_EQ(find(mode, map, 1, 6, 3, 2 * result - 2).first, 0) << mode;
    }
}

// The caller's own cell is free while the search runs, even on a wall, and
// gets its value back afterwards.
TEST_F(PathfindSearch, CallerOnAWallStartsThereAndLeavesTheWall)
{
    const int32_t map = map_from({
        "....",
        ".##.",
        ".##.",
        "....",
    });
    set_cell(graphic_of(map), 1, 1, 5);
    place_caller(1, 1);
    for (int32_t mode : {GREEDY, COST}) {
        auto [result, points] = find(mode, map, 1, 3, 3);
        ASSERT_GE(result, 2) << mode;
        EXPECT_EQ(points.back(), std::make_pair(3, 3)) << mode;
        EXPECT_EQ(cell(graphic_of(map), 1, 1), 5u);
    }
}

// Cells are read at the map's own depth: a wall is any non-zero pixel, even
// one whose low byte is 0, and the screen's depth changes nothing.
TEST_F(PathfindSearch, MapsOfEveryDepthReadTheSameAtEveryScreenDepth)
{
    const std::vector<std::string> rows = {
        // clang-format off
        "......",
        ".####.",
        "....#.",
        "###.#.",
        "......",
        // clang-format on
    };
    struct {
        int32_t depth;
        uint32_t wall;
    } maps[] = {{8, 1}, {8, 255}, {16, 0x0100}, {16, 0x8000}, {32, 0xFF000000u}, {32, 0x00010000}};
    place_caller(0, 24);
    const auto expected = find(COST, map_from(rows), 5, 27, 12);
    ASSERT_GT(expected.first, 1);
    for (int32_t screen : {8, 16, 32}) {
        ASSERT_NE(host_call("set_mode", {320, 200, screen}), MIN_INT);
        ASSERT_EQ(device()->video_info->bpp, screen);
        for (const auto& m : maps) {
            const int32_t map = map_from(rows, m.depth, m.wall);
            EXPECT_EQ(find(COST, map, 5, 27, 12), expected) << screen << " " << m.depth;
            EXPECT_EQ(host_call("path_free", {0, map, 5, 7, 7}), 0) << screen << " " << m.depth;
            EXPECT_EQ(host_call("path_free", {0, map, 5, 2, 2}), 1) << screen << " " << m.depth;
        }
    }
    EXPECT_EQ(take_errors(), "");
}

TEST_F(PathfindSearch, PathFreeTestsTheCellOfAPoint)
{
    const int32_t map = map_from({"..#", "#.."});
    struct {
        int32_t s, x, y, expected;
    } cases[] = {
        // clang-format off
        {1, 0, 0, 1}, {1, 2, 0, 0}, {1, 0, 1, 0}, {1, 2, 1, 1},
        {4, 7, 3, 1}, {4, 8, 3, 0}, {4, 11, 7, 1}, {4, 3, 4, 0},
        {1, -1, 0, 0}, {1, 3, 0, 0}, {1, 0, 2, 0}, {4, 12, 0, 0}, {4, 0, 8, 0},
        {256, 767, 511, 1}, {256, 768, 0, 0},
        // clang-format on
    };
    for (const auto& c : cases)
        EXPECT_EQ(host_call("path_free", {0, map, c.s, c.x, c.y}), c.expected) << c.s << " " << c.x << "," << c.y;
}

TEST_F(PathfindSearch, PathLineTestsEveryCellButTheCallers)
{
    const int32_t map = map_from({
        "#.....",
        "......",
        "...#..",
        "......",
    });
    struct {
        int32_t s, caller_x, caller_y, x, y, expected;
    } cases[] = {
        // clang-format off
        {1, 0, 0, 5, 0, 1},    // from a wall pixel: the caller's own pixel is not tested
        {1, 5, 0, 0, 0, 0},    // towards it: the far end is
        {1, 0, 2, 5, 2, 0},    // straight through a wall
        {1, 5, 2, 0, 2, 0},
        {1, 3, 0, 3, 3, 0},
        {1, 3, 3, 3, 0, 0},
        {1, 0, 1, 5, 1, 1},    // passes above the wall
        {1, 0, 3, 5, 1, 0},    // crosses it
        {1, 4, 1, 4, 3, 1},
        {10, 5, 35, 55, 35, 1},
        {10, 5, 25, 55, 25, 0},
        {10, 55, 0, 0, 39, 1},
        {10, 55, 0, 0, 9, 0},
        {1, 2, 2, 2, 2, 1},    // no length at all
        {1, 0, 0, 6, 0, 0},    // outside the world
        {1, -1, 0, 5, 0, 0},
        // clang-format on
    };
    for (const auto& c : cases) {
        place_caller(c.caller_x, c.caller_y);
        EXPECT_EQ(host_call("path_line", {0, map, c.s, c.x, c.y}), c.expected)
            << c.s << " " << c.caller_x << "," << c.caller_y << " -> " << c.x << "," << c.y;
    }
}

} // namespace
