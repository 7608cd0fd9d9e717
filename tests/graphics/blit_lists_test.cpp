// Render lists: creation, selection, submission, growth and the z order.
#include "core_fixture.h"
#include "graphics/core/blit_lists.h"

namespace {

// Each test starts from the state graphics_init leaves: list 0, named GRAPHICS2D, is the main and
// current list, and both helpers act only on whichever list is current.
class BlitLists : public GraphicsCore {
protected:
    // Fills the slot next_blit_entry hands out and commits it; the result is the new entry's
    // index, counting from 0, or -1 once the list can grow no further.
    int32_t commit_with_z(int32_t z, int32_t owner = 0)
    {
        blit_entry* e = next_blit_entry();
        e->z = z;
        e->owner = owner;
        return commit_blit_entry();
    }

    std::vector<int32_t> drawing_order()
    {
        // zorder is only meaningful after the sort: its first count slots then hold entry indices,
        // highest z first, with equal z kept in commit order.
        zsort_blit_list();
        std::vector<int32_t> order;
        for (int32_t i = 0; i < count_blit_entries(); ++i)
            order.push_back(get_blit_list()->zorder[i].index);
        return order;
    }
};

// A null name or a zero size makes create_blit_list return -1 and leave the current list as it
// was; each successful creation returns the next number, 1 to 6, and makes the new list current,
// so the set ends with 7 lists in a capacity of 8.
TEST_F(BlitLists, CreationAndSelection)
{
    EXPECT_EQ(main_blit_list, 0);
    EXPECT_EQ(create_blit_list(nullptr, 4, 4), -1);
    EXPECT_EQ(create_blit_list("X", 0, 4), -1);
    EXPECT_EQ(create_blit_list("X", 4, 0), -1);
    EXPECT_STREQ(get_blit_list()->name, "GRAPHICS2D") << "a refused creation keeps the current list";

    // More lists than the set first holds: earlier lists stay intact.
    for (int32_t i = 1; i <= 6; ++i) {
        std::string name = "LIST" + std::to_string(i);
        ASSERT_EQ(create_blit_list(name.c_str(), i, 1), i);
        EXPECT_STREQ(get_blit_list()->name, name.c_str());
        commit_with_z(i);
    }
    EXPECT_EQ(blit_lists->count, 7);
    EXPECT_EQ(blit_lists->capacity, 8);
    // Numbers below 0, or equal to the count of lists, are refused with 0 and LIST6 stays
    // selected.
    for (int32_t bad : {-1, 7}) {
        EXPECT_EQ(select_blit_list(bad), 0);
        EXPECT_STREQ(get_blit_list()->name, "LIST6");
    }
    ASSERT_EQ(select_blit_list(2), 1);
    EXPECT_EQ(get_blit_list()->capacity, 2) << "one commit on a list of 2 grew it";
    EXPECT_EQ(count_blit_entries(), 1);
    EXPECT_EQ(get_blit_list()->entries[0].z, 2);
}

// z is compared as a signed 32-bit value, so in the last case INT32_MIN draws last and the two
// INT32_MAX entries keep their commit order, 1 before 3.
TEST_F(BlitLists, ZOrderHighestFirstEqualZInCommitOrder)
{
    const struct {
        std::vector<int32_t> z;
        std::vector<int32_t> order;
    } cases[] = {
        {{7}, {0}},
        {{5, 3, 5, 1}, {0, 2, 1, 3}},
        {{-5, 0, -1, 2}, {3, 1, 2, 0}},
        {{1, 1, 1}, {0, 1, 2}},
        {{1, 2, 3, 4, 5}, {4, 3, 2, 1, 0}},
        {{INT32_MIN, INT32_MAX, 0, INT32_MAX}, {1, 3, 2, 0}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(select_blit_list(0), 1);
        clear_blit_list();
        for (int32_t z : c.z)
            commit_with_z(z);
        EXPECT_EQ(drawing_order(), c.order);
    }
}

// A commit grows the list as soon as it fills: commits 0..1022 fit in 1024 slots, and the 1024th
// commit raises the capacity to 1280, a step of 256, with zorder grown alike and every earlier
// entry kept in place.
TEST_F(BlitLists, CommitGrowsAndKeepsEntries)
{
    ASSERT_EQ(select_blit_list(0), 1);
    for (int32_t i = 0; i < 1023; ++i)
        ASSERT_EQ(commit_with_z(i, i), i);
    EXPECT_EQ(get_blit_list()->capacity, 1024);
    EXPECT_EQ(commit_with_z(1023, 1023), 1023);
    blit_list* list = get_blit_list();
    EXPECT_EQ(list->capacity, 1280);
    EXPECT_EQ(list->zorder_capacity, 1280);
    for (int32_t i = 0; i < 1024; ++i)
        ASSERT_EQ(list->entries[i].owner, i);
    EXPECT_EQ(next_blit_entry(), &list->entries[1024]);
}

// next_blit_entry returns the slot at the count without committing it, so asking twice gives the
// same slot, and the later commit's z overwrites the 99 left there.
TEST_F(BlitLists, UncommittedEntryIsReused)
{
    ASSERT_EQ(select_blit_list(0), 1);
    clear_blit_list();
    blit_entry* first = next_blit_entry();
    first->z = 99;
    EXPECT_EQ(count_blit_entries(), 0);
    EXPECT_EQ(next_blit_entry(), first);
    EXPECT_EQ(commit_with_z(3), 0);
    EXPECT_EQ(get_blit_list()->entries[0].z, 3);
}

// Valid indices run from 0 to count - 1, and the source must be non-null; the whole entry is
// replaced except its visible flag.
TEST_F(BlitLists, SetEntryCopiesAllButVisible)
{
    ASSERT_EQ(select_blit_list(0), 1);
    clear_blit_list();
    next_blit_entry()->visible = 1;
    commit_with_z(1);
    blit_entry replacement = {};
    replacement.z = 42;
    replacement.visible = 0;
    replacement.alpha = 9;
    EXPECT_EQ(set_blit_entry(0, &replacement), 0);
    blit_entry* e = &get_blit_list()->entries[0];
    EXPECT_EQ(e->z, 42);
    EXPECT_EQ(e->alpha, 9);
    EXPECT_EQ(e->visible, 1);
    EXPECT_EQ(set_blit_entry(1, &replacement), -1) << "index equal to the count";
    EXPECT_EQ(set_blit_entry(-1, &replacement), -1);
    EXPECT_EQ(set_blit_entry(0, nullptr), -1);
}

// Growth stops at BLIT_LIST_MAX_ENTRIES: the count halts one short of it, so next_blit_entry still
// has a slot, and the next commit returns -1 and records a fatal text that begins with the list's
// name.
TEST_F(BlitLists, ListAtItsLargestSizeStopsCounting)
{
    ASSERT_EQ(create_blit_list("BIG", BLIT_LIST_MAX_ENTRIES - 2, 1000), 1);
    int32_t last = 0;
    for (int32_t i = 0; i < BLIT_LIST_MAX_ENTRIES + 10; ++i) {
        last = commit_blit_entry();
        if (last < 0)
            break;
    }
    blit_list* list = get_blit_list();
    EXPECT_EQ(last, -1);
    EXPECT_EQ(list->capacity, BLIT_LIST_MAX_ENTRIES) << "the growth step is cut at the largest size";
    EXPECT_EQ(list->count, BLIT_LIST_MAX_ENTRIES - 1);
    EXPECT_EQ(next_blit_entry(), &list->entries[BLIT_LIST_MAX_ENTRIES - 1]);
    ASSERT_FALSE(fatal_texts.empty());
    EXPECT_EQ(fatal_texts.back(), "BIG: BLIT2D list out of capacity");
}

} // namespace
