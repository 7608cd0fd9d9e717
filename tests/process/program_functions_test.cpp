// ignore_error, exit and system through the host.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "stdmain_fixture.h"

namespace {

// Returns 1 when a code is added and 0 when it is already listed; codes keep insertion order,
// negatives included, and neither outcome raises an error.
TEST_F(Stdmain, IgnoreErrorListsEachCodeOnce)
{
    EXPECT_EQ(host_call("ignore_error", {5}), 1);
    EXPECT_EQ(host_call("ignore_error", {5}), 0);
    EXPECT_EQ(host_call("ignore_error", {-7}), 1);
    host_context* hc = host_ctx();
    EXPECT_EQ(*hc->ignored_error_count, 2);
    EXPECT_EQ(hc->ignored_error_list[0], 5);
    EXPECT_EQ(hc->ignored_error_list[1], -7);
    EXPECT_TRUE(host_errors().empty());
}

TEST_F(Stdmain, IgnoreErrorFailsOnAFullList)
{
    // 127 codes fill the list; its 128th slot stays 0, as checked at the end.
    for (int32_t code = 1; code <= 127; ++code)
        ASSERT_EQ(host_call("ignore_error", {code}), 1);
    // A full list returns MIN_INT and reports error 168 for each refused call, with the function
    // name, argument position 1 and the refused value.
    EXPECT_EQ(host_call("ignore_error", {1000}), MIN_INT);
    EXPECT_EQ(host_call("ignore_error", {3}), MIN_INT); // full comes before already listed
    ASSERT_EQ(host_errors().size(), 2u);
    const host_error& e = host_errors()[0];
    EXPECT_EQ(e.code, 168);
    EXPECT_EQ(e.function, "IGNORE_ERROR");
    EXPECT_EQ(e.position, 1);
    EXPECT_EQ(e.value, 1000);
    EXPECT_EQ(host_errors()[1].value, 3);
    EXPECT_EQ(*host_ctx()->ignored_error_count, 127);
    EXPECT_EQ(host_ctx()->ignored_error_list[127], 0);
}

TEST_F(Stdmain, ExitStoresTheMessageAndPassesTheCode)
{
    std::string long_text(300, 'x');
    // Lies past data memory and the reserved area, so no string can be read there and the message
    // is left empty.
    const int32_t outside = host_ctx()->data_size + HOST_RESERVED_INTS + 1000;
    const struct {
        host_arg message;
        int32_t code;
        std::string text;
    } cases[] = {
        // clang-format off
        {65, 3, "A"},
        {0, 0, ""},
        {-191, 1, "A"},                        // the low byte of a negative value
        {"game over", -2, "game over"},
        {long_text.c_str(), 7, std::string(259, 'x')},
        {outside, 5, ""},                      // a string that cannot be read
        // clang-format on
    };
    // A number stores one character from its low byte: -191 is 0xFFFFFF41, whose low byte 0x41 is
    // 'A', and 0 gives an empty message; text longer than the buffer is cut to 259 characters.
    for (const auto& c : cases) {
        // Filling with '#' first shows that each call writes its own terminator instead of leaning
        // on earlier zeros.
        std::memset(host_ctx()->services->exit_message, '#', EXIT_MESSAGE_SIZE);
        EXPECT_EQ(host_call("exit", {c.message, c.code}), 1);
        int32_t code = 0;
        EXPECT_TRUE(host_exited(&code));
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(std::string(host_ctx()->services->exit_message), c.text);
    }
}

// SetUp does not start the host, so each test starts it with the options it needs; the marker file
// in a fresh temporary directory exists only if a command run through system created it.
class SystemSwitch : public Stdmain {
protected:
    std::string dir, marker;
    void SetUp() override
    {
        char pattern[] = "/tmp/trv_system_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        marker = dir + "/ran";
    }
    void TearDown() override
    {
        // The marker may not exist; the directory is removed after it, then the host is torn down.
        unlink(marker.c_str());
        rmdir(dir.c_str());
        Stdmain::TearDown();
    }
    bool ran() const
    {
        struct stat st;
        return stat(marker.c_str(), &st) == 0;
    }
};

TEST_F(SystemSwitch, RunsNothingUnlessTheHostAllowsIt)
{
    // With default options system still returns 1 but runs nothing.
    ASSERT_TRUE(host_start({"stdmain"}));
    std::string command = "touch " + marker;
    EXPECT_EQ(host_call("system", {command.c_str()}), 1);
    EXPECT_FALSE(ran());
    host_options allow;
    allow.allow_system = true;
    ASSERT_TRUE(host_start({"stdmain"}, allow));
    EXPECT_EQ(host_call("system", {command.c_str()}), 1);
    EXPECT_TRUE(ran());
    EXPECT_EQ(host_call("system", {-5}), 1); // no string there: nothing runs, still 1
}

} // namespace
