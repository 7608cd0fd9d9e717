// The render-mode-2 dump table: the present kernels of the same-depth paths
// move their runs with 64-bit loads and stores (copy, double, darken), the
// others are the plain kernels of the same slots. Each gives exactly the
// output of the plain kernel of its slot.
#include <type_traits>

#include "mmx/mmx_rows.h"
#include "screen/screen_present.h"

namespace {

// Darkening of a whole vector: each field shifted within itself through a
// mask that drops the bits shifted in from its neighbour. RGB565 fields:
// v >> 1 under 0x7BEF, v >> 2 under 0x39E7; 32-bit bytes likewise, with
// the alpha byte cleared.
template <typename P, int Level>
TRV_MMX_INLINE __m64 darken_lanes(__m64 v)
{
    if constexpr (sizeof(P) == 2) {
        const __m64 quarter = _mm_and_si64(_mm_srli_pi16(v, 2), _mm_set1_pi16(0x39E7));
        if constexpr (Level == 1)
            return _mm_sub_pi16(v, quarter);
        else if constexpr (Level == 2)
            return _mm_and_si64(_mm_srli_pi16(v, 1), _mm_set1_pi16(0x7BEF));
        else
            return quarter;
    } else {
        const __m64 quarter = _mm_and_si64(_mm_srli_pi32(v, 2), _mm_set1_pi32(0x003F3F3F));
        if constexpr (Level == 1)
            return _mm_sub_pi8(_mm_and_si64(v, _mm_set1_pi32(0x00FFFFFF)), quarter);
        else if constexpr (Level == 2)
            return _mm_and_si64(_mm_srli_pi32(v, 1), _mm_set1_pi32(0x007F7F7F));
        else
            return quarter;
    }
}

template <typename P, int Dim>
TRV_MMX_INLINE __m64 shown(__m64 v)
{
    if constexpr (Dim == 0 || sizeof(P) == 1)
        return v;
    else
        return darken_lanes<P, Dim>(v);
}

// The groups of eight pixels of a same-depth run through group(s, d), each
// writing Out output pixels per source pixel; the last n AND 7 pixels take
// the plain rule; the MMX state is emptied at the end. Converting paths take
// the plain run whole.
template <class Path, int Out, typename Group, typename Plain>
void same_depth_run(const typename Path::src* src, typename Path::dst* dst, int32_t n, Group group, Plain plain)
{
    using P = typename Path::src;
    if constexpr (!std::is_same_v<Path, identity_path<P>>) {
        plain(src, dst, n);
    } else {
        const int32_t groups = n >> 3;
        const uint8_t* s = reinterpret_cast<const uint8_t*>(src);
        uint8_t* d = reinterpret_cast<uint8_t*>(dst);
        for (int32_t g = 0; g < groups; ++g, s += 8 * sizeof(P), d += 8 * Out * sizeof(P))
            group(s, d);
        plain(src + 8 * groups, dst + 8 * Out * groups, n & 7);
        _mm_empty();
    }
}

struct mmx_runs {
    template <class Path, int Dim>
    static void one(const typename Path::src* src, typename Path::dst* dst, int32_t n)
    {
        using P = typename Path::src;
        same_depth_run<Path, 1>(
            src, dst, n,
            [](const uint8_t* s, uint8_t* d) {
                for (size_t k = 0; k < sizeof(P); ++k)
                    mmx_store(d + 8 * k, shown<P, Dim>(mmx_load(s + 8 * k)));
            },
            run_1x<Path, Dim>);
    }

    // Doubling interleaves each pixel with itself.
    template <class Path, int Dim>
    static void two(const typename Path::src* src, typename Path::dst* dst, int32_t n)
    {
        using P = typename Path::src;
        same_depth_run<Path, 2>(
            src, dst, n,
            [](const uint8_t* s, uint8_t* d) {
                for (size_t k = 0; k < sizeof(P); ++k) {
                    const __m64 v = shown<P, Dim>(mmx_load(s + 8 * k));
                    __m64 lo, hi;
                    if constexpr (sizeof(P) == 1)
                        lo = _mm_unpacklo_pi8(v, v), hi = _mm_unpackhi_pi8(v, v);
                    else if constexpr (sizeof(P) == 2)
                        lo = _mm_unpacklo_pi16(v, v), hi = _mm_unpackhi_pi16(v, v);
                    else
                        lo = _mm_unpacklo_pi32(v, v), hi = _mm_unpackhi_pi32(v, v);
                    mmx_store(d + 16 * k, lo);
                    mmx_store(d + 16 * k + 8, hi);
                }
            },
            run_2x<Path, Dim>);
    }
};

template <class Path, int Scale, int Level>
constexpr screen_kernel mmx_dump = dump_kernel<Path, Scale, Level, mmx_runs>;
template <class Path, int Scale, int Level>
constexpr screen_kernel plain_dump = dump_kernel<Path, Scale, Level>;

} // namespace

// Records as in dump_table: MMX kernels for the same-depth paths unscaled and
// doubled (32 to 32 doubled with scanlines 25 to 75 % keeps the plain ones),
// plain kernels for the converting paths and for Scale2x.
const dump_record dump_table_mmx[DUMP_RECORDS] = {
    // clang-format off
    {mmx_dump<path_8to8, 0, 0>, mmx_dump<path_8to8, 0, 4>, mmx_dump<path_8to8, 0, 4>, mmx_dump<path_8to8, 0, 4>, mmx_dump<path_8to8, 0, 4>},
    {plain_dump<path_8to16, 0, 0>, plain_dump<path_8to16, 0, 4>, plain_dump<path_8to16, 0, 4>, plain_dump<path_8to16, 0, 4>, plain_dump<path_8to16, 0, 4>},
    {plain_dump<path_8to32, 0, 0>, plain_dump<path_8to32, 0, 4>, plain_dump<path_8to32, 0, 4>, plain_dump<path_8to32, 0, 4>, plain_dump<path_8to32, 0, 4>},
    {mmx_dump<path_16to16, 0, 0>, mmx_dump<path_16to16, 0, 1>, mmx_dump<path_16to16, 0, 2>, mmx_dump<path_16to16, 0, 3>, mmx_dump<path_16to16, 0, 4>},
    {plain_dump<path_16to32, 0, 0>, plain_dump<path_16to32, 0, 1>, plain_dump<path_16to32, 0, 2>, plain_dump<path_16to32, 0, 3>, plain_dump<path_16to32, 0, 4>},
    {mmx_dump<path_32to32, 0, 0>, mmx_dump<path_32to32, 0, 1>, mmx_dump<path_32to32, 0, 2>, mmx_dump<path_32to32, 0, 3>, mmx_dump<path_32to32, 0, 4>},
    {mmx_dump<path_8to8, 1, 0>, mmx_dump<path_8to8, 1, 4>, mmx_dump<path_8to8, 1, 4>, mmx_dump<path_8to8, 1, 4>, mmx_dump<path_8to8, 1, 4>},
    {plain_dump<path_8to8, 2, 0>, plain_dump<path_8to8, 2, 4>, plain_dump<path_8to8, 2, 4>, plain_dump<path_8to8, 2, 4>, plain_dump<path_8to8, 2, 4>},
    {plain_dump<path_8to16, 1, 0>, plain_dump<path_8to16, 1, 4>, plain_dump<path_8to16, 1, 4>, plain_dump<path_8to16, 1, 4>, plain_dump<path_8to16, 1, 4>},
    {plain_dump<path_8to16, 2, 0>, plain_dump<path_8to16, 2, 4>, plain_dump<path_8to16, 2, 4>, plain_dump<path_8to16, 2, 4>, plain_dump<path_8to16, 2, 4>},
    {plain_dump<path_8to32, 1, 0>, plain_dump<path_8to32, 1, 4>, plain_dump<path_8to32, 1, 4>, plain_dump<path_8to32, 1, 4>, plain_dump<path_8to32, 1, 4>},
    {plain_dump<path_8to32, 2, 0>, plain_dump<path_8to32, 2, 4>, plain_dump<path_8to32, 2, 4>, plain_dump<path_8to32, 2, 4>, plain_dump<path_8to32, 2, 4>},
    {mmx_dump<path_16to16, 1, 0>, mmx_dump<path_16to16, 1, 1>, mmx_dump<path_16to16, 1, 2>, mmx_dump<path_16to16, 1, 3>, mmx_dump<path_16to16, 1, 4>},
    {plain_dump<path_16to16, 2, 0>, plain_dump<path_16to16, 2, 1>, plain_dump<path_16to16, 2, 2>, plain_dump<path_16to16, 2, 3>, plain_dump<path_16to16, 2, 4>},
    {plain_dump<path_16to32, 1, 0>, plain_dump<path_16to32, 1, 1>, plain_dump<path_16to32, 1, 2>, plain_dump<path_16to32, 1, 3>, plain_dump<path_16to32, 1, 4>},
    {plain_dump<path_16to32, 2, 0>, plain_dump<path_16to32, 2, 1>, plain_dump<path_16to32, 2, 2>, plain_dump<path_16to32, 2, 3>, plain_dump<path_16to32, 2, 4>},
    {mmx_dump<path_32to32, 1, 0>, plain_dump<path_32to32, 1, 1>, plain_dump<path_32to32, 1, 2>, plain_dump<path_32to32, 1, 3>, mmx_dump<path_32to32, 1, 4>},
    {plain_dump<path_32to32, 2, 0>, plain_dump<path_32to32, 2, 1>, plain_dump<path_32to32, 2, 2>, plain_dump<path_32to32, 2, 3>, plain_dump<path_32to32, 2, 4>},
    // clang-format on
};
