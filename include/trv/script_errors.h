// The run-time error codes scripts see, one name each, and the two ways a
// handler fails: with a plain value, or with a file name. The host owns the
// texts; a module only ever passes the number. Codes are one numbering shared
// by every module, so a code keeps its meaning wherever it is raised.
#pragma once

#include "trv/script_stack.h"

enum script_error_code {
    ERR_NO_MEMORY = 100,
    ERR_BAD_KEY = 101,
    ERR_PAL_OPEN = 102,
    ERR_NO_PALETTE = 103,
    ERR_FPG_LIST_FULL = 104,
    ERR_FPG_OPEN = 105,
    ERR_BAD_FPG = 106,
    ERR_BAD_SCROLL_WINDOW = 107,
    ERR_BAD_REGION = 108,
    ERR_BAD_FILE = 109,
    ERR_BAD_GRAPH = 110,
    ERR_NO_FILE = 111,
    ERR_NO_SCROLL_GRAPH = 112,
    ERR_FONT_LIST_FULL = 113,
    ERR_FNT_OPEN = 114,
    ERR_BAD_FNT = 115,
    ERR_BAD_FONT = 116,
    ERR_BAD_ALIGN = 117,
    ERR_TEXT_LIST_FULL = 118,
    ERR_BAD_TEXT_ID = 119,
    ERR_NEGATIVE_SIZE = 120,
    ERR_NO_GRAPH = 121,
    ERR_BAD_RANGE = 122,
    ERR_FILE_CREATE = 123,
    ERR_SHORT_WRITE = 124,
    ERR_READ_RANGE = 125,
    ERR_FILE_OPEN = 126,
    ERR_SHORT_READ = 127,
    ERR_AUDIO_FILE = 128, // a sound file not found, or one the engine cannot create
    ERR_BAD_ANIMATION = 130,
    ERR_BAD_MODE7_WINDOW = 131,
    ERR_NO_MODE7_GRAPH = 132,
    ERR_BAD_POINT = 133,
    ERR_BAD_JOY_BUTTON = 134,
    ERR_BAD_JOY_AXIS = 135,
    ERR_BAD_ARRAY = 136,
    ERR_MODE7_PROCESS = 137,
    ERR_BAD_SELECTOR = 138,
    ERR_MODE7_CALLER = 139,
    ERR_STRING_TOO_LONG = 140,
    ERR_MAP_OPEN = 143,
    ERR_BAD_MAP = 144,
    ERR_EMPTY_REGION = 146,
    ERR_ANIMATION_OPEN = 147,
    ERR_BAD_CELL_SIZE = 151,
    ERR_MAP_TOO_LARGE = 152,
    ERR_BAD_SIZE = 153,
    ERR_BAD_COLOR = 154,
    ERR_BAD_CENTER = 155,
    ERR_NOT_A_STRING = 164,
    ERR_BAD_OPEN_MODE = 166,
    ERR_AUDIO_OPEN = 167, // the engine cannot open a song or MIDI file (no sound font included)
    ERR_IGNORE_LIST_FULL = 168,
    ERR_TOO_MANY_FILES = 169,
    ERR_BAD_HANDLE = 170,
    ERR_BAD_ANGLE = 171,
    ERR_DRAWING_LIST_FULL = 172,
    ERR_BAD_DRAWING_TYPE = 173,
    ERR_BAD_DRAWING_ALPHA = 174,
    ERR_BAD_DRAWING_ID = 175,
    ERR_BLOCK_TABLE_FULL = 179,
    ERR_FREE_NOT_A_BLOCK = 180,
    ERR_BAD_BLOCK_SIZE = 181,
    ERR_ENCODE_RANGE = 182,
    ERR_PALETTE_FORCED = 183,
    ERR_SONG_FILE_TYPE = 184,  // a song's or MIDI file's extension the loader does not take
    ERR_MUSIC_FILE_TYPE = 185, // a music stream's extension the loader does not take
    ERR_MUSIC_OPEN = 186,      // the engine cannot open a music stream
    ERR_SONG_FILE = 188,       // a song or MIDI file not found
    ERR_MUSIC_FILE = 189,      // a music stream not found
    ERR_BAD_JOYSTICK = 190,
    ERR_BAD_JOY_HAT = 191,
    ERR_AUDIO_FILE_TYPE = 192, // a sound file's extension no loader takes
};

// A failing handler reports its error here and nowhere else: the
// script_report pair only reports (for the functions whose result after an
// error is 0 or -1, or for failures inside a helper that pushes nothing), the
// script_fail pair reports and pushes min_int. A value is a plain integer; a
// file name reaches the host as text, so it can show it.
static inline void script_report(struct host_context* hc, int32_t code, const char* function, int32_t position,
                                 int32_t value)
{
    hc->runtime_error(code, function, position, value);
}

static inline void script_report_file(struct host_context* hc, int32_t code, const char* function, int32_t position,
                                      const char* name)
{
    hc->runtime_file_error(code, function, position, name);
}

static inline void script_fail(struct host_context* hc, int32_t code, const char* function, int32_t position,
                               int32_t value)
{
    script_report(hc, code, function, position, value);
    script_push(hc, MIN_INT);
}

static inline void script_fail_file(struct host_context* hc, int32_t code, const char* function, int32_t position,
                                    const char* name)
{
    script_report_file(hc, code, function, position, name);
    script_push(hc, MIN_INT);
}
