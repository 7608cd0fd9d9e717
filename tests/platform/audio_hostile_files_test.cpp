// Sound files made to hurt the decoders behind the audio engine: FLAC
// metadata that runs past the file, Ogg files libsndfile would hand to the
// FLAC decoder, Vorbis files cut inside their headers, frame counts a header claims but the file does not hold,
// a MIDI file longer than a sound can count, a tracker module cut short, a
// seek into a tracker song that libxmp does not make, and MED module headers
// that point outside their file.
#include <stdint.h>
#include <string.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio_fixture.h"

namespace {

using bytes = std::vector<uint8_t>;

bytes read_file(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const std::string& name, const bytes& data)
{
    std::ofstream(name, std::ios::binary).write((const char*)data.data(), (std::streamsize)data.size());
}

// A FLAC file's metadata blocks (type, body) and its frames.
struct flac_parts {
    std::vector<std::pair<uint8_t, bytes>> blocks;
    bytes frames;
};

flac_parts split_flac(const bytes& file)
{
    flac_parts parts;
    size_t at = 4;
    for (bool last = false; !last;) {
        const size_t length = (size_t)file[at + 1] << 16 | (size_t)file[at + 2] << 8 | file[at + 3];
        last = (file[at] & 0x80) != 0;
        parts.blocks.push_back({(uint8_t)(file[at] & 0x7F), bytes(&file[at + 4], &file[at + 4 + length])});
        at += 4 + length;
    }
    parts.frames.assign(file.begin() + (ptrdiff_t)at, file.end());
    return parts;
}

// The file again; the last block's header may claim a length of its own.
bytes join_flac(const flac_parts& parts, long last_length = -1)
{
    bytes out = {'f', 'L', 'a', 'C'};
    for (size_t k = 0; k < parts.blocks.size(); ++k) {
        const bool last = k + 1 == parts.blocks.size();
        const size_t length = last && last_length >= 0 ? (size_t)last_length : parts.blocks[k].second.size();
        out.push_back((uint8_t)(parts.blocks[k].first | (last ? 0x80 : 0)));
        out.push_back((uint8_t)(length >> 16));
        out.push_back((uint8_t)(length >> 8));
        out.push_back((uint8_t)length);
        out.insert(out.end(), parts.blocks[k].second.begin(), parts.blocks[k].second.end());
    }
    out.insert(out.end(), parts.frames.begin(), parts.frames.end());
    return out;
}

TEST_F(AudioEngine, FilesTheFlacDecoderCannotBeTrustedWithAreRefused)
{
    shell("sox -q -n -r 8000 -c 1 -b 16 tone.flac synth 0.2 sine 440");
    shell("sox -q -n -r 8000 -c 1 -b 16 tone.wav synth 0.2 sine 440");
    shell("ffmpeg -hide_banner -loglevel error -y -i tone.wav -c:a flac -f ogg flac.ogg");
    shell("sox -q tone.wav vorbis.ogg");
    const flac_parts flac = split_flac(read_file("tone.flac"));
    // A picture that fits, and an application block whose length runs one
    // byte, or 16 MB, past the end of a file cut after it.
    flac_parts picture = flac, cut = flac;
    picture.blocks.push_back({6, {0, 0, 0, 3, 0, 0, 0, 9, 'i', 'm', 'a', 'g', 'e', '/', 'p', 'n', 'g', // type, MIME
                                  0, 0, 0, 0,                                                          // no text
                                  0, 0, 0, 1, 0, 0, 0, 1, 0,   0,   0,   24,  0,   0,   0,   0,        // 1 x 1
                                  0, 0, 0, 4, 1, 2, 3, 4}});                                           // the data
    cut.blocks.push_back({2, bytes(40, 2)});
    cut.frames.clear();
    bytes vorbis = read_file("vorbis.ogg");
    vorbis[40] ^= 1; // inside the first page: its checksum no longer holds
    struct file_case {
        const char* name;
        bytes data;
        int32_t result;
    };
    const file_case cases[] = {
        {"tone.flac", read_file("tone.flac"), AUDIO_OK},
        {"picture.flac", join_flac(picture), AUDIO_OK},
        {"exact.flac", join_flac(cut, 40), AUDIO_OK},
        {"one_past.flac", join_flac(cut, 41), AUDIO_ERR_FORMAT},
        {"far_past.flac", join_flac(cut, 0xFFFFFF), AUDIO_ERR_FORMAT},
        {"vorbis.ogg", read_file("vorbis.ogg"), AUDIO_OK},
        {"damaged.ogg", vorbis, AUDIO_ERR_FORMAT},
        {"flac.ogg", read_file("flac.ogg"), AUDIO_ERR_FORMAT},
    };
    for (const file_case& c : cases) {
        write_file(c.name, c.data);
        audio_sound* s = nullptr;
        EXPECT_EQ(audio_system_create_sound(sys, c.name, AUDIO_LOOP_OFF, nullptr, &s), c.result) << c.name;
        if (s != nullptr) {
            EXPECT_EQ(audio_sound_release(s), AUDIO_OK);
        }
    }
}

// Where each Ogg page starts.
std::vector<size_t> ogg_pages(const bytes& file)
{
    std::vector<size_t> starts;
    for (size_t at = 0; at + 4 <= file.size(); ++at)
        if (memcmp(&file[at], "OggS", 4) == 0)
            starts.push_back(at);
    return starts;
}

// A Vorbis file cut before its headers end is refused, and the decoder's
// records of the headers read so far are freed (the sanitizer builds' leak
// checker watches them). A chained file plays its first stream, even when a
// later one is cut inside its headers.
TEST_F(AudioEngine, VorbisFilesCutInTheirHeadersAreRefused)
{
    shell("sox -q -n -r 8000 -c 1 short.ogg synth 0.2 sine 440");
    shell("sox -q -n -r 8000 -c 1 long.ogg synth 0.5 sine 660");
    const bytes whole = read_file("short.ogg");
    const std::vector<size_t> pages = ogg_pages(whole);
    ASSERT_GE(pages.size(), 3u); // the first header, the other two, sound
    // After the first page, inside the comment header, inside the set-up
    // header.
    for (const size_t cut : {pages[1], pages[1] + 60, pages[2] - 8}) {
        write_file("cut.ogg", bytes(whole.begin(), whole.begin() + (ptrdiff_t)cut));
        audio_sound* s = nullptr;
        EXPECT_EQ(audio_system_create_sound(sys, "cut.ogg", AUDIO_LOOP_OFF, nullptr, &s), AUDIO_ERR_FORMAT) << cut;
    }
    const bytes second = read_file("long.ogg");
    for (const size_t cut : {second.size(), ogg_pages(second)[1] + 60}) {
        bytes chained = whole;
        chained.insert(chained.end(), second.begin(), second.begin() + (ptrdiff_t)cut);
        write_file("chained.ogg", chained);
        audio_sound* s = nullptr;
        ASSERT_EQ(audio_system_create_sound(sys, "chained.ogg", AUDIO_LOOP_OFF, nullptr, &s), AUDIO_OK) << cut;
        uint32_t frames = 0;
        ASSERT_EQ(audio_sound_get_length(s, &frames, AUDIO_TIMEUNIT_PCM), AUDIO_OK);
        EXPECT_EQ(frames, (uint32_t)number("soxi -s short.ogg")) << cut;
        EXPECT_EQ(audio_sound_release(s), AUDIO_OK);
    }
}

long peak_rss_kb(void)
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(AudioEngine, FramesAHeaderClaimsCostOnlyWhatTheFileHolds)
{
    shell("sox -q -n -r 8000 -c 1 -b 16 tone.flac synth 0.5 sine 440");
    const uint32_t frames = (uint32_t)number("soxi -s tone.flac");
    // STREAMINFO's 36-bit sample count, set to sixty million samples.
    bytes claim = read_file("tone.flac");
    const uint64_t claimed = 60000000;
    claim[8 + 13] = (uint8_t)((claim[8 + 13] & 0xF0) | (claimed >> 32));
    for (int k = 0; k < 4; ++k)
        claim[8 + 14 + k] = (uint8_t)(claimed >> (24 - 8 * k));
    write_file("claim.flac", claim);
    const long before = peak_rss_kb();
    audio_sound* s = nullptr;
    ASSERT_EQ(audio_system_create_sound(sys, "claim.flac", AUDIO_LOOP_OFF, nullptr, &s), AUDIO_OK);
    uint32_t length = 0;
    ASSERT_EQ(audio_sound_get_length(s, &length, AUDIO_TIMEUNIT_PCM), AUDIO_OK);
    EXPECT_EQ(length, frames);
    EXPECT_LT(peak_rss_kb() - before, 64 * 1024) << "the claim's 240 MB of samples were made";
    EXPECT_EQ(audio_sound_release(s), AUDIO_OK);
    // Past the engine's limit a claim is refused, as is a file that decodes
    // to more.
    platform_audio_set_sample_limit(claimed - 1);
    EXPECT_EQ(audio_system_create_sound(sys, "claim.flac", AUDIO_LOOP_OFF, nullptr, &s), AUDIO_ERR_FORMAT);
    platform_audio_set_sample_limit(1000);
    EXPECT_EQ(audio_system_create_sound(sys, "tone.flac", AUDIO_LOOP_OFF, nullptr, &s), AUDIO_ERR_FORMAT);
    platform_audio_set_sample_limit(0);
    ASSERT_EQ(audio_system_create_sound(sys, "tone.flac", AUDIO_LOOP_OFF, nullptr, &s), AUDIO_OK);
    EXPECT_EQ(audio_sound_release(s), AUDIO_OK);
}

TEST_F(AudioEngine, AMidiFileLongerThanASoundCountsEndsAtItsLastFrame)
{
    // One tick a quarter note at 16.8 seconds a quarter, and a note 2^28
    // ticks in: some 143 years.
    const bytes midi = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 1, // format 0, one track
                        // clang-format off
                        'M',  'T',  'r',  'k',  0,    0,    0,    18, // the track
                        0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF, // tempo
                        0xFF, 0xFF, 0xFF, 0x7F, 0x90, 0x3C, 0x40, // a note, 2^28 - 1 ticks on
                        // clang-format on
                        0x00, 0xFF, 0x2F, 0x00}; // end of track
    write_file("long.mid", midi);
    audio_sound* s = nullptr;
    ASSERT_EQ(audio_system_create_sound(sys, "long.mid", AUDIO_LOOP_OFF, nullptr, &s), AUDIO_OK);
    uint32_t frames = 0;
    ASSERT_EQ(audio_sound_get_length(s, &frames, AUDIO_TIMEUNIT_PCM), AUDIO_OK);
    EXPECT_EQ(frames, UINT32_MAX);
    EXPECT_EQ(audio_sound_release(s), AUDIO_OK);
}

// A four-channel MOD of one pattern played for `orders` orders: sample 1
// has `header` (length, tune, volume, loop, in words) and `sample_bytes` of
// data after the pattern (zero), the other 30 are empty; the pattern's first
// row holds `note` on its first channel.
bytes one_pattern_mod(const uint8_t header[8], uint8_t orders, const uint8_t note[4], size_t sample_bytes)
{
    bytes mod(1084 + 64 * 4 * 4 + sample_bytes, 0);
    uint8_t* sample = &mod[20];
    memcpy(sample + 22, header, 8);
    for (int k = 1; k < 31; ++k)
        sample[k * 30 + 29] = 1; // empty, loop of one word
    mod[950] = orders;           // each plays pattern 0
    mod[951] = 127;
    memcpy(&mod[1080], "M.K.", 4);
    memcpy(&mod[1084], note, 4);
    return mod;
}

// The sound of a file, playing on *channel (null where either failed).
audio_sound* open_and_play(audio_system* sys, const char* name, audio_channel** channel)
{
    audio_sound* s = nullptr;
    *channel = nullptr;
    EXPECT_EQ(audio_system_create_sound(sys, name, AUDIO_LOOP_OFF, nullptr, &s), AUDIO_OK);
    if (s != nullptr)
        EXPECT_EQ(audio_system_play_sound(sys, -1, s, 0, channel), AUDIO_OK);
    return s;
}

// A tracker module cut short after its pattern: its one sample claims
// 60000 bytes and a loop from byte 40000, and the pattern's first note plays
// it with the invert-loop effect, which writes into the loop as it steps.
TEST_F(AudioEngine, ATrackerModuleCutBeforeItsSamplesPlays)
{
    const uint8_t header[8] = {0x75, 0x30, 0, 64, 0x4E, 0x20, 0, 10}; // length, tune, volume, loop (in words)
    const uint8_t note[4] = {0x01, 0xAC, 0x1E, 0xFF};                 // sample 1, C-2, invert loop at full speed
    write_file("cut.mod", one_pattern_mod(header, 1, note, 0));
    audio_channel* channel = nullptr;
    audio_sound* s = open_and_play(sys, "cut.mod", &channel);
    ASSERT_NE(channel, nullptr);
    platform_audio_advance(500.0);
    uint32_t frame = 0;
    ASSERT_EQ(audio_channel_get_position(channel, &frame, AUDIO_TIMEUNIT_PCM), AUDIO_OK);
    EXPECT_GT(frame, 0u);
    EXPECT_EQ(audio_sound_release(s), AUDIO_OK);
}

// Two orders of one pattern at a row a tick (1.28 s each), its one sample
// looping a square wave. Moving back within the order that plays does not
// move libxmp, so the frames up to where it plays on are silence; the song
// then goes on from there. (Asking libxmp again for each silent frame moved
// it on a tick a frame, to the end of the song within the gap.)
TEST_F(AudioEngine, ASeekLibxmpCannotMakeLeavesSilenceAndPlaysOn)
{
    const uint8_t header[8] = {0, 32, 0, 64, 0, 0, 0, 32}; // 64 bytes, tune, volume, loop of it all
    const uint8_t note[4] = {0x01, 0xAC, 0x1F, 0x01};      // sample 1, C-2, speed 1
    bytes mod = one_pattern_mod(header, 2, note, 64);
    uint8_t* wave = &mod[mod.size() - 64]; // the sample's data ends the file
    for (size_t k = 0; k < 64; ++k)
        wave[k] = k % 16 < 8 ? 0x60 : 0xA0;
    write_file("two.mod", mod);
    audio_channel* channel = nullptr;
    audio_sound* s = open_and_play(sys, "two.mod", &channel);
    ASSERT_NE(channel, nullptr);
    platform_audio_advance(1500.0);
    uint32_t order = 0;
    ASSERT_EQ(audio_channel_get_position(channel, &order, AUDIO_TIMEUNIT_MODORDER), AUDIO_OK);
    ASSERT_EQ(order, 1u);
    ASSERT_EQ(audio_channel_set_position(channel, 1350, AUDIO_TIMEUNIT_MS), AUDIO_OK);
    ASSERT_EQ(platform_audio_capture_start("after.wav"), 1);
    platform_audio_advance(400.0);
    platform_audio_capture_stop();
    const bytes wav = read_file("after.wav");
    const size_t chunk = std::string(wav.begin(), wav.end()).find("data");
    ASSERT_NE(chunk, std::string::npos);
    const size_t data = chunk + 8;
    const uint32_t rate = wav[24] | wav[25] << 8 | wav[26] << 16; // of the fmt chunk libsndfile writes first
    int peak_gap = 0, peak_after = 0;
    for (size_t at = data; at + 1 < wav.size(); at += 2) {
        const int level = abs((int16_t)(wav[at] | wav[at + 1] << 8));
        const size_t frame = (at - data) / 4;
        if (frame < rate * 140 / 1000)
            peak_gap = std::max(peak_gap, level);
        else if (frame > rate * 160 / 1000)
            peak_after = std::max(peak_after, level);
    }
    EXPECT_EQ(peak_gap, 0) << "the frames libxmp cannot go back to";
    EXPECT_GT(peak_after, 1000) << "the song plays on from where libxmp is";
    int32_t playing = 0;
    ASSERT_EQ(audio_channel_is_playing(channel, &playing), AUDIO_OK);
    EXPECT_EQ(playing, 1);
    uint32_t ms = 0;
    ASSERT_EQ(audio_channel_get_position(channel, &ms, AUDIO_TIMEUNIT_MS), AUDIO_OK);
    EXPECT_NEAR(ms, 1750u, 25u);
    ASSERT_EQ(audio_channel_get_position(channel, &order, AUDIO_TIMEUNIT_MODORDER), AUDIO_OK);
    EXPECT_EQ(order, 1u);
    EXPECT_EQ(audio_sound_release(s), AUDIO_OK);
}

// MED headers whose song name libxmp's test would copy outside its buffer:
// the header cut short, the expansion block past the end, the name length's
// field past the end, a name length of 2 GB or more. Each is refused.
TEST_F(AudioEngine, MedHeadersPointingOutsideTheirFileAreRefused)
{
    struct med_case {
        const char* what;
        size_t size;
        uint32_t expansion, name_length;
    };
    const med_case cases[] = {
        {"magic alone", 4, 0, 0},
        {"header cut short", 34, 0, 0},
        {"expansion past the end", 44, 1000, 0},
        {"name length past the end", 100, 49, 0},
        {"name length of 2 GB", 100, 40, 0x80000000u},
        {"name length of all ones", 100, 40, 0xFFFFFFFFu},
    };
    const auto put32 = [](bytes& file, size_t at, uint32_t value) {
        for (int k = 0; k < 4; ++k)
            if (at + k < file.size())
                file[at + k] = (uint8_t)(value >> (24 - 8 * k));
    };
    for (const med_case& c : cases) {
        bytes med(c.size, 0);
        memcpy(med.data(), "MMD1", 4);
        put32(med, 32, c.expansion);
        put32(med, c.expansion + 44, 10); // where the name is
        put32(med, c.expansion + 48, c.name_length);
        write_file("song.med", med);
        audio_sound* s = nullptr;
        EXPECT_EQ(audio_system_create_sound(sys, "song.med", AUDIO_LOOP_OFF, nullptr, &s), AUDIO_ERR_FORMAT) << c.what;
    }
}

} // namespace
