// Sounds: creating them from files (whole, or as streams, which the null
// output decodes whole too, or generated while they play) and what a sound
// tells of itself.
#include <string.h>

#include <algorithm>

#include "platform/audio/audio_internal.h"

// Shared body of createSound and createStream: the call name only labels the log line. A sound
// reaches audio_engine.sounds, and so passes audio_sound_live, only after audio_decode_file
// succeeds; on failure everything built so far is freed and nothing is registered.
static int32_t create(audio_system* sys, const char* call, const char* name, uint32_t mode, audio_create_info* info,
                      audio_sound** out)
{
    // The handle test and the log line come before any argument check, so a call with a null name
    // is still logged.
    AUDIO_ENTER(sys != nullptr && sys == audio_engine.system, call, "%s 0x%x", name ? name : "(null)", mode);
    if (name == nullptr || out == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    if (!sys->initialised)
        return AUDIO_ERR_UNINITIALIZED;
    audio_sound* s = new audio_sound();
    s->system = sys;
    s->path = name;
    // The base name starts after whichever separator comes last: std::max picks the later of the
    // two positions. For "music\a/b.ogg" that is the '/', giving "b.ogg". With no separator, the
    // whole name is used.
    const char* slash = strrchr(name, '/');
    const char* back = strrchr(name, '\\');
    const char* base = std::max(slash ? slash + 1 : name, back ? back + 1 : name);
    s->name = base;
    s->mode = mode;
    // Starts at -1, the lowest value audio_sound_set_loop_count accepts.
    s->loop_count = -1;
    // createStream arrives here with AUDIO_CREATE_STREAM already ORed into mode, so both entry
    // points set this flag the same way.
    s->stream = (mode & AUDIO_CREATE_STREAM) != 0;
    int32_t result = audio_decode_file(s, name, mode, info);
    if (result != AUDIO_OK) {
        // Decoding can fail after it has attached a generator or sub-sounds. The generator is
        // closed before the sound it receives is deleted.
        if (s->generator != nullptr && s->generator->close != nullptr)
            s->generator->close(s);
        for (audio_sound* sub : s->sub_sounds)
            delete sub;
        delete s;
        return result;
    }
    // Sub-sounds are registered before their parent, so the parent is last in audio_engine.sounds.
    for (audio_sound* sub : s->sub_sounds)
        audio_engine.sounds.push_back(sub);
    audio_engine.sounds.push_back(s);
    *out = s;
    return AUDIO_OK;
}

int32_t audio_system_create_sound(audio_system* sys, const char* name, uint32_t mode, audio_create_info* info,
                                  audio_sound** out)
{
    return create(sys, "System::createSound", name, mode, info, out);
}

int32_t audio_system_create_stream(audio_system* sys, const char* name, uint32_t mode, audio_create_info* info,
                                   audio_sound** out)
{
    // Only difference from audio_system_create_sound: the stream flag is forced on whatever mode
    // the caller passes.
    return create(sys, "System::createStream", name, mode | AUDIO_CREATE_STREAM, info, out);
}

int32_t audio_sound_get_defaults(audio_sound* s, float* frequency, float* volume, float* pan, int32_t* priority)
{
    // Only the frequency comes from the sound. Volume 1, pan 0 and priority 128 are fixed answers,
    // and any null out-pointer is simply skipped.
    SOUND_ENTER("Sound::getDefaults", "%s", "");
    if (frequency)
        *frequency = s->frequency;
    if (volume)
        *volume = 1.0f;
    if (pan)
        *pan = 0.0f;
    if (priority)
        *priority = 128;
    return AUDIO_OK;
}

// Bytes of one frame of the source data (compressed sources count as 16-bit).
static uint32_t frame_bytes(const audio_sound* s)
{
    // A source with no bit depth of its own is counted as 16-bit. Stereo is then 2 × 2 = 4 bytes a
    // frame.
    uint32_t bits = s->bits > 0 ? (uint32_t)s->bits : 16u;
    return (uint32_t)s->channels * (bits / 8u);
}

int32_t audio_sound_get_length(audio_sound* s, uint32_t* length, uint32_t unit)
{
    SOUND_ENTER("Sound::getLength", "%u", unit);
    if (length == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    switch (unit) {
    // Whole milliseconds, truncated: frames × 1000 in 64 bits over the frequency cut to an
    // integer. 44100 frames at 44100 Hz give 1000. A frequency of 0 or less divides by 1 instead.
    case AUDIO_TIMEUNIT_MS:
        *length = (uint32_t)((uint64_t)s->frames * 1000u / (uint64_t)(s->frequency > 0.f ? s->frequency : 1.f));
        return AUDIO_OK;
    case AUDIO_TIMEUNIT_PCM: *length = s->frames; return AUDIO_OK;
    // Clamped rather than wrapped. 2^31 frames of 4 bytes would need 2^33 bytes, so UINT32_MAX is
    // reported.
    case AUDIO_TIMEUNIT_PCMBYTES:
        *length = (uint32_t)std::min<uint64_t>((uint64_t)s->frames * frame_bytes(s), UINT32_MAX);
        return AUDIO_OK;
    // Any other unit goes to the generator if the sound has one; a plain sample answers
    // AUDIO_ERR_INVALID_PARAM.
    default:
        // Samples have no orders, rows or sentences.
        return s->generator != nullptr ? s->generator->get_length(s, unit, length) : AUDIO_ERR_INVALID_PARAM;
    }
}

int32_t audio_sound_get_name(audio_sound* s, char* name, int32_t name_bytes)
{
    SOUND_ENTER("Sound::getName", "%s", "");
    if (name == nullptr || name_bytes <= 0)
        return AUDIO_ERR_INVALID_PARAM;
    // Truncates to leave room for the terminator. A name_bytes of 4 turns "boom.wav" into "boo".
    size_t n = std::min(s->name.size(), (size_t)name_bytes - 1);
    memcpy(name, s->name.data(), n);
    name[n] = 0;
    return AUDIO_OK;
}

int32_t audio_sound_get_format(audio_sound* s, int32_t* type, int32_t* format, int32_t* channels, int32_t* bits)
{
    SOUND_ENTER("Sound::getFormat", "%s", "");
    if (type)
        *type = s->type;
    if (format)
        *format = s->format;
    if (channels)
        *channels = s->channels;
    if (bits)
        *bits = s->bits;
    return AUDIO_OK;
}

int32_t audio_sound_set_mode(audio_sound* s, uint32_t mode)
{
    SOUND_ENTER("Sound::setMode", "0x%x", mode);
    // The mode must carry at least one loop bit. Only the loop bits are replaced; every other bit
    // of the stored mode is kept.
    if ((mode & (AUDIO_LOOP_OFF | AUDIO_LOOP_NORMAL)) == 0)
        return AUDIO_ERR_INVALID_PARAM;
    s->mode = (s->mode & ~(AUDIO_LOOP_OFF | AUDIO_LOOP_NORMAL)) | (mode & (AUDIO_LOOP_OFF | AUDIO_LOOP_NORMAL));
    return AUDIO_OK;
}

int32_t audio_sound_set_loop_count(audio_sound* s, int32_t count)
{
    SOUND_ENTER("Sound::setLoopCount", "%d", count);
    // -1 and any count from 0 up are accepted.
    if (count < -1)
        return AUDIO_ERR_INVALID_PARAM;
    s->loop_count = count;
    return AUDIO_OK;
}

int32_t audio_sound_get_num_sub_sounds(audio_sound* s, int32_t* count)
{
    SOUND_ENTER("Sound::getNumSubSounds", "%s", "");
    if (count == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    *count = (int32_t)s->sub_sounds.size();
    return AUDIO_OK;
}

int32_t audio_sound_release(audio_sound* s)
{
    SOUND_ENTER("Sound::release", "%s", "");
    // A sub-sound cannot be released on its own.
    if (s->parent != nullptr)
        return AUDIO_ERR_INVALID_PARAM; // a CD track goes with its CD
    // Plays of the sound end with it.
    if (audio_engine.system != nullptr)
        for (audio_voice& v : audio_engine.system->voices)
            if (v.active && v.sound == s)
                audio_end_voice(&v);
    // Every active voice playing this sound has been ended above, so no voice is left pointing at
    // the freed sound.
    audio_sound_destroy(s);
    return AUDIO_OK;
}
