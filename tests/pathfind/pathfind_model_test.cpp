// path_find on random wall maps, checked case by case by an independent
// Python model: the same points as a literal model of the search and trace,
// a path exactly when a breadth-first search finds one, and every leg of the
// way a free line.
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "pathfind_host.h"
#include "support/python_model.h"

namespace {

class PathfindModel : public PathfindHost {};

struct map_kind {
    int32_t width, height;
    double wall_share;
};

TEST_F(PathfindModel, RandomMapsAgreeWithTheModel)
{
    std::mt19937 rng(29);
    const map_kind kinds[] = {{5, 4, 0.3}, {12, 9, 0.25}, {24, 24, 0.3}, {40, 30, 0.2}, {31, 7, 0.35}, {1, 16, 0.1}};
    const int32_t cell_sizes[] = {1, 2, 3, 8, 16};
    std::string cases;
    int32_t paths_found = 0, long_paths = 0;
    for (int round = 0; round < 240; ++round) {
        const map_kind& kind = kinds[round % 6];
        const int32_t s = cell_sizes[(round / 6) % 5];
        std::bernoulli_distribution is_wall(kind.wall_share);
        std::string cells;
        for (int32_t k = 0; k < kind.width * kind.height; ++k)
            cells += is_wall(rng) ? '1' : '0';
        int32_t map = blank_map(kind.width, kind.height);
        for (int32_t k = 0; k < kind.width * kind.height; ++k)
            set_cell(graphic_of(map), k % kind.width, k / kind.width, cells[k] == '1' ? 1 + k % 255 : 0);
        // Points mostly inside the world, now and then just outside it.
        std::uniform_int_distribution<int32_t> px(-1, kind.width * s), py(-1, kind.height * s);
        const int32_t mode = round % 2 ? 1 : 0;
        // Room for any path, or (one case in four) for a few points only.
        const int32_t length = round % 4 == 3 ? 2 + round % 5 : 2 * kind.width * kind.height + 2;
        for (int k = 0; k < 6; ++k) {
            const int32_t cx = px(rng), cy = py(rng), tx = px(rng), ty = py(rng);
            place_caller(cx, cy);
            auto [result, points] = find(mode, map, s, tx, ty, length);
            paths_found += result > 0;
            long_paths += result > 3;
            std::string line = std::to_string(mode) + " " + std::to_string(s) + " " + std::to_string(kind.width) + " " +
                               std::to_string(kind.height) + " " + std::to_string(cx) + " " + std::to_string(cy) + " " +
                               std::to_string(tx) + " " + std::to_string(ty) + " " + std::to_string(length) + " " +
                               cells + " " + std::to_string(result);
            for (const auto& [x, y] : points)
                line += " " + std::to_string(x) + " " + std::to_string(y);
            cases += line + "\n";
        }
    }
    EXPECT_TRUE(host_errors().empty());
    // The maps must give real work: many paths, and some with several turns.
    EXPECT_GT(paths_found, 300);
    EXPECT_GT(long_paths, 40);

    char name[] = "/tmp/trv_path_cases_XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, cases.data(), cases.size()), (ssize_t)cases.size());
    close(fd);
    const std::vector<std::string> verdicts = python_model_lines("tests/pathfind/path_model.py", name);
    unlink(name);
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = cases.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(cases.substr(start, end - start));
    ASSERT_EQ(verdicts.size(), lines.size());
    for (size_t k = 0; k < lines.size(); ++k)
        EXPECT_EQ(verdicts[k], "ok") << lines[k];
}

} // namespace
