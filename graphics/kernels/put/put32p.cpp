// The put32p family's table: both render modes use it.
#include "put/put_families.h"

constexpr put_rows put_table_32p = make_family_table<put32p_family>();
