// The input-device stand-in: "DirectInput8Create", the object that enumerates
// controllers and creates devices, and the keyboard, mouse and controller
// devices with their data formats, cooperative levels, acquisition, state
// reads, objects and axis ranges. Device state comes from the scripted
// backend below, which tests and the demo steer.
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <deque>
#include <string>

#include "platform/input/dinput_api.h"
#include "platform/input/dinput_control.h"
#include "platform/input/dinput_internal.h"

// ---- Identifiers and formats ---------------------------------------------------

static constexpr di_guid make_guid(uint32_t n)
{
    // Each identifier shares every field except the low part of data1, which is the base plus n,
    // and the last byte, which is n truncated to 8 bits. Distinct n therefore gives distinct
    // identifiers: the fixed ones use 1 to 18, and controllers use 0x100 upward.
    return di_guid{0x7A710000u + n, 0x5452, 0x564F, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, (uint8_t)n}};
}

const di_guid IID_IDirectInput8A = make_guid(1);
const di_guid GUID_SysKeyboard = make_guid(2);
const di_guid GUID_SysMouse = make_guid(3);
const di_guid GUID_XAxis = make_guid(10);
const di_guid GUID_YAxis = make_guid(11);
const di_guid GUID_ZAxis = make_guid(12);
const di_guid GUID_RxAxis = make_guid(13);
const di_guid GUID_RyAxis = make_guid(14);
const di_guid GUID_RzAxis = make_guid(15);
const di_guid GUID_Slider = make_guid(16);
const di_guid GUID_Button = make_guid(17);
const di_guid GUID_POV = make_guid(18);

// Devices recognise these formats only by their address. Of their contents, only data_size is
// read: GetDeviceState requires the caller's size to equal it exactly, which is 256 for the
// keyboard, 20 for the mouse and 272 for a controller.
const di_data_format c_dfDIKeyboard = {sizeof(di_data_format), 16, 2, 256, 0, nullptr};
const di_data_format c_dfDIMouse2 = {sizeof(di_data_format), 16, 2, sizeof(di_mouse_state), 0, nullptr};
const di_data_format c_dfDIJoystick2 = {sizeof(di_data_format), 16, 1, sizeof(di_joystick_state), 0, nullptr};

// A controller's instance and product identifiers.
static di_guid controller_guid(int32_t index, bool product)
{
    // Controller k gets instance n = 0x100 + 2k and product n = 0x101 + 2k. For example,
    // controller 3 gets 0x106 and 0x107. CreateDevice accepts only the instance identifier.
    return make_guid(0x100u + (uint32_t)index * 2u + (product ? 1u : 0u));
}

static bool same_guid(const di_guid& a, const di_guid& b)
{
    // Compares all 16 bytes of the record, so every field must match.
    return memcmp(&a, &b, sizeof a) == 0;
}

// ---- The scripted backend ------------------------------------------------------

enum { MAX_CONTROLLERS = 16, RAW_AXIS_MAX = 65535, AXIS_COUNT = 8 };

// One queued mouse read, consumed by exactly one successful GetDeviceState on the mouse.
struct mouse_read {
    int32_t dx, dy, wheel;
    uint32_t buttons;
};

// Raw axis values stay within 0..65535. Each axis range is kept here rather than on the device, so
// every device made for the controller shares it. A centred hat is stored as -1 and reads as
// 0xFFFFFFFF.
struct scripted_controller {
    std::string product, instance;
    uint32_t axes;
    int32_t buttons, hats;
    bool force_feedback;
    int32_t raw[AXIS_COUNT];
    int32_t range_min[AXIS_COUNT], range_max[AXIS_COUNT];
    int32_t pov[4];
    uint8_t pressed[128];
};

// All scripted device state in one record. live_objects counts input objects and devices together.
struct scripted_input {
    uint8_t keys[256] = {};
    std::deque<mouse_read> mouse_queue;
    uint32_t mouse_buttons = 0;
    scripted_controller controllers[MAX_CONTROLLERS];
    int32_t controller_count = 0;
    int32_t live_objects = 0;
};

// platform_dinput_reset replaces this whole record but carries live_objects across.
static scripted_input input;

// ---- Devices -------------------------------------------------------------------

enum device_kind { KEYBOARD, MOUSE, JOYSTICK };

// The first base field is the ops pointer, so a di_device* handed out points at this record and
// as_device can downcast it. format stays null until SetDataFormat succeeds. level counts only
// when level_set is true.
struct standin_device : di_device {
    device_kind kind;
    int32_t controller; // JOYSTICK: index into input.controllers
    const di_data_format* format;
    uint32_t level;
    bool level_set;
    bool acquired;
    int32_t references;
};

// At most one keyboard, one mouse and one device per controller are tracked
// for platform_dinput_cooperative_level; the last created wins.
static standin_device* keyboard_device;
static standin_device* mouse_device;
static standin_device* joystick_devices[MAX_CONTROLLERS];

// Every controller device logs as "joystick" without its index, so a failure injected for
// "joystick <Method>" hits every controller alike.
static const char* device_name(const standin_device* d)
{
    return d->kind == KEYBOARD ? "keyboard" : d->kind == MOUSE ? "mouse" : "joystick";
}

// Logs "dinput <device> <method> <details>" and answers an injected
// failure for "<device> <method>".
static int32_t device_call(const char* device, const char* method, const char* details, int32_t* result)
{
    char line[200];
    snprintf(line, sizeof line, "dinput %s %s%s%s", device, method, details && *details ? " " : "",
             details ? details : "");
    platform_log_call(line);
    char name[64];
    snprintf(name, sizeof name, "%s %s", device, method);
    // With no result pointer, no injection is consulted and 0 is returned. Otherwise, callers
    // treat a nonzero return as an injected failure and return the code left in *result before any
    // checks of their own.
    return result ? platform_injected_result(name, result) : 0;
}

static standin_device* as_device(di_device* self)
{
    return static_cast<standin_device*>(self);
}

// Release is logged but never injectable. Only when the count reaches zero are the tracking
// pointers cleared (so the cooperative-level query answers -1 for this device), the record deleted
// and the live count lowered.
static uint32_t device_release(di_device* self)
{
    standin_device* d = as_device(self);
    device_call(device_name(d), "Release", "", nullptr);
    if (--d->references > 0)
        return (uint32_t)d->references;
    if (keyboard_device == d)
        keyboard_device = nullptr;
    if (mouse_device == d)
        mouse_device = nullptr;
    for (standin_device*& j : joystick_devices) {
        if (j == d)
            j = nullptr;
    }
    delete d;
    --input.live_objects;
    return 0;
}

static const di_data_format* format_of(device_kind kind)
{
    return kind == KEYBOARD ? &c_dfDIKeyboard : kind == MOUSE ? &c_dfDIMouse2 : &c_dfDIJoystick2;
}

// The injection check comes first, then the acquired check, then the format check. A format the
// device does not recognise logs as "other" and fails with DIERR_INVALIDPARAM. A format of another
// kind, such as the mouse format on the keyboard, is also refused.
static int32_t set_data_format(di_device* self, const di_data_format* format)
{
    standin_device* d = as_device(self);
    const char* which = format == &c_dfDIKeyboard    ? "keyboard"
                        : format == &c_dfDIMouse2    ? "mouse2"
                        : format == &c_dfDIJoystick2 ? "joystick2"
                                                     : "other";
    int32_t r;
    if (device_call(device_name(d), "SetDataFormat", which, &r))
        return r;
    if (d->acquired)
        return DIERR_ACQUIRED;
    if (format != format_of(d->kind))
        return DIERR_INVALIDPARAM;
    d->format = format;
    return DI_OK;
}

// Exactly one of exclusive and non-exclusive, one of foreground and
// background; the Windows-key flag only for a non-exclusive keyboard.
static bool valid_level(const standin_device* d, uint32_t flags)
{
    // Example: 0x6 (non-exclusive with foreground) gives sharing 0x2 and focus 0x4 and passes. 0x3
    // sets both sharing bits, so sharing is 0x3 and the flags are rejected.
    uint32_t sharing = flags & (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE);
    uint32_t focus = flags & (DISCL_FOREGROUND | DISCL_BACKGROUND);
    if (sharing != DISCL_EXCLUSIVE && sharing != DISCL_NONEXCLUSIVE)
        return false;
    if (focus != DISCL_FOREGROUND && focus != DISCL_BACKGROUND)
        return false;
    if (flags & ~(DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND | DISCL_NOWINKEY))
        return false;
    // 0x16 passes on the keyboard, while 0x15 fails because it is exclusive. The Windows-key flag
    // on the mouse or a controller always fails.
    if ((flags & DISCL_NOWINKEY) && (d->kind != KEYBOARD || sharing != DISCL_NONEXCLUSIVE))
        return false;
    return true;
}

static int32_t set_cooperative_level(di_device* self, void* window, uint32_t flags)
{
    standin_device* d = as_device(self);
    char details[32];
    snprintf(details, sizeof details, "0x%x", flags);
    int32_t r;
    if (device_call(device_name(d), "SetCooperativeLevel", details, &r))
        return r;
    if (d->acquired)
        return DIERR_ACQUIRED;
    // The window must be non-null, but it is never stored. Only the flags are recorded, and they
    // stay readable through platform_dinput_cooperative_level.
    if (window == nullptr || !valid_level(d, flags))
        return DIERR_INVALIDPARAM;
    d->level = flags;
    d->level_set = true;
    return DI_OK;
}

static int32_t acquire(di_device* self)
{
    standin_device* d = as_device(self);
    int32_t r;
    if (device_call(device_name(d), "Acquire", "", &r))
        return r;
    // A data format must be set before acquiring; a cooperative level need not be. A second
    // acquire succeeds with DI_NOEFFECT.
    if (d->format == nullptr)
        return DIERR_INVALIDPARAM;
    if (d->acquired)
        return DI_NOEFFECT;
    d->acquired = true;
    return DI_OK;
}

static int32_t unacquire(di_device* self)
{
    standin_device* d = as_device(self);
    int32_t r;
    if (device_call(device_name(d), "Unacquire", "", &r))
        return r;
    if (!d->acquired)
        return DI_NOEFFECT;
    d->acquired = false;
    return DI_OK;
}

// A raw axis value through the axis's range, rounded to nearest.
static int32_t scaled_axis(const scripted_controller& c, int32_t axis)
{
    // The 64-bit arithmetic keeps raw times span, up to about 2.8e14, from overflowing. The
    // numerator is never negative, because raw is at least 0 and SetProperty demands min < max, so
    // adding half of 65535 rounds to nearest. Worked example: range -1000..1000 and raw 32768 give
    // (32768*2000 + 32767) / 65535 = 1000, and -1000 + 1000 = 0. The default range returns raw
    // unchanged.
    int64_t span = (int64_t)c.range_max[axis] - c.range_min[axis];
    int64_t raw = c.raw[axis];
    return (int32_t)(c.range_min[axis] + (raw * span + RAW_AXIS_MAX / 2) / RAW_AXIS_MAX);
}

// Axes missing from the mask read 0, hats past the count read centred, and buttons past the count
// read released. Up to 4 hats and 128 buttons fit, whatever the capabilities report.
static void read_joystick(const scripted_controller& c, di_joystick_state* s)
{
    int32_t values[AXIS_COUNT];
    for (int32_t a = 0; a < AXIS_COUNT; ++a)
        values[a] = (c.axes >> a & 1u) ? scaled_axis(c, a) : 0;
    s->x = values[0];
    s->y = values[1];
    s->z = values[2];
    s->rx = values[3];
    s->ry = values[4];
    s->rz = values[5];
    s->sliders[0] = values[6];
    s->sliders[1] = values[7];
    for (int32_t h = 0; h < 4; ++h)
        s->povs[h] = h < c.hats ? (uint32_t)c.pov[h] : 0xFFFFFFFFu;
    for (int32_t b = 0; b < 128; ++b)
        s->buttons[b] = b < c.buttons && c.pressed[b] ? 0x80 : 0;
}

static int32_t get_device_state(di_device* self, uint32_t size, void* data)
{
    standin_device* d = as_device(self);
    int32_t r;
    if (device_call(device_name(d), "GetDeviceState", "", &r))
        return r;
    // The checks run in this order: injection, then not acquired, then size. A failed read of any
    // kind leaves the mouse queue untouched.
    if (!d->acquired)
        return DIERR_NOTACQUIRED;
    if (data == nullptr || d->format == nullptr || size != d->format->data_size)
        return DIERR_INVALIDPARAM;
    // Zeroing first means a mouse read with nothing queued reports no motion and no wheel.
    memset(data, 0, size);
    if (d->kind == KEYBOARD) {
        memcpy(data, input.keys, 256);
    } else if (d->kind == MOUSE) {
        di_mouse_state* s = static_cast<di_mouse_state*>(data);
        if (!input.mouse_queue.empty()) {
            const mouse_read m = input.mouse_queue.front();
            input.mouse_queue.pop_front();
            s->x = m.dx;
            s->y = m.dy;
            s->z = m.wheel;
            // Held buttons persist here across reads, which is how an empty queue repeats the
            // buttons of the last read.
            input.mouse_buttons = m.buttons;
        }
        for (int32_t b = 0; b < 8; ++b)
            s->buttons[b] = (input.mouse_buttons >> b & 1u) ? 0x80 : 0;
    } else {
        read_joystick(input.controllers[d->controller], static_cast<di_joystick_state*>(data));
    }
    return DI_OK;
}

static int32_t poll(di_device* self)
{
    standin_device* d = as_device(self);
    int32_t r;
    if (device_call(device_name(d), "Poll", "", &r))
        return r;
    if (!d->acquired)
        return DIERR_NOTACQUIRED;
    // Only controllers answer DI_OK; the keyboard and mouse report DI_NOEFFECT once acquired.
    return d->kind == JOYSTICK ? DI_OK : DI_NOEFFECT;
}

struct axis_object {
    const di_guid* guid;
    const char* name;
    uint32_t offset;
};

// Offsets follow di_joystick_state: six axes at 0 to 20, then the sliders at 24 and 28. Both
// sliders share GUID_Slider and the same name, so only their offset and instance tell them apart.
static const axis_object axis_objects[AXIS_COUNT] = {
    // clang-format off
    {&GUID_XAxis, "X Axis", 0},        {&GUID_YAxis, "Y Axis", 4},    {&GUID_ZAxis, "Z Axis", 8},
    {&GUID_RxAxis, "X Rotation", 12},  {&GUID_RyAxis, "Y Rotation", 16}, {&GUID_RzAxis, "Z Rotation", 20},
    {&GUID_Slider, "Slider", 24},      {&GUID_Slider, "Slider", 28},
    // clang-format on
};

// The objects of a device: a controller's axes (each numbered by its place
// in the state), then its buttons and hats. Keyboards and mice report none.
static int32_t enum_objects(di_device* self, di_enum_objects_callback callback, void* context, uint32_t flags)
{
    standin_device* d = as_device(self);
    int32_t r;
    if (device_call(device_name(d), "EnumObjects", "", &r))
        return r;
    // The flags must be exactly DIDFT_ALL; any filter fails.
    if (callback == nullptr || flags != DIDFT_ALL)
        return DIERR_INVALIDPARAM;
    if (d->kind != JOYSTICK)
        return DI_OK;
    const scripted_controller& c = input.controllers[d->controller];
    di_object_instance o;
    for (int32_t a = 0; a < AXIS_COUNT; ++a) {
        if (!(c.axes >> a & 1u))
            continue;
        o = {};
        o.size = sizeof o;
        o.guid_type = *axis_objects[a].guid;
        o.offset = axis_objects[a].offset;
        // An axis's instance is its place in the state, not its rank among present axes. For
        // example, Rz gives 0x2 | (5 << 8) = 0x502 even on a controller with no other axes.
        // SetProperty by identifier reads this same word.
        o.type = DIDFT_ABSAXIS | DIDFT_MAKEINSTANCE(a);
        snprintf(o.name, sizeof o.name, "%s", axis_objects[a].name);
        // A callback answering DIENUM_STOP ends the enumeration early, and the call still returns
        // DI_OK.
        if (callback(&o, context) == DIENUM_STOP)
            return DI_OK;
    }
    for (int32_t b = 0; b < c.buttons && b < 128; ++b) {
        o = {};
        o.size = sizeof o;
        o.guid_type = GUID_Button;
        // Buttons start at byte 48, after the eight axis words (32 bytes) and the four hat words
        // (16 bytes).
        o.offset = 48u + (uint32_t)b;
        o.type = DIDFT_PSHBUTTON | DIDFT_MAKEINSTANCE(b);
        snprintf(o.name, sizeof o.name, "Button %d", b);
        if (callback(&o, context) == DIENUM_STOP)
            return DI_OK;
    }
    for (int32_t h = 0; h < c.hats && h < 4; ++h) {
        o = {};
        o.size = sizeof o;
        o.guid_type = GUID_POV;
        // Hats occupy bytes 32 to 47, four bytes each.
        o.offset = 32u + 4u * (uint32_t)h;
        o.type = DIDFT_POV | DIDFT_MAKEINSTANCE(h);
        snprintf(o.name, sizeof o.name, "Hat %d", h);
        if (callback(&o, context) == DIENUM_STOP)
            return DI_OK;
    }
    return DI_OK;
}

// Builds a controller's record for both enumeration and GetDeviceInfo, so the instance identifier
// a program gets from either is the one CreateDevice looks for.
static void describe(int32_t index, di_device_instance* info)
{
    const scripted_controller& c = input.controllers[index];
    memset(info, 0, sizeof *info);
    info->size = sizeof *info;
    info->guid_instance = controller_guid(index, false);
    info->guid_product = controller_guid(index, true);
    info->dev_type = 0x14; // a game controller
    snprintf(info->instance_name, sizeof info->instance_name, "%s", c.instance.c_str());
    snprintf(info->product_name, sizeof info->product_name, "%s", c.product.c_str());
}

static int32_t get_device_info(di_device* self, di_device_instance* info)
{
    standin_device* d = as_device(self);
    int32_t r;
    if (device_call(device_name(d), "GetDeviceInfo", "", &r))
        return r;
    // The caller must preset size to 580. The keyboard and mouse get their system identifier and
    // an all-zero product identifier.
    if (info == nullptr || info->size != sizeof *info)
        return DIERR_INVALIDPARAM;
    if (d->kind == JOYSTICK) {
        describe(d->controller, info);
        return DI_OK;
    }
    memset(info, 0, sizeof *info);
    info->size = sizeof *info;
    info->guid_instance = d->kind == KEYBOARD ? GUID_SysKeyboard : GUID_SysMouse;
    snprintf(info->instance_name, sizeof info->instance_name, "%s", d->kind == KEYBOARD ? "Keyboard" : "Mouse");
    snprintf(info->product_name, sizeof info->product_name, "%s", d->kind == KEYBOARD ? "Keyboard" : "Mouse");
    return DI_OK;
}

static int32_t get_capabilities(di_device* self, di_device_caps* caps)
{
    standin_device* d = as_device(self);
    int32_t r;
    if (device_call(device_name(d), "GetCapabilities", "", &r))
        return r;
    if (caps == nullptr || caps->size != sizeof *caps)
        return DIERR_INVALIDPARAM;
    memset(caps, 0, sizeof *caps);
    caps->size = sizeof *caps;
    // Every device reports itself attached. A controller's axis count is the number of mask bits,
    // so axes 0x43 (X, Y, slider 0) give 3. The counts of buttons and hats are copied as given, up
    // to 255.
    caps->flags = DIDC_ATTACHED;
    if (d->kind == JOYSTICK) {
        const scripted_controller& c = input.controllers[d->controller];
        caps->dev_type = 0x14;
        caps->axes = (uint32_t)__builtin_popcount(c.axes);
        caps->buttons = (uint32_t)c.buttons;
        caps->povs = (uint32_t)c.hats;
        if (c.force_feedback)
            caps->flags |= DIDC_FORCEFEEDBACK;
    } else if (d->kind == MOUSE) {
        caps->axes = 3;
        caps->buttons = 8;
    } else {
        caps->buttons = 256;
    }
    return DI_OK;
}

static int32_t set_property(di_device* self, int32_t property, const di_property_header* header)
{
    standin_device* d = as_device(self);
    char details[48];
    snprintf(details, sizeof details, "%d", property);
    // The details are built before the injection check, so even a rejected or injected call logs
    // the requested range when the record size fits.
    if (property == DIPROP_RANGE && header && header->size == sizeof(di_property_range)) {
        const di_property_range* range = reinterpret_cast<const di_property_range*>(header);
        snprintf(details, sizeof details, "range 0x%x %d..%d", header->object, range->min, range->max);
    }
    int32_t r;
    if (device_call(device_name(d), "SetProperty", details, &r))
        return r;
    // The property must be DIPROP_RANGE, the record must be exactly 24 bytes with a 16-byte
    // header, and the object must be named by identifier. Then the device must be a controller,
    // and min < max.
    if (property != DIPROP_RANGE || header == nullptr || header->size != sizeof(di_property_range) ||
        header->header_size != sizeof(di_property_header) || header->how != DIPH_BYID)
        return DIERR_INVALIDPARAM;
    if (d->kind != JOYSTICK)
        return DIERR_NOTFOUND;
    const di_property_range* range = reinterpret_cast<const di_property_range*>(header);
    if (range->min >= range->max)
        return DIERR_INVALIDPARAM;
    scripted_controller& c = input.controllers[d->controller];
    uint32_t axis = DIDFT_GETINSTANCE(header->object);
    // The object word must carry an axis kind bit, and its instance must name an axis present in
    // the mask. For example, 0x502 on a controller with Rz passes with axis 5.
    if (!(header->object & DIDFT_AXIS) || axis >= AXIS_COUNT || !(c.axes >> axis & 1u))
        return DIERR_NOTFOUND;
    // The range is stored on the controller record, so it outlives the device's release until
    // platform_dinput_reset.
    c.range_min[axis] = range->min;
    c.range_max[axis] = range->max;
    return DI_OK;
}

// Positional initialisation: the order must match the fields of di_device_ops.
static const di_device_ops device_ops = {
    device_release, set_data_format, set_cooperative_level, acquire,          unacquire,    get_device_state,
    poll,           enum_objects,    get_device_info,       get_capabilities, set_property,
};

// ---- The object ----------------------------------------------------------------

struct standin_input_object : di_object {
    int32_t references;
};

// Releasing the input object leaves any devices it created alive, since they hold no pointer to
// it.
static uint32_t object_release(di_object* self)
{
    standin_input_object* o = static_cast<standin_input_object*>(self);
    device_call("object", "Release", "", nullptr);
    if (--o->references > 0)
        return (uint32_t)o->references;
    delete o;
    --input.live_objects;
    return 0;
}

static int32_t create_device(di_object*, const di_guid* guid, di_device** out, void*)
{
    // The kind is settled before logging, so the injected name is "keyboard", "mouse" or
    // "joystick". A null or unknown identifier counts as a joystick and fails with
    // DIERR_DEVICENOTREG after the log and injection check, with *out cleared.
    device_kind kind = JOYSTICK;
    int32_t controller = -1;
    if (guid && same_guid(*guid, GUID_SysKeyboard)) {
        kind = KEYBOARD;
    } else if (guid && same_guid(*guid, GUID_SysMouse)) {
        kind = MOUSE;
    } else {
        for (int32_t k = 0; guid && k < input.controller_count; ++k) {
            if (same_guid(*guid, controller_guid(k, false)))
                controller = k;
        }
    }
    const char* name = kind == KEYBOARD ? "keyboard" : kind == MOUSE ? "mouse" : "joystick";
    int32_t r;
    if (device_call(name, "CreateDevice", "", &r))
        return r;
    if (out == nullptr)
        return DIERR_INVALIDPARAM;
    *out = nullptr;
    if (kind == JOYSTICK && controller < 0)
        return DIERR_DEVICENOTREG;
    standin_device* d = new standin_device();
    d->ops = &device_ops;
    d->kind = kind;
    d->controller = controller;
    d->references = 1;
    ++input.live_objects;
    // A new device replaces the tracked pointer for its kind or controller. The older device stays
    // alive, but the cooperative-level query then sees only the newest.
    if (kind == KEYBOARD)
        keyboard_device = d;
    else if (kind == MOUSE)
        mouse_device = d;
    else
        joystick_devices[controller] = d;
    *out = d;
    return DI_OK;
}

static int32_t enum_devices(di_object*, uint32_t device_class, di_enum_devices_callback callback, void* context,
                            uint32_t flags)
{
    int32_t r;
    if (device_call("object", "EnumDevices", "", &r))
        return r;
    // Only DIEDFL_ATTACHEDONLY is accepted among the flags, and every scripted controller counts
    // as attached. A class other than game controllers succeeds without calling back.
    if (callback == nullptr || (flags & ~DIEDFL_ATTACHEDONLY) != 0)
        return DIERR_INVALIDPARAM;
    if (device_class != DI8DEVCLASS_GAMECTRL)
        return DI_OK;
    for (int32_t k = 0; k < input.controller_count; ++k) {
        di_device_instance info;
        describe(k, &info);
        if (callback(&info, context) == DIENUM_STOP)
            break;
    }
    return DI_OK;
}

static const di_object_ops object_ops = {object_release, create_device, enum_devices};

static int32_t directinput8_create(void* instance, uint32_t version, const di_guid* iid, void** out, void*)
{
    char details[32];
    snprintf(details, sizeof details, "0x%x", version);
    // Logging and the injection check both happen before any argument is validated. The instance
    // handle must be non-null, the version at least 0x800, and the interface IID_IDirectInput8A.
    platform_log_call((std::string("dinput DirectInput8Create ") + details).c_str());
    int32_t r;
    if (platform_injected_result("DirectInput8Create", &r))
        return r;
    if (out == nullptr || iid == nullptr || instance == nullptr)
        return DIERR_INVALIDPARAM;
    *out = nullptr;
    if (version < DIRECTINPUT_VERSION_8)
        return DIERR_OLDDIRECTINPUTVERSION;
    if (!same_guid(*iid, IID_IDirectInput8A))
        return DIERR_INVALIDPARAM;
    standin_input_object* o = new standin_input_object();
    o->ops = &object_ops;
    o->references = 1;
    ++input.live_objects;
    *out = o;
    return DI_OK;
}

// The table ends at the entry with null name and function.
static const platform_export dinput_exports[] = {
    {"DirectInput8Create", reinterpret_cast<void (*)(void)>(directinput8_create)},
    {nullptr, nullptr},
};

// Runs when the image loads, before main, so the library is registered before any program can look
// it up.
__attribute__((constructor)) static void register_dinput(void)
{
    platform_register_library("DINPUT8.DLL", dinput_exports);
}

// ---- Control -------------------------------------------------------------------

void platform_dinput_set_key(int32_t index, int32_t down)
{
    // Index 0 names no key.
    if (index > 0 && index < 256)
        input.keys[index] = down ? 0x80 : 0;
}

void platform_dinput_clear_keys(void)
{
    memset(input.keys, 0, sizeof input.keys);
}

// The queue is unbounded, and each successful mouse read pops one entry.
void platform_dinput_queue_mouse(int32_t dx, int32_t dy, int32_t wheel, uint32_t buttons)
{
    input.mouse_queue.push_back({dx, dy, wheel, buttons});
}

int32_t platform_dinput_add_joystick(const char* product_name, const char* instance_name, uint32_t axes,
                                     int32_t buttons, int32_t hats, int32_t force_feedback)
{
    if (input.controller_count == MAX_CONTROLLERS)
        return -1;
    int32_t index = input.controller_count++;
    scripted_controller& c = input.controllers[index];
    // Value-initialisation empties the strings and clears every pressed flag, so a slot reused
    // after reset starts fresh.
    c = scripted_controller();
    c.product = product_name ? product_name : "";
    c.instance = instance_name ? instance_name : "";
    // Only the low 8 mask bits name axes. Buttons and hats are clamped to 0..255.
    c.axes = axes & 0xFFu;
    c.buttons = std::clamp(buttons, 0, 255);
    c.hats = std::clamp(hats, 0, 255);
    c.force_feedback = force_feedback != 0;
    for (int32_t a = 0; a < AXIS_COUNT; ++a) {
        c.raw[a] = 32768;
        c.range_min[a] = 0;
        c.range_max[a] = RAW_AXIS_MAX;
    }
    for (int32_t& p : c.pov)
        p = -1;
    return index;
}

static scripted_controller* controller(int32_t index)
{
    // Answers null for any index not yet handed out by platform_dinput_add_joystick.
    return index >= 0 && index < input.controller_count ? &input.controllers[index] : nullptr;
}

void platform_dinput_set_axis(int32_t joystick, int32_t axis, int32_t raw)
{
    // An axis outside the mask can still be set, but it reads 0 until the mask includes it, which
    // never happens after creation.
    if (scripted_controller* c = controller(joystick); c && axis >= 0 && axis < AXIS_COUNT)
        c->raw[axis] = std::clamp(raw, 0, (int32_t)RAW_AXIS_MAX);
}

void platform_dinput_set_hat(int32_t joystick, int32_t hat, int32_t value)
{
    // Values are stored as given. Hats at or past the controller's count still read centred.
    if (scripted_controller* c = controller(joystick); c && hat >= 0 && hat < 4)
        c->pov[hat] = value;
}

void platform_dinput_set_button(int32_t joystick, int32_t button, int32_t down)
{
    // Buttons at or past the controller's count are stored but read released.
    if (scripted_controller* c = controller(joystick); c && button >= 0 && button < 128)
        c->pressed[button] = down != 0;
}

void platform_dinput_axis_range(int32_t joystick, int32_t axis, int32_t* min, int32_t* max)
{
    scripted_controller* c = controller(joystick);
    // An unknown controller or axis yields 0..0, not the default 0..65535.
    bool known = c && axis >= 0 && axis < AXIS_COUNT;
    if (min)
        *min = known ? c->range_min[axis] : 0;
    if (max)
        *max = known ? c->range_max[axis] : 0;
}

int32_t platform_dinput_cooperative_level(const char* device)
{
    if (device == nullptr)
        return -1;
    const standin_device* d = nullptr;
    int index;
    if (strcmp(device, "keyboard") == 0)
        d = keyboard_device;
    else if (strcmp(device, "mouse") == 0)
        d = mouse_device;
    else if (sscanf(device, "joystick%d", &index) == 1 && index >= 0 && index < MAX_CONTROLLERS)
        d = joystick_devices[index];
    // Example: a level of non-exclusive with foreground returns 6.
    return d && d->level_set ? (int32_t)d->level : -1;
}

int32_t platform_dinput_live_objects(void)
{
    return input.live_objects;
}

void platform_dinput_reset(void)
{
    // Keeping the count lets devices that are still alive balance their later Release calls. Their
    // format, level and acquisition live in the device records and survive the reset.
    int32_t live = input.live_objects;
    input = scripted_input();
    input.live_objects = live;
    // Also resets the Win32 keyboard, cursor and client-origin state that platform_dinput_reset
    // promises.
    reset_win32_input();
}
