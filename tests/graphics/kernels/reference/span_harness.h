// Runs real span slots the way a dispatcher does for one row and compares
// the whole destination (guard band included) and the source with the
// reference model.
#pragma once

#include <string>
#include <vector>

#include "kernel_harness.h"
#include "reference_span.h"

namespace harness {

// The span table a dispatcher reads for a depth and class.
kernel_table_id span_table(int32_t depth, ref::alpha_class cls);

// Writes blit_state as a dispatcher does before a row (the class cells only
// for their class, everything else scrambled first) and calls the kernel.
void run_span(span_kernel kernel, const ref::put_mode& mode, const ref::span_row& row, test_graphic* src,
              test_graphic* dst);

// "" when kernel and model agree on the destination, leave the source as it
// was and the position advanced past the row, else the first difference.
// src may be dst: the model then reads each pixel as the row left it.
std::string check_span(span_kernel kernel, const ref::put_mode& mode, const ref::span_row& row, test_graphic* src,
                       test_graphic* dst);

// As check_span for rows listed for one kernel call, drawn in order; the
// row cells of blit_state are left alone.
std::string check_span_list(span_kernel kernel, const ref::put_mode& mode, const std::vector<ref::span_row>& rows,
                            test_graphic* src, test_graphic* dst);

// Every sweep run of one span slot against the model (span_sweep.cpp): ""
// when all agree, else the first mismatch and how many runs differ.
std::string sweep_span_slot(span_kernel kernel, kernel_table_id table, int32_t row, int32_t column);

} // namespace harness
