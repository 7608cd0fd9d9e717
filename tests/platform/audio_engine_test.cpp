// The audio engine stand-in on its own: channel handles that go stale,
// released and closed objects, the mix through groups, decoders against
// soxi, raw data through the read callback, and fault injection.
#include <math.h>

#include <fstream>
#include <string>
#include <vector>

#include "audio_fixture.h"

namespace {

// Each play gets its own channel handle. Once that play ends, by a stop or by running out, every
// call through the old handle returns AUDIO_ERR_INVALID_HANDLE, even though the voice under it is
// playing again.
TEST_F(AudioEngine, ChannelHandlesGoStaleWhenTheirPlayEnds)
{
    audio_sound* s = tone("a.wav", 1.0);
    audio_channel* first = nullptr;
    ASSERT_EQ(audio_system_play_sound(sys, -1, s, 0, &first), AUDIO_OK);
    ASSERT_EQ(audio_channel_stop(first), AUDIO_OK);
    audio_channel* second = nullptr;
    ASSERT_EQ(audio_system_play_sound(sys, -1, s, 0, &second), AUDIO_OK);
    ASSERT_NE(first, second);
    platform_audio_voice v;
    ASSERT_TRUE(platform_audio_get_voice(0, &v)) << "the same voice plays again";
    int32_t playing = 1;
    // playing starts at 1, so this check shows that a failing call writes 0 to it rather than
    // leaving it as it was.
    EXPECT_EQ(audio_channel_is_playing(first, &playing), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_EQ(playing, 0);
    EXPECT_EQ(audio_channel_set_volume(first, 0.1f), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_EQ(audio_channel_stop(first), AUDIO_ERR_INVALID_HANDLE);
    // A null pointer and an address that was never handed out are refused the same way as a stale
    // handle.
    EXPECT_EQ(audio_channel_set_volume(nullptr, 0.1f), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_EQ(audio_channel_set_volume(reinterpret_cast<audio_channel*>(uintptr_t{0xFFFFF}), 0.1f),
              AUDIO_ERR_INVALID_HANDLE);
    float volume = 0;
    ASSERT_EQ(audio_channel_get_volume(second, &volume), AUDIO_OK);
    EXPECT_FLOAT_EQ(volume, 1.0f);
    EXPECT_EQ(audio_channel_is_playing(second, &playing), AUDIO_OK);
    EXPECT_EQ(playing, 1);
    // A play that runs out goes stale the same way.
    platform_audio_advance(1100);
    // The tone lasts 1.0 s, so after advancing 1100 ms its play has ended on its own.
    EXPECT_EQ(audio_channel_is_playing(second, &playing), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_EQ(playing, 0);
    // Voices run out; a given index takes its voice over.
    std::vector<audio_channel*> channels(4);
    // The fixture's init gave four voices, so these four plays fill them all and a fifth play with
    // index -1 finds none free.
    for (auto& c : channels)
        ASSERT_EQ(audio_system_play_sound(sys, -1, s, 0, &c), AUDIO_OK);
    audio_channel* extra = nullptr;
    EXPECT_EQ(audio_system_play_sound(sys, -1, s, 0, &extra), AUDIO_ERR_NO_FREE_CHANNEL);
    // Index 2 takes voice 2 over, which makes channels[2] stale while the playing count stays at
    // 4.
    ASSERT_EQ(audio_system_play_sound(sys, 2, s, 0, &extra), AUDIO_OK);
    EXPECT_EQ(audio_channel_set_paused(channels[2], 1), AUDIO_ERR_INVALID_HANDLE);
    int32_t count = 0;
    ASSERT_EQ(audio_system_get_channels_playing(sys, &count), AUDIO_OK);
    EXPECT_EQ(count, 4);
}

// Releasing a sound ends its plays and makes its handle invalid. Closing the system makes channels
// and groups invalid but keeps sounds, and the same system can then be set up and initialised
// again.
TEST_F(AudioEngine, ReleasedSoundsAndAClosedSystemFailSafely)
{
    audio_sound* s = tone("a.wav", 1.0);
    audio_channel* c = nullptr;
    ASSERT_EQ(audio_system_play_sound(sys, -1, s, 0, &c), AUDIO_OK);
    ASSERT_EQ(audio_sound_release(s), AUDIO_OK);
    EXPECT_EQ(audio_sound_release(s), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_EQ(audio_channel_set_volume(c, 0.5f), AUDIO_ERR_INVALID_HANDLE) << "the play ended with its sound";
    EXPECT_EQ(audio_system_play_sound(sys, -1, s, 0, &c), AUDIO_ERR_INVALID_HANDLE);
    uint32_t length = 0;
    EXPECT_EQ(audio_sound_get_length(s, &length, AUDIO_TIMEUNIT_MS), AUDIO_ERR_INVALID_HANDLE);
    // No sound is left alive after the one release, so the release freed its sound.
    EXPECT_EQ(platform_audio_live_sounds(), 0);

    s = tone("b.wav", 1.0);
    audio_group* g = nullptr;
    ASSERT_EQ(audio_system_create_channel_group(sys, "G", &g), AUDIO_OK);
    ASSERT_EQ(audio_system_play_sound(sys, -1, s, 0, &c), AUDIO_OK);
    ASSERT_EQ(audio_system_close(sys), AUDIO_OK);
    EXPECT_EQ(audio_channel_set_volume(c, 0.5f), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_EQ(audio_group_set_volume(g, 0.5f), AUDIO_ERR_INVALID_HANDLE);
    // The system handle is still valid after a close, so calls on it report
    // AUDIO_ERR_UNINITIALIZED rather than an invalid handle.
    EXPECT_EQ(audio_system_play_sound(sys, -1, s, 0, &c), AUDIO_ERR_UNINITIALIZED);
    EXPECT_EQ(audio_system_update(sys), AUDIO_ERR_UNINITIALIZED);
    // Close, set up again and init on the same system.
    ASSERT_EQ(audio_system_set_software_format(sys, 22050, AUDIO_FORMAT_PCM16, 0, 0, 1), AUDIO_OK);
    ASSERT_EQ(audio_system_init(sys, 8, 0, nullptr), AUDIO_OK);
    EXPECT_EQ(audio_system_set_software_format(sys, 48000, AUDIO_FORMAT_PCM16, 0, 0, 1), AUDIO_ERR_INITIALIZED);
    ASSERT_EQ(audio_system_play_sound(sys, -1, s, 0, &c), AUDIO_OK) << "sounds outlive a close";
    platform_audio_settings settings;
    platform_audio_get_settings(&settings);
    // A rate of 22050 shows the second init used the format set after the close, and inits counts
    // both initialisations.
    EXPECT_EQ(settings.rate, 22050);
    EXPECT_EQ(settings.inits, 2);
    // A second system cannot be made while one lives; a released one is gone.
    audio_system* other = nullptr;
    // Only one system may exist at a time, so create fails while sys lives.
    EXPECT_EQ(audio_system_create(&other), AUDIO_ERR_INITIALIZED);
    ASSERT_EQ(audio_system_release(sys), AUDIO_OK);
    EXPECT_EQ(audio_system_update(sys), AUDIO_ERR_INVALID_HANDLE);
    EXPECT_EQ(audio_channel_stop(c), AUDIO_ERR_INVALID_HANDLE);
    // Cleared so TearDown does not release the system a second time.
    sys = nullptr;
}

TEST_F(AudioEngine, MixScalesByChannelGroupAndMaster)
{
    audio_sound* s = tone("a.wav", 1.0);
    shell("sox -q a.wav ref.wav vol 0.5");
    const double reference = number("sox ref.wav -n stat 2>&1 | sed -n 's/^RMS *amplitude: *//p'");
    audio_group *master = nullptr, *group = nullptr, *inner = nullptr;
    ASSERT_EQ(audio_system_get_master_channel_group(sys, &master), AUDIO_OK);
    ASSERT_EQ(audio_system_create_channel_group(sys, "outer", &group), AUDIO_OK);
    ASSERT_EQ(audio_system_create_channel_group(sys, "inner", &inner), AUDIO_OK);
    ASSERT_EQ(audio_group_add_group(group, inner), AUDIO_OK);
    // inner already sits inside outer, so adding outer to inner would make a cycle.
    EXPECT_EQ(audio_group_add_group(inner, group), AUDIO_ERR_INVALID_PARAM) << "no cycles";
    struct mix_case {
        float channel, inner, outer, master;
        int32_t muted, inner_paused;
        double share; // of half the source's RMS
    };
    // clang-format off
    const mix_case cases[] = {
        {1.0f, 1.0f, 1.0f, 1.0f, 0, 0, 2.0}, {0.5f, 1.0f, 1.0f, 1.0f, 0, 0, 1.0}, {1.0f, 0.5f, 0.5f, 1.0f, 0, 0, 0.5},
        {1.0f, 1.0f, 1.0f, 0.25f, 0, 0, 0.5}, {1.0f, 1.0f, 1.0f, 1.0f, 1, 0, 0.0}, {1.0f, 1.0f, 1.0f, 1.0f, 0, 1, 0.0},
    };
    // clang-format on
    for (const mix_case& m : cases) {
        SCOPED_TRACE(m.share);
        audio_channel* c = nullptr;
        ASSERT_EQ(audio_system_play_sound(sys, -1, s, 1, &c), AUDIO_OK);
        ASSERT_EQ(audio_channel_set_channel_group(c, inner), AUDIO_OK);
        audio_channel_set_volume(c, m.channel);
        audio_channel_set_mute(c, m.muted);
        audio_group_set_volume(inner, m.inner);
        audio_group_set_volume(group, m.outer);
        audio_group_set_volume(master, m.master);
        audio_group_set_paused(inner, m.inner_paused);
        // Volume, mute and group settings are all in place before the channel is unpaused, so none
        // of the captured 500 ms plays with earlier settings.
        ASSERT_EQ(audio_channel_set_paused(c, 0), AUDIO_OK);
        ASSERT_EQ(platform_audio_capture_start("mix.wav"), 1);
        platform_audio_advance(500);
        platform_audio_capture_stop();
        // remix 2 measures only the capture's second channel.
        const double rms = number("sox mix.wav -n remix 2 stat 2>&1 | sed -n 's/^RMS *amplitude: *//p'");
        // The margin is half a percent of the reference, plus a floor of 1e-4 so that the silent
        // cases with a share of 0 still have room.
        EXPECT_NEAR(rms, reference * m.share, 0.005 * reference + 1e-4);
        audio_channel_stop(c);
        // inner is unpaused again so that a later case does not inherit the paused state.
        audio_group_set_paused(inner, 0);
    }
    // Releasing a group moves its channels to the master group.
    audio_channel* c = nullptr;
    ASSERT_EQ(audio_system_play_sound(sys, -1, s, 0, &c), AUDIO_OK);
    ASSERT_EQ(audio_channel_set_channel_group(c, inner), AUDIO_OK);
    // The channel moves to master, not to outer, which is inner's parent.
    ASSERT_EQ(audio_group_release(inner), AUDIO_OK);
    platform_audio_voice v;
    ASSERT_TRUE(platform_audio_get_voice(0, &v));
    EXPECT_STREQ(v.group, "master");
    // The master group itself cannot be released.
    EXPECT_EQ(audio_group_release(master), AUDIO_ERR_INVALID_PARAM);
}

// Each file is made by sox with a known rate, channel count and bit depth. The decoder's frame
// count and default frequency must equal what soxi -s and soxi -r report. The Ogg case expects
// PCM16 at 16 bits, although sox is given no -b for it.
TEST_F(AudioEngine, DecodersAgreeWithSoxi)
{
    shell("sox -q -n -r 32000 -c 2 -b 24 a.flac synth 0.77 sine 300 vol 0.5");
    shell("sox -q -n -r 22050 -c 1 -b 16 a.aiff synth 1.25 sine 300 vol 0.5");
    shell("sox -q -n -r 48000 -c 2 a.ogg synth 0.5 sine 300 vol 0.5");
    struct decode_case {
        const char* file;
        int32_t type, format, channels, bits;
    };
    // clang-format off
    const decode_case cases[] = {
        {"a.flac", AUDIO_TYPE_FLAC, AUDIO_FORMAT_PCM24, 2, 24}, {"a.aiff", AUDIO_TYPE_AIFF, AUDIO_FORMAT_PCM16, 1, 16},
        {"a.ogg", AUDIO_TYPE_OGG, AUDIO_FORMAT_PCM16, 2, 16},
    };
    // clang-format on
    for (const decode_case& d : cases) {
        SCOPED_TRACE(d.file);
        audio_sound* s = nullptr;
        ASSERT_EQ(audio_system_create_stream(sys, d.file, AUDIO_LOOP_OFF, nullptr, &s), AUDIO_OK);
        uint32_t frames = 0;
        float frequency = 0;
        int32_t type = 0, format = 0, channels = 0, bits = 0;
        ASSERT_EQ(audio_sound_get_length(s, &frames, AUDIO_TIMEUNIT_PCM), AUDIO_OK);
        ASSERT_EQ(audio_sound_get_defaults(s, &frequency, nullptr, nullptr, nullptr), AUDIO_OK);
        ASSERT_EQ(audio_sound_get_format(s, &type, &format, &channels, &bits), AUDIO_OK);
        EXPECT_EQ(frames, (uint32_t)number(std::string("soxi -s ") + d.file));
        EXPECT_EQ(frequency, (float)number(std::string("soxi -r ") + d.file));
        EXPECT_EQ(type, d.type);
        EXPECT_EQ(format, d.format);
        EXPECT_EQ(channels, d.channels);
        EXPECT_EQ(bits, d.bits);
        // A stream plays on one channel at a time.
        audio_channel *first = nullptr, *second = nullptr;
        ASSERT_EQ(audio_system_play_sound(sys, -1, s, 0, &first), AUDIO_OK);
        // Playing the stream again takes it from the first channel, whose handle goes stale.
        ASSERT_EQ(audio_system_play_sound(sys, -1, s, 0, &second), AUDIO_OK);
        int32_t playing = 0;
        EXPECT_EQ(audio_channel_is_playing(first, &playing), AUDIO_ERR_INVALID_HANDLE);
        EXPECT_EQ(audio_channel_is_playing(second, &playing), AUDIO_OK);
        EXPECT_EQ(audio_sound_release(s), AUDIO_OK);
    }
}

// raw_blocks counts the callback's calls. count_and_flip XORs every byte with 0x80 in place, so
// the file's 0x80 bytes become 0x00, and it returns 0 to accept the block.
int32_t raw_blocks;
int32_t count_and_flip(audio_sound*, void* data, uint32_t length)
{
    ++raw_blocks;
    for (uint32_t k = 0; k < length; ++k)
        static_cast<uint8_t*>(data)[k] ^= 0x80;
    return 0;
}
// A nonzero return makes create_sound fail with AUDIO_ERR_FORMAT.
int32_t refuse(audio_sound*, void*, uint32_t)
{
    return 1;
}

TEST_F(AudioEngine, RawDataGoesThroughTheReadCallback)
{
    std::ofstream("raw.pcm", std::ios::binary) << std::string(10000, '\x80');
    audio_create_info info = {sizeof info, 10000, 1, 11025, AUDIO_FORMAT_PCM8, count_and_flip};
    audio_sound* s = nullptr;
    raw_blocks = 0;
    ASSERT_EQ(audio_system_create_sound(sys, "raw.pcm", AUDIO_OPEN_RAW, &info, &s), AUDIO_OK);
    // 10000 bytes in blocks of 4096 are 4096 + 4096 + 1808, which is three calls.
    EXPECT_EQ(raw_blocks, 3) << "blocks of 4096 bytes";
    uint32_t bytes = 0, ms = 0;
    ASSERT_EQ(audio_sound_get_length(s, &bytes, AUDIO_TIMEUNIT_PCMBYTES), AUDIO_OK);
    ASSERT_EQ(audio_sound_get_length(s, &ms, AUDIO_TIMEUNIT_MS), AUDIO_OK);
    EXPECT_EQ(bytes, 10000u);
    // 10000 one-byte mono frames at 11025 Hz last 907.03 ms, which is reported as 907.
    EXPECT_EQ(ms, 907u);
    // 0x80 flipped is silence.
    audio_channel* c = nullptr;
    ASSERT_EQ(audio_system_play_sound(sys, -1, s, 0, &c), AUDIO_OK);
    ASSERT_EQ(platform_audio_capture_start("mix.wav"), 1);
    platform_audio_advance(500);
    platform_audio_capture_stop();
    // A peak of 0 shows that the data the callback rewrote is what plays, not the file's bytes.
    EXPECT_EQ(number("sox mix.wav -n stat 2>&1 | sed -n 's/^Maximum amplitude: *//p'"), 0.0);
    // Refusals: a callback that fails, a record too short, a missing file.
    info.read_callback = refuse;
    EXPECT_EQ(audio_system_create_sound(sys, "raw.pcm", AUDIO_OPEN_RAW, &info, &s), AUDIO_ERR_FORMAT);
    audio_create_info short_info = info;
    // A record size of 8 is below sizeof info, so the record is refused as too short.
    short_info.size = 8;
    EXPECT_EQ(audio_system_create_sound(sys, "raw.pcm", AUDIO_OPEN_RAW, &short_info, &s), AUDIO_ERR_INVALID_PARAM);
    // Raw data cannot be opened without a create-info record.
    EXPECT_EQ(audio_system_create_sound(sys, "raw.pcm", AUDIO_OPEN_RAW, nullptr, &s), AUDIO_ERR_INVALID_PARAM);
    EXPECT_EQ(audio_system_create_sound(sys, "none.wav", 0, nullptr, &s), AUDIO_ERR_FILE_NOT_FOUND);
    std::ofstream("bad.wav", std::ios::binary) << "RIFF\x10\0\0\0WAVEjunkjunk";
    // Files that do not decode as their type are refused with AUDIO_ERR_FORMAT: here a bad WAV,
    // and below 3000 bytes of 'x' named .mp3.
    EXPECT_EQ(audio_system_create_sound(sys, "bad.wav", 0, nullptr, &s), AUDIO_ERR_FORMAT);
    std::ofstream("bad.mp3", std::ios::binary) << std::string(3000, 'x');
    EXPECT_EQ(audio_system_create_sound(sys, "bad.mp3", 0, nullptr, &s), AUDIO_ERR_FORMAT);
}

TEST_F(AudioEngine, CallsAreLoggedAndCanBeMadeToFail)
{
    audio_sound* s = tone("a.wav", 1.0);
    audio_channel* c = nullptr;
    ASSERT_EQ(audio_system_play_sound(sys, -1, s, 0, &c), AUDIO_OK);
    platform_clear_call_log();
    // The count 2 makes only the second later call to Channel::setVolume fail, so the first and
    // third calls succeed.
    platform_fail_call("Channel::setVolume", AUDIO_ERR_MEMORY, 2);
    EXPECT_EQ(audio_channel_set_volume(c, 0.5f), AUDIO_OK);
    EXPECT_EQ(audio_channel_set_volume(c, 0.25f), AUDIO_ERR_MEMORY);
    EXPECT_EQ(audio_channel_set_volume(c, 0.125f), AUDIO_OK);
    float volume = 0;
    ASSERT_EQ(audio_channel_get_volume(c, &volume), AUDIO_OK);
    EXPECT_FLOAT_EQ(volume, 0.125f);
    const std::string log = platform_call_log();
    EXPECT_NE(log.find("audio Channel::setVolume"), std::string::npos) << log;
    // The log holds the call that was made to fail, with its argument written to four decimals.
    EXPECT_NE(log.find("0.2500"), std::string::npos) << log;
    // Set-up answers the tests steer.
    platform_audio_set_emulated(1);
    platform_audio_set_version(0x12345);
    const char* drives[] = {"D:", "E:"};
    platform_audio_set_cd_drives(drives, 2);
    uint32_t caps = 0, version = 0;
    int32_t count = 0;
    char name[8];
    ASSERT_EQ(audio_system_get_driver_caps(sys, 0, &caps, nullptr, nullptr, nullptr), AUDIO_OK);
    EXPECT_EQ(caps, AUDIO_CAPS_EMULATED);
    ASSERT_EQ(audio_system_get_version(sys, &version), AUDIO_OK);
    EXPECT_EQ(version, 0x12345u);
    ASSERT_EQ(audio_system_get_num_cdrom_drives(sys, &count), AUDIO_OK);
    EXPECT_EQ(count, 2);
    // Index 1 is the second drive set above, "E:". Index 2 equals the count of drives and is
    // refused.
    ASSERT_EQ(audio_system_get_cdrom_drive_name(sys, 1, name, sizeof name, nullptr, 0, nullptr, 0), AUDIO_OK);
    EXPECT_STREQ(name, "E:");
    EXPECT_EQ(audio_system_get_cdrom_drive_name(sys, 2, name, sizeof name, nullptr, 0, nullptr, 0),
              AUDIO_ERR_INVALID_PARAM);
}

} // namespace
