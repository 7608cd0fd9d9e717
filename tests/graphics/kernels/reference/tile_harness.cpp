// Runs tile slots on test graphics and compares them with the model.
#include "tile_harness.h"

#include <string.h>

namespace harness {

// Depth 8 maps to one table whatever the class, depth 16 separates only opaque from the other
// classes, and any other depth gets one table per class.
kernel_table_id plain_tile_table(int32_t depth, ref::alpha_class cls)
{
    if (depth == 8)
        return kernel_table_id::tile_8;
    if (depth == 16)
        return cls == ref::opaque ? kernel_table_id::tile_16 : kernel_table_id::tile_16a;
    switch (cls) {
    case ref::opaque: return kernel_table_id::tile_32;
    case ref::global_alpha: return kernel_table_id::tile_32a;
    case ref::source_alpha: return kernel_table_id::tile_32p;
    // Any class not named above, ref::source_alpha_global among them, lands on tile_32pa.
    default: return kernel_table_id::tile_32pa;
    }
}

namespace {
// A byte copy of blit_state exactly as run_tile hands it to the kernel, rewritten just before each
// kernel call.
unsigned char blit_state_handed_over[sizeof(blit_state_record)];
}

// This only means something after run_tile has been called; before any run the copy holds zero
// bytes.
bool tile_kernel_left_blit_state_alone()
{
    return memcmp(&blit_state, blit_state_handed_over, sizeof blit_state) == 0;
}

void run_tile(tile_kernel kernel, const ref::put_mode& mode, const ref::tile_rect& rect, test_graphic* src,
              test_graphic* dst)
{
    // Every byte is filled first, so a cell the kernel reads but run_tile never writes holds the
    // fill pattern rather than a value left over from an earlier run.
    memset(&blit_state, 0xA5, sizeof blit_state);
    blit_state.src_graphic = &src->g;
    blit_state.dst_graphic = &dst->g;
    blit_state.tile_region_x0 = rect.x0;
    blit_state.tile_region_y0 = rect.y0;
    blit_state.tile_region_width = rect.width;
    blit_state.tile_region_height = rect.height;
    blit_state.tile_src_width = src->g.width;
    blit_state.tile_src_height = src->g.height;
    blit_state.tile_start_col = rect.start_col;
    blit_state.tile_start_row = rect.start_row;
    // This is the number of columns left before the source wraps back to column 0: source width 5
    // and start_col 3 give 2, for columns 3 and 4. The row count works the same way.
    blit_state.tile_cols_to_wrap = src->g.width - rect.start_col;
    blit_state.tile_rows_to_wrap = src->g.height - rect.start_row;
    set_class_operands(mode, src, dst);
    // The copy is taken after every write, class operands included, so a later comparison sees
    // only what the kernel itself changed.
    memcpy(blit_state_handed_over, &blit_state, sizeof blit_state);
    kernel();
}

std::string check_tile(tile_kernel kernel, const ref::put_mode& mode, const ref::tile_rect& rect, test_graphic* src,
                       test_graphic* dst, const tile_expectation& differs)
{
    // When one graphic plays both roles, the model must read the picture it is writing, so that
    // later pixels see earlier results the way the kernel's do.
    const bool shared = src == dst;
    const ref::picture src_before = picture_of(*src);
    ref::picture expected = picture_of(*dst);
    // The model writes into expected; when shared, it also reads from expected, otherwise from the
    // source snapshot.
    ref::tile_run(mode, rect, shared ? expected : src_before, &expected);
    const ref::picture dst_original = picture_of(*dst);
    // differs rewrites only pixels inside the rectangle; every other pixel keeps the model's
    // value.
    if (differs) {
        for (int32_t r = 0; r < rect.height; ++r)
            for (int32_t c = 0; c < rect.width; ++c) {
                const size_t at = (size_t)(rect.y0 + r) * expected.width + (size_t)(rect.x0 + c);
                // This is the source pixel tiled at offset (c, r), wrapped by modulo: width 5,
                // start_col 3 and c 4 give column 2. It is read from the snapshot taken before any
                // write.
                const uint32_t s = src_before.px[(size_t)((rect.start_row + r) % src_before.height) * src_before.width +
                                                 (size_t)((rect.start_col + c) % src_before.width)];
                expected.px[at] = differs(s, dst_original.px[at], expected.px[at]);
            }
    }

    // The model and the differs pass are both finished before the kernel touches either graphic.
    run_tile(kernel, mode, rect, src, dst);

    // A shared graphic passes no separate source. The lambda maps each destination pixel to the
    // index of its tiled source pixel in the snapshot, or to -1 outside the rectangle.
    return compare_after_run(*dst, expected, dst_original, shared ? nullptr : src, src_before,
                             [&](int32_t x, int32_t y) -> int64_t {
                                 const int32_t c = x - rect.x0, r = y - rect.y0;
                                 if (c < 0 || c >= rect.width || r < 0 || r >= rect.height)
                                     return -1;
                                 return (int64_t)((rect.start_row + r) % src_before.height) * src_before.width +
                                        (rect.start_col + c) % src_before.width;
                             });
}

std::string describe_tile(const ref::put_mode& mode, const ref::tile_rect& rect, int32_t src_width, int32_t src_height)
{
    // Only width and height are set, so every other field of the put rectangle stays at its
    // default for describe.
    ref::put_rect as_put;
    as_put.width = rect.width;
    as_put.height = rect.height;
    return describe(mode, as_put) + " source " + std::to_string(src_width) + "x" + std::to_string(src_height) +
           " start " + std::to_string(rect.start_col) + "," + std::to_string(rect.start_row);
}

} // namespace harness
