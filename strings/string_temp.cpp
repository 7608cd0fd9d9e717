// Functions that build a new string in the temporary ring. A result longer
// than a ring slot is cut to the slot.
#include <string.h>

#include "strings_internal.h"

// A result being built; characters past a slot's room are dropped.
struct temp_builder {
    char text[TEMP_STRING_SLOT_BYTES];
    uint32_t length = 0;

    void add(char c)
    {
        if (length < TEMP_TEXT_MAX)
            text[length++] = c;
    }
};

// Writes a result to the ring (cut to a slot) and pushes its offset. The
// ring writer moves rather than copies, so the text may lie in the slot it
// overwrites.
static void push_temp(host_context* hc, const char* text, uint32_t length)
{
    script_push(hc, write_temp_string(hc, text, length));
}

// The first of count popped arguments as a string (non-empty when asked);
// null after pushing min_int.
static const char* pop_string_first(host_context* hc, int32_t* args, int count, bool nonempty)
{
    const char* s;
    return pop_strings(hc, args, count, &s, 1, nonempty) ? s : nullptr;
}

void script_strlft(host_context* hc)
{
    int32_t args[2];
    if (const char* s = pop_string_first(hc, args, 2, false)) {
        uint32_t length = (uint32_t)strlen(s);
        push_temp(hc, s, count_or_all(args[1], length));
    }
}

void script_strrht(host_context* hc)
{
    int32_t args[2];
    if (const char* s = pop_string_first(hc, args, 2, false)) {
        uint32_t length = (uint32_t)strlen(s);
        uint32_t n = count_or_all(args[1], length);
        push_temp(hc, s + (length - n), n);
    }
}

// 1-based start (0 or less counts as 1); a start past the end gives "".
void script_strmid(host_context* hc)
{
    int32_t args[3];
    if (const char* s = pop_string_first(hc, args, 3, false)) {
        uint32_t length = (uint32_t)strlen(s);
        uint32_t begin = args[1] <= 1 ? 0u : (uint32_t)args[1] - 1u;
        if (begin > length)
            begin = length;
        uint32_t n = count_or_all(args[2], length - begin);
        push_temp(hc, s + begin, n);
    }
}

// The text between `leading` and `trailing` runs of spaces removed.
static void push_trimmed(host_context* hc, const char* s, bool leading, bool trailing)
{
    uint32_t begin = 0;
    uint32_t end = (uint32_t)strlen(s);
    while (leading && begin < end && s[begin] == ' ')
        ++begin;
    while (trailing && end > begin && s[end - 1] == ' ')
        --end;
    push_temp(hc, s + begin, end - begin);
}

// Trimming a popped string (non-empty when asked) at either end.
static void trim_handler(host_context* hc, bool nonempty, bool leading, bool trailing)
{
    int32_t arg;
    if (const char* s = pop_string_first(hc, &arg, 1, nonempty))
        push_trimmed(hc, s, leading, trailing);
}

void script_strltrm(host_context* hc)
{
    trim_handler(hc, false, true, false);
}

void script_strrtrm(host_context* hc)
{
    trim_handler(hc, false, false, true);
}

void script_strtrm(host_context* hc)
{
    trim_handler(hc, true, true, true);
}

void script_strttrm(host_context* hc)
{
    if (const char* s = pop_nonempty_string(hc)) {
        temp_builder b;
        for (; *s && b.length < TEMP_TEXT_MAX; ++s)
            if (*s != ' ')
                b.add(*s);
        push_temp(hc, b.text, b.length);
    }
}

void script_strunique(host_context* hc)
{
    if (const char* s = pop_nonempty_string(hc)) {
        bool seen[256] = {};
        temp_builder b;
        for (; *s; ++s) {
            uint8_t c = (uint8_t)*s;
            if (!seen[c])
                b.add((char)c);
            seen[c] = true;
        }
        push_temp(hc, b.text, b.length);
    }
}

void script_struniquechr(host_context* hc)
{
    int32_t args[2];
    const char* s;
    uint8_t ch;
    if (!pop_string_char(hc, args, 2, true, &s, &ch))
        return;
    temp_builder b;
    bool seen = false;
    for (; *s && b.length < TEMP_TEXT_MAX; ++s) {
        bool match = (uint8_t)*s == ch;
        if (!match || !seen)
            b.add(*s);
        seen = seen || match;
    }
    push_temp(hc, b.text, b.length);
}

// n of 0 or less means 256 copies.
static uint32_t repeat_count(int32_t n)
{
    return n <= 0 ? 256u : (uint32_t)n;
}

void script_strdup(host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    uint8_t ch;
    if (!char_arg(hc, args[0], &ch))
        return push_min_int(hc);
    temp_builder b;
    uint32_t count = ch ? repeat_count(args[1]) : 0u;
    for (uint32_t i = 0; i < count && b.length < TEMP_TEXT_MAX; ++i)
        b.add((char)ch);
    push_temp(hc, b.text, b.length);
}

// s repeated, cut off after 256 characters in all.
void script_strdupcount(host_context* hc)
{
    int32_t args[2];
    const char* s = pop_string_first(hc, args, 2, true);
    if (!s)
        return;
    uint64_t length = strlen(s);
    uint64_t total = length * repeat_count(args[1]);
    if (total > 256)
        total = 256;
    temp_builder b;
    for (uint32_t i = 0; i < total; ++i)
        b.add(s[i % length]);
    push_temp(hc, b.text, b.length);
}

// The "#" marks, from the right, take the digits of |x| from the least
// significant, then "-" for a negative x, then "0". Only the part of the
// pattern that fits a slot is built.
void script_strfmt(host_context* hc)
{
    int32_t args[2];
    const char* pattern = pop_string_first(hc, args, 2, false);
    if (!pattern)
        return;
    int32_t x = args[1];
    char digits[10];
    int digit_count = decimal_magnitude(x, digits);
    if (x == 0)
        digit_count = 0; // leftover marks give the same "0"
    uint32_t length = (uint32_t)strlen(pattern);
    uint32_t kept = length < TEMP_TEXT_MAX ? length : TEMP_TEXT_MAX;
    temp_builder b;
    memcpy(b.text, pattern, kept);
    b.length = kept;
    uint32_t mark = 0; // how many "#" seen from the right
    for (uint32_t i = length; i-- > 0;) {
        if (pattern[i] != '#')
            continue;
        char c = '0';
        if (mark < (uint32_t)digit_count)
            c = digits[digit_count - 1 - mark];
        else if (mark == (uint32_t)digit_count && x < 0)
            c = '-';
        ++mark;
        if (i < kept)
            b.text[i] = c;
    }
    push_temp(hc, b.text, b.length);
}
