// Text functions through the host: ids and write behaviours, the id-or-0
// walk, locked and unlocked attributes, text_info and the counters.
#include "text_host.h"

namespace {

// Every test here starts from a 16-bit windowed mode of the fixture's size, with the fade already
// run out.
class Texts : public TextHost {
protected:
    void SetUp() override
    {
        TextHost::SetUp();
        set_mode(16);
    }
    // Calls text_info for one text and one field code and returns its result unchanged.
    static int32_t info(int32_t id, int32_t code) { return host_call("text_info", {id, code}); }
};

// write first hands id 1 back after its text is deleted; with behaviour 2 a write at an existing
// text's position replaces that text's string, and the search for a match ends at the first free
// slot, so "four" takes freed slot 1 even though text 2 sits at the same place.
TEST_F(Texts, IdsAreReusedAndOverwriteMatchesUntilTheFirstFreeSlot)
{
    EXPECT_EQ(host_call("write", {0, 10, 10, 0, "one"}), 1);
    EXPECT_EQ(host_call("delete_text", {1}), 1);
    EXPECT_EQ(host_call("write", {0, 10, 10, 0, "one"}), 1);

    const int32_t font = host_call("clone_fnt", {0});
    EXPECT_EQ(host_call("set_write_behaviour", {2}), 1);
    EXPECT_EQ(host_call("write", {font, 10, 10, 0, "two"}), 1); // same place: overwritten
    EXPECT_EQ(info(1, 3), 0);                                   // and it keeps its font
    EXPECT_STREQ(host_text(info(1, 2)), "two");
    EXPECT_EQ(host_call("write", {0, 20, 10, 0, "three"}), 2);
    EXPECT_EQ(host_call("delete_text", {1}), 1);
    EXPECT_EQ(host_call("write", {0, 20, 10, 0, "four"}), 1); // text 2 lies past a free slot
    EXPECT_EQ(host_call("textlib_info", {2}), 2);
    // The rejected value leaves the earlier setting: textlib_info 5 still reads 2 afterwards.
    EXPECT_EQ(host_call("set_write_behaviour", {3}), MIN_INT);
    EXPECT_EQ(host_call("textlib_info", {5}), 2);
    EXPECT_EQ(take_error(), "");
}

// Forty writes take ids 1 to 40 in order; after them, 48 is still a valid but empty slot, while 49
// is rejected with error 119 and MIN_INT.
TEST_F(Texts, ListGrowsPastSixteen)
{
    for (int32_t id = 1; id <= 40; ++id)
        ASSERT_EQ(host_call("write", {0, id, 0, 0, "x"}), id);
    EXPECT_EQ(host_call("text_exists", {40}), 1);
    EXPECT_EQ(host_call("text_exists", {48}), 0);
    EXPECT_EQ(host_call("text_exists", {49}), MIN_INT);
    EXPECT_EQ(take_error(), "119 TEXT_EXISTS 1 49");
    // delete_text 0 removes every text and returns how many it removed.
    EXPECT_EQ(host_call("delete_text", {0}), 40);
}

TEST_F(Texts, FixedAndLockedTextsAndTheirCounters)
{
    for (int32_t k = 0; k < 4; ++k)
        host_call("write", {0, k, 0, 0, "t"});
    EXPECT_EQ(host_call("fix_text", {2, 1}), 1);
    // fix_text gives 1 only when it changes the text; fixing a text already fixed gives 0.
    EXPECT_EQ(host_call("fix_text", {2, 1}), 0);
    EXPECT_EQ(host_call("lock_text", {0}), 4);
    EXPECT_EQ(host_call("unlock_text", {4}), 1);
    // Deleting all removes only the three unfixed texts, so the fixed one survives until it is
    // unfixed below.
    EXPECT_EQ(host_call("delete_text", {0}), 3);
    EXPECT_EQ(host_call("textlib_info", {2}), 1);
    EXPECT_EQ(host_call("textlib_info", {3}), 1);
    EXPECT_EQ(host_call("textlib_info", {4}), 1);
    EXPECT_EQ(host_call("fix_text", {0, 0}), 1);
    EXPECT_EQ(host_call("delete_text", {0}), 1);
    // A new text in a slot that held a locked one is unlocked.
    EXPECT_EQ(host_call("write", {0, 0, 0, 0, "t"}), 1);
    EXPECT_EQ(info(1, 9), 0);
    EXPECT_EQ(host_call("textlib_info", {4}), 0);
}

// Each row gives a setter, its arguments, and the text_info code with the value that must read
// back; on an unlocked text every setter returns 0, and after locking each returns 1.
TEST_F(Texts, SetFunctionsChangeLockedTextsOnly)
{
    host_call("write", {0, 5, 6, 4, "t"});
    const struct {
        const char* function;
        std::vector<host_arg> args;
        int32_t code, value;
    } rows[] = {
        // clang-format off
        {"set_text_alpha", {1, 100}, 20, 100}, {"set_text_angle", {1, 90000}, 11, 90000},
        {"set_text_flags", {1, 3}, 12, 3},     {"set_text_region", {1, 0}, 13, 0},
        {"set_text_size", {1, 50, 70}, 15, 70}, {"set_text_z", {1, -5}, 16, -5},
        {"set_text_fx", {1, 1015, 0x1234, 128}, 18, 0x1234},
        // clang-format on
    };
    for (const auto& r : rows)
        EXPECT_EQ(host_call_args(r.function, r.args), 0) << r.function;
    EXPECT_EQ(host_call("lock_text", {1}), 1);
    for (const auto& r : rows) {
        EXPECT_EQ(host_call_args(r.function, r.args), 1) << r.function;
        EXPECT_EQ(info(1, r.code), r.value) << r.function;
    }
    // With only two arguments, set_text_fx takes the colour from the text_fxcolor global, read
    // back under code 18.
    set_global("text_fxcolor", 77);
    EXPECT_EQ(host_call("set_text_fx", {1, 2}), 1);
    EXPECT_EQ(info(1, 17), 2);
    EXPECT_EQ(info(1, 18), 77);
    // Value checks come after the id check and before the walk.
    const struct {
        const char* function;
        std::vector<host_arg> args;
        int32_t result;
        const char* error;
    } bad[] = {
        // clang-format off
        {"set_text_alpha", {1, 256}, MIN_INT, ""},  {"set_text_flags", {1, 12}, MIN_INT, ""},
        {"set_text_region", {1, 0x10001}, MIN_INT, ""}, {"set_text_region", {1, 5000}, 0, ""},
        {"fix_text", {1, 2}, MIN_INT, ""},          {"set_text_z", {-1, 0}, MIN_INT, "119 SET_TEXT_Z 1 -1"},
        {"move_text", {0, 1, 1}, MIN_INT, "119 MOVE_TEXT 1 0"}, {"move_text", {2, 1, 1}, 0, ""},
        {"text_info", {1, 21}, MIN_INT, ""},        {"text_info", {17, 1}, MIN_INT, "119 TEXT_INFO 1 17"},
        {"text_set_color", {1, 0x10000, 1, 2, 3}, MIN_INT, ""},
        {"text_set_pixel", {1, 0, -1}, MIN_INT, ""},
        {"write", {3, 0, 0, 0, "x"}, MIN_INT, "116 WRITE 1 3"},
        {"write", {0, 0, 0, 9, "x"}, MIN_INT, "117 WRITE 4 9"},
        {"write_int", {0, 0, 0, 0, 0x7FFFFFF0}, MIN_INT, ""},
        {"write", {0, 0, 0, 0, -5}, MIN_INT, ""},
        // clang-format on
    };
    for (const auto& r : bad) {
        EXPECT_EQ(host_call_args(r.function, r.args), r.result) << r.function;
        EXPECT_EQ(take_error(), r.error) << r.function;
    }
    // None of the rejected calls created or removed a text.
    EXPECT_EQ(host_call("textlib_info", {2}), 1);
}

TEST_F(Texts, InfoOfAFreeSlotAndLongTextsAreCut)
{
    // A free slot answers -1 for code 5 and the text "(null)" for code 2.
    EXPECT_EQ(info(3, 5), -1);
    EXPECT_STREQ(host_text(info(3, 2)), "(null)");
    std::string long_text(300, 'w');
    EXPECT_EQ(host_call("write", {0, 1, 2, 7, literal(long_text)}), 1);
    // The 300-character literal is kept only up to its first 256 characters.
    EXPECT_EQ(std::string(host_text(info(1, 2))), long_text.substr(0, 256));
    const int32_t fields[][2] = {{1, 1}, {3, 0},  {4, 7},    {5, 1},     {6, 2},
                                 {7, 0}, {10, 0}, {14, 100}, {16, -256}, {20, 255}};
    for (const auto& f : fields)
        EXPECT_EQ(info(1, f[0]), f[1]) << f[0];
}

TEST_F(Texts, StringVariablesAreFollowedLiteralsAreNot)
{
    const int32_t variable = host_new_string("abc", 64);
    EXPECT_EQ(host_call("write", {0, 0, 0, 0, variable}), 1);
    EXPECT_EQ(host_call("write", {0, 0, 20, 0, literal("abc")}), 2);
    // Code 1 tells the two kinds of source apart: 3 for the string variable, 1 for the literal.
    EXPECT_EQ(info(1, 1), 3);
    EXPECT_EQ(info(2, 1), 1);
    draw_frames();
    strcpy((char*)host_mem(variable), "abcdef");
    draw_frames();
    // Code 7 grows with the drawn text: 36 for the six characters of "abcdef", 18 for the three of
    // the unchanged literal.
    EXPECT_EQ(info(1, 7), 36);
    EXPECT_STREQ(host_text(info(1, 2)), "abcdef");
    EXPECT_EQ(info(2, 7), 18);
    // Empty: not drawn, the last picture kept; filled again: drawn anew.
    *(char*)host_mem(variable) = '\0';
    draw_frames();
    EXPECT_EQ(info(1, 7), 36);
    strcpy((char*)host_mem(variable), "z");
    draw_frames();
    EXPECT_EQ(info(1, 7), 6);
}

TEST_F(Texts, IntVariablesRedrawWhenTheirValueChanges)
{
    const int32_t cell = host_alloc(1);
    *host_mem(cell) = 7;
    EXPECT_EQ(host_call("write_int", {0, 0, 0, 0, cell}), 1);
    draw_frames();
    EXPECT_EQ(info(1, 7), 6);
    *host_mem(cell) = -1234;
    // A changed int value is picked up after a single frame: code 7 reads 30 for the five
    // characters of "-1234".
    host_run_frames(1);
    EXPECT_EQ(info(1, 7), 30);
    EXPECT_STREQ(host_text(info(1, 2)), "-1234");
}

} // namespace
