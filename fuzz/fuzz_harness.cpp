/*
 * Starts the graphics module once with a host context whose error, variable, hook and termination
 * callbacks all do nothing, over a 64-entry script stack. fuzz_each_depth reads each input once
 * per screen depth (8, 16, then 32 bits) through a fresh memory stream, and after each pass calls
 * the FPG, MAP and PCX unload script functions with -1. fuzz_single_graphic loads into the code
 * find_free_fpg0_code gives.
 */
#include "fuzz_harness.h"

#include <stdlib.h>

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

static void ignore_error(int32_t, const char*, int32_t, int32_t) {}
static void ignore_file_error(int32_t, const char*, int32_t, const char*) {}
static void ignore_fatal(int32_t, const char*) {}
static int32_t no_variable(int32_t, const char*) { return -1; }
static void no_hook(int32_t) {}
static void no_terminate(int32_t) {}

struct host_context* fuzz_host(void)
{
    // context.stack is null only before the first call, so the setup and graphics_init run once,
    // after every field is filled in.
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
    }
    return &context;
}

// Calls a one-argument script function and drops its result.
static void call_with(void (*handler)(struct host_context*), int32_t argument)
{
    struct host_context* hc = fuzz_host();
    // Resetting the index gives each call an empty stack and drops whatever the previous handler
    // left on it.
    stack_top = 0;
    script_push(hc, argument);
    hc->arg_count = 1;
    handler(hc);
}

void fuzz_each_depth(const uint8_t* data, size_t size, void (*load)(FILE* stream))
{
    fuzz_host();
    static const int32_t depths[] = {8, 16, 32};
    for (int32_t depth : depths) {
        current_video.bpp = depth;
        // The size's two low bits choose the palette state: a 6-byte input gives palette_loaded 0
        // and palette_forced 1.
        palette_loaded = (uint8_t)(size & 1);
        palette_flags.palette_forced = (uint8_t)(size >> 1 & 1);
        // A new stream for each depth, so every pass reads the input from its first byte.
        FILE* stream = fmemopen((void*)data, size, "rb");
        if (!stream)
            return;
        load(stream);
        fclose(stream);
        call_with(script_unload_fpg, -1);
        call_with(script_unload_map, -1);
        call_with(script_unload_pcx, -1);
    }
    // Leaves the depth at 8 bits for whatever runs next.
    current_video.bpp = 8;
}

void fuzz_single_graphic(FILE* stream, single_graphic_loader load)
{
    int32_t code = find_free_fpg0_code(0);
    // A code of 0 means file 0 has no free code, and nothing is loaded.
    if (code != 0)
        load(stream, code, "fuzz");
}
