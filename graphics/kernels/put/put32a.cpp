// The put32a family's table.
#include "put/put_families.h"

constexpr put_rows put_table_32a = make_family_table<put32a_family>();
