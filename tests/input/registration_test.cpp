// What the input module registers, in order, against a list written out by
// hand, and the names the host resolves from it.
#include <fstream>
#include <sstream>

#include "input_host.h"

#include "support/golden_registrations.h"

namespace {

using InputRegistration = InputHost;

TEST_F(InputRegistration, EveryRegistrationInOrder)
{
    std::vector<golden_row> golden = read_golden_registrations("tests/input/input_registrations.txt");
    std::vector<host_registration> got;
    for (const host_registration& r : host_registrations())
        if (r.module == "input")
            got.push_back(r);
    // The count is checked first with its own message, so a golden file that fails to read is
    // reported as such rather than as a mismatch.
    ASSERT_EQ(golden.size(), 243u) << "golden list unreadable";
    ASSERT_EQ(got.size(), golden.size());
    for (size_t i = 0; i < golden.size(); ++i) {
        const golden_row& want = golden[i];
        const host_registration& r = got[i];
        SCOPED_TRACE("registration " + std::to_string(i) + ": " + want.kind + " \"" + want.name + "\"");
        EXPECT_EQ(registration_kind_name(r.kind), want.kind);
        EXPECT_EQ(r.name, want.name);
        EXPECT_EQ(r.numbers[0], want.numbers[0]);
        if (want.kind == "function") {
            EXPECT_EQ(r.numbers[1], want.numbers[1]) << "flag";
            // A function's signature is one '0' per parameter, numbers[0] of them.
            EXPECT_EQ(r.signature, std::string((size_t)want.numbers[0], '0'));
        }
    }
}

TEST_F(InputRegistration, StructuresLieWhereTheModuleReadsThem)
{
    // Members follow one another; joy elements are 36 ints apart.
    EXPECT_EQ(host_global_offset("mouse.alpha") - host_global_offset("mouse.x"), 20);
    // Offsets are in ints. The member really named "fxcolor    ", trailing spaces included, lies
    // 18 after x.
    EXPECT_EQ(host_global_offset("mouse.fxcolor    ") - host_global_offset("mouse.x"), 18);
    // left to button32 spans 36 ints, 35 apart, which is the element stride.
    EXPECT_EQ(host_global_offset("joy.button32") - host_global_offset("joy.left"), 35);
    // The defaults the module writes at start-up, read before any frame changes them.
    EXPECT_EQ(mouse("z"), -512);
    EXPECT_EQ(mouse("size"), 100);
    EXPECT_EQ(mouse("speed"), 2);
    EXPECT_EQ(mouse("alpha"), 255);
    EXPECT_EQ(*host_mem(host_global_offset("joy_filter")), 10);
    EXPECT_EQ(callbacks()->keyboard_message != nullptr, true) << "the init hook published the table";
}

} // namespace
