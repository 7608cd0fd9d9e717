// A test that runs the stand-in host: host_stop at the end of every test,
// whatever it started.
#pragma once

#include <gtest/gtest.h>

#include "host/host_api.h"

class HostTest : public ::testing::Test {
protected:
    void TearDown() override { host_stop(); }
};
