// Character conversions, case tables and character classes.
#include <sstream>

#include <gtest/gtest.h>

#include "support/python_model.h"
#include "strings/strings_host.h"

namespace {

// One call with a single argument, either a code or a text, and the int it must return.
struct int_case {
    const char* function;
    host_arg arg;
    int32_t expected;
};

TEST(CharFunctions, IntegerResults)
{
    // "12-3" gives -123 and "--5" gives -5, so a minus among the digits makes the result negative.
    // "4294967297" is 2^32 + 1 and comes back as 1, and "2147483648" comes back as MIN_INT32, the
    // same value as a refused call. For btoi a 1 followed by 32 zeros gives 0, while 32 ones give
    // -1.
    const int_case cases[] = {
        // clang-format off
        {"char", 200, 200},            {"char", "Hello", 'H'},     {"char", "\xe9t\xe9", 0xE9},
        {"char", "", 0},               {"char", -5, 0},            // unreadable offset
        {"atoi", "123", 123},          {"atoi", "12-3", -123},     {"atoi", "--5", -5},
        {"atoi", "12 ", 0},            {"atoi", "", 0},            {"atoi", "4294967297", 1},
        {"atoi", "2147483648", MIN_INT32}, {"atoi", 49, MIN_INT32}, {"atoi", -5, 0},
        {"btoi", "101", 5},            {"btoi", "102", 0},         {"btoi", "", 0},
        {"btoi", "1" "00000000000000000000000000000000", 0},   // past the 32nd position
        {"btoi", "11111111111111111111111111111111", -1},      {"btoi", 49, MIN_INT32},
        {"isnumdigit", 53, 1},         {"isnumdigit", "5", 0},     {"isnumdigit", 58, 0},
        {"ishexdigit", "f0", 1},       {"ishexdigit", "g", 0},     {"ishexdigit", 'a', MIN_INT32},
        {"ishexdigit", "", MIN_INT32}, {"isdigit", 53, 1},         {"isdigit", "5x", 1},
        {"isdigit", "", MIN_INT32},    {"isspace", "", -1},        {"isspace", 32, 1},
        {"isalpha", 233, 1},           {"isalpha", 248, 0},        {"issimb", 248, 1},
        {"issimb", 123, 1},            {"isalpha", -5, MIN_INT32}, // unreadable offset
        {"lower", 0, 32},              {"upper", 0, 32},           {"lower", 65, 97},
        // clang-format on
    };
    // The failure message shows the function and its argument, quoted text or number.
    for (const int_case& c : cases)
        EXPECT_EQ(call_strings(c.function, {c.arg}), c.expected)
            << c.function << "(" << (c.arg.is_text ? c.arg.text : std::to_string(c.arg.value)) << ")";
}

// A call with one int argument, whose result is an offset to a text.
struct text_case {
    const char* function;
    int32_t arg;
    const char* expected;
};

TEST(CharFunctions, TextResults)
{
    // itob always gives 32 digits, leading zeros included; MIN_INT32 gives a 1 followed by 31
    // zeros.
    const text_case cases[] = {
        {"chr", 65, "A"},
        {"chr", 0, ""},
        {"asccode", 255, "\xff"},
        {"itoa", 0, "0"},
        {"itoa", -305, "-305"},
        {"itoa", 2147483647, "2147483647"},
        {"itoa", MIN_INT32, "-2147483648"},
        {"itob", -1, "11111111111111111111111111111111"},
        {"itob", 5, "00000000000000000000000000000101"},
        {"itob", MIN_INT32, "10000000000000000000000000000000"},
    };
    for (const text_case& c : cases) {
        int32_t result = call_strings(c.function, {c.arg});
        // ASSERT ends the test here, so text_at is never handed the refusal value as an offset.
        ASSERT_NE(result, MIN_INT32) << c.function << "(" << c.arg << ")";
        EXPECT_EQ(text_at(result), c.expected) << c.function << "(" << c.arg << ")";
    }
    // chr only takes codes 0 to 255; 256 and -1 are both refused.
    EXPECT_EQ(host_call("chr", {256}), MIN_INT32);
    EXPECT_EQ(host_call("chr", {-1}), MIN_INT32);
}

TEST(CharFunctions, LowerAndUpperRewriteAStringInPlace)
{
    // The text holds 0xC9, a tab and 0x9F. lower turns 0xC9 into 0xE9, the tab into '?' and 0x9F
    // into 0xFF. upper restores the letters, but the tab stays '?'.
    int32_t s = new_text("Hello \xc9T\xc9\tZ\x9f");
    // The result is the same offset, since the text is rewritten where it lies.
    EXPECT_EQ(host_call("lower", {s}), s);
    EXPECT_EQ(text_at(s), "hello \xe9t\xe9?z\xff");
    EXPECT_EQ(host_call("upper", {s}), s);
    EXPECT_EQ(text_at(s), "HELLO \xc9T\xc9?Z\x9f");
    EXPECT_EQ(host_call("lower", {-3}), MIN_INT32);
    // A refused negative offset records no error.
    EXPECT_TRUE(take_errors().empty());
}

// The tables' letters against Python's cp1252 case mapping, for every
// printable byte where Python maps to one cp1252 byte; elsewhere the tables
// keep the byte.
TEST(CharFunctions, CaseTablesAgreeWithCp1252)
{
    std::vector<std::string> lines = python_model_lines("tests/strings/strings_model.py", "case");
    // The model prints one line per byte it covers, 0xE0 (224) lines in all.
    ASSERT_EQ(lines.size(), 0xE0u);
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        std::string byte_hex, lower_hex, upper_hex;
        // Each line holds the byte, its lower and its upper form in hex, and "-" where the byte
        // must be kept.
        fields >> byte_hex >> lower_hex >> upper_hex;
        int32_t b = std::stoi(byte_hex, nullptr, 16);
        int32_t want_lower = lower_hex == "-" ? b : std::stoi(lower_hex, nullptr, 16);
        int32_t want_upper = upper_hex == "-" ? b : std::stoi(upper_hex, nullptr, 16);
        EXPECT_EQ(host_call("lower", {b}), want_lower) << "lower of " << byte_hex;
        EXPECT_EQ(host_call("upper", {b}), want_upper) << "upper of " << byte_hex;
    }
}

// Where the tables go their own way: control codes shown as symbols, and the
// letters without a one-byte partner kept as they are.
TEST(CharFunctions, CaseTablesOwnEntries)
{
    // Codes 1 to 31 become '?' in both directions, except 7, 15, 20 and 21, which map to the bytes
    // given below.
    for (int32_t code = 1; code < 32; ++code) {
        int32_t want = '?';
        if (code == 7)
            want = 0x95;
        if (code == 15)
            want = 0xA4;
        if (code == 20)
            want = 0xB6;
        if (code == 21)
            want = 0xA7;
        EXPECT_EQ(host_call("lower", {code}), want) << code;
        EXPECT_EQ(host_call("upper", {code}), want) << code;
    }
    // Both tables return these bytes unchanged.
    for (int32_t code : {0xD7, 0xDF, 0xF7, 0xB5, 0x83, 0x7F}) {
        EXPECT_EQ(host_call("lower", {code}), code) << code;
        EXPECT_EQ(host_call("upper", {code}), code) << code;
    }
}

// The classes by byte value, from the list the scripts rely on.
struct class_rule {
    const char* function;
    // Inclusive first and last codes; a single code is written as a pair with equal ends.
    std::vector<std::pair<int, int>> ranges;
};

// Scans the pairs in order and stops at the first one that holds the code, so 0xFF matches {0xFF,
// 0xFF}.
bool in_ranges(const class_rule& rule, int code)
{
    for (auto [first, last] : rule.ranges)
        if (code >= first && code <= last)
            return true;
    return false;
}

const std::vector<class_rule>& class_rules()
{
    // A function-local static is built once on first call, and the returned reference stays valid
    // for the rest of the program.
    static const std::vector<class_rule> rules = {
        // clang-format off
        {"isalnum", {{0x30, 0x39}, {0x41, 0x5A}, {0x61, 0x7A}, {0xC0, 0xD6}, {0xD9, 0xDD}, {0xE0, 0xF6},
                     {0xF9, 0xFD}, {0xFF, 0xFF}}},
        {"isalpha", {{0x41, 0x5A}, {0x61, 0x7A}, {0xC0, 0xD6}, {0xD9, 0xDD}, {0xE0, 0xF6}, {0xF9, 0xFD},
                     {0xFF, 0xFF}}},
        {"islower", {{0x61, 0x7A}, {0x9A, 0x9A}, {0x9C, 0x9C}, {0x9E, 0x9E}, {0xE0, 0xF6}, {0xF8, 0xFF}}},
        {"isupper", {{0x41, 0x5A}, {0x8A, 0x8A}, {0x8C, 0x8C}, {0x8E, 0x8E}, {0xC0, 0xD6}, {0xD8, 0xDD}}},
        {"issimb", {{0x21, 0x2F}, {0x3A, 0x40}, {0x5B, 0x60}, {0x7B, 0xBF}, {0xC6, 0xC6}, {0xD0, 0xD0},
                    {0xD7, 0xD8}, {0xDE, 0xDF}, {0xE6, 0xE6}, {0xF7, 0xF8}, {0xFE, 0xFE}}},
        {"isdigit", {{0x30, 0x39}}},
        {"isoctdigit", {{0x30, 0x37}}},
        {"isbindigit", {{0x30, 0x31}}},
        {"isspace", {{0x20, 0x20}}},
        // clang-format on
    };
    return rules;
}

// Every code, as a code and as the first character of a string.
TEST(CharFunctions, SingleCharacterClasses)
{
    // For each rule all 256 codes are checked, first passed as an int and then as the first byte
    // of a two-byte text.
    for (const class_rule& rule : class_rules()) {
        for (int code = 0; code < 256; ++code) {
            int32_t want = in_ranges(rule, code) ? 1 : 0;
            EXPECT_EQ(host_call(rule.function, {code}), want) << rule.function << " " << code;
            // A text that starts with byte 0 would be empty, so code 0 is only checked as an int.
            if (code == 0)
                continue;
            // The trailing 'x' shows that only the first character decides the class.
            std::string text = {(char)code, 'x'};
            EXPECT_EQ(call_strings(rule.function, {host_arg(new_text(text))}), want)
                << rule.function << " of text starting " << code;
        }
    }
}

struct whole_case {
    const char* function;
    const char* text;
    int32_t expected;
};

TEST(CharFunctions, WholeStringTests)
{
    // isstrdigit accepts "12.5" and "1.2." but refuses ".5" and "1.2.3". isstrlower and isstrupper
    // accept digits, and ishexupper refuses lowercase hex letters.
    const whole_case cases[] = {
        // clang-format off
        {"isstralnum", "ab12\xe9", 1},     {"isstralnum", "ab 12", 0},      {"isstralnumspace", "ab 12", 1},
        {"isstralnumspace", "ab-1", 0},    {"isstralpha", "Stra\xdf" "e", 0}, {"isstralpha", "\xc0\xff", 1},
        {"isstroctdigit", "0717", 1},      {"isstroctdigit", "078", 0},     {"isstrhexdigit", "09afAF", 1},
        {"isstrhexdigit", "0x1", 0},       {"isstrbindigit", "0110", 1},    {"isstrbindigit", "012", 0},
        {"isstrdigit", "12.5", 1},         {"isstrdigit", ".5", 0},         {"isstrdigit", "1.2.", 1},
        {"isstrdigit", "1.2.3", 0},        {"isstrdigit", "1a", 0},         {"isstrdigit", "007", 1},
        {"isstrlower", "123", 1},          {"isstrlower", "ab\x8a", 0},     {"isstrupper", "AB1", 1},
        {"isstrupper", "AB\xff", 0},       {"ishexlower", "abc", 1},        {"ishexupper", "abc", 0},
        {"isstrsimb", "ab{", 1},           {"isstrsimb", "ab", 0},          {"isstrspace", "a b", 1},
        {"isstrspace", "a\tb", 0},
        // clang-format on
    };
    for (const whole_case& c : cases)
        EXPECT_EQ(call_strings(c.function, {host_arg(c.text)}), c.expected) << c.function << "(" << c.text << ")";
    // A code or the empty string is refused by every whole-string test.
    for (const char* f : {"isstralnum", "isstralnumspace", "isstralpha", "isstroctdigit", "isstrhexdigit",
                          "isstrbindigit", "isstrdigit", "isstrlower", "isstrupper", "isstrsimb", "isstrspace"}) {
        // Passing an empty text or the code 'a' returns MIN_INT32 for every whole-string test.
        EXPECT_EQ(host_call(f, {""}), MIN_INT32) << f;
        EXPECT_EQ(host_call(f, {'a'}), MIN_INT32) << f;
    }
}

} // namespace
