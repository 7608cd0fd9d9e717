// Reading the strings module's arguments and checking its destinations.
// Every text comes through the bounded string read, so a bad offset or a
// string without its NUL is refused before any byte is looked at.
#include <string.h>

#include "strings_internal.h"

const char* string_arg(host_context* hc, int32_t value)
{
    if (is_char_code(value))
        return nullptr;
    char unused[2];
    return script_string(hc, value, 0, unused);
}

const char* text_arg(host_context* hc, int32_t value, char code_buf[2])
{
    return script_string(hc, value, 1, code_buf);
}

const char* nonempty_string_arg(host_context* hc, int32_t value)
{
    const char* s = string_arg(hc, value);
    return (s && s[0]) ? s : nullptr;
}

char* writable_string_arg(host_context* hc, int32_t value, uint32_t* length)
{
    const char* s = string_arg(hc, value);
    if (!s)
        return nullptr;
    *length = (uint32_t)strlen(s);
    return (char*)script_bytes(hc, value, (int64_t)*length + 1);
}

const char* pop_nonempty_string(host_context* hc)
{
    const char* s = nonempty_string_arg(hc, script_pop(hc));
    if (!s)
        push_min_int(hc);
    return s;
}

bool pop_strings(host_context* hc, int32_t* args, int count, const char** texts, int strings, bool nonempty)
{
    script_pop_args(hc, args, count);
    for (int i = 0; i < strings; ++i) {
        texts[i] = nonempty ? nonempty_string_arg(hc, args[i]) : string_arg(hc, args[i]);
        if (!texts[i]) {
            push_min_int(hc);
            return false;
        }
    }
    return true;
}

bool pop_string_char(host_context* hc, int32_t* args, int count, bool nonempty, const char** s, uint8_t* ch)
{
    if (!pop_strings(hc, args, count, s, 1, nonempty))
        return false;
    if (nonempty ? nonempty_char_arg(hc, args[1], ch) : char_arg(hc, args[1], ch))
        return true;
    push_min_int(hc);
    return false;
}

bool char_arg(host_context* hc, int32_t value, uint8_t* ch)
{
    char code_buf[2];
    const char* s = text_arg(hc, value, code_buf);
    if (!s)
        return false;
    // A code's one-character string holds the code itself, also for 0.
    *ch = is_char_code(value) ? (uint8_t)value : (uint8_t)s[0];
    return true;
}

bool nonempty_char_arg(host_context* hc, int32_t value, uint8_t* ch)
{
    if (is_char_code(value)) {
        *ch = (uint8_t)value;
        return true;
    }
    const char* s = nonempty_string_arg(hc, value);
    if (!s)
        return false;
    *ch = (uint8_t)s[0];
    return true;
}

bool open_dest(host_context* hc, const char* error_name, int32_t dest, dest_string* out)
{
    string_variable var;
    int32_t code = script_string_variable(hc, dest, &var);
    if (code != 0) {
        script_fail(hc, code, error_name, 1, dest);
        return false;
    }
    // The capacity counts the NUL's byte too (it is clamped to the memory
    // that follows dest), so the text itself holds one less.
    out->text = var.text;
    out->max_length = var.capacity > 0 ? var.capacity - 1 : 0;
    // A text that lost its NUL counts as cut at the variable's end.
    out->length = (uint32_t)strnlen(var.text, out->max_length);
    return true;
}

bool pop_dest(host_context* hc, const char* error_name, int32_t* args, int count, dest_string* d)
{
    script_pop_args(hc, args, count);
    return open_dest(hc, error_name, args[0], d);
}

bool pop_dest_char(host_context* hc, const char* error_name, int32_t* args, int count, dest_string* d, uint8_t* ch)
{
    if (!pop_dest(hc, error_name, args, count, d))
        return false;
    if (char_arg(hc, args[1], ch))
        return true;
    push_min_int(hc);
    return false;
}

bool dest_fits(host_context* hc, const char* error_name, int32_t dest, const dest_string* d, int64_t new_length)
{
    if (new_length <= (int64_t)d->max_length)
        return true;
    script_fail(hc, ERR_STRING_TOO_LONG, error_name, 1, dest);
    return false;
}

int decimal_magnitude(int32_t value, char digits[10])
{
    uint32_t magnitude = value < 0 ? 0u - (uint32_t)value : (uint32_t)value;
    char reversed[10];
    int count = 0;
    do {
        reversed[count++] = (char)('0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0);
    for (int i = 0; i < count; ++i)
        digits[i] = reversed[count - 1 - i];
    return count;
}
