// The software mixer behind the null output: each voice is resampled to the
// output rate, scaled by its volume, its groups' volumes and its pan, and
// summed into a stereo mix for the attached outputs. Plays that reach
// their end loop as their mode and loop count say, or end.
#include <math.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "platform/audio/audio_mixer.h"

// Where the mix goes as it is made.
static std::vector<const audio_mix_output*> outputs;

void audio_attach_output(const audio_mix_output* output)
{
    if (std::find(outputs.begin(), outputs.end(), output) == outputs.end())
        outputs.push_back(output);
}

void audio_detach_output(const audio_mix_output* output)
{
    outputs.erase(std::remove(outputs.begin(), outputs.end(), output), outputs.end());
}

// Volume and pause of a voice as its group chain sets them.
static float group_gain(const audio_group* g, bool* paused)
{
    float gain = 1.0f;
    for (const audio_group* p = g; p != nullptr; p = p->parent) {
        gain *= p->volume;
        if (p->paused)
            *paused = true;
    }
    return gain;
}

// The source frame at a fractional position, per channel, into out[0..1]
// (mono feeds both sides).
static void sample_at(audio_sound* s, double position, int32_t resampler, float out[2])
{
    uint32_t i = (uint32_t)position;
    if (s->generator != nullptr) {
        // Generated sounds are read frame by frame, without interpolation
        // across the blocks they are made in.
        const float* frame = audio_generated_frame(s, i);
        out[0] = frame ? frame[0] : 0.f;
        out[1] = frame ? frame[1] : 0.f;
        return;
    }
    if (i >= s->frames) {
        out[0] = out[1] = 0.f;
        return;
    }
    float t = resampler == AUDIO_RESAMPLER_NONE ? 0.f : (float)(position - (double)i);
    uint32_t j = i + 1 < s->frames ? i + 1 : i;
    const float* a = &s->samples[(size_t)i * (size_t)s->channels];
    const float* b = &s->samples[(size_t)j * (size_t)s->channels];
    float left = a[0] + (b[0] - a[0]) * t;
    float right = left;
    if (s->channels > 1)
        right = a[1] + (b[1] - a[1]) * t;
    out[0] = left;
    out[1] = right;
}

// Advances one voice over frames output frames, adding it into mix when mix
// is not null. Returns false when its play ended.
static bool run_voice(audio_voice* v, int32_t rate, int32_t resampler, float* mix, uint32_t frames)
{
    bool paused = v->paused;
    const float gain = v->volume * group_gain(v->group, &paused) * (v->muted ? 0.f : 1.f);
    if (paused)
        return true;
    audio_sound* s = v->sound;
    const double step = (double)v->frequency / (double)rate;
    const float left_gain = gain * (v->pan > 0.f ? 1.f - v->pan : 1.f);
    const float right_gain = gain * (v->pan < 0.f ? 1.f + v->pan : 1.f);
    for (uint32_t k = 0; k < frames; ++k) {
        if (v->position >= (double)s->frames) {
            if (!v->looping || v->loops_left == 0 || s->frames == 0)
                return false;
            v->position -= (double)s->frames;
            if (v->position >= (double)s->frames)
                v->position = 0.0;
            if (v->loops_left > 0)
                v->loops_left -= 1;
        }
        // A generated sound is made as it plays even when nothing listens, so
        // its tracker positions follow the play.
        if ((mix != nullptr && gain != 0.f) || s->generator != nullptr) {
            float value[2];
            sample_at(s, v->position, resampler, value);
            if (mix != nullptr) {
                mix[2 * k] += value[0] * left_gain;
                mix[2 * k + 1] += value[1] * right_gain;
            }
        }
        v->position += step;
    }
    // A play that reached its end exactly at the step's last frame ends now.
    if (v->position >= (double)s->frames && (!v->looping || v->loops_left == 0))
        return false;
    return true;
}

// Runs every voice over frames output frames, into mix when it is not null.
static void mix_frames(audio_system* sys, uint32_t frames, float* mix)
{
    for (audio_voice& v : sys->voices) {
        if (!v.active)
            continue;
        if (!run_voice(&v, sys->rate, sys->resampler, mix, frames))
            audio_end_voice(&v);
    }
    // Last attached first, so an output that detaches itself skips none.
    if (mix != nullptr)
        for (size_t k = outputs.size(); k-- > 0;)
            outputs[k]->write(mix, frames, sys->rate);
}

void audio_mix(audio_system* sys, double ms)
{
    const double wanted = ms * (double)sys->rate / 1000.0 + sys->frame_carry;
    const uint32_t frames = (uint32_t)wanted;
    sys->frame_carry = wanted - (double)frames;
    sys->clock_ms += ms;
    if (frames == 0)
        return;
    std::vector<float> mix;
    if (!outputs.empty())
        mix.assign((size_t)frames * 2u, 0.f);
    mix_frames(sys, frames, mix.empty() ? nullptr : mix.data());
}

void audio_pull(float* stereo, uint32_t frames)
{
    AUDIO_LOCKED;
    audio_system* sys = audio_engine.system;
    if (sys == nullptr || !sys->initialised || sys->rate <= 0)
        return;
    sys->clock_ms += (double)frames * 1000.0 / (double)sys->rate;
    mix_frames(sys, frames, stereo);
}
