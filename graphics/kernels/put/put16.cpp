// The put16 family's table.
#include "put/put_families.h"

constexpr put_rows put_table_16 = make_family_table<put16_family>();
