// The process-control module in the host, with helpers to set up processes.
#pragma once

#include "host/host_fixture.h"

class Stdmain : public HostTest {
protected:
    host_options options;

    void SetUp() override { ASSERT_TRUE(host_start({"stdmain"}, options)); }

    // Type codes are values at or above the data size.
    static int32_t type(int32_t n) { return host_ctx()->data_size + n; }

    static int32_t spawn(int32_t type_code, int32_t status = 2)
    {
        int32_t id = host_new_process(type_code);
        host_set_local(id, "status", status);
        return id;
    }

    static int32_t status(int32_t id) { return host_local(id, "status"); }
};
