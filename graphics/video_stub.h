// Stand-ins for the video device, the video-mode tables, the frame pipeline,
// fades and persistent-drawing collection, so that the module's hooks run in
// the headless host before those parts exist. Each is replaced by the real
// routine of the same name.
#pragma once

#include <stdint.h>

// Video device.
int32_t directdraw_start(void);            // 1: the device started
void release_video_device(void);
int32_t apply_video_mode(void);            // makes the background and screen graphics at the mode size
int32_t reset_video_surfaces(void);
void present_frame(void);
int32_t get_surface_dc(void);
int32_t release_surface_dc(void);
void upload_palette(const uint8_t* palette);

// Video-mode lists and the script tables filled from them.
void fill_mode_tables(void);
void free_mode_lists(void);

// Fades and brightness.
void fade_to_black_now(void);
void start_fade_in(void);
void apply_palette_brightness(void);

// Frame pipeline and persistent drawings.
void collect_processes(void);
void collect_draws(void);
void render_frame(void);
