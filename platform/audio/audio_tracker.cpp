// Tracker modules (MOD, S3M, XM, IT) through libxmp, rendered block by block
// as they play: one xmp frame (one tick of the song) is one block. Each block
// is noted with the order, pattern and row it belongs to, so positions in
// those units follow the play.
#include <string.h>

#include <deque>

#include <xmp.h>

#include "platform/audio/audio_internal.h"

namespace {

const int32_t TRACKER_RATE = 44100;
const size_t TIMELINE_BLOCKS = 512;

struct tracker_block {
    uint32_t start; // first frame
    int32_t order, pattern, row;
};

struct tracker_state {
    xmp_context context;
    int32_t orders, patterns;
    std::vector<int32_t> order_patterns; // pattern of each order
    std::vector<int32_t> pattern_rows;
    std::deque<tracker_block> timeline; // the blocks rendered last
};

tracker_state* state_of(audio_sound* s)
{
    return static_cast<tracker_state*>(s->generator_state);
}

uint32_t render(audio_sound* s, std::vector<float>* out)
{
    tracker_state* t = state_of(s);
    if (xmp_play_frame(t->context) != 0)
        return 0;
    xmp_frame_info info;
    xmp_get_frame_info(t->context, &info);
    const int16_t* pcm = static_cast<const int16_t*>(info.buffer);
    const uint32_t frames = (uint32_t)info.buffer_size / 4u;
    for (uint32_t k = 0; k < 2u * frames; ++k)
        out->push_back((float)pcm[k] / 32768.0f);
    t->timeline.push_back({s->generated_next, info.pos, info.pattern, info.row});
    if (t->timeline.size() > TIMELINE_BLOCKS)
        t->timeline.pop_front();
    s->generated_next += frames;
    return frames;
}

// After xmp moved, the frame the next block starts with: libxmp reports the
// time at the end of the block it renders, so one block is rendered to learn
// it and kept in the window.
void resume_after_move(audio_sound* s)
{
    tracker_state* t = state_of(s);
    t->timeline.clear();
    std::vector<float> block;
    if (xmp_play_frame(t->context) != 0)
        return;
    xmp_frame_info info;
    xmp_get_frame_info(t->context, &info);
    const uint32_t frames = (uint32_t)info.buffer_size / 4u;
    const uint64_t end = (uint64_t)(uint32_t)info.time * TRACKER_RATE / 1000u;
    s->generated_next = end > frames ? (uint32_t)(end - frames) : 0u;
    s->window.clear();
    s->window_start = s->generated_next;
    s->gap_to = 0; // a move forgets what the last seek could not reach
    const int16_t* pcm = static_cast<const int16_t*>(info.buffer);
    for (uint32_t k = 0; k < 2u * frames; ++k)
        s->window.push_back((float)pcm[k] / 32768.0f);
    t->timeline.push_back({s->generated_next, info.pos, info.pattern, info.row});
    s->generated_next += frames;
}

void seek(audio_sound* s, uint32_t frame)
{
    tracker_state* t = state_of(s);
    xmp_seek_time(t->context, (int)((uint64_t)frame * 1000u / TRACKER_RATE));
    resume_after_move(s);
    // xmp moves to the start of an order; render on up to the frame.
    while (s->generated_next <= frame && s->generated_next < s->frames) {
        s->window.clear();
        s->window_start = s->generated_next;
        if (render(s, &s->window) == 0)
            break;
    }
}

const tracker_block* block_at(tracker_state* t, uint32_t frame)
{
    const tracker_block* found = nullptr;
    for (const tracker_block& b : t->timeline)
        if (b.start <= frame)
            found = &b;
    return found != nullptr ? found : (t->timeline.empty() ? nullptr : &t->timeline.front());
}

int32_t get_position(audio_sound* s, uint32_t frame, uint32_t unit, uint32_t* out)
{
    tracker_state* t = state_of(s);
    const tracker_block* b = block_at(t, frame);
    int32_t order = b ? b->order : 0;
    int32_t pattern = b ? b->pattern : (t->order_patterns.empty() ? 0 : t->order_patterns[0]);
    int32_t row = b ? b->row : 0;
    switch (unit) {
    case AUDIO_TIMEUNIT_MODORDER: *out = (uint32_t)order; return AUDIO_OK;
    case AUDIO_TIMEUNIT_MODPATTERN: *out = (uint32_t)pattern; return AUDIO_OK;
    case AUDIO_TIMEUNIT_MODROW: *out = (uint32_t)row; return AUDIO_OK;
    default: return AUDIO_ERR_INVALID_PARAM;
    }
}

int32_t set_position(audio_sound* s, uint32_t value, uint32_t unit, uint32_t* frame)
{
    tracker_state* t = state_of(s);
    if (unit != AUDIO_TIMEUNIT_MODORDER)
        return AUDIO_ERR_INVALID_PARAM;
    if (value >= (uint32_t)t->orders)
        return AUDIO_ERR_INVALID_PARAM;
    xmp_set_position(t->context, (int)value);
    resume_after_move(s);
    *frame = s->window_start;
    return AUDIO_OK;
}

// The one voice that plays a song (a stream has one) decides the current
// pattern; before any play it is the first order's.
int32_t current_pattern(audio_sound* s)
{
    tracker_state* t = state_of(s);
    if (audio_engine.system != nullptr)
        for (const audio_voice& v : audio_engine.system->voices)
            if (v.active && v.sound == s) {
                const tracker_block* b = block_at(t, (uint32_t)v.position);
                if (b != nullptr)
                    return b->pattern;
            }
    return t->order_patterns.empty() ? 0 : t->order_patterns[0];
}

int32_t get_length(audio_sound* s, uint32_t unit, uint32_t* out)
{
    tracker_state* t = state_of(s);
    switch (unit) {
    case AUDIO_TIMEUNIT_MODORDER: *out = (uint32_t)t->orders; return AUDIO_OK;
    case AUDIO_TIMEUNIT_MODPATTERN: *out = (uint32_t)t->patterns; return AUDIO_OK;
    case AUDIO_TIMEUNIT_MODROW: {
        const int32_t pattern = current_pattern(s);
        *out =
            pattern >= 0 && (size_t)pattern < t->pattern_rows.size() ? (uint32_t)t->pattern_rows[(size_t)pattern] : 0u;
        return AUDIO_OK;
    }
    default: return AUDIO_ERR_INVALID_PARAM;
    }
}

int32_t apply_channel_volume(audio_sound* s, int32_t channel)
{
    const float v = s->channel_volumes[(size_t)channel];
    xmp_channel_vol(state_of(s)->context, channel, (int)(v * 100.0f + 0.5f));
    return AUDIO_OK;
}

void close(audio_sound* s)
{
    tracker_state* t = state_of(s);
    if (t == nullptr)
        return;
    xmp_end_player(t->context);
    xmp_release_module(t->context);
    xmp_free_context(t->context);
    delete t;
    s->generator_state = nullptr;
}

const audio_generator_ops tracker_ops = {render, seek, get_position, set_position, get_length, apply_channel_volume,
                                         close};

int32_t type_of(const char* name)
{
    if (strstr(name, "Impulse") != nullptr)
        return AUDIO_TYPE_IT;
    if (strstr(name, "Scream Tracker 3") != nullptr)
        return AUDIO_TYPE_S3M;
    if (strstr(name, "Fast Tracker") != nullptr || strstr(name, "FastTracker") != nullptr)
        return AUDIO_TYPE_XM;
    return AUDIO_TYPE_MOD;
}

// S3M and XM headers count patterns the song never plays, which libxmp
// leaves out or pads; the count given is the one the file declares.
int32_t declared_patterns(const std::vector<uint8_t>& bytes, int32_t type)
{
    if (bytes.size() < 0x48)
        return -1;
    const uint8_t* head = bytes.data();
    if (type == AUDIO_TYPE_S3M && memcmp(head + 0x2C, "SCRM", 4) == 0)
        return head[0x24] | (head[0x25] << 8);
    if (type == AUDIO_TYPE_XM && memcmp(head, "Extended Module: ", 17) == 0)
        return head[0x46] | (head[0x47] << 8);
    return -1;
}

uint32_t big_endian32(const uint8_t* p)
{
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

// libxmp's test of MED modules (MMD0 to MMD3) follows the header to the
// expansion block and copies the song name with the length it finds there,
// unchecked: a length of 2 GB or more, or one read past the end of the file
// (which reads as all ones), writes outside its buffer. A MED file whose
// header points outside the file, or whose name length is that large, is
// broken, so it is refused before libxmp sees it.
bool med_header_fits(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 4 || memcmp(bytes.data(), "MMD", 3) != 0 || bytes[3] < '0' || bytes[3] > '3')
        return true;
    if (bytes.size() < 36)
        return false;
    const uint32_t expansion = big_endian32(bytes.data() + 32);
    if (expansion == 0)
        return true;
    if (expansion > bytes.size() || bytes.size() - expansion < 52)
        return false;
    return big_endian32(bytes.data() + expansion + 48) < 0x80000000u;
}

// libxmp tests and loads a module from memory without a trip through the
// file system. Only from a path does it unpack packed files (gzip, zip,
// PowerPacker and the like) or find the sample files a few formats keep
// beside the module, so a file refused from memory is tried by its path.
bool test_module(const std::vector<uint8_t>& bytes, const char* path, xmp_test_info* info, bool* in_memory)
{
    *in_memory = false;
    if (!med_header_fits(bytes))
        return false;
    *in_memory = !bytes.empty() && xmp_test_module_from_memory(bytes.data(), (long)bytes.size(), info) == 0;
    return *in_memory || xmp_test_module(const_cast<char*>(path), info) == 0;
}

bool load_module(xmp_context context, const std::vector<uint8_t>& bytes, const char* path, bool in_memory)
{
    if (in_memory && xmp_load_module_from_memory(context, bytes.data(), (long)bytes.size()) == 0)
        return true;
    return xmp_load_module(context, const_cast<char*>(path)) == 0;
}

// libxmp's invert-loop effect (EFx) flips a byte of the looped part of the
// sample playing, with no check that the sample has data. The loader fits
// every loop to the data it reads, but a file cut short leaves samples with a
// length and a loop, no data, and a loop start anywhere: the effect then
// writes at that address. A sample without data plays silence, so dropping
// its loop changes nothing heard.
void drop_loops_without_data(xmp_module* mod)
{
    const int loop_flags = XMP_SAMPLE_LOOP | XMP_SAMPLE_LOOP_BIDIR | XMP_SAMPLE_LOOP_REVERSE | XMP_SAMPLE_LOOP_FULL;
    for (int k = 0; k < mod->smp; ++k)
        if (mod->xxs[k].data == nullptr)
            mod->xxs[k].flg &= ~loop_flags;
}

} // namespace

bool audio_tracker_probe(const std::vector<uint8_t>& bytes, const char* path)
{
    xmp_test_info info;
    bool in_memory = false;
    return test_module(bytes, path, &info, &in_memory);
}

int32_t audio_tracker_open(audio_sound* s, const std::vector<uint8_t>& bytes, const char* path)
{
    xmp_test_info test;
    bool in_memory = false;
    if (!test_module(bytes, path, &test, &in_memory))
        return AUDIO_ERR_FORMAT;
    tracker_state* t = new tracker_state();
    t->context = xmp_create_context();
    if (t->context == nullptr || !load_module(t->context, bytes, path, in_memory)) {
        if (t->context != nullptr)
            xmp_free_context(t->context);
        delete t;
        return AUDIO_ERR_FORMAT;
    }
    if (xmp_start_player(t->context, TRACKER_RATE, 0) != 0) {
        xmp_release_module(t->context);
        xmp_free_context(t->context);
        delete t;
        return AUDIO_ERR_FORMAT;
    }
    xmp_module_info info;
    xmp_get_module_info(t->context, &info);
    xmp_module* mod = info.mod;
    drop_loops_without_data(mod);
    // The order list ends at its first end mark.
    t->orders = 0;
    while (t->orders < mod->len && mod->xxo[t->orders] != 0xFF)
        t->orders += 1;
    for (int32_t k = 0; k < t->orders; ++k)
        t->order_patterns.push_back(mod->xxo[k]);
    const int32_t declared = declared_patterns(bytes, type_of(test.type));
    t->patterns = declared >= 0 ? declared : mod->pat;
    for (int32_t k = 0; k < mod->pat; ++k)
        t->pattern_rows.push_back(mod->xxp[k] ? mod->xxp[k]->rows : 0);
    s->generator = &tracker_ops;
    s->generator_state = t;
    s->channels = 2;
    s->bits = 16;
    s->format = AUDIO_FORMAT_PCM16;
    s->frequency = (float)TRACKER_RATE;
    s->type = type_of(test.type);
    const int duration = info.seq_data[0].duration > 0 ? info.seq_data[0].duration : 0;
    s->frames = (uint32_t)((uint64_t)(uint32_t)duration * TRACKER_RATE / 1000u);
    s->channel_volumes.assign((size_t)(mod->chn > 0 ? mod->chn : 0), 1.0f);
    if (test.name[0] != 0)
        s->name = test.name;
    return AUDIO_OK;
}
