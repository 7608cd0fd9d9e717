// save and load: raw script data to and from files, in transfer units.
#include "file_module_host.h"
#include "script_memory.h"

namespace {

using SaveLoad = FileModule;

// Adding the dynmem module makes malloc callable, so a load or save can be aimed at an offset that
// lies inside a dynamic block.
class SaveLoadBlocks : public FileModule {
protected:
    std::vector<std::string> modules() const override { return {"file", "dynmem"}; }
};

TEST_F(SaveLoad, SaveChecksItsRangeAgainstDataMemory)
{
    int32_t size = host_ctx()->data_size;
    struct Case {
        int32_t offset, count, result;
        const char* errors;
    };
    const Case cases[] = {
        // clang-format off
        {8, 1, MIN_INT, "122 SAVE 2 8"},
        {9, size - 9, 1, ""},   // ends exactly at the data-memory size
        {9, size - 8, MIN_INT, "122 SAVE 2 9"},
        {300, -1, MIN_INT, "122 SAVE 2 300"},
        {300, 0, 1, ""},
        // clang-format on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host_call("save", {"s.dat", c.offset, c.count}), c.result) << c.offset << " " << c.count;
        EXPECT_EQ(take_errors(), c.errors) << c.offset << " " << c.count;
    }
    EXPECT_EQ(fs::file_size("s.dat"), 0u);
    // A file that cannot be opened answers 0 rather than MIN_INT, with an error text of its own.
    EXPECT_EQ(host_call("save", {"no_folder/s.dat", 300, 1}), 0);
    EXPECT_EQ(take_errors(), "123 SAVE 1 no_folder/s.dat");
}

// Saving takes count units from data memory. In the default unit, 3 ints give 12 bytes; after
// use_unit(1), a count of 6 gives 6 bytes.
TEST_F(SaveLoad, UnitsShapeWhatIsWrittenAndRead)
{
    int32_t data = host_alloc(4);
    memcpy(host_mem(data), "ABCDEFGHIJKLMNOP", 16);
    EXPECT_EQ(host_call("save", {"four.dat", data, 3}), 1);
    EXPECT_EQ(bytes_of("four.dat"), "ABCDEFGHIJKL");
    use_unit(1);
    EXPECT_EQ(host_call("save", {"six.dat", data, 6}), 1);
    EXPECT_EQ(bytes_of("six.dat"), "ABCDEF");

    // Loading reads whole ints only: 6 bytes give one int.
    int32_t target = host_alloc(4);
    // Filling the target with dots shows which bytes a load left untouched.
    memset(host_mem(target), '.', 16);
    EXPECT_EQ(host_call("load", {"six.dat", target}), 1);
    EXPECT_EQ(memory_bytes(target, 8), "ABCD....");
    use_unit(4);
    EXPECT_EQ(host_call("load", {"four.dat", target}), 1);
    EXPECT_EQ(memory_bytes(target, 16), "ABCDEFGHIJKL....");

    make("empty.dat", "");
    make("three.dat", "xyz");
    // A file shorter than one int still loads with result 1 but changes nothing, so the earlier
    // picture stays.
    for (const char* name : {"empty.dat", "three.dat"}) {
        EXPECT_EQ(host_call("load", {name, target}), 1) << name;
        EXPECT_EQ(memory_bytes(target, 16), "ABCDEFGHIJKL....") << name;
    }
    EXPECT_EQ(take_errors(), "");
}

// Errors gather, joined by "; ", until take_errors reads and clears them.
TEST_F(SaveLoad, LoadFailures)
{
    int32_t size = host_ctx()->data_size;
    make("eight.dat", "12345678");
    EXPECT_EQ(host_call("load", {"missing.dat", 300}), 0);
    EXPECT_EQ(take_errors(), "126 LOAD 1 missing.dat");
    EXPECT_EQ(host_call("load", {"eight.dat", 0}), MIN_INT);
    EXPECT_EQ(host_call("load", {"eight.dat", size + 1}), MIN_INT);
    // Two ints from the last one would run past data memory.
    *host_mem(size) = 7;
    EXPECT_EQ(host_call("load", {"eight.dat", size}), MIN_INT);
    EXPECT_EQ(take_errors(),
              "125 LOAD 2 0; 125 LOAD 2 " + std::to_string(size + 1) + "; 125 LOAD 2 " + std::to_string(size));
    // The refused load at size left its first int alone, so the range is checked before any byte
    // is copied.
    EXPECT_EQ(*host_mem(size), 7);
    // One int earlier, the same two-int file fits, so the int at size is still inside data memory.
    EXPECT_EQ(host_call("load", {"eight.dat", size - 1}), 1);
}

TEST_F(SaveLoadBlocks, LoadIntoADynamicBlockStaysInsideIt)
{
    int32_t block = host_call("malloc", {2}); // the block's ints block..block + 2
    ASSERT_NE(block, MIN_INT);
    make("three_ints.dat", "AAAABBBBCCCC");
    make("four_ints.dat", "aaaabbbbccccdddd");
    EXPECT_EQ(host_call("load", {"three_ints.dat", block}), 1);
    // The refused four-int load leaves the three ints loaded before it in place, as the check at
    // 95 confirms.
    EXPECT_EQ(host_call("load", {"four_ints.dat", block}), MIN_INT);
    EXPECT_EQ(take_errors(), "125 LOAD 2 " + std::to_string(block));
    int32_t* ints = (int32_t*)script_address(host_ctx(), block);
    EXPECT_EQ(std::string((const char*)ints, 12), "AAAABBBBCCCC");
    // Blocks are not saved.
    EXPECT_EQ(host_call("save", {"b.dat", block, 1}), MIN_INT);
    EXPECT_EQ(take_errors(), "122 SAVE 2 " + std::to_string(block));
}

} // namespace
