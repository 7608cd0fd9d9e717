// What the input module registers, in order, against a list written out by
// hand, and the names the host resolves from it.
#include <fstream>
#include <sstream>

#include "input_host.h"

namespace {

struct golden_row {
    std::string kind, name;
    std::vector<int32_t> numbers;
};

std::vector<golden_row> read_golden()
{
    std::ifstream in(TRV_SOURCE_DIR "/tests/input/input_registrations.txt");
    std::vector<golden_row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        golden_row row;
        size_t tab = line.find('\t');
        row.kind = line.substr(0, tab);
        size_t open = line.find('"', tab), close = line.find('"', open + 1);
        row.name = line.substr(open + 1, close - open - 1);
        std::istringstream numbers(line.substr(close + 1));
        int32_t n;
        while (numbers >> n) row.numbers.push_back(n);
        rows.push_back(row);
    }
    return rows;
}

using InputRegistration = InputHost;

TEST_F(InputRegistration, EveryRegistrationInOrder)
{
    std::vector<golden_row> golden = read_golden();
    std::vector<host_registration> got;
    for (const host_registration& r : host_registrations())
        if (r.module == "input") got.push_back(r);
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
            EXPECT_EQ(r.signature, std::string((size_t)want.numbers[0], '0'));
        }
    }
}

TEST_F(InputRegistration, StructuresLieWhereTheModuleReadsThem)
{
    // Members follow one another; joy elements are 36 ints apart.
    EXPECT_EQ(host_global_offset("mouse.alpha") - host_global_offset("mouse.x"), 20);
    EXPECT_EQ(host_global_offset("mouse.fxcolor    ") - host_global_offset("mouse.x"), 18);
    EXPECT_EQ(host_global_offset("joy.button32") - host_global_offset("joy.left"), 35);
    EXPECT_EQ(mouse("z"), -512);
    EXPECT_EQ(mouse("size"), 100);
    EXPECT_EQ(mouse("speed"), 2);
    EXPECT_EQ(mouse("alpha"), 255);
    EXPECT_EQ(*host_mem(host_global_offset("joy_filter")), 10);
    EXPECT_EQ(callbacks()->keyboard_message != nullptr, true) << "the init hook published the table";
}

}  // namespace
