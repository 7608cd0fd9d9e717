// qsort through the host: integer, inline-string and referenced-string keys
// in both orders, shuffles, and references that must sort nothing.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_api.h"
#include "script_memory.h"
#include "support/python_model.h"
#include "sort/hex_text.h"

namespace {

enum { ASC = 0, DESC = 1, KIND_INT = 0, KIND_INLINE = 1, KIND_REF = 2 };

// qsort's record-array parameter takes five stack cells, the mode one more.
int32_t call_qsort(std::initializer_list<int32_t> cells)
{
    EXPECT_EQ(cells.size(), 6u);
    const int32_t* c = cells.begin();
    return host_call("qsort", {c[0], c[1], c[2], c[3], c[4], c[5]});
}

struct records {
    int32_t base;
    int32_t size; // ints per record
    int32_t count;
    int32_t* at(int32_t record, int32_t field) const { return host_mem(base + record * size + field); }
};

class QsortTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host_start({"algorithm"})); }
    void TearDown() override { host_stop(); }

    static int32_t qsort(const records& r, int32_t key, int32_t kind, int32_t mode)
    {
        return call_qsort({r.base, r.size, r.count, key, kind, mode});
    }

    // Records of `size` ints: field 0 tags the record with its first index,
    // the key goes to `key_field`.
    static records int_records(const std::vector<int32_t>& keys, int32_t size = 2, int32_t key_field = 1)
    {
        records r = {host_alloc(size * (int32_t)keys.size()), size, (int32_t)keys.size()};
        for (int32_t i = 0; i < r.count; ++i) {
            *r.at(i, 0) = i;
            *r.at(i, key_field) = keys[i];
        }
        return r;
    }

    // The keys in their present order, each checked against its tag so a
    // record torn apart by the sort shows.
    static std::vector<int32_t> sorted_keys(const records& r, const std::vector<int32_t>& keys, int32_t key_field = 1)
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < r.count; ++i) {
            int32_t tag = *r.at(i, 0);
            EXPECT_TRUE(tag >= 0 && tag < r.count);
            if (tag >= 0 && tag < r.count) {
                EXPECT_EQ(*r.at(i, key_field), keys[tag]);
            }
            out.push_back(*r.at(i, key_field));
        }
        return out;
    }

    static std::vector<int32_t> tags(const records& r)
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < r.count; ++i)
            out.push_back(*r.at(i, 0));
        return out;
    }
};

const char SORT_MODEL[] = "tests/sort/sort_model.py";

TEST_F(QsortTest, IntegerKeysInBothOrders)
{
    struct {
        std::vector<int32_t> keys;
        int32_t mode;
        std::vector<int32_t> expected;
    } cases[] = {
        {{3, 1, 2}, ASC, {1, 2, 3}},
        {{3, 1, 2}, DESC, {3, 2, 1}},
        {{INT32_MAX, INT32_MIN, 0, -1, 1, INT32_MIN}, ASC, {INT32_MIN, INT32_MIN, -1, 0, 1, INT32_MAX}},
        {{INT32_MAX, INT32_MIN, 0, -1, 1, INT32_MAX}, DESC, {INT32_MAX, INT32_MAX, 1, 0, -1, INT32_MIN}},
    };
    for (const auto& c : cases) {
        records r = int_records(c.keys);
        EXPECT_EQ(qsort(r, 1, KIND_INT, c.mode), 1);
        EXPECT_EQ(sorted_keys(r, c.keys), c.expected);
    }
    EXPECT_TRUE(host_errors().empty());
}

TEST_F(QsortTest, IntegerKeysMatchPythonSorted)
{
    std::mt19937 rng(20240607);
    std::uniform_int_distribution<int32_t> wide(INT32_MIN, INT32_MAX), narrow(-50, 50);
    std::vector<int32_t> keys;
    for (int i = 0; i < 600; ++i)
        keys.push_back(i % 3 ? narrow(rng) : wide(rng)); // many duplicates, full range too
    for (int32_t mode : {ASC, DESC}) {
        std::string args = mode == ASC ? "int asc" : "int desc";
        for (int32_t k : keys)
            args += " " + std::to_string(k);
        records r = int_records(keys, 3, 2);
        EXPECT_EQ(qsort(r, 2, KIND_INT, mode), 1);
        std::vector<std::string> got;
        for (int32_t k : sorted_keys(r, keys, 2))
            got.push_back(std::to_string(k));
        EXPECT_EQ(got, python_model_lines(SORT_MODEL, args)) << "mode " << mode;
    }
}

// Inline strings: field 0 is the tag, fields 1..3 hold up to 11 bytes and a
// NUL, or 12 bytes that end with the record. An empty key goes to the model
// as "-".
TEST_F(QsortTest, InlineStringsMatchPythonSorted)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> length(0, 12), byte(1, 255), small_byte('a', 'c');
    std::vector<std::string> keys = {"b", "a", "ab", "", "\xff", "\x7f\x80", "abcdefghijkl", "abcdefghijk"};
    for (int i = 0; i < 300; ++i) {
        std::string s;
        int n = length(rng);
        for (int k = 0; k < n; ++k)
            s += (char)(i % 2 ? byte(rng) : small_byte(rng)); // half share prefixes
        keys.push_back(s);
    }
    for (int32_t mode : {ASC, DESC}) {
        records r = {host_alloc(4 * (int32_t)keys.size()), 4, (int32_t)keys.size()};
        std::string args = mode == ASC ? "bytes asc" : "bytes desc";
        for (int32_t i = 0; i < r.count; ++i) {
            *r.at(i, 0) = i;
            memcpy(r.at(i, 1), keys[i].data(), keys[i].size());
            args += " " + (keys[i].empty() ? std::string("-") : hex_of(keys[i]));
        }
        EXPECT_EQ(qsort(r, 1, KIND_INLINE, mode), 1);
        std::vector<std::string> expected = python_model_lines(SORT_MODEL, args);
        ASSERT_EQ(expected.size(), keys.size());
        for (int32_t i = 0; i < r.count; ++i) {
            int32_t tag = *r.at(i, 0);
            ASSERT_TRUE(tag >= 0 && tag < r.count);
            EXPECT_EQ(hex_of(keys[tag]), expected[i]) << "mode " << mode << " position " << i;
        }
    }
}

TEST_F(QsortTest, ReferencedStringsAndInvalidReferences)
{
    // Invalid references read as the empty string, so they come first going up.
    int32_t nowhere = host_ctx()->data_size + HOST_RESERVED_INTS + 100;
    std::vector<int32_t> refs = {host_new_string("pear"), host_new_string("apple pie"), -12345,
                                 host_new_string("fig"),  host_new_string("apple"),     nowhere};
    records r = int_records(refs);
    EXPECT_EQ(qsort(r, 1, KIND_REF, ASC), 1);
    std::vector<int32_t> order = tags(r);
    EXPECT_EQ(std::vector<int32_t>(order.begin() + 2, order.end()), (std::vector<int32_t>{4, 1, 3, 0}));
    EXPECT_EQ(qsort(r, 1, KIND_REF, DESC), 1);
    order = tags(r);
    EXPECT_EQ(std::vector<int32_t>(order.begin(), order.begin() + 4), (std::vector<int32_t>{0, 3, 1, 4}));
    EXPECT_TRUE(host_errors().empty());
}

TEST_F(QsortTest, ReferencesThatDoNotDescribeAnArraySortNothing)
{
    int32_t data_size = host_ctx()->data_size;
    std::vector<int32_t> keys = {5, 4, 3, 2, 1, 0};
    records r = int_records(keys, 2, 1);
    struct {
        const char* what;
        int32_t base, size, count, key, kind, mode;
    } cases[] = {
        {"record size 0", r.base, 0, 6, 0, KIND_INT, ASC},
        {"negative record size", r.base, -2, 6, 1, KIND_INT, ASC},
        {"key past the record", r.base, 2, 6, 2, KIND_INT, ASC},
        {"negative key", r.base, 2, 6, -1, KIND_INT, ASC},
        {"negative count", r.base, 2, -6, 1, KIND_INT, ASC},
        {"base 0", 0, 2, 6, 1, KIND_INT, ASC},
        {"negative base", -r.base, 2, 6, 1, KIND_INT, ASC},
        {"size times count wraps", r.base, 0x10000, 0x10000, 1, KIND_INT, ASC},
        {"largest size and count", r.base, INT32_MAX, INT32_MAX, 1, KIND_INT, ASC},
        {"records run past data memory", data_size - 5, 2, 4, 1, KIND_INT, ASC},
        {"unknown key kind", r.base, 2, 6, 1, 3, ASC},
        {"unknown key kind, descending", r.base, 2, 6, 1, 3, DESC},
        {"shuffle with key past the record", r.base, 2, 6, 2, KIND_INT, 2},
    };
    for (const auto& c : cases) {
        // The keys at the end of data memory descend, so sorting them would show.
        for (int32_t k = 0; k < 4; ++k)
            *host_mem(data_size - 4 + 2 * k) = 9 - k;
        EXPECT_EQ(call_qsort({c.base, c.size, c.count, c.key, c.kind, c.mode}), 1) << c.what;
        EXPECT_EQ(sorted_keys(r, keys), keys) << c.what;
        EXPECT_EQ(*host_mem(data_size - 4), 9) << c.what;
    }
    EXPECT_TRUE(host_errors().empty());
}

// Records in a dynamic block sort like records in data memory, as long as
// they stay within the block (its ints first..last, the one at last included).
TEST_F(QsortTest, RecordsInADynamicBlock)
{
    host_stop();
    ASSERT_TRUE(host_start({"dynmem", "algorithm"}));
    int32_t block = host_call("malloc", {7});
    ASSERT_NE(block, MIN_INT);
    auto key = [&](int32_t i) -> int32_t& { return *(int32_t*)script_address(host_ctx(), block + 2 * i + 1); };
    for (int32_t i = 0; i < 4; ++i)
        key(i) = 40 - i;
    EXPECT_EQ(call_qsort({block, 2, 5, 1, KIND_INT, ASC}), 1); // one record too many
    EXPECT_EQ(key(0), 40);
    EXPECT_EQ(call_qsort({block, 2, 4, 1, KIND_INT, ASC}), 1);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(key(i), 37 + i);
    EXPECT_TRUE(host_errors().empty());
}

// The shuffle table comes from a generator that is never seeded, so the
// n-th shuffle since loading is the same in every run. Records end ordered by
// the hash of their key, which the model computes from its own generator.
TEST_F(QsortTest, ShufflesFollowTheUnseededGenerator)
{
    std::vector<int32_t> keys;
    for (int32_t i = 0; i < 64; ++i)
        keys.push_back(i * 0x01010101 ^ (i << 5)); // every key byte takes part
    keys.push_back(keys[3]);                       // equal keys stay together
    std::vector<std::vector<int32_t>> orders;
    struct {
        int32_t kind, mode;
    } shuffles[] = {{KIND_INT, 2}, {KIND_INLINE, 7}, {3, -1}};
    for (int n = 0; n < 3; ++n) {
        records r = int_records(keys);
        EXPECT_EQ(qsort(r, 1, shuffles[n].kind, shuffles[n].mode), 1);
        std::vector<int32_t> got = sorted_keys(r, keys);
        std::string args = "shuffle " + std::to_string(n + 1);
        for (int32_t k : got)
            args += " " + std::to_string(k);
        std::vector<std::string> hashes = python_model_lines(SORT_MODEL, args);
        ASSERT_EQ(hashes.size(), got.size());
        for (size_t i = 1; i < hashes.size(); ++i)
            EXPECT_LE(std::stoi(hashes[i - 1]), std::stoi(hashes[i])) << "shuffle " << n + 1 << " at " << i;
        EXPECT_NE(got, keys) << "shuffle " << n + 1;
        orders.push_back(tags(r));
    }
    EXPECT_NE(orders[0], orders[1]);

    // A fresh load starts the same sequence again.
    host_stop();
    ASSERT_TRUE(host_start({"algorithm"}));
    records r = int_records(keys);
    qsort(r, 1, KIND_INT, 2);
    EXPECT_EQ(tags(r), orders[0]);
}

} // namespace
