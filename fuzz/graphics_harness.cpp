#include "graphics_harness.h"

#include <stdlib.h>

#include <vector>

#include "graphics/core/graphic_object.h"
#include "graphics/resources/collection_functions.h"
#include "graphics/resources/collections.h"
#include "graphics/core/graphics_state.h"
#include "graphics/module/hooks.h"
#include "graphics/resources/map_functions.h"
#include "graphics/color/palette.h"
#include "graphics/formats/pcx_file.h"
#include "trv/script_stack.h"

static int32_t stack[64];
static int32_t stack_top;
static struct host_services services;
static struct host_context context;
static int32_t single_code; // the graphic fuzz_single_graphic loaded into, or 0

static void ignore_error(int32_t, const char*, int32_t, int32_t) {}
static void ignore_file_error(int32_t, const char*, int32_t, const char*) {}
static void ignore_fatal(int32_t, const char*) {}
static int32_t no_variable(int32_t, const char*)
{
    return -1;
}
static void no_hook(int32_t) {}
static void no_terminate(int32_t) {}

struct host_context* fuzz_host(void)
{
    if (!context.stack) {
        services.desktop_width = 800;
        services.desktop_height = 600;
        services.desktop_depth = 32;
        context.stack = stack;
        context.stack_index = &stack_top;
        context.services = &services;
        context.runtime_error = ignore_error;
        context.runtime_file_error = ignore_file_error;
        context.fatal_error = ignore_fatal;
        context.find_variable = no_variable;
        context.raise_hook = no_hook;
        context.terminate_program = no_terminate;
        graphics_init(&context);
        // Graphics past 64 KB fail as if memory ran out: a cut-short FPG
        // entry or a font's glyph headers may ask for any size, and larger
        // graphics take the same paths, only slower.
        graphic_byte_limit = 1 << 16;
    }
    return &context;
}

int32_t fuzz_call(void (*handler)(struct host_context*), std::initializer_list<int32_t> arguments)
{
    struct host_context* hc = fuzz_host();
    stack_top = 0;
    for (int32_t argument : arguments)
        script_push(hc, argument);
    hc->arg_count = (int32_t)arguments.size();
    handler(hc);
    return script_pop(hc);
}

void fuzz_graphic_input(const uint8_t* data, size_t size, void (*load)(FILE* stream, size_t choice))
{
    fuzz_host();
    static const int32_t depths[] = {8, 16, 32};
    current_video.bpp = depths[size / 4 % 3];
    palette_loaded = (uint8_t)(size & 1);
    palette_flags.palette_forced = (uint8_t)(size >> 1 & 1);
    FILE* stream = fmemopen((void*)data, size, "rb");
    if (!stream)
        return;
    std::vector<bool> in_use_before;
    for (int32_t file = 0; file < fpg_list_capacity; ++file)
        in_use_before.push_back(fpg_list[file].in_use != 0);
    load(stream, size / 12);
    fclose(stream);
    // Only what the input loaded: unloading everything walks every slot. A
    // collection keeps its slots for the next load into its number, one
    // large allocation less each time; what a failed load kept is freed.
    for (int32_t file = 1; file < fpg_list_capacity; ++file) {
        if (file < (int32_t)in_use_before.size() && in_use_before[(size_t)file])
            continue;
        if (fpg_list[file].in_use)
            unload_collection(file, true);
        else
            empty_fpg_slots(file);
    }
    if (single_code != 0) {
        fuzz_call(script_unload_map, {single_code});
        fuzz_call(script_unload_pcx, {single_code});
        single_code = 0;
    }
    current_video.bpp = 8;
}

void fuzz_single_graphic(FILE* stream, single_graphic_loader load)
{
    single_code = find_free_fpg0_code(0);
    if (single_code != 0)
        load(stream, single_code, "fuzz");
}
