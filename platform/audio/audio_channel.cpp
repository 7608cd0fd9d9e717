// Channels: starting a play on a free voice and the calls on a play. A
// channel handle carries its voice and the generation of that voice's play,
// so a call on a play that has ended never reaches a later one.
#include <math.h>

#include "platform/audio/audio_internal.h"

// Packs the generation above AUDIO_VOICE_BITS and the voice index plus one below it, so voice 0
// still yields a nonzero handle. If AUDIO_VOICE_BITS were 8, voice 3 at generation 5 would give (5
// << 8) | 4 = 1284.
audio_channel* audio_channel_handle(uint32_t voice, uint32_t generation)
{
    uintptr_t value = ((uintptr_t)generation << AUDIO_VOICE_BITS) | (uintptr_t)(voice + 1u);
    return reinterpret_cast<audio_channel*>(value);
}

// Reverses audio_channel_handle. The low bits give the voice index plus one, and the high bits
// give the generation the handle was issued with. It returns null for a zero handle, a system that
// is absent or not initialised, an index out of range, or a voice whose generation has moved on
// since the handle was made.
audio_voice* audio_voice_of(audio_channel* c)
{
    audio_system* sys = audio_engine.system;
    uintptr_t value = reinterpret_cast<uintptr_t>(c);
    if (sys == nullptr || !sys->initialised || value == 0)
        return nullptr;
    uintptr_t voice = (value & (((uintptr_t)1 << AUDIO_VOICE_BITS) - 1u));
    uint32_t generation = (uint32_t)(value >> AUDIO_VOICE_BITS);
    // The stored index runs from 1 to the voice count, so 0 and anything above the count name no
    // voice.
    if (voice == 0 || voice > sys->voices.size())
        return nullptr;
    audio_voice* v = &sys->voices[voice - 1u];
    return v->active && v->generation == generation ? v : nullptr;
}

// Frees a voice and advances its generation, so handles to the play that ended fail in
// audio_voice_of from then on.
void audio_end_voice(audio_voice* v)
{
    v->active = false;
    v->sound = nullptr;
    v->group = nullptr;
    // Generations stay within the bits a handle has above the voice index.
    v->generation = (v->generation + 1u) & (UINT32_MAX >> AUDIO_VOICE_BITS);
    if (v->generation == 0)
        v->generation = 1;
}

// With channel_index -1, the first inactive voice below max_channels is used. Any other index must
// be below max_channels and takes that voice even if it is busy. The handle written to out carries
// the voice's current generation, read after any end the takeover caused.
int32_t audio_system_play_sound(audio_system* sys, int32_t channel_index, audio_sound* sound, int32_t paused,
                                audio_channel** out)
{
    AUDIO_ENTER(sys != nullptr && sys == audio_engine.system && audio_sound_live(sound), "System::playSound",
                "%d %s %d", channel_index, audio_sound_live(sound) ? sound->name.c_str() : "(none)", paused);
    if (out == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    if (!sys->initialised)
        return AUDIO_ERR_UNINITIALIZED;
    const size_t count = (size_t)sys->max_channels;
    // index starts at count, which stands for "no free voice found".
    size_t index = count;
    if (channel_index == -1) {
        for (size_t k = 0; k < count; ++k)
            if (!sys->voices[k].active) {
                index = k;
                break;
            }
        if (index == count)
            return AUDIO_ERR_NO_FREE_CHANNEL;
    } else {
        if (channel_index < 0 || (size_t)channel_index >= count)
            return AUDIO_ERR_INVALID_PARAM;
        index = (size_t)channel_index;
        // Ending the busy voice first advances its generation, so the previous owner's handle
        // stops working before the new play starts.
        if (sys->voices[index].active)
            audio_end_voice(&sys->voices[index]); // the new play takes the voice over
    }
    // A stream has one read position: a new play of it ends the old one.
    if (sound->stream)
        for (audio_voice& other : sys->voices)
            if (other.active && other.sound == sound)
                audio_end_voice(&other);
    audio_voice& v = sys->voices[index];
    v.active = true;
    v.sound = sound;
    // Each new play starts in the first group of sys->groups, whatever group the voice had before.
    v.group = sys->groups.front();
    v.position = 0.0;
    v.frequency = sound->frequency;
    v.volume = 1.0f;
    v.pan = 0.0f;
    v.muted = false;
    v.paused = paused != 0;
    v.looping = (sound->mode & AUDIO_LOOP_NORMAL) != 0;
    // loops_left is copied from the sound; a channel can change it later through
    // audio_channel_set_loop_count.
    v.loops_left = sound->loop_count;
    *out = audio_channel_handle((uint32_t)index, v.generation);
    return AUDIO_OK;
}

// A channel's entry points also take the voice its handle plays on.
#define CHANNEL_ENTER(call, ...) \
    audio_voice* v = nullptr;    \
    AUDIO_ENTER((v = audio_voice_of(c)) != nullptr, call, __VA_ARGS__)

// Logs the raw handle value, so the log shows both the generation and the voice index plus one.
static unsigned long channel_id(audio_channel* c)
{
    return (unsigned long)reinterpret_cast<uintptr_t>(c);
}

int32_t audio_channel_set_channel_group(audio_channel* c, audio_group* g)
{
    CHANNEL_ENTER("Channel::setChannelGroup", "%lx %s", channel_id(c), audio_group_live(g) ? g->name.c_str() : "?");
    if (!audio_group_live(g))
        return AUDIO_ERR_INVALID_HANDLE;
    v->group = g;
    return AUDIO_OK;
}

int32_t audio_channel_set_volume(audio_channel* c, float volume)
{
    CHANNEL_ENTER("Channel::setVolume", "%lx %.4f", channel_id(c), volume);
    if (isnan(volume))
        return AUDIO_ERR_INVALID_PARAM;
    // Volume has a floor of 0 but no ceiling: -0.5 is stored as 0 and 3.0 is stored as is.
    v->volume = volume < 0.f ? 0.f : volume;
    return AUDIO_OK;
}

int32_t audio_channel_get_volume(audio_channel* c, float* volume)
{
    CHANNEL_ENTER("Channel::getVolume", "%lx", channel_id(c));
    if (volume == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    *volume = v->volume;
    return AUDIO_OK;
}

int32_t audio_channel_set_frequency(audio_channel* c, float frequency)
{
    CHANNEL_ENTER("Channel::setFrequency", "%lx %.2f", channel_id(c), frequency);
    if (isnan(frequency))
        return AUDIO_ERR_INVALID_PARAM;
    // Frequencies below zero would play backwards; the null output holds at 0.
    v->frequency = frequency < 0.f ? 0.f : frequency;
    return AUDIO_OK;
}

int32_t audio_channel_get_frequency(audio_channel* c, float* frequency)
{
    CHANNEL_ENTER("Channel::getFrequency", "%lx", channel_id(c));
    if (frequency == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    *frequency = v->frequency;
    return AUDIO_OK;
}

int32_t audio_channel_set_pan(audio_channel* c, float pan)
{
    CHANNEL_ENTER("Channel::setPan", "%lx %.4f", channel_id(c), pan);
    if (isnan(pan))
        return AUDIO_ERR_INVALID_PARAM;
    // Pan is clamped into -1 to 1, so 1.7 is stored as 1.
    v->pan = pan < -1.f ? -1.f : pan > 1.f ? 1.f : pan;
    return AUDIO_OK;
}

int32_t audio_channel_set_mode(audio_channel* c, uint32_t mode)
{
    CHANNEL_ENTER("Channel::setMode", "%lx 0x%x", channel_id(c), mode);
    // If both loop bits are set, AUDIO_LOOP_NORMAL wins. Other bits are ignored, and a mode with
    // neither loop bit is refused.
    if (mode & AUDIO_LOOP_NORMAL)
        v->looping = true;
    else if (mode & AUDIO_LOOP_OFF)
        v->looping = false;
    else
        return AUDIO_ERR_INVALID_PARAM;
    return AUDIO_OK;
}

int32_t audio_channel_set_loop_count(audio_channel* c, int32_t count)
{
    CHANNEL_ENTER("Channel::setLoopCount", "%lx %d", channel_id(c), count);
    // -1 means loop forever; every value below -1 is refused.
    if (count < -1)
        return AUDIO_ERR_INVALID_PARAM;
    v->loops_left = count;
    return AUDIO_OK;
}

int32_t audio_channel_is_playing(audio_channel* c, int32_t* playing)
{
    // A play that ended answers false as well as failing, so callers that
    // only look at the flag see it end.
    if (playing != nullptr)
        *playing = 0;
    CHANNEL_ENTER("Channel::isPlaying", "%lx", channel_id(c));
    if (playing == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    *playing = 1;
    return AUDIO_OK;
}

int32_t audio_channel_get_paused(audio_channel* c, int32_t* paused)
{
    // As in audio_channel_is_playing, a dead handle reads as not paused even though the call
    // fails.
    if (paused != nullptr)
        *paused = 0;
    CHANNEL_ENTER("Channel::getPaused", "%lx", channel_id(c));
    if (paused == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    *paused = v->paused ? 1 : 0;
    return AUDIO_OK;
}

int32_t audio_channel_set_paused(audio_channel* c, int32_t paused)
{
    CHANNEL_ENTER("Channel::setPaused", "%lx %d", channel_id(c), paused);
    v->paused = paused != 0;
    return AUDIO_OK;
}

int32_t audio_channel_set_mute(audio_channel* c, int32_t mute)
{
    CHANNEL_ENTER("Channel::setMute", "%lx %d", channel_id(c), mute);
    v->muted = mute != 0;
    return AUDIO_OK;
}

static uint32_t bytes_per_frame(const audio_sound* s)
{
    // A sound with no positive bit depth is counted as 16-bit. For example, stereo 24-bit gives 2
    // * 3 = 6 bytes per frame.
    return (uint32_t)s->channels * (uint32_t)(s->bits > 0 ? s->bits / 8 : 2);
}

int32_t audio_channel_get_position(audio_channel* c, uint32_t* position, uint32_t unit)
{
    CHANNEL_ENTER("Channel::getPosition", "%lx %u", channel_id(c), unit);
    if (position == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    // The fractional position is dropped before conversion. For example, 22050.7 frames at 44100
    // Hz reports 500 ms, 22050 PCM frames, or 88200 bytes for 16-bit stereo.
    const double frames = floor(v->position);
    switch (unit) {
    case AUDIO_TIMEUNIT_MS: *position = (uint32_t)(frames * 1000.0 / (double)v->sound->frequency); return AUDIO_OK;
    case AUDIO_TIMEUNIT_PCM: *position = (uint32_t)frames; return AUDIO_OK;
    case AUDIO_TIMEUNIT_PCMBYTES: *position = (uint32_t)(frames * bytes_per_frame(v->sound)); return AUDIO_OK;
    default:
        // Units other than ms, PCM and PCM bytes are answered only by a sound that has a
        // generator.
        if (v->sound->generator == nullptr)
            return AUDIO_ERR_INVALID_PARAM;
        return v->sound->generator->get_position(v->sound, (uint32_t)frames, unit, position);
    }
}

int32_t audio_channel_set_position(audio_channel* c, uint32_t position, uint32_t unit)
{
    CHANNEL_ENTER("Channel::setPosition", "%lx %u %u", channel_id(c), position, unit);
    double frames;
    switch (unit) {
    case AUDIO_TIMEUNIT_MS: frames = (double)position * (double)v->sound->frequency / 1000.0; break;
    case AUDIO_TIMEUNIT_PCM: frames = (double)position; break;
    // Integer division drops a partial frame: 10 bytes at 4 bytes per frame becomes frame 2.
    case AUDIO_TIMEUNIT_PCMBYTES: frames = (double)(position / bytes_per_frame(v->sound)); break;
    default: {
        uint32_t frame = 0;
        if (v->sound->generator == nullptr)
            return AUDIO_ERR_INVALID_PARAM;
        int32_t result = v->sound->generator->set_position(v->sound, position, unit, &frame);
        if (result != AUDIO_OK)
            return result;
        frames = (double)frame;
        break;
    }
    }
    // A position equal to the sound's frame count (its end) is accepted, and anything past it is
    // refused. This check also applies to frames a generator returned.
    if (frames > (double)v->sound->frames)
        return AUDIO_ERR_INVALID_PARAM;
    v->position = frames;
    return AUDIO_OK;
}

int32_t audio_channel_stop(audio_channel* c)
{
    CHANNEL_ENTER("Channel::stop", "%lx", channel_id(c));
    // Ending the voice advances its generation, so every later call through this handle, including
    // another stop, fails in audio_voice_of.
    audio_end_voice(v);
    return AUDIO_OK;
}
