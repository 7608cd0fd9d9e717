// Checked access to the host's script memory. Every handler reaches script
// data through these: a bad offset gives the function's own error result,
// never a crash and never a write outside script memory.
//
// A script offset n names the int at byte 4n of data memory. Offsets
// 1..data_size lie in data memory; dynamic blocks are addressed by offsets
// from the same start (odd, possibly negative) and are listed in the
// dynamic_block table once the dynamic-memory module has published it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "trv/host.h"

// The address of the int at offset, unchecked: for callers that have already
// checked the offset (and for tests). Computed as mem + 4 * (int64)offset.
uint8_t* script_address(struct host_context* hc, int32_t offset);

// offset when 0 < offset <= data_size + extra, or when it lies inside a live
// dynamic block; else 0. A negative extra gives 0. Callers that need a range
// test its first and last offset separately, or use script_ints.
int32_t check_script_pointer(int32_t offset, int32_t extra, struct host_context* hc);

// The ints offset..offset+count-1 when the whole range lies in data memory or
// inside one live dynamic block (computed in 64 bits); null otherwise, and
// null for a negative count. A count of 0 still needs a valid offset.
int32_t* script_ints(struct host_context* hc, int32_t offset, int64_t count);

// Bytes from the start of the int at offset, byte_count of them, under the
// same rule as script_ints.
uint8_t* script_bytes(struct host_context* hc, int32_t offset, int64_t byte_count);

// The number of bytes from the start of offset to the end of the region
// (data memory or the dynamic block) that holds it; 0 when offset is invalid.
int64_t script_bytes_available(struct host_context* hc, int32_t offset);

// Bounded string read. A value 0..255 (compared unsigned) is a character code
// when allow_char_code is set: the one-character string of that code is built
// in char_buf (code 0 gives ""). Any other value, and every value when codes
// are not allowed, is the offset of a NUL-terminated string, which must end
// inside its region. Returns the text, or null for an invalid offset or a
// missing NUL.
const char* script_string(struct host_context* hc, int32_t value, int allow_char_code, char char_buf[2]);

// A writable string variable: the text and its capacity (header length + 1),
// clamped to the bytes that really lie in the region after the header.
struct string_variable {
    char* text;
    uint32_t capacity;
};

// 0 when offset names a string variable whose header carries 0xDAD (fills
// *out); 164 for a missing tag or an offset whose header or text lies outside
// script memory.
int32_t script_string_variable(struct host_context* hc, int32_t offset, struct string_variable* out);

// Writes len bytes of text (cut to a ring slot less one byte) and a NUL into
// the current temporary string slot, advances the ring index modulo 16 and
// returns the slot's offset.
int32_t write_temp_string(struct host_context* hc, const char* text, size_t len);
int32_t write_temp_cstring(struct host_context* hc, const char* text);

// The slot of DIRECTORY_NAME_SLOT_INTS ints the host reserves past data_size
// for directory name index (0..DIRECTORY_NAME_SLOTS-1), and its data offset;
// null for any other index.
char* directory_name_slot(struct host_context* hc, int32_t index, int32_t* offset);
