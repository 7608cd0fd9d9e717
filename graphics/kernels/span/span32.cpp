// The span32 family's table.
#include "span/span_families.h"

constexpr span_rows span_table_32 = make_family_table<span32_family>();
