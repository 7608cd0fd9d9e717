// The DirectInput object and the keyboard and mouse devices: creation in the
// init hook, the cooperative levels that follow full screen and windowed
// use, acquisition, and release at exit. Joystick devices are in joysticks.cpp.
#include "input_devices.h"

#include "joysticks.h"
#include "keyboard.h"
#include "input_state.h"
#include "platform.h"

// Code 2 is passed to the host's fatal_error as given. Nothing is reported before the init hook
// stores hc or when the host has no handler, and the caller still takes its own failure path.
void input_fatal(const char* text)
{
    if (input.hc && input.hc->fatal_error)
        input.hc->fatal_error(2, text);
}

// The pointer is taken by reference so the slot itself reads as empty afterwards, and a second
// call on the same slot returns at once. The device is unacquired before it is released.
static void release_device(di_device*& device)
{
    if (device == nullptr)
        return;
    device->ops->unacquire(device);
    device->ops->release(device);
    device = nullptr;
}

// The texts of one system device's set-up steps.
struct device_texts {
    const char* create;
    const char* format;
    const char* level;
};

// Creates a system device with its data format and level. A failing step
// reports its text and releases what was made, so the device reads as
// missing afterwards.
static bool create_system_device(di_device*& device, const di_guid& guid, const di_data_format& format, uint32_t level,
                                 const device_texts& texts)
{
    // Any device already in the slot is released first, so creating it again does not leak the
    // earlier one.
    release_device(device);
    // A success code that comes with no device counts as a failure too, and the slot is reset to
    // null before the report.
    if (input.dinput->ops->create_device(input.dinput, &guid, &device, nullptr) != DI_OK || device == nullptr) {
        device = nullptr;
        input_fatal(texts.create);
        return false;
    }
    const char* failed = nullptr;
    if (device->ops->set_data_format(device, &format) != DI_OK)
        failed = texts.format;
    else if (device->ops->set_cooperative_level(device, input.window, level) != DI_OK)
        failed = texts.level;
    // No unacquire is needed here because nothing has acquired the device yet. Only the first
    // failing step is reported, data format before level.
    if (failed) {
        device->ops->release(device);
        device = nullptr;
        input_fatal(failed);
        return false;
    }
    return true;
}

// Called by enum_devices once for each attached game controller. It records instance GUIDs in
// listing order, and create_joystick later uses those positions as slot numbers. It returns stop
// as soon as the eighth GUID is stored.
static int32_t enumerate_controller(const di_device_instance* device, void* context)
{
    (void)context;
    // The module keeps eight controllers; the rest are not listed.
    if (input.controller_count >= MAX_JOYSTICKS)
        return DIENUM_STOP;
    input.controllers[input.controller_count++] = device->guid_instance;
    return input.controller_count < MAX_JOYSTICKS ? DIENUM_CONTINUE : DIENUM_STOP;
}

bool create_input_devices(void)
{
    // Each window service is optional. A missing one leaves instance, window or client null, and
    // the devices are then set up with that null window.
    window_services* ws = input.services ? input.services->window : nullptr;
    input.instance = ws && ws->get_instance ? ws->get_instance() : nullptr;
    input.window = ws && ws->get_window_handle ? ws->get_window_handle() : nullptr;
    input.client = ws && ws->get_client_rect ? ws->get_client_rect() : nullptr;

    input.library = platform_load_library("DINPUT8.DLL");
    if (input.library == nullptr) {
        input_fatal("DINPUT8.DLL load error, reinstall DirectX!");
        return false;
    }
    di_create_function create = (di_create_function)platform_get_proc(input.library, "DirectInput8Create");
    void* object = nullptr;
    // The object pointer is checked as well as the return code, because every later call goes
    // through input.dinput.
    if (create == nullptr ||
        create(input.instance, DIRECTINPUT_VERSION_8, &IID_IDirectInput8A, &object, nullptr) != DI_OK ||
        object == nullptr) {
        input_fatal("Error to create Direct Input 8 Object");
        return false;
    }
    input.dinput = static_cast<di_object*>(object);

    // Each device is tried even after an earlier one failed, so a broken keyboard does not also
    // cost the mouse or joysticks. ok only records that some step failed.
    bool ok = true;
    const bool full = input_fullscreen();
    if (create_system_device(input.keyboard, GUID_SysKeyboard, c_dfDIKeyboard,
                             full ? KEYBOARD_LEVEL_FULLSCREEN : KEYBOARD_LEVEL_WINDOW,
                             {"Error to create Keyboard Device object", "Error to set Keyboard Data format",
                              "Error to set Keyboard Cooperative level"})) {
        // The key map is built and the keyboard acquired only when all three set-up steps
        // succeeded.
        build_key_map();
        acquire_keyboard();
    } else {
        ok = false;
    }
    if (create_system_device(input.mouse, GUID_SysMouse, c_dfDIMouse2,
                             full ? MOUSE_LEVEL_FULLSCREEN : MOUSE_LEVEL_WINDOW,
                             {"Error to create Mouse Device object", "Error to set Mouse Data format",
                              "Error to set Mouse Cooperative level"}))
        acquire_mouse();
    else
        ok = false;

    // The list is rebuilt from zero. If enumeration fails, the count is reset, so no joystick is
    // created from a half-filled list.
    input.controller_count = 0;
    if (input.dinput->ops->enum_devices(input.dinput, DI8DEVCLASS_GAMECTRL, enumerate_controller, nullptr,
                                        DIEDFL_ATTACHEDONLY) != DI_OK)
        input.controller_count = 0;
    if (!create_joysticks())
        ok = false;
    // Acquiring runs even when some joysticks failed, because slots without a device are skipped.
    acquire_joysticks();
    return ok;
}

// Keyboard and mouse go first, then the joysticks, then the object that created them, and the
// library last. Each pointer is cleared, so a repeated call does nothing.
void release_input_devices(void)
{
    release_device(input.keyboard);
    release_device(input.mouse);
    release_joysticks();
    if (input.dinput) {
        input.dinput->ops->release(input.dinput);
        input.dinput = nullptr;
    }
    if (input.library) {
        platform_free_library(input.library);
        input.library = nullptr;
    }
}

// Unacquire, a new level, acquire again; a device that is missing is skipped.
static void reset_level(di_device* device, uint32_t level, const char* text)
{
    if (device == nullptr)
        return;
    // The device is unacquired before its level changes. It is acquired again even when the new
    // level was refused, so input continues however that call ended.
    device->ops->unacquire(device);
    if (device->ops->set_cooperative_level(device, input.window, level) != DI_OK)
        input_fatal(text);
    device->ops->acquire(device);
}

// Rereads the client rectangle and picks both levels from the current screen state. It always
// reports 1, whatever the devices returned.
int32_t reset_input_cooperation(void)
{
    window_services* ws = input.services ? input.services->window : nullptr;
    if (ws && ws->get_client_rect)
        input.client = ws->get_client_rect();
    const bool full = input_fullscreen();
    reset_level(input.keyboard, full ? KEYBOARD_LEVEL_FULLSCREEN : KEYBOARD_LEVEL_WINDOW,
                "Error to reset Keyboard Cooperative level");
    reset_level(input.mouse, full ? MOUSE_LEVEL_FULLSCREEN : MOUSE_LEVEL_WINDOW,
                "Error to reset Mouse Cooperative level");
    return 1;
}

int32_t acquire_keyboard(void)
{
    // Gives 1 only when the device exists and DirectInput returned DI_OK. A missing device and any
    // other result both give 0, and the three functions below follow the same rule.
    return input.keyboard && input.keyboard->ops->acquire(input.keyboard) == DI_OK ? 1 : 0;
}

int32_t unacquire_keyboard(void)
{
    return input.keyboard && input.keyboard->ops->unacquire(input.keyboard) == DI_OK ? 1 : 0;
}

int32_t acquire_mouse(void)
{
    return input.mouse && input.mouse->ops->acquire(input.mouse) == DI_OK ? 1 : 0;
}

int32_t unacquire_mouse(void)
{
    return input.mouse && input.mouse->ops->unacquire(input.mouse) == DI_OK ? 1 : 0;
}

// 0 without joysticks; else whether the last device's call returned 0.
static int32_t for_each_joystick(int32_t (*di_device_ops::*operation)(di_device*))
{
    // The loop walks all eight slots and skips empty ones, and each result overwrites the one
    // before. For example, a failing first joystick followed by a succeeding second one gives 1.
    int32_t last = -1;
    for (di_device* device : input.joysticks) {
        if (device)
            last = (device->ops->*operation)(device);
    }
    return last == DI_OK ? 1 : 0;
}

int32_t acquire_joysticks(void)
{
    return for_each_joystick(&di_device_ops::acquire);
}

int32_t unacquire_joysticks(void)
{
    return for_each_joystick(&di_device_ops::unacquire);
}
