// The input-device stand-in on its own: data formats by identity,
// cooperative levels, acquisition results, state sizes, axis ranges and the
// US layout's translation.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/dinput_api.h"
#include "platform/input/dinput_control.h"

namespace {

struct InputStandIn : ::testing::Test {
    di_object* object = nullptr;
    void* library = nullptr;
    // Only its address is used, as the window handle for creation and cooperative levels.
    int window = 0;

    void SetUp() override
    {
        platform_reset();
        platform_dinput_reset();
        library = platform_load_library("dinput8.dll");
        ASSERT_NE(library, nullptr);
        auto create = (di_create_function)platform_get_proc(library, "DirectInput8Create");
        ASSERT_NE(create, nullptr);
        void* out = nullptr;
        ASSERT_EQ(create(&window, DIRECTINPUT_VERSION_8, &IID_IDirectInput8A, &out, nullptr), DI_OK);
        object = static_cast<di_object*>(out);
    }
    void TearDown() override
    {
        // The root is released before the library is freed, and the live-object count is checked
        // only after both.
        if (object)
            object->ops->release(object);
        platform_free_library(library);
        EXPECT_EQ(platform_dinput_live_objects(), 0);
        platform_reset();
    }

    // Uses EXPECT rather than ASSERT, so on failure the test carries on with d as create_device
    // left it, null if nothing was written.
    di_device* device(const di_guid& guid)
    {
        di_device* d = nullptr;
        EXPECT_EQ(object->ops->create_device(object, &guid, &d, nullptr), DI_OK);
        return d;
    }
};

TEST_F(InputStandIn, DevicesFollowTheirFormatLevelAndAcquisition)
{
    di_device* k = device(GUID_SysKeyboard);
    uint8_t keys[256];
    di_data_format copy = c_dfDIKeyboard;
    EXPECT_EQ(k->ops->set_data_format(k, &copy), DIERR_INVALIDPARAM) << "recognised by identity";
    EXPECT_EQ(k->ops->set_data_format(k, &c_dfDIMouse2), DIERR_INVALIDPARAM);
    // Acquiring needs a format to have been set first.
    EXPECT_EQ(k->ops->acquire(k), DIERR_INVALIDPARAM) << "no format yet";
    EXPECT_EQ(k->ops->set_data_format(k, &c_dfDIKeyboard), DI_OK);
    struct row {
        uint32_t level;
        int32_t result;
    } levels[] = {{0x16, DI_OK},
                  {0x6, DI_OK},
                  {0x5, DI_OK},
                  {0x3, DIERR_INVALIDPARAM},
                  {0x2, DIERR_INVALIDPARAM},
                  {0x15, DIERR_INVALIDPARAM},
                  {0x40 | 0x6, DIERR_INVALIDPARAM}};
    for (const row& r : levels)
        EXPECT_EQ(k->ops->set_cooperative_level(k, &window, r.level), r.result) << r.level;
    // Reading state before acquiring fails, while unacquiring an unacquired device or acquiring
    // twice reports no effect rather than an error.
    EXPECT_EQ(k->ops->get_device_state(k, 256, keys), DIERR_NOTACQUIRED);
    EXPECT_EQ(k->ops->unacquire(k), DI_NOEFFECT);
    EXPECT_EQ(k->ops->acquire(k), DI_OK);
    EXPECT_EQ(k->ops->acquire(k), DI_NOEFFECT);
    // The cooperative level cannot change while the device is acquired.
    EXPECT_EQ(k->ops->set_cooperative_level(k, &window, 6), DIERR_ACQUIRED);
    EXPECT_EQ(k->ops->get_device_state(k, 20, keys), DIERR_INVALIDPARAM) << "the format's size only";
    // A pressed key reads 0x80 in its slot; 72 is 200 minus 128, so the check catches a key index
    // that lost its top bit.
    platform_dinput_set_key(200, 1);
    ASSERT_EQ(k->ops->get_device_state(k, 256, keys), DI_OK);
    EXPECT_EQ(keys[200], 0x80);
    EXPECT_EQ(keys[72], 0);
    // Release returns the remaining reference count, 0 here, which the teardown's live-object
    // check relies on.
    EXPECT_EQ(k->ops->release(k), 0u);
}

TEST_F(InputStandIn, ControllersEnumerateAndScaleRawAxesThroughTheirRange)
{
    // Only one controller is attached, so enumerating attached game controllers must report
    // exactly one instance GUID.
    platform_dinput_add_joystick("Stick", "Stick 1", 1 | 2, 2, 1, 0);
    std::vector<di_guid> found;
    // The lambda captures nothing, so it can be passed as a plain function pointer; the vector
    // reaches it through the context pointer.
    auto collect = [](const di_device_instance* d, void* context) {
        static_cast<std::vector<di_guid>*>(context)->push_back(d->guid_instance);
        return DIENUM_CONTINUE;
    };
    ASSERT_EQ(object->ops->enum_devices(object, DI8DEVCLASS_GAMECTRL, collect, &found, DIEDFL_ATTACHEDONLY), DI_OK);
    ASSERT_EQ(found.size(), 1u);
    di_device* j = device(found[0]);
    ASSERT_EQ(j->ops->set_data_format(j, &c_dfDIJoystick2), DI_OK);
    // Header and header sizes, then the target, axis instance 0 addressed by id (read back below
    // as x), then the range -100 to 100.
    di_property_range range = {
        {sizeof range, sizeof range.header, DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(0), DIPH_BYID}, -100, 100};
    ASSERT_EQ(j->ops->set_property(j, DIPROP_RANGE, &range.header), DI_OK);
    range.header.object = DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(2);
    EXPECT_EQ(j->ops->set_property(j, DIPROP_RANGE, &range.header), DIERR_NOTFOUND) << "no Z axis";
    ASSERT_EQ(j->ops->acquire(j), DI_OK);
    di_joystick_state s;
    struct row {
        int32_t raw, x;
    } rows[] = {{0, -100}, {65535, 100}, {32768, 0}, {32767, 0}, {49151, 50}, {-5, -100}, {70000, 100}};
    for (const row& r : rows) {
        platform_dinput_set_axis(0, 0, r.raw);
        ASSERT_EQ(j->ops->get_device_state(j, sizeof s, &s), DI_OK);
        EXPECT_EQ(s.x, r.x) << r.raw;
        EXPECT_EQ(s.y, 32768) << "an axis without a range set reports raw values";
        // The point-of-view hat reads all ones, its centred value.
        EXPECT_EQ(s.povs[0], 0xFFFFFFFFu);
    }
    j->ops->release(j);
}

TEST_F(InputStandIn, UsLayoutTranslation)
{
    // Shift and Control count as down through the high bit 0x80, and Caps Lock and Num Lock as on
    // through the low bit 1, as in Windows key-state arrays; all other keys stay up.
    uint8_t state[256] = {};
    void* layout = platform_get_keyboard_layout(0);
    struct row {
        uint32_t vk;
        uint8_t shift, caps, num, control;
        // count is the number of characters written; Caps Lock changes letters only, so Shift with
        // Caps still turns '9' into '(', and Control with 'C' gives the control code 3.
        int32_t count, ch;
    } rows[] = {
        // clang-format off
        {'Z', 0, 0, 0, 0, 1, 'z'},      {'Z', 0x80, 0, 0, 0, 1, 'Z'},  {'Z', 0, 1, 0, 0, 1, 'Z'},
        {'9', 0x80, 1, 0, 0, 1, '('},   {0xBF, 0x80, 0, 0, 0, 1, '?'}, {0xC0, 0, 0, 0, 0, 1, '`'},
        {0x64, 0, 0, 1, 0, 1, '4'},     {0x64, 0, 0, 0, 0, 0, 0},      {'C', 0, 0, 0, 0x80, 1, 3},
        {0x70, 0, 0, 0, 0, 0, 0},       {0x6A, 0, 0, 0, 0, 1, '*'},
        // clang-format on
    };
    for (const row& r : rows) {
        state[VK_SHIFT] = r.shift;
        state[VK_CAPITAL] = r.caps;
        state[VK_NUMLOCK] = r.num;
        state[VK_CONTROL] = r.control;
        // Cleared each row so a row expecting no character cannot see the previous row's output.
        uint16_t buffer = 0;
        EXPECT_EQ(platform_to_ascii_ex(r.vk, 0, state, &buffer, 0, layout), r.count) << r.vk;
        EXPECT_EQ(buffer, r.ch) << r.vk;
    }
}

} // namespace
