// Setting up and tearing down the devices: every fatal text of a failing
// set-up step, what the functions do without their device afterwards, the
// cooperative levels that follow full screen, and the release at exit.
#include "input_host.h"

namespace {

// Every test here starts with one attached controller with four buttons; tests that need other
// devices call restart, which stops the host and starts it again on whatever their prepare
// function sets up.
class InputDevices : public InputHost {
protected:
    void before_start() override { platform_dinput_add_joystick("Pad", "Pad 1", 3, 4, 1, 0); }
};

// One attached controller, and a failing call.
const char* failing_call;
// These are globals because restart takes a plain function pointer with no argument, so the loop
// must set them before each restart.
int32_t failing_nth;
void controller_and_failure()
{
    platform_dinput_add_joystick("Pad", "Pad 1", 3, 4, 1, 0);
    // With failing_nth at 1, the first call of that name fails with DIERR_GENERIC.
    platform_fail_call(failing_call, DIERR_GENERIC, failing_nth);
}

TEST_F(InputDevices, EachFailingSetUpStepReportsItsTextAndTheDeviceReadsAsMissing)
{
    const std::string init = "Error to init the Input System";
    struct row {
        const char* call;
        const char* text;
        bool keyboard, mouse, joystick; // still usable afterwards
    } rows[] = {
        {"DirectInput8Create", "Error to create Direct Input 8 Object", false, false, false},
        {"keyboard CreateDevice", "Error to create Keyboard Device object", false, true, true},
        {"keyboard SetDataFormat", "Error to set Keyboard Data format", false, true, true},
        {"keyboard SetCooperativeLevel", "Error to set Keyboard Cooperative level", false, true, true},
        {"mouse CreateDevice", "Error to create Mouse Device object", true, false, true},
        {"mouse SetDataFormat", "Error to set Mouse Data format", true, false, true},
        {"mouse SetCooperativeLevel", "Error to set Mouse Cooperative level", true, false, true},
        {"joystick CreateDevice", "Error to create Joystick Device object", true, true, false},
        {"joystick SetDataFormat", "Error to set Joystick Data format", true, true, false},
        {"joystick SetCooperativeLevel", "Error to set Joystick Cooperative level", true, true, false},
        {"joystick EnumObjects", "Error to get Joystick objects", true, true, false},
        {"joystick GetDeviceInfo", "Error to get Joystick device info", true, true, false},
        {"joystick GetCapabilities", "Error to get Joystick capabilities", true, true, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.call);
        failing_call = r.call;
        failing_nth = 1;
        // Each row restarts the whole module set, so a device left missing by one row does not
        // carry over into the next.
        restart(controller_and_failure);
        // The step's own text comes first and the general init text second, and host_start still
        // succeeds, so a failed step does not stop the module from loading.
        EXPECT_EQ(host_fatal_errors(), (std::vector<std::string>{r.text, init}));

        // Input is fed to all three devices at once; after one frame each query reads 1 only if
        // its device survived set-up, and a missing device leaves its reading at 0. A lone
        // argument to get_joy_button reads button 0 of joystick 0.
        platform_dinput_set_key(1, 1);
        platform_dinput_queue_mouse(0, 0, 0, 1);
        platform_dinput_set_button(0, 0, 1);
        host_run_frames(1);
        EXPECT_EQ(host_call("key", {constant("_esc")}), r.keyboard ? 1 : 0);
        EXPECT_EQ(mouse("left"), r.mouse ? 1 : 0);
        EXPECT_EQ(host_call("get_joy_button", {0}), r.joystick ? 1 : 0);
        // joy_info gives the pad's four buttons while it exists and -1 once the joystick is gone.
        EXPECT_EQ(host_call("joy_info", {0, constant("joy_buttons")}), r.joystick ? 4 : -1);
        // This holds in every row: a working keyboard was acquired at set-up, and a missing one
        // has nothing to acquire.
        EXPECT_EQ(callbacks()->acquire_keyboard(), 0) << "acquired already, or missing";
        // Only a mouse that set-up left acquired can be unacquired, which answers 1.
        EXPECT_EQ(callbacks()->unacquire_mouse(), r.mouse ? 1 : 0);
    }
}

void missing_library()
{
    platform_set_library_missing("DINPUT8.DLL", 1);
}

TEST_F(InputDevices, MissingLibraryLeavesEveryDeviceOut)
{
    // Without the library every device is out, and the load failure reports two texts in this
    // order.
    restart(missing_library);
    EXPECT_EQ(host_fatal_errors(), (std::vector<std::string>{"DINPUT8.DLL load error, reinstall DirectX!",
                                                             "Error to init the Input System"}));
    platform_dinput_set_key(1, 1);
    EXPECT_EQ(host_call("key", {1}), 0);
    // reset_input_cooperation still answers 1 with no devices, while acquire_joysticks answers 0.
    EXPECT_EQ(callbacks()->reset_input_cooperation(), 1);
    EXPECT_EQ(callbacks()->acquire_joysticks(), 0);
    host_run_frames(2);
    // Two frames leave joy_status at 0 because no controller was found.
    EXPECT_EQ(*host_mem(host_global_offset("joy_status")), 0) << "no controllers";
    host_stop();
    // Even with the load failing, no library reference remains after stop.
    EXPECT_EQ(platform_library_references("DINPUT8.DLL"), 0);
}

TEST_F(InputDevices, FullScreenSwitchSetsTheExclusiveLevels)
{
    // The windowed levels are checked first so the switch to full screen has a known start;
    // joystick0 is not checked again afterwards.
    EXPECT_EQ(platform_dinput_cooperative_level("keyboard"), 6);
    EXPECT_EQ(platform_dinput_cooperative_level("mouse"), 6);
    EXPECT_EQ(platform_dinput_cooperative_level("joystick0"), 5);
    ASSERT_EQ(host_call("set_mode", {64, 48, 8, constant("mode_fullscreen")}), 1);
    EXPECT_EQ(platform_dinput_cooperative_level("keyboard"), 0x16);
    EXPECT_EQ(platform_dinput_cooperative_level("mouse"), 5);
    // Unacquired before the new level and acquired again after it.
    std::vector<std::string> keyboard = calls_with("dinput keyboard");
    // The log must hold at least three keyboard lines, or end() - 3 would point before its start.
    ASSERT_GE(keyboard.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(keyboard.end() - 3, keyboard.end()),
              (std::vector<std::string>{"dinput keyboard Unacquire", "dinput keyboard SetCooperativeLevel 0x16",
                                        "dinput keyboard Acquire"}));
    // Going back to the window mode restores the first levels for keyboard and mouse.
    ASSERT_EQ(host_call("set_mode", {64, 48, 8, constant("mode_window")}), 1);
    EXPECT_EQ(platform_dinput_cooperative_level("keyboard"), 6);
    EXPECT_EQ(platform_dinput_cooperative_level("mouse"), 6);

    // A failing mouse level during reset_input_cooperation is reported under its own reset text,
    // not the set-up text.
    platform_fail_call("mouse SetCooperativeLevel", DIERR_GENERIC, 1);
    callbacks()->reset_input_cooperation();
    EXPECT_EQ(host_fatal_errors(), (std::vector<std::string>{"Error to reset Mouse Cooperative level"}));
}

TEST_F(InputDevices, AcquireEntriesAnswerOneOnlyForAFreshChange)
{
    // Each entry answers 1 only when it changes the state: the second unacquire finds the keyboard
    // already released and answers 0.
    EXPECT_EQ(callbacks()->acquire_keyboard(), 0) << "acquired at set-up: no effect";
    EXPECT_EQ(callbacks()->unacquire_keyboard(), 1);
    EXPECT_EQ(callbacks()->unacquire_keyboard(), 0);
    EXPECT_EQ(callbacks()->acquire_keyboard(), 1);
    EXPECT_EQ(callbacks()->unacquire_joysticks(), 1);
    EXPECT_EQ(callbacks()->acquire_joysticks(), 1);
    // The mouse was never unacquired in this test, so acquiring it is no change.
    EXPECT_EQ(callbacks()->acquire_mouse(), 0);
}

TEST_F(InputDevices, ExitReleasesKeyboardMouseJoysticksObjectThenLibrary)
{
    EXPECT_EQ(platform_library_references("DINPUT8.DLL"), 1);
    // The log is cleared so only the calls made by host_stop are compared.
    platform_clear_call_log();
    host_stop();
    // Each device is unacquired before its release, in the order keyboard, mouse, joystick, and
    // the DirectInput object goes last, after the devices made from it.
    EXPECT_EQ(calls_with("dinput"),
              (std::vector<std::string>{"dinput keyboard Unacquire", "dinput keyboard Release",
                                        "dinput mouse Unacquire", "dinput mouse Release", "dinput joystick Unacquire",
                                        "dinput joystick Release", "dinput object Release"}));
    EXPECT_EQ(platform_dinput_live_objects(), 0);
    // The library reference count falls from 1 to 0 once the object is released.
    EXPECT_EQ(platform_library_references("DINPUT8.DLL"), 0);
}

// A prepare function that adds nothing restarts the host with no controllers, unlike the fixture's
// before_start.
void no_controllers() {}

TEST_F(InputDevices, ExitWithoutControllersReleasesKeyboardAndMouse)
{
    restart(no_controllers);
    host_stop();
    // Without a joystick to release, stop still leaves no live DirectInput object and no library
    // reference.
    EXPECT_EQ(platform_dinput_live_objects(), 0);
    EXPECT_EQ(platform_library_references("DINPUT8.DLL"), 0);
}

} // namespace
