// The put8 family's table.
#include "put/put_families.h"

constexpr put_row put_table_8 = make_family_table<put8_family>();
