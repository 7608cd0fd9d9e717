// encode_file, decode_file, compress_file and uncompress_file on real files,
// checked against Python's zlib and a model of the keyed byte stream.
#include <random>

#include "file_module_host.h"

namespace {

using Rewrite = FileModule;

// The seed addend every encoded file depends on; fixed for good.
const char* const SEED_ADDEND = "0x46494C45";

std::string hex_of(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string random_bytes(size_t n, unsigned seed)
{
    std::mt19937 rng(seed);
    std::string out;
    for (size_t k = 0; k < n; ++k)
        out += (char)(rng() & 0xFF);
    return out;
}

TEST_F(Rewrite, EncodingMatchesTheModelAndRoundTrips)
{
    const std::string plain[] = {"", "x", "Hello, encoded world!\n", random_bytes(3000, 7)};
    for (size_t k = 0; k < 4; ++k)
        make("enc/f" + std::to_string(k) + ".dat", plain[k]);
    make("enc/other.txt", "untouched");
    EXPECT_EQ(host_call("encode_file", {"ENC\\*.dat", "secret key"}), 4);
    EXPECT_EQ(take_errors(), "");
    for (size_t k = 0; k < 4; ++k) {
        make("plain.bin", plain[k]);
        std::vector<std::string> model = python_model_lines(
            "tests/files/file_model.py", "encode plain.bin " + hex_of("secret key") + " " + SEED_ADDEND);
        ASSERT_EQ(model.size(), 1u);
        EXPECT_EQ(hex_of(bytes_of("enc/f" + std::to_string(k) + ".dat")), model[0]) << k;
    }
    EXPECT_EQ(bytes_of("enc/other.txt"), "untouched");
    EXPECT_FALSE(fs::exists("enc/f0.dj!"));

    // Encoding again stops at the first file already encoded, with no report.
    EXPECT_EQ(host_call("encode_file", {"enc/f0.dat", "secret key"}), MIN_INT);
    EXPECT_EQ(take_errors(), "");
    // Another key decodes to other bytes, without an error.
    EXPECT_EQ(host_call("decode_file", {"enc/f3.dat", "wrong"}), 1);
    EXPECT_NE(bytes_of("enc/f3.dat"), plain[3]);
    EXPECT_EQ(host_call("encode_file", {"enc/f3.dat", "wrong"}), 1);
    EXPECT_EQ(host_call("decode_file", {"enc/*.dat", "secret key"}), 4);
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(bytes_of("enc/f" + std::to_string(k) + ".dat"), plain[k]) << k;
    // Decoding a plain file stops.
    EXPECT_EQ(host_call("decode_file", {"enc/other.txt", "secret key"}), MIN_INT);
    EXPECT_EQ(host_call("encode_file", {"enc/*.none", "k"}), 0);
    EXPECT_EQ(take_errors(), "");
}

TEST_F(Rewrite, WalkErrorsAndFilesThatMustSurvive)
{
    make("w/a.dat", "first");
    make("w/a.dj!", "a user file with the temporary name");
    make("w/b.dat", "second");
    // The temporary name is taken: error 105 and both files as they were.
    EXPECT_EQ(host_call("encode_file", {"w/*.dat", "k"}), MIN_INT);
    EXPECT_EQ(take_errors(), "105 ENCODE_FILE 1 w/*.dat");
    EXPECT_EQ(bytes_of("w/a.dat"), "first");
    EXPECT_EQ(bytes_of("w/a.dj!"), "a user file with the temporary name");
    EXPECT_EQ(bytes_of("w/b.dat"), "second");

    // "." comes first in a listing of everything: a folder cannot be read.
    EXPECT_EQ(host_call("compress_file", {"w/*.*"}), MIN_INT);
    EXPECT_EQ(take_errors(), "105 COMPRESS_FILE 1 w/*.*");
    EXPECT_EQ(host_call("decode_file", {"w/*", "k"}), MIN_INT);
    EXPECT_EQ(take_errors(), "105 DECODE_FILE 1 w/*");

    // The walk encodes files it has not reached yet, never files it made:
    // encoding "*" in a folder of files without extension leaves no
    // temporary file behind and encodes each once.
    make("v/one", "1111");
    make("v/two", "2222");
    EXPECT_EQ(host_call("encode_file", {"v/*o*", "k"}), 2);
    EXPECT_EQ(host_call("decode_file", {"v/*o*", "k"}), 2);
    EXPECT_EQ(bytes_of("v/one"), "1111");
    EXPECT_EQ(bytes_of("v/two"), "2222");
    EXPECT_EQ(std::distance(fs::directory_iterator("v"), fs::directory_iterator()), 2);
}

TEST_F(Rewrite, CompressedFilesAgreeWithPythonZlib)
{
    const std::string same(100, 'e');
    const std::string text = std::string(2000, 'a') + random_bytes(500, 3) + std::string(3000, 'z');
    make("z/same.bin", same);
    make("z/text.bin", text);
    EXPECT_EQ(host_call("compress_file", {"z/*.bin"}), 2);
    EXPECT_EQ(take_errors(), "");
    make("orig_same", same);
    make("orig_text", text);
    EXPECT_EQ(python_model_lines("tests/files/file_model.py", "zx-check z/same.bin orig_same"),
              std::vector<std::string>{"ok 100"});
    EXPECT_EQ(python_model_lines("tests/files/file_model.py", "zx-check z/text.bin orig_text"),
              std::vector<std::string>{"ok 5500"});
    EXPECT_LT(fs::file_size("z/same.bin"), 100u);
    // Compressing again stops at a compressed file.
    EXPECT_EQ(host_call("compress_file", {"z/same.bin"}), MIN_INT);
    EXPECT_EQ(host_call("uncompress_file", {"z/*.bin"}), 2);
    EXPECT_EQ(bytes_of("z/same.bin"), same);
    EXPECT_EQ(bytes_of("z/text.bin"), text);
    EXPECT_FALSE(fs::exists("z/same.ZX!"));

    // Twenty random bytes do not shrink: a stop, the file left as it was.
    const std::string noise = random_bytes(20, 11);
    make("z/noise.bin", noise);
    EXPECT_EQ(host_call("compress_file", {"z/noise.bin"}), MIN_INT);
    EXPECT_EQ(take_errors(), "");
    EXPECT_EQ(bytes_of("z/noise.bin"), noise);

    // Files Python compressed at levels 1 and 9.
    for (const char* level : {"1", "9"}) {
        std::string out = std::string("py") + level + ".bin";
        EXPECT_EQ(
            python_model_lines("tests/files/file_model.py", std::string("zx-write orig_text ") + level + " " + out),
            std::vector<std::string>{"written"});
        EXPECT_EQ(host_call("uncompress_file", {out.c_str()}), 1) << level;
        EXPECT_EQ(bytes_of(out), text) << level;
    }
}

TEST_F(Rewrite, CorruptCompressedFilesStayAsTheyAre)
{
    const std::string magic("zx!\x1A\x0D\x0A\xFF\x00", 8);
    auto le32 = [](uint32_t n) {
        return std::string{(char)(n & 0xFF), (char)(n >> 8 & 0xFF), (char)(n >> 16 & 0xFF), (char)(n >> 24)};
    };
    make("orig", std::string(300, 'q'));
    python_model_lines("tests/files/file_model.py", "zx-write orig 6 good.zx");
    const std::string good = bytes_of("good.zx");
    const std::string stream = good.substr(12);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"shorter than its header", magic + "\x01\x02"},
        {"stored length too large", magic + le32(301) + stream},
        {"stored length too small", magic + le32(299) + stream},
        {"zero length, data follows", magic + le32(0) + stream},
        {"stream cut short", good.substr(0, good.size() - 6)},
        {"stream damaged", magic + le32(300) + std::string(stream.size(), '\x55')},
        {"length far beyond any stream", magic + le32(0xFFFFFFF0u) + stream},
    };
    for (const Case& c : cases) {
        make("bad.zx", c.bytes);
        EXPECT_EQ(host_call("uncompress_file", {"bad.zx"}), MIN_INT) << c.what;
        EXPECT_EQ(take_errors(), "100 UNCOMPRESS_FILE 1 bad.zx") << c.what;
        EXPECT_EQ(bytes_of("bad.zx"), c.bytes) << c.what;
    }
    // Zero length and no stream is an empty file.
    make("empty.zx", magic + le32(0));
    EXPECT_EQ(host_call("uncompress_file", {"empty.zx"}), 1);
    EXPECT_EQ(fs::file_size("empty.zx"), 0u);
    // An empty file encodes to the magic alone and decodes back.
    make("e.dat", "");
    EXPECT_EQ(host_call("encode_file", {"e.dat", ""}), 1);
    EXPECT_EQ(bytes_of("e.dat"), std::string("dj!\x1A\x0D\x0A\xFF\x00", 8));
    EXPECT_EQ(host_call("decode_file", {"e.dat", ""}), 1);
    EXPECT_EQ(fs::file_size("e.dat"), 0u);
}

} // namespace
