// Sound output through SDL's file-writing driver: the samples a played
// sound reaches the device with equal the sound's own (played at the
// output's rate, full volume, centred) and the mix the engine captures of
// the same play, within one step of 16 bits.
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "audio_api.h"
#include "audio_control.h"
#include "sdl/x_display.h"

namespace {

const int32_t RATE = 22050;

void put16(std::string& out, uint32_t v)
{
    out.push_back((char)(v & 255)), out.push_back((char)(v >> 8 & 255));
}
void put32(std::string& out, uint32_t v)
{
    put16(out, v & 0xFFFF), put16(out, v >> 16);
}

// A 16-bit stereo WAV file of samples.
void write_wav(const std::string& path, const std::vector<int16_t>& samples)
{
    std::string out = "RIFF";
    const uint32_t bytes = (uint32_t)samples.size() * 2u;
    put32(out, 36u + bytes);
    out += "WAVEfmt ";
    put32(out, 16), put16(out, 1), put16(out, 2), put32(out, RATE), put32(out, RATE * 4), put16(out, 4), put16(out, 16);
    out += "data";
    put32(out, bytes);
    for (int16_t s : samples)
        put16(out, (uint16_t)s);
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(out.data(), 1, out.size(), f);
    fclose(f);
}

std::string read_file(const std::string& path)
{
    std::string bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    fclose(f);
    return bytes;
}

// 16-bit samples of raw bytes, or of a WAV file's data chunk.
std::vector<int16_t> samples_of(const std::string& bytes, bool wav)
{
    size_t at = 0, end = bytes.size();
    if (wav) {
        for (at = 12; at + 8 <= bytes.size();) {
            uint32_t size;
            memcpy(&size, bytes.data() + at + 4, 4);
            if (bytes.compare(at, 4, "data") == 0) {
                end = std::min(bytes.size(), at + 8 + size);
                at += 8;
                break;
            }
            at += 8 + size + (size & 1);
        }
    }
    std::vector<int16_t> out((end - std::min(at, end)) / 2);
    memcpy(out.data(), bytes.data() + at, out.size() * 2);
    return out;
}

// Index of the first sample that is not silence.
size_t first_sound(const std::vector<int16_t>& s)
{
    size_t k = 0;
    while (k < s.size() && s[k] == 0)
        ++k;
    return k;
}

TEST(SdlAudio, DeviceSamplesEqualTheSoundAndTheCapture)
{
    REQUIRE_X_DISPLAY();
    // The i386 build runs under an emulator on kernels that refuse i386
    // programs, where the device thread's timing is not the device's; the
    // native builds compare the samples.
    if (sizeof(void*) == 4)
        GTEST_SKIP() << "the device's timing in the i386 build is checked natively only";
    const std::string folder = "/tmp/trv-sdl-audio-" + std::to_string(getpid());
    ASSERT_EQ(system(("mkdir -p " + folder).c_str()), 0);
    // A sweep of distinct values, loud at its start so its first sample
    // marks where it begins in the output.
    std::vector<int16_t> source;
    for (int32_t k = 0; k < 3000; ++k) {
        source.push_back((int16_t)(12000 - (k * 37) % 24000));
        source.push_back((int16_t)((k * 91) % 20000 - 10000 + (k == 0 ? 20000 : 0)));
    }
    write_wav(folder + "/sweep.wav", source);

    platform_audio_reset();
    audio_system* sys = nullptr;
    ASSERT_EQ(audio_system_create(&sys), AUDIO_OK);
    int32_t drivers = 0;
    ASSERT_EQ(audio_system_get_num_drivers(sys, &drivers), AUDIO_OK);
    ASSERT_GE(drivers, 1);
    char name[256] = {};
    EXPECT_EQ(audio_system_get_driver_info(sys, 0, name, sizeof name), AUDIO_OK);
    EXPECT_NE(name[0], 0) << "SDL names its output";
    uint32_t caps = 99;
    EXPECT_EQ(audio_system_get_driver_caps(sys, 0, &caps, nullptr, nullptr, nullptr), AUDIO_OK);
    EXPECT_EQ(caps, 0u) << "a real output, not emulated";
    EXPECT_EQ(audio_system_get_driver_info(sys, drivers, name, sizeof name), AUDIO_ERR_INVALID_PARAM);

    ASSERT_EQ(audio_system_set_software_format(sys, RATE, AUDIO_FORMAT_PCM16, 0, 0, AUDIO_RESAMPLER_LINEAR), AUDIO_OK);
    ASSERT_EQ(audio_system_init(sys, 8, 0, nullptr), AUDIO_OK);
    audio_sound* sound = nullptr;
    ASSERT_EQ(audio_system_create_sound(sys, (folder + "/sweep.wav").c_str(), AUDIO_LOOP_OFF, nullptr, &sound),
              AUDIO_OK);
    ASSERT_EQ(platform_audio_capture_start((folder + "/capture.wav").c_str()), 1);
    audio_channel* channel = nullptr;
    ASSERT_EQ(audio_system_play_sound(sys, -1, sound, 0, &channel), AUDIO_OK);
    // The device pulls the mix on its own thread until the play ends.
    EXPECT_TRUE(x_eventually([&] {
        int32_t playing = 0;
        return audio_channel_is_playing(channel, &playing) != AUDIO_OK || playing == 0;
    })) << "the play never ended";
    usleep(20000); // a few more pulls of silence after it
    ASSERT_EQ(audio_system_close(sys), AUDIO_OK);
    platform_audio_capture_stop();
    EXPECT_EQ(audio_system_release(sys), AUDIO_OK);

    const char* device_file = getenv("SDL_DISKAUDIOFILE");
    ASSERT_NE(device_file, nullptr);
    const std::vector<int16_t> device = samples_of(read_file(device_file), false);
    const std::vector<int16_t> capture = samples_of(read_file(folder + "/capture.wav"), true);
    const size_t d = first_sound(device), c = first_sound(capture);
    ASSERT_GE(device.size(), d + source.size()) << "the device wrote too little";
    ASSERT_GE(capture.size(), c + source.size()) << "the capture holds too little";
    int32_t worst_source = 0, worst_capture = 0;
    for (size_t k = 0; k < source.size(); ++k) {
        worst_source = std::max(worst_source, std::abs((int32_t)device[d + k] - source[k]));
        worst_capture = std::max(worst_capture, std::abs((int32_t)device[d + k] - capture[c + k]));
    }
    EXPECT_LE(worst_source, 1) << "the device's samples against the sound's";
    EXPECT_LE(worst_capture, 1) << "the device's samples against the capture";
    for (size_t k = d + source.size(); k < device.size(); ++k)
        ASSERT_EQ(device[k], 0) << "silence after the play, sample " << k;
    EXPECT_EQ(system(("rm -rf " + folder).c_str()), 0);
}

} // namespace
