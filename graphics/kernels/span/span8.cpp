// The span8 family's table.
#include "span/span_families.h"

constexpr span_row span_table_8 = make_family_table<span8_family>();
