// The span16a family's table.
#include "span/span_families.h"

constexpr span_rows span_table_16a = make_family_table<span16a_family>();
