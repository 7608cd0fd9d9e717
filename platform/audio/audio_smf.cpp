// Standard MIDI File summary: every read is checked against the end of its
// chunk, so a damaged file is refused instead of read past.
#include "platform/audio/audio_smf.h"

#include <algorithm>

namespace {

struct reader {
    const uint8_t* p;
    const uint8_t* end;
    bool ok;
};

uint32_t take(reader* r, int bytes)
{
    uint32_t value = 0;
    for (int k = 0; k < bytes; ++k) {
        if (r->p >= r->end) {
            r->ok = false;
            return 0;
        }
        value = (value << 8) | *r->p++;
    }
    return value;
}

// A variable-length quantity: at most four bytes.
uint32_t take_vlq(reader* r)
{
    uint32_t value = 0;
    for (int k = 0; k < 4; ++k) {
        const uint32_t byte = take(r, 1);
        value = (value << 7) | (byte & 0x7Fu);
        if ((byte & 0x80u) == 0)
            return value;
    }
    r->ok = false;
    return 0;
}

void skip(reader* r, uint32_t bytes)
{
    if ((uint64_t)(r->end - r->p) < bytes) {
        r->ok = false;
        r->p = r->end;
        return;
    }
    r->p += bytes;
}

struct tempo_change {
    uint64_t tick;
    uint32_t us_per_quarter;
};

// Reads one track's events; returns the tick of its last event.
uint64_t read_track(reader* r, uint16_t* channels, std::vector<tempo_change>* tempos)
{
    uint64_t tick = 0;
    uint32_t status = 0;
    while (r->ok && r->p < r->end) {
        tick += take_vlq(r);
        uint32_t byte = take(r, 1);
        if (byte < 0x80) {
            if (status == 0) {
                r->ok = false; // running status before any status
                break;
            }
            r->p -= 1; // the byte is the first data byte
            byte = status;
        }
        if (byte == 0xFF) {
            const uint32_t type = take(r, 1);
            const uint32_t length = take_vlq(r);
            if (type == 0x51 && length == 3) {
                tempos->push_back({tick, take(r, 3)});
            } else {
                skip(r, length);
            }
            if (type == 0x2F)
                break; // end of track
        } else if (byte == 0xF0 || byte == 0xF7) {
            skip(r, take_vlq(r));
        } else if (byte >= 0x80 && byte < 0xF0) {
            status = byte;
            *channels |= (uint16_t)(1u << (byte & 0x0Fu));
            const uint32_t kind = byte & 0xF0u;
            skip(r, kind == 0xC0 || kind == 0xD0 ? 1u : 2u);
        } else {
            r->ok = false; // system common messages have no place in a file
        }
    }
    return tick;
}

} // namespace

bool smf_read_summary(const std::vector<uint8_t>& data, smf_summary* out)
{
    reader file = {data.data(), data.data() + data.size(), true};
    if (take(&file, 4) != 0x4D546864u) // "MThd"
        return false;
    const uint32_t header_length = take(&file, 4);
    if (!file.ok || header_length < 6)
        return false;
    take(&file, 2); // format
    const uint32_t track_count = take(&file, 2);
    const uint32_t division = take(&file, 2);
    skip(&file, header_length - 6);
    if (!file.ok || division == 0)
        return false;
    uint16_t channels = 0;
    uint64_t last_tick = 0;
    std::vector<tempo_change> tempos;
    for (uint32_t k = 0; k < track_count && file.ok; ++k) {
        const uint32_t id = take(&file, 4);
        const uint32_t length = take(&file, 4);
        if (!file.ok || (uint64_t)(file.end - file.p) < length)
            return false;
        reader track = {file.p, file.p + length, true};
        file.p += length;
        if (id != 0x4D54726Bu) // "MTrk"; other chunks are skipped
            continue;
        last_tick = std::max(last_tick, read_track(&track, &channels, &tempos));
        if (!track.ok)
            return false;
    }
    if (!file.ok)
        return false;
    double ms = 0.0;
    if (division & 0x8000u) {
        // SMPTE time: frames per second and ticks per frame.
        const int32_t fps = -(int32_t)(int8_t)(uint8_t)(division >> 8);
        const uint32_t ticks_per_frame = division & 0xFFu;
        if (fps <= 0 || ticks_per_frame == 0)
            return false;
        ms = (double)last_tick * 1000.0 / ((double)fps * (double)ticks_per_frame);
    } else {
        std::stable_sort(tempos.begin(), tempos.end(),
                         [](const tempo_change& a, const tempo_change& b) { return a.tick < b.tick; });
        uint64_t tick = 0;
        uint32_t us = 500000; // 120 beats a minute until a tempo is set
        for (const tempo_change& t : tempos) {
            if (t.tick >= last_tick)
                break;
            ms += (double)(t.tick - tick) * us / 1000.0 / division;
            tick = t.tick;
            us = t.us_per_quarter;
        }
        ms += (double)(last_tick - tick) * us / 1000.0 / division;
    }
    out->used_channels = channels;
    out->length_ms = ms;
    return true;
}
