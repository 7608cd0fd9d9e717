// The headless demo: loads every module that is built into the stand-in
// host and plays a short scene at 8, 16 and 32 bits, plain and through the 2x
// and Scale2x screen filters: sprites bouncing over a tiled background (the
// first one steered by the keyboard), one turning, one zooming, at 32 bits one
// with its own alpha channel and one fading out, a translucent ellipse, a
// title and a frame counter, and on 8-bit screens an FLC animation. Every
// presented frame is written as a PNG file; the 16- and 32-bit scenes play
// once more through the plain kernels only, and their frames are compared. Then a mode-7 floor seen from a
// turning camera, with a few sprites standing on it, and a crowd of small
// sprites in full screen with a flip chain; then it finds a path
// round a wall and keeps the result in a compressed save file.
// With --window the scenes play in a real window instead (the SDL backend),
// steered by the arrow keys, with a beep at each bounce of the first sprite;
// Escape moves on to the next scene and closing the window ends the demo.
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "ddraw_control.h"
#include "dinput_control.h"
#include "host_api.h"
#include "sdl_control.h"
#include "trv/graphics_device.h"

static const int32_t MODE_WIDTH = 160, MODE_HEIGHT = 120;
static const int32_t FRAMES_PER_SCENE = 12;
// In a window a scene lasts ten seconds at 60 frames a second.
static const int32_t WINDOW_FRAMES_PER_SCENE = 600;
static bool in_window = false;

struct scene {
    const char* name;
    int32_t depth, scale, scanline; // scale: 0 none, 1 normal2x, 2 Scale2x
    int32_t render_mode;            // 0 the default (MMX kernels where there are)
};

static const scene scenes[] = {
    {"8bit", 8, 0, 0, 0},
    {"16bit_normal2x", 16, 1, 0, 0},
    {"32bit_scale2x", 32, 2, 0, 0},
    {"8bit_scale2x_scanlines", 8, 2, 0x20, 0},
    {"32bit_normal2x_scanlines25", 32, 1, 0x10, 0},
    // The 16- and 32-bit scenes once more through the plain kernels only:
    // their frames must equal the ones above.
    {"16bit_normal2x_plain", 16, 1, 0, 1},
    {"32bit_scale2x_plain", 32, 2, 0, 1},
};

// Whether two frame files hold the same bytes.
static bool same_file(const std::string& a, const std::string& b)
{
    FILE* fa = fopen(a.c_str(), "rb");
    FILE* fb = fopen(b.c_str(), "rb");
    bool same = fa && fb;
    while (same) {
        const int ca = fgetc(fa), cb = fgetc(fb);
        same = ca == cb;
        if (ca == EOF)
            break;
    }
    if (fa)
        fclose(fa);
    if (fb)
        fclose(fb);
    return same;
}

// Compares the frames of a scene played through the plain kernels with the
// scene of the same name without "_plain"; prints the verdict.
static void compare_render_modes(const scene& plain, int32_t frames, const std::string& folder)
{
    std::string twin = plain.name;
    twin.resize(twin.size() - strlen("_plain"));
    int32_t same = 0;
    for (int32_t k = 0; k < frames; ++k) {
        char a[PATH_MAX], b[PATH_MAX];
        snprintf(a, sizeof a, "%s/%s_%02d.png", folder.c_str(), plain.name, k);
        snprintf(b, sizeof b, "%s/%s_%02d.png", folder.c_str(), twin.c_str(), k);
        same += same_file(a, b);
    }
    printf("  %-28s %d of %d frames equal to %s (MMX kernels)\n", "", same, frames, twin.c_str());
}

static void print_summary()
{
    std::vector<std::string> order;
    std::map<std::string, std::map<std::string, int>> counts;
    for (const host_registration& r : host_registrations()) {
        if (counts.find(r.module) == counts.end())
            order.push_back(r.module);
        ++counts[r.module][registration_kind_name(r.kind)];
    }
    for (const std::string& module : order) {
        printf("  %-12s", module.c_str());
        const char* separator = " ";
        for (const auto& [kind, n] : counts[module]) {
            printf("%s%s %d", separator, kind.c_str(), n);
            separator = ", ";
        }
        printf("\n");
    }
}

// A color of the scene at a depth: a palette index, RGB565 or 0xRRGGBB.
static uint32_t color(int32_t depth, int32_t k)
{
    static const uint32_t indexes[6] = {0, 22, 41, 54, 73, 8};
    static const uint32_t rgb[6] = {0, 0xFF3020, 0x20C040, 0x3040F0, 0xF0E020, 0x707080};
    if (depth == 8)
        return indexes[k];
    const uint32_t c = rgb[k];
    if (depth == 16)
        return (c >> 8 & 0xF800) | (c >> 5 & 0x07E0) | (c >> 3 & 0x1F);
    return c;
}

static void put_pixel(graphic* g, int32_t x, int32_t y, uint32_t value)
{
    uint8_t* p = static_cast<uint8_t*>(g->pixels) + (size_t)y * g->pitch + (size_t)x * (g->depth / 8);
    memcpy(p, &value, (size_t)(g->depth / 8));
}

// A map made by new_map in one color, with stripes of another drawn on it.
static int32_t make_sprite(int32_t size, int32_t depth, int32_t fill, int32_t stripes)
{
    const int32_t code = host_call("new_map", {size, size, (int32_t)color(depth, fill)});
    graphic_slot* slot = host_ctx()->graphics->get_graphic_slot(0, code);
    if (!slot || !slot->graphic)
        return 0;
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x)
            if ((x + y) % 6 < 2)
                put_pixel(slot->graphic, x, y, color(depth, stripes));
    return code;
}

// The background: stripes drawn once on the ground graphic, which the frames
// then restore the back buffer from.
static void draw_background(int32_t depth)
{
    // One 20x20 tile (a striped top half over a plain bottom half) repeated
    // over the whole ground graphic.
    graphics_device_table* t = host_ctx()->graphics;
    const int32_t code = host_call("new_map", {20, 20, (int32_t)color(depth, 5)});
    graphic_slot* slot = t->get_graphic_slot(0, code);
    if (!slot || !slot->graphic || !t->ground_graphic)
        return;
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 20; ++x)
            put_pixel(slot->graphic, x, y, color(depth, (x + y) % 10 < 5 ? 3 : 2));
    host_call("put_tile", {0, code, 0, 0});
}

struct sprite {
    int32_t id, dx, dy;
};

// Sprites that show the blend and transform kernels: one turning, one
// zooming (added on top of what is under it at 16 and 32 bits), and at 32
// bits a soft-edged disc with its own alpha channel and a sprite fading out.
struct show_sprites {
    int32_t turning = 0, zooming = 0, fading = 0;
};

// A 20x20 disc whose edge fades out over its outer 6 pixels, in the alpha
// byte of each pixel.
static int32_t make_soft_disc(void)
{
    const int32_t code = host_call("new_map", {20, 20, 0});
    graphic_slot* slot = host_ctx()->graphics->get_graphic_slot(0, code);
    if (!slot || !slot->graphic)
        return 0;
    slot->graphic->alpha_channel = 1;
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x) {
            const int32_t dx = 2 * x - 19, dy = 2 * y - 19, r2 = dx * dx + dy * dy; // in half pixels
            int32_t a = r2 >= 400 ? 0 : r2 <= 196 ? 255 : 255 * (400 - r2) / 204;
            put_pixel(slot->graphic, x, y, (uint32_t)a << 24 | 0xFFD040);
        }
    return code;
}

static show_sprites start_show_sprites(int32_t depth)
{
    show_sprites shown;
    const int32_t type = host_ctx()->data_size + 1;
    const int32_t graph = make_sprite(20, depth, 2, 4);
    auto place = [&](int32_t g, int32_t x, int32_t y) {
        const int32_t id = host_new_process(type);
        host_set_local(id, "graph", g);
        host_set_local(id, "x", x);
        host_set_local(id, "y", y);
        host_set_local(id, "z", -10);
        return id;
    };
    shown.turning = place(graph, 40, 70);
    shown.zooming = place(graph, 120, 80);
    if (depth > 8) {
        host_set_local(shown.zooming, "fxmode", 1); // fx_additiveblend
        host_set_local(shown.zooming, "alpha", 160);
    }
    if (depth == 32) {
        place(make_soft_disc(), 136, 24);
        shown.fading = place(graph, 24, 24);
    }
    return shown;
}

static void animate_show_sprites(const show_sprites& shown, int32_t frame)
{
    host_set_local(shown.turning, "angle", 15000 * frame);
    static const int32_t sizes[12] = {50, 80, 110, 140, 170, 200, 200, 170, 140, 110, 80, 50};
    host_set_local(shown.zooming, "size", sizes[frame % 12]);
    if (shown.fading)
        host_set_local(shown.fading, "alpha", 255 - 20 * (frame % 12));
}

static std::vector<sprite> start_sprites(int32_t depth)
{
    const int32_t big = make_sprite(24, depth, 1, 4), small = make_sprite(12, depth, 4, 1);
    const int32_t type = host_ctx()->data_size + 1;
    const struct {
        int32_t graph, x, y, dx, dy;
    } placed[] = {{big, 30, 30, 7, 5}, {small, 120, 40, -5, 6}, {big, 80, 90, 4, -6}, {small, 20, 100, 6, -4}};
    std::vector<sprite> sprites;
    for (const auto& p : placed) {
        const int32_t id = host_new_process(type);
        host_set_local(id, "file", 0);
        host_set_local(id, "graph", p.graph);
        host_set_local(id, "x", p.x);
        host_set_local(id, "y", p.y);
        host_set_local(id, "z", (int32_t)sprites.size());
        sprites.push_back({id, p.dx, p.dy});
    }
    return sprites;
}

// The keyboard steers the first sprite: the demo holds the right arrow for
// the first half of the scene and the left one after, and the script reads
// them with key().
static void steer_first_sprite(std::vector<sprite>& sprites, int32_t frame)
{
    int32_t right = 0, left = 0;
    if (sprites.empty() || !host_has_function("key", 1) || !host_constant("_right", &right) ||
        !host_constant("_left", &left))
        return;
    if (!in_window) {
        const int32_t right_index = 205, left_index = 203; // the arrows' scan codes
        platform_dinput_set_key(right_index, frame < FRAMES_PER_SCENE / 2);
        platform_dinput_set_key(left_index, frame >= FRAMES_PER_SCENE / 2);
    }
    sprite& s = sprites.front();
    s.dx = host_call("key", {right}) ? 6 : host_call("key", {left}) ? -6 : 0;
}

// Moves the sprites; true when the first one bounced off an edge.
static bool move_sprites(std::vector<sprite>& sprites, int32_t width = MODE_WIDTH, int32_t height = MODE_HEIGHT)
{
    bool bounced = false;
    for (sprite& s : sprites) {
        int32_t x = host_local(s.id, "x") + s.dx, y = host_local(s.id, "y") + s.dy;
        const bool off_x = x < 10 || x > width - 10, off_y = y < 10 || y > height - 10;
        if (off_x)
            s.dx = -s.dx;
        if (off_y)
            s.dy = -s.dy;
        bounced = bounced || (&s == &sprites.front() && (off_x || off_y));
        host_set_local(s.id, "x", x);
        host_set_local(s.id, "y", y);
    }
    return bounced;
}

// A short beep as a 16-bit mono WAV file, for the bounces heard in a window.
static std::string write_demo_beep(const std::string& folder)
{
    const uint32_t rate = 22050, frames = rate / 12;
    std::vector<uint8_t> out;
    auto put16 = [&](uint32_t x) {
        out.push_back(x & 255);
        out.push_back(x >> 8 & 255);
    };
    auto put32 = [&](uint32_t x) {
        put16(x & 0xFFFF);
        put16(x >> 16);
    };
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(36 + frames * 2);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16), put16(1), put16(1), put32(rate), put32(rate * 2), put16(2), put16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(frames * 2);
    for (uint32_t k = 0; k < frames; ++k) {
        // A falling square wave that fades out.
        const uint32_t period = 20 + k / 64;
        const int32_t level = (int32_t)(6000 * (frames - k) / frames);
        put16((uint16_t)(int16_t)((k / (period / 2)) % 2 ? level : -level));
    }
    const std::string path = folder + "/beep.wav";
    FILE* f = fopen(path.c_str(), "wb");
    if (f) {
        fwrite(out.data(), 1, out.size(), f);
        fclose(f);
    }
    return path;
}

// True when the scene in the window is to end: Escape pressed (not merely
// still held from the scene before), or the window closed.
static bool window_scene_over()
{
    static bool escape_held = false;
    int32_t escape = 0;
    if (platform_quit_requested())
        return true;
    const bool held = host_constant("_esc", &escape) && host_has_function("key", 1) && host_call("key", {escape}) == 1;
    const bool pressed = held && !escape_held;
    escape_held = held;
    return pressed;
}

// A small FLC written on the fly: a bar of eight colors (palette entries
// 200 to 207) sweeping down a 32x24 box, one color chunk and one BRUN
// chunk a frame.
static std::string write_demo_animation(const std::string& folder)
{
    const int32_t w = 32, h = 24, frames = 6;
    std::vector<uint8_t> out(128, 0);
    auto put16 = [](std::vector<uint8_t>& v, uint32_t x) {
        v.push_back(x & 255);
        v.push_back(x >> 8 & 255);
    };
    auto put32 = [&](std::vector<uint8_t>& v, uint32_t x) {
        put16(v, x & 0xFFFF);
        put16(v, x >> 16);
    };
    for (int32_t k = 0; k < frames; ++k) {
        std::vector<uint8_t> colors, brun;
        put16(colors, 1);
        colors.push_back(200);
        colors.push_back(8);
        for (int32_t c = 0; c < 8; ++c) {
            colors.push_back((uint8_t)(255 - 24 * c));
            colors.push_back((uint8_t)(30 * c));
            colors.push_back((uint8_t)(40 + 20 * k));
        }
        for (int32_t y = 0; y < h; ++y) {
            brun.push_back(1);          // packets in the row
            brun.push_back((uint8_t)w); // one run of w pixels
            brun.push_back((uint8_t)(200 + ((y + 4 * k) / 3) % 8));
        }
        std::vector<uint8_t> frame;
        put32(frame, 16 + 6 + (uint32_t)colors.size() + 6 + (uint32_t)brun.size());
        put16(frame, 0xF1FA);
        put16(frame, 2);
        frame.resize(16, 0);
        put32(frame, 6 + (uint32_t)colors.size());
        put16(frame, 4);
        frame.insert(frame.end(), colors.begin(), colors.end());
        put32(frame, 6 + (uint32_t)brun.size());
        put16(frame, 15);
        frame.insert(frame.end(), brun.begin(), brun.end());
        out.insert(out.end(), frame.begin(), frame.end());
    }
    const uint8_t header[] = {0x12, 0xAF, frames, 0, w, 0, h, 0, 8, 0};
    memcpy(&out[4], header, sizeof header);
    out[0] = (uint8_t)out.size(), out[1] = (uint8_t)(out.size() >> 8);
    const std::string path = folder + "/demo.flc";
    FILE* f = fopen(path.c_str(), "wb");
    if (f) {
        fwrite(out.data(), 1, out.size(), f);
        fclose(f);
    }
    return path;
}

// Plays one scene in a fresh host; returns the frames written.
static int32_t play(const scene& s, const std::vector<std::string>& modules, const std::string& folder)
{
    if (!host_start_list(modules))
        return -1;
    const int32_t factor = s.scale ? 2 : 1;
    host_set_window_size(MODE_WIDTH * factor, MODE_HEIGHT * factor);
    if (host_call("set_mode", {MODE_WIDTH, MODE_HEIGHT, s.depth, 1, s.scale, s.scanline}) != 1) {
        fprintf(stderr, "trv_demo: %s: the mode could not be set\n", s.name);
        host_stop();
        return -1;
    }
    if (s.render_mode)
        host_call("set_render_mode", {s.render_mode});
    draw_background(s.depth);
    std::vector<sprite> sprites = start_sprites(s.depth);
    const show_sprites shown = start_show_sprites(s.depth);
    // On 8-bit scenes the animation plays in the lower right corner.
    const bool animated = s.depth == 8 && host_has_function("start_fli", 3) &&
                          host_call("start_fli", {write_demo_animation(folder).c_str(), 120, 88}) > 0;
    // A translucent persistent ellipse, a title and a frame counter that
    // follows its variable.
    if (host_has_function("draw", 8))
        host_call("draw", {5, (int32_t)color(s.depth, 4), 8, 0, 8, 78, 58, 112});
    int32_t counter = 0;
    if (host_has_function("write_int", 5)) {
        host_call("write", {0, MODE_WIDTH / 2, 2, 1, host_new_string("Tarvo")});
        counter = host_alloc(1);
        host_call("write_int", {0, MODE_WIDTH - 2, MODE_HEIGHT - 2, 8, counter});
    }
    *host_mem(host_global_offset("dump_type")) = 0; // present only what moved
    *host_mem(host_global_offset("restore_type")) = 0;
    const int32_t beep =
        in_window && host_has_function("load_wav", 1) ? host_call("load_wav", {write_demo_beep(folder).c_str()}) : 0;
    int32_t written = 0;
    const int32_t frames = in_window ? WINDOW_FRAMES_PER_SCENE : FRAMES_PER_SCENE;
    for (int32_t k = 0; k < frames; ++k) {
        if (animated && host_call("frame_fli") == 0 && in_window)
            host_call("start_fli", {(folder + "/demo.flc").c_str(), 120, 88}); // again from the start
        if (counter)
            *host_mem(counter) = k;
        animate_show_sprites(shown, k);
        host_run_frames(1);
        if (in_window) {
            if (window_scene_over())
                break;
            usleep(1000000 / 60);
        } else {
            char path[PATH_MAX];
            snprintf(path, sizeof path, "%s/%s_%02d.png", folder.c_str(), s.name, k);
            written += platform_ddraw_write_frame(path);
        }
        steer_first_sprite(sprites, k);
        if (move_sprites(sprites) && beep > 0)
            host_call("sound", {beep});
    }
    host_stop();
    return written;
}

// A mode-7 floor at 32 bits: a checkered plane seen from a camera that turns
// a little every frame, with sprites standing on it. Returns the frames
// written, 0 without the mode-7 module.
static int32_t play_mode7(const std::vector<std::string>& modules, const std::string& folder)
{
    if (!host_start_list(modules) || !host_has_function("start_mode7", 6)) {
        host_stop();
        return 0;
    }
    host_set_window_size(MODE_WIDTH, MODE_HEIGHT);
    host_call("set_mode", {MODE_WIDTH, MODE_HEIGHT, 32});
    graphics_device_table* t = host_ctx()->graphics;
    const int32_t plane = host_call("new_map", {256, 256, 0});
    graphic_slot* slot = t->get_graphic_slot(0, plane);
    for (int32_t y = 0; slot && slot->graphic && y < 256; ++y)
        for (int32_t x = 0; x < 256; ++x)
            put_pixel(slot->graphic, x, y, ((x / 16 + y / 16) % 2) ? 0x3060C0 : 0xE0E0D0);
    // The horizon a quarter down the screen; a sky color beyond the plane.
    t->region_table[1] = {0, MODE_WIDTH - 1, 0, MODE_HEIGHT - 1};
    host_call("start_mode7", {0, 0, plane, 0, 1, MODE_HEIGHT / 4});
    const int32_t type = host_ctx()->data_size + 1;
    const int32_t camera = host_new_process(type);
    host_set_local(camera, "x", 128);
    host_set_local(camera, "y", 200);
    host_set_local(camera, "angle", 90000);
    *host_mem(host_global_offset("m7.camera")) = camera;
    *host_mem(host_global_offset("m7.color")) = 0x102040;
    const int32_t post = make_sprite(32, 32, 1, 4);
    int32_t on_floor = 2;
    host_constant("c_m7", &on_floor);
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t id = host_new_process(type);
        host_set_local(id, "ctype", on_floor);
        host_set_local(id, "graph", post);
        host_set_local(id, "x", 100 + 56 * (k % 2));
        host_set_local(id, "y", 120 + 40 * (k / 2));
        host_set_local(id, "size", 300);
    }
    int32_t written = 0;
    for (int32_t k = 0; k < FRAMES_PER_SCENE; ++k) {
        host_set_local(camera, "angle", 90000 + 4000 * k);
        host_run_frames(1);
        char path[PATH_MAX];
        snprintf(path, sizeof path, "%s/mode7_%02d.png", folder.c_str(), k);
        written += platform_ddraw_write_frame(path);
    }
    host_stop();
    return written;
}

// A crowd at 32 bits in full screen with a flip chain: 240 small sprites
// with transparent corners (the keyed copies, in the widest registers the
// processor has) drift over the background, the whole screen restored and
// presented each frame. Returns the frames written.
static int32_t play_crowd(const std::vector<std::string>& modules, const std::string& folder)
{
    // A display mode of its own size, so the picture fills the screen.
    const int32_t width = 320, height = 200;
    int32_t fullscreen = 0, flip = 0;
    host_options options;
    options.max_processes = 512;
    if (!host_start_list(modules, options) || !host_constant("mode_fullscreen", &fullscreen) ||
        !host_constant("mode_bufferflip", &flip) ||
        host_call("set_mode", {width, height, 32, fullscreen | flip}) != 1) {
        host_stop();
        return 0;
    }
    draw_background(32);
    // A diamond: the corners outside it keep the color 0, the key.
    const int32_t side = 9, graph = host_call("new_map", {side, side, 0});
    graphic_slot* slot = host_ctx()->graphics->get_graphic_slot(0, graph);
    for (int32_t y = 0; slot && slot->graphic && y < side; ++y)
        for (int32_t x = 0; x < side; ++x)
            if (abs(x - side / 2) + abs(y - side / 2) <= side / 2)
                put_pixel(slot->graphic, x, y, color(32, (x + y) % 3 ? 1 : 4));
    *host_mem(host_global_offset("dump_type")) = 1;
    *host_mem(host_global_offset("restore_type")) = 1;
    const int32_t type = host_ctx()->data_size + 1;
    std::vector<sprite> crowd;
    for (uint32_t k = 0; k < 400; ++k) {
        const uint32_t h = k * 2654435761u;
        const int32_t id = host_new_process(type);
        host_set_local(id, "graph", graph);
        host_set_local(id, "x", 10 + (int32_t)(h % (width - 20)));
        host_set_local(id, "y", 10 + (int32_t)((h >> 12) % (height - 20)));
        crowd.push_back({id, (int32_t)((h >> 20) % 7) - 3, (int32_t)((h >> 24) % 5) - 2});
    }
    int32_t written = 0;
    for (int32_t k = 0; k < FRAMES_PER_SCENE; ++k) {
        host_run_frames(1);
        char path[PATH_MAX];
        snprintf(path, sizeof path, "%s/crowd_%02d.png", folder.c_str(), k);
        written += platform_ddraw_write_frame(path);
        move_sprites(crowd, width, height);
    }
    host_stop();
    return written;
}

// A path across a 40 x 30 wall map with a wall down its middle: the number
// of points path_find gives, or -1 without the path-finding module.
static int32_t find_demo_path(const std::vector<std::string>& modules)
{
    if (!host_start_list(modules) || !host_has_function("path_find", 8)) {
        host_stop();
        return -1;
    }
    host_call("set_mode", {MODE_WIDTH, MODE_HEIGHT, 8});
    const int32_t map = host_call("new_map", {40, 30, 0});
    graphic_slot* slot = host_ctx()->graphics->get_graphic_slot(0, map);
    for (int32_t y = 0; slot && slot->graphic && y < 24; ++y)
        put_pixel(slot->graphic, 20, y, 1);
    // The first process made becomes the current one: path_find starts at it.
    const int32_t walker = host_new_process(host_ctx()->data_size + 1);
    host_set_local(walker, "x", 8);
    host_set_local(walker, "y", 8);
    const int32_t points = host_alloc(64); // room for 32 points
    const int32_t found = host_call("path_find", {1, 0, map, 1, 32, 8, points, 64});
    host_stop();
    return found;
}

// Keeps a line in a save file, compresses it, uncompresses it and checks its
// length came back: 1 when all of that worked, -1 without the file module.
static int32_t keep_save_file(const std::vector<std::string>& modules, const std::string& folder, const char* line)
{
    if (!host_start_list(modules) || !host_has_function("compress_file", 1)) {
        host_stop();
        return -1;
    }
    char full[PATH_MAX];
    const std::string name = std::string(realpath(folder.c_str(), full) ? full : folder.c_str()) + "/demo.sav";
    int32_t ok = 0;
    const int32_t h = host_call("fopen", {name.c_str(), "w"});
    if (h > 0) {
        for (int32_t k = 0; k < 16; ++k) // enough text for compression to pay
            host_call("fputs", {line, h});
        const int32_t written = host_call("flength", {h});
        host_call("fclose", {h});
        ok = host_call("compress_file", {name.c_str()}) == 1 && host_call("uncompress_file", {name.c_str()}) == 1;
        const int32_t again = host_call("fopen", {name.c_str(), "r"});
        ok = ok && again > 0 && written > 0 && host_call("flength", {again}) == written;
        if (again > 0)
            host_call("fclose", {again});
    }
    host_stop();
    return ok;
}

int main(int argc, char** argv)
{
    std::vector<std::string> modules = host_available_modules();
    if (modules.empty()) {
        fprintf(stderr, "trv_demo: no modules found (build first, or set TRV_MODULE_DIR)\n");
        return 1;
    }
    if (argc > 1 && strcmp(argv[1], "--window") == 0) {
        in_window = true;
        --argc, ++argv;
        setenv("TRV_BACKEND", "sdl", 1);
        setenv("TRV_WINDOW_SCALE", "3", 0); // the scenes are small
        if (!platform_sdl_active()) {
            fprintf(stderr, "trv_demo: --window needs a display to open a window on\n");
            return 1;
        }
    }
    const std::string folder = argc > 1 ? argv[1] : "demo-frames";
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        fprintf(stderr, "trv_demo: cannot make %s: %s\n", folder.c_str(), strerror(errno));
        return 1;
    }
    printf("Tarvo demo: %zu module(s) in the stand-in host\n", modules.size());
    if (!host_start_list(modules))
        return 1;
    print_summary();
    host_stop();

    int32_t total = 0;
    for (const scene& s : scenes) {
        if (in_window && platform_quit_requested())
            break;
        if (in_window && s.render_mode)
            continue; // the same picture as the scene before
        const int32_t written = play(s, modules, folder);
        if (written < 0)
            return 1;
        if (in_window)
            printf("  %-28s played\n", s.name);
        else
            printf("  %-28s %d frames\n", s.name, written);
        if (!in_window && s.render_mode == 1)
            compare_render_modes(s, written, folder);
        total += written;
    }
    const int32_t floor_frames = in_window ? 0 : play_mode7(modules, folder);
    if (floor_frames > 0)
        printf("  %-28s %d frames\n", "mode7_floor", floor_frames);
    total += floor_frames;
    const int32_t crowd_frames = in_window ? 0 : play_crowd(modules, folder);
    if (crowd_frames > 0)
        printf("  %-28s %d frames\n", "32bit_fullscreen_crowd", crowd_frames);
    total += crowd_frames;
    const int32_t path = find_demo_path(modules);
    if (path >= 0)
        printf("  path round the wall: %s\n", path > 0 ? "found" : "none");
    char line[64];
    snprintf(line, sizeof line, "frames %d", total);
    const int32_t kept = keep_save_file(modules, folder, line);
    if (kept >= 0)
        printf("  save file demo.sav: %s\n", kept ? "written, compressed and read back" : "FAILED");
    char full[PATH_MAX];
    printf("wrote %d frames to %s\n", total, realpath(folder.c_str(), full) ? full : folder.c_str());
    return total > 0 || in_window ? 0 : 1;
}
