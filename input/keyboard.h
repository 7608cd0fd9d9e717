// The keyboard: key codes to DirectInput key indexes, the key state read by
// `key`, and the key messages that set `ascii`, `scan_code` and
// `shift_status`.
#pragma once

#include <stdint.h>

#include "trv/host.h"

void build_key_map(void);
// The toggle bits (scroll, num, caps lock, insert) of the system keyboard
// state, in shift_status's places.
int32_t keyboard_toggle_bits(void);
// True while the key with this DirectInput index is down in the state the
// last `key` call read.
bool key_index_down(int32_t index);

int32_t keyboard_message(int32_t virtual_key, int32_t key_data);
void script_key(host_context* hc);
