// A graphic over memory a test owns, for kernel, dispatcher and screen tests:
// rows of pitch bytes (width * bytes per pixel plus optional padding), then a
// guard band. The padding bytes and the band hold guard_fill, so a write past
// a row's end or past the buffer shows up in guards_intact(). Pixels start 0.
#pragma once

#include <stdint.h>
#include <string.h>

#include <vector>

#include "trv/graphic.h"

struct test_graphic {
    static constexpr uint8_t guard_fill = 0xA7;
    static constexpr size_t guard_bytes = 64;

    graphic g{};
    graphic_point point0{-1, -1};
    std::vector<uint8_t> bytes; // pitch * height bytes, then the guard band

    test_graphic() = default;
    test_graphic(int32_t width, int32_t height, int32_t depth, int32_t padding = 0)
    {
        make(width, height, depth, padding);
    }
    test_graphic(const test_graphic& other) : g(other.g), point0(other.point0), bytes(other.bytes) { repoint(); }
    test_graphic& operator=(const test_graphic& other)
    {
        g = other.g;
        point0 = other.point0;
        bytes = other.bytes;
        repoint();
        return *this;
    }

    void make(int32_t width, int32_t height, int32_t depth, int32_t padding = 0)
    {
        g = graphic{};
        g.width = width;
        g.height = height;
        g.depth = depth;
        g.pitch = width * (depth / 8) + padding;
        g.pixel_count = width * height;
        g.byte_size = g.pitch * height;
        bytes.assign(static_cast<size_t>(g.byte_size) + guard_bytes, guard_fill);
        for (int32_t y = 0; y < height; ++y)
            memset(row(y), 0, static_cast<size_t>(width) * (depth / 8));
        repoint();
    }

    uint8_t* row(int32_t y) { return bytes.data() + static_cast<size_t>(y) * static_cast<size_t>(g.pitch); }
    const uint8_t* row(int32_t y) const { return bytes.data() + static_cast<size_t>(y) * static_cast<size_t>(g.pitch); }

    uint32_t get(int32_t x, int32_t y) const
    {
        uint32_t v = 0;
        memcpy(&v, row(y) + static_cast<size_t>(x) * (g.depth / 8), static_cast<size_t>(g.depth / 8));
        return v;
    }
    void set(int32_t x, int32_t y, uint32_t v)
    {
        memcpy(row(y) + static_cast<size_t>(x) * (g.depth / 8), &v, static_cast<size_t>(g.depth / 8));
    }
    void fill(uint32_t v)
    {
        for (int32_t y = 0; y < g.height; ++y)
            for (int32_t x = 0; x < g.width; ++x)
                set(x, y, v);
    }
    // Every pixel a distinct non-zero value that fits the depth.
    void fill_pattern(uint32_t seed)
    {
        const uint32_t mask = g.depth == 8 ? 0xFFu : g.depth == 16 ? 0xFFFFu : 0xFFFFFFFFu;
        for (int32_t y = 0; y < g.height; ++y)
            for (int32_t x = 0; x < g.width; ++x) {
                const uint32_t v = (seed + static_cast<uint32_t>(y * g.width + x) * 2654435761u) & mask;
                set(x, y, v == 0 ? 1 : v);
            }
    }
    // The row padding and the band after the buffer as make() left them.
    bool guards_intact() const
    {
        const size_t row_bytes = static_cast<size_t>(g.width) * (g.depth / 8);
        for (int32_t y = 0; y < g.height; ++y)
            for (size_t i = row_bytes; i < static_cast<size_t>(g.pitch); ++i)
                if (row(y)[i] != guard_fill)
                    return false;
        for (size_t i = static_cast<size_t>(g.byte_size); i < bytes.size(); ++i)
            if (bytes[i] != guard_fill)
                return false;
        return true;
    }

private:
    void repoint()
    {
        g.pixels = bytes.empty() ? nullptr : bytes.data();
        g.points = &point0;
        g.point_count = 1;
    }
};
