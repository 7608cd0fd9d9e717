// exists, get_id, let_me_alone and signal through the host.
#include <stdint.h>

#include "stdmain_fixture.h"

namespace {

TEST_F(Stdmain, ExistsAnswersForIdsAndTypes)
{
    int32_t caller = spawn(type(1));
    int32_t sleeping = spawn(type(2), 3);
    int32_t killed = spawn(type(3), 1);
    int32_t frozen = spawn(type(4), 4);
    int32_t stale = spawn(type(5), 3);
    host_set_local(stale, "process_id", 0); // a block that no longer holds its id
    const struct {
        int32_t value;
        int32_t expected;
    } cases[] = {
        // clang-format off
        {0, 0},
        {caller, 1}, {sleeping, 1}, {killed, 0}, {frozen, 1},
        {stale, 0},
        {type(2), 1}, {type(3), 0}, {type(4), 1}, {type(5), 1}, {type(99), 0},
        {caller + 1, 0},                       // even: no id
        {caller + 2, 0},                       // odd, inside a block but not its start
        {-1, 0}, {INT32_MIN, 0},
        {host_ctx()->data_size - 1, 0},        // its block would run past data memory
        // clang-format on
    };
    for (const auto& c : cases)
        EXPECT_EQ(host_call("exists", {c.value}), c.expected) << c.value;
}

class GetId : public Stdmain {
protected:
    int32_t caller, a1, a_sleeping, a_frozen, b1;
    void SetUp() override
    {
        Stdmain::SetUp();
        caller = spawn(type(1));
        a1 = spawn(type(1));
        a_sleeping = spawn(type(1), 3);
        spawn(type(1), 1);
        a_frozen = spawn(type(1), 4);
        b1 = spawn(type(2));
        host_set_current(caller);
    }
};

TEST_F(GetId, ScansAliveAndFrozenOthersThenStaysAtZero)
{
    EXPECT_EQ(host_call("get_id", {type(1)}), a1);
    EXPECT_EQ(host_local(caller, "type_scan"), -type(1));
    EXPECT_EQ(host_call("get_id", {type(1)}), a_frozen);
    EXPECT_EQ(host_call("get_id", {type(1)}), 0);
    EXPECT_EQ(host_call("get_id", {type(1)}), 0);
    // Another type starts over; so does the first one again.
    EXPECT_EQ(host_call("get_id", {type(2)}), b1);
    EXPECT_EQ(host_call("get_id", {type(1)}), a1);
    // Clearing the scan position restarts too.
    host_set_local(caller, "id_scan", 0);
    EXPECT_EQ(host_call("get_id", {type(1)}), a1);
    (void)a_sleeping;
}

TEST_F(GetId, RestartsFromAScanPositionThatIsNoBlockId)
{
    const int32_t bad_positions[] = {a1 + 1, a1 + 2, -5, INT32_MIN};
    for (int32_t bad : bad_positions) {
        host_set_local(caller, "type_scan", -type(1));
        host_set_local(caller, "id_scan", bad);
        EXPECT_EQ(host_call("get_id", {type(1)}), a1) << bad;
    }
}

TEST_F(GetId, WithoutACallingProcessFindsNothingAndWritesNothing)
{
    host_set_current(0);
    EXPECT_EQ(host_call("get_id", {type(1)}), 0);
    // Its scan cells would be offsets 1 and 3, below the globals.
    for (int32_t offset = 1; offset <= 4; ++offset)
        EXPECT_EQ(*host_mem(offset), 0);
    host_set_current(caller);
    EXPECT_EQ(host_call("get_id", {INT32_MIN}), 0); // negating the type must not overflow
}

TEST_F(Stdmain, LetMeAloneKillsEveryOtherProcess)
{
    int32_t caller = spawn(type(1));
    int32_t others[] = {spawn(type(1)), spawn(type(2), 3), spawn(type(3), 4)};
    int32_t free_block = spawn(type(1), 0);
    host_set_current(caller);
    EXPECT_EQ(host_call("let_me_alone"), 1);
    EXPECT_EQ(status(caller), 2);
    for (int32_t id : others)
        EXPECT_EQ(status(id), 1);
    EXPECT_EQ(status(free_block), 0);
}

TEST_F(Stdmain, SignalSetsTheStatusOfOneProcess)
{
    const struct {
        int32_t before;
        int32_t code;
        int32_t after;
    } cases[] = {
        // clang-format off
        {2, 0, 1}, {3, 1, 2}, {2, 2, 3}, {2, 3, 4},
        {0, 2, 0},                           // a free block is left alone
        {2, INT32_MIN, INT32_MIN + 1},       // codes are not checked, but wrap cleanly
        // clang-format on
    };
    for (const auto& c : cases) {
        int32_t id = spawn(type(1), c.before);
        EXPECT_EQ(host_call("signal", {id, c.code}), 0);
        EXPECT_EQ(status(id), c.after) << c.before << " " << c.code;
    }
}

TEST_F(Stdmain, SignalToATypeReachesEveryUsedBlockOfIt)
{
    int32_t a1 = spawn(type(1));
    int32_t a2 = spawn(type(1), 4);
    int32_t b = spawn(type(2));
    int32_t a_free = spawn(type(1), 0); // last: a later spawn would take its block
    host_call("signal", {type(1), 2});
    EXPECT_EQ(status(a1), 3);
    EXPECT_EQ(status(a2), 3);
    EXPECT_EQ(status(a_free), 0);
    EXPECT_EQ(status(b), 2);
}

TEST_F(Stdmain, SignalToAnOddValueThatIsNoIdTreatsItAsAType)
{
    int32_t p = spawn(type(1));
    int32_t q = spawn(type(1));
    int32_t not_an_id = p + 2; // odd, inside the table, local 0 is not itself
    host_call("signal", {not_an_id, 0});
    EXPECT_EQ(status(p), 2);
    host_set_local(q, "process_type", not_an_id);
    host_call("signal", {not_an_id, 0});
    EXPECT_EQ(status(p), 2);
    EXPECT_EQ(status(q), 1);
}

// A family: root with sons s1, s2, s3 (linked through bigbro), s1 with sons
// g1, g2, s3 with son g3; the root's own brother and a stranger stay out.
class SignalTree : public Stdmain {
protected:
    int32_t root, s1, s2, s3, g1, g2, g3, brother, stranger;
    void SetUp() override
    {
        Stdmain::SetUp();
        root = spawn(type(1));
        s1 = spawn(type(2));
        s2 = spawn(type(2));
        s3 = spawn(type(2));
        g1 = spawn(type(3));
        g2 = spawn(type(3));
        g3 = spawn(type(3));
        brother = spawn(type(1));
        stranger = spawn(type(1));
        host_set_local(g2, "status", 0); // the walk sets it whatever its status
        link(root, "son", s1);
        link(root, "bigbro", brother);
        link(s1, "bigbro", s2);
        link(s2, "bigbro", s3);
        link(s1, "son", g1);
        link(g1, "bigbro", g2);
        link(s3, "son", g3);
    }
    static void link(int32_t id, const char* local, int32_t to) { host_set_local(id, local, to); }
    void expect_statuses(std::initializer_list<int32_t> ids, int32_t expected)
    {
        for (int32_t id : ids)
            EXPECT_EQ(status(id), expected) << "process " << id;
    }
};

TEST_F(SignalTree, TreeCodeReachesTheWholeFamily)
{
    EXPECT_EQ(host_call("signal", {root, 103}), 0);
    expect_statuses({root, s1, s2, s3, g1, g2, g3}, 4);
    expect_statuses({brother, stranger}, 2);
}

TEST_F(SignalTree, ABadLinkEndsItsBranch)
{
    int32_t freed = stranger; // a block that no longer holds its id
    host_set_local(freed, "process_id", 0);
    const int32_t bad_links[] = {s3 + 1, s3 + 2, -s3, freed, host_ctx()->data_size + 1, INT32_MIN};
    for (int32_t bad : bad_links) {
        SCOPED_TRACE(bad);
        for (int32_t id : {root, s1, s2, s3, g1, g3})
            host_set_local(id, "status", 2);
        link(s2, "bigbro", bad);
        host_call("signal", {root, 102});
        expect_statuses({root, s1, s2, g1, g2}, 3);
        expect_statuses({s3, g3}, 2);
    }
}

TEST_F(SignalTree, CyclesOfLinksEnd)
{
    // Loops among brothers and a son that is its own son: the family is
    // still reached once the loops have used up the visits.
    link(s3, "bigbro", s1);
    link(g3, "son", g3);
    EXPECT_EQ(host_call("signal", {root, 100}), 0);
    expect_statuses({root, s1, s2, s3, g1, g2, g3}, 1);
    expect_statuses({brother, stranger}, 2);
    // A grandson whose son is the root: the walk still ends.
    link(g1, "son", root);
    EXPECT_EQ(host_call("signal", {root, 101}), 0);
    EXPECT_EQ(status(root), 2);
}

} // namespace
