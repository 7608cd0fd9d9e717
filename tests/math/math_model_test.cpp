// Every function against the separately written Python model: all table
// entries, sampled arguments across the int range, and rand sequences from
// several seeds, compared exactly.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "math/math_host.h"
#include "support/python_model.h"

namespace {

// Each instance is one function name. It checks every line the Python model prints for that name.
class MathModel : public ::testing::TestWithParam<const char*> {};

TEST_P(MathModel, MatchesPythonModel)
{
    std::vector<std::string> lines = python_model_lines("tests/math/math_model.py", GetParam());
    int mismatches = 0;
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        std::string name;
        std::vector<int64_t> numbers;
        fields >> name;
        // A line is a name, the arguments, then the expected result. Values are read as 64-bit
        // first, then narrowed to int32.
        for (int64_t v; fields >> v;)
            numbers.push_back(v);
        // At least one argument and the result are required.
        ASSERT_GE(numbers.size(), 2u) << line;
        int32_t expected = (int32_t)numbers.back();
        std::vector<int32_t> args(numbers.begin(), numbers.end() - 1);
        int32_t got = call_math(name.c_str(), args);
        // Every mismatch is counted, but only the first 10 are printed, to bound the output.
        if (got != expected && ++mismatches <= 10)
            ADD_FAILURE() << line << "  got " << got;
    }
    EXPECT_EQ(mismatches, 0) << "of " << lines.size() << " cases";
}

INSTANTIATE_TEST_SUITE_P(Functions, MathModel,
                         ::testing::Values("sin", "cos", "asin", "acos", "tan", "atan", "atan2", "get_distx",
                                           "get_disty", "fget_angle", "fget_dist", "near_angle", "abs", "pow", "sqrt",
                                           "copysign", "itofix", "fixtoi", "degreetomil", "miltodegree", "get_min",
                                           "get_mid", "get_max", "rand"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
