// Runs put slots on test graphics and compares them with the model.
#include "kernel_harness.h"

#include <stdio.h>
#include <string.h>

#include <functional>

#include "graphics/kernels/tables/kernel_registry.h"
#include "mmx_differences.h"

namespace harness {

namespace {

// Sixteen chars hold "0x", eight hex digits and the terminator.
std::string hex(uint32_t v)
{
    char text[16];
    snprintf(text, sizeof text, "0x%X", v);
    return text;
}

} // namespace

// Copies every pixel of the test graphic into a model picture of width × height, read through get
// so the value is independent of depth.
ref::picture picture_of(const test_graphic& t)
{
    ref::picture p;
    p.width = t.g.width;
    p.height = t.g.height;
    p.px.resize((size_t)t.g.width * (size_t)t.g.height);
    for (int32_t y = 0; y < t.g.height; ++y)
        for (int32_t x = 0; x < t.g.width; ++x)
            p.at(x, y) = t.get(x, y);
    return p;
}

table_class class_of(kernel_table_id table)
{
    // MMX, tile and span tables share the depth and alpha class of the matching put table. Any
    // table not listed gets depth 0.
    switch (table) {
    case kernel_table_id::put_8:
    case kernel_table_id::put_mmx_8:
    case kernel_table_id::tile_8:
    case kernel_table_id::tile_mmx_8: return {8, ref::opaque};
    case kernel_table_id::put_16:
    case kernel_table_id::put_mmx_16:
    case kernel_table_id::tile_16:
    case kernel_table_id::tile_mmx_16: return {16, ref::opaque};
    case kernel_table_id::put_16a:
    case kernel_table_id::put_mmx_16a:
    case kernel_table_id::tile_16a:
    case kernel_table_id::tile_mmx_16a: return {16, ref::global_alpha};
    case kernel_table_id::put_32:
    case kernel_table_id::put_mmx_32:
    case kernel_table_id::tile_32:
    case kernel_table_id::tile_mmx_32: return {32, ref::opaque};
    case kernel_table_id::put_32a:
    case kernel_table_id::put_mmx_32a:
    case kernel_table_id::tile_32a:
    case kernel_table_id::tile_mmx_32a: return {32, ref::global_alpha};
    case kernel_table_id::put_32p:
    case kernel_table_id::tile_32p:
    case kernel_table_id::tile_mmx_32p: return {32, ref::source_alpha};
    case kernel_table_id::put_32pa:
    case kernel_table_id::tile_32pa:
    case kernel_table_id::tile_mmx_32pa: return {32, ref::source_alpha_global};
    case kernel_table_id::span_8: return {8, ref::opaque};
    case kernel_table_id::span_16: return {16, ref::opaque};
    case kernel_table_id::span_16a: return {16, ref::global_alpha};
    case kernel_table_id::span_32: return {32, ref::opaque};
    case kernel_table_id::span_32a: return {32, ref::global_alpha};
    case kernel_table_id::span_32p: return {32, ref::source_alpha};
    case kernel_table_id::span_32pa: return {32, ref::source_alpha_global};
    default: return {0, ref::opaque};
    }
}

// For put tables only: 8 bits has one table whatever the class; at 16 bits any class other than
// opaque gives put_16a; at 32 bits any class other than the first three gives put_32pa.
kernel_table_id plain_put_table(int32_t depth, ref::alpha_class cls)
{
    if (depth == 8)
        return kernel_table_id::put_8;
    if (depth == 16)
        return cls == ref::opaque ? kernel_table_id::put_16 : kernel_table_id::put_16a;
    switch (cls) {
    case ref::opaque: return kernel_table_id::put_32;
    case ref::global_alpha: return kernel_table_id::put_32a;
    case ref::source_alpha: return kernel_table_id::put_32p;
    default: return kernel_table_id::put_32pa;
    }
}

std::string kernel_name(put_kernel kernel)
{
    // Prefers a registry name without "_mmx", falling back to the first "_mmx" name, then to "?"
    // when the kernel is unregistered.
    if (kernel == kernel_placeholder)
        return "kernel_placeholder";
    const char* mmx_name = nullptr;
    for (const kernel_name_entry& e : kernel_registry()) {
        if (e.kernel != kernel)
            continue;
        if (strstr(e.name, "_mmx") == nullptr)
            return e.name;
        if (mmx_name == nullptr)
            mmx_name = e.name;
    }
    return mmx_name != nullptr ? mmx_name : "?";
}

const uint8_t* install_ghost_table(const uint8_t* table); // harness_ghost.cpp

void set_class_operands(const ref::put_mode& mode, test_graphic* src, test_graphic* dst)
{
    // The destination's flag is forced to match the mode. Global alpha is written only for the
    // classes that read it, and tint state only for non-ghost tint columns above 8 bits.
    if ((dst->g.alpha_channel != 0) != mode.dst_alpha_channel)
        dst->g.alpha_channel = mode.dst_alpha_channel;
    if (mode.cls == ref::global_alpha || mode.cls == ref::source_alpha_global)
        blit_state.blit_alpha = mode.alpha;
    // A source-alpha table is chosen for a source with its alpha-channel flag
    // (the kernels do not read it); a shared graphic's flag is the destination's.
    if (src != dst)
        src->g.alpha_channel = mode.cls == ref::source_alpha || mode.cls == ref::source_alpha_global;
    if (mode.row == ref::row_tint && !ref::column_ghost(mode.column) && mode.depth != 8) {
        blit_state.tint_intensity = mode.tint_intensity;
        blit_state.tint_r = mode.tint_r;
        blit_state.tint_g = mode.tint_g;
        blit_state.tint_b = mode.tint_b;
    }
}

// Fills blit_state the way the dispatcher would, then calls the kernel with nothing else.
void run_put(put_kernel kernel, const ref::put_mode& mode, const ref::put_rect& rect, test_graphic* src,
             test_graphic* dst)
{
    // Cells the dispatcher does not write for this class keep whatever an
    // earlier blit left; scrambling them catches a kernel that reads them.
    memset(&blit_state, 0xA5, sizeof blit_state);
    blit_state.src_graphic = &src->g;
    blit_state.dst_graphic = &dst->g;
    blit_state.src_x = rect.src_x;
    blit_state.src_y = rect.src_y;
    blit_state.dst_x = rect.dst_x;
    blit_state.dst_y = rect.dst_y;
    blit_state.blit_width = rect.width;
    blit_state.blit_height = rect.height;
    const int32_t sw = src->g.width, w = rect.width;
    const bool hm = ref::column_hmirror(mode.column), vm = ref::column_vmirror(mode.column);
    // This is the step from the end of one source row to the start of the next. With sw 14 and w 6
    // it is 8 plain, 20 mirrored horizontally, -20 mirrored vertically and -8 with both mirrors.
    blit_state.src_row_step = vm ? (hm ? w - sw : -(sw + w)) : (hm ? sw + w : sw - w);
    blit_state.dst_row_step = dst->g.width - w;
    set_class_operands(mode, src, dst);
    // 8-bit ghost columns read the global ghost table, so the mode's table is installed only for
    // this call and the previous one is restored afterwards.
    const bool ghost8 = mode.depth == 8 && ref::column_ghost(mode.column);
    const uint8_t* previous = ghost8 ? install_ghost_table(mode.ghost_table) : nullptr;
    kernel();
    if (ghost8)
        install_ghost_table(previous);
}

std::string describe(const ref::put_mode& mode, const ref::put_rect& rect)
{
    // Builds a one-line label for failure messages. Alpha, source-alpha, the destination alpha
    // flag and tint are added only when they apply to the mode.
    std::string text = "depth " + std::to_string(mode.depth) + " row " + std::to_string(mode.row) + " (" +
                       ref::row_name(mode.row) + ") column " + std::to_string(mode.column) + " W " +
                       std::to_string(rect.width) + " H " + std::to_string(rect.height);
    if (mode.cls == ref::global_alpha || mode.cls == ref::source_alpha_global)
        text += " alpha " + std::to_string(mode.alpha);
    if (mode.cls == ref::source_alpha || mode.cls == ref::source_alpha_global)
        text += " source-alpha";
    if (mode.depth == 32)
        text += mode.dst_alpha_channel ? " dst-alpha-channel" : " no-dst-alpha-channel";
    if (mode.row == ref::row_tint)
        text += " tint " + std::to_string(mode.tint_intensity) + "/" + std::to_string(mode.tint_r) + "," +
                std::to_string(mode.tint_g) + "," + std::to_string(mode.tint_b);
    return text;
}

std::string compare_after_run(const test_graphic& dst, const ref::picture& expected, const ref::picture& dst_original,
                              const test_graphic* src, const ref::picture& src_before,
                              const std::function<int64_t(int32_t, int32_t)>& source_index)
{
    // The guard bytes are checked first, because an overrun makes later pixel reads meaningless.
    if (!dst.guards_intact())
        return "wrote past the end of the destination";
    if (src != nullptr && !src->guards_intact())
        return "wrote past the end of the source";
    for (int32_t y = 0; y < dst.g.height; ++y) {
        for (int32_t x = 0; x < dst.g.width; ++x) {
            const uint32_t got = dst.get(x, y), want = expected.at(x, y);
            if (got == want)
                continue;
            // Only the first mismatch is reported, with the destination's original value and, when
            // source_index gives an index of 0 or more, the source value.
            std::string text = "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") got " + hex(got) +
                               " expected " + hex(want) + " (destination was " + hex(dst_original.at(x, y));
            const int64_t i = source_index(x, y);
            if (i >= 0)
                text += ", source " + hex(src_before.px[(size_t)i]);
            return text + ")";
        }
    }
    // src is null for a self-blit, where source pixels change legitimately. An empty return means
    // the kernel passed.
    if (src != nullptr) {
        for (int32_t y = 0; y < src->g.height; ++y)
            for (int32_t x = 0; x < src->g.width; ++x)
                if (src->get(x, y) != src_before.at(x, y))
                    return "changed source pixel (" + std::to_string(x) + "," + std::to_string(y) + ")";
    }
    return "";
}

void expect_stated_differences(kernel_table_id table, const ref::put_mode& mode, const ref::put_rect& rect,
                               const ref::picture& src, ref::picture* expected)
{
    // Only 32-bit expectations are adjusted. Each expected destination word is replaced by what
    // mmx_differences returns for this table, row, column, destination alpha flag, column index
    // and width, given the source pixel the mirrored walk reads.
    if (mode.depth != 32)
        return;
    const int32_t dx = ref::column_hmirror(mode.column) ? -1 : 1, dy = ref::column_vmirror(mode.column) ? -1 : 1;
    for (int32_t j = 0; j < rect.height; ++j)
        for (int32_t i = 0; i < rect.width; ++i) {
            uint32_t& word = expected->at(rect.dst_x + i, rect.dst_y + j);
            word = mmx_differences::keyed_additive32_adds_a_zero_source_in_vectors(
                table, mode.row, mode.column, mode.dst_alpha_channel, i, rect.width,
                src.at(rect.src_x + dx * i, rect.src_y + dy * j), word);
        }
}

std::string check_put(put_kernel kernel, const ref::put_mode& mode, const ref::put_rect& rect, test_graphic* src,
                      test_graphic* dst, kernel_table_id table)
{
    const bool shared = src == dst;
    const ref::picture src_before = picture_of(*src);
    ref::picture expected = picture_of(*dst);
    // For a self-blit the model reads from the expected picture itself, so later pixels see what
    // earlier ones wrote, and the stated differences are not applied.
    ref::put_run(mode, rect, shared ? &expected : &src_before, &expected);
    if (!shared)
        expect_stated_differences(table, mode, rect, src_before, &expected);
    // A fresh copy is needed because expected has already been rewritten.
    const ref::picture dst_original = picture_of(*dst);

    run_put(kernel, mode, rect, src, dst);

    return compare_after_run(*dst, expected, dst_original, shared ? nullptr : src, src_before,
                             [&](int32_t x, int32_t y) -> int64_t {
                                 const int32_t i = x - rect.dst_x, j = y - rect.dst_y;
                                 if (i < 0 || i >= rect.width || j < 0 || j >= rect.height)
                                     return -1;
                                 const int32_t sx = rect.src_x + (ref::column_hmirror(mode.column) ? -i : i);
                                 const int32_t sy = rect.src_y + (ref::column_vmirror(mode.column) ? -j : j);
                                 return (int64_t)sy * src_before.width + sx;
                             });
}

} // namespace harness
