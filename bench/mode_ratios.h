// Render mode 2 beside render mode 1, row by row. The two forms of a row are
// timed in alternation, call by call (the order swapped every round), so a
// load that comes and goes on a shared machine weighs on both alike; each
// round gives mode 1's time over mode 2's (above 1 mode 2 is the faster),
// and a row's figure is the median of its rounds, with their quartiles.
#pragma once

#include <stdio.h>

#include <string.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <regex>
#include <string>
#include <vector>

struct mode_pair {
    std::string name;
    std::function<void()> mode1, mode2;
};

struct mode_ratio {
    double median, low, high; // low and high: the quartiles
};

// At least min_rounds rounds and min_seconds of calls on each side.
inline mode_ratio time_mode_pair(const mode_pair& p, int min_rounds = 21, double min_seconds = 0.03)
{
    using clock = std::chrono::steady_clock;
    const auto seconds = [](const std::function<void()>& f) {
        const auto t0 = clock::now();
        f();
        return std::chrono::duration<double>(clock::now() - t0).count();
    };
    p.mode1(); // warm the caches and the branch history
    p.mode2();
    std::vector<double> ratios;
    double spent = 0;
    for (int round = 0; round < min_rounds || spent < min_seconds; ++round) {
        double t1, t2;
        if (round & 1) {
            t2 = seconds(p.mode2);
            t1 = seconds(p.mode1);
        } else {
            t1 = seconds(p.mode1);
            t2 = seconds(p.mode2);
        }
        ratios.push_back(t1 / t2);
        spent += t2;
    }
    std::sort(ratios.begin(), ratios.end());
    const size_t n = ratios.size();
    return {n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2, ratios[n / 4], ratios[n * 3 / 4]};
}

// The rows --ratios=REGEX names (every row without it), the argument taken
// off the command line before Google Benchmark reads it.
inline std::regex ratio_rows_from_args(int* argc, char** argv)
{
    static const char flag[] = "--ratios=";
    std::string pattern = ".";
    int kept = 1;
    for (int i = 1; i < *argc; ++i) {
        if (strncmp(argv[i], flag, sizeof flag - 1) == 0)
            pattern = argv[i] + sizeof flag - 1;
        else
            argv[kept++] = argv[i];
    }
    *argc = kept;
    return std::regex(pattern);
}

// Times every pair the filter names and prints one line each, then the rows
// below the goal.
inline void print_mode_ratios(const char* title, const std::vector<mode_pair>& all, const std::regex& rows,
                              double goal = 0.95)
{
    std::vector<mode_pair> pairs;
    for (const mode_pair& p : all)
        if (std::regex_search(p.name, rows))
            pairs.push_back(p);
    printf("\n%s: render mode 2 / render mode 1 (rate ratio, median [quartiles] of alternating calls)\n", title);
    int below = 0;
    std::string worst;
    double worst_ratio = 1e9;
    for (const mode_pair& p : pairs) {
        const mode_ratio r = time_mode_pair(p);
        printf("  %-44s %5.2f  [%4.2f-%4.2f]%s\n", p.name.c_str(), r.median, r.low, r.high,
               r.median < goal ? "  below" : "");
        fflush(stdout);
        if (r.median < goal)
            ++below;
        if (r.median < worst_ratio) {
            worst_ratio = r.median;
            worst = p.name;
        }
    }
    if (!pairs.empty())
        printf("  %zu rows, %d below %.2f; lowest %.2f (%s)\n", pairs.size(), below, goal, worst_ratio, worst.c_str());
}
