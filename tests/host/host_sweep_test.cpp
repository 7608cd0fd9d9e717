// The hostile-arguments sweep: the host starts with every module the build
// made, and every registered script function (each registration, each
// parameter count) is called many times with arguments drawn from edge
// values: small and extreme integers, offsets at the end of data memory,
// offsets of globals, string variables and dynamic blocks, ids of live
// processes and graphics, and texts of random bytes. A function passes when
// no call crashes, hangs, leaves the script stack unbalanced (the host
// aborts then) or, in the sanitizer build, draws a sanitizer report.
//
// Each function runs in a child process of its own, forked from a host that
// is already set up, so a crash names its function and no function sees
// another's damage. The children work in a scratch folder: whatever a saver
// writes lands there. Functions that end the program by design need nothing
// special: the host records termination and exit instead of acting on them.
// Halfway through and after the calls a frame runs, and at the end the exit
// hooks, so state the calls leave behind is drawn and freed too.
//
// The registrations are split into a fixed number of shards (one ctest entry
// each) by their place in the list, so a module that registers later is
// covered without touching this file. TRV_SWEEP_CALLS sets the calls per
// function (default SWEEP_DEFAULT_CALLS); TRV_SWEEP_SEED another seed.
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_api.h"

// A script may ask for more memory than there is; the modules answer that
// with their error result, so the sanitizer's allocator must say no instead
// of reporting.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}

namespace {

constexpr int SWEEP_SHARDS = 8;
constexpr int SWEEP_DEFAULT_CALLS = 48;
constexpr uint32_t SWEEP_DEFAULT_SEED = 0x7A12C0DE;
// A child still running after this long is taken as hung.
constexpr unsigned SWEEP_CHILD_SECONDS = 120;

// Lengths of the random texts: empty, one byte, the longest file name and
// one more, and a long one.
constexpr int SWEEP_TEXT_LENGTHS[] = {0, 1, 259, 260, 4000};

int env_number(const char* name, int fallback)
{
    const char* v = getenv(name);
    return v && *v ? atoi(v) : fallback;
}

// One candidate argument and what to call it in a failure message.
struct candidate {
    host_arg arg;
    std::string label;
};

// One script function registration as the sweep calls it.
struct target {
    std::string module, name;
    int32_t cells; // stack cells its arguments take ("1", a record array, takes five)
};

// What a child tells its parent through shared memory before each call, so
// that a crash can say where it happened.
struct child_report {
    int32_t calls_done;
    char last_call[2048];
};

uint32_t fnv1a(const std::string& text, uint32_t hash = 2166136261u)
{
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

int32_t stack_cells(const std::string& signature)
{
    int32_t cells = 0;
    for (char c : signature)
        cells += c == '1' ? 5 : 1;
    return cells;
}

std::vector<target> all_targets()
{
    std::vector<target> out;
    for (const host_registration& r : host_registrations())
        if (r.kind == REG_FUNCTION)
            out.push_back({r.module, r.name, stack_cells(r.signature)});
    return out;
}

// Random bytes for texts: anything but NUL and the path characters, so a
// text used as a file name stays a name inside the scratch folder.
std::string random_text(std::mt19937& rng, int length)
{
    static const std::string refused = std::string("/\\:", 3);
    std::string text;
    while ((int)text.size() < length) {
        char c = (char)(1 + rng() % 255);
        if (refused.find(c) == std::string::npos)
            text += c;
    }
    return text;
}

// Calls a function the host has, with these arguments, for a set-up value;
// MIN_INT when it is not there or fails.
int32_t setup_call(const char* name, std::initializer_list<host_arg> args)
{
    if (!host_has_function(name, (int32_t)args.size()))
        return (int32_t)0x80000000;
    return host_call(name, args);
}

class SweepHost : public ::testing::Test {
protected:
    std::vector<candidate> pool;
    std::string scratch;
    unsigned child_seconds = SWEEP_CHILD_SECONDS;

    // Starts these modules in a fresh scratch folder and fills the pool.
    void start(const std::vector<std::string>& modules, const char* module_dir = nullptr)
    {
        char folder[] = "/tmp/trv_sweep_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        scratch = folder;
        ASSERT_EQ(chdir(scratch.c_str()), 0);
        host_options options;
        options.module_dir = module_dir;
        ASSERT_TRUE(host_start_list(modules, options));
        fill_pool();
    }

    void TearDown() override
    {
        host_stop();
        if (scratch.empty())
            return;
        if (chdir("/tmp") != 0)
            fprintf(stderr, "cannot leave %s\n", scratch.c_str());
        std::string command = "rm -rf '" + scratch + "'";
        if (system(command.c_str()) != 0)
            fprintf(stderr, "could not remove %s\n", scratch.c_str());
    }

    void add(host_arg arg, const std::string& label) { pool.push_back({arg, label}); }

    void add_value(int32_t value, const std::string& what)
    {
        if (value != (int32_t)0x80000000)
            add(value, what + " " + std::to_string(value));
    }

    void fill_pool()
    {
        for (int32_t v : {0, 1, -1, INT32_MAX, INT32_MIN, 255, 256})
            add(v, std::to_string(v));
        // The end of data memory and of the area the host keeps past it.
        int64_t size = host_ctx()->data_size, last = size + HOST_RESERVED_INTS;
        for (int64_t v : {size - 1, size, size + 1, last, last + 1})
            add((int32_t)v, "offset " + std::to_string(v));
        add_globals();
        add_value(host_new_string("", 1), "empty string variable at");
        add_value(host_new_string("sweep", 16), "string variable at");
        add_value(host_new_string(std::string(259, 's').c_str(), 260), "full string variable at");
        int32_t type = host_ctx()->data_size + 1;
        for (int k = 0; k < 3; ++k)
            add_value(host_new_process(type + k), "process");
        // Things the modules make, where the module is there.
        add_value(setup_call("new_map", {16, 16}), "graphic");
        add_value(setup_call("new_map", {3, 5}), "graphic");
        add_value(setup_call("new_fpg", {}), "collection");
        add_value(setup_call("malloc", {64}), "dynamic block");
        add_value(setup_call("define_region", {1, 10, 10, 20, 20}), "region");
        host_errors().clear();
    }

    // Offsets of global variables, arrays and structures, and of the
    // members of global structures (string members are string variables).
    void add_globals()
    {
        bool in_global_struct = false;
        std::vector<candidate> globals;
        for (const host_registration& r : host_registrations()) {
            if (r.kind == REG_GLOBAL_STRUCT || r.kind == REG_LOCAL_STRUCT || r.kind == REG_END_STRUCT)
                in_global_struct = r.kind == REG_GLOBAL_STRUCT;
            bool global = r.kind == REG_GLOBAL || r.kind == REG_GLOBAL_ARRAY || r.kind == REG_GLOBAL_STRUCT ||
                          (in_global_struct &&
                           (r.kind == REG_INT_MEMBER || r.kind == REG_STRING_MEMBER || r.kind == REG_ARRAY_MEMBER));
            if (global && r.placement > 0)
                globals.push_back({r.placement, "global " + r.name + " at " + std::to_string(r.placement)});
        }
        // A spread of them, the same on every run.
        size_t step = globals.size() > 12 ? globals.size() / 12 : 1;
        for (size_t k = 0; k < globals.size(); k += step)
            pool.push_back(globals[k]);
    }

    // Runs in the child: the calls, two frames, the exit hooks.
    [[noreturn]] void run_child(const target& t, int calls, uint32_t seed, child_report* report)
    {
        alarm(child_seconds);
        int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0)
            dup2(quiet, STDOUT_FILENO);
        std::mt19937 rng(fnv1a(t.module + "/" + t.name + "/" + std::to_string(t.cells), seed));
        std::vector<std::string> texts;
        for (int length : SWEEP_TEXT_LENGTHS)
            texts.push_back(random_text(rng, length));
        size_t choices = pool.size() + texts.size();
        for (int k = 0; k < calls; ++k) {
            std::vector<host_arg> args;
            std::string described = t.name + "(";
            for (int32_t a = 0; a < t.cells; ++a) {
                size_t pick = rng() % choices;
                if (pick < pool.size()) {
                    args.push_back(pool[pick].arg);
                    described += pool[pick].label;
                } else {
                    const std::string& text = texts[pick - pool.size()];
                    args.push_back(host_arg(text.c_str()));
                    described += "text of " + std::to_string(text.size()) + " bytes";
                }
                described += a + 1 < t.cells ? ", " : ")";
            }
            if (t.cells == 0)
                described += ")";
            report->calls_done = k;
            snprintf(report->last_call, sizeof report->last_call, "%s", described.c_str());
            host_call_args(t.name.c_str(), args);
            host_errors().clear();
            // A frame halfway and one at the end: what the calls leave
            // behind goes through the frame hooks and is drawn, and the
            // later calls meet the state a frame leaves. (Frames are the
            // dearest part of a child under the emulator.)
            if (k == calls / 2)
                host_run_frames(1);
        }
        report->calls_done = calls;
        snprintf(report->last_call, sizeof report->last_call, "the frame and exit hooks after the calls");
        host_run_frames(1);
        host_stop();
        _exit(0);
    }

    // Forks a child for the target; an empty string when it passed, else
    // what went wrong.
    std::string sweep_one(const target& t, int calls, uint32_t seed)
    {
        void* shared = mmap(nullptr, sizeof(child_report), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (shared == MAP_FAILED)
            return "cannot map the report page";
        auto* report = (child_report*)shared;
        memset(report, 0, sizeof *report);
        std::string log = scratch + "/child.log";
        fflush(stdout);
        fflush(stderr);
        pid_t pid = fork();
        if (pid == 0) {
            int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0)
                dup2(fd, STDERR_FILENO);
            run_child(t, calls, seed, report);
        }
        std::string verdict;
        int status = 0;
        if (pid < 0)
            verdict = "cannot fork";
        else if (waitpid(pid, &status, 0) != pid)
            verdict = "lost the child";
        else if (WIFSIGNALED(status))
            verdict = WTERMSIG(status) == SIGALRM ? "hung (no end after " + std::to_string(child_seconds) + " s)"
                                                  : "killed by signal " + std::to_string(WTERMSIG(status));
        else if (WEXITSTATUS(status) != 0)
            verdict = "ended with status " + std::to_string(WEXITSTATUS(status));
        if (!verdict.empty()) {
            std::ostringstream out;
            out << t.module << " " << t.name << " (" << t.cells << " stack cells): " << verdict << " at call "
                << report->calls_done + 1 << " of " << calls << ": " << report->last_call << "\n"
                << tail_of(log);
            verdict = out.str();
        }
        munmap(shared, sizeof(child_report));
        return verdict;
    }

    static std::string tail_of(const std::string& path)
    {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        std::string out;
        for (size_t k = lines.size() > 30 ? lines.size() - 30 : 0; k < lines.size(); ++k)
            out += "    | " + lines[k].substr(0, 300) + "\n";
        return out;
    }
};

class Sweep : public SweepHost, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { start(host_available_modules()); }
};

TEST_P(Sweep, NoFunctionCrashesHangsOrUnbalancesTheStack)
{
    int shard = GetParam();
    int calls = env_number("TRV_SWEEP_CALLS", SWEEP_DEFAULT_CALLS);
    uint32_t seed = (uint32_t)env_number("TRV_SWEEP_SEED", (int)SWEEP_DEFAULT_SEED);
    std::vector<target> targets = all_targets();
    ASSERT_FALSE(targets.empty());
    int swept = 0;
    for (size_t k = (size_t)shard; k < targets.size(); k += SWEEP_SHARDS) {
        std::string failure = sweep_one(targets[k], calls, seed);
        EXPECT_EQ(failure, "");
        ++swept;
    }
    printf("shard %d: %d functions, %d calls each\n", shard, swept, calls);
}

INSTANTIATE_TEST_SUITE_P(Shards, Sweep, ::testing::Range(0, SWEEP_SHARDS));

// The sweep must see each fault and name the function: a probe module
// registers a sound function and one of each fault.
class SweepSelfCheck : public SweepHost {};

TEST_F(SweepSelfCheck, ReportsCrashHangAndUnbalancedStackByName)
{
    start({"sweepprobe"}, SWEEP_PROBE_DIR);
    child_seconds = 3;
    const struct {
        const char* name;
        int32_t cells;
        const char* verdict; // empty: passes
    } cases[] = {
        // clang-format off
        {"probe_fine", 1, ""},
        {"probe_crash", 1, "probe_crash (1 stack cells): "},   // a signal, or the sanitizer's status
        {"probe_unbalanced", 1, "probe_unbalanced (1 stack cells): killed by signal 6 at call 1 of 4"},
        {"probe_hang", 0, "probe_hang (0 stack cells): hung (no end after 3 s) at call 1 of 4: probe_hang()"},
        // clang-format on
    };
    for (const auto& c : cases) {
        std::string failure = sweep_one({"sweepprobe", c.name, c.cells}, 4, SWEEP_DEFAULT_SEED);
        if (*c.verdict == 0)
            EXPECT_EQ(failure, "");
        else
            EXPECT_NE(failure.find(c.verdict), std::string::npos) << failure;
    }
}

} // namespace
