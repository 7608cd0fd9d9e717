// Chooses the backend once. TRV_BACKEND=sdl asks for the SDL one; a request
// that cannot be met (no display) leaves the stand-ins headless, as does
// everything else.
#include <stdlib.h>
#include <string.h>

#include "platform/backend/backend.h"
#include "platform/backend/sdl_control.h"

static const platform_backend* choose(void)
{
    const char* asked = getenv("TRV_BACKEND");
    const bool sdl_on = asked && strcmp(asked, "sdl") == 0 && sdl_backend.start();
    return sdl_on ? &sdl_backend : &headless_backend;
}

const platform_backend& backend(void)
{
    static const platform_backend* chosen = choose();
    return *chosen;
}

int32_t platform_sdl_active(void)
{
    return &backend() == &sdl_backend ? 1 : 0;
}
