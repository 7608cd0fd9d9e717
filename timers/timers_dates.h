// Local time and date as text, in the date-picture letters of the patterns
// below, with English names whatever the process locale.
#pragma once

#include <stddef.h>
#include <time.h>

// Formats tm by picture into out (at most room characters, then a NUL; out
// holds room + 1 bytes) and returns the length written. Letters: d, dd day;
// ddd, dddd weekday name; M, MM month; MMM, MMMM month name; yy, yyyy year;
// h, hh hour (always 24-hour); m, mm minutes; s, ss seconds. Text between
// single quotes, and any other character, is copied as it stands.
size_t format_picture(const char* picture, const struct tm* tm, char* out, size_t room);
