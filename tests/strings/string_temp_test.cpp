// Functions that return a new temporary string.
#include <gtest/gtest.h>

#include "strings/strings_host.h"

namespace {

struct temp_case {
    const char* function;
    std::vector<host_arg> args;
    std::string expected; // "<min_int>" for a refused call
};

const std::string refused = "<min_int>";

// text repeated and cut to length characters.
std::string repeated(const std::string& text, size_t length)
{
    std::string out;
    while (out.size() < length)
        out += text;
    out.resize(length);
    return out;
}

std::string run(const char* function, const std::vector<host_arg>& args)
{
    int32_t result = call_strings(function, args);
    return result == MIN_INT32 ? refused : text_at(result);
}

TEST(TemporaryStrings, Cases)
{
    const temp_case cases[] = {
        // clang-format off
        {"strlft", {"hello", 2}, "he"},
        {"strlft", {"hello", 0}, ""},
        {"strlft", {"hello", -1}, "hello"},
        {"strlft", {"hello", 9}, "hello"},
        {"strlft", {'h', 1}, refused},
        {"strrht", {"hello", 3}, "llo"},
        {"strrht", {"hello", -1}, "hello"},
        {"strrht", {"hello", 7}, "hello"},
        {"strmid", {"hello", 2, 3}, "ell"},
        {"strmid", {"hello", 0, 2}, "he"},
        {"strmid", {"hello", -4, -1}, "hello"},
        {"strmid", {"hello", 4, 10}, "lo"},
        {"strmid", {"hello", 6, 2}, ""},
        {"strmid", {"hello", 99, 2}, ""},              // a start past the end
        {"strltrm", {"  a b  "}, "a b  "},
        {"strltrm", {""}, ""},
        {"strrtrm", {"  a b  "}, "  a b"},
        {"strrtrm", {"   "}, ""},
        {"strtrm", {"  a b  "}, "a b"},
        {"strtrm", {"    "}, ""},
        {"strtrm", {""}, refused},
        {"strttrm", {" a b  c "}, "abc"},
        {"strttrm", {""}, refused},
        {"strunique", {"banana\xe9\xe9"}, "ban\xe9"},
        {"strunique", {""}, refused},
        {"struniquechr", {"banana", 'a'}, "bann"},
        {"struniquechr", {"banana", "nx"}, "banaa"},
        {"struniquechr", {"banana", ""}, refused},
        {"strdup", {'x', 3}, "xxx"},
        {"strdup", {"yz", 2}, "yy"},
        {"strdup", {"", 5}, ""},
        {"strdup", {0, 5}, ""},
        {"strdup", {'-', 0}, std::string(256, '-')},
        {"strdup", {'-', -3}, std::string(256, '-')},
        {"strdupcount", {"abc", 2}, "abcabc"},
        {"strdupcount", {"abc", 100}, repeated("abc", 256)},   // ends in a
        {"strdupcount", {"ab", 0}, repeated("ab", 256)},
        {"strdupcount", {"", 2}, refused},
        {"strfmt", {"##.##", 1234}, "12.34"},
        {"strfmt", {"##.##", 5}, "00.05"},
        {"strfmt", {"##.##", -5}, "00.-5"},
        {"strfmt", {"##.##", 0}, "00.00"},
        {"strfmt", {"#", 1234}, "4"},                  // digits without a mark are dropped
        {"strfmt", {"##", -7}, "-7"},
        {"strfmt", {"#", -7}, "7"},                    // so is the sign
        {"strfmt", {"x#y#z", 42}, "x4y2z"},
        {"strfmt", {"", 42}, ""},
        {"strfmt", {"###########", MIN_INT32}, "-2147483648"},
        // clang-format on
    };
    for (const temp_case& c : cases)
        EXPECT_EQ(run(c.function, c.args), c.expected) << describe_call(c.function, c.args);
    EXPECT_TRUE(take_errors().empty());
}

// Results longer than a ring slot are cut to the slot, and the slots around
// the one written keep their text.
TEST(TemporaryStrings, LongResultsAreCutToTheSlot)
{
    const size_t slot_text = TEMP_STRING_SLOT_BYTES - 1;
    std::string long_text(3000, 'q');
    long_text[0] = 'A';
    int32_t s = new_text(long_text, 4096);
    int32_t before = host_call("itoa", {77});
    EXPECT_EQ(text_at(host_call("strdup", {'z', 5000})), std::string(slot_text, 'z'));
    EXPECT_EQ(text_at(host_call("strlft", {s, -1})), long_text.substr(0, slot_text));
    EXPECT_EQ(text_at(host_call("strrht", {s, 2000})), std::string(slot_text, 'q'));
    EXPECT_EQ(text_at(host_call("strttrm", {s})), long_text.substr(0, slot_text));
    std::string pattern(2000, '#');
    EXPECT_EQ(text_at(call_strings("strfmt", {host_arg(new_text(pattern, 4096)), 12})), std::string(slot_text, '0'));
    EXPECT_EQ(text_at(before), "77");
}

// A result made from the text of the slot it overwrites.
TEST(TemporaryStrings, SourceInTheSlotBeingWritten)
{
    int32_t first = host_call("itoa", {123456});
    for (int i = 0; i < 15; ++i)
        host_call("itoa", {i});
    // The next result goes into the first slot again, read from it as well.
    int32_t again = host_call("strrht", {first, 4});
    EXPECT_EQ(again, first);
    EXPECT_EQ(text_at(again), "3456");
}

} // namespace
