// Functions that change a string's characters where they stand: replace,
// set, delete, pad and reverse. All work inside the string's own room, so a
// text of any length is handled without a side buffer.
#include <algorithm>
#include <string.h>

#include "strings_internal.h"

void script_strchrtochr(host_context* hc)
{
    int32_t args[3];
    dest_string d;
    uint8_t from, to;
    if (!pop_dest_char(hc, "STRCTC", args, 3, &d, &from))
        return;
    if (!char_arg(hc, args[2], &to))
        return push_min_int(hc);
    // A NUL `to` ends the text at the first replacement.
    for (uint32_t i = 0; from != 0 && i < d.length; ++i)
        if ((uint8_t)d.text[i] == from)
            d.text[i] = (char)to;
    script_push(hc, args[0]);
}

// Where pattern holds ch, dest receives ch; the result counts those places.
void script_strchrstr(host_context* hc)
{
    int32_t args[3];
    dest_string d;
    if (!pop_dest(hc, "STRCSTR", args, 3, &d))
        return;
    const char* pattern = string_arg(hc, args[1]);
    uint8_t ch;
    if (!pattern || !char_arg(hc, args[2], &ch))
        return push_min_int(hc);
    int32_t count = 0;
    for (uint32_t i = 0; ch != 0 && i < d.length && pattern[i] != 0; ++i) {
        if ((uint8_t)pattern[i] == ch) {
            d.text[i] = (char)ch;
            ++count;
        }
    }
    script_push(hc, count);
}

void script_strnset(host_context* hc)
{
    int32_t args[3];
    dest_string d;
    uint8_t ch;
    if (!pop_dest_char(hc, "STRNSET", args, 3, &d, &ch))
        return;
    memset(d.text, ch, count_or_all(args[2], d.length));
    script_push(hc, 1);
}

// Fills the whole capacity and ends it.
void script_strset(host_context* hc)
{
    int32_t args[2];
    dest_string d;
    uint8_t ch;
    if (!pop_dest_char(hc, "STRSET", args, 2, &d, &ch))
        return;
    memset(d.text, ch, d.max_length);
    dest_set_length(&d, d.max_length);
    script_push(hc, 1);
}

// back > 0 cuts from the end, back < 0 pads the end with spaces; then
// front > 0 cuts from the start and front < 0 pads the start. The result is
// computed as one move plus the padding, so the padding never needs room
// beyond what the final text takes.
void script_strdel(host_context* hc)
{
    int32_t args[3];
    script_pop_args(hc, args, 3);
    int32_t front = args[1], back = args[2];
    if (front == 0 && back == 0)
        return push_min_int(hc);
    dest_string d;
    if (!open_dest(hc, "STRDEL", args[0], &d))
        return;
    int64_t length = d.length;
    if (!dest_fits(hc, "STRDEL", args[0], &d, length - front - back))
        return;
    if (front >= length || back >= length) {
        dest_set_length(&d, 0);
        script_push(hc, 0);
        return;
    }
    uint32_t keep_begin = front > 0 ? (uint32_t)front : 0u;
    uint32_t keep_end = back > 0 ? d.length - (uint32_t)back : d.length;
    uint32_t body = keep_end > keep_begin ? keep_end - keep_begin : 0u;
    uint32_t lead = front < 0 ? 0u - (uint32_t)front : 0u;
    uint32_t trail = back < 0 ? 0u - (uint32_t)back : 0u;
    memmove(d.text + lead, d.text + keep_begin, body);
    memset(d.text, ' ', lead);
    memset(d.text + lead + body, ' ', trail);
    dest_set_length(&d, lead + body + trail);
    script_push(hc, 1);
}

// Removes every character of the set (or the one code); the result counts
// them. The set is read into a table first, since it may be dest itself.
void script_strdelchr(host_context* hc)
{
    int32_t args[2];
    dest_string d;
    if (!pop_dest(hc, "STRDELC", args, 2, &d))
        return;
    bool in_set[256] = {};
    if (is_char_code(args[1])) {
        in_set[args[1]] = true;
    } else {
        const char* set = nonempty_string_arg(hc, args[1]);
        if (!set)
            return push_min_int(hc);
        for (; *set; ++set)
            in_set[(uint8_t)*set] = true;
    }
    in_set[0] = false;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < d.length; ++i)
        if (!in_set[(uint8_t)d.text[i]])
            d.text[kept++] = d.text[i];
    int32_t removed = (int32_t)(d.length - kept);
    dest_set_length(&d, kept);
    script_push(hc, removed);
}

// Reverses a string in place; no header is needed.
void script_strrev(host_context* hc)
{
    int32_t value = script_pop(hc);
    uint32_t length;
    char* s = writable_string_arg(hc, value, &length);
    if (!s || length == 0)
        return push_min_int(hc);
    std::reverse(s, s + length);
    script_push(hc, value);
}
