// CD drives: a drive is a folder of track files, one audio file per track in
// name order, decoded by the same decoders as any sound. The opened CD is
// one sound whose sub-sounds are the tracks; a play goes through the
// sentence of tracks last set, which the CD generator reads without copying.
#include <dirent.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/audio/audio_internal.h"

namespace {

// Most frames one render call hands out.
const uint32_t CD_BLOCK = 4096;

// sentence and starts run in step: starts[k] is the sum of the frames of entries 0..k-1, so the
// CD's frames form one line with the tracks laid end to end.
struct cd_state {
    std::vector<int32_t> sentence; // sub-sound indexes
    std::vector<uint32_t> starts;  // first frame of each sentence entry
};

// The state is made in audio_cd_open and freed by close.
cd_state* state_of(audio_sound* s)
{
    return static_cast<cd_state*>(s->generator_state);
}

// The sentence entry that holds frame.
size_t entry_at(const cd_state* c, uint32_t frame)
{
    // Linear scan for the last entry whose start is not above frame; a frame past the end maps to
    // the last entry. Tracks of 100 and 50 frames give starts {0, 100}, and frame 120 gives entry
    // 1 at offset 20.
    size_t k = 0;
    while (k + 1 < c->starts.size() && c->starts[k + 1] <= frame)
        ++k;
    return k;
}

// Appends interleaved stereo to out, doubling a mono track's one sample, and never crosses the end
// of the current track: at offset 98 of a 100-frame track it gives 2 frames, and the next call
// starts the next entry. Returns 0 once the sentence is exhausted or empty.
uint32_t render(audio_sound* s, std::vector<float>* out)
{
    cd_state* c = state_of(s);
    if (s->generated_next >= s->frames || c->sentence.empty())
        return 0;
    const size_t k = entry_at(c, s->generated_next);
    const audio_sound* track = s->sub_sounds[(size_t)c->sentence[k]];
    const uint32_t offset = s->generated_next - c->starts[k];
    const uint32_t frames = std::min(CD_BLOCK, track->frames - offset);
    for (uint32_t f = 0; f < frames; ++f) {
        const float* frame = &track->samples[(size_t)(offset + f) * (size_t)track->channels];
        out->push_back(frame[0]);
        out->push_back(track->channels > 1 ? frame[1] : frame[0]);
    }
    s->generated_next += frames;
    return frames;
}

void seek(audio_sound* s, uint32_t frame)
{
    s->generated_next = frame;
    // The engine is told so it can drop what was generated for the old position.
    audio_generator_moved(s);
}

int32_t get_position(audio_sound* s, uint32_t frame, uint32_t unit, uint32_t* out)
{
    cd_state* c = state_of(s);
    if (c->sentence.empty())
        return AUDIO_ERR_INVALID_PARAM;
    const size_t k = entry_at(c, frame);
    // The buffered flag is masked off, so it makes no difference here; only the two sentence units
    // are answered.
    switch (unit & ~AUDIO_TIMEUNIT_BUFFERED) {
    case AUDIO_TIMEUNIT_SENTENCE_SUBSOUND: *out = (uint32_t)k; return AUDIO_OK;
    case AUDIO_TIMEUNIT_SENTENCE_MS:
        *out = (uint32_t)((uint64_t)(frame - c->starts[k]) * 1000u / (uint64_t)s->frequency);
        return AUDIO_OK;
    default: return AUDIO_ERR_INVALID_PARAM;
    }
}

int32_t set_position(audio_sound* s, uint32_t value, uint32_t unit, uint32_t* frame)
{
    (void)s, (void)value, (void)unit, (void)frame;
    // Every position set and length query on a CD is refused, as is a music channel volume below.
    return AUDIO_ERR_INVALID_PARAM;
}

int32_t get_length(audio_sound* s, uint32_t unit, uint32_t* out)
{
    (void)s, (void)unit, (void)out;
    return AUDIO_ERR_INVALID_PARAM;
}

int32_t apply_channel_volume(audio_sound* s, int32_t channel)
{
    (void)s, (void)channel;
    return AUDIO_ERR_UNSUPPORTED;
}

void close(audio_sound* s)
{
    delete state_of(s);
    // Cleared so the sound no longer points at the freed state.
    s->generator_state = nullptr;
}

const audio_generator_ops cd_ops = {render, seek, get_position, set_position, get_length, apply_channel_volume, close};

// list must hold valid sub-sound indexes; the public setter checks them first. An index may
// repeat, and each repeat adds that track's frames again.
void set_sentence(audio_sound* s, const int32_t* list, int32_t count)
{
    cd_state* c = state_of(s);
    c->sentence.assign(list, list + count);
    c->starts.clear();
    uint64_t total = 0;
    for (int32_t index : c->sentence) {
        c->starts.push_back((uint32_t)total);
        total += s->sub_sounds[(size_t)index]->frames;
    }
    // Summed in 64 bits and capped, so very long sentences cannot wrap the frame count.
    s->frames = (uint32_t)std::min<uint64_t>(total, UINT32_MAX);
    // Playback restarts at the sentence's first frame.
    s->generated_next = 0;
    audio_generator_moved(s);
}

bool is_folder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

const std::vector<std::string>& audio_cd_drive_list(void)
{
    if (!audio_engine.cd_drives_set) {
        audio_engine.cd_drives.clear();
        const char* list = getenv("TRV_CD_DRIVES");
        std::string name;
        // TRV_CD_DRIVES is split at colons, empty names are skipped and at most 32 drives are
        // kept: "a::b:" gives a and b.
        for (const char* p = list ? list : ""; audio_engine.cd_drives.size() < 32; ++p) {
            if (*p == ':' || *p == 0) {
                if (!name.empty())
                    audio_engine.cd_drives.push_back(name);
                name.clear();
                if (*p == 0)
                    break;
            } else {
                name += *p;
            }
        }
    }
    return audio_engine.cd_drives;
}

int32_t audio_cd_open(audio_sound* s, const char* folder, audio_decode_fn decode)
{
    DIR* dir = opendir(folder);
    if (dir == nullptr)
        return AUDIO_ERR_FILE_NOT_FOUND;
    std::vector<std::string> names;
    // Names starting with a dot are skipped, then the rest sort by byte order, which fixes the
    // track order.
    while (dirent* e = readdir(dir))
        if (e->d_name[0] != '.')
            names.push_back(e->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    std::vector<audio_sound*> tracks;
    for (const std::string& name : names) {
        const std::string path = std::string(folder) + "/" + name;
        if (is_folder(path))
            continue;
        audio_sound* track = new audio_sound();
        track->system = s->system;
        track->path = path;
        track->name = name;
        track->mode = s->mode;
        track->loop_count = -1;
        track->parent = s;
        // Only decoded audio makes a track; anything else in the folder is
        // not one.
        if (decode(track, path.c_str(), 0, nullptr) != AUDIO_OK || track->generator != nullptr || track->frames == 0 ||
            track->channels < 1) {
            if (track->generator != nullptr && track->generator->close != nullptr)
                track->generator->close(track);
            delete track;
            continue;
        }
        tracks.push_back(track);
    }
    // Nothing is set on s when no track decoded.
    if (tracks.empty())
        return AUDIO_ERR_FORMAT; // no disc
    s->sub_sounds = tracks;
    s->generator = &cd_ops;
    s->generator_state = new cd_state();
    s->channels = 2;
    s->bits = 16;
    s->format = AUDIO_FORMAT_PCM16;
    // The CD reports the first track's frequency.
    s->frequency = tracks.front()->frequency;
    s->type = AUDIO_TYPE_CDDA;
    std::vector<int32_t> every;
    for (size_t k = 0; k < tracks.size(); ++k)
        every.push_back((int32_t)k);
    set_sentence(s, every.data(), (int32_t)every.size());
    return AUDIO_OK;
}

int32_t audio_sound_set_sub_sound_sentence(audio_sound* s, const int32_t* list, int32_t count)
{
    SOUND_ENTER("Sound::setSubSoundSentence", "%d", count);
    // Only CD sounds have sentences.
    if (s->generator != &cd_ops)
        return AUDIO_ERR_UNSUPPORTED;
    if (list == nullptr || count <= 0)
        return AUDIO_ERR_INVALID_PARAM;
    // Every index is checked before anything changes, so a bad list keeps the old sentence.
    for (int32_t k = 0; k < count; ++k)
        if (list[k] < 0 || (size_t)list[k] >= s->sub_sounds.size())
            return AUDIO_ERR_INVALID_PARAM;
    // A new sentence starts every play of the CD again from its first track.
    if (audio_engine.system != nullptr)
        for (audio_voice& v : audio_engine.system->voices)
            if (v.active && v.sound == s)
                v.position = 0.0;
    set_sentence(s, list, count);
    return AUDIO_OK;
}
