// The joystick side of the input module.
#include "joysticks.h"

#include <string.h>

#include "input_devices.h"
#include "input_state.h"
#include "script_memory.h"
#include "trv/script_errors.h"

namespace {

// The functions' axis numbers (X, Y, Z, Rz, Rx, Ry, slider 0, slider 1) as
// places in the record's axis order (X, Y, Z, Rx, Ry, Rz, slider 0, slider 1).
const int32_t axis_place[JOY_AXES] = {0, 1, 2, 5, 3, 4, 6, 7};

// Value-initialisation zeroes every field, so present is 0 and both names are empty strings.
void clear_record(joystick_record& r)
{
    r = joystick_record();
}

// The record is cleared even for an empty slot, so a slot never keeps the data of a device that is
// gone.
void release_slot(int32_t slot)
{
    if (di_device* d = input.joysticks[slot]) {
        d->ops->unacquire(d);
        d->ops->release(d);
        input.joysticks[slot] = nullptr;
    }
    clear_record(input.records[slot]);
}

// Sets DIPROP_RANGE -R..+R on one axis object; false when the device refuses.
bool set_axis_range(di_device* device, uint32_t object_type)
{
    // Uses the current input.axis_range, so a later change reaches a device only when its axes are
    // walked again. The header sizes, DIPH_BYID and the object's type together select the one
    // axis.
    di_property_range range = {};
    range.header.size = sizeof range;
    range.header.header_size = sizeof range.header;
    range.header.object = object_type;
    range.header.how = DIPH_BYID;
    range.min = -input.axis_range;
    range.max = input.axis_range;
    return device->ops->set_property(device, DIPROP_RANGE, &range.header) == DI_OK;
}

// This is the context handed through enum_objects. sliders counts the slider axes met in this
// walk, so the first two get places 6 and 7.
struct axis_walk {
    di_device* device;
    joystick_record* record; // null: only the ranges are set
    int32_t sliders;
};

// X to Rz map to places 0 to 5, the first slider to 6 and the second to 7. A third slider or any
// other axis type gives -1 and is not marked.
int32_t axis_place_of(const di_guid& type, int32_t* sliders)
{
    const di_guid* const axes[6] = {&GUID_XAxis, &GUID_YAxis, &GUID_ZAxis, &GUID_RxAxis, &GUID_RyAxis, &GUID_RzAxis};
    for (int32_t k = 0; k < 6; ++k) {
        if (memcmp(&type, axes[k], sizeof type) == 0)
            return k;
    }
    if (memcmp(&type, &GUID_Slider, sizeof type) == 0 && *sliders < 2)
        return 6 + (*sliders)++;
    return -1;
}

int32_t axis_object_callback(const di_object_instance* object, void* context)
{
    axis_walk* walk = static_cast<axis_walk*>(context);
    // Buttons, hats and other non-axis objects are passed over without a range.
    if (!(object->type & DIDFT_AXIS))
        return DIENUM_CONTINUE;
    if (walk->record) {
        int32_t place = axis_place_of(object->guid_type, &walk->sliders);
        if (place >= 0)
            walk->record->axis_present[place] = 1;
    }
    // The range is set on every axis, including axes without a place, and enumeration stops at the
    // first axis that refuses it.
    return set_axis_range(walk->device, object->type) ? DIENUM_CONTINUE : DIENUM_STOP;
}

uint8_t saturated_count(uint32_t count)
{
    // For example, 40 stays 40 and 300 becomes 255.
    return (uint8_t)(count < 255u ? count : 255u);
}

// Creates the device of listed controller slot; the fatal text of the first
// step that fails, or null.
const char* create_joystick(int32_t slot)
{
    di_device* d = nullptr;
    // slot indexes the GUID list that enumerate_controller filled, so slot numbers follow the
    // system's listing order.
    if (input.dinput->ops->create_device(input.dinput, &input.controllers[slot], &d, nullptr) != DI_OK || !d)
        return "Error to create Joystick Device object";
    joystick_record& r = input.records[slot];
    const char* failed = nullptr;
    axis_walk walk = {d, &r, 0};
    di_device_instance info = {};
    info.size = sizeof info;
    di_device_caps caps = {};
    caps.size = sizeof caps;
    // The steps run in order and stop at the first failure, whose text is returned.
    if (d->ops->set_data_format(d, &c_dfDIJoystick2) != DI_OK)
        failed = "Error to set Joystick Data format";
    else if (d->ops->set_cooperative_level(d, input.window, JOYSTICK_LEVEL) != DI_OK)
        failed = "Error to set Joystick Cooperative level";
    else if (d->ops->enum_objects(d, axis_object_callback, &walk, DIDFT_ALL) != DI_OK)
        failed = "Error to get Joystick objects";
    else if (d->ops->get_device_info(d, &info) != DI_OK)
        failed = "Error to get Joystick device info";
    else if (d->ops->get_capabilities(d, &caps) != DI_OK)
        failed = "Error to get Joystick capabilities";
    // The record is cleared because the object walk may already have marked axes. The device is
    // not stored, so the slot stays not present.
    if (failed) {
        d->ops->release(d);
        clear_record(r);
        return failed;
    }
    // The names may fill their fields without an end.
    memcpy(r.product_name, info.product_name, sizeof r.product_name);
    r.product_name[sizeof r.product_name - 1] = 0;
    memcpy(r.instance_name, info.instance_name, sizeof r.instance_name);
    r.instance_name[sizeof r.instance_name - 1] = 0;
    // Only the low byte of the axis count is kept, so 260 gives 4, while buttons and hats saturate
    // instead.
    r.axis_count = (uint8_t)(caps.axes & 0xFFu);
    r.button_count = saturated_count(caps.buttons);
    r.hat_count = saturated_count(caps.povs);
    r.force_feedback = (caps.flags & DIDC_FORCEFEEDBACK) ? 1 : 0;
    r.present = 1;
    // The device is stored only after every step has succeeded.
    input.joysticks[slot] = d;
    return nullptr;
}

enum poll_kind { POLL_AXES = 1, POLL_HATS = 2, POLL_BUTTONS = 4, POLL_ALL = 7 };

// Reads one slot's device into its record. A failing poll or read leaves
// the state cleared: axes centred, hats centred, nothing pressed.
void read_slot(int32_t slot, int32_t kinds)
{
    // The defaults stand for a centred, released device: zero axes and buttons, and all-ones POV
    // values that read as -1 below. A slot with no device, and a failed poll or read, both leave
    // the record holding these.
    di_joystick_state s;
    memset(&s, 0, sizeof s);
    for (uint32_t& pov : s.povs)
        pov = 0xFFFFFFFFu;
    if (di_device* d = input.joysticks[slot]) {
        // A negative poll result is a failure, while positive success codes from poll are
        // accepted.
        if (d->ops->poll(d) < 0 || d->ops->get_device_state(d, sizeof s, &s) != DI_OK) {
            memset(&s, 0, sizeof s);
            for (uint32_t& pov : s.povs)
                pov = 0xFFFFFFFFu;
        }
    }
    joystick_record& r = input.records[slot];
    if (kinds & POLL_AXES) {
        // Values are stored in record order, and axis_place converts the script functions' axis
        // numbers to it.
        const int32_t values[JOY_AXES] = {s.x, s.y, s.z, s.rx, s.ry, s.rz, s.sliders[0], s.sliders[1]};
        memcpy(r.axes, values, sizeof r.axes);
    }
    if (kinds & POLL_HATS) {
        for (int32_t h = 0; h < JOY_HATS; ++h) {
            int32_t v = (int32_t)s.povs[h];
            // Only hats the device reports are converted: -1 becomes 65536 and 9000 becomes 90000.
            // Hats past hat_count keep the raw value.
            if (h < r.hat_count)
                v = v == -1 ? 65536 : (int32_t)((uint32_t)v * 10u);
            r.hats[h] = v;
        }
    }
    if (kinds & POLL_BUTTONS) {
        for (int32_t b = 0; b < JOY_BUTTONS; ++b)
            r.buttons[b] = (s.buttons[b] & 0x80) ? 1 : 0;
    }
    // Directions come only from a full read, so the per-call reads of the script functions never
    // change them. For example, X at -300 sets left and clears right.
    if (kinds == POLL_ALL) {
        r.directions[0] = r.axes[0] < 0;
        r.directions[1] = r.axes[0] > 0;
        r.directions[2] = r.axes[1] < 0;
        r.directions[3] = r.axes[1] > 0;
    }
}

// The per-call poll of the functions: false when polling is off.
bool poll_for_call(int32_t slot, int32_t kinds)
{
    // Uses the status clamped by the last status_step rather than the script variable, so a change
    // waits for the next frame.
    if (input.kept_joy_status == 0)
        return false;
    read_slot(slot, kinds);
    return true;
}

void poll_joysticks(void)
{
    // A range changed by filter_step is applied to each created device before it is read. The walk
    // has no record, so axis_present stays as it was at creation.
    if (input.range_changed) {
        input.range_changed = false;
        for (int32_t i = 0; i < input.controller_count; ++i) {
            if (di_device* d = input.joysticks[i]) {
                axis_walk walk = {d, nullptr, 0};
                d->ops->enum_objects(d, axis_object_callback, &walk, DIDFT_ALL);
            }
        }
    }
    // All eight slots are read, and slots without a device fall back to the cleared state.
    for (int32_t slot = 0; slot < MAX_JOYSTICKS; ++slot)
        read_slot(slot, POLL_ALL);
}

void filter_step(void)
{
    // The clamped value is written back to the script variable.
    int32_t* filter = input_cells(input.joy_filter, 1);
    if (filter == nullptr)
        return;
    *filter = *filter < 0 ? 0 : (*filter > 100 ? 100 : *filter);
    if (*filter == input.kept_joy_filter)
        return;
    // 0 is stored as 1 so the division never divides by zero: 100 gives a range of 100, 10 gives
    // 1000, and both 1 and 0 give 10000. Because 0 never equals the kept 1, a filter of 0
    // recomputes every frame but finds the range unchanged.
    input.kept_joy_filter = *filter == 0 ? 1 : *filter;
    int32_t range = 10000 / input.kept_joy_filter;
    if (range != input.applied_range) {
        input.applied_range = range;
        input.axis_range = range;
        input.range_changed = true;
    }
}

void status_step(void)
{
    int32_t* status = input_cells(input.joy_status, 1);
    int32_t* joy = input_cells(input.joy, JOY_CELLS);
    if (status == nullptr)
        return;
    // The status is clamped to 0..2. A 1 with no controller drops to 0, while a 2 is kept and,
    // with no controller, clears joy every frame.
    int32_t s = *status < 0 ? 0 : (*status > 2 ? 2 : *status);
    if (s == 1 && input.controller_count == 0)
        s = 0;
    *status = s;
    const bool changed = s != input.kept_joy_status;
    input.kept_joy_status = s;
    // Turning polling off clears joy once, on the frame of the change, and later frames leave the
    // script's values alone.
    if (s == 0) {
        if (changed && joy)
            memset(joy, 0, sizeof(int32_t) * JOY_CELLS);
        return;
    }
    if (input.controller_count == 0) {
        if (joy)
            memset(joy, 0, sizeof(int32_t) * JOY_CELLS);
        return;
    }
    // Only the first controller_count elements are written, and the rest keep whatever the script
    // put there.
    poll_joysticks();
    for (int32_t i = 0; joy && i < input.controller_count; ++i) {
        const joystick_record& r = input.records[i];
        int32_t* element = joy + i * JOY_ELEMENT_MEMBERS;
        for (int32_t k = 0; k < 4; ++k)
            element[k] = r.directions[k];
        for (int32_t b = 0; b < JOY_BUTTONS; ++b)
            element[4 + b] = r.buttons[b];
    }
}

bool valid_joystick(int32_t joystick)
{
    return joystick >= 0 && joystick < MAX_JOYSTICKS;
}

// The joystick and the second value of a function taking (value) or
// (joystick, value); false after a bad joystick was reported.
bool pop_joystick_and(host_context* hc, const char* name, int32_t* joystick, int32_t* value, int32_t* position)
{
    // The last argument is popped first, so in (joystick, value) the value comes off before the
    // joystick. The one-argument form uses joystick 0. position is the value's argument number for
    // error reports.
    const bool two = hc->arg_count == 2;
    *value = script_pop(hc);
    *joystick = two ? script_pop(hc) : 0;
    *position = two ? 2 : 1;
    if (!valid_joystick(*joystick)) {
        script_fail(hc, ERR_BAD_JOYSTICK, name, 1, *joystick);
        return false;
    }
    return true;
}

} // namespace

// Every slot is released first, so a repeated call starts empty. A failure does not stop the loop,
// so later slots still get devices, and a failed slot stays not present.
bool create_joysticks(void)
{
    for (int32_t slot = 0; slot < MAX_JOYSTICKS; ++slot)
        release_slot(slot);
    bool ok = true;
    for (int32_t slot = 0; slot < input.controller_count; ++slot) {
        if (const char* failed = create_joystick(slot)) {
            input_fatal(failed);
            ok = false;
        }
    }
    return ok;
}

void release_joysticks(void)
{
    for (int32_t slot = 0; slot < MAX_JOYSTICKS; ++slot)
        release_slot(slot);
}

void joystick_frame(void)
{
    // The filter step runs first, so a new range is applied by status_step's poll in the same
    // frame.
    filter_step();
    status_step();
}

void script_get_joy_button(host_context* hc)
{
    int32_t joystick, button, position;
    if (!pop_joystick_and(hc, "GET_JOY_BUTTON", &joystick, &button, &position))
        return;
    if (button < 0 || button >= JOY_BUTTONS) {
        script_fail(hc, ERR_BAD_JOY_BUTTON, "GET_JOY_BUTTON", position, button);
        return;
    }
    const joystick_record& r = input.records[joystick];
    // Gives 0 when the slot is not present or polling is off. Otherwise the button is read fresh
    // from the device for this call.
    script_push(hc, r.present && poll_for_call(joystick, POLL_BUTTONS) ? r.buttons[button] : 0);
}

void script_get_joy_position(host_context* hc)
{
    int32_t joystick, axis, position;
    if (!pop_joystick_and(hc, "GET_JOY_POSITION", &joystick, &axis, &position))
        return;
    if (axis < 0 || axis >= JOY_AXES) {
        script_fail(hc, ERR_BAD_JOY_AXIS, "GET_JOY_POSITION", position, axis);
        return;
    }
    const joystick_record& r = input.records[joystick];
    // Axis numbers go through axis_place, so axis 3, which is Rz, reads record place 5.
    script_push(hc, r.present && poll_for_call(joystick, POLL_AXES) ? r.axes[axis_place[axis]] : 0);
}

void script_get_joy_hat(host_context* hc)
{
    int32_t args[2];
    // Both arguments are taken together: args[0] is checked as the joystick and args[1] as the
    // hat. An absent joystick and polling off both give -1.
    script_pop_args(hc, args, 2);
    if (!valid_joystick(args[0])) {
        script_fail(hc, ERR_BAD_JOYSTICK, "GET_JOY_HAT", 1, args[0]);
        return;
    }
    if (args[1] < 0 || args[1] >= JOY_HATS) {
        script_fail(hc, ERR_BAD_JOY_HAT, "GET_JOY_HAT", 2, args[1]);
        return;
    }
    const joystick_record& r = input.records[args[0]];
    script_push(hc, r.present && poll_for_call(args[0], POLL_HATS) ? r.hats[args[1]] : -1);
}

void script_joy_axis_exists(host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    if (!valid_joystick(args[0])) {
        script_fail(hc, ERR_BAD_JOYSTICK, "JOY_AXIS_EXISTS", 1, args[0]);
        return;
    }
    if (args[1] < 0 || args[1] >= JOY_AXES) {
        script_fail(hc, ERR_BAD_JOY_AXIS, "JOY_AXIS_EXISTS", 2, args[1]);
        return;
    }
    const joystick_record& r = input.records[args[0]];
    // Reports what the object walk found at creation without polling, so it answers even with
    // polling off. An absent joystick gives -1.
    script_push(hc, r.present ? r.axis_present[axis_place[args[1]]] : -1);
}

void script_joy_info(host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    // The unsigned casts reject negative values in the same test, since -1 becomes 4294967295. Bad
    // values give MIN_INT instead of a script error.
    if ((uint32_t)args[0] >= MAX_JOYSTICKS || (uint32_t)args[1] > 5) {
        script_push(hc, MIN_INT);
        return;
    }
    const joystick_record& r = input.records[args[0]];
    switch (args[1]) {
    // Selectors 0 and 1 give a temporary string, and an absent joystick gives the text (null)
    // rather than an empty name.
    case 0: script_push(hc, write_temp_cstring(hc, r.present ? r.product_name : "(null)")); return;
    case 1: script_push(hc, write_temp_cstring(hc, r.present ? r.instance_name : "(null)")); return;
    default: break;
    }
    if (!r.present) {
        script_push(hc, -1);
        return;
    }
    const int32_t values[4] = {r.axis_count, r.button_count, r.hat_count, r.force_feedback};
    // Selectors 2 to 5 map to values[0..3], so selector 4 gives the hat count.
    script_push(hc, values[args[1] - 2]);
}

void script_inputlib_info(host_context* hc)
{
    // Selectors 1 and 2 match inlib_mouse_present and inlib_joys_connected. The joystick figure is
    // the number of controllers listed at init, not the number of devices created.
    int32_t selector = script_pop(hc);
    if (selector == 1)
        script_push(hc, input.mouse_present ? 1 : 0);
    else if (selector == 2)
        script_push(hc, input.controller_count);
    else
        script_push(hc, MIN_INT);
}
