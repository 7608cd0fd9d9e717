// Graphics: making, resizing, freeing, the aligned pixel buffer and the
// registry of live graphics.
#include <stdint.h>

#include "core_fixture.h"
#include "graphics/core/graphic_object.h"

namespace {

using Graphics = GraphicsCore;

// The refused list covers a zero width or height, a side of 32769, the depths 24 and 0, and sizes
// whose byte count overflows: 32768 × 32768 at 16 bits is 2^31 bytes, one past the largest
// int32_t. Each one must be refused by both the allocating maker and the shell maker.
TEST_F(Graphics, RefusedSizesAndDepthsRegisterNothing)
{
    // The count is read first so that the final check is relative to whatever the fixture or
    // earlier tests left registered.
    int32_t before = graphic_registry_record->count;
    const struct {
        int32_t width, height, depth;
    } refused[] = {
        // clang-format off
        {0, 5, 8}, {5, 0, 8}, {32769, 1, 8}, {1, 32769, 16}, {4, 4, 24}, {4, 4, 0},
        {32768, 32768, 16},   // 2 GiB: more than the byte size can hold
        {32768, 32768, 32},
        // clang-format on
    };
    for (const auto& r : refused) {
        EXPECT_EQ(new_graphic(r.width, r.height, r.depth), nullptr) << r.width << "x" << r.height << "x" << r.depth;
        EXPECT_EQ(new_graphic_shell(r.width, r.height, r.depth), nullptr);
    }
    EXPECT_EQ(graphic_registry_record->count, before);
}

TEST_F(Graphics, NewGraphicRecord)
{
    const struct {
        // Each row gives pitch = width × bytes per pixel, byte_size = pitch × height and a centre
        // of (width / 2, height / 2) rounded down; for example 7x2 at 32 bits gives pitch 28, 56
        // bytes and centre (3, 1).
        int32_t width, height, depth, pitch, byte_size, cx, cy;
    } cases[] = {
        {1, 1, 8, 1, 1, 0, 0},
        {5, 3, 16, 10, 30, 2, 1},
        {7, 2, 32, 28, 56, 3, 1},
    };
    for (const auto& c : cases) {
        graphic* g = new_graphic(c.width, c.height, c.depth);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->pitch, c.pitch);
        EXPECT_EQ(g->byte_size, c.byte_size);
        EXPECT_EQ(g->pixel_count, c.width * c.height);
        EXPECT_EQ(g->points[0].x, c.cx);
        EXPECT_EQ(g->points[0].y, c.cy);
        EXPECT_EQ(g->point_count, 0);
        EXPECT_EQ(g->shell, 0);
        // The pixel buffer must start on a 16-byte boundary and be zero in every byte up to
        // byte_size.
        EXPECT_EQ((uintptr_t)g->pixels % 16, 0u);
        for (int32_t i = 0; i < g->byte_size; ++i)
            ASSERT_EQ(((uint8_t*)g->pixels)[i], 0);
        free_graphic(g);
    }
    // A shell gets the same geometry but no pixel memory, so its byte_size is still 5 × 2 × 3 =
    // 30.
    graphic* shell = new_graphic_shell(5, 3, 16);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->shell, 1);
    EXPECT_EQ(shell->pixels, nullptr);
    EXPECT_EQ(shell->byte_size, 30);
    free_graphic(shell);
}

// alloc_aligned keeps the raw block's pointer in the word just before the address it returns,
// which the test reads back through ((void**)p)[-1]. The gap between the two must be 17 to 32
// bytes.
TEST_F(Graphics, AlignedBufferSitsAfterItsRawBlock)
{
    for (int64_t size : {1, 3, 15, 16, 17, 1000, 4096}) {
        uint8_t* p = (uint8_t*)alloc_aligned(size);
        ASSERT_NE(p, nullptr);
        uint8_t* raw = (uint8_t*)((void**)p)[-1];
        EXPECT_EQ((uintptr_t)p % 16, 0u);
        EXPECT_GE(p - raw, 17);
        EXPECT_LE(p - raw, 32);
        // Writing the last byte shows that the full requested size fits after the alignment
        // offset.
        p[size - 1] = 1; // the whole size is usable
        free_aligned(p);
    }
    // Negative and impossibly large sizes return null instead of allocating.
    EXPECT_EQ(alloc_aligned(-1), nullptr);
    EXPECT_EQ(alloc_aligned(INT64_MAX), nullptr);
#if defined(__i386__)
    // On 32-bit x86, 8 GiB cannot be addressed at all.
    EXPECT_EQ(alloc_aligned((int64_t)1 << 33), nullptr); // more than the address space
#endif
}

TEST_F(Graphics, ResizeClearsAndKeepsOrResetsTheCentre)
{
    graphic* g = new_graphic(10, 10, 8);
    g->points[0] = {1, 2};
    void* buffer = g->pixels;
    ((uint8_t*)buffer)[5] = 9;
    // When the size does not change, the buffer is reused but cleared, and the centre stays put
    // even when the reset flag is 1.
    EXPECT_EQ(resize_graphic(g, 10, 10, 1), 1);
    EXPECT_EQ(g->pixels, buffer) << "same size keeps the buffer";
    EXPECT_EQ(((uint8_t*)g->pixels)[5], 0);
    EXPECT_EQ(g->points[0].x, 1) << "same size keeps the centre";

    // With the flag at 0, a change to 20x4 keeps centre x at 1, and byte_size becomes 20 × 1 × 4 =
    // 80. With the flag at 1, 6x4 resets the centre to (3, 2).
    EXPECT_EQ(resize_graphic(g, 20, 4, 0), 1);
    EXPECT_EQ(g->width, 20);
    EXPECT_EQ(g->byte_size, 80);
    EXPECT_EQ(g->points[0].x, 1);
    EXPECT_EQ(resize_graphic(g, 6, 4, 1), 1);
    EXPECT_EQ(g->points[0].x, 3);
    EXPECT_EQ(g->points[0].y, 2);
    // A failed resize, from a zero width or a null graphic, returns 0 and leaves the last good
    // width of 6.
    EXPECT_EQ(resize_graphic(g, 0, 4, 1), 0);
    EXPECT_EQ(resize_graphic(nullptr, 4, 4, 1), 0);
    EXPECT_EQ(g->width, 6);
    free_graphic(g);
}

TEST_F(Graphics, ShellsAndOrdinaryGraphicsResizeOnlyTheirOwnWay)
{
    graphic* g = new_graphic(4, 4, 8);
    graphic* shell = new_graphic_shell(4, 4, 8);
    // Each resize function refuses the other kind of graphic, returning 0 and leaving the width at
    // 4.
    EXPECT_EQ(resize_graphic(shell, 8, 8, 1), 0);
    EXPECT_EQ(resize_graphic_shell(g, 8, 8, 1), 0);
    EXPECT_EQ(shell->width, 4);
    EXPECT_EQ(g->width, 4);

    uint8_t memory[16] = {5, 5, 5};
    // The shell borrows caller memory, so a same-size resize clears the caller's bytes directly.
    shell->pixels = memory;
    EXPECT_EQ(resize_graphic_shell(shell, 4, 4, 0), 1);
    EXPECT_EQ(memory[0], 0) << "same size at the screen depth clears through the pointer";
    memory[0] = 5;
    // A new size of 8x2 drops the borrowed pointer without touching the memory. byte_size becomes
    // 16 and the reset centre x is 8 / 2 = 4.
    EXPECT_EQ(resize_graphic_shell(shell, 8, 2, 1), 1);
    EXPECT_EQ(shell->pixels, nullptr) << "a new size forgets the old memory";
    EXPECT_EQ(memory[0], 5);
    EXPECT_EQ(shell->byte_size, 16);
    EXPECT_EQ(shell->points[0].x, 4);
    free_graphic(shell);
    free_graphic(g);
}

TEST_F(Graphics, PixelsCanBeReleasedAndGivenBack)
{
    graphic* g = new_graphic(3, 3, 16);
    graphic* shell = new_graphic_shell(3, 3, 16);
    uint16_t memory[9];
    shell->pixels = memory;
    // Freeing the pixels leaves a shell's borrowed pointer in place but releases an ordinary
    // graphic's buffer and nulls it.
    free_graphic_pixels(shell);
    EXPECT_EQ(shell->pixels, memory);
    free_graphic_pixels(g);
    EXPECT_EQ(g->pixels, nullptr);
    // Resizing an ordinary graphic whose pixels were released allocates a fresh zeroed buffer,
    // even at the same size.
    EXPECT_EQ(resize_graphic(g, 3, 3, 0), 1);
    ASSERT_NE(g->pixels, nullptr);
    EXPECT_EQ(((uint16_t*)g->pixels)[8], 0);
    free_graphic(g);
    free_graphic(shell);
}

TEST_F(Graphics, RegistryKeepsCreationOrder)
{
    int32_t before = graphic_registry_record->count;
    graphic* a = new_graphic(1, 1, 8);
    graphic* b = new_graphic(1, 1, 8);
    graphic* c = new_graphic(1, 1, 8);
    // Freeing b unlinks it from the registry, so a and c become neighbours at the tail of a list
    // that is kept in creation order.
    free_graphic(b);
    ASSERT_EQ(graphic_registry_record->count, before + 2);
    graphic_registry_node* node = graphic_registry_record->head;
    // Skip the graphics that were registered before this test.
    for (int32_t i = 0; i < before; ++i)
        node = node->next;
    EXPECT_EQ(node->graphic, a);
    EXPECT_EQ(node->next->graphic, c);
    EXPECT_EQ(node->next->next, nullptr);
    // Unregistering a graphic that is no longer listed changes neither the list nor the count.
    unregister_graphic(b); // not listed any more: nothing changes
    EXPECT_EQ(graphic_registry_record->count, before + 2);
    // a and c are left for the exit hook, which frees every registered graphic.
}

} // namespace
