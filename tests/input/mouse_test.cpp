// The mouse: motion through the speed divisor, wheel, buttons and the client
// area, the script moving the pointer, the cursor-key mode, the system
// cursor, and the pointer's render-list entry.
#include "input_host.h"

namespace {

// Gives each test one of two screen setups and a helper that feeds one frame of raw mouse input.
// Tests then check the script-side structure through mouse() and the system cursor through
// cursor().
class Mouse : public InputHost {
protected:
    // A windowed 64 x 48 game whose client area starts at 100, 50 on the screen.
    void windowed()
    {
        host_set_window_size(64, 48);
        // Client origin 100, 50 turns screen points into client points in the tests below: screen
        // 120, 70 is client 20, 20.
        platform_set_client_origin(100, 50);
        // set_mode must return 1, or the fixture stops the test before any input is queued.
        ASSERT_EQ(host_call("set_mode", {64, 48, 8, constant("mode_window")}), 1);
        host_run_frames(1);
    }

    // Full screen at 320 x 200 with the pointer at the centre.
    void fullscreen()
    {
        ASSERT_EQ(host_call("set_mode", {320, 200, 8, constant("mode_fullscreen")}), 1);
        host_run_frames(1);
        // A low byte of 1 centres the system cursor, here 160, 100 on the 320 x 200 screen. The
        // following frame copies that point into mouse.x and mouse.y, which the asserts check.
        callbacks()->place_os_cursor(1);
        host_run_frames(1);
        ASSERT_EQ(mouse("x"), 160);
        ASSERT_EQ(mouse("y"), 100);
    }

    // Queues one mouse report of relative motion, wheel delta and button bits (1 left, 2 right, 4
    // middle, as the click test reads them). It then runs exactly one frame so the report is
    // consumed.
    static void frame_with(int32_t dx, int32_t dy, int32_t wheel = 0, uint32_t buttons = 0)
    {
        platform_dinput_queue_mouse(dx, dy, wheel, buttons);
        host_run_frames(1);
    }
};

TEST_F(Mouse, FullScreenMotionIsDividedBySpeedOverThreePlusOne)
{
    fullscreen();
    struct row {
        int32_t speed, dx, dy, x, y;
    } rows[] = {
        // clang-format off
        {2, 10, 0, 166, 100},    // 10 / 1.6667 = 6
        {9, 10, -5, 168, 98},    // 2.5 and -1.25, truncated
        {0, -7, 3, 161, 101},
        {12, 8, 0, 163, 101},    // speed reads as 9
        {-4, 1000, 1000, 319, 199},   // speed reads as 0; kept on the screen
        // clang-format on
    };
    // Rows are not reset between runs, so each starts where the last left the pointer. With speed
    // 0 the divisor is 1, so 168, 98 moves by -7, 3 to 161, 101. Speed 12 reads as 9, a divisor of
    // 4, so 8 moves 2 to 163. Speed -4 reads as 0, and 1000 is clamped to 319, 199, the last
    // pixel.
    for (const row& r : rows) {
        mouse("speed") = r.speed;
        frame_with(r.dx, r.dy);
        EXPECT_EQ(mouse("x"), r.x) << "speed " << r.speed;
        EXPECT_EQ(mouse("y"), r.y) << "speed " << r.speed;
        // In full screen the system cursor is set to the same point, with no client offset added.
        EXPECT_EQ(cursor().x, r.x);
        EXPECT_EQ(cursor().y, r.y);
    }
    EXPECT_EQ(mouse("speed"), -4) << "speed is not written back";
}

TEST_F(Mouse, WheelGivesDirectionAndWholeNotches)
{
    windowed();
    struct row {
        int32_t wheel, up, down, roll;
    } rows[] = {{240, 1, 0, 2}, {-60, 0, 1, 0}, {-250, 0, 1, -2}, {0, 0, 0, 0}, {119, 1, 0, 0}};
    // Each frame stands alone: -60 after 240 gives roll 0, not a running total. Roll is the delta
    // over 120 cut toward zero: 240 gives 2, -250 gives -2, 119 gives 0. Any non-zero delta still
    // sets a direction flag.
    for (const row& r : rows) {
        frame_with(0, 0, r.wheel);
        EXPECT_EQ(mouse("wheelup"), r.up) << r.wheel;
        EXPECT_EQ(mouse("wheeldown"), r.down) << r.wheel;
        EXPECT_EQ(mouse("wheelroll"), r.roll) << r.wheel;
    }
}

TEST_F(Mouse, WindowedMotionFollowsTheCursorInsideTheClientArea)
{
    windowed();
    platform_set_cursor_pos(120, 70); // client 20, 20
    // At the default speed 2 the divisor is 1.6667, so 10 counts move 6. Client x 20 becomes 26,
    // and screen x 126.
    frame_with(10, 0);
    EXPECT_EQ(mouse("x"), 26);
    EXPECT_EQ(mouse("y"), 20);
    EXPECT_EQ(cursor().x, 126);
    EXPECT_EQ(cursor().y, 70);

    platform_set_cursor_pos(164, 98); // client 64, 48: the right and bottom edges
    // Client 64, 48 is one past the last pixel of the 64 x 48 area. Motion is not applied there,
    // and the system cursor is left where the test put it.
    frame_with(5, 5);
    EXPECT_EQ(mouse("x"), 26) << "on the edge the motion test fails";
    EXPECT_EQ(cursor().x, 164);

    platform_set_cursor_pos(150, 60); // client 50, 10
    // 100 counts give 60, and 50 + 60 is clamped to 63, the last column.
    frame_with(100, 0);
    EXPECT_EQ(mouse("x"), 63) << "kept inside the client area";
}

TEST_F(Mouse, ClicksOutsideTheClientAreaAreIgnored)
{
    windowed();
    platform_set_cursor_pos(300, 300);
    // All three buttons are down, but the pointer lies outside the window, so none registers.
    frame_with(0, 0, 0, 1 | 2 | 4);
    EXPECT_EQ(mouse("left") + mouse("right") + mouse("middle"), 0);
    platform_set_cursor_pos(164, 98); // the edges count as inside for buttons
    frame_with(0, 0, 0, 1 | 4);
    EXPECT_EQ(mouse("left"), 1);
    EXPECT_EQ(mouse("right"), 0);
    EXPECT_EQ(mouse("middle"), 1);
    platform_set_cursor_pos(300, 300);
    // The release happens outside the area and is not seen, so left keeps the 1 from the frame
    // before.
    frame_with(0, 0, 0, 0);
    EXPECT_EQ(mouse("left"), 1) << "outside, the buttons keep their values";
}

TEST_F(Mouse, ScriptMovesThePointerAndItStaysUntilTheMouseMoves)
{
    windowed();
    mouse("x") = 10;
    mouse("y") = 12;
    // After the frames the written values have placed the system cursor at 100 + 10, 50 + 12.
    // mouse.x and mouse.y still read what the script wrote.
    host_run_frames(2);
    EXPECT_EQ(cursor().x, 110);
    EXPECT_EQ(cursor().y, 62);
    EXPECT_EQ(mouse("x"), 10);
    EXPECT_EQ(mouse("y"), 12);
    frame_with(3, 0);
    EXPECT_EQ(mouse("x"), 11); // 3 / 1.6667 = 1.8 on top of the cursor
}

TEST_F(Mouse, StatusOffZeroesTheStructureEveryFrame)
{
    windowed();
    platform_set_cursor_pos(120, 70);
    frame_with(10, 0, 240, 1);
    *host_mem(host_global_offset("mouse_status")) = 0;
    // The input queued in this frame is discarded: with status 0 every listed member reads 0.
    frame_with(10, 0, 240, 1);
    for (const char* member : {"x", "y", "left", "middle", "right", "cursor", "wheelup", "wheeldown", "wheelroll"})
        EXPECT_EQ(mouse(member), 0) << member;
    *host_mem(host_global_offset("mouse_status")) = 5;
    host_run_frames(1);
    // Any non-zero status, 5 here, is stored back as 1 by the next frame.
    EXPECT_EQ(*host_mem(host_global_offset("mouse_status")), 1);
}

TEST_F(Mouse, ArrowKeysDriveAVelocityThatStopsAtOnceAndDecays)
{
    fullscreen();
    mouse("cursor") = 1;
    // Speed 0 gives a divisor of 1, so the recorded x values are the raw velocity steps.
    mouse("speed") = 0;
    platform_dinput_set_key(205, 1); // right arrow
    std::vector<int32_t> xs;
    for (int k = 0; k < 11; ++k) {
        host_call("key", {constant("_right")}); // the mode reads the state key() left
        host_run_frames(1);
        xs.push_back(mouse("x"));
    }
    // The steps are 1, 2, 3 up to 10, then 10 again: the velocity grows by one a frame and held at
    // 10 in the last frame.
    EXPECT_EQ(xs, (std::vector<int32_t>{161, 163, 166, 170, 175, 181, 188, 196, 205, 215, 225}));
    platform_dinput_set_key(205, 0);
    host_call("key", {constant("_right")});
    host_run_frames(1);
    EXPECT_EQ(mouse("x"), 225) << "released: the pointer stops";
    platform_dinput_set_key(205, 1);
    host_call("key", {constant("_right")});
    host_run_frames(1);
    EXPECT_EQ(mouse("x"), 234) << "the velocity decayed from 10 to 8, then gained 1";

    EXPECT_EQ(mouse("left"), 0);
    // Scan code 28 is Enter.
    platform_dinput_set_key(28, 1);
    host_call("key", {constant("_enter")});
    host_run_frames(1);
    EXPECT_EQ(mouse("left"), 1) << "Enter presses the left button";
    mouse("cursor") = 7;
    host_run_frames(1);
    // Like the status, a cursor value of 7 reads back as 1 after one frame.
    EXPECT_EQ(mouse("cursor"), 1);
}

TEST_F(Mouse, PlaceOsCursorCentresAndHides)
{
    windowed();
    static int shape;
    // Gives the platform a cursor shape, so there is a visible cursor for place_os_cursor to hide.
    platform_set_cursor(&shape);
    EXPECT_EQ(platform_cursor_hidden(), 0);
    callbacks()->place_os_cursor(0x101); // only the low byte counts
    // Centre of the 64 x 48 client area: 100 + 32, 50 + 24.
    EXPECT_EQ(cursor().x, 132);
    EXPECT_EQ(cursor().y, 74);
    EXPECT_EQ(platform_cursor_hidden(), 1);
    mouse("x") = 5;
    mouse("y") = 6;
    host_run_frames(1);
    callbacks()->place_os_cursor(0x100); // the remembered point
    // A low byte of 0 moves the cursor to mouse.x and mouse.y plus the client origin: 100 + 5, 50
    // + 6.
    EXPECT_EQ(cursor().x, 105);
    EXPECT_EQ(cursor().y, 56);
}

TEST_F(Mouse, WithoutAMouseTheCursorModeStartsOn)
{
    // The lambda runs before the module restarts, so it sees no mouse present. It then reports
    // none and starts in cursor-key mode.
    restart([] { platform_set_mouse_present(0); });
    EXPECT_EQ(mouse("cursor"), 1);
    EXPECT_EQ(host_call("inputlib_info", {constant("inlib_mouse_present")}), 0);
    restart(nullptr);
    EXPECT_EQ(mouse("cursor"), 0);
    EXPECT_EQ(host_call("inputlib_info", {constant("inlib_mouse_present")}), 1);
}

// Adds a full-screen mode and one new graphic, whose code must be at least 1000, for the pointer
// tests to use as mouse.graph in file 0.
class Pointer : public Mouse {
protected:
    int32_t code = 0;

    void SetUp() override
    {
        Mouse::SetUp();
        fullscreen();
        code = host_call("new_map", {8, 8, 5});
        ASSERT_GE(code, 1000);
    }

    // The entries of render list 0 the input module added this frame.
    static int32_t pointer_entries() { return device()->select_blit_list(0) ? device()->count_blit_entries() : -1; }
};

TEST_F(Pointer, EntryFollowsTheMouseStructureAndPicksItsRenderer)
{
    struct row {
        int32_t angle, size;
        // Pointer to the device member the row expects, compared through device()->*r.renderer.
        blit_renderer graphics_device_table::*renderer;
    } rows[] = {
        {0, 100, &graphics_device_table::blit_put},
        {0, 50, &graphics_device_table::blit_scaled},
        {90000, 100, &graphics_device_table::blit_rotated},
        {90000, 200, &graphics_device_table::blit_rotated_scaled},
    };
    mouse("file") = 0;
    mouse("graph") = code;
    mouse("z") = -7;
    mouse("alpha") = 128;
    mouse("fxcolor    ") = 0x1234;
    // The renderer follows angle and size: angle 0 with size 100 takes the plain put, a size other
    // than 100 takes the scaled one, a non-zero angle takes the rotated one, and both together
    // take rotated and scaled.
    for (const row& r : rows) {
        mouse("angle") = r.angle;
        mouse("size") = r.size;
        host_run_frames(1);
        ASSERT_EQ(pointer_entries(), 1);
        const blit_entry& e = device()->get_blit_list()->entries[0];
        EXPECT_EQ(e.renderer, device()->*r.renderer) << r.angle << " " << r.size;
        EXPECT_EQ(e.source, device()->get_graphic_slot(0, code)->graphic);
        EXPECT_EQ(e.x, mouse("x"));
        EXPECT_EQ(e.z, -7);
        EXPECT_EQ(e.alpha, 128);
        EXPECT_EQ(e.fxcolor, 0x1234);
        EXPECT_EQ(e.clip_x0, -1);
        EXPECT_EQ(e.size_x, 100);
    }
    mouse("angle") = 0;
    mouse("size") = 100;
    host_run_frames(2);
    EXPECT_GE(device()->get_blit_list()->entries[0].box_x0, 0) << "the graphics module drew the pointer";
}

TEST_F(Pointer, NoEntryWithoutAGraphicOrWhileSkippingFrames)
{
    struct row {
        int32_t file, graph;
    } rows[] = {{0, 0}, {0, code + 1}, {0, -1}, {1, 1}, {-1, code}, {0, 1 << 20}};
    for (const row& r : rows) {
        mouse("file") = r.file;
        mouse("graph") = r.graph;
        host_run_frames(1);
        EXPECT_EQ(pointer_entries(), 0) << r.file << " " << r.graph;
    }
    mouse("file") = 0;
    mouse("graph") = code;
    // With a graphic set, skip_drawing alone is enough to suppress the entry.
    host_ctx()->services->skip_drawing = 1;
    host_run_frames(1);
    EXPECT_EQ(pointer_entries(), 0);
    host_ctx()->services->skip_drawing = 0;
    *host_mem(host_global_offset("mouse_status")) = 0;
    host_run_frames(1);
    EXPECT_EQ(pointer_entries(), 0);
}

} // namespace
