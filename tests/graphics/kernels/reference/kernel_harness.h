// Runs real put-table slots the way a dispatcher would and compares the
// whole destination (border and guard band included) with the reference
// model.
#pragma once

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/kernels/tables/kernel_tables.h"
#include "reference_model.h"
#include "support/test_graphic.h"
#include "trv/graphic.h"

namespace harness {

// A graphic that owns its pixels, followed by a guard band that no kernel
// may touch.
using test_graphic = ::test_graphic;

// The pixels of a test graphic as a model picture.
ref::picture picture_of(const test_graphic& t);

// What a put table stands for in the model.
struct table_class {
    int32_t depth;
    ref::alpha_class cls;
};
table_class class_of(kernel_table_id table);

// The table a dispatcher reads in render mode 1 for a depth, class and row.
kernel_table_id plain_put_table(int32_t depth, ref::alpha_class cls);

// The name of a kernel (the plain name when an MMX name still stands for the
// same plain kernel); "?" when it has none.
std::string kernel_name(put_kernel kernel);

// The destination's alpha-channel flag, the source's, blit_alpha and the tint
// cells as a dispatcher leaves them for this mode.
void set_class_operands(const ref::put_mode& mode, test_graphic* src, test_graphic* dst);

// Writes blit_state as a dispatcher would for this mode and rectangle (the
// class cells only for their class, everything else scrambled first), then
// calls the kernel.
void run_put(put_kernel kernel, const ref::put_mode& mode, const ref::put_rect& rect, test_graphic* src,
             test_graphic* dst);

// Writes over an expected destination (what the plain twin or the model
// left) the words a slot of a render-mode-2 table leaves where it is meant
// to differ from its plain twin (mmx_differences.h); src is the source as it
// was. Nothing for any other table.
void expect_stated_differences(kernel_table_id table, const ref::put_mode& mode, const ref::put_rect& rect,
                               const ref::picture& src, ref::picture* expected);

// Runs the kernel and the model on copies of the same pixels and returns ""
// when the destination (border and guard included) and the source agree,
// else a description of the first difference. src may equal dst. A kernel
// of a render-mode-2 table named in `table` may differ from the model where
// mmx_differences.h says so (not for a graphic drawn onto itself).
std::string check_put(put_kernel kernel, const ref::put_mode& mode, const ref::put_rect& rect, test_graphic* src,
                      test_graphic* dst, kernel_table_id table = kernel_table_id::count);

// After a kernel ran: "" when dst (border and guard included) equals
// expected and src (null when it is dst) is unchanged, else the first
// difference; source_index gives the index in src_before of the source
// pixel drawn at a destination pixel, or -1 outside the drawn area.
std::string compare_after_run(const test_graphic& dst, const ref::picture& expected, const ref::picture& dst_original,
                              const test_graphic* src, const ref::picture& src_before,
                              const std::function<int64_t(int32_t, int32_t)>& source_index);

// A short description of a mode for reports.
std::string describe(const ref::put_mode& mode, const ref::put_rect& rect);

} // namespace harness
