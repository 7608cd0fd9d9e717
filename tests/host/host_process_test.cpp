// Process blocks as the host lays them out and hands them out.
#include "host_fixture.h"

namespace {

class HostProcesses : public HostTest {
protected:
    // stdmain always loads first, so each process block starts with its 27 locals and then
    // hostprobe_a's 10.
    void start(int32_t max_processes)
    {
        host_options o;
        o.module_dir = PROBE_DIR ":" TRV_MODULE_DIR;
        o.max_processes = max_processes;
        ASSERT_TRUE(host_start({"hostprobe_a", "stdmain"}, o));
    }
};

TEST_F(HostProcesses, NewProcessesGetOddIdsAndTheRegisteredDefaults)
{
    start(8);
    const process_table& t = *host_ctx()->processes;
    // Any number serves as a type; the type is stored in process_type without being checked.
    int32_t type = host_ctx()->data_size + 3;
    int32_t p1 = host_new_process(type);
    int32_t p2 = host_new_process(type + 1);
    // 27 + 10 locals, rounded up to an even block so every id stays odd.
    EXPECT_EQ(t.id_step, 38);
    EXPECT_EQ(p1 % 2, 1);
    EXPECT_EQ(p2, p1 + 38);
    EXPECT_EQ(t.first_id, p1);
    EXPECT_EQ(t.scan_first_id, p1);
    EXPECT_EQ(t.last_id, p2);
    EXPECT_EQ(t.current_id, p1); // the first process becomes the current one
    EXPECT_GT(p1, host_global_offset("g_after"));
    // All 8 blocks of 38 cells after the first id must fit inside data memory.
    EXPECT_LE(p1 + 8 * 38, host_ctx()->data_size);

    const struct {
        const char* local;
        int32_t value;
    } defaults[] = {
        {"process_id", p2}, {"process_type", type + 1},
        {"status", 2},      {"m8_object", -1},
        {"son", 0},         {"l_first", 21},
        {"l_last", 9},      {"m", 3},
    };
    for (const auto& d : defaults)
        EXPECT_EQ(host_local(p2, d.local), d.value) << d.local;
    // ls was registered with 5, so its header, in the cell before it, carries 6.
    EXPECT_EQ(*host_mem(p2 + host_local_index("l_struct.ls") - 1), STRING_HEADER_MAKE(6));
}

TEST_F(HostProcesses, KilledProcessesAreFreedAfterAFrameAndTheirBlocksReused)
{
    start(8);
    int32_t p1 = host_new_process(host_ctx()->data_size);
    int32_t p2 = host_new_process(host_ctx()->data_size);
    // Status 1 marks p1 as killed; the frame that follows frees it.
    host_set_local(p1, "status", 1);
    host_set_local(p1, "l_first", 555);
    host_run_frames(1);
    EXPECT_EQ(host_local(p1, "status"), 0);
    EXPECT_EQ(host_local(p1, "process_id"), 0);
    // A frame leaves a live process (status 2) untouched.
    EXPECT_EQ(host_local(p2, "status"), 2);
    // The freed block is handed out again, with its locals reset to the registered defaults.
    EXPECT_EQ(host_new_process(host_ctx()->data_size), p1);
    EXPECT_EQ(host_local(p1, "l_first"), 21);
    // last_id still points at p2, because reusing a lower block does not move it.
    EXPECT_EQ(host_ctx()->processes->last_id, p2);
}

TEST_F(HostProcesses, FullTableGivesNoProcess)
{
    start(2);
    EXPECT_NE(host_new_process(host_ctx()->data_size), 0);
    EXPECT_NE(host_new_process(host_ctx()->data_size), 0);
    // With max_processes 2, a third request gets 0 and no process.
    EXPECT_EQ(host_new_process(host_ctx()->data_size), 0);
}

} // namespace
