// The start-up, frame and exit hooks in the stand-in host.
#include <algorithm>

#include "graphics_host.h"
#include "platform.h"

namespace {

using Hooks = GraphicsHost;

TEST_F(Hooks, StartUpReportsNothing)
{
    // Starting stdmain and graphics2D records no fatal or run-time error, and the scroll and mode7
    // tables are null right after start-up.
    EXPECT_TRUE(host_fatal_errors().empty());
    EXPECT_EQ(take_error(), "");
    EXPECT_EQ(device()->scroll_ops, nullptr);
    EXPECT_EQ(device()->mode7_ops, nullptr);
}

TEST_F(Hooks, WindowIsShownOnceOnTheSecondFrame)
{
    // Counts the log entries that made the window visible; after 1, 2 and 5 frames the counts must
    // be 0, 1 and 1.
    auto shown = [] {
        const auto& log = host_window_log();
        return std::count(log.begin(), log.end(), std::string("set_window_visible 1"));
    };
    host_window_log().clear();
    host_run_frames(1);
    EXPECT_EQ(shown(), 0);
    host_run_frames(1);
    EXPECT_EQ(shown(), 1);
    host_run_frames(3);
    EXPECT_EQ(shown(), 1);
}

TEST_F(Hooks, FrameCopiesFpsAndClampsVsync)
{
    // Every frame copies the services' current_fps into the fps global and clamps vsync to 0 or 1,
    // so 5 becomes 1 and -3 becomes 0.
    host_ctx()->services->current_fps = 37;
    const struct {
        int32_t set, expected;
    } cases[] = {{5, 1}, {-3, 0}, {0, 0}, {1, 1}};
    for (const auto& c : cases) {
        set_global("vsync", c.set);
        host_run_frames(1);
        EXPECT_EQ(global("vsync"), c.expected) << "vsync " << c.set;
        EXPECT_EQ(global("fps"), 37);
    }
}

// Entries submitted by another module are drawn in z order: highest z first,
// equal z in the order they were committed.
std::vector<int32_t> drawn_owners;

// The renderer records which entry's owner it drew and requires the screen graphic as its target.
int32_t record_owner(graphic* target, blit_entry* entry)
{
    EXPECT_EQ(target, host_ctx()->graphics->screen_graphic);
    drawn_owners.push_back(entry->owner);
    return 1;
}

// Fills the next entry of blit list 0 and then commits it.
void submit(int32_t owner, int32_t z)
{
    graphics_device_table* t = host_ctx()->graphics;
    ASSERT_EQ(t->select_blit_list(0), 1);
    blit_entry* e = t->next_blit_entry();
    e->owner = owner;
    e->z = z;
    e->renderer = record_owner;
    t->commit_blit_entry();
}

TEST_F(Hooks, FrameDrawsSubmittedEntriesInZOrderAndEmptiesTheList)
{
    drawn_owners.clear();
    submit(1, 5);
    submit(2, 3);
    submit(3, 5);
    submit(4, 1);
    host_run_frames(1);
    // The z values 5, 3, 5 and 1 for owners 1 to 4 draw as 1, 3, 2, 4. The two z 5 entries keep
    // commit order, and the list is empty after the frame.
    EXPECT_EQ(drawn_owners, (std::vector<int32_t>{1, 3, 2, 4}));
    EXPECT_EQ(device()->count_blit_entries(), 0);
}

TEST_F(Hooks, SkippedFrameDropsEntriesWithoutDrawing)
{
    drawn_owners.clear();
    submit(1, 0);
    // A skipped frame still empties the list and still updates fps to 12.
    host_ctx()->services->skip_drawing = 1;
    host_ctx()->services->current_fps = 12;
    host_run_frames(1);
    host_ctx()->services->skip_drawing = 0;
    EXPECT_TRUE(drawn_owners.empty());
    EXPECT_EQ(device()->count_blit_entries(), 0);
    EXPECT_EQ(global("fps"), 12);
}

TEST(HooksRenderMode, FollowsTheProcessor)
{
    for (int32_t mmx : {0, 1}) {
        platform_override_cpu_mmx(mmx);
        ASSERT_TRUE(host_start({"stdmain", "graphics2D"}));
        // Render mode is 2 when MMX is reported and 1 when it is not. Passing -1 afterwards ends
        // the override.
        EXPECT_EQ(*host_ctx()->graphics->render_mode, mmx ? 2 : 1);
        host_stop();
    }
    platform_override_cpu_mmx(-1);
}

TEST(HooksLifecycle, StartsAgainAfterExit)
{
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(host_start({"stdmain", "graphics2D"}));
        EXPECT_EQ(host_call("new_fpg"), 0);
        host_run_frames(2);
        host_stop();
    }
}

} // namespace
