#include "graphics/formats/load_screen.h"

#include "file_layer.h"
#include "graphics/draw/ground_functions.h"
#include "graphics/formats/map_file.h"
#include "graphics/formats/pcx_file.h"
#include "graphics/resources/collections.h"
#include "graphics/resources/single_graphics.h"
#include "script_memory.h"
#include "trv/script_stack.h"

void script_load_screen(struct host_context* hc)
{
    // The loader pops the name itself and pushes its result, which is read
    // back from the stack and stays the result.
    const int32_t name_value = hc->stack[*hc->stack_index];
    const char* name = script_string(hc, name_value, 0, nullptr);
    int32_t kind;
    if (name && match_extension(name, "map") == 0) {
        kind = FPG0_MAP;
        script_load_map(hc);
    } else if (name && match_extension(name, "pcx") == 0) {
        kind = FPG0_PCX;
        script_load_pcx(hc);
    } else { // no loader for it: nothing is drawn
        script_pop(hc);
        return script_push(hc, MIN_INT);
    }
    const int32_t code = hc->stack[*hc->stack_index];
    if (code < 1)
        return;
    struct graphic_slot* slot = slot_of(0, code);
    if (!slot || !slot->graphic)
        return;
    draw_screen_picture(slot->graphic);
    unload_single_graphics(code, kind);
}
