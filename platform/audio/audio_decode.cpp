// Decoding whole files into float samples: libsndfile for WAV, AIFF, Ogg
// Vorbis and FLAC, libmpg123 for MPEG layers 1 to 3, and headerless 8- or
// 16-bit data through the creator's read callback. Tracker modules, MIDI
// files and CD folders go to their generators. Sizes are checked before
// anything is allocated, so a hostile header cannot ask for more than the cap.
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <mpg123.h>
#include <sndfile.h>

#include "platform/audio/audio_internal.h"

// A decoded sound holds at most this many samples (about 68 minutes of
// 48 kHz stereo as floats, 1.5 GB) on 64-bit builds, less on i386.
static const uint64_t MAX_SAMPLES = sizeof(void*) == 8 ? (uint64_t)400 << 20 : (uint64_t)64 << 20;
static const uint32_t RAW_BLOCK = 4096;

static int32_t decode_raw(audio_sound* s, const char* path, const audio_create_info* info)
{
    if (info == nullptr || info->size < (int32_t)sizeof(audio_create_info) || info->channels < 1 ||
        info->channels > 2 || info->default_frequency < 100 || info->default_frequency > 192000 ||
        (info->format != AUDIO_FORMAT_PCM8 && info->format != AUDIO_FORMAT_PCM16))
        return AUDIO_ERR_INVALID_PARAM;
    FILE* f = fopen(path, "rb");
    if (f == nullptr)
        return AUDIO_ERR_FILE_NOT_FOUND;
    const uint32_t bytes_per_sample = info->format == AUDIO_FORMAT_PCM8 ? 1u : 2u;
    if ((uint64_t)info->length / bytes_per_sample > MAX_SAMPLES) {
        fclose(f);
        return AUDIO_ERR_MEMORY;
    }
    std::vector<uint8_t> data;
    uint8_t block[RAW_BLOCK];
    uint32_t left = info->length;
    while (left > 0) {
        size_t want = left < RAW_BLOCK ? left : RAW_BLOCK;
        size_t got = fread(block, 1, want, f);
        if (got == 0)
            break; // a file shorter than the length given holds what it holds
        if (info->read_callback && info->read_callback(s, block, (uint32_t)got) != 0) {
            fclose(f);
            return AUDIO_ERR_FORMAT;
        }
        data.insert(data.end(), block, block + got);
        left -= (uint32_t)got;
    }
    fclose(f);
    const uint32_t frame = bytes_per_sample * (uint32_t)info->channels;
    s->channels = info->channels;
    s->frames = (uint32_t)(data.size() / frame);
    s->frequency = (float)info->default_frequency;
    s->type = AUDIO_TYPE_RAW;
    s->format = info->format;
    s->bits = (int32_t)bytes_per_sample * 8;
    s->samples.resize((size_t)s->frames * (size_t)s->channels);
    for (size_t k = 0; k < s->samples.size(); ++k) {
        if (bytes_per_sample == 1)
            s->samples[k] = (float)(int8_t)data[k] / 128.0f;
        else
            s->samples[k] = (float)(int16_t)(uint16_t)(data[2 * k] | (data[2 * k + 1] << 8)) / 32768.0f;
    }
    return AUDIO_OK;
}

static void describe_sndfile(audio_sound* s, int format)
{
    switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX: s->type = AUDIO_TYPE_WAV; break;
    case SF_FORMAT_AIFF: s->type = AUDIO_TYPE_AIFF; break;
    case SF_FORMAT_OGG: s->type = AUDIO_TYPE_OGG; break;
    case SF_FORMAT_FLAC: s->type = AUDIO_TYPE_FLAC; break;
    default: s->type = AUDIO_TYPE_UNKNOWN; break;
    }
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8: s->format = AUDIO_FORMAT_PCM8, s->bits = 8; break;
    case SF_FORMAT_PCM_24: s->format = AUDIO_FORMAT_PCM24, s->bits = 24; break;
    case SF_FORMAT_PCM_32: s->format = AUDIO_FORMAT_PCM32, s->bits = 32; break;
    case SF_FORMAT_FLOAT: s->format = AUDIO_FORMAT_PCMFLOAT, s->bits = 32; break;
    default: s->format = AUDIO_FORMAT_PCM16, s->bits = 16; break;
    }
}

static int32_t decode_sndfile(audio_sound* s, const char* path)
{
    SF_INFO info;
    memset(&info, 0, sizeof info);
    SNDFILE* f = sf_open(path, SFM_READ, &info);
    if (f == nullptr)
        return AUDIO_ERR_FORMAT;
    if (info.channels < 1 || info.channels > 8 || info.samplerate < 1 || info.samplerate > 768000 || info.frames < 0 ||
        (uint64_t)info.frames * (uint64_t)info.channels > MAX_SAMPLES) {
        sf_close(f);
        return AUDIO_ERR_FORMAT;
    }
    s->channels = info.channels;
    s->frequency = (float)info.samplerate;
    describe_sndfile(s, info.format);
    s->samples.resize((size_t)info.frames * (size_t)info.channels);
    sf_count_t got = s->samples.empty() ? 0 : sf_readf_float(f, s->samples.data(), info.frames);
    sf_close(f);
    if (got < 0)
        got = 0;
    s->frames = (uint32_t)got;
    s->samples.resize((size_t)got * (size_t)info.channels);
    return AUDIO_OK;
}

static int32_t decode_mpeg(audio_sound* s, const char* path)
{
    int error = 0;
    mpg123_handle* mh = mpg123_new(nullptr, &error);
    if (mh == nullptr)
        return AUDIO_ERR_MEMORY;
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Float output at every rate, chosen before the first frame fixes it.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    size_t rate_count = 0;
    mpg123_rates(&rates, &rate_count);
    for (size_t k = 0; k < rate_count; ++k)
        mpg123_format(mh, rates[k], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    long rate = 0;
    int channels = 0, encoding = 0;
    int32_t result = AUDIO_ERR_FORMAT;
    if (mpg123_open(mh, path) == MPG123_OK && mpg123_getformat(mh, &rate, &channels, &encoding) == MPG123_OK &&
        rate > 0 && channels >= 1 && channels <= 2 && encoding == MPG123_ENC_FLOAT_32) {
        float buffer[4096];
        size_t done = 0;
        result = AUDIO_OK;
        for (;;) {
            int r = mpg123_read(mh, buffer, sizeof buffer, &done);
            size_t n = done / sizeof(float);
            if (s->samples.size() + n > MAX_SAMPLES) {
                result = AUDIO_ERR_MEMORY;
                break;
            }
            s->samples.insert(s->samples.end(), buffer, buffer + n);
            if (r == MPG123_DONE)
                break;
            if (r == MPG123_NEW_FORMAT)
                continue;
            if (r != MPG123_OK)
                break; // a damaged tail ends the sound where decoding stopped
        }
        s->channels = channels;
        s->frequency = (float)rate;
        s->type = AUDIO_TYPE_MPEG;
        s->format = AUDIO_FORMAT_PCM16;
        s->bits = 16;
        s->frames = (uint32_t)(s->samples.size() / (size_t)channels);
        if (result == AUDIO_OK && s->frames == 0)
            result = AUDIO_ERR_FORMAT;
    }
    mpg123_close(mh);
    mpg123_delete(mh);
    return result;
}

// Files that carry a container signature go to libsndfile; everything else is
// offered to the MPEG decoder, which finds frames after tags or junk.
static bool has_container_signature(const char* path)
{
    FILE* f = fopen(path, "rb");
    if (f == nullptr)
        return false;
    char head[4] = {0, 0, 0, 0};
    size_t got = fread(head, 1, 4, f);
    fclose(f);
    if (got < 4)
        return false;
    return memcmp(head, "RIFF", 4) == 0 || memcmp(head, "RIFX", 4) == 0 || memcmp(head, "FORM", 4) == 0 ||
           memcmp(head, "OggS", 4) == 0 || memcmp(head, "fLaC", 4) == 0;
}

// An ID3 tag or an MPEG frame sync at the start.
static bool starts_as_mpeg(const char* path)
{
    FILE* f = fopen(path, "rb");
    if (f == nullptr)
        return false;
    uint8_t head[3] = {0, 0, 0};
    size_t got = fread(head, 1, 3, f);
    fclose(f);
    return got == 3 && ((head[0] == 'I' && head[1] == 'D' && head[2] == '3') || (head[0] == 0xFF && (head[1] & 0xE0) == 0xE0));
}

int32_t audio_decode_file(audio_sound* s, const char* path, uint32_t mode, const audio_create_info* info)
{
    if (mode & AUDIO_OPEN_RAW)
        return decode_raw(s, path, info);
    struct stat st;
    if (stat(path, &st) == 0 && S_ISDIR(st.st_mode))
        return audio_cd_open(s, path, audio_decode_file);
    FILE* probe = fopen(path, "rb");
    if (probe == nullptr)
        return AUDIO_ERR_FILE_NOT_FOUND;
    fclose(probe);
    if (audio_midi_probe(path))
        return audio_midi_open(s, path);
    if (has_container_signature(path))
        return decode_sndfile(s, path);
    // Tracker modules are told by their own signatures; an MPEG start goes
    // to the MPEG decoder first, since old modules have only weak ones.
    if (!starts_as_mpeg(path) && audio_tracker_probe(path))
        return audio_tracker_open(s, path);
    return decode_mpeg(s, path);
}
