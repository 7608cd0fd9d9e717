// The span renderers: blit_scaled, blit_rotated and blit_rotated_scaled walk
// the destination rows of a transformed graphic and hand each visible row to
// one span kernel as a 16.16 start position and steps in the source. The
// per-row float work is kept in 32-bit floats in the order written here
// (SSE arithmetic, no contraction), so the sampled positions are the same on
// every build; the kernels step in integers.
#include <string.h>

#include <algorithm>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#endif

#include "graphics/blit/blit_geometry.h"
#include "graphics/blit/dispatch_common.h"
#include "graphics/blit/renderers.h"
#include "graphics/kernels/span/span_row_level.h"
#include "graphics/kernels/span/span_row_list.h"
#include "graphics/kernels/tables/blit_state.h"

void (*span_row_watch)(void) = nullptr;

namespace {

// A corner further than this from the origin is refused: the chain
// arithmetic then stays far inside 64 bits and every row count is bounded.
constexpr float corner_limit = 1000000.0f;

bool corners_in_range(const corner_set& c)
{
    for (const corner_point& p : c.corner) // written so a NaN fails too
        if (!(p.x >= -corner_limit && p.x <= corner_limit && p.y >= -corner_limit && p.y <= corner_limit))
            return false;
    return true;
}

// A source position or step in 16.16, truncated toward zero. Positions stay
// within a few source sizes; the bound keeps the conversion defined.
int64_t to_fixed(float f)
{
    const float scaled = f * 65536.0f;
    if (!(scaled > -1.0e15f && scaled < 1.0e15f))
        return 0;
    return static_cast<int64_t>(scaled);
}

int32_t to_int32(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Rounding in the float positions can put a row's first or last sample a
// hair outside the source (v reaching H, u just below 0): the first sample
// is clamped into the source and, when the last would leave it, the step
// shortened so the last lands on the edge. Samples between lie on the line
// between two inside points, so every sample is inside.
[[gnu::always_inline]] inline void keep_samples_inside(int64_t* pos, int64_t* step, int32_t count, int32_t size)
{
    const int64_t limit = static_cast<int64_t>(size) * 65536 - 1;
    *pos = std::clamp<int64_t>(*pos, 0, limit);
    if (count <= 1) {
        *step = std::clamp<int64_t>(*step, INT32_MIN, INT32_MAX);
        return;
    }
    const int64_t last = *pos + (count - 1) * *step;
    if (last > limit)
        *step = (limit - *pos) / (count - 1);
    else if (last < 0)
        *step = -(*pos / (count - 1));
}

using span_row = span_row_operands;

// The operands of a row of count pixels (at least 1) of source, its samples
// kept inside the source.
[[gnu::always_inline]] inline span_row row_inside(const graphic* source, int64_t u, int64_t v, int64_t du, int64_t dv,
                                                  int64_t x, int64_t y, int32_t count)
{
    keep_samples_inside(&u, &du, count, source->width);
    keep_samples_inside(&v, &dv, count, source->height);
    return {static_cast<int32_t>(u),
            static_cast<int32_t>(v),
            static_cast<int32_t>(du),
            static_cast<int32_t>(dv),
            static_cast<int32_t>(x),
            static_cast<int32_t>(y),
            count};
}

// A row whose samples are inside the source: its operands, then the kernel.
void call_row(span_kernel kernel, const span_row& r)
{
    blit_state_record& st = blit_state;
    st.src_x = r.src_x;
    st.src_y = r.src_y;
    st.src_x_step = r.src_x_step;
    st.src_y_step = r.src_y_step;
    st.dst_x = r.dst_x;
    st.dst_y = r.dst_y;
    st.blit_width = r.width;
    span_row_watch();
    kernel();
}

// The rows of a blit, listed for the kernel (span/span_row_list.h) and drawn
// a list at a time, by one kernel call when the list is full and at the end.
// Working rows out ahead of their drawing also lets the processor overlap
// one row's float work with the next's, where a kernel call between rows
// would keep each row's chain of divisions and conversions waiting on the
// one before. While a watch looks at the rows, each is handed alone through
// blit_state.
struct span_row_feed {
    span_kernel kernel;
    int32_t count = 0;

    void add(const span_row& r)
    {
        if (span_row_watch != nullptr) {
            call_row(kernel, r);
            return;
        }
        if (count == span_list_capacity)
            flush();
        span_listed_rows.row[count++] = r;
    }
    // Room for n rows written in place (never while a watch looks at the
    // rows: they go through add one by one then).
    span_row* room_for(int32_t n)
    {
        if (count + n > span_list_capacity)
            flush();
        span_row* at = &span_listed_rows.row[count];
        count += n;
        return at;
    }
    void flush()
    {
        if (count == 0)
            return;
        span_listed_rows.count = count;
        kernel();
        span_listed_rows.count = 0;
        count = 0;
    }
};

// An entry a span renderer has accepted: the checks every renderer makes,
// and the sizes its rows are computed with (a size other than 100 stands for
// both axes; the turning renderers also take the angle).
struct span_entry {
    accepted_entry a;
    int32_t size_x, size_y;
};

// The checks every span renderer makes before any geometry; the scaling
// ones also refuse sizes of 0 or less.
bool accept_span_entry(graphic* target, const blit_entry* e, bool scaling, span_entry* out)
{
    if (!accept_entry(target, e, false, &out->a))
        return false;
    out->size_x = e->size_x;
    out->size_y = e->size_y;
    if (!scaling)
        return true;
    if (e->size <= 0)
        return false;
    if (e->size == 100 && (e->size_x <= 0 || e->size_y <= 0))
        return false;
    if (e->size != 100)
        out->size_x = out->size_y = e->size;
    return true;
}

// The cells every row of the blit shares, written together before the first
// row: the graphics and the class operands for the kernels, and the sizes
// and angle the rows were computed with.
void set_span_operands(const span_entry& s, const chosen_kernel& k, const blit_entry* e, bool scaling, int32_t angle)
{
    blit_state_record& st = blit_state;
    set_blit_operands(s.a, k);
    st.blit_angle = angle;
    if (scaling) {
        st.blit_size = e->size;
        st.blit_size_x = s.size_x;
        st.blit_size_y = s.size_y;
    }
}

// Half a destination pixel in source pixels along each axis. A graphic no
// larger than that on either axis shows no pixel centre and is not drawn.
struct half_pixel {
    float a, b;
    bool drawable;
};

half_pixel half_pixel_margins(const graphic* source, const span_entry& s)
{
    half_pixel h;
    h.a = 50.0f / static_cast<float>(s.size_x);
    h.b = 50.0f / static_cast<float>(s.size_y);
    h.drawable =
        h.a > 0.0f && h.b > 0.0f && static_cast<float>(source->width) > h.a && static_cast<float>(source->height) > h.b;
    return h;
}

// The drawn box, clipped, into the entry and the process; 1.
int32_t finish(graphic* target, blit_entry* e, const clip_rect& inside, int64_t x0, int64_t x1, int64_t y0, int64_t y1)
{
    e->box_x0 = to_int32(std::max<int64_t>(x0, inside.x0));
    e->box_x1 = to_int32(std::min<int64_t>(x1, inside.x1));
    e->box_y0 = to_int32(std::max<int64_t>(y0, inside.y0));
    e->box_y1 = to_int32(std::min<int64_t>(y1, inside.y1));
    note_target_drawn(target);
    store_process_box(e->process_id, e);
    return 1;
}

// A corner of the rotating renderers: its destination position (first in
// thousandths of a pixel, then in whole pixels) and the source position it
// shows.
struct span_vertex {
    int64_t x, y;
    float u, v;
};

struct edge_point {
    int64_t x;
    float u, v;
};

// A point t rows down the edge from start to end, evaluated from the start
// vertex so no error builds up along the edge: x = start.x + dx * t / dy
// (truncated toward zero), u = start.u + du * t and v = start.v + dv * t,
// with du and dv the per-row slopes (end.u - start.u) / dy and
// (end.v - start.v) / dy. An edge of no rows (dy <= 0) is its start.
//
// The rows of a blit go down its edges one row at a time, so each edge's
// slopes are worked out once and x is stepped as a whole part and a
// remainder of |dx| * t / dy, which gives the same truncated quotient as
// the division.
struct edge_walk {
    span_vertex start;
    int64_t dy = 0;
    float du = 0.0f, dv = 0.0f;
    int64_t sign = 1, size = 0; // dx = sign * size
    int64_t whole_step = 0, rest_step = 0;
    int64_t t = -1, whole = 0, rest = 0; // |dx| * t = whole * dy + rest
};

edge_walk walk_of(const span_vertex& start, const span_vertex& end)
{
    edge_walk e;
    e.start = start;
    e.dy = end.y - start.y;
    if (e.dy <= 0)
        return e;
    e.du = (end.u - start.u) / static_cast<float>(e.dy);
    e.dv = (end.v - start.v) / static_cast<float>(e.dy);
    const int64_t dx = end.x - start.x;
    e.sign = dx < 0 ? -1 : 1;
    e.size = dx < 0 ? -dx : dx;
    e.whole_step = e.size / e.dy;
    e.rest_step = e.size % e.dy;
    return e;
}

// Edge e's points at t to t + n - 1 (t of 0 or more), x stepped from the
// walk where it stands at t - 1 and worked out afresh otherwise; the walk
// is left at the last one.
[[gnu::always_inline]] inline void edge_points(edge_walk& e, int64_t t, int32_t n, int32_t* x, float* u, float* v)
{
    // The point at t of 0, and every point of an edge of no rows, is its start.
    int32_t k = 0;
    for (; k < n && (e.dy <= 0 || t + k == 0); ++k) {
        x[k] = static_cast<int32_t>(e.start.x);
        u[k] = e.start.u;
        v[k] = e.start.v;
    }
    if (k == n)
        return;
    // The walk as it stands at t + k - 1, then stepped one row a point.
    const int64_t before = t + k - 1;
    int64_t whole = e.whole, rest = e.rest;
    if (before != e.t) {
        whole = e.size * before / e.dy;
        rest = e.size * before % e.dy;
    }
    const int64_t dy = e.dy, rest_step = e.rest_step, whole_step = e.whole_step;
    for (int32_t i = k; i < n; ++i) {
        rest += rest_step;
        const int64_t carry = rest >= dy ? 1 : 0;
        rest -= carry != 0 ? dy : 0;
        whole += whole_step + carry;
        x[i] = static_cast<int32_t>(e.start.x + e.sign * whole);
    }
    // u and v of point i are start + slope * (t + i), four at a time where
    // SSE is there (the same multiply and add a lane).
    int32_t i = k;
#if defined(__SSE2__)
    const __m128 su = _mm_set1_ps(e.start.u), sv = _mm_set1_ps(e.start.v), du = _mm_set1_ps(e.du),
                 dv = _mm_set1_ps(e.dv);
    for (; i + 4 <= n; i += 4) {
        const __m128 ft =
            _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(static_cast<int32_t>(t + i)), _mm_setr_epi32(0, 1, 2, 3)));
        _mm_storeu_ps(u + i, _mm_add_ps(su, _mm_mul_ps(du, ft)));
        _mm_storeu_ps(v + i, _mm_add_ps(sv, _mm_mul_ps(dv, ft)));
    }
#endif
    for (; i < n; ++i) {
        const float ft = static_cast<float>(t + i);
        u[i] = e.start.u + e.du * ft;
        v[i] = e.start.v + e.dv * ft;
    }
    e.t = t + n - 1;
    e.whole = whole;
    e.rest = rest;
}

// A chain: a first edge from vertex first to vertex turn, then the edge from
// turn to the bottom vertex. Rows count from the top vertex's row whatever
// the chain's first vertex; the turn's row shows the turn, and so does the
// row after it, which is row 0 of the second edge.
struct chain {
    int first, turn;
};

struct chain_walk {
    edge_walk first_edge, second_edge;
    int64_t first_rows;
};

chain_walk walk_of(const span_vertex* v, chain c)
{
    return {walk_of(v[c.first], v[c.turn]), walk_of(v[c.turn], v[3]), v[c.turn].y - v[c.first].y};
}

// Chain c's points on rows row to row + n - 1.
[[gnu::always_inline]] inline void chain_points(chain_walk* c, int64_t row, int32_t n, int32_t* x, float* u, float* v)
{
    const int32_t first = static_cast<int32_t>(std::clamp<int64_t>(c->first_rows - row + 1, 0, n));
    if (first > 0)
        edge_points(c->first_edge, row, first, x, u, v);
    if (first < n)
        edge_points(c->second_edge, row + first - c->first_rows - 1, n - first, x + first, u + first, v + first);
}

// A box in destination pixels, both ends included.
struct pixel_box {
    int64_t x0, x1, y0, y1;
};

// The turned graphic's outline: its corners sorted top to bottom, and the
// chains of edges that bound its rows on the left (a) and the right (b).
struct turned_outline {
    span_vertex v[4];
    chain a, b;
};

// The angle a turned graphic is drawn at: a mirrored graphic turns the
// other way (negated with wrap-around), and mirrored on both axes it turns
// as given.
int32_t drawn_angle(int32_t angle, int32_t flags)
{
    uint32_t turn = static_cast<uint32_t>(angle);
    if (flags & column_hmirror_bit)
        turn = 0u - turn;
    if (flags & column_vmirror_bit)
        turn = 0u - turn;
    return static_cast<int32_t>(turn);
}

// Top-left, top-right, bottom-left, bottom-right, in thousandths: the exact
// product (a float times 1000 fits a double), truncated; and the whole
// pixels they span.
pixel_box corner_vertices(const corner_set& corners, span_vertex* v)
{
    for (int i = 0; i < 4; ++i)
        v[i] = {static_cast<int64_t>(static_cast<double>(corners.corner[i].x) * 1000.0),
                static_cast<int64_t>(static_cast<double>(corners.corner[i].y) * 1000.0), 0.0f, 0.0f};
    pixel_box box = {INT64_MAX, INT64_MIN, INT64_MAX, INT64_MIN};
    for (int i = 0; i < 4; ++i) {
        box.x0 = std::min(box.x0, v[i].x / 1000);
        box.x1 = std::max(box.x1, v[i].x / 1000);
        box.y0 = std::min(box.y0, v[i].y / 1000);
        box.y1 = std::max(box.y1, v[i].y / 1000);
    }
    return box;
}

// The corners' source positions, m and n source pixels inside the source's
// edges (half a destination pixel), swapped along a mirrored axis; then the
// corners sorted and the chains chosen, and the corners put in whole pixels.
void outline_turned(const graphic* source, float m, float n, int32_t flags, turned_outline* o)
{
    span_vertex* v = o->v;
    float left_u = m, right_u = static_cast<float>(source->width) - m;
    float top_v = n, bottom_v = static_cast<float>(source->height) - n;
    if (flags & column_hmirror_bit)
        std::swap(left_u, right_u);
    if (flags & column_vmirror_bit)
        std::swap(top_v, bottom_v);
    v[0].u = v[2].u = left_u;
    v[1].u = v[3].u = right_u;
    v[0].v = v[1].v = top_v;
    v[2].v = v[3].v = bottom_v;

    // By y, then x, in thousandths (within the int32 range, given the corner
    // limit); equal corners keep their order. Four records: an insertion
    // sort, which is stable and needs no buffer.
    const auto before = [](const span_vertex& p, const span_vertex& q) {
        return compare_vertices({static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)},
                                {static_cast<int32_t>(q.x), static_cast<int32_t>(q.y)}) < 0;
    };
    for (int i = 1; i < 4; ++i)
        for (int j = i; j > 0 && before(v[j], v[j - 1]); --j)
            std::swap(v[j], v[j - 1]);

    // Chain A on the left, chain B on the right, decided on the thousandths.
    if (v[2].x >= v[3].x) {
        o->a = {0, 1};
        o->b = v[2].x > v[3].x ? chain{0, 2} : chain{2, 3};
    } else {
        o->a = {0, 2};
        o->b = v[1].x > v[3].x ? chain{0, 1} : chain{1, 3};
    }
    for (int i = 0; i < 4; ++i) {
        v[i].x /= 1000;
        v[i].y /= 1000;
    }
}

// A row from pa to pb cut to the clip rectangle's columns, its source
// positions moved along with its ends; false when nothing of it is left.
[[gnu::always_inline]] inline bool clip_turned_row(edge_point* pa, edge_point* pb, int64_t clip_x0, int64_t clip_x1)
{
    if (pa->x < clip_x0 && pb->x >= pa->x) {
        if (pb->x != pa->x) { // otherwise the row lies wholly left of the clip
            const float along = static_cast<float>(clip_x0 - pa->x), across = static_cast<float>(pb->x - pa->x);
            pa->u += (pb->u - pa->u) * along / across;
            pa->v += (pb->v - pa->v) * along / across;
        }
        pa->x = clip_x0;
    }
    if (pb->x > clip_x1) {
        if (pb->x < pa->x)
            return false;     // the chains have crossed
        if (pb->x != pa->x) { // otherwise the row lies wholly right of the clip
            const float along = static_cast<float>(pb->x - clip_x1), across = static_cast<float>(pb->x - pa->x);
            pb->u -= (pb->u - pa->u) * along / across;
            pb->v -= (pb->v - pa->v) * along / across;
        }
        pb->x = clip_x1;
    }
    return pb->x >= pa->x;
}

// Rows are worked out a run at a time: first each chain's points for the
// run, then the rows between them, so the loops stay small and the float
// work of several rows can go packed.
constexpr int32_t turned_run = 64;

// The points of a run of rows, x in whole pixels (within the int32 range,
// given the corner limit).
struct turned_run_points {
    alignas(32) int32_t xa[turned_run], xb[turned_run];
    alignas(32) float ua[turned_run], va[turned_run], ub[turned_run], vb[turned_run];
};

// Row i of the run, at y, cut to the clip rectangle's columns.
[[gnu::always_inline]] inline void add_turned_row(span_row_feed& rows, const graphic* source,
                                                  const turned_run_points& p, int32_t i, int64_t y,
                                                  const clip_rect& inside)
{
    edge_point pa = {p.xa[i], p.ua[i], p.va[i]}, pb = {p.xb[i], p.ub[i], p.vb[i]};
    if (!clip_turned_row(&pa, &pb, inside.x0, inside.x1))
        return;
    const int64_t width = pb.x - pa.x + 1;
    int64_t du = 0, dv = 0;
    if (width > 1) {
        const float across = static_cast<float>(pb.x - pa.x);
        du = to_fixed((pb.u - pa.u) / across);
        dv = to_fixed((pb.v - pa.v) / across);
    }
    rows.add(row_inside(source, to_fixed(pa.u), to_fixed(pa.v), du, dv, pa.x, y, static_cast<int32_t>(width)));
}

#if defined(__SSE2__)
// Rows worked out several at a time in the compiler's generic vectors, a
// row a lane: four in SSE2, eight where the rows are built for AVX2. The
// eight-row helpers carry that target and reach it inlined (the AVX2 build
// is flattened), so their 32-byte vectors never cross a call.
template <int32_t N>
struct turned_lanes {
    typedef int32_t ints __attribute__((vector_size(4 * N)));
    typedef float floats __attribute__((vector_size(4 * N)));
    // Half the rows in doubles, which then fill one register (wider, the
    // compiler would compare them one at a time).
    typedef double doubles __attribute__((vector_size(4 * N)));
};

// Eight rows at a time in the AVX2 build by GCC. clang (it builds only the
// fuzz targets) takes four there too: it refuses a 32-byte vector handed to
// a function built for AVX from one that is not, even inlined.
#if defined(__x86_64__) && !defined(__clang__)
#define TURNED_AVX2 __attribute__((target("avx2")))
constexpr int32_t turned_avx2_lanes = 8;
#else
constexpr int32_t turned_avx2_lanes = 4;
#endif

template <typename V>
[[gnu::always_inline]] inline V turned_load(const void* p)
{
    V v;
    memcpy(&v, p, sizeof v);
    return v;
}

// Four or eight floats truncated to int32 as the processor does it: a value
// outside the int32 range gives INT32_MIN, where a plain conversion would
// be undefined.
[[gnu::always_inline]] inline turned_lanes<4>::ints turned_truncate(turned_lanes<4>::floats f)
{
    return (turned_lanes<4>::ints)_mm_cvttps_epi32((__m128)f);
}

// Whether a mask has a lane set, and whether it has every lane set.
[[gnu::always_inline]] inline bool turned_any(turned_lanes<4>::ints m)
{
    return _mm_movemask_epi8((__m128i)m) != 0;
}

[[gnu::always_inline]] inline bool turned_all(turned_lanes<4>::ints m)
{
    return _mm_movemask_epi8((__m128i)m) == 0xFFFF;
}

// u, v, du and dv of each row, a lane a row, into the rows' first cells.
[[gnu::always_inline]] inline void turned_store_sources(span_row* at, turned_lanes<4>::ints u, turned_lanes<4>::ints v,
                                                        turned_lanes<4>::ints du, turned_lanes<4>::ints dv)
{
    const __m128i uv_low = _mm_unpacklo_epi32((__m128i)u, (__m128i)v);
    const __m128i uv_high = _mm_unpackhi_epi32((__m128i)u, (__m128i)v);
    const __m128i d_low = _mm_unpacklo_epi32((__m128i)du, (__m128i)dv);
    const __m128i d_high = _mm_unpackhi_epi32((__m128i)du, (__m128i)dv);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&at[0].src_x), _mm_unpacklo_epi64(uv_low, d_low));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&at[1].src_x), _mm_unpackhi_epi64(uv_low, d_low));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&at[2].src_x), _mm_unpacklo_epi64(uv_high, d_high));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&at[3].src_x), _mm_unpackhi_epi64(uv_high, d_high));
}

#if defined(TURNED_AVX2)
TURNED_AVX2 inline turned_lanes<8>::ints turned_truncate(turned_lanes<8>::floats f)
{
    return (turned_lanes<8>::ints)_mm256_cvttps_epi32((__m256)f);
}

TURNED_AVX2 inline bool turned_any(turned_lanes<8>::ints m)
{
    return _mm256_movemask_epi8((__m256i)m) != 0;
}

TURNED_AVX2 inline bool turned_all(turned_lanes<8>::ints m)
{
    return _mm256_movemask_epi8((__m256i)m) == -1;
}

// As the four-row form, each 128-bit half holding rows i and i + 4.
TURNED_AVX2 inline void turned_store_sources(span_row* at, turned_lanes<8>::ints u, turned_lanes<8>::ints v,
                                             turned_lanes<8>::ints du, turned_lanes<8>::ints dv)
{
    const __m256i uv_low = _mm256_unpacklo_epi32((__m256i)u, (__m256i)v);
    const __m256i uv_high = _mm256_unpackhi_epi32((__m256i)u, (__m256i)v);
    const __m256i d_low = _mm256_unpacklo_epi32((__m256i)du, (__m256i)dv);
    const __m256i d_high = _mm256_unpackhi_epi32((__m256i)du, (__m256i)dv);
    const __m256i cells[4] = {_mm256_unpacklo_epi64(uv_low, d_low), _mm256_unpackhi_epi64(uv_low, d_low),
                              _mm256_unpacklo_epi64(uv_high, d_high), _mm256_unpackhi_epi64(uv_high, d_high)};
    for (int32_t i = 0; i < 4; ++i) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&at[i].src_x), _mm256_castsi256_si128(cells[i]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&at[i + 4].src_x), _mm256_extracti128_si256(cells[i], 1));
    }
}
#endif

// What the packed rows are checked against, the same for every row of a
// blit: the clip rectangle's columns and, along each axis, the highest
// 16.16 position inside the source (in doubles, and as an int32 capped at
// its range, which every int32 position then meets).
template <int32_t N>
struct turned_bounds {
    typename turned_lanes<N>::ints x0, x1, high_u, high_v;
    typename turned_lanes<N>::doubles limit_u, limit_v;
};

template <int32_t N>
[[gnu::always_inline]] inline turned_bounds<N> turned_bounds_of(const graphic* source, const clip_rect& inside)
{
    using L = turned_lanes<N>;
    const int64_t limit_u = static_cast<int64_t>(source->width) * 65536 - 1;
    const int64_t limit_v = static_cast<int64_t>(source->height) * 65536 - 1;
    return {typename L::ints{} + inside.x0,
            typename L::ints{} + inside.x1,
            typename L::ints{} + static_cast<int32_t>(std::min<int64_t>(limit_u, INT32_MAX)),
            typename L::ints{} + static_cast<int32_t>(std::min<int64_t>(limit_v, INT32_MAX)),
            typename L::doubles{} + static_cast<double>(limit_u),
            typename L::doubles{} + static_cast<double>(limit_v)};
}

// Positions or steps in 16.16, as to_fixed gives each where the scaled
// value lies within the int32 range, and the mask of the lanes where it
// does (never a lane that is not a number); to_fixed alone answers the
// others.
template <typename F, typename I>
[[gnu::always_inline]] inline I turned_to_fixed(F f, I* fixed)
{
    const F scaled = f * 65536.0f;
    *fixed = turned_truncate(scaled);
    return (scaled > -2147483648.0f) & (scaled < 2147483648.0f);
}

// Whether the rows' first and last samples along one axis, pos and
// pos + steps * step, lie inside the source, so that keep_samples_inside
// leaves the rows as they are. The last in doubles, which hold every int32
// and every product that can land in range exactly.
template <typename H, typename D>
[[gnu::always_inline]] inline auto turned_last_inside(H pos, H step, H steps, D limit)
{
    const D last =
        __builtin_convertvector(pos, D) + __builtin_convertvector(steps, D) * __builtin_convertvector(step, D);
    return (last >= 0.0) & (last <= limit);
}

template <int32_t N, size_t... I>
[[gnu::always_inline]] inline bool turned_samples_inside(
    typename turned_lanes<N>::ints pos, typename turned_lanes<N>::ints step, typename turned_lanes<N>::ints steps,
    typename turned_lanes<N>::ints high, typename turned_lanes<N>::doubles limit, std::index_sequence<I...>)
{
    if (turned_any((pos >> 31) | (pos > high)))
        return false;
    const auto low = [](typename turned_lanes<N>::ints v) { return __builtin_shufflevector(v, v, I...); };
    const auto upper = [](typename turned_lanes<N>::ints v) { return __builtin_shufflevector(v, v, (N / 2 + I)...); };
    using ints = typename turned_lanes<N>::ints;
    return turned_all((ints)(turned_last_inside(low(pos), low(step), low(steps), limit) &
                             turned_last_inside(upper(pos), upper(step), upper(steps), limit)));
}

// Rows k to k + N - 1 of the run, at y to y + N - 1, worked out together,
// each lane the same operations in the same order as add_turned_row's for
// its row, so the same bits, and written to the list in place. Taken when
// all the rows lie inside the clip rectangle's columns and their samples
// inside the source as they stand, as every row of a sprite wholly in view
// but a few does; false, with nothing added, otherwise.
template <int32_t N>
[[gnu::always_inline]] inline bool add_packed_turned_rows(span_row_feed& rows, const turned_run_points& p, int32_t k,
                                                          int64_t y, const turned_bounds<N>& bounds)
{
    using I = typename turned_lanes<N>::ints;
    using F = typename turned_lanes<N>::floats;
    const I xa = turned_load<I>(p.xa + k), xb = turned_load<I>(p.xb + k);
    if (turned_any((xa < bounds.x0) | (xb > bounds.x1) | (xb < xa)))
        return false;
    const F ua = turned_load<F>(p.ua + k), va = turned_load<F>(p.va + k);
    // A row of one pixel has no step: it divides by 1 and keeps 0.
    const I steps = xb - xa;
    const I sloped = steps > 0;
    const F across = (F)(((I) __builtin_convertvector(steps, F) & sloped) | ((I)(F{} + 1.0f) & ~sloped));
    const F du = (F)((I)((turned_load<F>(p.ub + k) - ua) / across) & sloped);
    const F dv = (F)((I)((turned_load<F>(p.vb + k) - va) / across) & sloped);
    I fu, fv, fdu, fdv;
    const I fits =
        turned_to_fixed(ua, &fu) & turned_to_fixed(va, &fv) & turned_to_fixed(du, &fdu) & turned_to_fixed(dv, &fdv);
    if (!turned_all(fits))
        return false;
    constexpr auto half = std::make_index_sequence<N / 2>{};
    if (!turned_samples_inside<N>(fu, fdu, steps, bounds.high_u, bounds.limit_u, half) ||
        !turned_samples_inside<N>(fv, fdv, steps, bounds.high_v, bounds.limit_v, half))
        return false;
    span_row* at = rows.room_for(N);
    turned_store_sources(at, fu, fv, fdu, fdv);
    for (int32_t i = 0; i < N; ++i) {
        at[i].dst_x = p.xa[k + i];
        at[i].dst_y = static_cast<int32_t>(y + i);
        at[i].width = p.xb[k + i] - p.xa[k + i] + 1;
    }
    return true;
}

// Rows k to k + N - 1: packed where they allow it, else in fours, else
// each on its own.
template <int32_t N>
[[gnu::always_inline]] inline void add_turned_rows(span_row_feed& rows, const graphic* source,
                                                   const turned_run_points& p, int32_t k, int64_t y,
                                                   const turned_bounds<N>& bounds, const turned_bounds<4>& four,
                                                   const clip_rect& inside)
{
    if (add_packed_turned_rows<N>(rows, p, k, y, bounds))
        return;
    if constexpr (N > 4) {
        add_turned_rows<4>(rows, source, p, k, y, four, four, inside);
        add_turned_rows<4>(rows, source, p, k + 4, y + 4, four, four, inside);
    } else {
        for (int32_t i = k; i < k + N; ++i)
            add_turned_row(rows, source, p, i, y + i - k, inside);
    }
}
#endif

// Only the rows inside the clip rectangle: the chains are walked from the
// top vertex's row, each row's points the same as if evaluated on their
// own, so skipping rows changes nothing.
template <int32_t Lanes>
[[gnu::always_inline]] inline void draw_turned_rows_in(span_kernel kernel, const graphic* source,
                                                       const turned_outline& o, const clip_rect& inside)
{
    const int64_t first_row = std::max<int64_t>(o.v[0].y, inside.y0);
    const int64_t last_row = std::min<int64_t>(o.v[3].y, inside.y1);
    chain_walk walk_a = walk_of(o.v, o.a), walk_b = walk_of(o.v, o.b);
    span_row_feed rows{kernel};
    turned_run_points p;
#if defined(__SSE2__)
    const turned_bounds<4> four = turned_bounds_of<4>(source, inside);
    const turned_bounds<Lanes> bounds = turned_bounds_of<Lanes>(source, inside);
    const bool rows_in_place = span_row_watch == nullptr; // a watch sees each row through add
#endif
    for (int64_t y = first_row; y <= last_row; y += turned_run) {
        const int32_t n = static_cast<int32_t>(std::min<int64_t>(turned_run, last_row - y + 1));
        const int64_t row = y - o.v[0].y;
        chain_points(&walk_a, row, n, p.xa, p.ua, p.va);
        chain_points(&walk_b, row, n, p.xb, p.ub, p.vb);
        int32_t k = 0;
#if defined(__SSE2__)
        for (; rows_in_place && k + Lanes <= n; k += Lanes)
            add_turned_rows<Lanes>(rows, source, p, k, y + k, bounds, four, inside);
        if constexpr (Lanes > 4)
            for (; rows_in_place && k + 4 <= n; k += 4)
                add_turned_rows<4>(rows, source, p, k, y + k, four, four, inside);
#endif
        for (; k < n; ++k)
            add_turned_row(rows, source, p, k, y + k, inside);
    }
    rows.flush();
}

// The same code built twice: for AVX2 processors it works eight rows at a
// time and is encoded with three operands, which saves the register copies
// two-operand SSE needs. The same operations either way (the file is built
// without contraction), so the same bits; the AVX2 build goes with the span
// rows' AVX2 level, which the tests lower to reach the other. It is
// flattened: its eight-row helpers carry the AVX2 target and are inlined
// into it, calls and all.
void draw_turned_rows_sse2(span_kernel kernel, const graphic* source, const turned_outline& o, const clip_rect& inside)
{
    draw_turned_rows_in<4>(kernel, source, o, inside);
}

#if defined(__x86_64__)
__attribute__((target("avx2"), flatten)) void draw_turned_rows_avx2(span_kernel kernel, const graphic* source,
                                                                    const turned_outline& o, const clip_rect& inside)
{
    draw_turned_rows_in<turned_avx2_lanes>(kernel, source, o, inside);
}
#endif

void draw_turned_rows(span_kernel kernel, const graphic* source, const turned_outline& o, const clip_rect& inside)
{
#if defined(__x86_64__)
    if (span_row_level >= span_rows_permute) {
        draw_turned_rows_avx2(kernel, source, o, inside);
        return;
    }
#endif
    draw_turned_rows_sse2(kernel, source, o, inside);
}

int32_t blit_turned(graphic* target, blit_entry* e, bool scaling)
{
    span_entry s;
    if (!accept_span_entry(target, e, scaling, &s))
        return 0;
    graphic* source = e->source;
    const int32_t flags = s.a.request.column;
    const int32_t angle = drawn_angle(e->angle, flags);
    const corner_set corners = scaling ? rotated_scaled_corners(source, e->x, e->y, s.size_x, s.size_y, angle, flags)
                                       : rotated_corners(source, e->x, e->y, angle, flags);
    if (!corners_in_range(corners))
        return 0;
    turned_outline outline;
    const pixel_box box = corner_vertices(corners, outline.v);

    float m = 0.5f, n = 0.5f;
    if (scaling) {
        const half_pixel h = half_pixel_margins(source, s);
        if (!h.drawable)
            return finish(target, e, s.a.inside, box.x0, box.x1, box.y0, box.y1);
        m = h.a;
        n = h.b;
    }
    chosen_kernel k;
    if (!choose_kernel_slot(kernel_kind::span, s.a.request, &k))
        return 0;
    outline_turned(source, m, n, flags, &outline);
    set_span_operands(s, k, e, scaling, angle);
    draw_turned_rows(k.kernel, source, outline, s.a.inside);
    return finish(target, e, s.a.inside, box.x0, box.x1, box.y0, box.y1);
}

} // namespace

int32_t blit_scaled(graphic* target, blit_entry* e)
{
    span_entry s;
    if (!accept_span_entry(target, e, true, &s))
        return 0;
    graphic* source = e->source;
    const int32_t flags = s.a.request.column;
    const clip_rect& inside = s.a.inside;

    const corner_set c = scaled_corners(source, e->x, e->y, s.size_x, s.size_y, flags);
    if (!corners_in_range(c))
        return 0;
    const int64_t left = static_cast<int64_t>(c.corner[0].x), top = static_cast<int64_t>(c.corner[0].y);
    const int64_t right = static_cast<int64_t>(c.corner[3].x), bottom = static_cast<int64_t>(c.corner[3].y);

    const half_pixel h = half_pixel_margins(source, s);
    if (!h.drawable)
        return finish(target, e, inside, left, right, top, bottom);
    chosen_kernel k;
    if (!choose_kernel_slot(kernel_kind::span, s.a.request, &k))
        return 0;

    // The first and last destination pixels sample half a pixel inside the
    // source's edges.
    float u_first = h.a, u_last = static_cast<float>(source->width) - h.a;
    float v_first = h.b, v_last = static_cast<float>(source->height) - h.b;
    if (flags & column_hmirror_bit)
        std::swap(u_first, u_last);
    if (flags & column_vmirror_bit)
        std::swap(v_first, v_last);
    const float du = right == left ? 0.0f : (u_last - u_first) / static_cast<float>(right - left);
    const float dv = bottom == top ? 0.0f : (v_last - v_first) / static_cast<float>(bottom - top);

    // Every row starts at the same column and source position with the same
    // step: those are worked out once.
    const int64_t clip_x0 = inside.x0, clip_x1 = inside.x1;
    int64_t start = left;
    float u = u_first;
    if (left < clip_x0) {
        u = u_first + static_cast<float>(clip_x0 - left) * du;
        start = clip_x0;
    }
    const int64_t end = std::min(right, clip_x1);
    const int32_t count = end >= start ? static_cast<int32_t>(end - start + 1) : 0;
    int64_t fixed_u = to_fixed(u), fixed_du = to_fixed(du);
    if (count > 0)
        keep_samples_inside(&fixed_u, &fixed_du, count, source->width);

    // v advances by one float addition per row, drawn or not, so the rows
    // above the clip rectangle are stepped through too.
    set_span_operands(s, k, e, true, e->angle);
    const int64_t last_row = std::min<int64_t>(bottom, inside.y1);
    // A row without a vertical step keeps its samples inside the source by
    // its v alone, clamped into the source.
    float v = v_first;
    const int64_t v_limit = static_cast<int64_t>(source->height) * 65536 - 1;
    span_row_feed rows{k.kernel};
    for (int64_t y = top; y <= last_row; ++y) {
        if (y >= inside.y0 && count > 0) {
            const int64_t fixed_v = std::clamp<int64_t>(to_fixed(v), 0, v_limit);
            rows.add({static_cast<int32_t>(fixed_u), static_cast<int32_t>(fixed_v), static_cast<int32_t>(fixed_du), 0,
                      static_cast<int32_t>(start), static_cast<int32_t>(y), count});
        }
        v = v + dv;
    }
    rows.flush();
    return finish(target, e, inside, left, right, top, bottom);
}

int32_t blit_rotated(graphic* target, blit_entry* e)
{
    return blit_turned(target, e, false);
}

int32_t blit_rotated_scaled(graphic* target, blit_entry* e)
{
    return blit_turned(target, e, true);
}
