// The records behind the display stand-in's objects, shared by its files.
// Everything runs on the caller's thread: the display is driven by one
// graphics module at a time.
#pragma once

#include <stdint.h>

#include <vector>

#include "platform/display/ddraw_api.h"
#include "platform/display/ddraw_control.h"

struct standin_palette : dd_palette {
    uint8_t rgb[768];
    int32_t references;
};

struct standin_clipper : dd_clipper {
    void* window;
    int32_t references;
};

struct standin_surface : dd_surface {
    bool primary;
    bool system_memory;
    bool backbuffer; // the attached back buffer of a flip chain
    int32_t width, height, depth, pitch;
    std::vector<uint8_t> storage; // own pixels; a primary shows the display's memory
    uint8_t* pixels;
    bool lost;
    bool locked;
    standin_surface* attached;    // a primary's back buffer
    standin_surface* chain_owner; // a back buffer's primary
    standin_palette* palette;
    standin_clipper* clipper;
    int32_t references;
};

struct standin_display {
    int32_t desktop_width = 1920, desktop_height = 1080, desktop_depth = 32;
    int32_t width = 0, height = 0, depth = 0; // the display mode now (0: the desktop)
    bool cooperative_set = false;
    bool exclusive = false;
    std::vector<uint8_t> memory; // what the display shows, pitch bytes a row
    int32_t pitch = 0;
    std::vector<platform_display_mode> modes;
    int32_t pitch_padding = 0;
    int32_t still_drawing = 0;
    int32_t frame_count = 0;
    bool capture = true;        // keep each frame's RGB (off for benchmarks)
    std::vector<uint8_t> frame; // RGB of the last frame
    int32_t frame_width = 0, frame_height = 0;
    dd_rect frame_area = {0, 0, 0, 0}; // the part of the display it shows
    int32_t live_objects = 0;
    standin_surface* primary = nullptr;
    standin_surface* last_back = nullptr;
};

extern standin_display display;

// The display mode in force: the set mode in exclusive mode, else the desktop.
void current_display_mode(int32_t* width, int32_t* height, int32_t* depth);

// Logs "ddraw <method> <details>" and answers an injected failure: 1 with
// *result set when this call is to fail.
int32_t ddraw_call(const char* method, const char* details, int32_t* result);

// Makes a surface of the given size, depth and memory (not a primary).
standin_surface* new_surface(int32_t width, int32_t height, int32_t depth, bool system_memory);

// Makes the primary surface (and its back buffer when asked) over the
// display's memory.
standin_surface* new_primary(bool system_memory, bool with_backbuffer);

// Records what the primary shows after a present: the rectangle of the
// display in windowed use, the whole display in exclusive use.
void capture_frame(const dd_rect* shown);

// Shows the last frame again through a palette that changed, where a real
// display shows it.
void palette_changed(const standin_palette* palette);
