// Sample slots: loading (raw 8-bit PCM through the engine's read callback,
// everything else by the engine's decoders), reloading after a re-creation,
// figures and defaults of a slot, and unloading.
#include <stdio.h>
#include <string.h>

#include "audio_paths.h"
#include "channel_tables.h"
#include "file_layer.h"
#include "play_attributes.h"
#include "script_memory.h"
#include "sound_effects.h"
#include "sound_state.h"
#include "trv/script_errors.h"

namespace {

// Sample loads pass through load_sample, which checks the arguments, takes the first free slot,
// resolves the path and has create_sample build the engine sound, feeding raw files through
// flip_pcm8_sign. The slot records the resolved path, the format index and the loop setting, so
// reload_sound_slot can rebuild it without the script. script_sound_info and
// script_sound_set_attrib read and change a slot through the shared attribute helpers.
// snd.loaded[KIND_SOUND] counts filled slots; it rises on a load and falls on an unload or a
// failed reload. The extension list and the two name tables share one order, and create_sample
// treats format index 0 as raw PCM.
const char* const SAMPLE_EXTENSIONS = "PCM|WAV|MP2|MP3|OGG";
const char* const TYPE_NAMES[5] = {"PCM data", "Microsoft WAV", "MPEG Layer 2", "MPEG Layer 3", "Ogg vorbis"};
const char* const FORMAT_NAMES[5] = {"PCM", "WAV", "MP2", "MP3", "OGG"};

void empty_slot(sound_slot* slot)
{
    memset(slot, 0, sizeof *slot);
    // -1 marks volume, speed, pan, both frequencies and both indexes as unset; every other field,
    // sound included, is zero after the memset.
    slot->volume = slot->speed = slot->pan = slot->frequency = -1;
    slot->default_frequency = -1;
    slot->index = -1;
    slot->format_index = -1;
}

const char* loader_name(void)
{
    // script_load_pcm and script_load_wav set sample_loader_kind to 0 or 1 just before
    // load_sample, so errors name the loader the script called; -1 names LOAD_SOUND.
    return snd.sample_loader_kind == 0 ? "LOAD_PCM" : snd.sample_loader_kind == 1 ? "LOAD_WAV" : "LOAD_SOUND";
}

// Raw samples are unsigned; the engine takes signed 8-bit data.
int32_t flip_pcm8_sign(audio_sound* sound, void* data, uint32_t length)
{
    (void)sound;
    uint8_t* bytes = static_cast<uint8_t*>(data);
    for (uint32_t k = 0; k < length; ++k)
        bytes[k] ^= 0x80u;
    return 0;
}

// The size of a raw file, or -1 when it does not open.
int64_t raw_file_size(const char* path)
{
    FILE* f = open_file(path, 1, 1);
    if (f == nullptr)
        return -1;
    int64_t size = -1;
    // Seeking to the end and reading the position gives the byte count; a failed seek keeps -1.
    if (fseeko(f, 0, SEEK_END) == 0)
        size = (int64_t)ftello(f);
    fclose(f);
    return size;
}

// Steps 5 and 6 of a load: creates the sample into *out. AUDIO_OK, or -1
// for a raw file that does not open, or the engine's result.
int32_t create_sample(const char* path, int32_t format_index, int32_t loop, audio_sound** out)
{
    audio_create_info info;
    memset(&info, 0, sizeof info);
    uint32_t mode = AUDIO_2D | AUDIO_SOFTWARE | loop_mode(loop);
    if (format_index == 0) {
        const int64_t size = raw_file_size(path);
        // Raw data has no header, so its byte count is its length; a file over UINT32_MAX bytes
        // cannot be described and fails like one that does not open.
        if (size < 0 || size > (int64_t)UINT32_MAX)
            return -1;
        info.size = (int32_t)sizeof info;
        info.length = (uint32_t)size;
        info.channels = 1;
        // Raw data is described as mono 8-bit at 11025 Hz. Every other format passes no info, so
        // the engine reads the format from the file.
        info.default_frequency = 11025;
        info.format = AUDIO_FORMAT_PCM8;
        info.read_callback = flip_pcm8_sign;
        mode |= AUDIO_OPEN_RAW;
    }
    snd.last_result = audio_system_create_sound(snd.system, path, mode, format_index == 0 ? &info : nullptr, out);
    return snd.last_result;
}

// The figures the engine gives of a new sample.
void read_sample_lengths(sound_slot* slot, float* frequency, float* volume)
{
    uint32_t ms = 0, bytes = 0;
    audio_sound_get_defaults(slot->sound, frequency, volume, nullptr, nullptr);
    // The two length queries give milliseconds and decoded PCM bytes; length_s truncates, so 2500
    // ms gives 2.
    audio_sound_get_length(slot->sound, &ms, AUDIO_TIMEUNIT_MS);
    audio_sound_get_length(slot->sound, &bytes, AUDIO_TIMEUNIT_PCMBYTES);
    slot->length_ms = (int32_t)ms;
    slot->length_bytes = (int32_t)bytes;
    slot->length_s = slot->length_ms / 1000;
    slot->default_frequency = (int32_t)*frequency;
}

void load_sample(host_context* hc)
{
    int32_t a[3] = {0, 0, 0};
    const int32_t count = hc->arg_count;
    script_pop_args(hc, a, count);
    // A missing argument reads as 0, so a call with one argument gives loop 0 and loopcount 0.
    const int32_t loop = count >= 2 ? a[1] : 0;
    const int32_t loopcount = count >= 3 ? a[2] : 0;
    char code_buf[2];
    const char* name = script_string(hc, a[0], 0, code_buf);
    if (name == nullptr) {
        script_fail(hc, ERR_NOT_A_STRING, loader_name(), 1, a[0]);
        return;
    }
    // A loop other than 0 or 1, or a negative loopcount, pushes MIN_INT without raising an error,
    // as does a full table below.
    if ((loop != 0 && loop != 1) || loopcount < 0) {
        script_push(hc, MIN_INT);
        return;
    }
    const int32_t format_index = match_extension(name, SAMPLE_EXTENSIONS);
    if (format_index < 0) {
        script_fail_file(hc, ERR_AUDIO_FILE_TYPE, loader_name(), 1, name);
        return;
    }
    int32_t k = 0;
    // Takes the first slot with no sound; both the loaded count and this search must leave room.
    while (k < SOUND_SLOTS && snd.sounds[k].sound != nullptr)
        ++k;
    if (snd.loaded[KIND_SOUND] >= SOUND_SLOTS || k == SOUND_SLOTS) {
        script_push(hc, MIN_INT);
        return;
    }
    const char* path = name;
    // resolve_audio_path may point path at another string, and that resolved path is what the slot
    // records for reloads.
    if (!resolve_audio_path(&path)) {
        script_fail_file(hc, ERR_AUDIO_FILE, loader_name(), 1, name);
        return;
    }
    sound_slot* slot = &snd.sounds[k];
    const int32_t created = create_sample(path, format_index, loop, &slot->sound);
    // -1 means the raw file did not open and is answered with MIN_INT and no error; any other
    // engine failure raises a file error.
    if (created == -1) {
        script_push(hc, MIN_INT);
        return;
    }
    if (created != AUDIO_OK) {
        slot->sound = nullptr;
        script_fail_file(hc, ERR_AUDIO_FILE, loader_name(), 1, name);
        return;
    }
    float frequency = 0.f, volume = 1.f;
    read_sample_lengths(slot, &frequency, &volume);
    if (count >= 3)
        audio_sound_set_loop_count(slot->sound, loopcount == 0 ? -1 : loopcount);
    slot->frequency = slot->default_frequency;
    slot->loop = (uint8_t)loop;
    slot->loopcount = loopcount;
    // Engine volume 1.0 becomes 256 and 0.5 becomes 128.
    slot->volume = (int32_t)(volume * 256.0f);
    slot->speed = 256;
    slot->pan = 256;
    slot->index = k;
    snprintf(slot->file_name, sizeof slot->file_name, "%s", path);
    slot->format_index = format_index;
    slot->needs_reload = false;
    snd.loaded[KIND_SOUND] += 1;
    snd.sample_loader_kind = -1;
    script_push(hc, k);
}

} // namespace

void reset_sound_slots(void)
{
    for (sound_slot& slot : snd.sounds)
        empty_slot(&slot);
    snd.loaded[KIND_SOUND] = 0;
    snd.reserved_sound_channels = 0;
    snd.sample_loader_kind = -1;
}

void release_sound_slots(void)
{
    for (sound_slot& slot : snd.sounds)
        if (slot.sound != nullptr)
            audio_sound_release(slot.sound);
}

void reload_sound_slot(int32_t k)
{
    sound_slot* slot = &snd.sounds[k];
    // The slot is rebuilt from its recorded path, format index and loop setting, and the flag is
    // cleared first whatever the outcome.
    slot->needs_reload = false;
    const int32_t created = create_sample(slot->file_name, slot->format_index, slot->loop, &slot->sound);
    if (created != AUDIO_OK) {
        // The slot is free again; its path stays for the record.
        slot->sound = nullptr;
        snd.loaded[KIND_SOUND] -= 1;
        host_context* hc = sound_host();
        // A raw file that no longer opens (-1) is dropped without a report; other failures are
        // reported as LOAD_SOUND against the recorded path.
        if (created != -1 && hc != nullptr)
            script_report_file(hc, ERR_AUDIO_FILE, "LOAD_SOUND", 1, slot->file_name);
        return;
    }
    float frequency = 0.f, volume = 1.f;
    read_sample_lengths(slot, &frequency, &volume);
    // The frequency is recomputed from the new default frequency and the slot's current speed, so
    // a speed set before the rebuild carries over.
    slot->frequency = scaled_frequency(slot->default_frequency, slot->speed);
}

void script_load_pcm(host_context* hc)
{
    snd.sample_loader_kind = 0;
    load_sample(hc);
}

void script_load_wav(host_context* hc)
{
    snd.sample_loader_kind = 1;
    load_sample(hc);
}

void script_load_sound(host_context* hc)
{
    load_sample(hc);
}

void script_unload_sound(host_context* hc)
{
    const int32_t id = script_pop(hc);
    // An id of -1 unloads every slot, and any other id outside the table pushes MIN_INT.
    if (id != -1 && (uint32_t)id >= SOUND_SLOTS) {
        script_push(hc, MIN_INT);
        return;
    }
    const int32_t first = id == -1 ? 0 : id, end = id == -1 ? SOUND_SLOTS : id + 1;
    int32_t released = 0;
    for (int32_t k = first; k < end; ++k) {
        sound_slot* slot = &snd.sounds[k];
        const int32_t active = active_channels(KIND_SOUND);
        // Channels still playing this sample are stopped and their entries released before the
        // sound itself is released.
        for (int32_t c = 0; c < active && slot->sound != nullptr; ++c) {
            channel_slot* entry = channel_entry(KIND_SOUND, c);
            if (entry->channel != nullptr && entry->sound == slot->sound) {
                audio_channel_stop(entry->channel);
                release_channel_entry(KIND_SOUND, entry);
            }
        }
        if (slot->sound != nullptr) {
            // The result counts only releases the engine accepted, but the slot is emptied and the
            // count lowered either way; with id -1 and three slots loaded, 3 is pushed when all
            // three releases succeed.
            if (audio_sound_release(slot->sound) == AUDIO_OK)
                ++released;
            slot->sound = nullptr;
            snd.loaded[KIND_SOUND] -= 1;
        }
    }
    script_push(hc, released);
}

void script_sound_info(host_context* hc)
{
    int32_t a[2];
    script_pop_args(hc, a, 2);
    const int32_t id = a[0], selector = a[1];
    // Selectors 6 to 8 are name, type and format, which are answered as text; push_info_absence
    // uses this flag to pick the kind of empty answer.
    const bool text = selector >= 6 && selector <= 8;
    if ((uint32_t)id >= SOUND_SLOTS) {
        push_info_absence(hc, text, MIN_INT);
        return;
    }
    // The checks run in order: a bad id gives MIN_INT, then a selector outside 1 to 12 gives -1,
    // then an empty slot gives -1.
    if (selector < 1 || selector > 12) {
        script_push(hc, -1);
        return;
    }
    const sound_slot* slot = &snd.sounds[id];
    if (slot->sound == nullptr) {
        push_info_absence(hc, text, -1);
        return;
    }
    // The play attributes are tried first, then the file attributes; a selector that neither takes
    // falls through to the byte length, the snd_size figure.
    if (push_play_attribute(hc, slot, selector) || push_file_attribute(hc, slot, selector, TYPE_NAMES, FORMAT_NAMES))
        return;
    script_push(hc, slot->length_bytes);
}

// With apply 1 every active sound channel follows, whatever it plays.
void script_sound_set_attrib(host_context* hc)
{
    attrib_change change;
    // set_slot_attrib pops the arguments, updates the slot and fills change; nullptr means it has
    // already answered the script.
    if (set_slot_attrib(hc, snd.sounds, &change) == nullptr)
        return;
    if (change.apply) {
        const int32_t active = active_channels(KIND_SOUND);
        for (int32_t c = 0; c < active; ++c) {
            channel_slot* entry = channel_entry(KIND_SOUND, c);
            if (entry->channel != nullptr)
                set_channel_attrib(entry, change, scaled_frequency(entry->frequency, change.value),
                                   sound_pan_level(change.value));
        }
    }
    script_push(hc, 1);
}
