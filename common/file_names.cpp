// Name helpers: ASCII lowering and the extension test the loaders use to
// tell a file's kind from its name.
#include "file_layer.h"

#include <stddef.h>

enum { EXTENSION_ITEMS = 9, EXTENSION_CHARS = 6 };

static char lower_ascii(char c)
{
    return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
}

static int is_letter_or_digit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

void copy_lowercase(char* dst, const char* src)
{
    if (dst == nullptr || src == nullptr)
        return;
    while ((*dst++ = lower_ascii(*src++)) != '\0') {
    }
}

// 1 when needle (already lower case) occurs in text lowered.
static int contains_lowered(const char* text, const char* needle)
{
    for (; *text != '\0'; ++text) {
        size_t m = 0;
        while (needle[m] != '\0' && lower_ascii(text[m]) == needle[m])
            ++m;
        if (needle[m] == '\0')
            return 1;
    }
    return 0;
}

int32_t match_extension(const char* name, const char* list)
{
    if (name == nullptr || list == nullptr)
        return -1;
    // Each item is "." followed by up to six letters or digits. An item ends
    // at '|' or with its sixth character, and the character after that is
    // consumed either way; anything else in the list is dropped.
    char items[EXTENSION_ITEMS][EXTENSION_CHARS + 2];
    int count = 0;
    const char* p = list;
    while (*p != '\0' && count < EXTENSION_ITEMS) {
        char* item = items[count++];
        int k = 0;
        item[0] = '.';
        for (; *p != '\0' && *p != '|' && k < EXTENSION_CHARS; ++p) {
            if (is_letter_or_digit(*p))
                item[1 + k++] = lower_ascii(*p);
        }
        item[1 + k] = '\0';
        if (*p != '\0')
            ++p;
    }
    for (int n = 0; n < count; ++n) {
        if (contains_lowered(name, items[n]))
            return n;
    }
    return -1;
}
