// Windows: start, stop, graph resolution, detaching windowless processes.
#pragma once

#include "scroll/scroll_state.h"

// What start_scroll checked and resolved before the window is opened.
struct scroll_start {
    int32_t file, graph, back_graph, flags;
    region_record region;
    int32_t pixel_bytes;
};

// The graphic behind (file, graph) with its pixels, or null.
graphic* resolve_graph(int32_t file, int32_t graph);
// Allocates and fills window n; 0 when an allocation failed (window inactive).
int32_t open_window(int32_t n, const scroll_start* start, const graphic* front, const graphic* back);
// Frees an active window's buffers and marks it inactive.
void stop_window_buffers(int32_t n);
// stop_scroll: window n or all for -1; returns how many were active.
int32_t stop_windows(int32_t n);
void stop_all_windows();
void free_all_windows();
void detach_scroll_processes();
// Resolves the window's graphs again before they are read; false when one
// no longer exists or has another depth (the window is then not drawn).
bool refresh_window_graphs(int32_t n);

int32_t draw_scroll_window(graphic* target, blit_entry* entry);
