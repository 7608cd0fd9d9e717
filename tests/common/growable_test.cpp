// The capped list growth the graphics and text modules share.
#include <gtest/gtest.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "growable.h"

namespace {

// Hold what the last record_fatal call received; the failure test resets them first because they
// are shared globals.
int32_t fatal_code;
std::string fatal_text;

void record_fatal(int32_t code, const char* text)
{
    fatal_code = code;
    fatal_text = text;
}

TEST(GrowList, GrowsByStepUpToTheCapKeepingRecords)
{
    int32_t* list = static_cast<int32_t*>(alloc_zeroed(5, sizeof(int32_t)));
    ASSERT_NE(list, nullptr);
    list[4] = 77;
    int32_t capacity = 5;
    const struct {
        int32_t returned, capacity;
    } steps[] = {{1, 9}, {1, 11}, {0, 11}};
    for (const auto& s : steps) {
        EXPECT_EQ(grow_list(reinterpret_cast<void**>(&list), &capacity, 4, 11, sizeof(int32_t), nullptr, "x"),
                  s.returned);
        EXPECT_EQ(capacity, s.capacity);
    }
    EXPECT_EQ(list[4], 77) << "records survive growth";
    for (int32_t k = 5; k < 11; ++k)
        EXPECT_EQ(list[k], 0) << "new records start zeroed: " << k;
    free(list);
}

TEST(GrowList, FailedAllocationIsReportedAndLeavesTheList)
{
    host_context hc = {};
    hc.fatal_error = record_fatal;
    fatal_code = 0;
    fatal_text.clear();
    int32_t cell = 5;
    void* list = &cell;
    int32_t capacity = 1;
    // Elements so large that two of them cannot fit the address space.
    const size_t huge = SIZE_MAX / 2 + 1;
    EXPECT_EQ(grow_list(&list, &capacity, 1, 10, huge, &hc, "LIST: no room"), 0);
    EXPECT_EQ(fatal_code, 2);
    EXPECT_EQ(fatal_text, "LIST: no room");
    EXPECT_EQ(list, &cell);
    EXPECT_EQ(capacity, 1);
    // Without a host context the failure still returns 0, with nobody to report it to.
    EXPECT_EQ(grow_list(&list, &capacity, 1, 10, huge, nullptr, "LIST: no room"), 0) << "no host to tell";
}

} // namespace
