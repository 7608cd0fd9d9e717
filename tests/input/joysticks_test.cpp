// Joysticks: enumeration and capabilities, ranges from joy_filter, the joy
// structure, the status switch, and the functions with their errors.
#include "input_host.h"

namespace {

// Given to the wheel so every axis is enumerated.
constexpr uint32_t ALL_AXES = 0xFF;

class Joysticks : public InputHost {
protected:
    void before_start() override
    {
        // A pad with X, Y and Rz, 40 buttons and 6 hats (more than the state
        // holds), and a wheel with every axis and force feedback.
        platform_dinput_add_joystick("Game Pad", "Game Pad #1", 1 | 2 | 32, 40, 6, 0);
        platform_dinput_add_joystick("Racing Wheel", "Wheel", ALL_AXES, 8, 1, 1);
    }

    // Returns a reference into host memory, so a test can write a global before a frame and read
    // back what the frame wrote.
    static int32_t& global_cell(const char* name) { return *host_mem(host_global_offset(name)); }
};

TEST_F(Joysticks, InfoReportsNamesAndTheCapabilityCounts)
{
    // The connected-joystick selector counts both attached devices; selector 3 is not one
    // inputlib_info answers, so it gives MIN_INT.
    EXPECT_EQ(host_call("inputlib_info", {constant("inlib_joys_connected")}), 2);
    EXPECT_EQ(host_call("inputlib_info", {3}), MIN_INT);
    EXPECT_STREQ(host_text(host_call("joy_info", {0, constant("joy_model")})), "Game Pad");
    EXPECT_STREQ(host_text(host_call("joy_info", {0, constant("joy_name")})), "Game Pad #1");
    // Selectors 2 to 5 give the axis, button and hat counts and then force feedback: the pad reads
    // 3, 40, 6, 0 and the wheel 8, 8, 1, 1. An index within 0 to 7 with no device attached, as 2,
    // reads -1, while an index outside that range or a selector outside 0 to 5 reads MIN_INT.
    struct row {
        int32_t joystick, selector, value;
    } rows[] = {
        {0, 2, 3}, {0, 3, 40}, {0, 4, 6},  {0, 5, 0},       {1, 2, 8},        {1, 3, 8},       {1, 4, 1},
        {1, 5, 1}, {2, 2, -1}, {2, 5, -1}, {9, 0, MIN_INT}, {-1, 2, MIN_INT}, {0, 6, MIN_INT}, {0, -1, MIN_INT},
    };
    for (const row& r : rows)
        EXPECT_EQ(host_call("joy_info", {r.joystick, r.selector}), r.value) << r.joystick << " " << r.selector;
    // The name of an absent joystick reads as "(null)", and none of these calls queue an error.
    EXPECT_STREQ(host_text(host_call("joy_info", {2, 0})), "(null)");
    EXPECT_EQ(take_error(), "");
}

TEST_F(Joysticks, ButtonsBeyondThirtyTwoStayOutOfReach)
{
    // The pad reports 40 buttons; the record and joy keep 32 of them, so
    // its last eight never reach the next element of joy.
    for (int32_t b = 0; b < 40; ++b)
        platform_dinput_set_button(0, b, b >= 32);
    // With only buttons 32 to 39 held, one frame leaves every member of both elements at 0, so
    // nothing spills into the wheel's element, 36 cells on.
    host_run_frames(1);
    for (int32_t k = 0; k < 36; ++k) {
        EXPECT_EQ(joy(0, k), 0) << "pad member " << k;
        EXPECT_EQ(joy(1, k), 0) << "wheel member " << k;
    }
    // Button 35 is out of range for get_joy_button: error 134 on its second argument.
    EXPECT_EQ(host_call("get_joy_button", {0, 35}), MIN_INT);
    EXPECT_EQ(take_error(), "134 GET_JOY_BUTTON 2 35");
}

TEST_F(Joysticks, AxesExistAsEnumerated)
{
    // Function axis numbers: 0 X, 1 Y, 2 Z, 3 Rz, 4 Rx, 5 Ry, 6 and 7 sliders.
    const int32_t pad[8] = {1, 1, 0, 1, 0, 0, 0, 0};
    // The pad's mask 1 | 2 | 32 enumerates X, Y and Rz, function axes 0, 1 and 3; joystick 5 is
    // not attached and reads -1 for every axis.
    for (int32_t axis = 0; axis < 8; ++axis) {
        EXPECT_EQ(host_call("joy_axis_exists", {0, axis}), pad[axis]) << axis;
        EXPECT_EQ(host_call("joy_axis_exists", {1, axis}), 1) << axis;
        EXPECT_EQ(host_call("joy_axis_exists", {5, axis}), -1) << axis;
    }
}

TEST_F(Joysticks, FilterSetsTheAxisRange)
{
    // Before any change of joy_filter the pad's X axis spans -1000 to 1000.
    int32_t lo, hi;
    platform_dinput_axis_range(0, 0, &lo, &hi);
    EXPECT_EQ(lo, -1000);
    EXPECT_EQ(hi, 1000);
    // The rows show the range as 10000 divided by the filter, once the filter is held to 0 to 100
    // and with 0 meaning 10000: 150 is written back as 100 for a range of 100, -3 as 0 for 10000,
    // and 3 stays 3 for 10000 / 3 = 3333 after truncation.
    struct row {
        int32_t filter, written_back, range;
    } rows[] = {{0, 0, 10000}, {100, 100, 100}, {150, 100, 100}, {-3, 0, 10000}, {3, 3, 3333}, {10, 10, 1000}};
    for (const row& r : rows) {
        global_cell("joy_filter") = r.filter;
        // The filter takes effect on the next frame, so one frame runs before the ranges are read.
        host_run_frames(1);
        EXPECT_EQ(global_cell("joy_filter"), r.written_back) << r.filter;
        // Axes 0, 1 and 5 are the pad's X, Y and Rz; the wheel's axis 7 shows the range also
        // reaches another joystick and its sliders.
        for (int32_t axis : {0, 1, 5}) {
            platform_dinput_axis_range(0, axis, &lo, &hi);
            EXPECT_EQ(hi, r.range) << "filter " << r.filter << " axis " << axis;
            EXPECT_EQ(lo, -r.range);
        }
        platform_dinput_axis_range(1, 7, &lo, &hi);
        EXPECT_EQ(hi, r.range) << "the second slider of the wheel";
    }
}

TEST_F(Joysticks, PositionsAreRawValuesThroughTheRange)
{
    // The raw value 0 to 65535 maps linearly onto the range -1000 to 1000: 0 gives -1000, 65535
    // gives 1000, and 49152, three quarters of the way, gives 500.
    platform_dinput_set_axis(0, 0, 0);
    platform_dinput_set_axis(0, 1, 65535);
    platform_dinput_set_axis(0, 5, 49152);
    // A call with only the axis reads joystick 0.
    EXPECT_EQ(host_call("get_joy_position", {constant("joy_axis_x")}), -1000);
    EXPECT_EQ(host_call("get_joy_position", {0, constant("joy_axis_y")}), 1000);
    // joy_axis_r and joy_axis_rz both read the pad's Rz axis, set through raw axis 5.
    EXPECT_EQ(host_call("get_joy_position", {0, constant("joy_axis_r")}), 500);
    EXPECT_EQ(host_call("get_joy_position", {0, constant("joy_axis_rz")}), 500);
    // The pad has no Z axis and reads 0 for it, not an error.
    EXPECT_EQ(host_call("get_joy_position", {0, constant("joy_axis_z")}), 0) << "no Z axis";
    platform_dinput_set_axis(1, 6, 65535);
    // The wheel's raw axis 6 reads as joy_axis_u.
    EXPECT_EQ(host_call("get_joy_position", {1, constant("joy_axis_u")}), 1000);
}

TEST_F(Joysticks, HatsInThousandthsOfADegree)
{
    // Hats are set in hundredths of a degree and read back times ten, 9000 as 90000; a hat never
    // set reads 65536 for centred.
    platform_dinput_set_hat(0, 1, 9000);
    platform_dinput_set_hat(0, 3, 27000);
    EXPECT_EQ(host_call("get_joy_hat", {0, 0}), 65536) << "centred";
    EXPECT_EQ(host_call("get_joy_hat", {0, 1}), 90000);
    EXPECT_EQ(host_call("get_joy_hat", {0, 3}), 270000);
    EXPECT_EQ(host_call("get_joy_hat", {1, 0}), 65536);
    // Joystick 4 is not attached, which reads -1 and not an error.
    EXPECT_EQ(host_call("get_joy_hat", {4, 0}), -1) << "no controller";
    platform_fail_call("joystick GetDeviceState", DIERR_INPUTLOST, 1);
    // Only the next device read fails, and the hat reads as centred rather than as an error.
    EXPECT_EQ(host_call("get_joy_hat", {0, 1}), 65536) << "a failed read reads as centred";
}

TEST_F(Joysticks, FrameCopiesDirectionsAndButtonsIntoJoy)
{
    platform_dinput_set_axis(0, 0, 0);     // left
    platform_dinput_set_axis(0, 1, 65535); // down
    platform_dinput_set_button(0, 0, 1);
    platform_dinput_set_button(0, 31, 1);
    platform_dinput_set_button(0, 35, 1);  // beyond the 32 the module keeps
    platform_dinput_set_axis(1, 0, 65535); // right
    host_run_frames(1);
    // Members 0 to 3 are the directions and members from 4 on are buttons: X at 0 sets left, Y at
    // 65535 sets down, and button 0 sets member 4.
    const int32_t pad[6] = {1, 0, 0, 1, 1, 0};
    for (int32_t k = 0; k < 6; ++k)
        EXPECT_EQ(joy(0, k), pad[k]) << k;
    // Button 31, the last kept, lands in member 35; button 35, also held, is dropped.
    EXPECT_EQ(joy(0, 4 + 31), 1);
    // The wheel's X at 65535 sets its right member, not left.
    EXPECT_EQ(joy(1, 1), 1);
    EXPECT_EQ(joy(1, 0), 0);
    EXPECT_EQ(host_call("get_joy_button", {0, 31}), 1);
    EXPECT_EQ(host_call("get_joy_button", {1, 0}), 0);

    // 32768 is the middle of the raw range, so X gives no direction.
    platform_dinput_set_axis(0, 0, 32768);
    host_run_frames(1);
    EXPECT_EQ(joy(0, 0), 0) << "centred: no direction";

    // Status 0 turns joysticks off: the next frame clears joy, and the functions answer 0, or -1
    // for hats, without polling any device.
    global_cell("joy_status") = 0;
    host_run_frames(1);
    for (int32_t k = 0; k < 36; ++k)
        EXPECT_EQ(joy(0, k), 0) << k;
    platform_clear_call_log();
    EXPECT_EQ(host_call("get_joy_button", {0}), 0);
    EXPECT_EQ(host_call("get_joy_position", {1, 0}), 0);
    EXPECT_EQ(host_call("get_joy_hat", {0, 0}), -1);
    EXPECT_EQ(calls_with("Poll"), std::vector<std::string>()) << "no device is touched while off";
    // A status of 7 is written back as 2 by the next frame and reading resumes: button 0 is still
    // held, so member 4 is 1 again.
    global_cell("joy_status") = 7;
    host_run_frames(1);
    EXPECT_EQ(global_cell("joy_status"), 2);
    EXPECT_EQ(joy(0, 4), 1);
}

TEST_F(Joysticks, FunctionErrors)
{
    struct row {
        const char* name;
        std::vector<host_arg> args;
        const char* error;
    } rows[] = {
        {"get_joy_button", {32}, "134 GET_JOY_BUTTON 1 32"},
        {"get_joy_button", {0, 32}, "134 GET_JOY_BUTTON 2 32"},
        {"get_joy_button", {8, 0}, "190 GET_JOY_BUTTON 1 8"},
        {"get_joy_button", {-1, 40}, "190 GET_JOY_BUTTON 1 -1"},
        {"get_joy_position", {8}, "135 GET_JOY_POSITION 1 8"},
        {"get_joy_position", {0, -1}, "135 GET_JOY_POSITION 2 -1"},
        {"get_joy_position", {8, 0}, "190 GET_JOY_POSITION 1 8"},
        {"get_joy_hat", {8, 9}, "190 GET_JOY_HAT 1 8"},
        {"get_joy_hat", {0, 4}, "191 GET_JOY_HAT 2 4"},
        {"joy_axis_exists", {-2, 9}, "190 JOY_AXIS_EXISTS 1 -2"},
        {"joy_axis_exists", {0, 8}, "135 JOY_AXIS_EXISTS 2 8"},
    };
    for (const row& r : rows) {
        // Each row expects MIN_INT and one error of code, function, argument position and value.
        // The joystick index is checked before the button or hat, so -1 with 40 reports only the
        // index; a single argument is the button or axis of joystick 0, so 32 alone is reported as
        // argument 1.
        EXPECT_EQ(call_with(r.name, r.args), MIN_INT) << r.error;
        EXPECT_EQ(take_error(), r.error);
    }
}

using NoJoysticks = InputHost;

TEST_F(NoJoysticks, StatusOnFallsBackToOffAndForcedZeroesEveryFrame)
{
    // This fixture attaches no controller.
    int32_t& status = *host_mem(host_global_offset("joy_status"));
    EXPECT_STREQ(host_text(host_call("joy_info", {0, constant("joy_model")})), "(null)");
    EXPECT_EQ(host_call("joy_info", {0, constant("joy_buttons")}), -1);
    EXPECT_EQ(host_call("inputlib_info", {constant("inlib_joys_connected")}), 0);
    // With no controller, status 1 is written back as 0 after a frame, and that change clears joy,
    // element 3 included.
    status = 1;
    joy(3, 7) = 9;
    host_run_frames(1);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(joy(3, 7), 0) << "the change to off clears joy";
    // Status 2 stays 2 and zeroes joy on every frame, shown twice on the last member of element 7.
    status = 2;
    for (int k = 0; k < 2; ++k) {
        joy(7, 35) = 4;
        host_run_frames(1);
        EXPECT_EQ(status, 2);
        EXPECT_EQ(joy(7, 35), 0);
    }
}

// Ten controllers attached: the module keeps the first eight.
void ten_controllers()
{
    // The names run "Pad 0" to "Pad 9".
    for (int k = 0; k < 10; ++k)
        platform_dinput_add_joystick("Pad", ("Pad " + std::to_string(k)).c_str(), 3, 2, 0, 0);
}

TEST_F(NoJoysticks, EnumerationStopsAtEight)
{
    restart(ten_controllers);
    // Only the first eight are kept: the eighth is "Pad 7", and no device exists for the ninth,
    // whose level query answers -1.
    EXPECT_EQ(host_call("inputlib_info", {constant("inlib_joys_connected")}), 8);
    EXPECT_STREQ(host_text(host_call("joy_info", {7, constant("joy_name")})), "Pad 7");
    EXPECT_EQ(platform_dinput_cooperative_level("joystick8"), -1) << "no device for the ninth";
}

} // namespace
