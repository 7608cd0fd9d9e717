// What the module registers, the temporary ring it writes, and that every
// function leaves the script stack as it found it.
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "strings/strings_host.h"

namespace {

// Every registration in order: name and parameter count.
const char* const expected_functions =
    "asccode 1 chr 1 atoi 1 btoi 1 calculate 1 char 1 asc 1 isalnum 1 isalpha 1 isbindigit 1 "
    "isdigit 1 islower 1 isnumdigit 1 isoctdigit 1 isstralnum 1 isstralnumspace 1 isstralpha 1 "
    "isstrbindigit 1 isstrdigit 1 isstrlower 1 isspace 1 isstroctdigit 1 isstrhexdigit 1 issimb 1 "
    "isstrsimb 1 isstrspace 1 isstrupper 1 isupper 1 ishexdigit 1 ishexlower 1 ishexupper 1 itoa 1 "
    "itob 1 lower 1 strcat 2 strcatnums 5 strcatrev 2 strchr 2 strchrcount 2 strcmp 2 strcpy 2 "
    "strcpyrev 2 strchrtochr 3 strchrstr 3 strneqchrs 2 strdel 3 strdelchr 2 strneqlen 2 strdup 2 "
    "strfmt 2 strlen 1 strlft 2 strltrm 1 strmid 3 strncat 3 strnchr 3 strncmp 3 strncpy 3 strnset 3 "
    "strnstr 3 strtokcount 1 strrht 2 strrtrm 1 strrev 1 strdupcount 2 strset 2 strneqspn 2 strstr 2 "
    "strtrm 1 strttrm 1 strunique 1 struniquechr 2 strxfmt 5 upper 1";

struct expected_function {
    std::string name;
    int32_t count;
};

std::vector<expected_function> expected_list()
{
    std::vector<expected_function> list;
    std::istringstream in(expected_functions);
    expected_function f;
    while (in >> f.name >> f.count)
        list.push_back(f);
    return list;
}

TEST(StringsModule, RegistersItsFunctionsInOrderAndNothingElse)
{
    std::vector<expected_function> expected = expected_list();
    ASSERT_EQ(expected.size(), 74u);
    size_t i = 0;
    for (const host_registration& r : host_registrations()) {
        if (r.module != "strings")
            continue;
        ASSERT_EQ(r.kind, REG_FUNCTION) << r.name;
        ASSERT_LT(i, expected.size());
        EXPECT_EQ(r.name, expected[i].name);
        EXPECT_EQ(r.numbers[0], expected[i].count) << r.name;
        EXPECT_EQ(r.numbers[1], 0) << r.name;
        EXPECT_EQ(r.signature, std::string((size_t)expected[i].count, '0')) << r.name;
        ++i;
    }
    EXPECT_EQ(i, expected.size());
}

// The names that share a handler answer alike.
TEST(StringsModule, SharedNamesAnswerAlike)
{
    const char* pairs[][2] = {
        {"asccode", "chr"}, {"char", "asc"}, {"isstrlower", "ishexlower"}, {"isstrupper", "ishexupper"}};
    for (auto& pair : pairs) {
        for (host_arg arg : {host_arg(65), host_arg("aB"), host_arg("xy"), host_arg("QZ"), host_arg(300)}) {
            int32_t a = call_strings(pair[0], {arg});
            int32_t b = call_strings(pair[1], {arg});
            if (std::string(pair[0]) == "asccode" && a != MIN_INT32)
                EXPECT_EQ(text_at(a), text_at(b));
            else
                EXPECT_EQ(a, b) << pair[0] << " vs " << pair[1];
        }
    }
}

// Sixteen slots in turn; the seventeenth result overwrites the first.
TEST(StringsModule, SeventeenTemporaryResultsReuseTheFirstSlot)
{
    std::vector<int32_t> slots;
    for (int i = 0; i < 17; ++i)
        slots.push_back(host_call("itoa", {1000 + i}));
    EXPECT_EQ(std::set<int32_t>(slots.begin(), slots.begin() + 16).size(), 16u);
    EXPECT_EQ(slots[16], slots[0]);
    EXPECT_EQ(text_at(slots[0]), "1016");
    EXPECT_EQ(text_at(slots[15]), "1015");
}

// The host checks every call moves the stack by exactly one result; here
// every function runs in a loop with good and bad arguments and the level
// is the same afterwards.
TEST(StringsModule, EveryFunctionKeepsTheStackLevel)
{
    int32_t before = stack_level();
    std::vector<host_arg> samples = {host_arg("ab cd"), host_arg(65), host_arg(0), host_arg(-7), host_arg("")};
    for (int round = 0; round < 3; ++round) {
        for (const expected_function& f : expected_list()) {
            for (const host_arg& sample : samples) {
                std::vector<host_arg> args;
                args.push_back(host_arg(new_text("abc", 64))); // a string variable first
                for (int k = 1; k < f.count; ++k)
                    args.push_back(k == 1 ? sample : host_arg(2));
                if (f.count == 1)
                    args[0] = sample;
                call_strings(f.name.c_str(), args);
            }
        }
        for (int i = 0; i < 100; ++i)
            host_call("strtokcount", {"  ab cd"});
    }
    EXPECT_EQ(stack_level(), before);
    take_errors();
}

} // namespace
