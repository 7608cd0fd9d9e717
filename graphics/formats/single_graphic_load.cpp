/*
 * Runs one single-graphic load: pops the name, finds a free code in file 0, opens the file, calls
 * the format's loader, then pushes the code or reports the error.
 */
#include "graphics/formats/single_graphic_load.h"

#include "file_layer.h"
#include "graphics/formats/graphic_file_io.h"
#include "graphics/resources/collections.h"
#include "trv/script_errors.h"

void script_load_single(struct host_context* hc, const char* function, single_graphic_loader load)
{
    int32_t name_value = script_pop(hc);
    int32_t code = find_free_fpg0_code(0);
    if (code == 0)
        return script_push(hc, MIN_INT);
    const char* name = script_file_name(hc, name_value);
    FILE* stream = name ? open_file(name, 1, 1) : nullptr;
    if (!stream)
        return script_fail_file(hc, ERR_MAP_OPEN, function, 1, name);
    int32_t error = load(stream, code, name);
    // The stream is closed whether or not the loader succeeded.
    close_file(stream);
    if (error)
        return script_fail_file(hc, error, function, 1, name);
    script_push(hc, code);
}
