// Sound file look-up: the candidates in order, and finding them on disk.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "audio_paths.h"
#include "support/scratch_folder.h"

namespace {

std::vector<std::string> candidates(const char* name)
{
    char out[AUDIO_PATH_CANDIDATES][AUDIO_PATH_BYTES];
    const int32_t count = audio_path_candidates(name, out);
    return std::vector<std::string>(out, out + count);
}

TEST(AudioPaths, CandidatesInOrder)
{
    using list = std::vector<std::string>;
    // clang-format off
    const std::pair<const char*, list> cases[] = {
        {"sounds/boom.wav", {"sounds\\boom.wav", "wav\\sounds\\boom.wav", "boom.wav", "wav\\boom.wav"}},
        {"boom.WAV", {"boom.WAV", "WAV\\boom.WAV"}},
        {"c:/sfx/boom.ogg", {"c:\\sfx\\boom.ogg"}},
        {"boom", {"boom", "boom"}},
        {"a\\b\\c.d.mp3", {"a\\b\\c.d.mp3", "mp3\\a\\b\\c.d.mp3", "c.d.mp3", "mp3\\c.d.mp3"}},
        {"dir.v2/boom", {"dir.v2\\boom", "dir.v2\\boom", "boom", "boom"}},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(candidates(c.first), c.second) << c.first;
    EXPECT_TRUE(candidates(nullptr).empty());
    EXPECT_TRUE(candidates(std::string(259, 'a').c_str()).size() == 2u);
    EXPECT_TRUE(candidates(std::string(260, 'a').c_str()).empty());
    // A candidate that would not fit is left out; the shorter ones stay.
    const std::string deep = std::string(250, 'd') + "/x.wav";
    EXPECT_EQ(candidates(deep.c_str()), (list{std::string(250, 'd') + "\\x.wav", "x.wav", "wav\\x.wav"}));
}

struct AudioPathFiles : ::testing::Test {
    scratch_folder scratch;
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(scratch.enter("trv-audio-paths")); }
    void TearDown() override { scratch.leave(); }
    static void touch(const std::string& path) { std::ofstream(path) << "x"; }
};

TEST_F(AudioPathFiles, FindsTheFirstThatOpens)
{
    ASSERT_EQ(system("mkdir -p Wav/Sounds sounds2"), 0);
    touch("Wav/Sounds/Boom.wav");
    touch("Wav/bang.wav");
    touch("sounds2/zap.wav");
    struct find_case {
        const char* name;
        int32_t found;
        const char* path;
    };
    // clang-format off
    const find_case cases[] = {
        {"sounds/boom.wav", 1, "Wav/Sounds/Boom.wav"},   // the extension folder, matched ignoring case
        {"other/bang.wav", 1, "Wav/bang.wav"},            // folders dropped, then the extension folder
        {"sounds2\\zap.wav", 1, "sounds2/zap.wav"},
        {"zap.wav", 0, nullptr},
        {"c:/sounds2/zap.wav", 0, nullptr},               // a drive path is tried only as written
        {"Wav", 0, nullptr},                              // a folder is not a sound
    };
    // clang-format on
    for (const find_case& c : cases) {
        const char* path = c.name;
        EXPECT_EQ(resolve_audio_path(&path), c.found) << c.name;
        if (c.found)
            EXPECT_STREQ(path, c.path) << c.name;
        else
            EXPECT_EQ(path, c.name) << "unchanged";
    }
    EXPECT_EQ(resolve_audio_path(nullptr), 0);
}

} // namespace
