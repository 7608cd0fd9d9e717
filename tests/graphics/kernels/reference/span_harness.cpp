// Span slots on test graphics against the model.
#include "span_harness.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "graphics/kernels/span/span_row_list.h"

namespace harness {

const uint8_t* install_ghost_table(const uint8_t* table); // harness_ghost.cpp

namespace {

// Formats a pixel word in upper-case hex for failure messages, for example 0x7BEF.
std::string hex(uint32_t v)
{
    char text[16];
    snprintf(text, sizeof text, "0x%X", v);
    return text;
}

} // namespace

// Maps a depth and class to the kernel table the real dispatcher uses. Depth 8 has one table for
// every class, and depth 16 splits only opaque from the rest. At 32 bits, any class other than the
// first three (source_alpha_global) falls to span_32pa.
kernel_table_id span_table(int32_t depth, ref::alpha_class cls)
{
    if (depth == 8)
        return kernel_table_id::span_8;
    if (depth == 16)
        return cls == ref::opaque ? kernel_table_id::span_16 : kernel_table_id::span_16a;
    switch (cls) {
    case ref::opaque: return kernel_table_id::span_32;
    case ref::global_alpha: return kernel_table_id::span_32a;
    case ref::source_alpha: return kernel_table_id::span_32p;
    default: return kernel_table_id::span_32pa;
    }
}

namespace {

// blit_state as a dispatcher writes it before its kernel, the row cells
// left to the caller: everything scrambled, then the graphics and the class
// cells of the mode. Then the kernel runs.
void call_span(span_kernel kernel, const ref::put_mode& mode, test_graphic* src, test_graphic* dst,
               void (*row_cells)(const void*), const void* rows)
{
    // Fills every cell with the 0xA5 byte pattern, so a kernel that reads a cell the dispatcher
    // would not set gets garbage. check_span_list also relies on this pattern to detect writes to
    // the row cells.
    memset(&blit_state, 0xA5, sizeof blit_state);
    // The flag is a byte: any non-zero value counts, so keep the caller's.
    if ((dst->g.alpha_channel != 0) != mode.dst_alpha_channel)
        dst->g.alpha_channel = mode.dst_alpha_channel;
    // The graphics are set after the scramble, which means the kernel sees the test graphics and
    // not the pattern.
    blit_state.src_graphic = &src->g;
    blit_state.dst_graphic = &dst->g;
    // Fills either the single-row cells or span_listed_rows, depending on the caller.
    row_cells(rows);
    // blit_alpha is set only for the two classes that read it; for the others it stays scrambled.
    if (mode.cls == ref::global_alpha || mode.cls == ref::source_alpha_global)
        blit_state.blit_alpha = mode.alpha;
    // The tint cells are loaded only for row_tint at 16 or 32 bits, matching the fields
    // span_example_mode copies.
    if (mode.row == ref::row_tint && mode.depth != 8) {
        blit_state.tint_intensity = mode.tint_intensity;
        blit_state.tint_r = mode.tint_r;
        blit_state.tint_g = mode.tint_g;
        blit_state.tint_b = mode.tint_b;
    }
    // The 8-bit ghost columns read an installed table. This swaps in the mode's table and keeps
    // the previous one, so it can be restored after the kernel.
    const bool ghost8 = mode.depth == 8 && ref::column_ghost(mode.column);
    const uint8_t* previous = ghost8 ? install_ghost_table(mode.ghost_table) : nullptr;
    kernel();
    // The list count is cleared after every call, so a later single-row run does not see rows left
    // over from check_span_list.
    span_listed_rows.count = 0;
    if (ghost8)
        install_ghost_table(previous);
}

// Copies one row's operands into the blit_state cells that a single-row kernel reads.
void one_row_cells(const void* rows)
{
    const ref::span_row& row = *static_cast<const ref::span_row*>(rows);
    blit_state.src_x = row.src_x;
    blit_state.src_y = row.src_y;
    blit_state.src_x_step = row.src_x_step;
    blit_state.src_y_step = row.src_y_step;
    blit_state.dst_x = row.dst_x;
    blit_state.dst_y = row.dst_y;
    blit_state.blit_width = row.width;
}

// Copies each row into span_listed_rows in order and then sets the count; the row cells of
// blit_state stay scrambled.
void listed_row_cells(const void* rows)
{
    const std::vector<ref::span_row>& list = *static_cast<const std::vector<ref::span_row>*>(rows);
    for (size_t i = 0; i < list.size(); ++i) {
        const ref::span_row& r = list[i];
        span_listed_rows.row[i] = {r.src_x, r.src_y, r.src_x_step, r.src_y_step, r.dst_x, r.dst_y, r.width};
    }
    span_listed_rows.count = static_cast<int32_t>(list.size());
}

// "" when the destination is the expected picture and the source (unless
// it is the destination) as it was, else the first difference.
std::string compare_span_pictures(const ref::picture& expected, const ref::picture& dst_before,
                                  const ref::picture& src_before, test_graphic* src, test_graphic* dst,
                                  const ref::span_row* row)
{
    // Guard checks come first, so an overrun is reported even when every pixel inside the graphic
    // matches.
    if (!dst->guards_intact())
        return "wrote past the end of the destination";
    if (!src->guards_intact())
        return "wrote past the end of the source";
    for (int32_t y = 0; y < dst->g.height; ++y) {
        for (int32_t x = 0; x < dst->g.width; ++x) {
            const uint32_t got = dst->get(x, y), want = expected.at(x, y);
            if (got == want)
                continue;
            std::string text = "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") got " + hex(got) +
                               " expected " + hex(want) + " (destination was " + hex(dst_before.at(x, y));
            // i is the pixel's index along the row, and is -1 when no row is given (the list
            // check).
            const int32_t i = row != nullptr ? x - row->dst_x : -1;
            // Only a pixel on the row's destination line and within its width has a source sample,
            // so only then is the sampled source word added to the message.
            if (row != nullptr && y == row->dst_y && i >= 0 && i < row->width)
                text += ", source " + hex(src_before.at(ref::span_sample_x(*row, i), ref::span_sample_y(*row, i)));
            return text + ")";
        }
    }
    // When source and destination are one graphic, the comparison above already covered the
    // source.
    if (src == dst)
        return "";
    // The source must come out unchanged; the first pixel that differs is reported.
    for (int32_t y = 0; y < src->g.height; ++y)
        for (int32_t x = 0; x < src->g.width; ++x)
            if (src->get(x, y) != src_before.at(x, y))
                return "changed source pixel (" + std::to_string(x) + "," + std::to_string(y) + ")";
    return "";
}

} // namespace

void run_span(span_kernel kernel, const ref::put_mode& mode, const ref::span_row& row, test_graphic* src,
              test_graphic* dst)
{
    call_span(kernel, mode, src, dst, one_row_cells, &row);
}

// The model runs on copies taken before the kernel, then the kernel runs, and finally the end
// position and the pixels are compared.
std::string check_span(span_kernel kernel, const ref::put_mode& mode, const ref::span_row& row, test_graphic* src,
                       test_graphic* dst)
{
    const ref::picture src_before = picture_of(*src);
    const ref::picture dst_before = picture_of(*dst);
    ref::picture expected = dst_before;
    // One graphic as both: each pixel reads the picture as the pixels before
    // it left it.
    const bool one_graphic = src == dst;
    // With one graphic, the model reads the picture it is writing, so a pixel sees what the
    // earlier pixels of the row left behind, as the kernel would.
    ref::span_run(mode, row, one_graphic ? &expected : &src_before, &expected);

    run_span(kernel, mode, row, src, dst);

    // Both positions are left advanced by every pixel of the row.
    const uint32_t count = static_cast<uint32_t>(row.width);
    // The end position is computed in unsigned arithmetic so that it wraps rather than overflowing
    // a signed value. For example, src_x 0, step 65536 and width 3 give 196608; a negative step
    // wraps back through the cast.
    const int32_t end_x =
        static_cast<int32_t>(static_cast<uint32_t>(row.src_x) + static_cast<uint32_t>(row.src_x_step) * count);
    const int32_t end_y =
        static_cast<int32_t>(static_cast<uint32_t>(row.src_y) + static_cast<uint32_t>(row.src_y_step) * count);
    // The position check is skipped after an overrun, so the overrun message from
    // compare_span_pictures is reported instead.
    if (dst->guards_intact() && (blit_state.src_x != end_x || blit_state.src_y != end_y))
        return "left the position at (" + std::to_string(blit_state.src_x) + "," + std::to_string(blit_state.src_y) +
               ") instead of (" + std::to_string(end_x) + "," + std::to_string(end_y) + ")";
    return compare_span_pictures(expected, dst_before, src_before, src, dst, &row);
}

// Every listed row is applied to the model in order, and then the kernel makes a single call with
// the list.
std::string check_span_list(span_kernel kernel, const ref::put_mode& mode, const std::vector<ref::span_row>& rows,
                            test_graphic* src, test_graphic* dst)
{
    const ref::picture src_before = picture_of(*src);
    const ref::picture dst_before = picture_of(*dst);
    ref::picture expected = dst_before;
    for (const ref::span_row& row : rows)
        ref::span_run(mode, row, src == dst ? &expected : &src_before, &expected);
    call_span(kernel, mode, src, dst, listed_row_cells, &rows);
    // scrambled holds the same 0xA5 pattern that call_span wrote into blit_state.
    int32_t scrambled;
    memset(&scrambled, 0xA5, sizeof scrambled);
    // A list kernel must leave the single-row cells as the scramble left them; checking src_x,
    // src_y and blit_width catches a kernel that copies rows into them.
    if (blit_state.src_x != scrambled || blit_state.src_y != scrambled || blit_state.blit_width != scrambled)
        return "wrote the row cells of blit_state";
    return compare_span_pictures(expected, dst_before, src_before, src, dst, nullptr);
}

} // namespace harness
