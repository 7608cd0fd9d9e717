// Measuring, comparing and searching strings. Nothing here writes memory.
#include <string.h>

#include "strings_internal.h"

// Pops two code-or-string arguments.
static bool pop_two_texts(host_context* hc, const char** a, const char** b, char buf_a[2], char buf_b[2])
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    *a = text_arg(hc, args[0], buf_a);
    *b = text_arg(hc, args[1], buf_b);
    if (*a && *b)
        return true;
    script_push(hc, MIN_INT);
    return false;
}

// -1, 0 or 1 by unsigned bytes over at most limit characters (all when
// limit is negative).
static int32_t compare_bytes(const char* a, const char* b, int64_t limit)
{
    for (int64_t i = 0; limit < 0 || i < limit; ++i) {
        uint8_t ca = (uint8_t)a[i];
        uint8_t cb = (uint8_t)b[i];
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            break;
    }
    return 0;
}

// The index of p in s, or -1 for null or for the end of s.
static int32_t index_or_none(const char* s, const char* p)
{
    return (p && *p) ? (int32_t)(p - s) : -1;
}

void script_strlen(host_context* hc)
{
    const char* s = string_arg(hc, script_pop(hc));
    script_push(hc, s ? (int32_t)strlen(s) : MIN_INT);
}

void script_strcmp(host_context* hc)
{
    char buf_a[2], buf_b[2];
    const char *a, *b;
    if (pop_two_texts(hc, &a, &b, buf_a, buf_b))
        script_push(hc, compare_bytes(a, b, -1));
}

// Compares n + 1 characters, the whole strings when n is out of range.
void script_strncmp(host_context* hc)
{
    int32_t args[3];
    const char* s[2];
    if (!pop_strings(hc, args, 3, s, 2, true))
        return;
    int32_t n = args[2];
    bool whole = n < 0 || (uint32_t)n > strlen(s[0]);
    script_push(hc, compare_bytes(s[0], s[1], whole ? -1 : (int64_t)n + 1));
}

void script_strneqlen(host_context* hc)
{
    char buf_a[2], buf_b[2];
    const char *a, *b;
    if (pop_two_texts(hc, &a, &b, buf_a, buf_b))
        script_push(hc, (int32_t)((int64_t)strlen(a) - (int64_t)strlen(b)));
}

// Differing positions within the shorter length, plus the length difference.
void script_strneqchrs(host_context* hc)
{
    int32_t args[2];
    const char* s[2];
    if (!pop_strings(hc, args, 2, s, 2, false))
        return;
    int32_t count = 0;
    size_t i = 0;
    for (; s[0][i] && s[1][i]; ++i)
        count += s[0][i] != s[1][i];
    count += (int32_t)(strlen(s[0] + i) + strlen(s[1] + i));
    script_push(hc, count);
}

void script_strchr(host_context* hc)
{
    int32_t args[2];
    const char* s[2];
    if (pop_strings(hc, args, 2, s, 2, false))
        script_push(hc, index_or_none(s[0], s[0] + strcspn(s[0], s[1])));
}

void script_strneqspn(host_context* hc)
{
    int32_t args[2];
    const char* s[2];
    if (pop_strings(hc, args, 2, s, 2, true))
        script_push(hc, index_or_none(s[0], s[0] + strspn(s[0], s[1])));
}

void script_strchrcount(host_context* hc)
{
    int32_t args[2];
    const char* s;
    uint8_t ch;
    if (!pop_string_char(hc, args, 2, true, &s, &ch))
        return;
    int32_t count = 0;
    for (; *s; ++s)
        count += (uint8_t)*s == ch;
    script_push(hc, count);
}

void script_strnchr(host_context* hc)
{
    int32_t args[3];
    const char* s;
    uint8_t ch;
    if (!pop_string_char(hc, args, 3, false, &s, &ch))
        return;
    uint32_t limit = count_or_all(args[2], (uint32_t)strlen(s));
    const char* p = ch ? (const char*)memchr(s, ch, limit) : nullptr;
    script_push(hc, index_or_none(s, p));
}

// The first occurrence of t in s that begins before position limit; -1 when
// none, or when s or t is empty (code 0 stands for the empty string).
static int32_t find_text(const char* s, const char* t, uint32_t limit)
{
    if (!s[0] || !t[0])
        return -1;
    int32_t at = index_or_none(s, strstr(s, t));
    return (at >= 0 && (uint32_t)at < limit) ? at : -1;
}

void script_strstr(host_context* hc)
{
    int32_t args[2];
    const char* s;
    if (!pop_strings(hc, args, 2, &s, 1, false))
        return;
    char buf[2];
    const char* t = text_arg(hc, args[1], buf);
    script_push(hc, t ? find_text(s, t, UINT32_MAX) : MIN_INT);
}

void script_strnstr(host_context* hc)
{
    int32_t args[3];
    const char* s[2];
    if (pop_strings(hc, args, 3, s, 2, false))
        script_push(hc, find_text(s[0], s[1], count_or_all(args[2], (uint32_t)strlen(s[0]))));
}

// Words are runs of non-space characters.
void script_strtokcount(host_context* hc)
{
    const char* s = pop_nonempty_string(hc);
    if (!s)
        return;
    int32_t words = s[0] != ' ';
    for (; *s; ++s)
        words += s[0] == ' ' && s[1] != ' ' && s[1] != 0;
    script_push(hc, words);
}
