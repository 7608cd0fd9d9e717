// The text module's records and module globals: the font list (font 0 the
// built-in system font), the text list, the counters scripts read through
// textlib_info, and what the init hook resolved.
#pragma once

#include <stdint.h>

#include "trv/graphics_device.h"
#include "trv/host.h"

#define FONT_NAME_SIZE 80
#define FONT_LIST_START 5
#define FONT_LIST_STEP 4
#define FONT_LIST_MAX 65537
#define TEXT_LIST_START 16
#define TEXT_LIST_STEP 16
#define TEXT_LIST_MAX 65536
#define TEXT_BUFFER_CHARS 256 // a text shows at most this many characters

enum text_kind { TEXT_LITERAL = 1, TEXT_INT_VARIABLE = 2, TEXT_STRING_VARIABLE = 3 };
enum write_behaviour_kind { WRITE_NEW = 1, WRITE_OVERWRITE = 2 };

// Where a glyph lies in its font map; width 0 is an empty glyph.
struct glyph_cell {
    int32_t x, y, width, height;
};

struct font_record {
    uint8_t in_use;
    char name[FONT_NAME_SIZE];
    int32_t space_width; // advance of byte 32 when not 0
    int32_t map_width;
    int32_t height; // every text in this font is this high
    int32_t depth;  // depth of the map, fixed when the font is made
    struct glyph_cell glyphs[256];
    struct graphic* map; // owned by the slot
};

struct text_record {
    uint8_t in_use;
    uint8_t dirty;      // the cached graphic must be drawn anew
    int32_t kind;       // text_kind
    int32_t source;     // data offset of the string or the int variable
    int32_t last_value; // kind 2: the value shown; kind 3: the offset last read
    char* buffer;       // TEXT_BUFFER_CHARS + 1 bytes of the text's own
    int32_t font;
    int32_t align;           // 0..8
    int32_t width, height;   // of the cached graphic at its last drawing
    uint8_t locked;          // keeps its own attributes instead of the text globals
    uint8_t fixed;           // delete_text leaves it
    struct blit_entry entry; // template of its render-list entry; source is the cached graphic
};

// The ten text globals, in the order the init hook resolves them.
enum text_global {
    TG_Z,
    TG_ANGLE,
    TG_SIZE_X,
    TG_SIZE_Y,
    TG_FLAGS,
    TG_REGION,
    TG_FXMODE,
    TG_FXCOLOR,
    TG_FXINTENSITY,
    TG_ALPHA,
    TEXT_GLOBAL_COUNT
};

struct text_module_state {
    struct host_context* hc;
    int32_t depth; // screen depth new graphics are made at
    struct font_record* fonts;
    int32_t font_capacity;
    int32_t fonts_loaded; // loaded and cloned fonts; the system font not counted
    struct text_record* texts;
    int32_t text_capacity;
    int32_t text_count;
    int32_t fixed_count;
    int32_t locked_count;
    int32_t write_behaviour;
    int32_t global_offsets[TEXT_GLOBAL_COUNT]; // 0: not resolved
    int32_t system_clear, system_light, system_dark;
};

extern struct text_module_state text_state;

// The published device table; null before the graphics module's init hook.
struct graphics_device_table* text_device(void);
// The current screen depth from video_info (0 when unknown).
int32_t screen_depth_now(void);
// Value of a text global, or its default when it could not be resolved.
int32_t text_global_value(enum text_global which);
