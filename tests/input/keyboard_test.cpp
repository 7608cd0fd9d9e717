// The keyboard: which DirectInput keys each key code tests, the code range
// of `key`, and the key messages behind ascii, scan_code and shift_status.
#include "input_host.h"

namespace {

using Keyboard = InputHost;

// Clears every key first so only the listed DirectInput indices are down, then looks the code up
// by name and asks key about it.
int32_t key_with(std::initializer_list<int32_t> down, const char* name)
{
    platform_dinput_clear_keys();
    for (int32_t index : down)
        platform_dinput_set_key(index, 1);
    int32_t code = 0;
    EXPECT_TRUE(host_constant(name, &code)) << name;
    return host_call("key", {code});
}

TEST_F(Keyboard, EachCodeTestsItsKeysAndNoOthers)
{
    struct row {
        const char* name;
        std::vector<int32_t> down;     // each alone makes key() 1
        std::vector<int32_t> not_down; // each alone leaves it 0
    } rows[] = {
        // clang-format off
        {"_esc", {1}, {2, 129}},
        {"_a", {30}, {31}},
        {"_up", {200, 72}, {80, 208}},
        {"_c_up", {200, 72}, {}},
        {"_left", {203, 75}, {205}},
        {"_del", {211, 83}, {}},
        {"_enter", {28, 156}, {}},
        {"_slash", {181, 53}, {}},
        {"_c_backslash", {181, 53}, {}},
        {"_control", {29, 157}, {56}},
        {"_l_control", {29}, {157}},
        {"_r_control", {157}, {29}},
        {"_alt", {56, 184}, {29}},
        {"_l_alt", {56}, {184}},
        {"_r_alt", {184}, {56}},
        {"_shift", {42, 54}, {}},
        {"_l_shift", {42}, {54}},
        {"_prn_scr", {55}, {183}},
        {"_c_asterisk", {55}, {}},
        {"_num_lock", {69}, {}},
        {"_c_center", {76}, {}},
        {"_oem_102", {86}, {}},
        {"_f12", {88}, {}},
        // clang-format on
    };
    // Each index is tested alone, so a row proves the code accepts each key in down and rejects
    // each in not_down, and the empty call proves nothing else sets it; _control accepts both 29
    // and 157, while _l_control and _r_control each take one.
    for (const row& r : rows) {
        for (int32_t index : r.down)
            EXPECT_EQ(key_with({index}, r.name), 1) << r.name << " index " << index;
        for (int32_t index : r.not_down)
            EXPECT_EQ(key_with({index}, r.name), 0) << r.name << " index " << index;
        EXPECT_EQ(key_with({}, r.name), 0) << r.name;
    }
    platform_dinput_set_key(30, 1);
    EXPECT_EQ(host_call("keydown", {constant("_a")}), 1) << "keydown is key";
    // 84 lies within 1 to 255 but has no entry, so key answers 0 rather than an error.
    EXPECT_EQ(host_call("key", {84}), 0) << "codes without an entry test index 0, which no key has";
}

TEST_F(Keyboard, CodesOutsideOneTo255AreErrors)
{
    // Code 0 fails the range check before any key is read, so even a key set at index 0 gives
    // MIN_INT.
    platform_dinput_set_key(0, 1); // no key has index 0: still up
    EXPECT_EQ(host_call("key", {0}), MIN_INT);
    EXPECT_EQ(host_call("key", {256}), MIN_INT);
    EXPECT_EQ(host_call("keydown", {-1}), MIN_INT);
    // Each error 101 names argument 1 and the rejected value, and the errors are joined by "; " in
    // the order raised; 255, the top valid code, reads 0 with no error.
    EXPECT_EQ(take_error(), "101 KEY 1 0; 101 KEY 1 256; 101 KEY 1 -1");
    EXPECT_EQ(host_call("key", {255}), 0);
    EXPECT_EQ(take_error(), "");
}

TEST_F(Keyboard, FailingReadLeavesEveryKeyUp)
{
    platform_dinput_set_key(30, 1);
    // Only the next read fails, reading the held key as up; the read after it succeeds.
    platform_fail_call("keyboard GetDeviceState", DIERR_INPUTLOST, 1);
    EXPECT_EQ(host_call("key", {constant("_a")}), 0);
    EXPECT_EQ(host_call("key", {constant("_a")}), 1);
}

int32_t global_value(const char* name)
{
    return *host_mem(host_global_offset(name));
}

// The key data word of a key message: scan code in bits 16 to 23, bit 31
// set for a release.
int32_t press(int32_t scan)
{
    // The repeat count 1 sits in the low word: press(30) is 0x1E0001.
    return scan << 16 | 1;
}
int32_t release(int32_t scan)
{
    // Bits 30 and 31 are set with a repeat count of 1: release(48) is 0xC0300001.
    return (int32_t)(0xC0000001u | (uint32_t)scan << 16);
}

TEST_F(Keyboard, MessagesTranslateThroughTheLayoutWithShiftAndCaps)
{
    struct row {
        int32_t virtual_key;
        bool shift, caps;
        int32_t ascii;
    } rows[] = {
        // clang-format off
        {'A', false, false, 'a'}, {'A', true, false, 'A'}, {'A', false, true, 'A'}, {'A', true, true, 'a'},
        {'1', false, false, '1'}, {'1', true, false, '!'}, {'1', false, true, '1'},
        {0xBA, false, false, ';'}, {0xBA, true, false, ':'}, {0xDE, true, false, '"'},
        {VK_SPACE, false, false, ' '}, {VK_RETURN, false, false, 13},
        // clang-format on
    };
    for (const row& r : rows) {
        // Shift is held through both VK_SHIFT and VK_LSHIFT with the high bit, and Caps Lock is on
        // through its low toggle bit.
        platform_set_virtual_key(VK_SHIFT, r.shift ? 0x80 : 0);
        platform_set_virtual_key(VK_LSHIFT, r.shift ? 0x80 : 0);
        platform_set_virtual_key(VK_CAPITAL, r.caps ? 1 : 0);
        // Every row sends scan 30 whatever the virtual key, so scan_code stays 30 and only ascii
        // follows the virtual key.
        int32_t shift = callbacks()->keyboard_message(r.virtual_key, press(30));
        // With both shift and Caps Lock, a letter reads lower case again, while Caps Lock leaves a
        // digit unchanged.
        EXPECT_EQ(global_value("ascii"), r.ascii) << r.virtual_key << " shift " << r.shift << " caps " << r.caps;
        EXPECT_EQ(global_value("scan_code"), 30);
        // Left shift gives bit 1 and Caps Lock bit 64.
        EXPECT_EQ(shift, (r.shift ? 1 : 0) | (r.caps ? 64 : 0));
        EXPECT_EQ(global_value("shift_status"), shift);
    }
}

TEST_F(Keyboard, ReleaseClearsCharacterScanCodeAndHeldBits)
{
    platform_set_virtual_key(VK_RSHIFT, 0x80);
    platform_set_virtual_key(VK_CONTROL, 0x80);
    platform_set_virtual_key(VK_MENU, 0x80);
    platform_set_virtual_key(VK_NUMLOCK, 1);
    platform_set_virtual_key(VK_SCROLL, 1);
    platform_set_virtual_key(VK_INSERT, 1);
    // Held right shift, control and menu add 2, 4 and 8, and the toggles Num Lock, Scroll Lock and
    // Insert add 16, 32 and 128: 190 in all.
    EXPECT_EQ(callbacks()->keyboard_message('B', press(48)), 2 | 4 | 8 | 16 | 32 | 128);
    EXPECT_EQ(global_value("ascii"), 2) << "control with a letter gives its control code";
    // After the release only the toggles remain, 176, and ascii and scan_code both go back to 0.
    EXPECT_EQ(callbacks()->keyboard_message('B', release(48)), 16 | 32 | 128) << "modifiers still held";
    EXPECT_EQ(global_value("ascii"), 0);
    EXPECT_EQ(global_value("scan_code"), 0);
}

TEST_F(Keyboard, KeyWithoutCharacterKeepsThePreviousOne)
{
    callbacks()->keyboard_message('Q', press(16));
    EXPECT_EQ(global_value("ascii"), 'q');
    callbacks()->keyboard_message(0x70, press(59)); // F1
    // F1 has no character, so ascii keeps 'q' while scan_code moves to 59.
    EXPECT_EQ(global_value("ascii"), 'q');
    EXPECT_EQ(global_value("scan_code"), 59);
}

TEST_F(Keyboard, FrameRestoresTheKeptShiftValue)
{
    platform_set_virtual_key(VK_CAPITAL, 1);
    callbacks()->keyboard_message('A', press(30));
    *host_mem(host_global_offset("shift_status")) = 5;
    // The script's write of 5 does not last: the frame writes back 64, the value kept from the
    // last key message.
    host_run_frames(1);
    EXPECT_EQ(global_value("shift_status"), 64);
}

} // namespace
