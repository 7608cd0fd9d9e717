// What the process-control module registers, in order, against a list
// written out from the module's documented interface.
#include "host/host_fixture.h"

namespace {

// One expected registration; signature and flag are compared only for functions.
struct golden {
    registration_kind kind;
    const char* name;
    int32_t value;         // value, last index, parameter count, hook id or flag word
    const char* signature; // functions
    int32_t flag;          // functions
};

// Expected registrations in the exact order the module makes them; c_0 to c_9 are successive
// powers of two, and min_int is written as -2147483647 - 1 because 2147483648 does not fit in an
// int.
const golden STDMAIN[] = {
    {REG_CONSTANT, "_max_process", 0, "", 0},
    {REG_CONSTANT, "_extended_conditions", 1, "", 0},
    {REG_CONSTANT, "_simple_conditions", 2, "", 0},
    {REG_CONSTANT, "_case_sensitive", 3, "", 0},
    {REG_CONSTANT, "_ignore_errors", 4, "", 0},
    {REG_CONSTANT, "_free_sintax", 5, "", 0},
    {REG_CONSTANT, "_no_check", 6, "", 0},
    {REG_CONSTANT, "_no_strfix", 7, "", 0},
    {REG_CONSTANT, "_no_optimization", 8, "", 0},
    {REG_CONSTANT, "_no_range_check", 9, "", 0},
    {REG_CONSTANT, "_no_id_check", 10, "", 0},
    {REG_CONSTANT, "_no_null_check", 11, "", 0},
    {REG_CONSTANT, "c_0", 1, "", 0},
    {REG_CONSTANT, "c_1", 2, "", 0},
    {REG_CONSTANT, "c_2", 4, "", 0},
    {REG_CONSTANT, "c_3", 8, "", 0},
    {REG_CONSTANT, "c_4", 16, "", 0},
    {REG_CONSTANT, "c_5", 32, "", 0},
    {REG_CONSTANT, "c_6", 64, "", 0},
    {REG_CONSTANT, "c_7", 128, "", 0},
    {REG_CONSTANT, "c_8", 256, "", 0},
    {REG_CONSTANT, "c_9", 512, "", 0},
    {REG_CONSTANT, "null", 0, "", 0},
    {REG_CONSTANT, "true", 1, "", 0},
    {REG_CONSTANT, "false", 0, "", 0},
    {REG_CONSTANT, "min_byte", 0, "", 0},
    {REG_CONSTANT, "max_byte", 255, "", 0},
    {REG_CONSTANT, "min_word", 0, "", 0},
    {REG_CONSTANT, "max_word", 65535, "", 0},
    {REG_CONSTANT, "min_int", -2147483647 - 1, "", 0},
    {REG_CONSTANT, "max_int", 2147483647, "", 0},
    {REG_CONSTANT, "s_kill", 0, "", 0},
    {REG_CONSTANT, "s_wakeup", 1, "", 0},
    {REG_CONSTANT, "s_sleep", 2, "", 0},
    {REG_CONSTANT, "s_freeze", 3, "", 0},
    {REG_CONSTANT, "s_kill_tree", 100, "", 0},
    {REG_CONSTANT, "s_wakeup_tree", 101, "", 0},
    {REG_CONSTANT, "s_sleep_tree", 102, "", 0},
    {REG_CONSTANT, "s_freeze_tree", 103, "", 0},
    {REG_GLOBAL, "max_process_time", 500, "", 0},
    {REG_GLOBAL, "argc", 0, "", 0},
    {REG_GLOBAL_ARRAY, "argv", 32, "", 0},
    {REG_LOCAL_STRUCT, "reserved", 0, "", 0},
    {REG_INT_MEMBER, "process_id", 0, "", 0},
    {REG_INT_MEMBER, "id_scan", 0, "", 0},
    {REG_INT_MEMBER, "process_type", 0, "", 0},
    {REG_INT_MEMBER, "type_scan", 0, "", 0},
    {REG_INT_MEMBER, "status", 2, "", 0},
    {REG_INT_MEMBER, "parameters", 0, "", 0},
    {REG_INT_MEMBER, "param_offset", 0, "", 0},
    {REG_INT_MEMBER, "program_index", 0, "", 0},
    {REG_INT_MEMBER, "stack_pointer", 0, "", 0},
    {REG_INT_MEMBER, "is_executed", 0, "", 0},
    {REG_INT_MEMBER, "is_painted", 0, "", 0},
    {REG_INT_MEMBER, "m8_object", -1, "", 0},
    {REG_INT_MEMBER, "old_ctype", 0, "", 0},
    {REG_INT_MEMBER, "frame_percent", 0, "", 0},
    {REG_INT_MEMBER, "box_x0", 0, "", 0},
    {REG_INT_MEMBER, "box_y0", 0, "", 0},
    {REG_INT_MEMBER, "box_x1", 0, "", 0},
    {REG_INT_MEMBER, "box_y1", 0, "", 0},
    {REG_INT_MEMBER, "f_count", 0, "", 0},
    {REG_INT_MEMBER, "caller_id", 0, "", 0},
    {REG_END_STRUCT, "", 0, "", 0},
    {REG_LOCAL, "father", 0, "", 0},
    {REG_LOCAL, "son", 0, "", 0},
    {REG_LOCAL, "smallbro", 0, "", 0},
    {REG_LOCAL, "bigbro", 0, "", 0},
    {REG_LOCAL, "priority", 0, "", 0},
    {REG_LOCAL, "ctype", 0, "", 0},
    {REG_LOCAL, "cnumber", 0, "", 0},
    {REG_FUNCTION, "exists", 1, "0", 0},
    {REG_FUNCTION, "get_id", 1, "0", 0},
    {REG_FUNCTION, "let_me_alone", 0, "", 0},
    {REG_FUNCTION, "signal", 2, "00", 0},
    {REG_FUNCTION, "ignore_error", 1, "0", 0},
    {REG_FUNCTION, "system", 1, "0", 1},
    {REG_FUNCTION, "exit", 2, "00", 0},
    {REG_CONTEXT_HOOK, "", 22, "", 0},
    {REG_MODULE_FLAGS, "", 0x10000, "", 0},
};

class StdmainRegistration : public HostTest {
protected:
    // Only this module is started, so every registration seen comes from it.
    void SetUp() override { ASSERT_TRUE(host_start({"stdmain"})); }
};

TEST_F(StdmainRegistration, RegistersEverythingInItsOrder)
{
    const auto& regs = host_registrations();
    // The counts must match before the loop indexes STDMAIN with the registrations' index.
    ASSERT_EQ(regs.size(), sizeof STDMAIN / sizeof STDMAIN[0]);
    for (size_t k = 0; k < regs.size(); ++k) {
        SCOPED_TRACE(k);
        const golden& g = STDMAIN[k];
        EXPECT_EQ(regs[k].module, "stdmain");
        EXPECT_EQ(regs[k].kind, g.kind);
        EXPECT_EQ(regs[k].name, g.name);
        // numbers[0] holds the kind's main value, such as a function's parameter count, which
        // matches its one-character-per-parameter signature; for functions numbers[1] holds the
        // flag, 1 only for system.
        EXPECT_EQ(regs[k].numbers[0], g.value);
        if (g.kind == REG_FUNCTION) {
            EXPECT_EQ(regs[k].signature, g.signature);
            EXPECT_EQ(regs[k].numbers[1], g.flag);
        }
    }
}

TEST_F(StdmainRegistration, LocalsTakeIndexesZeroToTwentySixWithTheirDefaults)
{
    // The reserved members in order, then the family locals.
    int32_t index = 0;
    // The 20 reserved members and then the 7 family locals take consecutive indexes 0 to 26, while
    // the struct header and end marker take none, so reserved resolves to 0 like its first member
    // and reserved.status to 4.
    std::vector<int32_t> defaults;
    for (const golden& g : STDMAIN) {
        if (g.kind != REG_INT_MEMBER && g.kind != REG_LOCAL)
            continue;
        EXPECT_EQ(host_local_index(g.name), index) << g.name;
        defaults.push_back(g.value);
        ++index;
    }
    EXPECT_EQ(index, 27);
    EXPECT_EQ(host_local_index("reserved"), 0);
    EXPECT_EQ(host_local_index("reserved.status"), 4);
    // A fresh process keeps local k at id + k, each holding its member's default, such as status 2
    // and m8_object -1.
    int32_t id = host_new_process(host_ctx()->data_size + 1);
    // Local 0 is skipped because it holds the process id rather than its default 0.
    for (int32_t k = 1; k < 27; ++k) {
        if (k != 2) { // process_type: the host writes the type
            EXPECT_EQ(*host_mem(id + k), defaults[(size_t)k]) << "local " << k;
        }
    }
}

TEST_F(StdmainRegistration, GlobalsAndArgvLieAtTheStartOfDataMemory)
{
    // The globals are laid out in registration order from HOST_FIRST_GLOBAL, max_process_time
    // first with its default 500, then argc, then argv.
    EXPECT_EQ(host_global_offset("max_process_time"), HOST_FIRST_GLOBAL);
    EXPECT_EQ(*host_mem(HOST_FIRST_GLOBAL), 500);
    EXPECT_EQ(host_global_offset("argc"), HOST_FIRST_GLOBAL + 1);
    EXPECT_EQ(host_global_offset("argv"), HOST_FIRST_GLOBAL + 2);
}

TEST_F(StdmainRegistration, InitHookPublishesAnEmptyIgnoredErrorList)
{
    host_context* hc = host_ctx();
    // The init hook must publish both pointers; the count starts at 0 and all 128 slots of the
    // list are zero.
    ASSERT_NE(hc->ignored_error_list, nullptr);
    ASSERT_NE(hc->ignored_error_count, nullptr);
    EXPECT_EQ(*hc->ignored_error_count, 0);
    for (int k = 0; k < 128; ++k)
        EXPECT_EQ(hc->ignored_error_list[k], 0);
}

} // namespace
