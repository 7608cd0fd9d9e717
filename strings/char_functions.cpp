// Character and number conversions: asccode/chr, char/asc, atoi, btoi,
// itoa, itob, lower, upper, and the calculate entry point.
#include <string.h>

#include "calculate.h"
#include "strings_internal.h"

void script_asccode(host_context* hc)
{
    int32_t code = script_pop(hc);
    if (!is_char_code(code)) {
        script_push(hc, MIN_INT);
        return;
    }
    char c = (char)code;
    script_push(hc, write_temp_string(hc, &c, code == 0 ? 0 : 1));
}

void script_char(host_context* hc)
{
    int32_t value = script_pop(hc);
    if (is_char_code(value)) {
        script_push(hc, value);
        return;
    }
    const char* s = string_arg(hc, value);
    script_push(hc, s ? (uint8_t)s[0] : 0);
}

// The text of atoi and btoi. When there is none, pushes their answer:
// min_int for a code, 0 for an unreadable offset.
static const char* pop_number_text(host_context* hc)
{
    int32_t value = script_pop(hc);
    const char* s = string_arg(hc, value);
    if (!s)
        script_push(hc, is_char_code(value) ? MIN_INT : 0);
    return s;
}

void script_atoi(host_context* hc)
{
    const char* s = pop_number_text(hc);
    if (!s)
        return;
    uint32_t value = 0;
    bool negative = false;
    for (; *s; ++s) {
        if (*s >= '0' && *s <= '9') {
            value = value * 10u + (uint32_t)(*s - '0');
        } else if (*s == '-') {
            negative = true; // a minus anywhere, any number of times
        } else {
            script_push(hc, 0);
            return;
        }
    }
    script_push(hc, (int32_t)(negative ? 0u - value : value));
}

void script_btoi(host_context* hc)
{
    const char* s = pop_number_text(hc);
    if (!s)
        return;
    uint32_t value = 0;
    uint32_t weight = 1; // doubles to 0 past the 32nd position
    for (size_t i = strlen(s); i-- > 0; weight <<= 1) {
        if (s[i] == '1') {
            value += weight;
        } else if (s[i] != '0') {
            script_push(hc, 0);
            return;
        }
    }
    script_push(hc, (int32_t)value);
}

void script_itoa(host_context* hc)
{
    int32_t value = script_pop(hc);
    char text[11];
    int length = 0;
    if (value < 0)
        text[length++] = '-';
    length += decimal_magnitude(value, text + length);
    script_push(hc, write_temp_string(hc, text, (size_t)length));
}

void script_itob(host_context* hc)
{
    uint32_t bits = (uint32_t)script_pop(hc);
    char text[32];
    for (int i = 0; i < 32; ++i)
        text[i] = (bits >> (31 - i)) & 1u ? '1' : '0';
    script_push(hc, write_temp_string(hc, text, sizeof text));
}

// A code gives its table entry; a string is rewritten in place and keeps its
// offset. The bounded read guarantees every byte rewritten is script memory.
static void change_case(host_context* hc, const std::array<uint8_t, 256>& table)
{
    int32_t value = script_pop(hc);
    if (is_char_code(value)) {
        script_push(hc, table[value]);
        return;
    }
    uint32_t length;
    char* s = writable_string_arg(hc, value, &length);
    if (!s) {
        script_push(hc, MIN_INT);
        return;
    }
    for (uint32_t i = 0; i < length; ++i)
        s[i] = (char)table[(uint8_t)s[i]];
    script_push(hc, value);
}

void script_lower(host_context* hc)
{
    change_case(hc, lower_table);
}

void script_upper(host_context* hc)
{
    change_case(hc, upper_table);
}

void script_calculate(host_context* hc)
{
    const char* text = string_arg(hc, script_pop(hc));
    int32_t result = 0;
    if (!text || !calc_evaluate(text, &result))
        result = 0;
    script_push(hc, result);
}
