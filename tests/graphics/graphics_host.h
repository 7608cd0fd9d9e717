// The graphics module in the stand-in host, after the process-control module
// as a game loads them, with access to its published device table.
#pragma once

#include <string>
#include <vector>

#include "host/host_fixture.h"
#include "trv/graphics_device.h"

class GraphicsHost : public HostTest {
protected:
    void SetUp() override { ASSERT_TRUE(host_start({"stdmain", "graphics2D"})); }

    static graphics_device_table* device() { return host_ctx()->graphics; }

    static int32_t global(const char* name) { return *host_mem(host_global_offset(name)); }
    static void set_global(const char* name, int32_t value) { *host_mem(host_global_offset(name)) = value; }

    static int32_t call_with(const char* name, const std::vector<host_arg>& a) { return host_call_args(name, a); }

    // The run-time errors recorded since the last call, cleared.
    static std::string take_error()
    {
        auto& errors = host_errors();
        std::string text;
        for (const host_error& e : errors)
            text += (text.empty() ? "" : "; ") + std::to_string(e.code) + " " + e.function + " " +
                    std::to_string(e.position) + " " + std::to_string(e.value);
        errors.clear();
        return text;
    }
};
