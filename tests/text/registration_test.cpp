// What the text module registers and in which order.
#include "text_host.h"

namespace {

// No SetUp of its own: each test starts the host itself, choosing its own modules with host_start.
class TextRegistration : public HostTest {};

TEST_F(TextRegistration, ConstantsGlobalsFunctionsAndHooksInOrder)
{
    host_options options;
    options.run_hooks = false;
    // Hooks are not run, so only the registrations are looked at; graphics2D comes before text2D.
    ASSERT_TRUE(host_start({"stdmain", "graphics2D", "text2D"}, options));
    std::string kinds;
    std::vector<std::string> functions;
    std::vector<int32_t> hooks;
    int32_t constants = 0, globals = 0;
    for (const host_registration& r : host_registrations()) {
        if (r.module != "text2D")
            continue;
        // Each registration becomes one letter, and a letter is added only when the kind changes.
        // A module that mixed its kinds would give a longer string such as "cgfgh", so "cgfh"
        // proves one block of each kind, in that order.
        const char* k = r.kind == REG_CONSTANT                             ? "c"
                        : r.kind == REG_GLOBAL                             ? "g"
                        : r.kind == REG_FUNCTION                           ? "f"
                        : r.kind == REG_CONTEXT_HOOK || r.kind == REG_HOOK ? "h"
                                                                           : "?";
        if (kinds.empty() || kinds.back() != *k)
            kinds += k;
        constants += r.kind == REG_CONSTANT;
        globals += r.kind == REG_GLOBAL;
        if (r.kind == REG_FUNCTION)
            functions.push_back(r.name + "/" + std::to_string(r.numbers[0]));
        if (r.kind == REG_CONTEXT_HOOK || r.kind == REG_HOOK)
            hooks.push_back(r.numbers[0]);
    }
    EXPECT_EQ(kinds, "cgfh"); // no module flag word
    EXPECT_EQ(constants, 38);
    EXPECT_EQ(globals, 10);
    // set_text_fx is registered twice, at positions 19 and 20, with 2 and 4 parameters, so the 30
    // entries include both forms.
    EXPECT_EQ(functions.size(), 30u);
    // Four hooks, in this order of their first numbers, whether they are context hooks or plain
    // ones.
    EXPECT_EQ(hooks, (std::vector<int32_t>{22, 19, 24, 23}));
    EXPECT_EQ(functions.front(), "clone_fnt/1");
    EXPECT_EQ(functions[19], "set_text_fx/2");
    EXPECT_EQ(functions[20], "set_text_fx/4");
    EXPECT_EQ(functions.back(), "textlib_info/1");
    const struct {
        const char* name;
        int32_t value;
    } values[] = {{"txt_align_bottomright", 8},
                  {"txt_alpha", 20},
                  {"txtlib_writer_behaviour", 5},
                  {"wri_behaviour_overwrite", 2},
                  {"all_text", 0}};
    for (const auto& v : values) {
        int32_t got = -99;
        EXPECT_TRUE(host_constant(v.name, &got));
        EXPECT_EQ(got, v.value) << v.name;
    }
    // The globals' starting values are read straight from host memory at their offsets.
    EXPECT_EQ(*host_mem(host_global_offset("text_z")), -256);
    EXPECT_EQ(*host_mem(host_global_offset("text_alpha")), 255);
}

} // namespace

namespace {

TEST_F(TextRegistration, WithoutTheGraphicsModuleEveryFunctionAnswersSafely)
{
    // Without graphics2D every call answers MIN_INT or 0 instead of failing hard, and two frames
    // run with no fatal error.
    ASSERT_TRUE(host_start({"stdmain", "text2D"}));
    EXPECT_EQ(host_call("write", {0, 1, 1, 0, "x"}), MIN_INT);
    EXPECT_EQ(host_call("write_in_map", {0, "x", 0}), MIN_INT);
    EXPECT_EQ(host_call("load_fnt", {"none.fnt"}), MIN_INT);
    EXPECT_EQ(host_call("text_set_color", {0, 1, 2, 3, 4}), 0);
    EXPECT_EQ(host_call("set_text_region", {0, 1}), 0);
    EXPECT_EQ(host_call("delete_text", {0}), 0);
    EXPECT_EQ(host_call("textlib_info", {2}), 0);
    host_run_frames(2);
    EXPECT_TRUE(host_fatal_errors().empty());
}

} // namespace
