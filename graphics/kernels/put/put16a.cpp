// The put16a family's table.
#include "put/put_families.h"

constexpr put_rows put_table_16a = make_family_table<put16a_family>();
