/*
 * Expands a date picture into text from a struct tm, using English names and cutting the output at
 * the caller's room. format_picture walks the picture: it copies quoted text and other characters,
 * and hands each run of one repeated letter to append_field, which writes a number or a name.
 * Every write goes through append_text, which stops once room characters are written.
 */
#include "timers_dates.h"

#include <stdio.h>
#include <string.h>

static const char* const weekday_names[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
static const char* const month_names[12] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};

// Appends to a bounded output; what does not fit is cut.
struct picture_output {
    char* text;
    // Characters that may be written, not counting the NUL that format_picture adds.
    size_t room;
    size_t length;
};

static void append_text(picture_output* out, const char* text, size_t length)
{
    for (size_t i = 0; i < length && out->length < out->room; ++i)
        out->text[out->length++] = text[i];
}

static void append_number(picture_output* out, int value, int width)
{
    char digits[16];
    // Zero-padded to width, e.g. minute 7 at width 2 gives "07"; a wider value is written in full.
    int n = snprintf(digits, sizeof digits, "%0*d", width, value);
    append_text(out, digits, (size_t)n);
}

// A name in full, or its first three letters (the English abbreviations).
static void append_name(picture_output* out, const char* name, bool full)
{
    // An abbreviation is the first three letters, e.g. "Wednesday" gives "Wed".
    append_text(out, name, full ? strlen(name) : 3);
}

// One run of a picture letter, count letters long.
static void append_field(picture_output* out, char letter, size_t count, const struct tm* tm)
{
    // A run of 2 or more pads numbers to two digits. For d and M, 3 gives an abbreviation and 4 or
    // more a full name; for y, 3 or more gives the four-digit year.
    int width = count >= 2 ? 2 : 1;
    switch (letter) {
    case 'd':
        if (count <= 2)
            append_number(out, tm->tm_mday, width);
        else
            append_name(out, weekday_names[tm->tm_wday % 7], count >= 4);
        break;
    case 'M':
        if (count <= 2)
            append_number(out, tm->tm_mon + 1, width);
        else
            append_name(out, month_names[tm->tm_mon % 12], count >= 4);
        break;
    case 'y':
        if (count <= 2)
            append_number(out, (tm->tm_year + 1900) % 100, width);
        else
            append_number(out, tm->tm_year + 1900, 4);
        break;
    case 'h':
    // h and H both give the 24-hour hour.
    case 'H': append_number(out, tm->tm_hour, width); break;
    case 'm': append_number(out, tm->tm_min, width); break;
    case 's': append_number(out, tm->tm_sec, width); break;
    }
}

static bool is_picture_letter(char c)
{
    return strchr("dMyhHms", c) != nullptr;
}

size_t format_picture(const char* picture, const struct tm* tm, char* out, size_t room)
{
    picture_output o = {out, room, 0};
    const char* p = picture;
    while (*p != '\0') {
        if (*p == '\'') {
            const char* close = strchr(p + 1, '\'');
            // An unclosed quote copies the rest of the picture; two adjacent quotes copy nothing.
            size_t length = close ? (size_t)(close - p - 1) : strlen(p + 1);
            append_text(&o, p + 1, length);
            p += length + 1 + (close ? 1 : 0);
        } else if (is_picture_letter(*p)) {
            size_t count = 1;
            // Counts the run, e.g. "ddd dd" gives a run of 3, then a space copied as it stands,
            // then a run of 2.
            while (p[count] == *p)
                ++count;
            append_field(&o, *p, count, tm);
            p += count;
        } else {
            append_text(&o, p, 1);
            ++p;
        }
    }
    // length is at most room, so out needs room + 1 bytes.
    out[o.length] = '\0';
    return o.length;
}
