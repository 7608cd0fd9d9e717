// Making, resizing and freeing graphics, and the registry of every live
// graphic through which the exit hook frees what scripts left behind.
#pragma once

#include <stdint.h>

#include "trv/graphics_device.h"

#define GRAPHIC_MAX_SIDE 32768

extern struct graphic_registry* graphic_registry_record; // null before start-up and after exit

// The most bytes a graphic's pixels may take (INT32_MAX, what its byte_size
// holds); past it making or resizing a graphic fails as when memory runs out.
// The fuzz targets lower it: a few bytes of some files may ask for a graphic
// of any size, and filling it tells them nothing new.
extern int64_t graphic_byte_limit;

// A block of at least size bytes starting on a 16-byte boundary 17 to 32
// bytes into the allocation; the raw address sits in the word just before
// it. Null for a failed allocation or a size that cannot be allocated.
void* alloc_aligned(int64_t size);
void free_aligned(void* buffer);

struct graphic* new_graphic(int32_t width, int32_t height, int32_t depth);
struct graphic* new_graphic_shell(int32_t width, int32_t height, int32_t depth);
int32_t resize_graphic(struct graphic* g, int32_t width, int32_t height, int32_t reset_centre);
int32_t resize_graphic_shell(struct graphic* g, int32_t width, int32_t height, int32_t reset_centre);
void free_graphic(struct graphic* g);
void free_graphic_pixels(struct graphic* g);

int32_t create_graphic_registry(void);
int32_t register_graphic(struct graphic* g);
void unregister_graphic(struct graphic* g);
void free_all_graphics(void);
void free_graphic_registry(void);
