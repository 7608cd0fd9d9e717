// The strings module registers functions only: 74 names on 70 handlers, in
// the order scripts expect, each with flag 0 and one "0" per parameter. It
// keeps no state between calls except the evaluator's working storage.
#include "strings_internal.h"
#include "trv/registration_tables.h"

namespace {

struct string_function {
    const char* name;
    int32_t param_count;
    script_handler handler;
};

constexpr string_function string_functions[] = {
    {"asccode", 1, handle_asccode},
    {"chr", 1, handle_asccode},
    {"atoi", 1, handle_atoi},
    {"btoi", 1, handle_btoi},
    {"calculate", 1, handle_calculate},
    {"char", 1, handle_char},
    {"asc", 1, handle_char},
    {"isalnum", 1, handle_isalnum},
    {"isalpha", 1, handle_isalpha},
    {"isbindigit", 1, handle_isbindigit},
    {"isdigit", 1, handle_isdigit},
    {"islower", 1, handle_islower},
    {"isnumdigit", 1, handle_isnumdigit},
    {"isoctdigit", 1, handle_isoctdigit},
    {"isstralnum", 1, handle_isstralnum},
    {"isstralnumspace", 1, handle_isstralnumspace},
    {"isstralpha", 1, handle_isstralpha},
    {"isstrbindigit", 1, handle_isstrbindigit},
    {"isstrdigit", 1, handle_isstrdigit},
    {"isstrlower", 1, handle_isstrlower},
    {"isspace", 1, handle_isspace},
    {"isstroctdigit", 1, handle_isstroctdigit},
    {"isstrhexdigit", 1, handle_isstrhexdigit},
    {"issimb", 1, handle_issimb},
    {"isstrsimb", 1, handle_isstrsimb},
    {"isstrspace", 1, handle_isstrspace},
    {"isstrupper", 1, handle_isstrupper},
    {"isupper", 1, handle_isupper},
    {"ishexdigit", 1, handle_ishexdigit},
    {"ishexlower", 1, handle_isstrlower},
    {"ishexupper", 1, handle_isstrupper},
    {"itoa", 1, handle_itoa},
    {"itob", 1, handle_itob},
    {"lower", 1, handle_lower},
    {"strcat", 2, handle_strcat},
    {"strcatnums", 5, handle_strcatnums},
    {"strcatrev", 2, handle_strcatrev},
    {"strchr", 2, handle_strchr},
    {"strchrcount", 2, handle_strchrcount},
    {"strcmp", 2, handle_strcmp},
    {"strcpy", 2, handle_strcpy},
    {"strcpyrev", 2, handle_strcpyrev},
    {"strchrtochr", 3, handle_strchrtochr},
    {"strchrstr", 3, handle_strchrstr},
    {"strneqchrs", 2, handle_strneqchrs},
    {"strdel", 3, handle_strdel},
    {"strdelchr", 2, handle_strdelchr},
    {"strneqlen", 2, handle_strneqlen},
    {"strdup", 2, handle_strdup},
    {"strfmt", 2, handle_strfmt},
    {"strlen", 1, handle_strlen},
    {"strlft", 2, handle_strlft},
    {"strltrm", 1, handle_strltrm},
    {"strmid", 3, handle_strmid},
    {"strncat", 3, handle_strncat},
    {"strnchr", 3, handle_strnchr},
    {"strncmp", 3, handle_strncmp},
    {"strncpy", 3, handle_strncpy},
    {"strnset", 3, handle_strnset},
    {"strnstr", 3, handle_strnstr},
    {"strtokcount", 1, handle_strtokcount},
    {"strrht", 2, handle_strrht},
    {"strrtrm", 1, handle_strrtrm},
    {"strrev", 1, handle_strrev},
    {"strdupcount", 2, handle_strdupcount},
    {"strset", 2, handle_strset},
    {"strneqspn", 2, handle_strneqspn},
    {"strstr", 2, handle_strstr},
    {"strtrm", 1, handle_strtrm},
    {"strttrm", 1, handle_strttrm},
    {"strunique", 1, handle_strunique},
    {"struniquechr", 2, handle_struniquechr},
    {"strxfmt", 5, handle_strxfmt},
    {"upper", 1, handle_upper},
};

static_assert(sizeof string_functions / sizeof string_functions[0] == 74);

}  // namespace

TRV_EXPORT int32_t MainLibraryExports(const registration_row* row)
{
    for (const string_function& f : string_functions)
        row->function(f.name, integer_signature(f.param_count), f.param_count, 0, f.handler);
    return 1;
}
