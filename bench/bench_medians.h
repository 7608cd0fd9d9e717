// Running the registered benchmarks three times each and keeping the median
// of one counter per benchmark, for the programs that print a table of
// ratios after Google Benchmark's own lines.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Median of the counter by the name the benchmark was registered under.
using bench_medians = std::map<std::string, double>;

class median_reporter : public benchmark::ConsoleReporter {
public:
    median_reporter(bench_medians* out, const char* counter, bool quiet) : out_(out), counter_(counter), quiet_(quiet)
    {
    }

    bool ReportContext(const Context& context) override
    {
        return quiet_ ? true : ConsoleReporter::ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        if (!quiet_)
            ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // A single repetition (asked for on the command line) has no
            // aggregates: its one run stands for the median.
            const bool median = r.run_type == Run::RT_Aggregate ? r.aggregate_name == "median" : r.repetitions <= 1;
            if (!median || r.error_occurred)
                continue;
            const auto it = r.counters.find(counter_);
            if (it != r.counters.end())
                (*out_)[r.run_name.function_name] = it->second.value;
        }
    }

private:
    bench_medians* out_;
    std::string counter_;
    bool quiet_;
};

// Three repetitions of at least 0.2 s each, aggregates only; the command
// line's own arguments come last and win. Quiet: Google Benchmark prints
// nothing.
inline bench_medians run_for_medians(int argc, char** argv, const char* counter, bool quiet)
{
    std::vector<char*> args = {argv[0]};
    static char repetitions[] = "--benchmark_repetitions=3";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    static char min_time[] = "--benchmark_min_time=0.2";
    args.insert(args.end(), {repetitions, aggregates, min_time});
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    bench_medians result;
    median_reporter reporter(&result, counter, quiet);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return result;
}
