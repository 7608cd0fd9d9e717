#include "math_host.h"

#include <gtest/gtest.h>

#include "host/host_api.h"

namespace {

struct math_host_environment : ::testing::Environment {
    void SetUp() override { ASSERT_TRUE(host_start({"math2D"})); }
    void TearDown() override { host_stop(); }
};

const auto* math_environment = ::testing::AddGlobalTestEnvironment(new math_host_environment);

}  // namespace

int32_t call_math(const char* name, const std::vector<int32_t>& a)
{
    switch (a.size()) {
    case 1: return host_call(name, {a[0]});
    case 2: return host_call(name, {a[0], a[1]});
    case 3: return host_call(name, {a[0], a[1], a[2]});
    case 4: return host_call(name, {a[0], a[1], a[2], a[3]});
    }
    ADD_FAILURE() << name << " with " << a.size() << " arguments";
    return 0;
}
