// Functions that change a string variable or a string in place: their
// effects, the header (164) and length (140) errors, and texts longer than
// any fixed buffer.
#include <string.h>

#include <sstream>

#include <gtest/gtest.h>

#include "strings/strings_host.h"

namespace {

constexpr int32_t RESULT_IS_DEST = 0x7ABCDEF0; // the case expects dest's offset

struct inplace_case {
    const char* function;
    const char* dest_text;
    int32_t capacity;           // bytes, the NUL included
    std::vector<host_arg> args; // after dest
    int32_t expected_result;
    std::string expected_text;
};

std::string describe(const inplace_case& c)
{
    std::ostringstream out;
    out << c.function << "(\"" << c.dest_text << "\"/" << c.capacity;
    for (const host_arg& a : c.args)
        out << ", " << (a.is_text ? "\"" + std::string(a.text) + "\"" : std::to_string(a.value));
    return out.str() + ")";
}

void run_cases(const std::vector<inplace_case>& cases)
{
    for (const inplace_case& c : cases) {
        int32_t dest = new_text(c.dest_text, c.capacity);
        std::vector<host_arg> args = {dest};
        args.insert(args.end(), c.args.begin(), c.args.end());
        int32_t result = call_strings(c.function, args);
        EXPECT_EQ(result, c.expected_result == RESULT_IS_DEST ? dest : c.expected_result) << describe(c);
        EXPECT_EQ(text_at(dest), c.expected_text) << describe(c);
    }
    EXPECT_TRUE(take_errors().empty());
}

TEST(InPlaceStrings, CopiesAndAppends)
{
    const int32_t D = RESULT_IS_DEST;
    run_cases({
        {"strcpy", "old", 16, {"hello"}, D, "hello"},
        {"strcpy", "old", 16, {'x'}, D, "x"},
        {"strcpy", "old", 16, {0}, D, ""},
        {"strcpy", "", 6, {"hello"}, D, "hello"}, // fills the variable exactly
        {"strcpyrev", "old", 16, {"abc"}, D, "cba"},
        {"strcpyrev", "old", 16, {'x'}, D, "x"},
        {"strncpy", "zz", 16, {"hello", 2}, D, "he"},
        {"strncpy", "zz", 16, {"hello", -1}, D, "hello"},
        {"strncpy", "zz", 16, {"hello", 9}, D, "hello"},
        {"strncpy", "zz", 16, {'h', 1}, MIN_INT32, "zz"},
        {"strcat", "ab", 16, {"cd"}, D, "abcd"},
        {"strcat", "ab", 16, {'x'}, D, "abx"},
        {"strcat", "ab", 16, {0}, D, "ab"},
        {"strcat", "abc", 6, {"de"}, D, "abcde"}, // capacity exactly reached
        {"strcatrev", "ab", 16, {"cd"}, D, "abdc"},
        {"strncat", "ab", 16, {"cdef", 2}, D, "abcd"},
        {"strncat", "ab", 16, {"cdef", -1}, D, "abcdef"},
        {"strncat", "ab", 16, {"", 2}, MIN_INT32, "ab"},
        {"strcatnums", "zzzz", 32, {-12, 34, 1, 0}, D, "-1234"},
        {"strcatnums", "zzzz", 32, {-12, 34, 0, 0}, D, "1234"},
        {"strcatnums", "zzzz", 32, {12, -34, 0, 1}, D, "-1234"},
        {"strcatnums", "zzzz", 32, {0, 0, 0, 0}, D, "00"},
        {"strcatnums", "zzzz", 32, {0, 5, 0, 0}, D, "05"},
        {"strcatnums", "zzzz", 32, {1, 0, 0, 0}, D, "10"},
        {"strcatnums", "", 32, {MIN_INT32, MIN_INT32, 1, 1}, D, "-21474836482147483648"},
        {"strxfmt", "", 16, {'0', 5, -42, 1}, D, "00-42"},
        {"strxfmt", "", 16, {'0', 5, -42, 0}, D, "-4200"},
        {"strxfmt", "", 16, {'0', 2, -42, 1}, D, "-42"},
        {"strxfmt", "", 16, {"*x", 4, 0, 1}, D, "***0"},
        {"strxfmt", "", 16, {'.', -10, 7, 1}, D, "7"},
    });
}

TEST(InPlaceStrings, ReplacingSettingAndDeleting)
{
    const int32_t D = RESULT_IS_DEST;
    run_cases({
        {"strchrtochr", "banana", 16, {'a', 'o'}, D, "bonono"},
        {"strchrtochr", "banana", 16, {"an", "x"}, D, "bxnxnx"},
        {"strchrtochr", "banana", 16, {'a', ""}, D, "b"},
        {"strchrtochr", "banana", 16, {"", 'x'}, D, "banana"},
        {"strchrstr", "abcdef", 16, {"xbxdxxxx", 'x'}, 4, "xbxdxx"},
        {"strchrstr", "abcdef", 16, {"xx", "x"}, 2, "xxcdef"},
        {"strchrstr", "abcdef", 16, {'x', 'x'}, MIN_INT32, "abcdef"},
        {"strnset", "hello", 16, {'*', 2}, 1, "**llo"},
        {"strnset", "hello", 16, {"#!", -1}, 1, "#####"},
        {"strnset", "hello", 16, {'*', 99}, 1, "*****"},
        {"strset", "hi", 8, {'z'}, 1, "zzzzzzz"},
        {"strdel", "abcdef", 16, {2, 1}, 1, "cde"},
        {"strdel", "ab", 16, {-2, 0}, 1, "  ab"},
        {"strdel", "abc", 16, {1, -2}, 1, "bc  "},
        {"strdel", "abc", 16, {0, 0}, MIN_INT32, "abc"},
        {"strdel", "abc", 16, {3, 0}, 0, ""},
        {"strdel", "abc", 16, {-1, 5}, 0, ""},
        {"strdel", "abcdef", 16, {4, 4}, 1, ""},
        {"strdel", "abcde", 6, {2, -2}, 1, "cde  "}, // padding needs no room past the result
        {"strdelchr", "banana", 16, {'a'}, 3, "bnn"},
        {"strdelchr", "banana", 16, {"an"}, 5, "b"},
        {"strdelchr", "banana", 16, {0}, 0, "banana"},
        {"strdelchr", "banana", 16, {""}, MIN_INT32, "banana"},
    });
}

// strrev needs no header: any readable, non-empty string.
TEST(InPlaceStrings, StrrevReversesAnyString)
{
    int32_t s = new_text("abc\xe9");
    EXPECT_EQ(host_call("strrev", {s}), s);
    EXPECT_EQ(text_at(s),
              "\xe9"
              "cba");
    int32_t cells = host_alloc(4);
    memcpy(host_mem(cells), "xyz", 4); // no header before it
    EXPECT_EQ(host_call("strrev", {cells}), cells);
    EXPECT_EQ(text_at(cells), "zyx");
    EXPECT_EQ(host_call("strrev", {""}), MIN_INT32);
    EXPECT_EQ(host_call("strrev", {'a'}), MIN_INT32);
}

// Exactly one error recorded since the last look: code, name, position 1
// and dest as the value.
void expect_one_error(int32_t code, const char* error_name, int32_t dest, const char* function)
{
    std::vector<host_error> errors = take_errors();
    ASSERT_EQ(errors.size(), 1u) << function;
    EXPECT_EQ(errors[0].code, code) << function;
    EXPECT_EQ(errors[0].function, error_name) << function;
    EXPECT_EQ(errors[0].is_file_name, 0) << function;
    EXPECT_EQ(errors[0].position, 1) << function;
    EXPECT_EQ(errors[0].value, dest) << function;
}

struct error_case {
    const char* function;
    const char* error_name;
    std::vector<host_arg> args; // after dest
};

const std::vector<error_case>& header_error_cases()
{
    static const std::vector<error_case> cases = {
        // clang-format off
        {"strcat", "STRCAT", {"x"}},
        {"strcatnums", "STRCATN", {1, 2, 0, 0}},
        {"strcatrev", "STRCATR", {"x"}},
        {"strcpy", "STRCPY", {"x"}},
        {"strcpyrev", "STRCPYR", {"x"}},
        {"strchrtochr", "STRCTC", {'a', 'b'}},
        {"strchrstr", "STRCSTR", {"ab", 'a'}},
        {"strdel", "STRDEL", {1, 0}},
        {"strdelchr", "STRDELC", {'a'}},
        {"strncat", "STRNCAT", {"x", 1}},
        {"strncpy", "STRNCPY", {"x", 1}},
        {"strnset", "STRNSET", {'a', 1}},
        {"strset", "STRSET", {'a'}},
        {"strxfmt", "STRXFMT", {'0', 3, 1, 1}},
        // clang-format on
    };
    return cases;
}

// A destination whose preceding int lacks the tag: error 164 at position 1
// with dest as the value, min_int, nothing written.
TEST(InPlaceStrings, MissingHeaderGivesError164)
{
    int32_t cells = host_alloc(8);
    for (const error_case& c : header_error_cases()) {
        int32_t dest = cells + 1;
        memcpy(host_mem(dest), "abc", 4);
        std::vector<host_arg> args = {dest};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(call_strings(c.function, args), MIN_INT32) << c.function;
        expect_one_error(164, c.error_name, dest, c.function);
        EXPECT_EQ(text_at(dest), "abc") << c.function;
    }
    // Offsets with no memory behind them, for one function.
    for (int32_t bad : {-100, 0x7FFFFFF0, MIN_INT32}) {
        EXPECT_EQ(host_call("strcpy", {bad, "x"}), MIN_INT32);
        expect_one_error(164, "STRCPY", bad, "strcpy");
    }
}

// A result longer than the variable: error 140, min_int, dest unchanged.
TEST(InPlaceStrings, TooLongGivesError140AndChangesNothing)
{
    const error_case cases[] = {
        // clang-format off
        {"strcpy", "STRCPY", {"abcdef"}},
        {"strcpyrev", "STRCPYR", {"abcdef"}},
        {"strncpy", "STRNCPY", {"abcdef", 1}},   // checked with the whole source
        {"strcat", "STRCAT", {"de"}},
        {"strcatrev", "STRCATR", {"de"}},
        {"strncat", "STRNCAT", {"de", 1}},
        {"strcatnums", "STRCATN", {123, 45, 0, 0}},
        {"strxfmt", "STRXFMT", {'0', 4, 5, 1}},   // width and digits counted together
        {"strdel", "STRDEL", {-2, 0}},
        {"strdel", "STRDEL", {0, -3}},
        // clang-format on
    };
    for (const error_case& c : cases) {
        int32_t dest = new_text("abc", 5); // room for 4 characters
        std::vector<host_arg> args = {dest};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(call_strings(c.function, args), MIN_INT32) << c.function;
        expect_one_error(140, c.error_name, dest, c.function);
        EXPECT_EQ(text_at(dest), "abc") << c.function;
    }
    // Up to the limit is fine; past it an appended code counts one
    // character, even the code 0 that appends nothing.
    int32_t dest = new_text("abc", 5);
    EXPECT_EQ(host_call("strcat", {dest, 'd'}), dest);
    EXPECT_EQ(text_at(dest), "abcd");
    EXPECT_EQ(host_call("strcat", {dest, 0}), MIN_INT32);
    EXPECT_EQ(take_errors().at(0).code, 140);
}

// A string appended or copied onto itself reads its length first.
TEST(InPlaceStrings, SourceIsTheDestination)
{
    int32_t s = new_text("abc", 16);
    EXPECT_EQ(host_call("strcat", {s, s}), s);
    EXPECT_EQ(text_at(s), "abcabc");
    int32_t r = new_text("abc", 16);
    EXPECT_EQ(host_call("strcatrev", {r, r}), r);
    EXPECT_EQ(text_at(r), "abccba");
    int32_t c = new_text("abcd", 16);
    EXPECT_EQ(host_call("strcpyrev", {c, c}), c);
    EXPECT_EQ(text_at(c), "dcba");
    int32_t d = new_text("banana", 16);
    EXPECT_EQ(host_call("strdelchr", {d, d}), 6);
    EXPECT_EQ(text_at(d), "");
}

// Texts far longer than a 260-byte work buffer are handled in the
// variable's own room.
TEST(InPlaceStrings, LongTexts)
{
    std::string text;
    for (int i = 0; i < 600; ++i)
        text += (char)('a' + i % 26);

    int32_t padded = new_text(text, 1024);
    EXPECT_EQ(host_call("strdel", {padded, -300, 10}), 1);
    EXPECT_EQ(text_at(padded), std::string(300, ' ') + text.substr(0, 590));

    int32_t filtered = new_text(text, 1024);
    EXPECT_EQ(host_call("strdelchr", {filtered, "aeiou"}), 116);
    std::string kept;
    for (char ch : text)
        if (!strchr("aeiou", ch))
            kept += ch;
    EXPECT_EQ(text_at(filtered), kept);

    int32_t reversed = new_text(text, 1024);
    EXPECT_EQ(host_call("strrev", {reversed}), reversed);
    EXPECT_EQ(text_at(reversed), std::string(text.rbegin(), text.rend()));
}

// A header near the end of data memory claims more room than is there: the
// writes stop at the end of data memory.
TEST(InPlaceStrings, CapacityClampedToTheEndOfMemory)
{
    int32_t last = host_ctx()->data_size;
    *host_mem(last - 1) = STRING_HEADER_MAKE(1000);
    int32_t dest = last;
    *host_mem(last + 1) = 0x55555555; // just past data memory
    EXPECT_EQ(host_call("strset", {dest, 'z'}), 1);
    EXPECT_EQ(text_at(dest), "zzz");
    EXPECT_EQ(*host_mem(last + 1), 0x55555555);
    EXPECT_EQ(host_call("strcat", {dest, 'y'}), MIN_INT32);
    EXPECT_EQ(take_errors().at(0).code, 140);
    EXPECT_EQ(host_call("strcpy", {dest, "ab"}), dest);
    EXPECT_EQ(text_at(dest), "ab");
}

} // namespace
