// Functions that set or extend a string variable: copies, appends and
// numbers written into it. Each checks dest's header, then the length of the
// result against its capacity, before it writes anything.
#include <algorithm>
#include <string.h>

#include "strings_internal.h"

// Writes count characters of src (reversed when asked) into dest at `at` and
// ends the text after them. src may overlap dest, as in strcat(s, s): its
// length was read before, and the move copies as if through a buffer.
static void put_text(dest_string* d, uint32_t at, const char* src, uint32_t count, bool reversed)
{
    memmove(d->text + at, src, count);
    if (reversed)
        std::reverse(d->text + at, d->text + at + count);
    dest_set_length(d, at + count);
}

// One copy or append: where it starts, how the source may be given, which
// length the check uses and how much of the source is written.
struct copy_rule {
    const char* error_name;
    bool append; // after dest's text, else from its start
    bool reversed;
    bool counted; // a third argument n limits the characters written
};

static void copy_into_dest(host_context* hc, const copy_rule& rule)
{
    int32_t args[3];
    dest_string d;
    if (!pop_dest(hc, rule.error_name, args, rule.counted ? 3 : 2, &d))
        return;
    // The counted forms take only strings (strncat a non-empty one); the
    // others also a code.
    char code_buf[2];
    const char* src = !rule.counted ? text_arg(hc, args[1], code_buf)
                      : rule.append ? nonempty_string_arg(hc, args[1])
                                    : string_arg(hc, args[1]);
    if (!src)
        return push_min_int(hc);
    uint32_t src_length = (uint32_t)strlen(src);
    // An appended code counts as one character, also the code 0.
    uint32_t checked = (rule.append && is_char_code(args[1])) ? 1u : src_length;
    uint32_t at = rule.append ? d.length : 0u;
    if (!dest_fits(hc, rule.error_name, args[0], &d, (int64_t)at + checked))
        return;
    uint32_t count = rule.counted ? count_or_all(args[2], src_length) : src_length;
    put_text(&d, at, src, count, rule.reversed);
    script_push(hc, args[0]);
}

void script_strcpy(host_context* hc)
{
    copy_into_dest(hc, {"STRCPY", false, false, false});
}
void script_strcpyrev(host_context* hc)
{
    copy_into_dest(hc, {"STRCPYR", false, true, false});
}
void script_strncpy(host_context* hc)
{
    copy_into_dest(hc, {"STRNCPY", false, false, true});
}
void script_strcat(host_context* hc)
{
    copy_into_dest(hc, {"STRCAT", true, false, false});
}
void script_strcatrev(host_context* hc)
{
    copy_into_dest(hc, {"STRCATR", true, true, false});
}
void script_strncat(host_context* hc)
{
    copy_into_dest(hc, {"STRNCAT", true, false, true});
}

// A minus when either signed value asks for it, then the digits of |a| and
// of |b|. A value 0 writes its digit "0".
void script_strcatnums(host_context* hc)
{
    int32_t args[5];
    dest_string d;
    if (!pop_dest(hc, "STRCATN", args, 5, &d))
        return;
    int32_t a = args[1], b = args[2];
    char text[21];
    uint32_t length = 0;
    if ((a < 0 && args[3] != 0) || (b < 0 && args[4] != 0))
        text[length++] = '-';
    length += (uint32_t)decimal_magnitude(a, text + length);
    length += (uint32_t)decimal_magnitude(b, text + length);
    if (!dest_fits(hc, "STRCATN", args[0], &d, length))
        return;
    put_text(&d, 0, text, length, false);
    script_push(hc, args[0]);
}

// x in decimal padded with the fill character to width: before the number
// when align is above 0, after it otherwise.
void script_strxfmt(host_context* hc)
{
    int32_t args[5];
    dest_string d;
    uint8_t fill;
    if (!pop_dest_char(hc, "STRXFMT", args, 5, &d, &fill))
        return;
    int32_t width = args[2], x = args[3];
    char number[11];
    uint32_t number_length = 0;
    if (x < 0)
        number[number_length++] = '-';
    number_length += (uint32_t)decimal_magnitude(x, number + number_length);
    // The check counts the width and the whole number together; a negative
    // width must not shrink it below the number itself.
    int64_t checked = (width > 0 ? (int64_t)width : 0) + number_length;
    if (!dest_fits(hc, "STRXFMT", args[0], &d, checked))
        return;
    uint32_t fill_count = width > (int32_t)number_length ? (uint32_t)width - number_length : 0u;
    uint32_t number_at = args[4] > 0 ? fill_count : 0u;
    memset(d.text + (number_at == 0 ? number_length : 0u), fill, fill_count);
    memcpy(d.text + number_at, number, number_length);
    dest_set_length(&d, fill_count + number_length);
    script_push(hc, args[0]);
}
