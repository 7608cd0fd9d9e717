/*
 * Exercises the platform layer's shared state: a loader that hands out reference-counted library
 * handles by case-insensitive name and serves procedures from registered export tables, per-name
 * fault injection rules, call and message logs with a size cap, and injectable tick, time, window
 * and processor queries. Each test starts and ends with platform_reset, which among other things
 * clears missing-library marks, injected clock sources and the minimized flag, so no state passes
 * between tests.
 */
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "platform/system/platform.h"

namespace {

struct Platform : ::testing::Test {
    void SetUp() override { platform_reset(); }
    void TearDown() override { platform_reset(); }
};

int fake_create_called;
void fake_create(void)
{
    ++fake_create_called;
}

// Export table of name and entry pairs, ended by a pair of nulls.
const platform_export fake_ddraw[] = {
    {"DirectDrawCreateEx", fake_create},
    {nullptr, nullptr},
};

TEST_F(Platform, LibrariesLoadByNameIgnoringCase)
{
    // Names differing only in case give the same handle, and each load adds a reference, hence the
    // count of 2 below.
    void* a = platform_load_library("DDRAW.DLL");
    void* b = platform_load_library("ddraw.dll");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_NE(platform_load_library("DINPUT8.DLL"), nullptr);
    EXPECT_EQ(platform_load_library("nosuch.dll"), nullptr);
    EXPECT_EQ(platform_load_library(nullptr), nullptr);
    EXPECT_EQ(platform_library_references("DDRAW.DLL"), 2);

    // Each free drops one reference and returns 1; once none remain it returns 0, as it does for a
    // pointer that is no handle and for null.
    EXPECT_EQ(platform_free_library(a), 1);
    EXPECT_EQ(platform_free_library(b), 1);
    EXPECT_EQ(platform_free_library(b), 0); // no reference left
    int not_a_library;
    EXPECT_EQ(platform_free_library(&not_a_library), 0);
    EXPECT_EQ(platform_free_library(nullptr), 0);
}

TEST_F(Platform, ProcsComeFromTheRegisteredTable)
{
    void* lib = platform_load_library("DDRAW.DLL");
    // Registering a null table leaves the loaded library with no procedures to find.
    platform_register_library("ddraw.dll", nullptr);
    EXPECT_EQ(platform_get_proc(lib, "DirectDrawCreateEx"), nullptr); // nothing registered yet

    platform_register_library("DDRAW.DLL", fake_ddraw);
    void (*proc)(void) = platform_get_proc(lib, "DirectDrawCreateEx");
    ASSERT_NE(proc, nullptr);
    fake_create_called = 0;
    proc();
    EXPECT_EQ(fake_create_called, 1);
    EXPECT_EQ(platform_get_proc(lib, "directdrawcreateex"), nullptr); // entry names are exact
    EXPECT_EQ(platform_get_proc(lib, nullptr), nullptr);
    int not_a_library;
    EXPECT_EQ(platform_get_proc(&not_a_library, "DirectDrawCreateEx"), nullptr);

    platform_free_library(lib);
    EXPECT_EQ(platform_get_proc(lib, "DirectDrawCreateEx"), nullptr); // no longer loaded

    // A library unknown until registered.
    platform_register_library("FMODEX.DLL", fake_ddraw);
    void* audio = platform_load_library("fmodex.dll");
    EXPECT_NE(audio, nullptr);
    EXPECT_NE(audio, lib);
    platform_free_library(audio);
    // Null tables withdraw both registrations.
    platform_register_library("DDRAW.DLL", nullptr);
    platform_register_library("FMODEX.DLL", nullptr);
}

TEST_F(Platform, MissingLibrariesFailToLoadUntilReset)
{
    platform_set_library_missing("dinput8.dll", 1);
    EXPECT_EQ(platform_load_library("DINPUT8.DLL"), nullptr);
    EXPECT_NE(platform_load_library("DDRAW.DLL"), nullptr);
    platform_set_library_missing("DINPUT8.DLL", 0);
    EXPECT_NE(platform_load_library("DINPUT8.DLL"), nullptr);
    platform_set_library_missing("DINPUT8.DLL", 1);
    platform_reset();
    EXPECT_NE(platform_load_library("DINPUT8.DLL"), nullptr);
}

TEST_F(Platform, FaultInjection)
{
    int32_t result = 0;
    // A name with no rule returns 0 and no injected result.
    EXPECT_EQ(platform_injected_result("Lock", &result), 0);

    // Every call.
    platform_fail_call("Lock", -5, 0);
    for (int k = 0; k < 3; ++k) {
        result = 0;
        EXPECT_EQ(platform_injected_result("Lock", &result), 1);
        EXPECT_EQ(result, -5);
    }
    EXPECT_EQ(platform_injected_result("Flip", &result), 0);

    // Only the third call from now, once; the rule replaces the earlier one.
    platform_fail_call("Lock", 7, 3);
    EXPECT_EQ(platform_injected_result("Lock", &result), 0);
    EXPECT_EQ(platform_injected_result("Lock", &result), 0);
    EXPECT_EQ(platform_injected_result("Lock", &result), 1);
    EXPECT_EQ(result, 7);
    EXPECT_EQ(platform_injected_result("Lock", &result), 0);

    platform_fail_call("Flip", 1, 0);
    // Clearing removes every rule at once.
    platform_clear_failures();
    EXPECT_EQ(platform_injected_result("Flip", &result), 0);
}

TEST_F(Platform, CallAndMessageLogs)
{
    platform_log_call("Lock");
    platform_log_call("Unlock");
    EXPECT_STREQ(platform_call_log(), "Lock\nUnlock\n");
    platform_clear_call_log();
    EXPECT_STREQ(platform_call_log(), "");

    // The box returns 1 and logs its title and text joined by a colon and a space, one line per
    // box.
    EXPECT_EQ(platform_message_box("TARVO: Critical Error", "no display"), 1);
    EXPECT_STREQ(platform_message_log(), "TARVO: Critical Error: no display\n");
    platform_clear_message_log();
    EXPECT_STREQ(platform_message_log(), "");
}

TEST_F(Platform, CallLogKeepsTheNewestLinesWhenLarge)
{
    // 3000 lines of 1001 bytes each, text plus newline, make about 3,003,000 bytes, far over the 1
    // MiB cap, so the oldest lines must be dropped.
    std::string line(1000, 'x');
    for (int k = 0; k < 3000; ++k)
        platform_log_call(line.c_str());
    platform_log_call("last");
    std::string log = platform_call_log();
    // The cap may be overshot by at most one 1001-byte line.
    EXPECT_LE(log.size(), (size_t)(1u << 20) + 1001);
    EXPECT_EQ(log.substr(log.size() - 5), "last\n");
    // Trimming drops whole lines, so the log still starts at a line's first byte.
    EXPECT_EQ(log.substr(0, 1001), line + "\n"); // whole lines only
}

uint32_t fixed_ticks(void)
{
    // 16 ticks short of 32-bit wraparound; read back unchanged.
    return 0xFFFFFFF0u;
}

void fixed_time(platform_time* t)
{
    *t = {2024, 2, 4, 29, 23, 59, 58, 999};
}

TEST_F(Platform, ClockTimeWindowAndProcessorAreInjectable)
{
    // Injected sources replace the real clock and time until platform_reset.
    platform_set_tick_source(fixed_ticks);
    EXPECT_EQ(platform_tick_count(), 0xFFFFFFF0u);
    platform_set_local_time_source(fixed_time);
    platform_time t = {};
    platform_local_time(&t);
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.day, 29);
    EXPECT_EQ(t.millisecond, 999);

    platform_set_minimized(1);
    EXPECT_EQ(platform_is_minimized(), 1);

    // Both values are forced in turn and read back.
    for (int v : {0, 1}) {
        platform_override_cpu_mmx(v);
        EXPECT_EQ(platform_cpu_has_mmx(), v);
    }

    platform_reset();
    EXPECT_EQ(platform_is_minimized(), 0);
    // After reset the real local time is used, so only plausible ranges can be checked.
    platform_local_time(&t);
    EXPECT_GE(t.year, 2024);
    EXPECT_GE(t.month, 1);
    EXPECT_LE(t.month, 12);
    // Every i386 processor this builds for has MMX.
    EXPECT_EQ(platform_cpu_has_mmx(), 1);
}

} // namespace
