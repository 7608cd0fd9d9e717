// The SDL window: starting SDL when the backend is chosen, the window the host's
// window services steer, and showing the display's frames in it. Frames
// arrive as the display stand-in captured them (palette and depth already
// applied), so the window shows exactly what a headless run records.
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>

#include "platform/display/ddraw_control.h"
#include "platform/sdl/sdl_internal.h"

namespace {
struct sdl_window_state {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int32_t texture_width = 0, texture_height = 0;
    int32_t logical_width = 0, logical_height = 0; // the frame pixels the window shows
    int32_t client_x = 0, client_y = 0;            // where the program placed the client area
    int32_t client_width = 640, client_height = 480;
    bool fullscreen = false;
    int32_t scale = 1;       // the window's pixels per frame pixel (TRV_WINDOW_SCALE)
    uint64_t next_blank = 0; // performance-counter time of the next refresh
};
sdl_window_state sdl;
} // namespace

bool sdl_start(void)
{
    // Pixels stay square and sharp at every whole scale.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0) {
        fprintf(stderr, "TRV_BACKEND=sdl: no display (%s); running headless\n", SDL_GetError());
        return false;
    }
    sdl.window = SDL_CreateWindow("Tarvo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, sdl.client_width,
                                  sdl.client_height, SDL_WINDOW_HIDDEN);
    sdl.renderer = sdl.window ? SDL_CreateRenderer(sdl.window, -1, 0) : nullptr;
    if (!sdl.renderer) {
        fprintf(stderr, "TRV_BACKEND=sdl: no window (%s); running headless\n", SDL_GetError());
        if (sdl.window)
            SDL_DestroyWindow(sdl.window);
        sdl.window = nullptr;
        SDL_Quit();
        return false;
    }
    SDL_RenderSetIntegerScale(sdl.renderer, SDL_TRUE);
    // A small game may ask for a bigger window; pointer events come back in
    // frame pixels through the renderer's logical size.
    const char* scale = getenv("TRV_WINDOW_SCALE");
    sdl.scale = scale && atoi(scale) >= 1 && atoi(scale) <= 8 ? atoi(scale) : 1;
    // The display stand-in's desktop is the real one.
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0)
        platform_ddraw_set_desktop(desktop.w, desktop.h, 32);
    return true;
}

// ---- Frames -------------------------------------------------------------------

void sdl_show_frame(const uint8_t* rgb, int32_t width, int32_t height)
{
    if (!rgb || width < 1 || height < 1)
        return;
    if (!sdl.texture || sdl.texture_width != width || sdl.texture_height != height) {
        if (sdl.texture)
            SDL_DestroyTexture(sdl.texture);
        sdl.texture =
            SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, width, height);
        sdl.texture_width = sdl.texture ? width : 0;
        sdl.texture_height = sdl.texture ? height : 0;
        if (!sdl.texture)
            return;
    }
    // A window partly off the desktop presents only the part on it. That
    // part keeps its place in the client area and the rest stays black, so
    // the picture and the pointer's client coordinates stay where they are.
    SDL_Rect place = {0, 0, width, height};
    int32_t logical_width = width, logical_height = height;
    if (!sdl.fullscreen && width <= sdl.client_width && height <= sdl.client_height) {
        logical_width = sdl.client_width;
        logical_height = sdl.client_height;
        place.x = sdl.client_x < 0 ? SDL_min(-sdl.client_x, sdl.client_width - width) : 0;
        place.y = sdl.client_y < 0 ? SDL_min(-sdl.client_y, sdl.client_height - height) : 0;
    }
    if (logical_width != sdl.logical_width || logical_height != sdl.logical_height) {
        sdl.logical_width = logical_width;
        sdl.logical_height = logical_height;
        SDL_RenderSetLogicalSize(sdl.renderer, logical_width, logical_height);
    }
    SDL_UpdateTexture(sdl.texture, nullptr, rgb, width * 3);
    SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl.renderer);
    SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, &place);
    SDL_RenderPresent(sdl.renderer);
}

void sdl_set_fullscreen(bool exclusive)
{
    if (exclusive == sdl.fullscreen)
        return;
    sdl.fullscreen = exclusive;
    // The display's mode is not changed: the frame is scaled by a whole
    // factor onto the desktop, centred, with black round it.
    if (exclusive)
        SDL_ShowWindow(sdl.window);
    SDL_SetWindowFullscreen(sdl.window, exclusive ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!exclusive)
        SDL_SetWindowSize(sdl.window, sdl.client_width * sdl.scale, sdl.client_height * sdl.scale);
}

void sdl_wait_vertical_blank(void)
{
    SDL_DisplayMode mode;
    int32_t rate = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t period = frequency / (uint64_t)rate;
    const uint64_t now = SDL_GetPerformanceCounter();
    // Refreshes fall on a steady grid; a wait that comes late waits for the
    // next line of it rather than drifting.
    if (sdl.next_blank <= now)
        sdl.next_blank = now + period - (now - sdl.next_blank) % period;
    if (sdl.next_blank > now + period)
        sdl.next_blank = now + period;
    SDL_Delay((uint32_t)((sdl.next_blank - now) * 1000u / frequency));
    sdl.next_blank += period;
}

// ---- Window operations ----------------------------------------------------

void sdl_window_place(int32_t x, int32_t y, int32_t width, int32_t height)
{
    sdl.client_x = x;
    sdl.client_y = y;
    sdl.client_width = width > 0 ? width : 1;
    sdl.client_height = height > 0 ? height : 1;
    if (sdl.fullscreen)
        return;
    SDL_SetWindowSize(sdl.window, sdl.client_width * sdl.scale, sdl.client_height * sdl.scale);
    SDL_SetWindowPosition(sdl.window, x, y);
}

void sdl_window_position(int32_t* x, int32_t* y)
{
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(sdl.window, &wx, &wy);
    *x = wx;
    *y = wy;
}

void sdl_window_client_size(int32_t* width, int32_t* height)
{
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl.window, &w, &h);
    *width = w / sdl.scale;
    *height = h / sdl.scale;
}

void sdl_window_show(int32_t shown)
{
    if (shown)
        SDL_ShowWindow(sdl.window);
    else
        SDL_HideWindow(sdl.window);
}

void sdl_window_frame(int32_t framed)
{
    SDL_SetWindowBordered(sdl.window, framed ? SDL_TRUE : SDL_FALSE);
}

void sdl_window_minimize(int32_t minimized)
{
    if (minimized)
        SDL_MinimizeWindow(sdl.window);
    else
        SDL_RestoreWindow(sdl.window);
}

void sdl_window_title(const char* text)
{
    SDL_SetWindowTitle(sdl.window, text ? text : "");
}

void sdl_desktop_size(int32_t* width, int32_t* height)
{
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        *width = desktop.w;
        *height = desktop.h;
    }
}

uint32_t sdl_window_id(void)
{
    return sdl.window ? SDL_GetWindowID(sdl.window) : 0;
}

void sdl_show_cursor(bool shown)
{
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

bool sdl_client_origin(int32_t* x, int32_t* y)
{
    // SDL keeps the position it asked for and every move the server
    // reported; a placement of the program's own sends no move event.
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(sdl.window, &wx, &wy);
    *x = wx;
    *y = wy;
    return true;
}

void sdl_warp_pointer(int32_t x, int32_t y)
{
    // Until the first frame sets the renderer's logical size, events come
    // in window pixels and this mapping leaves the point as it is.
    int wx = 0, wy = 0, px = x, py = y;
    SDL_GetWindowPosition(sdl.window, &wx, &wy);
    SDL_RenderLogicalToWindow(sdl.renderer, (float)x, (float)y, &px, &py);
    // The global form works whether or not the pointer is in the window.
    SDL_WarpMouseGlobal(wx + px, wy + py);
}
