// Generated sounds: the window the mixer reads them through, the calls that
// only tracker modules, MIDI files and CDs answer, and freeing a sound with
// what it owns.
#include <string.h>

#include <algorithm>

#include "platform/audio/audio_internal.h"

// Farther ahead than this, skipping by rendering costs more than a seek.
static const uint32_t SEEK_AHEAD_FRAMES = 44100 * 2;

void audio_generator_moved(audio_sound* s)
{
    s->window.clear();
    s->window_start = s->generated_next;
    s->gap_to = 0; // a move forgets what the last seek could not reach
}

const float* audio_generated_frame(audio_sound* s, uint32_t i)
{
    if (i >= s->frames)
        return nullptr;
    if (i < s->window_start || i > s->generated_next + SEEK_AHEAD_FRAMES) {
        // Where a seek landed past the frame asked for (libxmp keeps playing
        // when asked to seek into the order it plays), the frames up to where
        // it landed are silence: seeking again for each of them would render
        // a block once a frame, the whole gap over.
        if (i >= s->gap_from && i < s->window_start && s->window_start == s->gap_to)
            return nullptr;
        // The seek leaves the window empty at generated_next or holding the
        // block it rendered last.
        s->generator->seek(s, i);
        if (i < s->window_start) {
            s->gap_from = i;
            s->gap_to = s->window_start;
            return nullptr; // the source cannot go back that far
        }
    }
    while (i >= s->generated_next) {
        s->window.clear();
        s->window_start = s->generated_next;
        if (s->generator->render(s, &s->window) == 0)
            return nullptr;
    }
    return &s->window[(size_t)(i - s->window_start) * 2u];
}

void audio_sound_destroy(audio_sound* s)
{
    for (audio_sound* sub : s->sub_sounds) {
        sub->parent = nullptr;
        audio_sound_destroy(sub);
    }
    s->sub_sounds.clear();
    if (s->parent != nullptr) {
        std::vector<audio_sound*>& siblings = s->parent->sub_sounds;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), s), siblings.end());
    }
    if (s->generator != nullptr && s->generator->close != nullptr)
        s->generator->close(s);
    audio_engine.sounds.erase(std::remove(audio_engine.sounds.begin(), audio_engine.sounds.end(), s),
                              audio_engine.sounds.end());
    delete s;
}

int32_t audio_sound_get_sub_sound(audio_sound* s, int32_t index, audio_sound** out)
{
    SOUND_ENTER("Sound::getSubSound", "%d", index);
    if (out == nullptr || index < 0 || (size_t)index >= s->sub_sounds.size())
        return AUDIO_ERR_INVALID_PARAM;
    *out = s->sub_sounds[(size_t)index];
    return AUDIO_OK;
}

int32_t audio_sound_get_music_num_channels(audio_sound* s, int32_t* count)
{
    SOUND_ENTER("Sound::getMusicNumChannels", "%s", "");
    if (count == nullptr)
        return AUDIO_ERR_INVALID_PARAM;
    if (s->type != AUDIO_TYPE_MIDI && s->channel_volumes.empty())
        return AUDIO_ERR_UNSUPPORTED;
    *count = (int32_t)s->channel_volumes.size();
    return AUDIO_OK;
}

int32_t audio_sound_get_music_channel_volume(audio_sound* s, int32_t channel, float* volume)
{
    SOUND_ENTER("Sound::getMusicChannelVolume", "%d", channel);
    if (volume == nullptr || channel < 0 || (size_t)channel >= s->channel_volumes.size())
        return AUDIO_ERR_INVALID_PARAM;
    *volume = s->channel_volumes[(size_t)channel];
    return AUDIO_OK;
}

int32_t audio_sound_set_music_channel_volume(audio_sound* s, int32_t channel, float volume)
{
    SOUND_ENTER("Sound::setMusicChannelVolume", "%d %.4f", channel, volume);
    if (channel < 0 || (size_t)channel >= s->channel_volumes.size() || volume != volume)
        return AUDIO_ERR_INVALID_PARAM;
    s->channel_volumes[(size_t)channel] = volume < 0.f ? 0.f : volume > 1.f ? 1.f : volume;
    return s->generator->apply_channel_volume(s, channel);
}
