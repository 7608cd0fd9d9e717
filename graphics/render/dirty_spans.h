// The screen spans drawn this frame, kept per line so the next frame can
// restore and present only what changed. The span list itself is a cell the
// screen kernels read.
#pragma once

// Merges the drawn boxes of the current list's entries into the span list.
void track_dirty_spans(void);

// Forgets every span (a new mode makes new graphics).
void reset_dirty_spans(void);
