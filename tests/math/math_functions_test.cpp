// Hand-checked values of the maths functions, the asin/acos error, and what
// the module registers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_api.h"
#include "math/math_host.h"

namespace {

// Only the largest int is defined here; MIN_INT comes from the included headers.
constexpr int32_t MAX_INT = 2147483647;

struct known_value {
    const char* name;
    std::vector<int32_t> args;
    int32_t expected;
};

// Worked values: the right-angle and whole-turn corners of the tables, the
// float-rounding pins of the arc functions and the tangent, and the odd
// corners of the integer helpers.
const known_value known_values[] = {
    // clang-format off
    {"sin", {90000}, 999},         {"sin", {-90000}, -999},       {"cos", {0}, 1000},
    {"cos", {1}, 999},             {"cos", {180000}, -1000},      {"sin", {30000}, 500},
    {"cos", {60000}, 499},         {"sin", {360000}, 0},          {"sin", {-360000}, 0},
    {"sin", {720000}, 0},          {"sin", {-30000}, -500},       {"asin", {1000}, 90000},
    {"acos", {-1000}, 180000},     {"acos", {0}, 90000},          {"asin", {688}, 43471},
    {"asin", {-788}, -51998},      {"acos", {-888}, 152622},      {"acos", {162}, 80676},
    {"tan", {45000}, 1000},        {"tan", {90000}, MAX_INT},     {"tan", {-90000}, MIN_INT},
    {"tan", {450000}, MAX_INT},    {"tan", {-145902}, 676},       {"tan", {89893}, 535473},
    {"atan", {1000}, 45000},       {"atan2", {1, 0}, 90000},      {"atan2", {0, -1}, 180000},
    {"get_distx", {60000, 100}, 50},                              {"get_disty", {90000, 100}, -100},
    {"fget_angle", {0, 0, 0, 10}, -90000},                        {"fget_angle", {7, 7, 7, 7}, 0},
    {"fget_dist", {0, 0, 3, 4}, 5},                               {"fget_dist", {0, 0, 46001, 0}, 46000},
    {"near_angle", {350000, 10000, 5000}, -5000},                 {"near_angle", {10000, 350000, -5000}, 365000},
    {"pow", {2, 10}, 1024},        {"pow", {5, -1}, 0},           {"pow", {0, 0}, 1},
    {"pow", {-3, 3}, -27},         {"pow", {3, MAX_INT}, -1431655765},
    {"sqrt", {-16}, 4},            {"sqrt", {MIN_INT}, 999999999}, {"abs", {MIN_INT}, MIN_INT},
    {"copysign", {5, -1}, -5},     {"copysign", {-5, 0}, 5},      {"copysign", {MIN_INT, 1}, MIN_INT},
    {"itofix", {3, 16}, 196608},   {"itofix", {3, 12}, MIN_INT},  {"fixtoi", {-196608, 16}, -3},
    {"fixtoi", {-1, 8}, -1},       {"degreetomil", {360}, 360000}, {"degreetomil", {361}, 0},
    {"miltodegree", {-1999}, -1},  {"miltodegree", {360001}, 0},
    {"get_min", {4, -2}, -2},      {"get_min", {4, 9, 1}, 1},     {"get_max", {4, -2}, 4},
    {"get_max", {4, 9, 1}, 9},     {"get_mid", {2, 1, 2}, 2},     {"get_mid", {3, 1, 2}, 2},
    {"rand", {5, 5}, 5},
    // clang-format on
};

TEST(MathFunctions, KnownValues)
{
    // Each row runs through call_math, so functions taking two, three or four arguments share one
    // loop. SCOPED_TRACE names the function and the message adds the first argument, since many
    // rows call the same function.
    for (const known_value& k : known_values) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(call_math(k.name, k.args), k.expected) << "first argument " << k.args[0];
    }
}

TEST(MathFunctions, RandWithReversedBoundsStaysInRange)
{
    // A fixed seed makes the 200 draws repeat from run to run.
    host_call("rand_seed", {42});
    for (int i = 0; i < 200; ++i) {
        // Bounds are given high then low; every result must still fall in 1..10 inclusive.
        int32_t v = host_call("rand", {10, 1});
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 10);
    }
}

TEST(MathFunctions, ArcOutsideRangeIsError171)
{
    struct arc_case {
        const char* name;
        const char* reported;
        int32_t v;
    };
    // Arguments just past each end of -1000..1000 and at both int extremes. Each must return
    // MIN_INT and raise exactly one error.
    const arc_case cases[] = {
        {"asin", "ASIN", 1001}, {"asin", "ASIN", MIN_INT}, {"acos", "ACOS", -1001}, {"acos", "ACOS", MAX_INT}};
    for (const arc_case& c : cases) {
        // Errors are cleared before each call, so the size check counts only this call's report.
        host_errors().clear();
        EXPECT_EQ(host_call(c.name, {c.v}), MIN_INT);
        ASSERT_EQ(host_errors().size(), 1u) << c.name;
        const host_error& e = host_errors()[0];
        EXPECT_EQ(e.code, 171);
        // The error names the function in upper case and carries the offending argument as its
        // value, at position 1.
        EXPECT_EQ(e.function, c.reported);
        EXPECT_EQ(e.is_file_name, 0);
        EXPECT_EQ(e.position, 1);
        EXPECT_EQ(e.value, c.v);
    }
    host_errors().clear();
    // -1000 is the edge of the range and raises no error.
    host_call("asin", {-1000});
    EXPECT_TRUE(host_errors().empty());
}

TEST(MathFunctions, Registrations)
{
    std::vector<std::string> functions, constants;
    bool init_hook = false, flags = false;
    for (const host_registration& r : host_registrations()) {
        if (r.module != "math2D")
            continue;
        if (r.kind == REG_FUNCTION) {
            // numbers[0] must equal the signature length, the parameter count, for every math
            // function.
            EXPECT_EQ(r.numbers[0], (int32_t)r.signature.size()) << r.name;
            EXPECT_EQ(r.numbers[1], 0) << r.name;
            functions.push_back(r.name + "/" + r.signature);
        } else if (r.kind == REG_CONSTANT) {
            constants.push_back(r.name + "=" + std::to_string(r.numbers[0]));
        } else if (r.kind == REG_CONTEXT_HOOK) {
            // Each context hook overwrites the flag, so the last hook registered must carry 22.
            init_hook = r.numbers[0] == 22;
        } else if (r.kind == REG_MODULE_FLAGS) {
            flags = true;
        }
    }
    // pi is 180000, matching the angle unit of the known values, where 90000 is a right angle.
    EXPECT_EQ(constants, (std::vector<std::string>{"pi=180000", "FIX_8=8", "FIX_16=16", "FIX_24=24"}));
    // get_min and get_max are each registered twice, with two and three parameters. This is why
    // the known values call them both ways.
    EXPECT_EQ(functions,
              (std::vector<std::string>{
                  "abs/0",        "pow/00",       "sqrt/0",          "rand/00",        "rand_seed/0",    "sin/0",
                  "asin/0",       "cos/0",        "acos/0",          "tan/0",          "atan/0",         "atan2/00",
                  "get_distx/00", "get_disty/00", "fget_angle/0000", "fget_dist/0000", "near_angle/000", "copysign/00",
                  "itofix/00",    "fixtoi/00",    "degreetomil/0",   "miltodegree/0",  "get_min/00",     "get_min/000",
                  "get_mid/000",  "get_max/00",   "get_max/000"}));
    EXPECT_TRUE(init_hook);
    // The math module must register no module flags.
    EXPECT_FALSE(flags);
}

} // namespace
