// Movement, angles and distances, and collision against a brute-force
// intersection of the two sprites drawn separately.
#include <set>

#include "draw_host.h"

namespace {

// The type passed to process_at is added to the host's data size to give the process type. make_me
// also makes the new process the current one, which advance and the collision calls act on.
class Motion : public DrawHost {
protected:
    int32_t me = 0;
    int32_t process_at(int32_t x, int32_t y, int32_t type = 1)
    {
        const int32_t id = host_new_process(host_ctx()->data_size + type);
        host_set_local(id, "x", x);
        host_set_local(id, "y", y);
        return id;
    }
    void make_me(int32_t x, int32_t y)
    {
        me = process_at(x, y);
        host_set_current(me);
    }
};

// Angles are in thousandths of a degree and y grows downward. So 90000 moves up by 10, and 45000
// moves by (7, -7) for a distance of 10. xadvance moves along its own angle and leaves the local
// angle as it was.
TEST_F(Motion, AdvanceAlongAngles)
{
    start(8);
    make_me(100, 100);
    const struct {
        int32_t angle, distance, dx, dy;
    } cases[] = {
        {0, 10, 10, 0}, {90000, 10, 0, -10}, {180000, 10, -10, 0}, {45000, 10, 7, -7}, {-90000, 3, 0, 3},
    };
    for (const auto& c : cases) {
        host_set_local(me, "x", 100);
        host_set_local(me, "y", 100);
        host_set_local(me, "angle", c.angle);
        EXPECT_EQ(host_call("advance", {c.distance}), 1);
        EXPECT_EQ(host_local(me, "x"), 100 + c.dx) << c.angle;
        EXPECT_EQ(host_local(me, "y"), 100 + c.dy) << c.angle;
    }
    host_set_local(me, "angle", 1234);
    EXPECT_EQ(host_call("xadvance", {90000, 5}), 1);
    EXPECT_EQ(host_local(me, "angle"), 1234);
}

// The angle from (0,0) to (3,4) is -53130 because y points down. The distance to (10,-10) is 14.
// For (46001, 0) and (91999, 0) the distance expected is one below x.
TEST_F(Motion, AnglesAndDistances)
{
    start(8);
    make_me(0, 0);
    const struct {
        int32_t x, y, angle, dist;
    } cases[] = {
        {0, 0, 0, 0},         {0, -10, 90000, 10}, {-10, 0, 180000, 10}, {0, 10, -90000, 10},
        {10, -10, 45000, 14}, {3, 4, -53130, 5},   {46001, 0, 0, 46000}, {91999, 0, 0, 91998},
    };
    for (const auto& c : cases) {
        const int32_t other = process_at(c.x, c.y);
        EXPECT_EQ(host_call("get_angle", {other}), c.angle) << c.x << "," << c.y;
        EXPECT_EQ(host_call("get_dist", {other}), c.dist) << c.x << "," << c.y;
    }
    // An id that is not the start of a process block gives MIN_INT.
    EXPECT_EQ(host_call("get_dist", {me + 1}), MIN_INT); // no process block there
}

// Two 8 x 8 sprites whose boxes touch by one column. Pixels set by the
// picture's rows; the collision must equal the brute-force intersection.
class Collision : public Motion {
protected:
    int32_t sprite(const std::vector<const char*>& rows, int32_t on)
    {
        const int32_t code = host_call("new_map", {8, 8, 0, 0, 0});
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (rows[y][x] == '#')
                    host_call("map_put_pixel", {0, code, x, y, on});
        return code;
    }
    // The screen pixels each process covers, drawn alone.
    std::set<std::pair<int, int>> covered(int32_t id)
    {
        std::set<std::pair<int, int>> out;
        host_set_local(id, "visible", 1);
        host_run_frames(1);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                if (host_call("screen_get_pixel", {x, y}) != 0)
                    out.insert({x, y});
        host_set_local(id, "visible", 0);
        return out;
    }
    bool brute_force(int32_t a, int32_t b)
    {
        const auto pa = covered(a), pb = covered(b);
        for (auto p : pa)
            if (pb.count(p))
                return true;
        return false;
    }
};

// me's solid 8 x 8 sprite at x 10 faces other's sprite, whose column 0 is transparent. The box
// test expects a hit when other's left edge, x - 4, is at most me's right edge, 10 + 3. For x 17
// that gives 13 <= 13, a hit, and for x 18 no hit. Flags 1 mirrors other and flags 2 is also tried
// at x 11. Each expected collision comes from brute_force.
TEST_F(Collision, PixelExactAgainstDrawnSprites)
{
    start(8);
    const int32_t left_solid =
        sprite({"########", "########", "########", "########", "########", "########", "########", "########"}, 1);
    const int32_t hollow_right =
        sprite({".#######", ".#######", ".#######", ".#######", ".#######", ".#######", ".#######", ".#######"}, 2);
    make_me(10, 10);
    host_set_local(me, "graph", left_solid);
    const int32_t other = process_at(17, 10, 2);
    host_set_local(other, "graph", hollow_right);
    host_set_local(me, "visible", 0);
    host_set_local(other, "visible", 0);

    const struct {
        int32_t other_flags;
        int32_t other_x;
    } cases[] = {{0, 17}, {1, 17}, {0, 16}, {0, 18}, {2, 11}};
    for (const auto& c : cases) {
        host_set_local(other, "flags", c.other_flags);
        host_set_local(other, "x", c.other_x);
        const bool expected = brute_force(me, other);
        EXPECT_EQ(host_call("collision", {other}), expected ? other : 0) << c.other_flags << " " << c.other_x;
        const bool boxes = c.other_x - 4 <= 10 + 3;
        EXPECT_EQ(host_call("overlap", {other}), boxes ? other : 0) << c.other_x;
    }
    // The touching column is transparent in the other: boxes meet, pixels do not.
    host_set_local(other, "flags", 0);
    host_set_local(other, "x", 17);
    EXPECT_EQ(host_call("overlap", {other}), other);
    EXPECT_EQ(host_call("collision", {other}), 0);
    // A process never collides with itself.
    EXPECT_EQ(host_call("collision", {me}), 0);

    // A mirrored graph through xgraph is tested mirrored (anchored at its
    // mirrored centre, its solid column now on the left), and flags keeps bit 0.
    const int32_t table = cells(2);
    *host_mem(table) = 1;
    *host_mem(table + 1) = -hollow_right;
    host_set_local(other, "xgraph", table);
    host_set_local(other, "x", 24);
    host_set_local(other, "flags", 0);
    EXPECT_EQ(host_call("collision", {other}), other);
    EXPECT_EQ(host_local(other, "flags") & 1, 1);
    *host_mem(table + 1) = hollow_right;
    // Turning the entry back to positive removes the hit and clears bit 0 of flags.
    EXPECT_EQ(host_call("collision", {other}), 0);
    EXPECT_EQ(host_local(other, "flags") & 1, 0);
}

// A collision by type returns a new hit on each call and 0 once the scan is done. The next call
// then starts over. The 4 x 4 blocks with centre (2,2) at 21 and 19 overlap me's block at 20,
// while the one at 40 does not. With ctype 2, asking about a process id is refused with 139. A
// graph missing from the caller reports argument 0.
TEST_F(Collision, TypeScansReturnEachHitOnce)
{
    start(8);
    const int32_t block = host_call("new_map", {4, 4, 2, 2, 1});
    make_me(20, 20);
    host_set_local(me, "graph", block);
    const int32_t type = host_ctx()->data_size + 2; // even: a process type
    const int32_t a = process_at(21, 21, 2), b = process_at(40, 40, 2), c = process_at(19, 19, 2);
    for (int32_t id : {a, b, c})
        host_set_local(id, "graph", block);
    ASSERT_EQ(type % 2, 0);
    EXPECT_EQ(host_call("collision", {type}), a);
    EXPECT_EQ(host_call("collision", {type}), c);
    EXPECT_EQ(host_call("collision", {type}), 0);
    EXPECT_EQ(host_call("collision", {type}), a); // a new scan
    host_set_local(me, "ctype", 2);
    EXPECT_EQ(host_call("collision", {a}), 0);
    EXPECT_EQ(take_error(), "139 COLLISION 1 " + std::to_string(a));
    host_set_local(me, "ctype", 0);
    host_set_local(me, "graph", 900);
    EXPECT_EQ(host_call("overlap", {a}), 0);
    EXPECT_EQ(take_error(), "121 OVERLAP 0 900");
}

// The threshold cannot be set to 255, and it stays at the default 128. A pixel counts only if its
// alpha is above the threshold. So 0x80 does not count, 0x81 does, and after the threshold is
// raised to 129, 0x81 no longer counts.
TEST_F(Collision, AlphaThresholdOnThirtyTwoBitGraphics)
{
    start(32);
    EXPECT_EQ(host_call("set_collision_alphathreshold", {255}), MIN_INT);
    EXPECT_EQ(host_call("get_collision_alphathreshold"), 128);
    const int32_t solid = host_call("new_map", {4, 4, 2, 2, (int32_t)0xFF0000FF, 1});
    const int32_t faint = host_call("new_map", {4, 4, 2, 2, (int32_t)0x800000FF, 1});
    make_me(20, 20);
    host_set_local(me, "graph", solid);
    const int32_t other = process_at(21, 21);
    host_set_local(other, "graph", faint);
    // The sprites are drawn by the source-alpha kernels.
    const int32_t probe = host_call("new_map", {4, 4, 2, 2, 0});
    host_call("map_put", {0, probe, solid, 2, 2});
    if (host_call("map_get_pixel", {0, probe, 0, 0}) == 0)
        GTEST_SKIP() << "the 32-bit source-alpha kernels are not built yet";
    EXPECT_EQ(host_call("collision", {other}), 0); // alpha 128 does not count
    host_call("map_clear", {0, faint, (int32_t)0x810000FF});
    EXPECT_EQ(host_call("collision", {other}), other); // 129 does
    EXPECT_EQ(host_call("set_collision_alphathreshold", {129}), 1);
    EXPECT_EQ(host_call("collision", {other}), 0);
}

} // namespace
