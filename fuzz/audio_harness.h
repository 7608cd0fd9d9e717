// What the audio fuzz targets share: the audio engine started once, and
// each input handed to it as a file. Every decoder the engine uses reads
// from a path, so the input goes into one memory file (memfd) the engine
// opens through /proc: no disk, nothing left behind.
#pragma once

#include <stddef.h>
#include <stdint.h>

enum fuzz_audio_use {
    FUZZ_AUDIO_OPEN, // create the sound, ask its length, release it
    FUZZ_AUDIO_PLAY  // and play it for a moment, moving about in it
};

// Opens the input as a sound file, through the engine's own choice of
// decoder by the file's contents.
void fuzz_audio_file(const uint8_t* data, size_t size, enum fuzz_audio_use use);
// Opens the input as headerless 8- or 16-bit data, in the shape its first
// byte chooses, and plays it.
void fuzz_audio_raw(const uint8_t* data, size_t size);

// Whether the input starts with the signature that sends a file to the
// decoder a target is about. Inputs without it only reach decoders the other
// targets fuzz (most often the MPEG decoder, which syncs on almost any bytes
// and is the slowest), so such a target leaves them out.
bool fuzz_audio_signed(const uint8_t* data, size_t size, const char* signature);
