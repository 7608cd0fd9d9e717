// The input-device interface the input module drives: a DirectInput 8 style
// object model in our own declarations. A library called "DINPUT8.DLL"
// exports "DirectInput8Create"; the object it makes enumerates game
// controllers and creates devices (keyboard, mouse, controllers). Every
// object is a record whose first field points at its table of operations;
// operations return a result code (0 = success, 1 = done but no effect,
// negative = failure).
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#define TRV_DINPUT_DATA extern "C" __attribute__((visibility("default")))
#else
#define TRV_DINPUT_DATA extern __attribute__((visibility("default")))
#endif

// Result codes the module tells apart.
#define DI_OK 0
#define DI_NOEFFECT 1 // acquire twice, unacquire when not acquired, poll of a polled-free device
#define DIERR_GENERIC ((int32_t)0x80004005)
#define DIERR_OUTOFMEMORY ((int32_t)0x8007000E)
#define DIERR_NOTACQUIRED ((int32_t)0x8007000C)
#define DIERR_INVALIDPARAM ((int32_t)0x80070057)
#define DIERR_ACQUIRED ((int32_t)0x800700AA)
#define DIERR_INPUTLOST ((int32_t)0x8007001E)
#define DIERR_DEVICENOTREG ((int32_t)0x80040154)
#define DIERR_NOTFOUND ((int32_t)0x80070002)
#define DIERR_OLDDIRECTINPUTVERSION ((int32_t)0x8007047E)

#define DIRECTINPUT_VERSION_8 0x800

// Cooperative level flags.
#define DISCL_EXCLUSIVE 0x1u
#define DISCL_NONEXCLUSIVE 0x2u
#define DISCL_FOREGROUND 0x4u
#define DISCL_BACKGROUND 0x8u
#define DISCL_NOWINKEY 0x10u

// Enumeration.
#define DI8DEVCLASS_GAMECTRL 4u
#define DIEDFL_ATTACHEDONLY 0x1u
#define DIDFT_ALL 0u
#define DIENUM_STOP 0
#define DIENUM_CONTINUE 1

// Object type words: the kind in the low bits, the instance in bits 8 to 23.
#define DIDFT_RELAXIS 0x1u
#define DIDFT_ABSAXIS 0x2u
#define DIDFT_AXIS 0x3u
#define DIDFT_PSHBUTTON 0x4u
#define DIDFT_POV 0x10u
#define DIDFT_MAKEINSTANCE(n) (((uint32_t)(n)&0xFFFFu) << 8)
#define DIDFT_GETINSTANCE(t) (((uint32_t)(t) >> 8) & 0xFFFFu)

// Capability flags.
#define DIDC_ATTACHED 0x1u
#define DIDC_FORCEFEEDBACK 0x100u

// Properties, and how a property record names its object.
#define DIPROP_RANGE 4
#define DIPH_DEVICE 0u
#define DIPH_BYOFFSET 1u
#define DIPH_BYID 2u

#define DI_NAME_BYTES 260

struct di_guid {
    uint32_t data1;
    uint16_t data2, data3;
    uint8_t data4[8];
};

// The interface asked of DirectInput8Create, the system devices and the
// object types an enumeration reports.
TRV_DINPUT_DATA const struct di_guid IID_IDirectInput8A;
TRV_DINPUT_DATA const struct di_guid GUID_SysKeyboard;
TRV_DINPUT_DATA const struct di_guid GUID_SysMouse;
TRV_DINPUT_DATA const struct di_guid GUID_XAxis;
TRV_DINPUT_DATA const struct di_guid GUID_YAxis;
TRV_DINPUT_DATA const struct di_guid GUID_ZAxis;
TRV_DINPUT_DATA const struct di_guid GUID_RxAxis;
TRV_DINPUT_DATA const struct di_guid GUID_RyAxis;
TRV_DINPUT_DATA const struct di_guid GUID_RzAxis;
TRV_DINPUT_DATA const struct di_guid GUID_Slider;
TRV_DINPUT_DATA const struct di_guid GUID_Button;
TRV_DINPUT_DATA const struct di_guid GUID_POV;

// A device's data format. The devices recognise the three formats below by
// their address, not by their contents.
struct di_data_format {
    uint32_t size; // of this record
    uint32_t object_size;
    uint32_t flags;
    uint32_t data_size; // bytes of the state GetDeviceState fills
    uint32_t object_count;
    const void* objects;
};
TRV_DINPUT_DATA const struct di_data_format c_dfDIKeyboard;  // 256 key bytes
TRV_DINPUT_DATA const struct di_data_format c_dfDIMouse2;    // struct di_mouse_state
TRV_DINPUT_DATA const struct di_data_format c_dfDIJoystick2; // struct di_joystick_state

struct di_mouse_state {
    int32_t x, y, z;    // relative motion since the last read; z is the wheel
    uint8_t buttons[8]; // top bit set while held
};

struct di_joystick_state {
    int32_t x, y, z, rx, ry, rz;
    int32_t sliders[2];
    uint32_t povs[4];     // hundredths of a degree clockwise from north; 0xFFFFFFFF centred
    uint8_t buttons[128]; // top bit set while held
    int32_t velocity[8];
    int32_t acceleration[8];
    int32_t force[8];
};

// What an enumeration and GetDeviceInfo report of a device.
struct di_device_instance {
    uint32_t size; // set by the caller of GetDeviceInfo
    struct di_guid guid_instance;
    struct di_guid guid_product;
    uint32_t dev_type;
    char instance_name[DI_NAME_BYTES];
    char product_name[DI_NAME_BYTES];
    struct di_guid guid_ff_driver;
    uint16_t usage_page, usage;
};

struct di_device_caps {
    uint32_t size;  // set by the caller
    uint32_t flags; // DIDC_*
    uint32_t dev_type;
    uint32_t axes, buttons, povs;
    uint32_t ff_sample_period, ff_min_time_resolution;
    uint32_t firmware_revision, hardware_revision, ff_driver_version;
};

// One object of a device, as EnumObjects reports it.
struct di_object_instance {
    uint32_t size;
    struct di_guid guid_type;
    uint32_t offset; // in the device state
    uint32_t type;   // DIDFT_* kind | DIDFT_MAKEINSTANCE(n)
    uint32_t flags;
    char name[DI_NAME_BYTES];
};

struct di_property_header {
    uint32_t size;        // of the whole property record
    uint32_t header_size; // of this header
    uint32_t object;      // the object's type word with DIPH_BYID
    uint32_t how;         // DIPH_*
};

struct di_property_range {
    struct di_property_header header;
    int32_t min, max;
};

struct di_object;
struct di_device;

typedef int32_t (*di_enum_devices_callback)(const struct di_device_instance* device, void* context);
typedef int32_t (*di_enum_objects_callback)(const struct di_object_instance* object, void* context);

struct di_object_ops {
    uint32_t (*release)(struct di_object* self);
    int32_t (*create_device)(struct di_object* self, const struct di_guid* guid, struct di_device** out, void* outer);
    int32_t (*enum_devices)(struct di_object* self, uint32_t device_class, di_enum_devices_callback callback,
                            void* context, uint32_t flags);
};

struct di_device_ops {
    uint32_t (*release)(struct di_device* self);
    int32_t (*set_data_format)(struct di_device* self, const struct di_data_format* format);
    int32_t (*set_cooperative_level)(struct di_device* self, void* window, uint32_t flags);
    int32_t (*acquire)(struct di_device* self);
    int32_t (*unacquire)(struct di_device* self);
    int32_t (*get_device_state)(struct di_device* self, uint32_t size, void* data);
    int32_t (*poll)(struct di_device* self);
    int32_t (*enum_objects)(struct di_device* self, di_enum_objects_callback callback, void* context, uint32_t flags);
    int32_t (*get_device_info)(struct di_device* self, struct di_device_instance* info);
    int32_t (*get_capabilities)(struct di_device* self, struct di_device_caps* caps);
    int32_t (*set_property)(struct di_device* self, int32_t property, const struct di_property_header* header);
};

struct di_object {
    const struct di_object_ops* ops;
};
struct di_device {
    const struct di_device_ops* ops;
};

// The library's one export, "DirectInput8Create".
typedef int32_t (*di_create_function)(void* instance, uint32_t version, const struct di_guid* iid, void** out,
                                      void* outer);

#ifdef __cplusplus
}

static_assert(sizeof(struct di_mouse_state) == 20, "the mouse state is 20 bytes");
static_assert(sizeof(struct di_joystick_state) == 272, "the joystick state is 272 bytes");
static_assert(sizeof(struct di_device_instance) == 580, "the device instance record is 580 bytes");
static_assert(sizeof(struct di_device_caps) == 44, "the capability record is 44 bytes");
static_assert(sizeof(struct di_property_range) == 24, "the range property record is 24 bytes");
#endif
