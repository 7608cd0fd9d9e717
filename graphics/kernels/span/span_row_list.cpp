// The list of rows a span renderer hands one kernel call.
#include "span/span_row_list.h"

span_row_list span_listed_rows = {};
