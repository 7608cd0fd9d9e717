// The module cells the screen kernels read.
#include "screen/screen_kernels.h"

struct dirty_span dirty_span_list[DIRTY_SPAN_LINES];
int32_t dirty_line_count;
uint8_t first_frame_full = 1;
int32_t dump_filter_state = -1;
struct graphic* surface_graphic;
int32_t screen_color;
uint8_t force_full_dump;
uint16_t* palette16_table;
uint32_t* palette32_table;
uint32_t* rgb565_to_32_table;
