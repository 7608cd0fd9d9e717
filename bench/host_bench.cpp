// The cost of one script call through the stand-in host.
#include <benchmark/benchmark.h>

#include "bench_build.h"
#include "host_api.h"

// Only the call is timed: the host is started with stdmain and one process is created before the
// loop, and host_stop runs after it.
static void exists_round_trip(benchmark::State& state)
{
    if (!host_start({"stdmain"})) {
        state.SkipWithError("stdmain did not load");
        return;
    }
    int32_t id = host_new_process(host_ctx()->data_size + 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(host_call("exists", {id}));
    host_stop();
}
BENCHMARK(exists_round_trip);

int main(int argc, char** argv)
{
    print_bench_build_line("trv_bench_host");
    // Initialize takes Google Benchmark's own flags off argc and argv; anything left over is
    // reported and ends the program with status 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
