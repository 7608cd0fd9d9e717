// The file layer in a scratch folder: Windows-style names, case matching,
// the extension-folder search and the stream wrappers.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "file_layer.h"

namespace fs = std::filesystem;

namespace {

struct Files : ::testing::Test {
    fs::path old_cwd;
    fs::path root;

    void SetUp() override
    {
        old_cwd = fs::current_path();
        char tmpl[] = "/tmp/trv_files_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
        fs::current_path(root);
    }
    void TearDown() override
    {
        fs::current_path(old_cwd);
        fs::remove_all(root);
    }

    // Creates a file (and its folders) holding its own relative name.
    static void make(const std::string& name, const std::string& content = "")
    {
        fs::path p(name);
        if (p.has_parent_path())
            fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << (content.empty() ? name : content);
    }

    static std::string slurp(FILE* f)
    {
        std::string s;
        char buf[512];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0)
            s.append(buf, n);
        fclose(f);
        return s;
    }

    // The content of the file open_file picks for reading, or "" for none.
    static std::string opened(const std::string& name)
    {
        FILE* f = open_file(name.c_str(), 1, 1);
        return f ? slurp(f) : "";
    }

    static std::string read_back(const std::string& name)
    {
        std::ifstream in(name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(Files, WindowsNamesFindFilesIgnoringCase)
{
    make("Data/Maps/Level1.MAP");
    EXPECT_EQ(opened("data\\maps\\LEVEL1.map"), "Data/Maps/Level1.MAP");
    EXPECT_EQ(opened("DATA/Maps\\level1.map"), "Data/Maps/Level1.MAP");
    EXPECT_EQ(opened((root / "DATA\\MAPS\\LEVEL1.MAP").string()), "Data/Maps/Level1.MAP");

    char resolved[FILE_PATH_MAX];
    ASSERT_EQ(resolve_path("data\\MAPS\\new.map", resolved, sizeof resolved), 1);
    EXPECT_STREQ(resolved, "Data/Maps/new.map"); // folders found, new name kept
}

TEST_F(Files, DrivePrefixMapsToRootAndTriesNothingElse)
{
    make("pal/x.pal");
    std::string abs = "C:" + (root / "PAL\\X.PAL").string();
    EXPECT_EQ(opened(abs), "pal/x.pal");
    EXPECT_EQ(opened("x.pal"), "pal/x.pal"); // found in its extension folder
    EXPECT_EQ(opened("c:x.pal"), "");        // with a drive: only /x.pal is tried
    char resolved[FILE_PATH_MAX];
    ASSERT_EQ(resolve_path("D:\\", resolved, sizeof resolved), 1);
    EXPECT_STREQ(resolved, "/");
}

TEST_F(Files, ExtensionFolderSearchOrder)
{
    struct Case {
        const char* name;
        std::vector<std::string> files;
        const char* expected;
    };
    const Case cases[] = {
        // clang-format off
        {"map.fpg", {"map.fpg", "fpg/map.fpg"}, "map.fpg"},
        {"map.fpg", {"fpg/map.fpg"}, "fpg/map.fpg"},
        {"data/x.map", {"data/x.map", "map/data/x.map", "x.map", "map/x.map"}, "data/x.map"},
        {"data/x.map", {"map/data/x.map", "x.map", "map/x.map"}, "map/data/x.map"},
        {"data\\x.map", {"x.map", "map/x.map"}, "x.map"},
        {"data/x.map", {"map/x.map"}, "map/x.map"},
        {"data/noext", {"noext"}, "noext"},
        {"noext", {"noext/noext"}, ""},   // no extension: no folder to look in
        {"a.tar.gz", {"gz/a.tar.gz"}, "gz/a.tar.gz"},
        {"x.map", {}, ""},
        // clang-format on
    };
    int n = 0;
    for (const Case& c : cases) {
        fs::path dir = root / ("case" + std::to_string(n++));
        fs::create_directories(dir);
        fs::current_path(dir);
        for (const std::string& f : c.files)
            make(f);
        EXPECT_EQ(opened(c.name), c.expected) << c.name << " in " << dir;
    }
}

TEST_F(Files, NamesOf260BytesAreRefused)
{
    // A file whose relative name is exactly 259 bytes opens; one of 260 does
    // not, although it exists.
    std::string dirs = std::string(100, 'a') + "/" + std::string(100, 'b') + "/";
    std::string ok = dirs + std::string(57, 'c');
    std::string too_long = dirs + std::string(58, 'c');
    ASSERT_EQ(ok.size(), 259u);
    make(ok);
    make(too_long);
    EXPECT_EQ(opened(ok), ok);
    EXPECT_EQ(opened(too_long), "");
    char resolved[FILE_PATH_MAX];
    EXPECT_EQ(resolve_path(too_long.c_str(), resolved, sizeof resolved), 0);
    EXPECT_EQ(resolve_path(ok.c_str(), resolved, 10), 0); // result would not fit
}

TEST_F(Files, ModesWriteAsTheirLetters)
{
    struct Case {
        int32_t mode;
        const char* after;
    };
    const Case cases[] = {
        {1, "abc"}, {2, "Z"}, {3, "abcZ"}, {4, "Zbc"}, {5, "Z"}, {6, "abcZ"},
    };
    for (const Case& c : cases) {
        make("m.txt", "abc");
        FILE* f = open_file("M.TXT", c.mode, 1);
        ASSERT_NE(f, nullptr) << c.mode;
        write_file("Z", 1, 1, f);
        close_file(f);
        EXPECT_EQ(read_back("m.txt"), c.after) << "mode " << c.mode;
    }
}

TEST_F(Files, BadArgumentsAndFoldersOpenNothing)
{
    make("m.txt", "abc");
    fs::create_directories("fpg");
    struct Case {
        const char* name;
        int32_t mode, binary;
    };
    const Case cases[] = {
        // clang-format off
        {nullptr, 1, 0}, {"m.txt", 0, 0}, {"m.txt", 7, 0}, {"m.txt", 8, 1}, {"m.txt", -1, 0},
        {"m.txt", 1, 2}, {"m.txt", 1, -1},
        {"fpg", 1, 0},       // a folder is not a file
        {"new.txt", 4, 0},   // read+update does not create
        // clang-format on
    };
    for (const Case& c : cases) {
        FILE* f = open_file(c.name, c.mode, c.binary);
        EXPECT_EQ(f, nullptr) << (c.name ? c.name : "(null)") << " " << c.mode << " " << c.binary;
        if (f)
            fclose(f);
    }
}

TEST_F(Files, WritingFindsFoldersIgnoringCase)
{
    fs::create_directories("Saves");
    FILE* f = open_file("SAVES\\slot1.sav", 2, 1);
    ASSERT_NE(f, nullptr);
    write_file("ok", 1, 2, f);
    close_file(f);
    EXPECT_EQ(read_back("Saves/slot1.sav"), "ok");
}

TEST_F(Files, WritesNeverLandInAnotherFolder)
{
    // The read fallbacks would find "x.sav" in "sav/" or alone; a write into
    // a folder that is not there must fail instead of creating either.
    fs::create_directories("sav");
    make("sav/old.sav", "keep");
    for (int32_t mode : {2, 3, 5, 6}) {
        FILE* f = open_file("missing\\x.sav", mode, 1);
        EXPECT_EQ(f, nullptr) << "mode " << mode;
        if (f)
            fclose(f);
    }
    EXPECT_FALSE(fs::exists("x.sav"));
    EXPECT_FALSE(fs::exists("sav/x.sav"));
    EXPECT_FALSE(fs::exists("sav/missing/x.sav"));
    // Reading still finds the file in its extension folder.
    EXPECT_EQ(opened("missing/old.sav"), "keep");
}

TEST_F(Files, StreamWrappers)
{
    make("d.bin", "0123456789");
    FILE* f = open_file("d.bin", 1, 1);
    ASSERT_NE(f, nullptr);
    char buf[16] = {};
    EXPECT_EQ(read_file(buf, 0, 4, f), 0);
    EXPECT_EQ(read_file(buf, 4, -1, f), 0);
    EXPECT_EQ(read_file(nullptr, 1, 4, f), 0);
    EXPECT_EQ(read_file(buf, 0x10000, 0x10000, f), 0); // product beyond 32 bits
    EXPECT_EQ(read_file(buf, 2, 3, f), 3);
    EXPECT_EQ(tell_file(f), 6);
    EXPECT_EQ(seek_file(f, -2, 2), 0);
    EXPECT_EQ(seek_file(f, 0, 3), -1);
    EXPECT_EQ(read_file(buf, 1, 16, f), 2);
    EXPECT_EQ(end_of_file(f), 16);
    EXPECT_EQ(seek_file(f, 0, 0), 0);
    EXPECT_EQ(end_of_file(f), 0);
    EXPECT_EQ(close_file(f), 0);

    EXPECT_EQ(read_file(buf, 1, 1, nullptr), 0);
    EXPECT_EQ(write_file(buf, 1, 1, nullptr), 0);
    EXPECT_EQ(seek_file(nullptr, 0, 0), -1);
    EXPECT_EQ(tell_file(nullptr), -1);
    EXPECT_EQ(close_file(nullptr), -1);
    EXPECT_EQ(end_of_file(nullptr), 0);
}

} // namespace
