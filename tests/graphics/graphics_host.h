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

    // host_call with an argument list built at run time (up to 8 arguments).
    static int32_t call_with(const char* name, const std::vector<host_arg>& a)
    {
        switch (a.size()) {
        case 0: return host_call(name);
        case 1: return host_call(name, {a[0]});
        case 2: return host_call(name, {a[0], a[1]});
        case 3: return host_call(name, {a[0], a[1], a[2]});
        case 4: return host_call(name, {a[0], a[1], a[2], a[3]});
        case 5: return host_call(name, {a[0], a[1], a[2], a[3], a[4]});
        case 6: return host_call(name, {a[0], a[1], a[2], a[3], a[4], a[5]});
        case 7: return host_call(name, {a[0], a[1], a[2], a[3], a[4], a[5], a[6]});
        default: return host_call(name, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]});
        }
    }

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
