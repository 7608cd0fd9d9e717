// The put32 family's table.
#include "put/put_families.h"

constexpr put_rows put_table_32 = make_family_table<put32_family>();
