// What the path-finding module registers, and how its three functions check
// the wall map, the cell size and the output array before they search.
#include <string>
#include <vector>

#include "pathfind_host.h"
#include "script_memory.h"

namespace {

class PathfindChecks : public PathfindHost {};

// The three functions take only integer arguments (8, 5 and 5 of them), followed by one context
// hook and two hooks, in exactly this order.
TEST_F(PathfindChecks, RegistersItsFunctionsAndHooksInOrder)
{
    std::vector<std::string> lines;
    // Lines are kept exactly as formatted, with no field removed.
    for (const host_registration& r : host_registrations())
        if (r.module == "pathfind2D")
            lines.push_back(format_registration(r));
    const std::vector<std::string> expected = {
        "pathfind2D\tfunction\t\"path_find\"\t\"00000000\"\t8\t0",
        "pathfind2D\tfunction\t\"path_free\"\t\"00000\"\t5\t0",
        "pathfind2D\tfunction\t\"path_line\"\t\"00000\"\t5\t0",
        "pathfind2D\tcontext_hook\t\"\"\t22",
        "pathfind2D\thook\t\"\"\t24",
        "pathfind2D\thook\t\"\"\t23",
    };
    EXPECT_EQ(lines, expected);
}

// Every check in its order, for each function: the error, its position and
// value, and the result.
TEST_F(PathfindChecks, GridChecksReportTheOffendingArgument)
{
    // new_fpg is called again while it answers 0; the first non-zero answer must be collection 1.
    int32_t loaded = 0; // collection 1: loaded, empty
    while (loaded == 0)
        loaded = host_call("new_fpg");
    ASSERT_EQ(loaded, 1);
    const int32_t map = map_from({"...", "..."});
    // Sides of 2049 are refused in either direction while 2048 by 2 is accepted, so 2048 is the
    // largest side allowed.
    const int32_t huge = blank_map(2049, 1);
    const int32_t tall = blank_map(1, 2049);
    const int32_t largest = blank_map(2048, 2);
    const int32_t fpgs = device()->count_fpgs();
    const int32_t fpg0_limit = device()->fpg0_capacity();
    // The last collection has no slot table, so it is not loaded.
    const int32_t unloaded = fpgs - 1;
    ASSERT_EQ(device()->get_fpg(unloaded)->slots, nullptr);
    // An 8-int array in script data, enough for four points.
    const int32_t array = host_alloc(8);
    // An array of 8 ints starting at end_of_data - 7 is accepted, but one starting at end_of_data
    // - 3 is refused.
    const int32_t end_of_data = host_ctx()->data_size;
    place_caller(1, 1);

    // One call per case: the arguments, the errors joined in the order recorded (empty for none),
    // and the value returned.
    struct {
        const char* function;
        std::vector<host_arg> args;
        std::string error;
        int32_t result;
    } cases[] = {
        // clang-format off
        // path_find(mode, file, graph, cell size, x, y, array, length)
        {"path_find", {0, 0, map, 1, 2, 1, 0, 8}, "122 PATH_FIND 7 0", MIN_INT},
        {"path_find", {0, 0, map, 1, 2, 1, -5, 8}, "122 PATH_FIND 7 -5", MIN_INT},
        {"path_find", {0, 0, map, 1, 2, 1, end_of_data - 3, 8}, "122 PATH_FIND 7 " + std::to_string(end_of_data - 3), MIN_INT},
        {"path_find", {0, 0, map, 0, 2, 1, 0, 8}, "122 PATH_FIND 7 0", MIN_INT},   // the array comes first
        {"path_find", {0, 0, map, 0, 2, 1, array, 8}, "151 PATH_FIND 4 0", MIN_INT},
        {"path_find", {0, 0, map, 257, 2, 1, array, 8}, "151 PATH_FIND 4 257", MIN_INT},
        {"path_find", {0, -1, map, 1, 2, 1, array, 8}, "109 PATH_FIND 2 -1", MIN_INT},
        {"path_find", {0, fpgs, 1, 1, 2, 1, array, 8}, "109 PATH_FIND 2 " + std::to_string(fpgs), MIN_INT},
        {"path_find", {0, 0, 0, 1, 2, 1, array, 8}, "110 PATH_FIND 3 0", MIN_INT},
        {"path_find", {0, 0, fpg0_limit, 1, 2, 1, array, 8}, "110 PATH_FIND 3 " + std::to_string(fpg0_limit), MIN_INT},
        {"path_find", {0, 1, 1000, 1, 2, 1, array, 8}, "110 PATH_FIND 3 1000", MIN_INT},
        {"path_find", {0, unloaded, 5, 1, 2, 1, array, 8}, "111 PATH_FIND 2 " + std::to_string(unloaded), MIN_INT},
        {"path_find", {0, 1, 5, 1, 2, 1, array, 8}, "121 PATH_FIND 3 5", MIN_INT},
        {"path_find", {0, 0, fpg0_limit - 1, 1, 2, 1, array, 8}, "121 PATH_FIND 3 " + std::to_string(fpg0_limit - 1), MIN_INT},
        {"path_find", {0, 0, huge, 1, 2, 1, array, 8}, "152 PATH_FIND 3 " + std::to_string(huge), MIN_INT},
        {"path_find", {0, 0, tall, 1, 0, 1, array, 8}, "152 PATH_FIND 3 " + std::to_string(tall), MIN_INT},
        {"path_find", {0, 0, largest, 256, 2, 1, array, 8}, "", 1},
        {"path_find", {0, 0, map, 1, 2, 1, end_of_data - 7, 8}, "", 1},   // ends on the last int
        // path_free(file, graph, cell size, x, y)
        {"path_free", {0, map, 0, 1, 1}, "151 PATH_FREE 3 0", MIN_INT},
        {"path_free", {-3, map, 1, 1, 1}, "109 PATH_FREE 1 -3", MIN_INT},
        {"path_free", {0, -2, 1, 1, 1}, "110 PATH_FREE 2 -2", MIN_INT},
        {"path_free", {unloaded, 1, 1, 1, 1}, "111 PATH_FREE 1 " + std::to_string(unloaded), MIN_INT},
        {"path_free", {1, 7, 1, 1, 1}, "121 PATH_FREE 2 7", MIN_INT},
        {"path_free", {0, huge, 1, 1, 1}, "152 PATH_FREE 2 " + std::to_string(huge), MIN_INT},
        // path_line(file, graph, cell size, x, y): a missing graphic answers 0
        {"path_line", {0, map, 300, 1, 1}, "151 PATH_LINE 3 300", MIN_INT},
        {"path_line", {fpgs, map, 1, 1, 1}, "109 PATH_LINE 1 " + std::to_string(fpgs), MIN_INT},
        {"path_line", {0, 100000000, 1, 1, 1}, "110 PATH_LINE 2 100000000", MIN_INT},
        {"path_line", {unloaded, 1, 1, 1, 1}, "111 PATH_LINE 1 " + std::to_string(unloaded), MIN_INT},
        {"path_line", {1, 7, 1, 1, 1}, "121 PATH_LINE 2 7", 0},
        {"path_line", {0, tall, 1, 0, 1}, "152 PATH_LINE 2 " + std::to_string(tall), MIN_INT},
        // clang-format on
    };
    // Each case also drains the error list, so no error can carry over into the next case.
    for (const auto& c : cases) {
        EXPECT_EQ(host_call_args(c.function, c.args), c.result) << c.function << " " << c.error;
        EXPECT_EQ(take_errors(), c.error) << c.function;
    }
}

// The output array may lie in a dynamic block, but wholly inside it; a
// negative length leaves no room, so nothing is written.
TEST_F(PathfindChecks, OutputArrayMustFitItsRegion)
{
    const int32_t map = map_from({".....", ".....", "....."});
    place_caller(0, 0);
    // A dynamic block asked for 4 ints; it may hold more, so its real end is looked up below.
    const int32_t block = host_call("malloc", {4});
    ASSERT_NE(block, MIN_INT);
    int32_t last = 0;
    // The block table is scanned for the live block that starts at the returned address, and its
    // last index is kept.
    for (int32_t k = 0; k < DYNAMIC_BLOCK_COUNT; ++k)
        if (host_ctx()->dynamic_blocks[k].allocation != nullptr && host_ctx()->dynamic_blocks[k].first == block)
            last = host_ctx()->dynamic_blocks[k].last;
    ASSERT_GE(last, block + 3);
    // room is the number of ints in the whole block, so the array fills it exactly.
    const int32_t room = last - block + 1;
    // Open ground from (0, 0) to (4, 2) gives one point, the target, written as x then y in the
    // first two ints.
    EXPECT_EQ(host_call("path_find", {0, 0, map, 1, 4, 2, block, room}), 1);
    const int32_t* written = script_ints(host_ctx(), block, 2);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written[0], 4);
    EXPECT_EQ(written[1], 2);
    // One int more than the block holds is refused, and the array's start is reported.
    EXPECT_EQ(host_call("path_find", {0, 0, map, 1, 4, 2, block, room + 1}), MIN_INT);
    EXPECT_EQ(take_errors(), "122 PATH_FIND 7 " + std::to_string(block));
    // Starting two ints before the block's end with 4 ints runs one past it and is refused in the
    // same way.
    EXPECT_EQ(host_call("path_find", {0, 0, map, 1, 4, 2, last - 2, 4}), MIN_INT);
    EXPECT_EQ(take_errors(), "122 PATH_FIND 7 " + std::to_string(last - 2));

    const int32_t array = host_alloc(4);
    // Lengths below 2 leave no room for an x, y pair, so the result is 0 and no error is raised.
    for (int32_t length : {-1, -2, INT32_MIN, 0, 1}) {
        // The array is refilled with 77 before each length so any write would show.
        for (int32_t k = 0; k < 4; ++k)
            *host_mem(array + k) = 77;
        EXPECT_EQ(host_call("path_find", {0, 0, map, 1, 4, 2, array, length}), 0) << length;
        // Even when the target is the caller's own cell at (0, 0), nothing is written.
        EXPECT_EQ(host_call("path_find", {1, 0, map, 1, 0, 0, array, length}), 0) << length; // own cell
        for (int32_t k = 0; k < 4; ++k)
            EXPECT_EQ(*host_mem(array + k), 77) << length;
    }
    // None of the short lengths raised an error.
    EXPECT_EQ(take_errors(), "");
}

} // namespace
