// Listings, file descriptions, drives, folders, removal and file_exists.
#include <algorithm>
#include <set>

#include "file_module_host.h"

namespace {

using Directories = FileModule;

// Each int of the dirinfo.name table holds a data-memory offset, not characters, so every name is
// fetched through host_text at that offset. Callers must ask for no more names than get_dirinfo
// reported, or stale and zeroed slots are read.
std::vector<std::string> listed_names(int32_t count)
{
    int32_t names = host_global_offset("dirinfo.name");
    std::vector<std::string> out;
    for (int32_t i = 0; i < count; ++i)
        out.push_back(host_text(*host_mem(names + i)));
    return out;
}

// Runs the Python model's list command on the real folder and pattern. Its last line is "end" and
// is dropped. An empty reply fails the test and is returned empty instead of being popped.
std::vector<std::string> model_listing(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> lines =
        python_model_lines("tests/files/file_model.py", "list '" + folder + "' '" + pattern + "'");
    EXPECT_FALSE(lines.empty());
    if (!lines.empty())
        lines.pop_back(); // "end"
    return lines;
}

TEST_F(Directories, ListingsMatchTheWildcardModel)
{
    for (const char* name :
         {"Alpha.TXT", "beta.txt", "gamma.dat", "noext", "a.b.c", "level1.map", "LEVEL22.map", "x.txtx", ".hidden"})
        make(std::string("data/") + name, "1");
    fs::create_directories("data/Sub.Dir");
    const char* patterns[] = {"*.*",  "*",       "*.txt", "*.TXT", "level?.map", "LEVEL??.MAP", "*.",
                              "a*.c", "noext.*", "*x*",   "?",     "??",         "zzz*",        "beta.txt"};
    for (const char* pattern : patterns) {
        // Through a differently cased folder and either separator.
        int32_t count = host_call("get_dirinfo", {(std::string("DATA\\") + pattern).c_str(), 0});
        // Both lists are sorted before comparing, so only the set of names is checked, never the
        // order get_dirinfo returns.
        std::vector<std::string> got = listed_names(count);
        std::sort(got.begin(), got.end());
        std::vector<std::string> expected = model_listing((root / "data").string(), pattern);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected) << pattern;
        // dirinfo.files must hold the same count the call returned.
        EXPECT_EQ(global("dirinfo.files"), count) << pattern;
    }
}

TEST_F(Directories, ListingRewritesEveryEntryAndSkipsVolumeLabels)
{
    // The 300 files plus "." and ".." give 302 entries, and the first two names are "." and "..".
    for (int i = 0; i < 300; ++i)
        make("many/f" + std::to_string(i), "");
    make("few/a", "");
    EXPECT_EQ(host_call("get_dirinfo", {"many/*", 0}), 302);
    EXPECT_EQ(listed_names(2), (std::vector<std::string>{".", ".."}));
    // Names lie past the script data, 65 ints apart.
    int32_t names = host_global_offset("dirinfo.name");
    // Entry 0 lies 1024 ints past data_size and entry 301 lies 65 × 301 = 19565 ints further on.
    EXPECT_EQ(*host_mem(names), host_ctx()->data_size + 1024);
    EXPECT_EQ(*host_mem(names + 301), host_ctx()->data_size + 1024 + 65 * 301);

    // dirinfo.files still reads 302 afterwards, so this call leaves the previous count in place.
    EXPECT_EQ(host_call("get_dirinfo", {"many/*", 8}), 0); // _volid alone lists nothing
    EXPECT_EQ(global("dirinfo.files"), 302);

    // With 16, "few" lists ".", ".." and "a", which gives 3.
    EXPECT_EQ(host_call("get_dirinfo", {"few/*", 16}), 3);
    EXPECT_EQ(global("dirinfo.files"), 3);
    // Every slot from 3 through 1024 reads 0, so a short listing clears the pointers the 302-entry
    // listing left behind. The slots run up to the 1025-name cap tested below.
    for (int32_t i = 3; i <= 1024; ++i)
        ASSERT_EQ(*host_mem(names + i), 0) << i;
    // A frame leaves dirinfo.files as the last listing set it.
    host_run_frames(1);
    EXPECT_EQ(global("dirinfo.files"), 3);

    // A pattern matching nothing sets dirinfo.files to 0, and a folder that does not exist returns
    // 0 as well.
    EXPECT_EQ(host_call("get_dirinfo", {"few/*.none", 0}), 0);
    EXPECT_EQ(global("dirinfo.files"), 0);
    EXPECT_EQ(host_call("get_dirinfo", {"no_folder/*", 0}), 0);
}

TEST_F(Directories, ListingStopsAt1025Names)
{
    // 1100 files plus "." and ".." exceed the cap, so exactly 1025 names come back. They are all
    // distinct, and the last is still a real "n" file rather than a repeat.
    for (int i = 0; i < 1100; ++i)
        make("lots/n" + std::to_string(i), "");
    EXPECT_EQ(host_call("get_dirinfo", {"lots/*", 0}), 1025);
    std::vector<std::string> got = listed_names(1025);
    std::set<std::string> distinct(got.begin(), got.end());
    EXPECT_EQ(distinct.size(), 1025u);
    EXPECT_EQ(got[1024].substr(0, 1), "n");
}

TEST_F(Directories, FileInfoDescribesTheFirstMatch)
{
    make("Data/Save01.Sav", "12345");
    // Clearing the owner write bit is what the attrib check expects to turn into the added 1.
    fs::permissions("Data/Save01.Sav", fs::perms::owner_write, fs::perm_options::remove);
    make("Data/.cfg", "");
    // The pattern differs from the file in case and separator, yet fileinfo is filled from the
    // name as it is stored on disk.
    EXPECT_EQ(host_call("get_fileinfo", {"DATA\\save01.sav"}), 1);
    auto text = [](const char* member) { return std::string(host_text(host_global_offset(member))); };
    std::string folder = root.string() + "/Data/";
    EXPECT_EQ(text("fileinfo.fullpath"), folder + "Save01.Sav");
    EXPECT_EQ(text("fileinfo.dir"), folder);
    EXPECT_EQ(text("fileinfo.name"), "Save01");
    EXPECT_EQ(text("fileinfo.ext"), ".Sav");
    EXPECT_EQ(global("fileinfo.drive"), 3);
    // With the default unit of 4, sizes round up, so 5 bytes become 2 units.
    EXPECT_EQ(global("fileinfo.size"), 2); // 5 bytes in units of 4
    EXPECT_EQ(global("fileinfo.attrib"), 32 | 1);
    struct stat st;
    ASSERT_EQ(stat("Data/Save01.Sav", &st), 0);
    struct tm local;
    // The date fields are checked against localtime of the file's mtime. Hour, minute and second
    // are compared as one total of seconds.
    localtime_r(&st.st_mtime, &local);
    EXPECT_EQ(global("fileinfo.year"), local.tm_year + 1900);
    EXPECT_EQ(global("fileinfo.month"), local.tm_mon + 1);
    EXPECT_EQ(global("fileinfo.day"), local.tm_mday);
    EXPECT_EQ(global("fileinfo.hour") * 3600 + global("fileinfo.min") * 60 + global("fileinfo.sec"),
              local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);

    // use_unit(1) makes fileinfo.size count bytes, so the same 5-byte file reports 5.
    use_unit(1);
    EXPECT_EQ(host_call("get_fileinfo", {"data/*.sav"}), 1);
    EXPECT_EQ(global("fileinfo.size"), 5);
    // A name that starts with a dot is all extension, so the name is empty, ext is ".cfg" and
    // attrib carries 2 beside 32.
    EXPECT_EQ(host_call("get_fileinfo", {"data/.cfg"}), 1);
    EXPECT_EQ(global("fileinfo.attrib"), 32 | 2);
    EXPECT_EQ(text("fileinfo.name"), "");
    EXPECT_EQ(text("fileinfo.ext"), ".cfg");
    // A folder matches too, and its attrib is 16 alone.
    EXPECT_EQ(host_call("get_fileinfo", {"DATA"}), 1);
    EXPECT_EQ(global("fileinfo.attrib"), 16);

    // Nothing found, or a name too long for its member: fileinfo unchanged.
    EXPECT_EQ(host_call("get_fileinfo", {"data/none.sav"}), 0);
    // The 250-character name fits fileinfo.name, so this match succeeds and fills it.
    make(std::string(250, 'n') + ".x", "");
    EXPECT_EQ(host_call("get_fileinfo", {"n*.x"}), 1);
    // A folder part beyond the 255 characters of fileinfo.dir.
    make(std::string(240, 'd') + "/f", "");
    EXPECT_EQ(host_call("get_fileinfo", {(std::string(240, 'd') + "/f").c_str()}), 0);
    // The name still holds the 250 n's, so the failed call wrote nothing into fileinfo.
    EXPECT_EQ(text("fileinfo.name"), std::string(250, 'n'));
}

TEST_F(Directories, FoldersAndDrives)
{
    // A string variable of capacity 32. mkdir rewrites its text in place, dropping the trailing
    // backslash.
    int32_t name = host_new_string("New\\", 32);
    EXPECT_EQ(host_call("mkdir", {name}), 1);
    EXPECT_EQ(std::string(host_text(name)), "New");
    EXPECT_TRUE(fs::is_directory("New"));
    // "new" clashes with "New" regardless of case, and "a/b/c" fails because its parent folders do
    // not exist.
    EXPECT_EQ(host_call("mkdir", {"new"}), 0); // exists, ignoring case
    EXPECT_EQ(host_call("mkdir", {"a/b/c"}), 0);
    for (const char* f : {"mkdir", "chdir", "rmdir", "remove"}) {
        // Each listed bad string argument and the empty string make all four functions return
        // MIN_INT without logging a run-time error.
        for (int32_t bad : {0, 65, 255, -1})
            EXPECT_EQ(host_call(f, {bad}), MIN_INT) << f << " " << bad;
        EXPECT_EQ(host_call(f, {""}), MIN_INT) << f;
    }
    EXPECT_EQ(take_errors(), "");

    // The current drive is 3. Setting drive 0 returns MIN_INT, while 3 and 4 both return 0.
    EXPECT_EQ(host_call("getdrive"), 3);
    EXPECT_EQ(host_call("setdrive", {0}), MIN_INT);
    EXPECT_EQ(host_call("setdrive", {3}), 0); // already there
    EXPECT_EQ(host_call("setdrive", {4}), 0); // no such drive
    EXPECT_EQ(host_call("chdir", {"NEW"}), 1);
    EXPECT_EQ(fs::current_path(), root / "New");
    // A "C:" prefix before an absolute path is accepted, and the drive stays 3.
    EXPECT_EQ(host_call("chdir", {(std::string("C:") + root.string()).c_str()}), 1);
    EXPECT_EQ(fs::current_path(), root);
    EXPECT_EQ(host_call("getdrive"), 3);
    EXPECT_EQ(host_call("chdir", {"missing"}), 0);
    // rmdir matches the folder regardless of case, and a second removal finds nothing and returns
    // 0.
    EXPECT_EQ(host_call("rmdir", {"NEW"}), 1);
    EXPECT_EQ(host_call("rmdir", {"NEW"}), 0);

    // Drive 0 and negative drives return MIN_INT. Drives 4 and 26 return -1, so only drive 3
    // reports a real size, with free space no larger than it.
    EXPECT_EQ(host_call("disk_free", {0}), MIN_INT);
    EXPECT_EQ(host_call("disk_size", {-2}), MIN_INT);
    EXPECT_EQ(host_call("disk_free", {4}), -1);
    EXPECT_EQ(host_call("disk_size", {26}), -1);
    int32_t size = host_call("disk_size", {3});
    int32_t free_kb = host_call("disk_free", {3});
    EXPECT_GT(size, 0);
    EXPECT_GE(free_kb, 0);
    EXPECT_LE(free_kb, size);
}

TEST_F(Directories, RemoveAndExists)
{
    make("junk/a.tmp", "");
    make("junk/b.TMP", "");
    make("junk/keep.txt", "");
    fs::create_directories("junk/dir.tmp");
    make("junk/dir.tmp/inner", "");
    // file_exists matches regardless of case and counts regular files only.
    EXPECT_EQ(host_call("file_exists", {"JUNK/A.TMP"}), 1);
    EXPECT_EQ(host_call("file_exists", {"junk"}), 0); // a folder is no file
    EXPECT_EQ(host_call("file_exists", {"junk/none"}), 0);
    // The folder among the matches, last in order, fails the last removal;
    // the files before it go.
    EXPECT_EQ(host_call("remove", {"junk\\*.tmp"}), 0);
    EXPECT_FALSE(fs::exists("junk/a.tmp"));
    EXPECT_FALSE(fs::exists("junk/b.TMP"));
    EXPECT_TRUE(fs::exists("junk/dir.tmp/inner"));
    EXPECT_TRUE(fs::exists("junk/keep.txt"));
    EXPECT_EQ(host_call("remove", {"junk/none*"}), 0);

    // A folder found first is removed alone (when empty).
    fs::create_directories("empty");
    make("empty_file", "");
    // "empty*" finds the folder before "empty_file" and returns 1 after removing the folder alone.
    EXPECT_EQ(host_call("remove", {"empty*"}), 1);
    EXPECT_FALSE(fs::exists("empty"));
    EXPECT_TRUE(fs::exists("empty_file"));
    EXPECT_EQ(host_call("remove", {"junk/*.*"}), 0); // "." comes first
    EXPECT_TRUE(fs::exists("junk/keep.txt"));
}

} // namespace
