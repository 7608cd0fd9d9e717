// MIDI files through libfluidsynth and a General MIDI sound font, rendered
// block by block as they play. The length and the channels come from our
// own reading of the file; the synthesizer is made at the first block, so a
// file loaded and never played costs no sound-font load. Each MIDI channel
// is rendered on its own and the block is mixed from those parts with the
// channel volumes, so a volume or a mute reaches the notes already sounding.
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>

#include <fluidsynth.h>

#include "platform/audio/audio_internal.h"
#include "platform/audio/audio_smf.h"

namespace {

const int32_t MIDI_RATE = 44100;
const int32_t MIDI_BLOCK = 512;
const int32_t MIDI_CHANNELS = 16;
const char* const DEFAULT_SOUND_FONT = "/usr/share/sounds/sf2/TimGM6mb.sf2";

struct midi_state {
    std::vector<uint8_t> file;
    std::string sound_font;
    int32_t slot_of_channel[16]; // the sound's channel index of a MIDI channel, -1 unused
    fluid_settings_t* settings;
    fluid_synth_t* synth;
    fluid_player_t* player;
    bool broken; // the synthesizer could not be made: the sound is silent
    // The last block rendered, left and right of each MIDI channel in turn
    // (MIDI_BLOCK frames each); the sound's window mixes them down.
    std::vector<float> parts;
    uint32_t parts_start; // the frame of the block
};

midi_state* state_of(audio_sound* s)
{
    return static_cast<midi_state*>(s->generator_state);
}

const char* sound_font_path(void)
{
    const char* path = getenv("TRV_SOUNDFONT");
    return path != nullptr && path[0] != 0 ? path : DEFAULT_SOUND_FONT;
}

void quiet_log(int level, const char* message, void* data)
{
    (void)level, (void)message, (void)data;
}

// Runs the synthesizer one block on, each MIDI channel into its own part.
void synthesize_block(midi_state* m)
{
    m->parts.assign((size_t)2 * MIDI_CHANNELS * MIDI_BLOCK, 0.f);
    float* out[2 * MIDI_CHANNELS];
    for (int32_t k = 0; k < 2 * MIDI_CHANNELS; ++k)
        out[k] = m->parts.data() + (size_t)k * MIDI_BLOCK;
    fluid_synth_process(m->synth, MIDI_BLOCK, 0, nullptr, 2 * MIDI_CHANNELS, out);
}

// Mixes the parts of the last block into stereo frames with the channel
// volumes as they stand.
void mix_parts(const audio_sound* s, const midi_state* m, float* block)
{
    std::fill(block, block + 2 * MIDI_BLOCK, 0.f);
    for (int32_t c = 0; c < MIDI_CHANNELS; ++c) {
        if (m->slot_of_channel[c] < 0)
            continue;
        const float volume = s->channel_volumes[(size_t)m->slot_of_channel[c]];
        const float* left = m->parts.data() + (size_t)(2 * c) * MIDI_BLOCK;
        const float* right = left + MIDI_BLOCK;
        for (int32_t k = 0; k < MIDI_BLOCK; ++k) {
            block[2 * k] += left[k] * volume;
            block[2 * k + 1] += right[k] * volume;
        }
    }
}

void drop_player(midi_state* m)
{
    if (m->player != nullptr) {
        fluid_player_stop(m->player);
        delete_fluid_player(m->player);
        m->player = nullptr;
    }
}

// Starts the file from its beginning; false when the synthesizer cannot be
// made (then the sound renders silence).
bool restart(audio_sound* s)
{
    midi_state* m = state_of(s);
    drop_player(m);
    if (m->broken)
        return false;
    if (m->synth == nullptr) {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, quiet_log, nullptr);
        m->settings = new_fluid_settings();
        fluid_settings_setnum(m->settings, "synth.sample-rate", (double)MIDI_RATE);
        fluid_settings_setint(m->settings, "synth.reverb.active", 0);
        fluid_settings_setint(m->settings, "synth.chorus.active", 0);
        fluid_settings_setint(m->settings, "synth.cpu-cores", 1);
        // One output pair per MIDI channel: channel c sounds in pair c.
        fluid_settings_setint(m->settings, "synth.audio-channels", MIDI_CHANNELS);
        fluid_settings_setint(m->settings, "synth.audio-groups", MIDI_CHANNELS);
        m->synth = new_fluid_synth(m->settings);
        if (m->synth == nullptr || fluid_synth_sfload(m->synth, m->sound_font.c_str(), 1) == FLUID_FAILED) {
            m->broken = true;
            return false;
        }
    } else {
        // Notes of the old play end at once, without their release; the
        // synthesizer runs them out before the new play starts its clock.
        fluid_synth_all_sounds_off(m->synth, -1);
        fluid_synth_system_reset(m->synth);
        for (int k = 0; k < 8; ++k)
            synthesize_block(m);
        m->parts.clear();
    }
    m->player = new_fluid_player(m->synth);
    if (m->player == nullptr)
        return false;
    if (fluid_player_add_mem(m->player, m->file.data(), m->file.size()) != FLUID_OK ||
        fluid_player_play(m->player) != FLUID_OK) {
        drop_player(m);
        return false;
    }
    s->generated_next = 0;
    audio_generator_moved(s);
    return true;
}

uint32_t render(audio_sound* s, std::vector<float>* out)
{
    midi_state* m = state_of(s);
    if (m->player == nullptr && (s->generated_next != 0 || !restart(s)))
        return 0;
    if (s->generated_next >= s->frames)
        return 0;
    const size_t at = out->size();
    out->resize(at + 2u * MIDI_BLOCK);
    synthesize_block(m);
    m->parts_start = s->generated_next;
    mix_parts(s, m, out->data() + at);
    s->generated_next += MIDI_BLOCK;
    return MIDI_BLOCK;
}

void seek(audio_sound* s, uint32_t frame)
{
    midi_state* m = state_of(s);
    if ((frame < s->generated_next || m->player == nullptr) && !restart(s))
        return;
    // The synthesizer only goes forward: render up to the frame.
    while (s->generated_next + MIDI_BLOCK <= frame && s->generated_next < s->frames) {
        s->window.clear();
        s->window_start = s->generated_next;
        if (render(s, &s->window) == 0)
            break;
    }
    audio_generator_moved(s);
}

int32_t no_position(audio_sound* s, uint32_t frame, uint32_t unit, uint32_t* out)
{
    (void)s, (void)frame, (void)unit, (void)out;
    return AUDIO_ERR_INVALID_PARAM;
}

int32_t no_set_position(audio_sound* s, uint32_t value, uint32_t unit, uint32_t* frame)
{
    (void)s, (void)value, (void)unit, (void)frame;
    return AUDIO_ERR_INVALID_PARAM;
}

int32_t no_length(audio_sound* s, uint32_t unit, uint32_t* out)
{
    (void)s, (void)unit, (void)out;
    return AUDIO_ERR_INVALID_PARAM;
}

// The block the mixer reads from is mixed again, so the new volume holds
// from the next frame mixed; later blocks are mixed with it as they come.
int32_t apply_channel_volume(audio_sound* s, int32_t channel)
{
    (void)channel;
    const midi_state* m = state_of(s);
    if (!m->parts.empty() && s->window_start == m->parts_start && s->window.size() == (size_t)2 * MIDI_BLOCK)
        mix_parts(s, m, s->window.data());
    return AUDIO_OK;
}

void close(audio_sound* s)
{
    midi_state* m = state_of(s);
    if (m == nullptr)
        return;
    drop_player(m);
    if (m->synth != nullptr)
        delete_fluid_synth(m->synth);
    if (m->settings != nullptr)
        delete_fluid_settings(m->settings);
    delete m;
    s->generator_state = nullptr;
}

const audio_generator_ops midi_ops = {render, seek, no_position, no_set_position, no_length, apply_channel_volume,
                                      close};

bool read_file(const char* path, std::vector<uint8_t>* data)
{
    FILE* f = fopen(path, "rb");
    if (f == nullptr)
        return false;
    uint8_t block[4096];
    size_t got;
    // MIDI files are small; a huge one is not a MIDI file.
    while ((got = fread(block, 1, sizeof block, f)) > 0 && data->size() < ((size_t)64 << 20))
        data->insert(data->end(), block, block + got);
    fclose(f);
    return true;
}

} // namespace

bool audio_midi_probe(const char* path)
{
    FILE* f = fopen(path, "rb");
    if (f == nullptr)
        return false;
    char head[4] = {0, 0, 0, 0};
    const size_t got = fread(head, 1, 4, f);
    fclose(f);
    return got == 4 && head[0] == 'M' && head[1] == 'T' && head[2] == 'h' && head[3] == 'd';
}

int32_t audio_midi_open(audio_sound* s, const char* path)
{
    std::vector<uint8_t> data;
    smf_summary summary;
    if (!read_file(path, &data) || !smf_read_summary(data, &summary))
        return AUDIO_ERR_FORMAT;
    // Without a sound font there is nothing to play the file with.
    const char* font = sound_font_path();
    FILE* f = fopen(font, "rb");
    if (f == nullptr)
        return AUDIO_ERR_FILE_NOT_FOUND;
    fclose(f);
    midi_state* m = new midi_state();
    m->file.swap(data);
    m->sound_font = font;
    int32_t used = 0;
    for (int32_t c = 0; c < 16; ++c)
        m->slot_of_channel[c] = (summary.used_channels >> c) & 1u ? used++ : -1;
    s->generator = &midi_ops;
    s->generator_state = m;
    s->channels = 2;
    s->bits = 16;
    s->format = AUDIO_FORMAT_PCM16;
    s->frequency = (float)MIDI_RATE;
    s->type = AUDIO_TYPE_MIDI;
    // A file may last longer than a sound counts frames (27 hours): it ends there.
    const double frames = summary.length_ms * MIDI_RATE / 1000.0;
    s->frames = frames < (double)UINT32_MAX ? (uint32_t)frames : UINT32_MAX;
    s->channel_volumes.assign((size_t)used, 1.0f);
    return AUDIO_OK;
}
