// The span32pa family's table.
#include "span/span_families.h"

constexpr span_rows span_table_32pa = make_family_table<span32pa_family>();
