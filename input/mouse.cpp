// The mouse side of the input module.
#include "mouse.h"

#include <string.h>

#include <algorithm>
#include <initializer_list>

#include "input_state.h"
#include "process_sprite.h"
#include "win32_input.h"

namespace {

// All functions here share this reference to input.pointer. Its fields carry over from frame to
// frame.
mouse_tracking& track = input.pointer;

// The copy of `mouse` a frame works from, cursor and speed clamped.
struct mouse_copy {
    // Holds the MOUSE_MEMBERS values copied from the script's mouse structure.
    int32_t m[MOUSE_MEMBERS];
};

// A coordinate kept between 0 and last. With no area at all (no video mode:
// last is -1) a coordinate left of it still comes to 0 and any other to -1.
int32_t keep_coordinate(int32_t v, int32_t last)
{
    // For example, with last 639, a value of 700 gives 639 and -5 gives 0.
    return v < 0 ? 0 : std::min(v, last);
}

int32_t video_width()
{
    // If there is no video-width pointer, the width is 0.
    return input.video_width ? *input.video_width : 0;
}

int32_t video_height()
{
    return input.video_height ? *input.video_height : 0;
}

screen_rect client_rect()
{
    // With no client rectangle, the whole video mode from 0,0 is used.
    return input.client ? *input.client : screen_rect{0, 0, video_width(), video_height()};
}

// The system cursor in client coordinates.
platform_point cursor_in_client()
{
    platform_point p = {0, 0};
    platform_get_cursor_pos(&p);
    platform_screen_to_client(input.window, &p);
    return p;
}

// The button test includes the right and bottom edges; the motion test
// leaves them out.
bool inside_client(const platform_point& p, bool edges)
{
    const screen_rect r = client_rect();
    if (edges)
        return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Keeps a position on the screen (full screen) or in the client area.
void clamp_position(int32_t* x, int32_t* y)
{
    // In a window, right and bottom limit the position, but the lower bound is still 0, not r.left
    // or r.top.
    if (input_fullscreen()) {
        *x = keep_coordinate(*x, video_width() - 1);
        *y = keep_coordinate(*y, video_height() - 1);
    } else {
        const screen_rect r = client_rect();
        *x = keep_coordinate(*x, r.right - 1);
        *y = keep_coordinate(*y, r.bottom - 1);
    }
}

// Moves the system cursor to a client (windowed) or screen point.
void move_system_cursor(int32_t x, int32_t y)
{
    platform_point p = {x, y};
    if (!input_fullscreen())
        platform_client_to_screen(input.window, &p);
    platform_set_cursor_pos(p.x, p.y);
}

void read_buttons(const di_mouse_state& s)
{
    // Each button reads the top bit of its byte as its held state.
    track.left = s.buttons[0] >> 7;
    track.right = s.buttons[1] >> 7;
    track.middle = s.buttons[2] >> 7;
}

// Raw motion is divided by d before it is used. Speed 0 gives d = 1 and speed 9 gives d = 4, so 12
// counts at speed 9 move 3 pixels.
void follow_motion(const di_mouse_state& s, double d)
{
    if (input_fullscreen()) {
        // The sum is truncated, clamped and stored back as a whole number in fx/fy. Any fraction
        // left by the division is lost each frame.
        int32_t x = (int32_t)(track.fx + s.x / d);
        int32_t y = (int32_t)(track.fy + s.y / d);
        clamp_position(&x, &y);
        track.fx = (float)x;
        track.fy = (float)y;
        track.x = x;
        track.y = y;
        platform_set_cursor_pos(x, y);
    } else {
        const platform_point p = cursor_in_client();
        // If the system cursor is outside the client area (right and bottom edges excluded), only
        // fx/fy follow it. x, y and the system cursor are left alone.
        if (!inside_client(p, false)) {
            track.fx = (float)p.x;
            track.fy = (float)p.y;
            return;
        }
        // Motion is added to where the system cursor really is, so movement made outside the game
        // is kept.
        track.fx = (float)(s.x / d + p.x);
        track.fy = (float)(s.y / d + p.y);
        int32_t x = (int32_t)track.fx, y = (int32_t)track.fy;
        clamp_position(&x, &y);
        track.x = x;
        track.y = y;
        move_system_cursor(x, y);
    }
}

void poll_mouse(const mouse_copy& copy)
{
    di_device* mouse = input.mouse;
    if (mouse == nullptr)
        return;
    di_mouse_state s;
    memset(&s, 0, sizeof s);
    // A failed read leaves the zeroed state, which means no motion and no wheel.
    if (mouse->ops->get_device_state(mouse, sizeof s, &s) != DI_OK)
        memset(&s, 0, sizeof s);
    // Buttons update only in full screen or while the cursor is inside the client, edges included.
    // Otherwise the previous values stay.
    if (input_fullscreen() || inside_client(cursor_in_client(), true))
        read_buttons(s);
    track.wheelup = s.z > 0;
    track.wheeldown = s.z < 0;
    // For example, z of 240 gives wheelroll 2, while z of 60 gives 0 even though wheelup is 1.
    track.wheelroll = s.z / 120;

    const double d = copy.m[MOUSE_SPEED] / 3.0 + 1.0;
    // lastx/lasty hold what was written to the script last frame. A difference means the script
    // moved the pointer, and that takes precedence over device motion this frame.
    if (copy.m[MOUSE_X] != track.lastx || copy.m[MOUSE_Y] != track.lasty) {
        // The script moved the pointer.
        track.fx = (float)copy.m[MOUSE_X];
        track.fy = (float)copy.m[MOUSE_Y];
        move_system_cursor(copy.m[MOUSE_X], copy.m[MOUSE_Y]);
        track.lastx = copy.m[MOUSE_X];
        track.lasty = copy.m[MOUSE_Y];
    } else {
        if (s.x != 0 || s.y != 0)
            follow_motion(s, d);
        // Recorded so that the next frame can spot a script change.
        track.lastx = track.x;
        track.lasty = track.y;
    }
}

// Moves a velocity 2 toward zero and snaps anything within ±1 to 0; for example, 5 becomes 3, then
// 1, then 0.
float decayed(float v)
{
    return v > 1 ? v - 2 : (v < -1 ? v + 2 : 0);
}

// The arrow keys drive a velocity and Enter presses the left button, from
// the key state the last `key` call read.
void cursor_keys(const mouse_copy& copy)
{
    // Speed 0 gives a step of 1.0 and speed 9 gives 0.4. The velocity is capped at 10 steps.
    const float step = 1.0f - (float)copy.m[MOUSE_SPEED] / 15.0f;
    const int32_t* map = input.key_map;
    auto down = [](int32_t index) { return index >= 0 && index < 256 && (input.key_state[index] & 0x80) != 0; };
    // Enter sets left but never clears it. Only read_buttons in poll_mouse resets it.
    if (down(map[28]))
        track.left = 1;
    const bool left = down(map[75]), right = down(map[77]), up = down(map[72]), below = down(map[80]);
    bool driven_x = false, driven_y = false;
    // Opposite arrows held together cancel, and the axis then decays.
    if (left != right) {
        track.vx += left ? -step : step;
        driven_x = true;
    }
    if (up != below) {
        track.vy += up ? -step : step;
        driven_y = true;
    }
    // Starts from the position poll_mouse settled on.
    track.x = track.lastx;
    track.y = track.lasty;
    if (track.vx != 0 || track.vy != 0) {
        const float most = 10 * step;
        track.vx = track.vx < -most ? -most : (track.vx > most ? most : track.vx);
        track.vy = track.vy < -most ? -most : (track.vy > most ? most : track.vy);
        platform_point p = {track.x, track.y};
        // In a window, the target starts from the system cursor in client coordinates.
        if (!input_fullscreen())
            p = cursor_in_client();
        track.fx = (float)p.x + track.vx;
        track.fy = (float)p.y + track.vy;
    }
    if (!driven_x)
        track.vx = decayed(track.vx);
    if (!driven_y)
        track.vy = decayed(track.vy);
    // With no arrow held, the velocity only decays and the pointer is not moved, although fx/fy
    // may already have been updated above.
    if (!driven_x && !driven_y)
        return;
    int32_t x = (int32_t)track.fx, y = (int32_t)track.fy;
    clamp_position(&x, &y);
    track.x = x;
    track.y = y;
    move_system_cursor(x, y);
    track.lastx = x;
    track.lasty = y;
}

// Adds the pointer's entry to render list 0 when file and graph name a
// graphic.
void submit_pointer(const mouse_copy& copy)
{
    if (input.services && input.services->skip_drawing)
        return;
    graphics_device_table* g = input.graphics;
    // The pointer is drawn only if render list 0 can be selected.
    if (g == nullptr || !g->select_blit_list(0))
        return;
    const int32_t file = copy.m[MOUSE_FILE], graph = copy.m[MOUSE_GRAPH];
    // The entry's file and graph are set before the lookup. If no graphic is found, the function
    // returns without committing the entry.
    blit_entry* e = g->next_blit_entry();
    if (e == nullptr)
        return;
    e->file = file;
    e->graph = graph;
    const sprite_collections collections = published_collections(g);
    graphic* source;
    if (find_sprite_graphic(&collections, file, graph, &source) != SPRITE_FOUND)
        return;
    e->x = copy.m[MOUSE_X];
    e->y = copy.m[MOUSE_Y];
    e->z = copy.m[MOUSE_Z];
    e->angle = copy.m[MOUSE_ANGLE];
    e->size = copy.m[MOUSE_SIZE];
    e->flags = copy.m[MOUSE_FLAGS];
    e->region = copy.m[MOUSE_REGION];
    e->fxmode = copy.m[MOUSE_FXMODE];
    e->fxcolor = copy.m[MOUSE_FXCOLOR];
    e->fxintensity = copy.m[MOUSE_FXINTENSITY];
    e->alpha = copy.m[MOUSE_ALPHA];
    e->process_id = 0;
    e->size_x = 100;
    e->size_y = 100;
    e->resolution = 0;
    e->clip_x0 = -1;
    e->source = source;
    // The renderer depends on the angle and on whether size is exactly 100.
    e->renderer = sprite_renderer(g, e->angle, e->size == 100);
    g->commit_blit_entry();
}

void update_mouse_pointer(const int32_t* mouse)
{
    mouse_copy copy;
    memcpy(copy.m, mouse, sizeof copy.m);
    // Cursor is clamped to 0..1 and speed to 0..9, in the copy only. mouse_frame writes the
    // clamped cursor back.
    copy.m[MOUSE_CURSOR] = std::clamp(copy.m[MOUSE_CURSOR], 0, 1);
    copy.m[MOUSE_SPEED] = std::clamp(copy.m[MOUSE_SPEED], 0, 9);
    // The order matters: the device is polled first, then the keys steer from its result, and the
    // sprite is drawn from the script's copy.
    poll_mouse(copy);
    track.cursor = copy.m[MOUSE_CURSOR];
    if (track.cursor == 0) {
        track.x = track.lastx;
        track.y = track.lasty;
    } else {
        cursor_keys(copy);
    }
    submit_pointer(copy);
}

} // namespace

void mouse_frame(void)
{
    // Both script cells are required. Status is clamped to 0..1 and written back.
    int32_t* status = input_cells(input.mouse_status, 1);
    int32_t* mouse = input_cells(input.mouse_struct, MOUSE_MEMBERS);
    if (status == nullptr || mouse == nullptr)
        return;
    *status = std::clamp(*status, 0, 1);
    // While status is 0, the output members are zeroed and the device is not read.
    if (*status == 0) {
        for (int32_t member : {MOUSE_X, MOUSE_Y, MOUSE_LEFT, MOUSE_MIDDLE, MOUSE_RIGHT, MOUSE_CURSOR, MOUSE_WHEELUP,
                               MOUSE_WHEELDOWN, MOUSE_WHEELROLL})
            mouse[member] = 0;
        return;
    }
    update_mouse_pointer(mouse);
    mouse[MOUSE_X] = track.x;
    mouse[MOUSE_Y] = track.y;
    mouse[MOUSE_LEFT] = track.left;
    mouse[MOUSE_MIDDLE] = track.middle;
    mouse[MOUSE_RIGHT] = track.right;
    mouse[MOUSE_CURSOR] = track.cursor;
    mouse[MOUSE_WHEELUP] = track.wheelup;
    mouse[MOUSE_WHEELDOWN] = track.wheeldown;
    mouse[MOUSE_WHEELROLL] = track.wheelroll;
}

void centre_pointer(void)
{
    // Resets all tracking to its defaults first. Then, for example, a 640×480 mode centres the
    // pointer at 320, 240.
    track = mouse_tracking();
    track.x = video_width() >> 1;
    track.y = video_height() >> 1;
    track.fx = (float)track.x;
    track.fy = (float)track.y;
}

int32_t place_os_cursor(int32_t centre)
{
    platform_point p;
    // A non-zero low byte of centre moves the pointer to the screen centre. Otherwise the current
    // position is set on the system cursor again.
    if ((centre & 0xFF) != 0) {
        track.fx = (float)(video_width() >> 1);
        track.fy = (float)(video_height() >> 1);
        track.x = (int32_t)track.fx;
        track.y = (int32_t)track.fy;
        p = {track.x, track.y};
        if (!input_fullscreen())
            platform_client_to_screen(input.window, &p);
    } else {
        p = {track.x, track.y};
        // In full screen the current position is passed through screen-to-client before it is set.
        if (input_fullscreen())
            platform_screen_to_client(input.window, &p);
        else
            platform_client_to_screen(input.window, &p);
    }
    platform_set_cursor_pos(p.x, p.y);
    // Passes a null cursor to platform_set_cursor; the function always returns 1.
    platform_set_cursor(nullptr);
    return 1;
}
