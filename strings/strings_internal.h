// Shared pieces of the strings module: argument readers, the destination
// checks of the in-place functions, the character tables and the handlers.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <array>

#include "script_memory.h"
#include "trv/host.h"
#include "trv/script_errors.h"

// The longest text a temporary result can hold (a slot less its NUL).
constexpr uint32_t TEMP_TEXT_MAX = TEMP_STRING_SLOT_BYTES - 1;

// ---- argument readers ----------------------------------------------------

// Values 0..255 (compared unsigned, so negatives are offsets) are codes.
static inline bool is_char_code(int32_t value)
{
    return (uint32_t)value < 256u;
}

// A string argument that must be a real string: null for a code or an
// unreadable offset.
const char* string_arg(host_context* hc, int32_t value);

// A code (as its one-character string, code 0 as "") or a string; null when
// the offset cannot be read.
const char* text_arg(host_context* hc, int32_t value, char code_buf[2]);

// A non-empty string: null for a code, an unreadable offset or "".
const char* nonempty_string_arg(host_context* hc, int32_t value);

// A real string to rewrite in place (lower, upper, strrev): its bytes and
// length, or null for a code or an unreadable offset. Only bytes up to its
// NUL, all inside script memory, may be changed.
char* writable_string_arg(host_context* hc, int32_t value, uint32_t* length);

// A character argument: a code is the character, a string gives its first
// byte (NUL for ""). False when the offset cannot be read.
bool char_arg(host_context* hc, int32_t value, uint8_t* ch);

// A character that must be a code or come from a non-empty string (the
// counting and filtering functions). False otherwise.
bool nonempty_char_arg(host_context* hc, int32_t value, uint8_t* ch);

// Pops one argument that must be a non-empty string; otherwise pushes
// min_int and returns null.
const char* pop_nonempty_string(host_context* hc);

static inline void push_min_int(host_context* hc)
{
    script_push(hc, MIN_INT);
}

// Pops count arguments and reads the first `strings` of them as real
// strings into texts (non-empty ones when asked). False after pushing
// min_int.
bool pop_strings(host_context* hc, int32_t* args, int count, const char** texts, int strings, bool nonempty);

// Pops count arguments: a string first and a character second. With
// nonempty, both must come from a non-empty string (or the character from a
// code). False after pushing min_int.
bool pop_string_char(host_context* hc, int32_t* args, int count, bool nonempty, const char** s, uint8_t* ch);

// Handles n counted from the front: n below 0 or beyond length means all.
static inline uint32_t count_or_all(int32_t n, uint32_t length)
{
    return (n < 0 || (uint32_t)n > length) ? length : (uint32_t)n;
}

// ---- destination string variables --------------------------------------

// A string variable being changed: its text, the longest text it may hold
// (the header's L, or less where script memory ends first: the NUL needs
// the last of the L + 1 bytes) and the length of the text it holds now.
struct dest_string {
    char* text;
    uint32_t max_length;
    uint32_t length;
};

// Checks dest's header; on failure reports the error (164) under the
// function's error name with position 1 and pushes min_int.
bool open_dest(host_context* hc, const char* error_name, int32_t dest, dest_string* out);

// Pops count arguments and opens dest, the first of them; false after the
// error is reported.
bool pop_dest(host_context* hc, const char* error_name, int32_t* args, int count, dest_string* d);

// As pop_dest, with the second argument read as a character (min_int when
// it cannot be read).
bool pop_dest_char(host_context* hc, const char* error_name, int32_t* args, int count, dest_string* d, uint8_t* ch);

// True when a result of new_length fits; otherwise reports 140 and pushes
// min_int.
bool dest_fits(host_context* hc, const char* error_name, int32_t dest, const dest_string* d, int64_t new_length);

// Sets dest's text to new_length bytes already in place and ends it.
static inline void dest_set_length(dest_string* d, uint32_t new_length)
{
    d->text[new_length] = 0;
    d->length = new_length;
}

// ---- numbers as text ----------------------------------------------------

// The decimal digits of |value|, most significant first, into digits (at
// most 10); returns their count. 0 gives the one digit "0"; the smallest
// integer gives 2147483648.
int decimal_magnitude(int32_t value, char digits[10]);

// ---- character tables --------------------------------------------------

extern const std::array<uint8_t, 256> lower_table;
extern const std::array<uint8_t, 256> upper_table;

enum char_class : uint16_t {
    CLASS_ALNUM = 1 << 0,
    CLASS_ALPHA = 1 << 1,
    CLASS_LOWER = 1 << 2,
    CLASS_UPPER = 1 << 3,
    CLASS_SYMBOL = 1 << 4,
    CLASS_DIGIT = 1 << 5,
    CLASS_OCTAL = 1 << 6,
    CLASS_BINARY = 1 << 7,
    CLASS_HEX = 1 << 8,
    CLASS_SPACE = 1 << 9
};

extern const std::array<uint16_t, 256> char_classes;

static inline bool char_in(uint8_t ch, uint16_t cls)
{
    return (char_classes[ch] & cls) != 0;
}

// ---- handlers -------------------------------------------------------------

// clang-format off
#define STRINGS_HANDLERS(X)                                                                         \
    X(asccode) X(char) X(atoi) X(btoi) X(calculate) X(isalnum) X(isalpha) X(isbindigit) X(isdigit)  \
    X(islower) X(isnumdigit) X(isoctdigit) X(isstralnum) X(isstralnumspace) X(isstralpha)            \
    X(isstrbindigit) X(isstrdigit) X(isstrlower) X(isspace) X(isstroctdigit) X(isstrhexdigit)        \
    X(issimb) X(isstrsimb) X(isstrspace) X(isstrupper) X(isupper) X(ishexdigit) X(itoa) X(itob)      \
    X(lower) X(upper)                                                                              \
    X(strcat) X(strcatnums) X(strcatrev) X(strchr) X(strchrcount) X(strcmp) X(strcpy) X(strcpyrev)  \
    X(strchrtochr) X(strchrstr) X(strneqchrs) X(strdel) X(strdelchr) X(strneqlen) X(strdup)         \
    X(strfmt) X(strlen) X(strlft) X(strltrm) X(strmid) X(strncat) X(strnchr) X(strncmp) X(strncpy)  \
    X(strnset) X(strnstr) X(strtokcount) X(strrht) X(strrtrm) X(strrev) X(strdupcount) X(strset)    \
    X(strneqspn) X(strstr) X(strtrm) X(strttrm) X(strunique) X(struniquechr) X(strxfmt)
// clang-format on

#define STRINGS_DECLARE_HANDLER(name) void script_##name(host_context* hc);
STRINGS_HANDLERS(STRINGS_DECLARE_HANDLER)
#undef STRINGS_DECLARE_HANDLER
