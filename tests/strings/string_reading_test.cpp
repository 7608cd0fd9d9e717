// Measuring, comparing and searching: the rules' own cases, then random
// texts against Python's byte-string operations.
#include <random>

#include <gtest/gtest.h>

#include "strings/strings_host.h"

namespace {

// One call with its arguments, codes or texts, and the int it must return.
struct reading_case {
    const char* function;
    std::vector<host_arg> args;
    int32_t expected;
};

TEST(StringReading, Cases)
{
    // strncmp compares n + 1 characters, so n = 1 makes "abc" and "abd" equal and n = 2 makes them
    // differ. Codes count as one-character strings, and bytes compare unsigned, so 0xE9 sorts
    // after 'z'.
    const reading_case cases[] = {
        // clang-format off
        {"strlen", {"hello"}, 5},
        {"strlen", {""}, 0},
        {"strlen", {65}, MIN_INT32},
        {"strlen", {-9}, MIN_INT32},                 // unreadable offset
        {"strcmp", {"abc", "abd"}, -1},
        {"strcmp", {"b", 'a'}, 1},                   // a code is a one-character string
        {"strcmp", {"\xe9", "z"}, 1},                // unsigned bytes
        {"strcmp", {0, ""}, 0},
        {"strncmp", {"abc", "abd", 2}, -1},          // n + 1 characters
        {"strncmp", {"abc", "abd", 1}, 0},
        {"strncmp", {"abc", "abd", -1}, -1},
        {"strncmp", {"ab", "abc", 2}, -1},
        {"strncmp", {"", "a", 0}, MIN_INT32},
        {"strneqlen", {"abc", 'x'}, 2},
        {"strneqlen", {"a", "abcd"}, -3},
        {"strneqchrs", {"abcd", "abxy"}, 2},
        {"strneqchrs", {"ab", "axcde"}, 4},
        {"strneqchrs", {'a', "a"}, MIN_INT32},
        {"strchr", {"hello", "ol"}, 2},
        {"strchr", {"hello", "xyz"}, -1},
        {"strchr", {"", "a"}, -1},
        {"strneqspn", {"aabc", "ab"}, 3},
        {"strneqspn", {"abba", "ab"}, -1},
        {"strneqspn", {"abc", ""}, MIN_INT32},
        {"strchrcount", {"banana", 'a'}, 3},
        {"strchrcount", {"banana", "nx"}, 2},
        {"strchrcount", {"banana", ""}, MIN_INT32},
        {"strchrcount", {"", 'a'}, MIN_INT32},
        {"strnchr", {"banana", 'n', 2}, -1},
        {"strnchr", {"banana", 'n', 3}, 2},
        {"strnchr", {"banana", "n", -1}, 2},
        {"strnchr", {"banana", "", -1}, -1},         // NUL matches nothing
        {"strstr", {"banana", "nan"}, 2},
        {"strstr", {"banana", 'n'}, 2},
        {"strstr", {"banana", 0}, -1},
        {"strstr", {"banana", ""}, -1},
        {"strstr", {"", "a"}, -1},
        {"strstr", {'b', "b"}, MIN_INT32},
        {"strnstr", {"banana", "ana", 1}, -1},
        {"strnstr", {"banana", "ana", 2}, 1},        // may run past position n
        {"strnstr", {"banana", "ana", -5}, 1},
        {"strnstr", {"banana", "", 9}, -1},
        {"strtokcount", {"  ab cd"}, 2},
        {"strtokcount", {"ab  cd  "}, 2},
        {"strtokcount", {"one"}, 1},
        {"strtokcount", {"   "}, 0},
        {"strtokcount", {""}, MIN_INT32},
        // clang-format on
    };
    for (const reading_case& c : cases)
        EXPECT_EQ(call_strings(c.function, c.args), c.expected) << describe_call(c.function, c.args);
    // None of the refused calls above records an error.
    EXPECT_TRUE(take_errors().empty());
}

// Short texts over a small alphabet, so that matches, prefixes and high
// bytes are common.
std::string random_text(std::mt19937& rng)
{
    // Space, 0x7F and two high bytes make signed versus unsigned byte handling show up in
    // comparisons.
    static const char alphabet[] = {'a', 'b', 'c', ' ', '\x7f', '\xe9', '\xff'};
    // Lengths 0 to 8, so empty texts occur about one time in nine.
    int length = (int)(rng() % 9);
    std::string s;
    for (int i = 0; i < length; ++i)
        s += alphabet[rng() % sizeof alphabet];
    return s;
}

struct model_call {
    // The line fed to the model, with texts in hex.
    std::string line; // what the model reads
    std::string function;
    std::vector<host_arg> args;
};

TEST(StringReading, RandomTextsAgreeWithPythonBytes)
{
    // A fixed seed gives the same 3000 calls on every run, so a failure can be reproduced.
    std::mt19937 rng(20240611);
    const char* pair_functions[] = {"strcmp", "strneqlen", "strneqchrs", "strchr", "strneqspn", "strstr"};
    const char* counted_functions[] = {"strncmp", "strnstr"};
    const char* char_functions[] = {"strchrcount", "strnchr"};
    std::vector<model_call> calls;
    for (int i = 0; i < 3000; ++i) {
        std::string a = random_text(rng), b = random_text(rng);
        // n ranges over -2 to 9, covering negative, zero and past-the-end counts.
        int32_t n = (int32_t)(rng() % 12) - 2;
        // Masking with 0xFF turns the signed char 0xE9 into 233 rather than a negative code.
        int32_t ch = "abc \xe9"[rng() % 5] & 0xFF;
        model_call c;
        int kind = (int)(rng() % 3);
        if (kind == 0) {
            c.function = pair_functions[rng() % 6];
            // hex_bytes writes "-" for an empty text, so the model always sees the same number of
            // fields.
            c.line = c.function + " " + hex_bytes(a) + " " + hex_bytes(b);
            // A capacity of 16 leaves room for the longest, 8-byte, text.
            c.args = {new_text(a, 16), new_text(b, 16)};
        } else if (kind == 1) {
            c.function = counted_functions[rng() % 2];
            c.line = c.function + " " + hex_bytes(a) + " " + hex_bytes(b) + " " + std::to_string(n);
            c.args = {new_text(a, 16), new_text(b, 16), n};
        } else {
            c.function = char_functions[rng() % 2];
            // The model line always carries n, but strchrcount takes only the text and the code.
            c.line = c.function + " " + hex_bytes(a) + " " + std::to_string(ch) + " " + std::to_string(n);
            c.args = {new_text(a, 16), ch};
            if (c.function == "strnchr")
                c.args.push_back(n);
        }
        calls.push_back(c);
    }
    // All calls go to the model in one run, and it must answer each with one line, in order.
    std::vector<std::string> input;
    for (const model_call& c : calls)
        input.push_back(c.line);
    std::vector<std::string> lines = model_lines("strings_model.py", "search", input);
    ASSERT_EQ(lines.size(), calls.size());
    int mismatches = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
        int32_t got = call_strings(calls[i].function.c_str(), calls[i].args);
        // Every mismatch is counted, but only the first 10 are reported.
        if (got != std::stoi(lines[i]) && ++mismatches <= 10)
            ADD_FAILURE() << calls[i].line << ": model " << lines[i] << ", module " << got;
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
