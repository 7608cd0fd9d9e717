// The WAV capture: the mix as the output hears it, written to a 16-bit
// stereo file at the output's rate, for tests and recordings.
#include <string.h>

#include <sndfile.h>

#include "platform/audio/audio_capture.h"
#include "platform/audio/audio_control.h"
#include "platform/audio/audio_mixer.h"

static SNDFILE* capture_file;
static int32_t capture_rate;

static void write_capture(const float* stereo, uint32_t frames, int32_t rate)
{
    if (capture_file == nullptr)
        return;
    if (capture_rate != rate) {
        // The output was set up again at another rate: the capture stops
        // rather than mixing two rates in one file.
        audio_capture_close();
        return;
    }
    sf_writef_float(capture_file, stereo, frames);
}

static const audio_mix_output capture_output = {write_capture};

void audio_capture_close(void)
{
    audio_detach_output(&capture_output);
    if (capture_file != nullptr)
        sf_close(capture_file);
    capture_file = nullptr;
}

// The capture is opened and closed under the engine lock: a device thread
// pulls the mix (and writes the capture) at any moment.
int32_t platform_audio_capture_start(const char* path)
{
    AUDIO_LOCKED;
    audio_capture_close();
    if (path == nullptr)
        return 0;
    const int32_t rate = audio_engine.system ? audio_engine.system->rate : 48000;
    SF_INFO info;
    memset(&info, 0, sizeof info);
    info.samplerate = rate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    capture_file = sf_open(path, SFM_WRITE, &info);
    if (capture_file == nullptr)
        return 0;
    sf_command(capture_file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    capture_rate = rate;
    audio_attach_output(&capture_output);
    return 1;
}

void platform_audio_capture_stop(void)
{
    AUDIO_LOCKED;
    audio_capture_close();
}
