// Stand-ins for the renderers and the colour-replacement choice until the
// kernel framework provides them; each is removed from here when its real
// definition lands. They draw nothing.
#include "graphics/blit/renderers.h"

int32_t blit_scaled(struct graphic*, struct blit_entry*) { return 0; }
int32_t blit_rotated(struct graphic*, struct blit_entry*) { return 0; }
int32_t blit_rotated_scaled(struct graphic*, struct blit_entry*) { return 0; }
int32_t blit_tiled(struct graphic*, struct blit_entry*) { return 0; }
