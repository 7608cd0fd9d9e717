// PCX pictures through the stand-in host, cross-checked with files that
// ImageMagick, netpbm and PIL write and with the pictures they decode.
#include <stdio.h>
#include <string.h>

#include <sstream>

#include "files_host.h"
#include "support/python_model.h"

namespace {

// Each tool writes one PCX file, and each of the three tools decodes every file, so each writer is
// checked against all three readers.
const char* const tools[] = {"imagemagick", "netpbm", "pil"};

class Pcx : public FilesHost {
protected:
    // The folder is shared by every test in the suite and stays empty until the tool files have
    // been made.
    static inline std::string tool_folder;

    static void SetUpTestSuite()
    {
        FilesHost::SetUpTestSuite();
        // The tool files are written only once; a later setup finds the folder set and skips the
        // script.
        if (!tool_folder.empty())
            return;
        tool_folder = folder + "/tools";
        // pcx_tools.py make writes the tools' PCX files into the folder, and a failing command
        // stops the suite setup.
        std::string command = "mkdir -p " + tool_folder + " && /usr/bin/python3 " + std::string(TRV_SOURCE_DIR) +
                              "/tests/graphics/formats/pcx_tools.py make " + tool_folder;
        ASSERT_EQ(system(command.c_str()), 0) << command;
    }

    // The picture a tool decodes from a file, as 0x00RRGGBB words.
    static std::vector<uint32_t> decoded(const char* tool, const std::string& file, int32_t* width, int32_t* height)
    {
        // The script prints width and height on its first line, then rows of hex words with one
        // word per pixel.
        std::vector<std::string> lines =
            python_model_lines("tests/graphics/formats/pcx_tools.py", std::string("decode ") + tool + " " + file);
        std::vector<uint32_t> rgb;
        // With no output the result is empty, and width and height keep the values the caller
        // passed in.
        if (lines.empty())
            return rgb;
        sscanf(lines[0].c_str(), "%d %d", width, height);
        for (size_t i = 1; i < lines.size(); ++i) {
            std::istringstream row(lines[i]);
            std::string word;
            while (row >> word)
                rgb.push_back((uint32_t)std::stoul(word, nullptr, 16));
        }
        return rgb;
    }

    // An 8-bit graphic's pixels seen through a palette.
    static std::vector<uint32_t> through_palette(const graphic* g, const std::vector<uint8_t>& rgb)
    {
        std::vector<uint32_t> out;
        for (uint32_t v : pixels_of(g))
            out.push_back((uint32_t)rgb[v * 3] << 16 | (uint32_t)rgb[v * 3 + 1] << 8 | rgb[v * 3 + 2]);
        return out;
    }
};

TEST_F(Pcx, PaddingRunsAcrossLinesAndTheFirstPalette)
{
    int32_t code = host_call("load_pcx", {path("padded.pcx")});
    ASSERT_EQ(code, 1000);
    // The ten indices come out in order even though the file's lines are padded past the picture's
    // width.
    EXPECT_EQ(pixels_of(graphic_at(0, code)), (std::vector<uint32_t>{9, 9, 9, 9, 200, 7, 7, 8, 8, 0}));
    // A PCX graphic gets map code 1 and keeps its file name.
    EXPECT_EQ(slot(0, code)->map_code, 1);
    EXPECT_EQ(std::string(slot(0, code)->filename), path("padded.pcx"));
    // The first palette-carrying file sets the palette, 8-bit components as stored.
    EXPECT_EQ(palette(), pcx_fixture_palette());
    // The palette change also starts the module's fade.
    EXPECT_EQ(global("fading"), 1);

    code = host_call("load_pcx", {path("cut_short.pcx")});
    // The file ends early: the five pixels it holds are read, and the remaining three are 0.
    EXPECT_EQ(pixels_of(graphic_at(0, code)), (std::vector<uint32_t>{3, 3, 3, 3, 3, 0, 0, 0}));

    // On a 32-bit screen the indices go through the PCX palette unscaled, unlike a MAP palette,
    // whose components are multiplied by 4.
    use_depth(32);
    code = host_call("load_pcx", {path("padded.pcx")});
    std::vector<uint8_t> rgb = pcx_fixture_palette();
    graphic* g = graphic_at(0, code);
    ASSERT_EQ(g->depth, 32);
    std::vector<uint32_t> expected;
    for (uint32_t v : {9, 9, 9, 9, 200, 7, 7, 8, 8, 0})
        expected.push_back((uint32_t)rgb[v * 3] << 16 | (uint32_t)rgb[v * 3 + 1] << 8 | rgb[v * 3 + 2]);
    EXPECT_EQ(pixels_of(g), expected);
    EXPECT_EQ(take_errors(), "");
}

TEST_F(Pcx, FilesOfOtherToolsLoadToWhatTheyDecode)
{
    use_depth(32);
    for (const char* writer : tools) {
        std::string file = tool_folder + "/" + writer + ".pcx";
        int32_t code = host_call("load_pcx", {file.c_str()});
        // take_errors is printed to show why a file was refused.
        ASSERT_GE(code, 1000) << writer << ": " << take_errors();
        graphic* g = graphic_at(0, code);
        for (const char* reader : tools) {
            int32_t width = 0, height = 0;
            std::vector<uint32_t> rgb = decoded(reader, file, &width, &height);
            EXPECT_EQ(g->width, width) << writer << " read by " << reader;
            EXPECT_EQ(g->height, height) << writer << " read by " << reader;
            // Each reader's width, height and pixels must match the loaded graphic.
            EXPECT_EQ(pixels_of(g), rgb) << writer << " read by " << reader;
        }
    }
    // Three planes of ImageMagick's true-color PCX are not read.
    std::string truecolor = tool_folder + "/truecolor.pcx";
    EXPECT_EQ(host_call("load_pcx", {truecolor.c_str()}), MIN_INT);
    // The refusal names argument 1 and the file name.
    EXPECT_EQ(take_errors(), "144 LOAD_PCX 1 truecolor.pcx");
}

TEST_F(Pcx, EightBitScreenTakesIndicesAndPalette)
{
    std::string file = tool_folder + "/pil.pcx";
    int32_t code = host_call("load_pcx", {file.c_str()});
    ASSERT_GE(code, 1000);
    int32_t width = 0, height = 0;
    // On the 8-bit screen the graphic keeps its indices and the load sets the palette, so the
    // indices seen through the current palette equal PIL's decoding.
    EXPECT_EQ(through_palette(graphic_at(0, code), palette()), decoded("pil", file, &width, &height));
}

TEST_F(Pcx, SavedPicturesDecodeTheSameInEveryTool)
{
    // A 37 x 23 picture with runs longer than 63, single pixels on both sides
    // of 64, and rows that start with the color the row above ends with.
    int32_t code = host_call("new_map", {37, 23});
    graphic* g = graphic_at(0, code);
    uint8_t* p = (uint8_t*)g->pixels;
    for (int32_t y = 0; y < 23; ++y)
        for (int32_t x = 0; x < 37; ++x)
            p[y * 37 + x] = y % 4 == 0 ? 250 : (uint8_t)(x < 20 ? y * 3 : (x * 7 + y) % 256);
    std::vector<uint8_t> rgb(768);
    for (int32_t i = 0; i < 768; ++i)
        rgb[i] = (uint8_t)(i * 29 + 7);
    // The palette is set on the device so that the saved file carries it.
    ASSERT_EQ(device()->set_palette(rgb.data()), 1);
    std::string saved = output("saved.pcx");
    ASSERT_EQ(host_call("save_pcx", {0, code, saved.c_str()}), 1);
    // The expected picture is the graphic's indices seen through that same palette.
    std::vector<uint32_t> expected = through_palette(g, rgb);
    for (const char* reader : tools) {
        int32_t width = 0, height = 0;
        EXPECT_EQ(decoded(reader, saved, &width, &height), expected) << reader;
        EXPECT_EQ(width, 37) << reader;
        EXPECT_EQ(height, 23) << reader;
    }
    // And back in.
    int32_t again = host_call("load_pcx", {saved.c_str()});
    // Reading the file back gives the same indices.
    EXPECT_EQ(pixels_of(graphic_at(0, again)), pixels_of(g));
    EXPECT_EQ(take_errors(), "");
}

TEST_F(Pcx, EncodedBytes)
{
    // {5, 5, 200} encodes as 0xC2 5, a run of two, then 0xC1 200; 70 ones split into 0xFF 1 for 63
    // of them and 0xC7 1 for the other 7.
    const struct {
        int32_t width, height;
        std::vector<uint8_t> pixels;
        std::vector<uint8_t> encoded;
    } cases[] = {
        // clang-format off
        {3, 1, {5, 5, 200}, {0xC2, 5, 0xC1, 200}},
        {70, 1, std::vector<uint8_t>(70, 1), {0xFF, 1, 0xC7, 1}},
        {2, 2, {7, 7, 7, 7}, {0xC2, 7, 0xC2, 7}},            // a run never crosses rows
        {3, 1, {63, 64, 192}, {63, 0xC1, 64, 0xC1, 192}},    // single bytes from 64 up are runs of one
        // clang-format on
    };
    for (const auto& c : cases) {
        int32_t code = host_call("new_map", {c.width, c.height});
        memcpy(graphic_at(0, code)->pixels, c.pixels.data(), c.pixels.size());
        std::string saved = output("bytes.pcx");
        ASSERT_EQ(host_call("save_pcx", {0, code, saved.c_str()}), 1);
        std::vector<uint8_t> bytes = bytes_of(saved);
        // The file is the 128-byte header, the encoded lines, one 0x0C byte and 768 palette bytes,
        // which gives 128 + encoded + 769.
        ASSERT_EQ(bytes.size(), 128 + c.encoded.size() + 769) << c.width;
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 128, bytes.begin() + 128 + c.encoded.size()), c.encoded);
        EXPECT_EQ(bytes[128 + c.encoded.size()], 0x0C);
        // The trailing palette is the device's palette as it stands when saved.
        EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 768, bytes.end()), palette());
        // The header: manufacturer, version, encoding, bits, the box, the
        // resolution, one plane, bytes per line = width, palette information.
        const uint8_t head[] = {10,
                                5,
                                1,
                                8,
                                0,
                                0,
                                0,
                                0,
                                (uint8_t)(c.width - 1),
                                0,
                                (uint8_t)(c.height - 1),
                                0,
                                (uint8_t)c.width,
                                0,
                                (uint8_t)c.height,
                                0};
        EXPECT_EQ(memcmp(bytes.data(), head, sizeof head), 0);
        // Following the PCX layout, offset 65 is the plane count, 66 the bytes per line, 68 the
        // palette information, and 70 and 72 a screen size taken from width and height.
        EXPECT_EQ(bytes[65], 1);
        EXPECT_EQ(bytes[66], c.width);
        EXPECT_EQ(bytes[68], 1);
        EXPECT_EQ(bytes[70], c.width);
        EXPECT_EQ(bytes[72], c.height);
    }
}

TEST_F(Pcx, SaveAndUnloadRefusals)
{
    // A 2 x 2 map serves both for the save refusals and for trying unload_pcx on a graphic that
    // new_map made.
    int32_t code = host_call("new_map", {2, 2});
    const struct {
        std::vector<host_arg> args;
        std::string error;
    } refused[] = {
        {{4, 1, "x.pcx"}, "109 SAVE_PCX 1 4"},
        {{0, 0, "x.pcx"}, "110 SAVE_PCX 2 0"},
        {{1, 5, "x.pcx"}, "111 SAVE_PCX 1 1"},
        {{0, code + 1, "x.pcx"}, "121 SAVE_PCX 2 " + std::to_string(code + 1)},
        {{0, code, uncreatable("x.pcx")}, "123 SAVE_PCX 3 x.pcx"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(call_with("save_pcx", c.args), MIN_INT) << c.error;
        EXPECT_EQ(take_errors(), c.error);
    }
    // unload_pcx on code 999 fails with MIN_INT.
    EXPECT_EQ(host_call("unload_pcx", {999}), MIN_INT);
    int32_t pcx = host_call("load_pcx", {path("padded.pcx")});
    // unload_pcx returns 0 for the new_map graphic and leaves it loaded, returns 1 for the PCX
    // graphic, and returns 0 once that graphic is gone.
    EXPECT_EQ(host_call("unload_pcx", {code}), 0);
    EXPECT_EQ(host_call("unload_pcx", {pcx}), 1);
    EXPECT_EQ(host_call("unload_pcx", {pcx}), 0);
    EXPECT_NE(graphic_at(0, code), nullptr);

    // Deeper screens write no PCX, and say nothing.
    use_depth(16);
    code = host_call("new_map", {2, 2});
    std::string deeper = output("deeper.pcx");
    // At 16 bits save_pcx fails silently and writes no file.
    EXPECT_EQ(host_call("save_pcx", {0, code, deeper.c_str()}), MIN_INT);
    EXPECT_FALSE(exists(deeper));
    EXPECT_EQ(take_errors(), "");
}

} // namespace
