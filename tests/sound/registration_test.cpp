// What the sound module registers, in order, against a list written out by
// hand, and where the host lays out its variables.
#include <fstream>
#include <sstream>

#include "sound_host.h"

#include "support/golden_registrations.h"

namespace {

using SoundRegistration = SoundHost;

// Compares each sound registration, position by position, with the golden rows. It checks kind,
// name and first number, and for functions also the flag and a signature of that many '0'
// characters.
TEST_F(SoundRegistration, EveryRegistrationInOrder)
{
    std::vector<golden_row> golden = read_golden_registrations("tests/sound/sound_registrations.txt");
    std::vector<host_registration> got;
    for (const host_registration& r : host_registrations())
        if (r.module == "sound")
            got.push_back(r);
    // 419 rows in all: 181 constants, 200 functions and 38 of other kinds.
    ASSERT_EQ(golden.size(), 419u) << "golden list unreadable";
    ASSERT_EQ(got.size(), golden.size());
    size_t functions = 0, constants = 0;
    std::vector<std::string> names;
    for (size_t i = 0; i < golden.size(); ++i) {
        const golden_row& want = golden[i];
        const host_registration& r = got[i];
        SCOPED_TRACE("registration " + std::to_string(i) + ": " + want.kind + " \"" + want.name + "\"");
        EXPECT_EQ(registration_kind_name(r.kind), want.kind);
        EXPECT_EQ(r.name, want.name);
        EXPECT_EQ(r.numbers[0], want.numbers[0]);
        if (want.kind == "function") {
            EXPECT_EQ(r.numbers[1], want.numbers[1]) << "flag";
            EXPECT_EQ(r.signature, std::string((size_t)want.numbers[0], '0'));
            ++functions;
            // A function is added to names only when the previous function had a different name,
            // so the 200 function rows yield 157 names.
            if (names.empty() || names.back() != r.name)
                names.push_back(r.name);
        }
        constants += want.kind == "constant";
    }
    EXPECT_EQ(constants, 181u);
    EXPECT_EQ(functions, 200u);
    EXPECT_EQ(names.size(), 157u);
}

TEST_F(SoundRegistration, VariablesStartAtTheirDefaults)
{
    // Offset differences fix the layout. audio_setup spans 18 from driver to cdaudio_volume, setup
    // spans 10 from card to cd_audio, and channel starts 352 before audio_setup.driver.
    EXPECT_EQ(host_global_offset("audio_setup.cdaudio_volume") - host_global_offset("audio_setup.driver"), 18);
    EXPECT_EQ(host_global_offset("setup.cd_audio") - host_global_offset("setup.card"), 10);
    EXPECT_EQ(host_global_offset("audio_setup.driver") - host_global_offset("channel"), 352);
    // Each of the 352 channel marks must start at 0.
    for (int32_t k = 0; k < 352; ++k)
        ASSERT_EQ(channel_mark(k), 0) << k;
    EXPECT_EQ(audio_setup("mixerbuffer"), 1024);
    EXPECT_EQ(audio_setup("sound_channels"), 64);
    EXPECT_EQ(audio_setup("master_volume"), 256);
    EXPECT_EQ(setup("rate"), 44100);
    EXPECT_EQ(setup("sound_fx"), 15);
}

} // namespace
