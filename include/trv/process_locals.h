// Where each local stands in a process block. The host lays locals out in
// registration order and loads the process-control module first and the
// graphics module next, so these indexes are fixed; every module reads a
// process's locals by them. Later modules' locals are found by name.
#pragma once

enum process_local {
    // The process-control module's `reserved` structure, 0 to 19.
    LOCAL_PROCESS_ID = 0,
    LOCAL_ID_SCAN = 1,
    LOCAL_PROCESS_TYPE = 2,
    LOCAL_TYPE_SCAN = 3,
    LOCAL_STATUS = 4,
    LOCAL_PARAMETERS = 5,
    LOCAL_PARAM_OFFSET = 6,
    LOCAL_PROGRAM_INDEX = 7,
    LOCAL_STACK_POINTER = 8,
    LOCAL_IS_EXECUTED = 9,
    LOCAL_IS_PAINTED = 10,
    LOCAL_M8_OBJECT = 11,
    LOCAL_OLD_CTYPE = 12,
    LOCAL_FRAME_PERCENT = 13,
    LOCAL_BOX_X0 = 14,
    LOCAL_BOX_Y0 = 15,
    LOCAL_BOX_X1 = 16,
    LOCAL_BOX_Y1 = 17,
    LOCAL_F_COUNT = 18,
    LOCAL_CALLER_ID = 19,
    // Its plain locals, 20 to 26.
    LOCAL_FATHER = 20,
    LOCAL_SON = 21,
    LOCAL_SMALLBRO = 22,
    LOCAL_BIGBRO = 23,
    LOCAL_PRIORITY = 24,
    LOCAL_CTYPE = 25,
    LOCAL_CNUMBER = 26,
    STDMAIN_LOCAL_COUNT = 27,
    // The graphics module's locals, 27 to 44.
    LOCAL_FILE = 27,
    LOCAL_GRAPH = 28,
    LOCAL_XGRAPH = 29,
    LOCAL_X = 30,
    LOCAL_Y = 31,
    LOCAL_Z = 32,
    LOCAL_ANGLE = 33,
    LOCAL_SIZE = 34,
    LOCAL_SIZE_X = 35,
    LOCAL_SIZE_Y = 36,
    LOCAL_FLAGS = 37,
    LOCAL_REGION = 38,
    LOCAL_RESOLUTION = 39,
    LOCAL_FXMODE = 40,
    LOCAL_FXCOLOR = 41,
    LOCAL_FXINTENSITY = 42,
    LOCAL_ALPHA = 43,
    LOCAL_VISIBLE = 44,
    GRAPHICS_LOCAL_END = 45, // a block the graphics module reads holds at least this many locals
};

// Values of `status`.
enum process_status { STATUS_FREE = 0, STATUS_KILLED = 1, STATUS_ALIVE = 2, STATUS_SLEEPING = 3, STATUS_FROZEN = 4 };

// Values of `ctype`: where a process is drawn.
enum process_ctype { CTYPE_SCREEN = 0, CTYPE_SCROLL = 1, CTYPE_MODE7 = 2 };
