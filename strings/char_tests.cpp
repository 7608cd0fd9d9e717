// Character-class tests on one character and on whole strings.
#include "strings_internal.h"

// A code is the character itself, a string gives its first character; the
// empty string gives empty_result and an unreadable one min_int.
static void single_char_test(host_context* hc, uint16_t cls, int32_t empty_result = MIN_INT)
{
    int32_t value = script_pop(hc);
    uint8_t ch = (uint8_t)value;
    if (!is_char_code(value)) {
        const char* s = string_arg(hc, value);
        if (!s || !s[0]) {
            script_push(hc, s ? empty_result : MIN_INT);
            return;
        }
        ch = (uint8_t)s[0];
    }
    script_push(hc, char_in(ch, cls) ? 1 : 0);
}

void script_isalnum(host_context* hc)
{
    single_char_test(hc, CLASS_ALNUM);
}
void script_isalpha(host_context* hc)
{
    single_char_test(hc, CLASS_ALPHA);
}
void script_isbindigit(host_context* hc)
{
    single_char_test(hc, CLASS_BINARY);
}
void script_isdigit(host_context* hc)
{
    single_char_test(hc, CLASS_DIGIT);
}
void script_islower(host_context* hc)
{
    single_char_test(hc, CLASS_LOWER);
}
void script_isoctdigit(host_context* hc)
{
    single_char_test(hc, CLASS_OCTAL);
}
void script_isupper(host_context* hc)
{
    single_char_test(hc, CLASS_UPPER);
}
void script_issimb(host_context* hc)
{
    single_char_test(hc, CLASS_SYMBOL);
}
void script_isspace(host_context* hc)
{
    single_char_test(hc, CLASS_SPACE, -1);
}

// The argument value itself, not a text: only the codes of 0 to 9 pass.
void script_isnumdigit(host_context* hc)
{
    int32_t value = script_pop(hc);
    script_push(hc, (value >= '0' && value <= '9') ? 1 : 0);
}

void script_ishexdigit(host_context* hc)
{
    const char* s = nonempty_string_arg(hc, script_pop(hc));
    script_push(hc, s ? (char_in((uint8_t)s[0], CLASS_HEX) ? 1 : 0) : MIN_INT);
}

enum string_rule { EVERY_CHAR, SOME_CHAR, NO_CHAR };

// Walks a non-empty string until its first deciding character.
static void whole_string_test(host_context* hc, uint16_t cls, string_rule rule)
{
    const char* s = pop_nonempty_string(hc);
    if (!s)
        return;
    // EVERY stops at a character outside the class, SOME and NONE at one in it.
    bool stop_when_in = rule != EVERY_CHAR;
    bool stopped = false;
    for (; *s && !stopped; ++s)
        stopped = char_in((uint8_t)*s, cls) == stop_when_in;
    bool result = rule == SOME_CHAR ? stopped : !stopped;
    script_push(hc, result ? 1 : 0);
}

void script_isstralnum(host_context* hc)
{
    whole_string_test(hc, CLASS_ALNUM, EVERY_CHAR);
}
void script_isstralnumspace(host_context* hc)
{
    whole_string_test(hc, CLASS_ALNUM | CLASS_SPACE, EVERY_CHAR);
}
void script_isstralpha(host_context* hc)
{
    whole_string_test(hc, CLASS_ALPHA, EVERY_CHAR);
}
void script_isstrbindigit(host_context* hc)
{
    whole_string_test(hc, CLASS_BINARY, EVERY_CHAR);
}
void script_isstroctdigit(host_context* hc)
{
    whole_string_test(hc, CLASS_OCTAL, EVERY_CHAR);
}
void script_isstrhexdigit(host_context* hc)
{
    whole_string_test(hc, CLASS_HEX, EVERY_CHAR);
}
void script_isstrlower(host_context* hc)
{
    whole_string_test(hc, CLASS_UPPER, NO_CHAR);
}
void script_isstrupper(host_context* hc)
{
    whole_string_test(hc, CLASS_LOWER, NO_CHAR);
}
void script_isstrsimb(host_context* hc)
{
    whole_string_test(hc, CLASS_SYMBOL, SOME_CHAR);
}
void script_isstrspace(host_context* hc)
{
    whole_string_test(hc, CLASS_SPACE, SOME_CHAR);
}

// Digits and points, not starting with a point, nothing after a second point.
void script_isstrdigit(host_context* hc)
{
    const char* s = pop_nonempty_string(hc);
    if (!s)
        return;
    int result = s[0] != '.';
    int points = 0;
    for (; result && *s; ++s) {
        if (points == 2 || (*s != '.' && !char_in((uint8_t)*s, CLASS_DIGIT)))
            result = 0;
        else if (*s == '.')
            ++points;
    }
    script_push(hc, result);
}
