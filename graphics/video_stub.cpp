/*
 * Defines collect_draws with an empty body, so a call changes nothing.
 */
#include "video_stub.h"

#include <string.h>

#include "blit_lists.h"
#include "graphic_object.h"
#include "graphics_state.h"
#include "palette.h"
#include "regions.h"

void collect_draws(void) {}
