#include "math_host.h"

#include <gtest/gtest.h>

#include "host/host_api.h"

namespace {

struct math_host_environment : ::testing::Environment {
    void SetUp() override { ASSERT_TRUE(host_start({"math2D"})); }
    void TearDown() override { host_stop(); }
};

const auto* math_environment = ::testing::AddGlobalTestEnvironment(new math_host_environment);

} // namespace

int32_t call_math(const char* name, const std::vector<int32_t>& args)
{
    return host_call_args(name, std::vector<host_arg>(args.begin(), args.end()));
}
