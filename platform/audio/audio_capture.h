// The WAV capture: one more output of the mixer, attached while a file is
// open.
#pragma once

// Closes the capture file, if one is open.
void audio_capture_close(void);
