// pixman's composites over whole frames. Which of its levels (SSE2, MMX, C)
// runs is fixed when the library loads, from PIXMAN_DISABLE: the benchmark
// runs this part once per level in a child process.
#include <pixman.h>

#include <string>

#include "peers.h"

namespace {

// Each color byte times its pixel's alpha / 255, as a premultiplied
// source holds it.
void premultiply(bench_frame* f)
{
    for (uint32_t& w : f->storage) {
        const uint32_t a = w >> 24;
        uint32_t out = a << 24;
        for (int shift = 0; shift < 24; shift += 8)
            out |= ((w >> shift & 0xFF) * a + 127) / 255 << shift;
        w = out;
    }
}

struct pixman_case {
    const char* name;
    pixman_op_t op;
    pixman_format_code_t format;
    int32_t depth;
    int32_t mask_alpha;        // a solid mask of this alpha, or -1 for none
    bool sprite_alpha = false; // a premultiplied sprite with alpha bytes, drawn onto x8r8g8b8
};

// clang-format off
const pixman_case pixman_cases[] = {
    {"src_x888",           PIXMAN_OP_SRC,      PIXMAN_x8r8g8b8, 32, -1},
    {"src_565",            PIXMAN_OP_SRC,      PIXMAN_r5g6b5,   16, -1},
    {"add_8888",           PIXMAN_OP_ADD,      PIXMAN_a8r8g8b8, 32, -1},
    {"multiply_8888",      PIXMAN_OP_MULTIPLY, PIXMAN_a8r8g8b8, 32, -1},
    {"screen_8888",        PIXMAN_OP_SCREEN,   PIXMAN_a8r8g8b8, 32, -1},
    {"over_x888_n128",     PIXMAN_OP_OVER,     PIXMAN_x8r8g8b8, 32, 128},
    {"over_565_n128",      PIXMAN_OP_OVER,     PIXMAN_r5g6b5,   16, 128},
    {"over_x888_n100",     PIXMAN_OP_OVER,     PIXMAN_x8r8g8b8, 32, 100},
    {"over_8888_x888",     PIXMAN_OP_OVER,     PIXMAN_a8r8g8b8, 32, -1, true},
};
// clang-format on

void pixman_frame(benchmark::State& state, const pixman_case* c)
{
    bench_frame src(c->depth, 1), dst(c->depth, 2);
    if (c->sprite_alpha) {
        give_sprite_alpha(&src);
        premultiply(&src);
    } else if (c->format == PIXMAN_a8r8g8b8) {
        make_opaque(&src);
        make_opaque(&dst);
    }
    const pixman_format_code_t dst_format = c->sprite_alpha ? PIXMAN_x8r8g8b8 : c->format;
    pixman_image_t* s = pixman_image_create_bits(c->format, frame_width, frame_height, src.storage.data(), src.g.pitch);
    pixman_image_t* d =
        pixman_image_create_bits(dst_format, frame_width, frame_height, dst.storage.data(), dst.g.pitch);
    pixman_image_t* m = nullptr;
    if (c->mask_alpha >= 0) {
        const uint16_t a = static_cast<uint16_t>(c->mask_alpha * 0x101);
        const pixman_color_t solid = {0, 0, 0, a};
        m = pixman_image_create_solid_fill(&solid);
    }
    for (auto _ : state) {
        pixman_image_composite32(c->op, s, m, d, 0, 0, 0, 0, 0, 0, frame_width, frame_height);
        benchmark::ClobberMemory();
    }
    if (m)
        pixman_image_unref(m);
    pixman_image_unref(d);
    pixman_image_unref(s);
    set_frame_rate(state);
}

// The sprite drawn at a size in percent with the nearest-pixel filter, SRC,
// in the middle of the frame: the transform maps each destination pixel
// centre back into the sprite.
void pixman_scaled(benchmark::State& state, int32_t size)
{
    bench_frame src(32, 1), dst(32, 2);
    make_sprite(&src);
    const int32_t side = scaled_side(size);
    pixman_image_t* s =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, sprite_side, sprite_side, src.storage.data(), src.g.pitch);
    pixman_image_t* d =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, frame_width, frame_height, dst.storage.data(), dst.g.pitch);
    pixman_transform_t t;
    const pixman_fixed_t inverse = pixman_double_to_fixed(100.0 / size);
    pixman_transform_init_scale(&t, inverse, inverse);
    pixman_image_set_transform(s, &t);
    pixman_image_set_filter(s, PIXMAN_FILTER_NEAREST, nullptr, 0);
    const int32_t x = (frame_width - side) / 2, y = (frame_height - side) / 2;
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, x, y, side, side);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(d);
    pixman_image_unref(s);
    state.counters["MPix"] =
        benchmark::Counter(static_cast<double>(side) * side * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

} // namespace

void register_pixman_peers()
{
    for (const pixman_case& c : pixman_cases)
        benchmark::RegisterBenchmark((std::string("pixman/") + c.name).c_str(), pixman_frame, &c);
    for (const int32_t size : scaled_sizes)
        benchmark::RegisterBenchmark(("pixman/scaled" + std::to_string(size)).c_str(), pixman_scaled, size);
}
