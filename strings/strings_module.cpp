// The strings module registers functions only: 74 names on 70 handlers, in
// the order scripts expect, each with flag 0 and one "0" per parameter. It
// keeps no state between calls except the evaluator's working storage.
#include "strings_internal.h"
#include "trv/registration_tables.h"

namespace {

// Each row gives a script name, a null field, the number of arguments the handler pops (strcatnums
// and strxfmt pop 5, strdel 3), flag 0 and the handler. Four rows are aliases sharing a handler
// with an earlier or later row: chr with asccode, asc with char, ishexlower with isstrlower and
// ishexupper with isstrupper. Row order is the order scripts rely on, so insert new rows where
// that order allows and never reorder existing ones.
const function_registration string_functions[] = {
    {"asccode", nullptr, 1, 0, script_asccode},
    {"chr", nullptr, 1, 0, script_asccode},
    {"atoi", nullptr, 1, 0, script_atoi},
    {"btoi", nullptr, 1, 0, script_btoi},
    {"calculate", nullptr, 1, 0, script_calculate},
    {"char", nullptr, 1, 0, script_char},
    {"asc", nullptr, 1, 0, script_char},
    {"isalnum", nullptr, 1, 0, script_isalnum},
    {"isalpha", nullptr, 1, 0, script_isalpha},
    {"isbindigit", nullptr, 1, 0, script_isbindigit},
    {"isdigit", nullptr, 1, 0, script_isdigit},
    {"islower", nullptr, 1, 0, script_islower},
    {"isnumdigit", nullptr, 1, 0, script_isnumdigit},
    {"isoctdigit", nullptr, 1, 0, script_isoctdigit},
    {"isstralnum", nullptr, 1, 0, script_isstralnum},
    {"isstralnumspace", nullptr, 1, 0, script_isstralnumspace},
    {"isstralpha", nullptr, 1, 0, script_isstralpha},
    {"isstrbindigit", nullptr, 1, 0, script_isstrbindigit},
    {"isstrdigit", nullptr, 1, 0, script_isstrdigit},
    {"isstrlower", nullptr, 1, 0, script_isstrlower},
    {"isspace", nullptr, 1, 0, script_isspace},
    {"isstroctdigit", nullptr, 1, 0, script_isstroctdigit},
    {"isstrhexdigit", nullptr, 1, 0, script_isstrhexdigit},
    {"issimb", nullptr, 1, 0, script_issimb},
    {"isstrsimb", nullptr, 1, 0, script_isstrsimb},
    {"isstrspace", nullptr, 1, 0, script_isstrspace},
    {"isstrupper", nullptr, 1, 0, script_isstrupper},
    {"isupper", nullptr, 1, 0, script_isupper},
    {"ishexdigit", nullptr, 1, 0, script_ishexdigit},
    {"ishexlower", nullptr, 1, 0, script_isstrlower},
    {"ishexupper", nullptr, 1, 0, script_isstrupper},
    {"itoa", nullptr, 1, 0, script_itoa},
    {"itob", nullptr, 1, 0, script_itob},
    {"lower", nullptr, 1, 0, script_lower},
    {"strcat", nullptr, 2, 0, script_strcat},
    {"strcatnums", nullptr, 5, 0, script_strcatnums},
    {"strcatrev", nullptr, 2, 0, script_strcatrev},
    {"strchr", nullptr, 2, 0, script_strchr},
    {"strchrcount", nullptr, 2, 0, script_strchrcount},
    {"strcmp", nullptr, 2, 0, script_strcmp},
    {"strcpy", nullptr, 2, 0, script_strcpy},
    {"strcpyrev", nullptr, 2, 0, script_strcpyrev},
    {"strchrtochr", nullptr, 3, 0, script_strchrtochr},
    {"strchrstr", nullptr, 3, 0, script_strchrstr},
    {"strneqchrs", nullptr, 2, 0, script_strneqchrs},
    {"strdel", nullptr, 3, 0, script_strdel},
    {"strdelchr", nullptr, 2, 0, script_strdelchr},
    {"strneqlen", nullptr, 2, 0, script_strneqlen},
    {"strdup", nullptr, 2, 0, script_strdup},
    {"strfmt", nullptr, 2, 0, script_strfmt},
    {"strlen", nullptr, 1, 0, script_strlen},
    {"strlft", nullptr, 2, 0, script_strlft},
    {"strltrm", nullptr, 1, 0, script_strltrm},
    {"strmid", nullptr, 3, 0, script_strmid},
    {"strncat", nullptr, 3, 0, script_strncat},
    {"strnchr", nullptr, 3, 0, script_strnchr},
    {"strncmp", nullptr, 3, 0, script_strncmp},
    {"strncpy", nullptr, 3, 0, script_strncpy},
    {"strnset", nullptr, 3, 0, script_strnset},
    {"strnstr", nullptr, 3, 0, script_strnstr},
    {"strtokcount", nullptr, 1, 0, script_strtokcount},
    {"strrht", nullptr, 2, 0, script_strrht},
    {"strrtrm", nullptr, 1, 0, script_strrtrm},
    {"strrev", nullptr, 1, 0, script_strrev},
    {"strdupcount", nullptr, 2, 0, script_strdupcount},
    {"strset", nullptr, 2, 0, script_strset},
    {"strneqspn", nullptr, 2, 0, script_strneqspn},
    {"strstr", nullptr, 2, 0, script_strstr},
    {"strtrm", nullptr, 1, 0, script_strtrm},
    {"strttrm", nullptr, 1, 0, script_strttrm},
    {"strunique", nullptr, 1, 0, script_strunique},
    {"struniquechr", nullptr, 2, 0, script_struniquechr},
    {"strxfmt", nullptr, 5, 0, script_strxfmt},
    {"upper", nullptr, 1, 0, script_upper},
};

// Ties the row count to 74 at compile time; adding or removing a row fails the build until this
// number, and the alias arithmetic in the header comment (74 names, 70 handlers), are updated
// together.
static_assert(sizeof string_functions / sizeof string_functions[0] == 74);

} // namespace

// Exported entry point the host calls with its registration row; the module registers its whole
// table here and keeps nothing afterwards.
TRV_EXPORT int32_t MainLibraryExports(const registration_row* row)
{
    // Passes the table with its element count from TRV_COUNT_OF, so the count always follows the
    // array and no length is written by hand.
    register_functions(row, string_functions, TRV_COUNT_OF(string_functions));
    // Returns 1 on every path; the result of register_functions is not looked at, so any failure
    // it meets is not reported to the caller from here.
    return 1;
}
