// The span16 family's table.
#include "span/span_families.h"

constexpr span_rows span_table_16 = make_family_table<span16_family>();
