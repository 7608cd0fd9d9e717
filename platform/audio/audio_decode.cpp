// Decoding whole files into float samples: libsndfile for WAV, AIFF, FLAC
// and Ogg Opus, libvorbisfile for Ogg Vorbis, libmpg123 for MPEG layers 1 to
// 3, and headerless 8- or 16-bit data through the creator's read callback.
// Tracker modules, MIDI files and CD folders go to their generators. Sizes
// are checked before anything is allocated, so a hostile header cannot ask
// for more than the cap.
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>

#include <mpg123.h>
#include <sndfile.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "platform/audio/audio_control.h"
#include "platform/audio/audio_internal.h"

// A decoded sound holds at most this many samples (about 68 minutes of
// 48 kHz stereo as floats, 1.5 GB) on 64-bit builds, less on i386.
static const uint64_t DEFAULT_MAX_SAMPLES = sizeof(void*) == 8 ? (uint64_t)400 << 20 : (uint64_t)64 << 20;
static uint64_t max_samples = DEFAULT_MAX_SAMPLES;
static const uint32_t RAW_BLOCK = 4096;
// Frames read from a decoder at a time.
static const sf_count_t DECODE_BLOCK = 4096;

void platform_audio_set_sample_limit(uint64_t samples)
{
    AUDIO_LOCKED;
    max_samples = samples != 0 ? samples : DEFAULT_MAX_SAMPLES;
}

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
    if ((uint64_t)info->length / bytes_per_sample > max_samples) {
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

// libsndfile and libmpg123 read headers a few bytes at a time, each a
// system call on a file of their own: they read the file's bytes from
// memory instead.
struct memory_file {
    const std::vector<uint8_t>* bytes;
    sf_count_t at;
};

static sf_count_t memory_length(void* user)
{
    return (sf_count_t) static_cast<memory_file*>(user)->bytes->size();
}

static sf_count_t memory_seek(sf_count_t offset, int whence, void* user)
{
    memory_file* m = static_cast<memory_file*>(user);
    const sf_count_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->at : memory_length(user);
    if (offset < -from || offset > memory_length(user) - from)
        return -1;
    m->at = from + offset;
    return m->at;
}

static sf_count_t memory_read(void* out, sf_count_t count, void* user)
{
    memory_file* m = static_cast<memory_file*>(user);
    const sf_count_t left = memory_length(user) - m->at;
    const sf_count_t n = count < 0 ? 0 : count < left ? count : left;
    if (n > 0)
        memcpy(out, m->bytes->data() + m->at, (size_t)n);
    m->at += n;
    return n;
}

static sf_count_t memory_write(const void*, sf_count_t, void*)
{
    return 0;
}

static sf_count_t memory_tell(void* user)
{
    return static_cast<memory_file*>(user)->at;
}

// The whole file, when it holds no more bytes than a sound at the cap could
// take as 32-bit samples.
static int32_t read_whole_file(const char* path, std::vector<uint8_t>* bytes)
{
    FILE* f = fopen(path, "rb");
    if (f == nullptr)
        return AUDIO_ERR_FILE_NOT_FOUND;
    const off_t size = fseeko(f, 0, SEEK_END) == 0 ? ftello(f) : -1;
    int32_t result = AUDIO_OK;
    if (size < 0) {
        result = AUDIO_ERR_FORMAT;
    } else if ((uint64_t)size > max_samples * 4) {
        result = AUDIO_ERR_MEMORY;
    } else {
        bytes->resize((size_t)size);
        rewind(f);
        if (fread(bytes->data(), 1, bytes->size(), f) != bytes->size())
            result = AUDIO_ERR_FORMAT;
    }
    fclose(f);
    return result;
}

static int32_t decode_sndfile(audio_sound* s, const std::vector<uint8_t>& bytes)
{
    memory_file file = {&bytes, 0};
    SF_VIRTUAL_IO io = {memory_length, memory_seek, memory_read, memory_write, memory_tell};
    SF_INFO info;
    memset(&info, 0, sizeof info);
    SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (f == nullptr)
        return AUDIO_ERR_FORMAT;
    if (info.channels < 1 || info.channels > 8 || info.samplerate < 1 || info.samplerate > 768000 || info.frames < 0 ||
        (uint64_t)info.frames * (uint64_t)info.channels > max_samples) {
        sf_close(f);
        return AUDIO_ERR_FORMAT;
    }
    s->channels = info.channels;
    s->frequency = (float)info.samplerate;
    describe_sndfile(s, info.format);
    // The frame count of a compressed file is only what its header claims:
    // samples are kept as they decode, so a few bytes claiming hours take no
    // more memory than they hold. Room for the claim is made up front only
    // as far as the file's size vouches for it (as plain 8-bit samples).
    const uint64_t claimed = (uint64_t)info.frames * (uint64_t)info.channels;
    s->samples.reserve((size_t)std::min<uint64_t>(claimed, bytes.size()));
    std::vector<float> block((size_t)DECODE_BLOCK * (size_t)info.channels);
    sf_count_t left = info.frames;
    while (left > 0) {
        const sf_count_t got = sf_readf_float(f, block.data(), left < DECODE_BLOCK ? left : DECODE_BLOCK);
        if (got <= 0)
            break;
        s->samples.insert(s->samples.end(), block.begin(), block.begin() + (ptrdiff_t)(got * info.channels));
        left -= got;
    }
    sf_close(f);
    s->frames = (uint32_t)(s->samples.size() / (size_t)info.channels);
    return AUDIO_OK;
}

// libvorbisfile takes a read of no bytes with errno set for a read error.
static size_t vorbis_read(void* out, size_t size, size_t count, void* user)
{
    errno = 0;
    return size == 0 ? 0 : (size_t)memory_read(out, (sf_count_t)(size * count), user) / size;
}

static int vorbis_seek(void* user, ogg_int64_t offset, int whence)
{
    return memory_seek((sf_count_t)offset, whence, user) < 0 ? -1 : 0;
}

static long vorbis_tell(void* user)
{
    return (long)memory_tell(user);
}

// Ogg Vorbis through libvorbisfile, which frees all it holds when it refuses
// a file (libsndfile keeps the decoder's set-up record of a file it refuses
// part way through its headers). It is given the first stream's pages alone,
// the stream that plays: on a chained or multiplexed file it would look at
// every stream first, and it loses a record of its own when a later one is
// broken. The samples are libvorbis's own, as libsndfile gave them; a file
// cut short plays up to its last whole page.
static int32_t decode_vorbis(audio_sound* s, const std::vector<uint8_t>& bytes)
{
    const std::vector<uint8_t> stream = audio_ogg_first_stream(bytes);
    memory_file file = {&stream, 0};
    const ov_callbacks io = {vorbis_read, vorbis_seek, nullptr, vorbis_tell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, io) != 0)
        return AUDIO_ERR_FORMAT;
    const vorbis_info* info = ov_info(&vf, 0);
    const ogg_int64_t frames = ov_pcm_total(&vf, 0);
    if (info == nullptr || info->channels < 1 || info->channels > 8 || info->rate < 1 || info->rate > 768000 ||
        frames < 0 || (uint64_t)frames * (uint64_t)info->channels > max_samples) {
        ov_clear(&vf);
        return AUDIO_ERR_FORMAT;
    }
    const int channels = info->channels;
    s->channels = channels;
    s->frequency = (float)info->rate;
    s->type = AUDIO_TYPE_OGG;
    s->format = AUDIO_FORMAT_PCM16;
    s->bits = 16;
    // As for libsndfile's files: room only as far as the file vouches for.
    s->samples.reserve((size_t)std::min<uint64_t>((uint64_t)frames * (uint64_t)channels, bytes.size()));
    ogg_int64_t left = frames;
    while (left > 0) {
        float** pcm = nullptr;
        int link = 0;
        const long got = ov_read_float(&vf, &pcm, (int)std::min<ogg_int64_t>(left, DECODE_BLOCK), &link);
        if (got == OV_HOLE)
            continue; // a lost page: decoding goes on after it
        if (got <= 0 || link != 0)
            break;
        for (long k = 0; k < got; ++k)
            for (int c = 0; c < channels; ++c)
                s->samples.push_back(pcm[c][k]);
        left -= got;
    }
    ov_clear(&vf);
    s->frames = (uint32_t)(s->samples.size() / (size_t)channels);
    return AUDIO_OK;
}

static ssize_t mpeg_read(void* user, void* out, size_t count)
{
    return (ssize_t)memory_read(out, (sf_count_t)count, user);
}

static off_t mpeg_seek(void* user, off_t offset, int whence)
{
    return (off_t)memory_seek((sf_count_t)offset, whence, user);
}

static int32_t decode_mpeg(audio_sound* s, const std::vector<uint8_t>& bytes)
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
    memory_file file = {&bytes, 0};
    if (mpg123_replace_reader_handle(mh, mpeg_read, mpeg_seek, nullptr) == MPG123_OK &&
        mpg123_open_handle(mh, &file) == MPG123_OK && mpg123_getformat(mh, &rate, &channels, &encoding) == MPG123_OK &&
        rate > 0 && channels >= 1 && channels <= 2 && encoding == MPG123_ENC_FLOAT_32) {
        float buffer[4096];
        size_t done = 0;
        result = AUDIO_OK;
        for (;;) {
            int r = mpg123_read(mh, buffer, sizeof buffer, &done);
            size_t n = done / sizeof(float);
            if (s->samples.size() + n > max_samples) {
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
static bool has_container_signature(const std::vector<uint8_t>& bytes)
{
    static const char* const signatures[] = {"RIFF", "RIFX", "FORM", "OggS", "fLaC"};
    for (const char* signature : signatures)
        if (bytes.size() >= 4 && memcmp(bytes.data(), signature, 4) == 0)
            return true;
    return false;
}

// An Ogg file whose first packet is a Vorbis identification header.
static bool starts_as_vorbis(const std::vector<uint8_t>& bytes)
{
    static const uint8_t id[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    const size_t page_header = 27;
    if (bytes.size() < page_header || memcmp(bytes.data(), "OggS", 4) != 0)
        return false;
    const size_t segments = bytes[26];
    size_t packet = 0;
    for (size_t k = 0; k < segments && page_header + k < bytes.size(); ++k) {
        packet += bytes[page_header + k];
        if (bytes[page_header + k] < 255)
            break;
    }
    const size_t at = page_header + segments;
    return packet >= sizeof id && bytes.size() >= at + sizeof id && memcmp(&bytes[at], id, sizeof id) == 0;
}

// An ID3 tag or an MPEG frame sync at the start.
static bool starts_as_mpeg(const std::vector<uint8_t>& bytes)
{
    return bytes.size() >= 3 &&
           ((memcmp(bytes.data(), "ID3", 3) == 0) || (bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0));
}

int32_t audio_decode_file(audio_sound* s, const char* path, uint32_t mode, const audio_create_info* info)
{
    if (mode & AUDIO_OPEN_RAW)
        return decode_raw(s, path, info);
    struct stat st;
    if (stat(path, &st) == 0 && S_ISDIR(st.st_mode))
        return audio_cd_open(s, path, audio_decode_file);
    std::vector<uint8_t> bytes;
    const int32_t read = read_whole_file(path, &bytes);
    if (read != AUDIO_OK)
        return read;
    if (audio_midi_probe(path))
        return audio_midi_open(s, path);
    if (has_container_signature(bytes)) {
        if (!audio_flac_input_safe(bytes.data(), bytes.size()))
            return AUDIO_ERR_FORMAT;
        return starts_as_vorbis(bytes) ? decode_vorbis(s, bytes) : decode_sndfile(s, bytes);
    }
    // Tracker modules are told by their own signatures; an MPEG start goes
    // to the MPEG decoder first, since old modules have only weak ones.
    if (!starts_as_mpeg(bytes) && audio_tracker_probe(bytes, path))
        return audio_tracker_open(s, bytes, path);
    return decode_mpeg(s, bytes);
}
