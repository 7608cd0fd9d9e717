// Registration lists written out by hand, one registration a line:
//   kind<TAB>"name"<TAB>numbers...
// Blank lines and lines starting with '#' are skipped. A module's
// registration test compares what the host recorded against such a list.
#pragma once

#include <stdint.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct golden_row {
    std::string kind, name;
    std::vector<int32_t> numbers;
};

// The rows of a list under the source tree, e.g. "tests/sound/sound_registrations.txt".
inline std::vector<golden_row> read_golden_registrations(const std::string& path_in_tree)
{
    std::ifstream in(std::string(TRV_SOURCE_DIR) + "/" + path_in_tree);
    std::vector<golden_row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        golden_row row;
        size_t tab = line.find('\t');
        row.kind = line.substr(0, tab);
        size_t open = line.find('"', tab), close = line.find('"', open + 1);
        row.name = line.substr(open + 1, close - open - 1);
        std::istringstream numbers(line.substr(close + 1));
        int32_t n;
        while (numbers >> n)
            row.numbers.push_back(n);
        rows.push_back(row);
    }
    return rows;
}
