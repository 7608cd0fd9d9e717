// Graphics for kernel and dispatcher tests: the pixels live in a vector with
// guard words after the buffer, so a write past the end shows up.
#pragma once

#include <stdint.h>
#include <string.h>

#include <vector>

#include "trv/graphic.h"

struct test_graphic {
    static constexpr uint32_t guard_word = 0xA5C3E1F7u;
    static constexpr int guard_words = 16;

    graphic g{};
    graphic_point point0{-1, -1};
    std::vector<uint32_t> storage;

    test_graphic(int32_t width, int32_t height, int32_t depth) {
        g.width = width;
        g.height = height;
        g.depth = depth;
        // Rows are packed with no padding: 10 pixels at 16 bits give a pitch of 20 bytes. That is
        // why get and set index by y * width + x.
        g.pitch = width * depth / 8;
        g.pixel_count = width * height;
        g.byte_size = g.pitch * height;
        g.points = &point0;
        g.point_count = 1;
        // Bytes are rounded up to whole words, so 5 bytes take 2. Sixteen guard words follow, and
        // only the pixel bytes are zeroed, so bytes past byte_size keep the guard pattern.
        const size_t words = (static_cast<size_t>(g.byte_size) + 3) / 4;
        storage.assign(words + guard_words, guard_word);
        memset(storage.data(), 0, static_cast<size_t>(g.byte_size));
        g.pixels = storage.data();
    }
    test_graphic(const test_graphic&) = delete;
    test_graphic& operator=(const test_graphic&) = delete;

    uint32_t get(int32_t x, int32_t y) const {
        const int32_t i = y * g.width + x;
        // Any depth other than 8 or 16 is read as 32 bits.
        switch (g.depth) {
            case 8: return static_cast<const uint8_t*>(g.pixels)[i];
            case 16: return static_cast<const uint16_t*>(g.pixels)[i];
            default: return static_cast<const uint32_t*>(g.pixels)[i];
        }
    }
    void set(int32_t x, int32_t y, uint32_t v) {
        const int32_t i = y * g.width + x;
        switch (g.depth) {
            case 8: static_cast<uint8_t*>(g.pixels)[i] = static_cast<uint8_t>(v); break;
            case 16: static_cast<uint16_t*>(g.pixels)[i] = static_cast<uint16_t>(v); break;
            default: static_cast<uint32_t*>(g.pixels)[i] = v; break;
        }
    }
    // Every pixel a distinct non-zero value that fits the depth.
    void fill_pattern(uint32_t seed) {
        const uint32_t mask = g.depth == 8 ? 0xFFu : g.depth == 16 ? 0xFFFFu : 0xFFFFFFFFu;
        for (int32_t y = 0; y < g.height; ++y)
            for (int32_t x = 0; x < g.width; ++x) {
                // The pixel index times an odd constant, wrapped to 32 bits, plus the seed, is cut
                // to the depth's width. A zero result becomes 1, so no pixel reads as zero.
                uint32_t v = (seed + static_cast<uint32_t>(y * g.width + x) * 2654435761u) & mask;
                set(x, y, v == 0 ? 1 : v);
            }
    }
    void fill(uint32_t v) {
        for (int32_t y = 0; y < g.height; ++y)
            for (int32_t x = 0; x < g.width; ++x) set(x, y, v);
    }
    bool guards_intact() const {
        const size_t words = (static_cast<size_t>(g.byte_size) + 3) / 4;
        // Only the words after the rounded-up pixel words are checked; each must still equal
        // guard_word.
        for (size_t i = words; i < storage.size(); ++i)
            if (storage[i] != guard_word) return false;
        return true;
    }
};
