// The put32pa family's table: both render modes use it.
#include "put/put_families.h"

constexpr put_rows put_table_32pa = make_family_table<put32pa_family>();
