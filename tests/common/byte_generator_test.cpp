/*
 * Steps a byte generator and compares its output against expected sequences. The cases cover a
 * zero-filled state, fixed seeded vectors, the 127-byte limit on the key, XOR being undone by
 * reseeding, and long runs checked against a separate Python model run through popen. Every test
 * collects values through outputs(), which advances the generator, so each call continues where
 * the last one stopped. The model test is skipped when python3 is not executable at its fixed
 * path.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "byte_generator.h"

namespace {

// Calls byte_generator_step n times in order and keeps each result; n of zero or less gives an
// empty vector, and the state in g is left advanced.
std::vector<int> outputs(byte_generator* g, int n)
{
    std::vector<int> out;
    for (int k = 0; k < n; ++k)
        out.push_back(byte_generator_step(g));
    return out;
}

TEST(ByteGenerator, ZeroStateStartsLikeFibonacci)
{
    // Value-initialised with no seeding call, so the generator starts from an all-zero state.
    byte_generator g = {};
    EXPECT_EQ(outputs(&g, 8), (std::vector<int>{1, 1, 2, 3, 5, 8, 13, 21}));
}

TEST(ByteGenerator, SeededVectors)
{
    struct Case {
        int32_t value;
        const char* key;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // clang-format off
        {0, nullptr, {212, 233, 227, 85, 134, 154, 28, 95}},
        {-1, nullptr, {139, 55, 251, 218, 8, 253, 216, 32}},   // index byte starts at 127
        {12345, "key", {242, 40, 84, 175, 15, 96, 106, 126}},
        {0, "", {212, 233, 227, 85, 134, 154, 28, 95}},        // an empty key changes nothing
        // clang-format on
    };
    for (const Case& c : cases) {
        // Each case seeds a fresh generator, so one case's outputs never depend on an earlier one.
        byte_generator g;
        seed_byte_generator(&g, c.value, c.key);
        EXPECT_EQ(outputs(&g, 8), c.expected) << c.value << " " << (c.key ? c.key : "(none)");
    }
}

TEST(ByteGenerator, KeyUsesAtMost127Bytes)
{
    std::string key(200, 'k');
    // Byte 127 is the 128th byte, while the substring keeps bytes 0 to 126, so the two keys differ
    // only past the first 127 bytes.
    key[127] = 'X'; // past the used part: must not matter
    byte_generator a, b;
    seed_byte_generator(&a, 77, key.c_str());
    seed_byte_generator(&b, 77, key.substr(0, 127).c_str());
    EXPECT_EQ(outputs(&a, 64), outputs(&b, 64));
}

TEST(ByteGenerator, XorTwiceRestoresData)
{
    // The product is truncated to a byte, e.g. k = 37 gives 259, stored as 3.
    std::vector<uint8_t> data(1000);
    for (size_t k = 0; k < data.size(); ++k)
        data[k] = (uint8_t)(k * 7);
    std::vector<uint8_t> original = data;
    byte_generator g;
    seed_byte_generator(&g, 4242, "secret");
    byte_generator_xor(&g, data.data(), (uint32_t)data.size());
    EXPECT_NE(data, original);
    // Reseeding with the same value and key replays the same stream, so the second XOR cancels the
    // first.
    seed_byte_generator(&g, 4242, "secret");
    byte_generator_xor(&g, data.data(), (uint32_t)data.size());
    EXPECT_EQ(data, original);
}

// Turns each byte into two lowercase hex digits so any key byte can go on the command line;
// iterating as unsigned char prints 0xff as ff rather than a sign-extended value.
std::string hex(const std::string& s)
{
    std::string out;
    char b[3];
    for (unsigned char c : s) {
        snprintf(b, sizeof b, "%02x", c);
        out += b;
    }
    return out.empty() ? "00" : out;
}

// Long sequences against the separately written model.
TEST(ByteGenerator, MatchesIndependentModel)
{
    const char* python = "/usr/bin/python3";
    if (access(python, X_OK) != 0)
        GTEST_SKIP() << "no python3";
    const std::string long_key(150, 'z');
    struct Case {
        int32_t value;
        const char* key;
    };
    const Case cases[] = {
        {0, nullptr},
        {-1, nullptr},
        {0x7F123456, "a key that is not short at all"},
        {-98765, "\xff\x80 high bytes"},
        {123, long_key.c_str()},
    };
    for (const Case& c : cases) {
        const int n = 3000;
        // TRV_SOURCE_DIR is a string literal joined at compile time; the arguments are value, hex
        // key (or - for no key) and count.
        std::string cmd = std::string(python) + " " TRV_SOURCE_DIR "/tests/common/byte_generator_model.py " +
                          std::to_string(c.value) + " " + (c.key ? hex(c.key) : "-") + " " + std::to_string(n);
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::vector<int> model;
        int v;
        // Reads whitespace-separated integers until a read fails or the pipe ends.
        while (fscanf(p, "%d", &v) == 1)
            model.push_back(v);
        // pclose returns 0 only when the script exited normally with status 0.
        ASSERT_EQ(pclose(p), 0);
        byte_generator g;
        seed_byte_generator(&g, c.value, c.key);
        EXPECT_EQ(outputs(&g, n), model) << c.value;
    }
}

} // namespace
