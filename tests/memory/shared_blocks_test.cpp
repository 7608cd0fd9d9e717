// Other modules reach dynamic blocks through the shared pointer checks: the
// strings module writes and reads a string variable that lives in a block,
// within the block's bounds, and no longer once the block is freed.
#include <stdint.h>
#include <string.h>

#include <gtest/gtest.h>

#include "host/host_api.h"
#include "script_memory.h"

namespace {

char* block_text(int32_t offset)
{
    return (char*)script_address(host_ctx(), offset);
}

class SharedBlocksTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host_start({"dynmem", "strings"})); }
    void TearDown() override { host_stop(); }
};

TEST_F(SharedBlocksTest, StringsModuleWritesAndReadsAStringInABlock)
{
    // Eight ints plus the one at last: a header and 32 bytes of text room.
    int32_t block = host_call("malloc", {8});
    ASSERT_NE(block, MIN_INT);
    *(int32_t*)block_text(block) = STRING_HEADER_MAKE(32);
    int32_t text = block + 1;

    EXPECT_EQ(host_call("strcpy", {text, "lives in a block"}), text);
    EXPECT_STREQ(block_text(text), "lives in a block");
    EXPECT_EQ(host_call("strlen", {text}), 16);
    EXPECT_EQ(host_call("strcat", {text, ", grows"}), text);
    EXPECT_EQ(host_call("strlen", {text}), 23);
    EXPECT_TRUE(host_errors().empty());

    // The header may claim more than the block holds; the block still bounds it.
    *(int32_t*)block_text(block) = STRING_HEADER_MAKE(4096);
    EXPECT_EQ(host_call("strcpy", {text, std::string(200, 'x').c_str()}), MIN_INT);
    EXPECT_FALSE(host_errors().empty());
    host_errors().clear();

    EXPECT_EQ(host_call("free", {block}), 1);
    EXPECT_EQ(host_call("strlen", {text}), MIN_INT);
}

} // namespace
