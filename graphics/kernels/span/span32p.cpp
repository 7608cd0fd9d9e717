// The span32p family's table.
#include "span/span_families.h"

constexpr span_rows span_table_32p = make_family_table<span32p_family>();
