// The span32a family's table.
#include "span/span_families.h"

constexpr span_rows span_table_32a = make_family_table<span32a_family>();
