// The plane rings and plane 1's span records against a model written from
// the rules: after random move sequences every view row read through the
// ring equals the graph pixels at the model's position, every span record
// with fewer than 64 runs equals a fresh count of its row (and every count
// equals the row's number of transitions), and both two-plane compositions
// and the one-plane copy give the model's picture.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <random>
#include <vector>

#include "scroll/plane_moves.h"
#include "scroll/scroll_routines.h"
#include "scroll/scroll_windows.h"

namespace {

struct model_graph {
    int32_t width, height;
    std::vector<uint32_t> pixels; // model values, stored at the depth's width
    std::vector<uint8_t> bytes;
    graphic g{};
};

// Pixels of the depth; about `zeros` in 8 are 0 so rows have many runs.
void make_graph(model_graph* m, int32_t w, int32_t h, int32_t bytes, int32_t zeros, std::mt19937* rng)
{
    m->width = w;
    m->height = h;
    m->pixels.resize((size_t)w * h);
    m->bytes.assign((size_t)w * h * bytes, 0);
    for (size_t i = 0; i < m->pixels.size(); ++i) {
        uint32_t v = (int32_t)((*rng)() % 8) < zeros ? 0
                                                     : 1 + (*rng)() % (bytes == 1   ? 255u
                                                                       : bytes == 2 ? 65535u
                                                                                    : 0xFFFFFFFEu);
        m->pixels[i] = v;
        memcpy(&m->bytes[i * bytes], &v, bytes);
    }
    m->g.width = w;
    m->g.height = h;
    m->g.depth = bytes * 8;
    m->g.pitch = w * bytes;
    m->g.pixel_count = w * h;
    m->g.byte_size = w * h * bytes;
    m->g.pixels = m->bytes.data();
}

int64_t busy_rows_seen; // records at 64 runs or more, so the busy path is exercised

int32_t model_mod(int64_t v, int32_t m)
{
    return (int32_t)(((v % m) + m) % m);
}

struct model_plane {
    int64_t x, y;
    bool wrap_x, wrap_y;
};

void model_clamp(model_plane* p, const model_graph& g, int32_t W, int32_t H)
{
    if (!p->wrap_x)
        p->x = p->x < 0 ? 0 : p->x > g.width - W ? g.width - W : p->x;
    if (!p->wrap_y)
        p->y = p->y < 0 ? 0 : p->y > g.height - H ? g.height - H : p->y;
}

uint32_t model_pixel(const model_graph& g, const model_plane& p, int32_t k, int32_t x)
{
    return g.pixels[(size_t)model_mod(p.y + k, g.height) * g.width + model_mod(p.x + x, g.width)];
}

uint32_t read_px(const uint8_t* p, int32_t bytes)
{
    uint32_t v = 0;
    memcpy(&v, p, bytes);
    return v;
}

struct plane_case {
    int32_t W, H;
    int32_t gw1, gh1, gw2, gh2;
    int32_t flags;    // wrap bits asked for at start
    int32_t zeros;    // in 8
    int32_t max_step; // largest random move on an axis
};

// clang-format off
const plane_case cases[] = {
    {8, 6, 40, 30, 17, 11, 0, 4, 3},
    {8, 6, 40, 30, 17, 11, 15, 4, 9},
    {7, 5, 23, 19, 7, 5, 3, 3, 4},       // plane 2 exactly the window: no forced wrap
    {1, 4, 9, 9, 3, 3, 15, 4, 2},        // 1 pixel wide: every sideways move refills
    {5, 1, 12, 3, 4, 2, 15, 4, 3},       // 1 row
    {1, 1, 3, 3, 2, 2, 15, 4, 2},
    {12, 9, 6, 4, 5, 7, 0, 4, 8},        // graphs smaller than the window wrap anyway
    {150, 4, 301, 9, 160, 5, 1, 4, 40},  // rows of more than 64 runs
    {150, 3, 160, 6, 151, 4, 5, 5, 76},
    {2, 2, 5, 5, 5, 5, 10, 2, 2},
};
// clang-format on

class PlaneModel : public ::testing::TestWithParam<int32_t> {};

void check_window(const scroll_window* w, const model_graph* graphs, const model_plane* planes, int32_t bytes,
                  const char* where)
{
    const int32_t W = w->window_width, H = w->window_height;
    for (int32_t plane = 1; plane <= w->planes; ++plane) {
        const plane_ring* r = &w->ring[plane - 1];
        ASSERT_EQ(r->pos_x, planes[plane - 1].x) << where << " plane " << plane;
        ASSERT_EQ(r->pos_y, planes[plane - 1].y) << where << " plane " << plane;
        for (int32_t k = 0; k < H; ++k) {
            const uint8_t* row = r->buffer + view_row_start(w, r, k) * bytes;
            for (int32_t x = 0; x < W; ++x)
                ASSERT_EQ(read_px(row + (size_t)x * bytes, bytes),
                          model_pixel(graphs[plane - 1], planes[plane - 1], k, x))
                    << where << " plane " << plane << " row " << k << " col " << x;
        }
    }
    if (w->planes != 2 || !scroll_routines.span_upkeep)
        return;
    for (int32_t k = 0; k < H; ++k) {
        // The row's runs counted from the model.
        std::vector<int32_t> runs = {0};
        bool nonzero = false;
        for (int32_t x = 0; x < W; ++x) {
            const bool nz = model_pixel(graphs[0], planes[0], k, x) != 0;
            if (nz == nonzero)
                runs.back()++;
            else {
                runs.push_back(1);
                nonzero = nz;
            }
        }
        // A record of 64 runs or more may hold stale runs (its row is
        // composed pixel by pixel); one below 64 must be exact.
        const row_span_list* rec = &w->spans[(w->span_index + k) % H];
        if (rec->run_count >= SPAN_RUNS) {
            ++busy_rows_seen;
            continue;
        }
        ASSERT_EQ(rec->run_count, (int32_t)runs.size() - 1) << where << " row " << k;
        for (int32_t i = 0; i <= rec->run_count; ++i)
            ASSERT_EQ(rec->runs[i], runs[i]) << where << " row " << k << " run " << i;
    }
}

// Composes into a target one pixel larger on each side than the window and
// checks the window's pixels and that the border is untouched.
void check_composition(scroll_window* w, const model_graph* graphs, const model_plane* planes, int32_t bytes,
                       void (*compose)(scroll_window*, graphic*), const char* where)
{
    const int32_t W = w->window_width, H = w->window_height;
    std::vector<uint8_t> pixels((size_t)(W + 2) * (H + 2) * bytes, 0xA5);
    graphic target{};
    target.width = W + 2;
    target.height = H + 2;
    target.depth = bytes * 8;
    target.pitch = (W + 2) * bytes;
    target.pixels = pixels.data();
    compose(w, &target);
    for (int32_t y = 0; y < H + 2; ++y)
        for (int32_t x = 0; x < W + 2; ++x) {
            const uint32_t got = read_px(&pixels[((size_t)y * (W + 2) + x) * bytes], bytes);
            uint32_t want = read_px((const uint8_t*)"\xA5\xA5\xA5\xA5", bytes);
            if (x >= 1 && y >= 1 && x <= W && y <= H) {
                want = model_pixel(graphs[0], planes[0], y - 1, x - 1);
                if (w->planes == 2 && want == 0)
                    want = model_pixel(graphs[1], planes[1], y - 1, x - 1);
            }
            ASSERT_EQ(got, want) << where << " at " << x << "," << y;
        }
}

TEST_P(PlaneModel, RandomMovesKeepRingsSpansAndPictureTrue)
{
    const int32_t bytes = GetParam();
    const depth_routines* routines = routines_for_depth(bytes * 8);
    ASSERT_NE(routines, nullptr);
    std::mt19937 rng(7 + bytes);
    busy_rows_seen = 0;
    for (const plane_case& c : cases) {
        for (int32_t planes_count = 1; planes_count <= 2; ++planes_count) {
            for (bool upkeep : {true, false}) {
                scroll_routines.span_upkeep = upkeep;
                model_graph graphs[2];
                make_graph(&graphs[0], c.gw1, c.gh1, bytes, c.zeros, &rng);
                make_graph(&graphs[1], c.gw2, c.gh2, bytes, 0, &rng);
                scroll_start start = {0, 1, 2, c.flags, {1, c.W, 1, c.H}, bytes};
                ASSERT_EQ(open_window(0, &start, &graphs[0].g, planes_count == 2 ? &graphs[1].g : nullptr), 1);
                scroll_window* w = &scroll_windows[0];
                model_plane planes[2] = {
                    {0, 0, (c.flags & 1) || c.W > c.gw1, (c.flags & 2) || c.H > c.gh1},
                    {0, 0, (c.flags & 4) || c.W > c.gw2, (c.flags & 8) || c.H > c.gh2},
                };
                std::string where = "case " + std::to_string(&c - cases) + " planes " + std::to_string(planes_count) +
                                    (upkeep ? " mode 1" : " mode 2");
                check_window(w, graphs, planes, bytes, where.c_str());
                for (int32_t step = 0; step < 120; ++step) {
                    const int32_t plane = planes_count == 2 && rng() % 3 == 0 ? 2 : 1;
                    int64_t dx = (int64_t)(rng() % (2 * c.max_step + 1)) - c.max_step;
                    int64_t dy = (int64_t)(rng() % (2 * c.max_step + 1)) - c.max_step;
                    if (rng() % 10 == 0)
                        dx *= 7; // now and then a move that refills
                    model_plane* p = &planes[plane - 1];
                    p->x += dx;
                    p->y += dy;
                    model_clamp(p, graphs[plane - 1], c.W, c.H);
                    move_scroll_plane(w, 0, plane, dx, dy);
                    const std::string at = where + " step " + std::to_string(step);
                    check_window(w, graphs, planes, bytes, at.c_str());
                    if (HasFatalFailure())
                        return stop_window_buffers(0);
                }
                if (planes_count == 1) {
                    check_composition(w, graphs, planes, bytes, routines->copy_plane, where.c_str());
                } else {
                    if (upkeep)
                        check_composition(w, graphs, planes, bytes, routines->compose_by_spans, where.c_str());
                    check_composition(w, graphs, planes, bytes, routines->compose_by_select, where.c_str());
                    // Back to mode 1 after moves without upkeep: rebuilt records compose the same.
                    rebuild_plane_spans(w);
                    scroll_routines.span_upkeep = true;
                    check_window(w, graphs, planes, bytes, (where + " rebuilt").c_str());
                    check_composition(w, graphs, planes, bytes, routines->compose_by_spans, where.c_str());
                }
                stop_window_buffers(0);
                if (HasFatalFailure())
                    return;
            }
        }
    }
    EXPECT_GT(busy_rows_seen, 0) << "no row reached 64 runs";
}

// The ring's cursor at the edges the rules name, on one 8-bit plane.
TEST(PlaneRing, CursorAndRowsToWrapAtTheEdges)
{
    std::mt19937 rng(3);
    model_graph g;
    make_graph(&g, 64, 40, 1, 2, &rng);
    scroll_routines.span_upkeep = true;
    const struct {
        const char* what;
        int32_t W, H;
        std::vector<int32_t> moves; // dx of each move
        int32_t cursor, rows_to_wrap;
    } cases[] = {
        {"right by W in single steps: one ring row down", 8, 5, {1, 1, 1, 1, 1, 1, 1, 1}, 8, 4},
        {"right by N in moves of W/2: back at the top", 8, 5, std::vector<int32_t>(10, 4), 0, 5},
        {"left from the top: last pixel of the ring", 8, 5, {-1}, 39, 1},
        {"a move of exactly W/2 steps", 8, 5, {4}, 4, 5},
        {"a move of W/2 + 1 refills", 8, 5, {5}, 0, 5},
        {"a window 1 pixel wide refills on every sideways move", 1, 5, {1}, 0, 5},
    };
    for (const auto& c : cases) {
        scroll_start start = {0, 1, 0, 3, {0, c.W - 1, 0, c.H - 1}, 1};
        ASSERT_EQ(open_window(0, &start, &g.g, nullptr), 1);
        scroll_window* w = &scroll_windows[0];
        w->ring[0].pos_x = 20; // away from the graph's edges
        routines_for_depth(8)->fill(w, 1);
        int64_t x = 20;
        for (int32_t dx : c.moves) {
            move_scroll_plane(w, 0, 1, dx, 0);
            x += dx;
        }
        EXPECT_EQ(w->ring[0].cursor, c.cursor) << c.what;
        EXPECT_EQ(w->ring[0].rows_to_wrap, c.rows_to_wrap) << c.what;
        model_plane p = {x, 0, true, true};
        check_window(w, &g, &p, 1, c.what);
        stop_window_buffers(0);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, PlaneModel, ::testing::Values(1, 2, 4),
                         [](const ::testing::TestParamInfo<int32_t>& i) {
                             return std::to_string(i.param * 8) + "bit";
                         });

} // namespace
