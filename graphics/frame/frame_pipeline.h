// One frame of the game turned into a presented picture: the drawable
// processes become render-list entries, the list is drawn over the cleared
// or restored back buffer, the picture is presented, and the screen spans
// that changed are kept (render/dirty_spans.h) so the next frame can restore
// and present only them.
#pragma once

#include <stdint.h>

// Appends one entry per drawable process to the current render list.
void collect_processes(void);

// Prepares the back buffer, draws the current list in z order, runs the
// fade, presents and records the drawn spans; empties the list.
void render_frame(void);
