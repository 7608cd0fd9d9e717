/*
 * Makes graphics from three allocations: a zeroed record, a 16-byte-aligned pixel block and one
 * point, the centre. Shells have no pixel block; their pixels point at memory that the graphic
 * does not own. Every graphic that is made is appended to a singly linked registry, and a graphic
 * that cannot be registered is undone, so the registry must be created first. free_graphic unlinks
 * the graphic and then releases it. At exit, free_all_graphics releases every registered graphic
 * but keeps its node, and free_graphic_registry then frees the nodes and the record.
 */
#include "graphics/core/graphic_object.h"

#include <stdlib.h>
#include <string.h>

#include "graphics/core/fills.h"
#include "graphics/core/graphics_state.h"

struct graphic_registry* graphic_registry_record;
int64_t graphic_byte_limit = INT32_MAX;

void* alloc_aligned(int64_t size)
{
    // The 32 extra bytes are the slack for alignment and the stored pointer; sizes that would
    // overflow size_t are refused.
    if (size < 0 || (uint64_t)size + 32 > (uint64_t)SIZE_MAX)
        return nullptr;
    uint8_t* raw = (uint8_t*)malloc((size_t)size + 32);
    if (!raw)
        return nullptr;
    // For example, a raw address of 0x1008 gives 0x1000 + 32 = 0x1020, and 0x1000 gives 0x1020
    // too. The buffer always ends within the block, and the word before it holds raw.
    uint8_t* buffer = (uint8_t*)(((uintptr_t)raw & ~(uintptr_t)15) + 32);
    ((void**)buffer)[-1] = raw;
    return buffer;
}

void free_aligned(void* buffer)
{
    // Accepts only pointers returned by alloc_aligned, since it reads the word before the buffer.
    if (buffer)
        free(((void**)buffer)[-1]);
}

static bool valid_size(int32_t width, int32_t height)
{
    return width >= 1 && width <= GRAPHIC_MAX_SIDE && height >= 1 && height <= GRAPHIC_MAX_SIDE;
}

// The byte size of a width x height graphic at depth, or -1 when it does not
// fit the record's signed 32-bit byte_size (such a graphic cannot exist) or
// passes the limit.
static int64_t graphic_byte_size(int32_t width, int32_t height, int32_t depth)
{
    // Computed in 64 bits. For example, 32768 x 32768 at 32-bit is 4294967296 bytes, so it gives
    // -1, and set_graphic_size's 32-bit products never see such a size.
    int64_t bytes = (int64_t)(depth / 8) * width * height;
    return bytes > INT32_MAX || bytes > graphic_byte_limit ? -1 : bytes;
}

static void set_graphic_size(struct graphic* g, int32_t width, int32_t height)
{
    g->width = width;
    g->height = height;
    // Rows have no padding: a row's pitch is its width times the bytes per pixel.
    g->pitch = (g->depth / 8) * width;
    g->pixel_count = width * height;
    g->byte_size = g->pitch * height;
}

static struct graphic* make_graphic(int32_t width, int32_t height, int32_t depth, bool shell)
{
    if (!valid_size(width, height) || (depth != 8 && depth != 16 && depth != 32))
        return nullptr;
    int64_t bytes = graphic_byte_size(width, height, depth);
    if (bytes < 0)
        return nullptr;
    struct graphic* g = (struct graphic*)calloc(1, sizeof(struct graphic));
    if (!g)
        return nullptr;
    g->depth = depth;
    g->shell = shell ? 1 : 0;
    set_graphic_size(g, width, height);
    if (!shell) {
        g->pixels = alloc_aligned(bytes);
        if (!g->pixels) {
            free(g);
            return nullptr;
        }
    }
    // A single point, the centre: a 5 x 3 graphic gets (2, 1).
    g->points = (struct graphic_point*)malloc(sizeof(struct graphic_point));
    if (!g->points) {
        free_aligned(g->pixels);
        free(g);
        return nullptr;
    }
    g->points[0].x = width / 2;
    g->points[0].y = height / 2;
    // New pixels are zeroed by the fill routine of their depth.
    if (!shell)
        fill_graphic(g, 0);
    // Registration failure undoes everything, so every graphic returned here is in the registry.
    if (!register_graphic(g)) {
        free(g->points);
        free_aligned(g->pixels);
        free(g);
        return nullptr;
    }
    return g;
}

struct graphic* new_graphic(int32_t width, int32_t height, int32_t depth)
{
    return make_graphic(width, height, depth, false);
}

struct graphic* new_graphic_shell(int32_t width, int32_t height, int32_t depth)
{
    return make_graphic(width, height, depth, true);
}

static void reset_centre_point(struct graphic* g)
{
    g->points[0].x = g->width / 2;
    g->points[0].y = g->height / 2;
}

int32_t resize_graphic(struct graphic* g, int32_t width, int32_t height, int32_t reset_centre)
{
    if (!g || !valid_size(width, height) || g->shell)
        return 0;
    // Same size: the existing pixels are kept, and memory is only allocated again when
    // free_graphic_pixels has released it, which byte_size still describes.
    if (width == g->width && height == g->height) {
        if (!g->pixels) {
            g->pixels = alloc_aligned(g->byte_size);
            if (!g->pixels)
                return 0;
        }
    } else {
        int64_t bytes = graphic_byte_size(width, height, g->depth);
        // The new block is made before the old one is freed, so a failure leaves the graphic
        // unchanged.
        void* pixels = bytes < 0 ? nullptr : alloc_aligned(bytes);
        if (!pixels)
            return 0;
        free_aligned(g->pixels);
        g->pixels = pixels;
        set_graphic_size(g, width, height);
        if (reset_centre)
            reset_centre_point(g);
    }
    // Pixels are zeroed whether or not the size changed.
    fill_graphic(g, 0);
    return 1;
}

int32_t resize_graphic_shell(struct graphic* g, int32_t width, int32_t height, int32_t reset_centre)
{
    if (!g || !valid_size(width, height) || !g->shell)
        return 0;
    if (width != g->width || height != g->height) {
        if (graphic_byte_size(width, height, g->depth) < 0)
            return 0;
        set_graphic_size(g, width, height);
        if (reset_centre)
            reset_centre_point(g);
        // The memory the shell pointed at had the old size; its user points
        // it at memory of the new size.
        g->pixels = nullptr;
    }
    // After a size change pixels is null, so only an unchanged shell at the screen depth is
    // cleared.
    if (g->depth == screen_depth() && g->pixels)
        fill_graphic(g, 0);
    return 1;
}

void free_graphic_pixels(struct graphic* g)
{
    if (!g || g->shell)
        return;
    free_aligned(g->pixels);
    g->pixels = nullptr;
}

static void release_graphic(struct graphic* g)
{
    free(g->points);
    // A shell's pixels are not freed here.
    if (!g->shell)
        free_aligned(g->pixels);
    free(g);
}

void free_graphic(struct graphic* g)
{
    if (!g)
        return;
    // Unlinking finds nothing for an unregistered graphic, which is still released.
    unregister_graphic(g);
    release_graphic(g);
}

int32_t create_graphic_registry(void)
{
    // A second call keeps the existing registry.
    if (!graphic_registry_record)
        graphic_registry_record = (struct graphic_registry*)calloc(1, sizeof(struct graphic_registry));
    return graphic_registry_record != nullptr;
}

int32_t register_graphic(struct graphic* g)
{
    if (!graphic_registry_record)
        return 0;
    struct graphic_registry_node* node = (struct graphic_registry_node*)malloc(sizeof(*node));
    if (!node)
        return 0;
    node->graphic = g;
    node->next = nullptr;
    // Appends at the tail by walking the whole list.
    struct graphic_registry_node** link = &graphic_registry_record->head;
    while (*link)
        link = &(*link)->next;
    *link = node;
    graphic_registry_record->count++;
    return 1;
}

void unregister_graphic(struct graphic* g)
{
    if (!graphic_registry_record)
        return;
    // Walking through the link pointers lets the head be removed like any other node; only the
    // first match is removed.
    for (struct graphic_registry_node** link = &graphic_registry_record->head; *link; link = &(*link)->next) {
        if ((*link)->graphic == g) {
            struct graphic_registry_node* node = *link;
            *link = node->next;
            free(node);
            graphic_registry_record->count--;
            return;
        }
    }
}

void free_all_graphics(void)
{
    if (!graphic_registry_record)
        return;
    struct graphic_registry_node* node = graphic_registry_record->head;
    // Nodes stay in the list with a null graphic, bounded by both count and the list's end.
    for (int32_t i = 0; i < graphic_registry_record->count && node; ++i, node = node->next) {
        release_graphic(node->graphic);
        node->graphic = nullptr;
    }
}

void free_graphic_registry(void)
{
    if (!graphic_registry_record)
        return;
    // Frees only the nodes; graphics still listed are not released here.
    while (graphic_registry_record->count > 0 && graphic_registry_record->head) {
        struct graphic_registry_node* node = graphic_registry_record->head;
        graphic_registry_record->head = node->next;
        free(node);
        graphic_registry_record->count--;
    }
    free(graphic_registry_record);
    graphic_registry_record = nullptr;
}
