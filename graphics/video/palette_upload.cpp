/*
 * Sends the active palette to the output, routing it through the brightness pass when brightness
 * is not normal.
 */
#include "graphics/video/palette_upload.h"

#include "graphics/color/palette.h"
#include "graphics/core/graphics_state.h"
#include "graphics/video/fades.h"
#include "graphics/video/video_device.h"

void upload_pending_palette(void)
{
    if (screen_brightness[0] == 100 && screen_brightness[1] == 100 && screen_brightness[2] == 100) {
        upload_palette(active_palette);
    } else {
        // While a fade runs, its own steps apply the brightness, so this path applies it only when
        // no fade is running.
        int32_t* fading = script_variable(script_vars.fading);
        if (!fading || *fading == 0)
            apply_palette_brightness();
    }
    palette_flags.upload_pending = 0;
}

void update_palette_tables(void)
{
    if (update_color_tables())
        upload_palette(active_palette);
}
