// Persistent drawings: ids, the range functions, the setters, and what each
// frame draws of them.
#include "draw_host.h"

namespace {

class Drawings : public DrawHost {
protected:
    // A one-row drawing of type 1 from (0,0) to (10,0) in region 0, at level 15 in the third
    // argument.
    int32_t line(int32_t color = 5) { return host_call("draw", {1, color, 15, 0, 0, 0, 10, 0}); }
};

// Ids are odd numbers, 1 and then 3, and a freed id comes back first. Sixteen drawings fill ids 1
// to 31. The seventeenth gets 33, and info 3 then counts 17. A delete with -1 removes every
// drawing and returns how many it removed.
TEST_F(Drawings, IdsAreOddAndReused)
{
    start(8);
    EXPECT_EQ(line(), 1);
    EXPECT_EQ(line(), 3);
    EXPECT_EQ(host_call("delete_draw", {1}), 1);
    EXPECT_EQ(line(), 1);
    for (int i = 2; i < 16; ++i)
        line();
    EXPECT_EQ(line(), 33); // the seventeenth grows the list
    EXPECT_EQ(host_call("graphiclib_info", {3}), 17);
    EXPECT_EQ(host_call("delete_draw", {-1}), 17);
    EXPECT_EQ(host_call("graphiclib_info", {3}), 0);
}

// Each call fails at its first bad argument. The error gives its code, the function, the
// argument's position and its value. An even id, an id with no drawing, and -1 where an id must
// exist are all refused with 175. Some refusals, such as draw_info's field 14 and fix_draw's flag
// 2, return MIN_INT and set no error.
TEST_F(Drawings, ChecksInTheOrderScriptsSeeThem)
{
    start(8);
    line();
    const struct {
        const char* name;
        std::vector<host_arg> args;
        int32_t result;
        const char* error;
    } cases[] = {
        {"draw", {6, 1, 1, 0, 0, 0, 1, 1}, MIN_INT, "173 DRAW 1 6"},
        {"draw", {1, 300, 1, 0, 0, 0, 1, 1}, MIN_INT, "154 DRAW 2 300"},
        {"draw", {1, 5, 16, 0, 0, 0, 1, 1}, MIN_INT, "174 DRAW 3 16"},
        {"draw", {1, 5, 1, 65537, 0, 0, 1, 1}, MIN_INT, "108 DRAW 4 65537"},
        {"draw_info", {2, 1}, MIN_INT, "175 DRAW_INFO 1 2"},
        {"draw_info", {1, 14}, MIN_INT, ""},
        {"draw_info", {3, 1}, MIN_INT, "175 DRAW_INFO 1 1"},
        {"draw_exists", {3}, 0, ""},
        {"draw_exists", {-1}, MIN_INT, "175 DRAW_EXISTS 1 -1"},
        {"move_draw", {5, 1, 1, 0, 0, 0, 0}, MIN_INT, "175 MOVE_DRAW 1 2"},
        {"delete_draw", {-3}, MIN_INT, "175 DELETE_DRAW 1 -3"},
        {"fix_draw", {1, 2}, MIN_INT, ""},
        {"set_draw_region", {1, -1}, MIN_INT, ""},
        {"set_draw_alpha", {1, 20}, MIN_INT, "174 SET_DRAW_ALPHA 2 20"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(call_with(c.name, c.args), c.result) << c.name;
        EXPECT_EQ(take_error(), c.error) << c.name;
    }
    // At 32 bits a level of 300 is refused without an error. At 8 bits the same argument gives
    // error 174 once it is above 15.
    start(32);
    EXPECT_EQ(host_call("draw", {1, 5, 300, 0, 0, 0, 1, 1}), MIN_INT);
    EXPECT_EQ(take_error(), "");
}

// New drawings take their z from the global draw_z. set_draw_z and set_draw_alpha only take effect
// on a locked drawing and return 0 otherwise. Locking returns how many drawings it matched, so
// locking twice returns 3 both times. A fixed drawing survives delete_draw, both by id (which
// returns 0) and by -1, which then removes only a and c. Info 4 counts fixed drawings and info 5
// counts locked ones.
TEST_F(Drawings, LockingFixingAndTheSetters)
{
    start(8);
    set_global("draw_z", -20);
    const int32_t a = line(), b = line(), c = line();
    EXPECT_EQ(host_call("set_draw_z", {a, 10}), 0);
    EXPECT_EQ(host_call("draw_info", {a, constant("drawing_z")}), -20);
    EXPECT_EQ(host_call("lock_draw", {-1}), 3);
    EXPECT_EQ(host_call("lock_draw", {-1}), 3);
    EXPECT_EQ(host_call("graphiclib_info", {5}), 3);
    EXPECT_EQ(host_call("set_draw_z", {a, 10}), 1);
    EXPECT_EQ(host_call("draw_info", {a, constant("drawing_z")}), 10);
    EXPECT_EQ(host_call("set_draw_alpha", {b, 7}), 1);
    EXPECT_EQ(host_call("draw_info", {b, constant("drawing_alpha")}), 7);
    EXPECT_EQ(host_call("unlock_draw", {c}), 1);
    EXPECT_EQ(host_call("graphiclib_info", {5}), 2);
    EXPECT_EQ(host_call("fix_draw", {b, 1}), 1);
    EXPECT_EQ(host_call("fix_draw", {b, 1}), 0);
    EXPECT_EQ(host_call("delete_draw", {b}), 0);
    EXPECT_EQ(host_call("delete_draw", {-1}), 2);
    EXPECT_EQ(host_call("draw_exists", {b}), 1);
    EXPECT_EQ(host_call("graphiclib_info", {4}), 1);
    EXPECT_EQ(host_call("graphiclib_info", {5}), 1);
    const int32_t wide = host_call("draw", {2, 3, 15, 0, -10, 0, 10, 0});
    // Both ends count, so the span from -10 to 10 is 21 wide and a single row is 1 high.
    EXPECT_EQ(host_call("draw_info", {wide, constant("drawing_width")}), 21);
    EXPECT_EQ(host_call("draw_info", {wide, constant("drawing_height")}), 1);
}

// At 16 bits the drawing mixes each channel toward its color by its level. With the level at 128,
// red goes from 0 + (31 * 128 >> 8) = 15. Drawings that fall wholly outside their region, or whose
// region is undefined, leave no pixels.
TEST_F(Drawings, EachFrameDrawsThemBlendedWhereTheirRegionShows)
{
    start(16);
    const int32_t id = host_call("draw", {3, 0xF800, 128, 0, 2, 2, 5, 4});
    host_call("draw", {1, 0xFFFF, 255, 0, 100, 0, 120, 0}); // outside region 0: no entry
    host_call("define_region", {3, 0, 0, 8, 8});
    host_call("draw", {1, 0xFFFF, 255, 3, 20, 20, 30, 20}); // outside region 3
    host_call("draw", {1, 0xFFFF, 255, 9, 0, 0, 3, 0});     // region 9 undefined
    host_run_frames(1);
    EXPECT_EQ(host_call("screen_get_pixel", {2, 2}), 15 << 11); // 0 + (31 * 128 >> 8)
    // The type 3 drawing covers (2,2) to (5,4), both corners included, and stops before column 6.
    EXPECT_EQ(host_call("screen_get_pixel", {5, 4}), 15 << 11);
    EXPECT_EQ(host_call("screen_get_pixel", {6, 4}), 0);
    EXPECT_EQ(host_call("screen_get_pixel", {25, 20}), 0);
    EXPECT_EQ(host_call("screen_get_pixel", {0, 0}), 0);
    EXPECT_EQ(host_call("move_draw", {id, 0x001F, 255, 10, 10, 11, 11}), 1);
    host_run_frames(1);
    EXPECT_EQ(host_call("screen_get_pixel", {2, 2}), 0);
    // Blue mixed at level 255 from 0 gives 31 * 255 >> 8 = 30.
    EXPECT_EQ(host_call("screen_get_pixel", {11, 11}), 30); // 255 does not quite reach the color
}

// An unlocked drawing takes its depth from draw_z on every frame, so changing the global moves it
// behind the 8 x 8 green process at z 0. Locking the drawing and setting its own z of -10 puts it
// in front again. At level 255 green falls from 63 by (-63 * 255) >> 8 = -63 to 0, and red rises
// to 30.
TEST_F(Drawings, UnlockedDrawingsFollowDrawZ)
{
    start(16);
    const int32_t code = new_map(8, 8, 0x07E0);
    const int32_t p = host_new_process(host_ctx()->data_size + 1);
    host_set_local(p, "file", 0);
    host_set_local(p, "graph", code);
    host_set_local(p, "x", 4);
    host_set_local(p, "y", 4);
    host_set_local(p, "z", 0);
    const int32_t id = host_call("draw", {1, 0xF800, 255, 0, 0, 3, 7, 3});
    host_run_frames(1);
    EXPECT_EQ(host_call("screen_get_pixel", {3, 3}), 30 << 11); // over the process: its green mixed away
    set_global("draw_z", 10);                                   // behind the process now
    host_run_frames(1);
    EXPECT_EQ(host_call("screen_get_pixel", {3, 3}), 0x07E0);
    host_call("lock_draw", {id});
    host_call("set_draw_z", {id, -10});
    host_run_frames(1);
    EXPECT_NE(host_call("screen_get_pixel", {3, 3}), 0x07E0);
}

} // namespace
