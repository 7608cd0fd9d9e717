// Finding a sound file the way games name them: relative to the working
// folder, in a folder named after the extension, or with its folders
// dropped, with '/' or '\' between folders.
#pragma once

#include <stdint.h>

#include "sound_state.h"

#define AUDIO_PATH_CANDIDATES 4

// The names tried for name, in order, with '\' between folders; the count
// (0 for a null name or one of AUDIO_PATH_BYTES bytes or more). Candidates
// that would not fit AUDIO_PATH_BYTES are left out.
int32_t audio_path_candidates(const char* name, char out[AUDIO_PATH_CANDIDATES][AUDIO_PATH_BYTES]);

// 1 with *path pointing at the module's buffer, which holds the host path of
// the first candidate that opens for reading; 0 (and *path unchanged) when
// none does or path is null. The buffer holds until the next call.
int32_t resolve_audio_path(const char** path);
