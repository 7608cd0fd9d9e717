// Registration as the host receives it: order, tables, and where globals and
// locals land in memory.
#include <string>

#include "host_fixture.h"

namespace {

// The data offset of the n-th global int, counting from 1.
constexpr int32_t G(int32_t n)
{
    // G(1) is HOST_FIRST_GLOBAL; for example, G(24) lies 23 cells past it.
    return HOST_FIRST_GLOBAL - 1 + n;
}

// Adjacent literals join into one colon-separated search path, with the probe folder before the
// module folder.
const char* const PROBES_AND_MODULES = PROBE_DIR ":" TRV_MODULE_DIR;

host_options probe_options()
{
    host_options o;
    o.module_dir = PROBES_AND_MODULES;
    return o;
}

class HostLayout : public HostTest {
protected:
    void SetUp() override { ASSERT_TRUE(host_start({"hostprobe_a"}, probe_options())); }
};

// n0 and n1 are the registration's numbers[0] and numbers[1], and n1 is compared only for
// functions; a placement of -1 marks an entry with no memory cell.
struct expected_registration {
    registration_kind kind;
    const char* name;
    int32_t n0, n1;
    int32_t placement;
};

// A count gives the highest index, so g_array (3) takes the four cells G(2) to G(5), g_struct (1)
// has two elements from G(6) to G(23), and arr (2) takes G(11) to G(13). s puts its header at G(7)
// and its text at G(8) to G(10). l_struct's two 4-int elements fill locals 1 to 8, so l_last lands
// at 9.
TEST_F(HostLayout, RecordsEveryRegistrationInOrderWithItsPlacement)
{
    // Globals from the first global offset, G(1); the structure is
    // element-major with 9 ints an
    // element (a, s: header + 3 ints, arr: 3, b); locals from index 0, the
    // local structure 4 ints an element (m, ls: header + 2 ints).
    const expected_registration expected[] = {
        {REG_CONSTANT, "dup_name", 7, 0, -1},
        {REG_CONSTANT, "trailing  ", 3, 0, -1},
        {REG_GLOBAL, "g_first", 11, 0, G(1)},
        {REG_GLOBAL_ARRAY, "g_array", 3, 0, G(2)},
        {REG_GLOBAL_STRUCT, "g_struct", 1, 0, G(6)},
        {REG_INT_MEMBER, "a", 5, 0, G(6)},
        {REG_STRING_MEMBER, "s", 10, 0, G(8)},
        {REG_ARRAY_MEMBER, "arr", 2, 0, G(11)},
        {REG_INT_MEMBER, "b", 6, 0, G(14)},
        {REG_END_STRUCT, "", 0, 0, -1},
        {REG_GLOBAL, "g_after", 12, 0, G(24)},
        {REG_LOCAL, "l_first", 21, 0, 0},
        {REG_LOCAL_STRUCT, "l_struct", 1, 0, 1},
        {REG_INT_MEMBER, "m", 3, 0, 1},
        {REG_STRING_MEMBER, "ls", 5, 0, 3},
        {REG_END_STRUCT, "", 0, 0, -1},
        {REG_LOCAL, "l_last", 9, 0, 9},
        {REG_FUNCTION, "dup_name", 1, 0, -1},
        {REG_FUNCTION, "dup_name", 2, 1, -1},
        {REG_FUNCTION, "text_length", 1, 0, -1},
        {REG_FUNCTION, "temp_copy", 1, 0, -1},
        {REG_FUNCTION, "unbalanced", 0, 0, -1},
        {REG_FUNCTION, "poke", 2, 0, -1},
        {REG_FUNCTION, "hook_count_a", 1, 0, -1},
        {REG_HOOK, "", HOOK_MODE_CHANGED, 0, -1},
        {REG_CONTEXT_HOOK, "", HOOK_INIT, 0, -1},
        {REG_HOOK, "", HOOK_FRAME, 0, -1},
        {REG_HOOK, "", HOOK_EXIT, 0, -1},
        {REG_MODULE_FLAGS, "", 0x8000, 0, -1},
    };
    const auto& regs = host_registrations();
    ASSERT_EQ(regs.size(), sizeof expected / sizeof expected[0]);
    for (size_t k = 0; k < regs.size(); ++k) {
        // The trace names the failing entry's index, because the loop checks every registration.
        SCOPED_TRACE(k);
        EXPECT_EQ(regs[k].module, "hostprobe_a");
        EXPECT_EQ(regs[k].kind, expected[k].kind);
        EXPECT_EQ(regs[k].name, expected[k].name);
        EXPECT_EQ(regs[k].numbers[0], expected[k].n0);
        if (expected[k].kind == REG_FUNCTION) {
            EXPECT_EQ(regs[k].numbers[1], expected[k].n1);
        }
        EXPECT_EQ(regs[k].placement, expected[k].placement);
    }
    // Entry 18 is the two-parameter dup_name, whose signature shows one character per parameter.
    EXPECT_EQ(regs[18].signature, "00");
}

TEST_F(HostLayout, GlobalsStartWithTheirDefaultsAndStringHeaders)
{
    const struct {
        int32_t offset;
        int32_t value;
    } cells[] = {
        // clang-format off
        {G(1), 11}, {G(2), 0}, {G(5), 0},
        {G(6), 5}, {G(7), STRING_HEADER_MAKE(11)}, {G(8), 0}, {G(11), 0}, {G(14), 6},    // element 0
        {G(15), 5}, {G(16), STRING_HEADER_MAKE(11)}, {G(23), 6},                         // element 1
        {G(24), 12},
        // clang-format on
    };
    for (const auto& c : cells)
        EXPECT_EQ(*host_mem(c.offset), c.value) << "offset " << c.offset;
}

TEST_F(HostLayout, FindVariableAnswersByKind)
{
    const struct {
        int32_t kind;
        const char* name;
        int32_t expected;
    } cases[] = {
        // clang-format off
        {VARIABLE_GLOBAL, "g_first", G(1)},
        {VARIABLE_GLOBAL, "g_array", G(2)},
        {VARIABLE_GLOBAL, "g_struct", G(6)},
        {VARIABLE_GLOBAL, "g_struct.s", G(8)},
        {VARIABLE_GLOBAL, "g_struct.b", G(14)},
        {VARIABLE_GLOBAL, "g_after", G(24)},
        {VARIABLE_LOCAL, "l_first", 0},
        {VARIABLE_LOCAL, "l_struct.ls", 3},
        {VARIABLE_LOCAL, "ls", 3},          // a local member by its own name
        {VARIABLE_LOCAL, "l_last", 9},
        {VARIABLE_GLOBAL, "l_first", -1},   // kinds do not mix
        {VARIABLE_LOCAL, "g_first", -1},
        {VARIABLE_GLOBAL, "b", -1},         // global members need their structure
        {VARIABLE_GLOBAL, "dup_name", -1},  // a constant is not a variable
        {VARIABLE_GLOBAL, "nothing", -1},
        {1, "g_first", -1},
        // clang-format on
    };
    host_context* hc = host_ctx();
    for (const auto& c : cases)
        EXPECT_EQ(hc->find_variable(c.kind, c.name), c.expected) << c.kind << " " << c.name;
}

TEST_F(HostLayout, ConstantsAndFunctionsAreSeparateAndNamesExact)
{
    int32_t value = 0;
    // The constant dup_name and the functions named dup_name are looked up separately and do not
    // hide each other.
    EXPECT_TRUE(host_constant("dup_name", &value));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(host_has_function("dup_name", 1));
    EXPECT_TRUE(host_has_function("dup_name", 2));
    EXPECT_FALSE(host_has_function("dup_name", 3));
    EXPECT_TRUE(host_constant("trailing  ", &value));
    EXPECT_EQ(value, 3);
    // Trailing spaces are part of the name: neither the trimmed name nor one with a single space
    // matches.
    EXPECT_FALSE(host_constant("trailing", nullptr));
    EXPECT_FALSE(host_constant("trailing ", nullptr));
}

TEST_F(HostLayout, FormatsRegistrationsAsTabSeparatedLines)
{
    const auto& regs = host_registrations();
    const struct {
        size_t index;
        std::string line;
    } cases[] = {
        // clang-format off
        {1, "hostprobe_a\tconstant\t\"trailing  \"\t3"},
        {2, "hostprobe_a\tglobal\t\"g_first\"\t11\t" + std::to_string(G(1))},
        {4, "hostprobe_a\tglobal_struct\t\"g_struct\"\t1\t" + std::to_string(G(6))},
        {6, "hostprobe_a\tstring_member\t\"s\"\t10\t" + std::to_string(G(8))},
        {9, "hostprobe_a\tend_struct\t\"\""},
        {11, "hostprobe_a\tlocal\t\"l_first\"\t21\t0"},
        {18, "hostprobe_a\tfunction\t\"dup_name\"\t\"00\"\t2\t1"},
        {21, "hostprobe_a\tfunction\t\"unbalanced\"\t\"\"\t0\t0"},
        {25, "hostprobe_a\tcontext_hook\t\"\"\t22"},
        {28, "hostprobe_a\tmodule_flags\t\"\"\t0x8000"},
        // clang-format on
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_registration(regs[c.index]), c.line);
}

TEST_F(HostTest, ProcessControlModuleLoadsFirstAndTakesLocalsZeroToTwentySix)
{
    ASSERT_TRUE(host_start({"hostprobe_b", "hostprobe_a", "stdmain"}, probe_options()));
    // stdmain registers first even though it is last in the list.
    EXPECT_EQ(host_registrations().front().module, "stdmain");
    EXPECT_EQ(host_local_index("process_id"), 0);
    // stdmain's 27 locals take indices 0 to 26.
    EXPECT_EQ(host_local_index("cnumber"), 26);
    // Then the others in the order asked for.
    EXPECT_EQ(host_local_index("b_local"), 27);
    EXPECT_EQ(host_local_index("l_first"), 28);
    EXPECT_EQ(host_global_offset("max_process_time"), G(1));
    // stdmain's globals take 35 cells before hostprobe_a's first global; hostprobe_b adds none.
    EXPECT_EQ(host_global_offset("g_first"), G(1 + 2 + 33));
}

TEST(HostModules, AvailableModulesComeInLoadOrder)
{
    std::vector<std::string> probes = host_available_modules(PROBE_DIR);
    EXPECT_EQ(probes, (std::vector<std::string>{"hostprobe_a", "hostprobe_b"}));
    std::vector<std::string> all = host_available_modules(PROBES_AND_MODULES);
    ASSERT_GE(all.size(), 3u);
    // stdmain comes first in load order even though the probe folder is searched first.
    EXPECT_EQ(all[0], "stdmain");
}

TEST_F(HostTest, MissingModuleFailsAndLeavesNothingLoaded)
{
    testing::internal::CaptureStderr();
    EXPECT_FALSE(host_start({"hostprobe_a", "no_such_module"}, probe_options()));
    std::string message = testing::internal::GetCapturedStderr();
    // The failure message names the library file the host looked for.
    EXPECT_NE(message.find("TRV_win32mod_no_such_module.so"), std::string::npos);
    EXPECT_TRUE(host_registrations().empty());
    // The failed start left nothing behind: a new one works.
    EXPECT_TRUE(host_start({"hostprobe_a"}, probe_options()));
}

TEST(HostCli, PrintsTheRegistrationsOfTheNamedModules)
{
    // The program is i386; where the kernel cannot start it, the emulator does.
    std::string command =
        std::string("TRV_MODULE_DIR=") + PROBE_DIR + " " + TRV_EMULATOR + " " + TRV_CLI + " registrations hostprobe_b";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buf[256];
    while (fgets(buf, sizeof buf, out))
        text += buf;
    // A status of 0 means the program ended normally; its output must then be exactly these lines
    // in format_registration's layout.
    EXPECT_EQ(pclose(out), 0);
    EXPECT_EQ(text,
              "hostprobe_b\tlocal\t\"b_local\"\t77\t0\n"
              "hostprobe_b\tfunction\t\"hook_count_b\"\t\"0\"\t1\t0\n"
              "hostprobe_b\tcontext_hook\t\"\"\t22\n"
              "hostprobe_b\thook\t\"\"\t19\n"
              "hostprobe_b\thook\t\"\"\t23\n"
              "hostprobe_b\tmodule_flags\t\"\"\t0x8000\n");
}

} // namespace
