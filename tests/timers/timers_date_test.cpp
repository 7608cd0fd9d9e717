// get_time and get_date: texts against Python's strftime under the C locale,
// the fixed separators of the patterns, invalid kinds, and the temporary
// string ring.
#include <stdlib.h>

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "host/host_api.h"
#include "support/python_model.h"
#include "timers/timers_host.h"

namespace {

// Splits with getline, so neighbouring separators give an empty part, while a separator at the
// very end gives no trailing empty part.
std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(line);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    return parts;
}

TEST(TimersDates, MatchStrftimeInTheCLocale)
{
    // Each model line holds nine '|'-separated fields: the wall-clock seconds, the get_time text,
    // and the get_date texts for kinds 1 to 7 in order.
    std::vector<std::string> lines = python_model_lines("tests/timers/date_model.py", "");
    for (const std::string& line : lines) {
        std::vector<std::string> fields = split(line, '|');
        ASSERT_EQ(fields.size(), 9u) << line;
        set_wall_seconds(std::stoll(fields[0]));
        EXPECT_EQ(host_text(host_call("get_time")), fields[1]) << line;
        for (int kind = 1; kind <= 7; ++kind)
            EXPECT_EQ(host_text(host_call("get_date", {kind})), fields[1 + kind]) << line << " kind " << kind;
    }
}

// 5 March 2024 at noon, in the test's zone.
TEST(TimersDates, FullDigitDate)
{
    set_wall_seconds(1709640000);
    int32_t kind = 0;
    // The kind is looked up by name, so this test follows the registered value, which the
    // Registrations test pins to 2.
    ASSERT_TRUE(host_constant("date_fulldigit", &kind));
    EXPECT_STREQ(host_text(host_call("get_date", {kind})), "05/03/2024");
    EXPECT_STREQ(host_text(host_call("get_date", {7})), "Tuesday 05 March 2024");
    EXPECT_STREQ(host_text(host_call("get_time")), "13:00:00");
}

TEST(TimersDates, InvalidKindGivesZeroAndKeepsTheRing)
{
    // Kinds outside 1 to 7, MIN_INT among them, must return 0 without taking a slot from the
    // temporary string ring.
    for (int32_t kind : {0, 8, -1, MIN_INT}) {
        int32_t index = *host_ctx()->temp_string_index;
        EXPECT_EQ(host_call("get_date", {kind}), 0) << kind;
        EXPECT_EQ(*host_ctx()->temp_string_index, index) << kind;
    }
}

// Sixteen get_time calls in a row must return sixteen different offsets, and the seventeenth must
// come back to the first one's offset.
TEST(TimersDates, SeventeenthTextReusesTheFirstSlot)
{
    std::vector<int32_t> offsets;
    for (int i = 0; i < 17; ++i)
        offsets.push_back(host_call("get_time"));
    for (int i = 0; i < 16; ++i)
        for (int j = i + 1; j < 16; ++j)
            EXPECT_NE(offsets[i], offsets[j]) << i << " and " << j;
    EXPECT_EQ(offsets[16], offsets[0]);
}

TEST(TimersDates, Registrations)
{
    struct expected_constant {
        const char* name;
        int32_t value;
    };
    const expected_constant constants[] = {
        // clang-format off
        {"timer_status_off", 0},          {"timer_status_on", 1},          {"clocks_sec", 1000},
        {"date_digit", 1},                {"date_fulldigit", 2},           {"date_monthname", 3},
        {"date_fullmonthname", 4},        {"date_weekdaymonthname", 5},    {"date_weekdayfullmonthname", 6},
        {"date_fullweekdaymonthname", 7},
        // clang-format on
    };
    for (const expected_constant& c : constants) {
        int32_t value = -1;
        EXPECT_TRUE(host_constant(c.name, &value)) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    for (const char* name : {"clock", "get_secs", "get_millisecs", "get_time"})
        EXPECT_TRUE(host_has_function(name, 0)) << name;
    EXPECT_TRUE(host_has_function("get_date", 1));

    // The flags are combined with |= over every timers registration, so each expected entry must
    // occur at least once, in any order.
    bool status_default = false, timer_array = false, init = false, frame = false, flags = false;
    for (const host_registration& r : host_registrations()) {
        if (r.module != "timers")
            continue;
        status_default |= r.kind == REG_GLOBAL && r.name == "timer_status" && r.numbers[0] == 1;
        timer_array |= r.kind == REG_GLOBAL_ARRAY && r.name == "timer" && r.numbers[0] == 9;
        init |= r.kind == REG_CONTEXT_HOOK && r.numbers[0] == HOOK_INIT;
        frame |= r.kind == REG_HOOK && r.numbers[0] == HOOK_FRAME;
        flags |= r.kind == REG_MODULE_FLAGS && r.numbers[0] == 0x100;
        if (r.kind == REG_FUNCTION) {
            // Every function registered by the timers module must have 0 in its second number.
            EXPECT_EQ(r.numbers[1], 0) << r.name;
        }
    }
    EXPECT_TRUE(status_default && timer_array && init && frame && flags);
}

} // namespace
