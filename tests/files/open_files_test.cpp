// Registration, the handle table and the open-file functions.
#include <fstream>
#include <sstream>

#include "file_module_host.h"

namespace {

using OpenFiles = FileModule;

TEST_F(OpenFiles, RegistersItsVocabularyInOrder)
{
    // Blank lines and lines starting with '#' in the expectation file are skipped. The host's
    // registrations for module "file" must match the remaining lines in order.
    std::ifstream in(TRV_SOURCE_DIR "/tests/files/file_registrations.txt");
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            expected.push_back(line);
    std::vector<std::string> got;
    for (const host_registration& r : host_registrations()) {
        if (r.module != "file")
            continue;
        std::string line = format_registration(r);
        // Everything before the first tab is cut. When placement is not -1, the last tab-separated
        // field is cut too, so the expectation file holds neither.
        line = line.substr(line.find('\t') + 1); // the module
        if (r.placement != -1)
            line = line.substr(0, line.rfind('\t'));
        got.push_back(line);
    }
    EXPECT_EQ(got, expected);
}

TEST_F(OpenFiles, HandlesAreOddAndFreedSlotsComeBack)
{
    make("a.txt", "a");
    // Handles are odd numbers, and the slot freed by closing 1 is handed out again first.
    EXPECT_EQ(host_call("fopen", {"a.txt", "r"}), 1);
    EXPECT_EQ(host_call("fopen", {"a.txt", "r"}), 3);
    EXPECT_EQ(host_call("fclose", {1}), 1);
    EXPECT_EQ(host_call("fopen", {"a.txt", "r"}), 1);
    // With two files open, flush returns 2.
    EXPECT_EQ(host_call("flush"), 2);
    // A missing file returns 0 and logs no error.
    EXPECT_EQ(host_call("fopen", {"missing.txt", "r"}), 0);
    EXPECT_EQ(take_errors(), "");
    // fclose(0) closes both open files and returns 2, after which flush finds none.
    EXPECT_EQ(host_call("fclose", {0}), 2);
    EXPECT_EQ(host_call("flush"), 0);
}

TEST_F(OpenFiles, ModesAndTypes)
{
    struct Case {
        const char* mode;
        const char* type; // null: the two-argument form
        int32_t result;
        const char* errors;
        const char* after; // a.txt afterwards
    };
    // "w" empties the file, while "r" and "a+" leave "abc". In the errors, position 2 marks a bad
    // mode and position 3 a bad type.
    const Case cases[] = {
        // clang-format off
        {"r", nullptr, 1, "", "abc"},
        {"rw", nullptr, 1, "", "abc"},   // only the first character and a second '+' count
        {"w", "t", 1, "", ""},
        {"a+", "b", 1, "", "abc"},
        {"+r", nullptr, 0, "", "abc"},   // no known first character: nothing opens
        {"", nullptr, 0, "", "abc"},
        {"rb", nullptr, MIN_INT, "166 FOPEN 2 rb", "abc"},
        {"r", "x", MIN_INT, "166 FOPEN 3 x", "abc"},
        {"r", "", MIN_INT, "166 FOPEN 3 ", "abc"},
        // clang-format on
    };
    for (const Case& c : cases) {
        // a.txt is rewritten each pass so every case starts from "abc".
        make("a.txt", "abc");
        int32_t handle = c.type ? host_call("fopen", {"a.txt", c.mode, c.type}) : host_call("fopen", {"a.txt", c.mode});
        EXPECT_EQ(handle, c.result) << c.mode;
        EXPECT_EQ(take_errors(), c.errors) << c.mode;
        // Only positive handles were opened, so MIN_INT and 0 are never passed to fclose.
        if (handle > 0)
            host_call("fclose", {handle});
        EXPECT_EQ(bytes_of("a.txt"), c.after) << c.mode;
    }
}

TEST_F(OpenFiles, TheTableHolds256Files)
{
    make("a.txt", "a");
    for (int32_t k = 0; k < 256; ++k)
        ASSERT_EQ(host_call("fopen", {"a.txt", "r"}), 2 * k + 1);
    EXPECT_EQ(host_call("fopen", {"a.txt", "r"}), MIN_INT);
    EXPECT_EQ(take_errors(), "169 FOPEN 0 0");
    EXPECT_EQ(host_call("fclose", {511}), 1);
    // Closing 511 frees the only slot, so the next open gets 511. fclose(0) then closes all 256.
    EXPECT_EQ(host_call("fopen", {"a.txt", "r"}), 511);
    EXPECT_EQ(host_call("fclose", {0}), 256);
}

TEST_F(OpenFiles, BadHandlesAreReportedByEveryFunction)
{
    make("a.txt", "a");
    int32_t open = host_call("fopen", {"a.txt", "r"});
    host_call("fclose", {open});
    int32_t text = host_new_string("", 16);
    // 513 lies past the last handle, 2 is even, -1 is negative, and the last is already closed.
    // Every function returns MIN_INT and logs error 170 with the handle as the value at the
    // handle's argument position. filelength reports itself as FLENGTH.
    for (int32_t bad : {513, 2, -1, open}) {
        const std::string v = std::to_string(bad);
        EXPECT_EQ(host_call("fgetc", {bad}), MIN_INT);
        EXPECT_EQ(host_call("ftell", {bad}), MIN_INT);
        EXPECT_EQ(host_call("feof", {bad}), MIN_INT);
        EXPECT_EQ(host_call("flength", {bad}), MIN_INT);
        EXPECT_EQ(host_call("filelength", {bad}), MIN_INT);
        EXPECT_EQ(host_call("fclose", {bad}), MIN_INT);
        EXPECT_EQ(host_call("fseek", {bad, 0, 0}), MIN_INT);
        EXPECT_EQ(host_call("fwrite", {text, 1, bad}), MIN_INT);
        EXPECT_EQ(host_call("fread", {text, 1, bad}), MIN_INT);
        EXPECT_EQ(host_call("fgets", {text, bad}), MIN_INT);
        EXPECT_EQ(host_call("fputc", {65, bad}), MIN_INT);
        EXPECT_EQ(host_call("fputs", {text, bad}), MIN_INT);
        EXPECT_EQ(take_errors(), "170 FGETC 1 " + v + "; 170 FTELL 1 " + v + "; 170 FEOF 1 " + v + "; 170 FLENGTH 1 " +
                                     v + "; 170 FLENGTH 1 " + v + "; 170 FCLOSE 1 " + v + "; 170 FSEEK 1 " + v +
                                     "; 170 FWRITE 3 " + v + "; 170 FREAD 3 " + v + "; 170 FGETS 2 " + v +
                                     "; 170 FPUTC 2 " + v + "; 170 FPUTS 2 " + v);
    }
}

TEST_F(OpenFiles, ReadingInUnits)
{
    make("ten.bin", "0123456789");
    make("eight.bin", "01234567");
    int32_t buf = host_alloc(4);
    // Unit 4, count 3 from 10 bytes: the last unit is read in part and
    // completed with zeros.
    memset(host_mem(buf), 0x55, 16);
    // 10 bytes fill two 4-byte units and 2 bytes of the third, which is padded with 2 zeros, so
    // bytes 13–16 keep 0x55. At the end, feof returns 16.
    int32_t h = host_call("fopen", {"ten.bin", "r"});
    EXPECT_EQ(host_call("fread", {buf, 3, h}), 1);
    EXPECT_EQ(memory_bytes(buf, 16), std::string("0123456789\0\0", 12) + "\x55\x55\x55\x55");
    EXPECT_EQ(host_call("feof", {h}), 16);
    host_call("fclose", {h});
    // From 8 bytes the third unit is missing altogether.
    h = host_call("fopen", {"eight.bin", "r"});
    // The 8 bytes fill two units and the third gets nothing, so the call returns 0 with error 127.
    // The two complete units are still stored.
    EXPECT_EQ(host_call("fread", {buf, 3, h}), 0);
    EXPECT_EQ(take_errors(), "127 FREAD 3 " + std::to_string(h));
    EXPECT_EQ(memory_bytes(buf, 8), "01234567");
    // Unit 1 counts bytes; a unit_size of 3 set this frame holds until the
    // next frame hook.
    EXPECT_EQ(host_call("fseek", {h, 0, 0}), 1);
    use_unit(1);
    EXPECT_EQ(host_call("fread", {buf, 5, h}), 1);
    EXPECT_EQ(host_call("ftell", {h}), 5);
    // The new unit applies at once. Position 5 in units of 3 rounds up to 2, and the 8-byte length
    // rounds up to 3. After the frame, unit_size reads 4 again and 5 bytes still round up to 2.
    set_global("unit_size", 3);
    EXPECT_EQ(host_call("ftell", {h}), 2);
    EXPECT_EQ(host_call("flength", {h}), 3);
    host_run_frames(1);
    EXPECT_EQ(global("unit_size"), 4);
    EXPECT_EQ(host_call("ftell", {h}), 2);
    EXPECT_EQ(host_call("fclose", {h}), 1);
}

TEST_F(OpenFiles, WritingUnitsTellAndLength)
{
    int32_t buf = host_alloc(2);
    memcpy(host_mem(buf), "ABCDEFGH", 8);
    int32_t h = host_call("fopen", {"out.bin", "w"});
    use_unit(1);
    // At unit 1, five bytes "ABCDE" are written.
    EXPECT_EQ(host_call("fwrite", {buf, 5, h}), 1);
    use_unit(4);
    // Back at unit 4, position 5 rounds up to 2. fseek to unit 1 moves to byte 4, and the 5-byte
    // length reads 2.
    EXPECT_EQ(host_call("ftell", {h}), 2);
    EXPECT_EQ(host_call("fseek", {h, 1, 0}), 1);
    EXPECT_EQ(host_call("flength", {h}), 2);
    use_unit(1);
    EXPECT_EQ(host_call("ftell", {h}), 4); // flength left the position alone
    // An origin of 3 is refused with 0. A count of 0 writes nothing and returns 1, so the file
    // stays "ABCDE".
    EXPECT_EQ(host_call("fseek", {h, 0, 3}), 0);
    EXPECT_EQ(host_call("fwrite", {buf, 0, h}), 1);
    host_call("fclose", {h});
    EXPECT_EQ(bytes_of("out.bin"), "ABCDE");
    // A read-only stream refuses to write.
    h = host_call("fopen", {"out.bin", "r"});
    // fwrite on a stream opened with "r" returns 0 and logs error 124 at position 3.
    EXPECT_EQ(host_call("fwrite", {buf, 2, h}), 0);
    EXPECT_EQ(take_errors(), "124 FWRITE 3 " + std::to_string(h));
}

TEST_F(OpenFiles, RangesMustLieInOneRegion)
{
    make("big.bin", std::string(64, 'x'));
    int32_t h = host_call("fopen", {"big.bin", "r+"});
    // data_size is the last int offset a one-int transfer may use, as the final read shows.
    int32_t last = host_ctx()->data_size;
    struct Case {
        int32_t offset, count;
    };
    const Case cases[] = {
        // clang-format off
        {last, 2},          // runs past the end of data memory
        {last + 1, 1},      // starts past it
        {0, 1},             // offset 0
        {300, -1},          // a negative count
        {300, INT32_MIN},   // a count whose byte size wraps in 32 bits
        {-5, 1},
        // clang-format on
    };
    // Both calls reject every range with MIN_INT, fread with error 125 and fwrite with 122, at
    // position 1 with the offset as value. INT32_MIN times 4 wraps to 0 in 32 bits and is still
    // refused.
    for (const Case& c : cases) {
        std::string v = std::to_string(c.offset);
        EXPECT_EQ(host_call("fread", {c.offset, c.count, h}), MIN_INT) << c.offset << " " << c.count;
        EXPECT_EQ(host_call("fwrite", {c.offset, c.count, h}), MIN_INT) << c.offset << " " << c.count;
        EXPECT_EQ(take_errors(), "125 FREAD 1 " + v + "; 122 FWRITE 1 " + v);
    }
    EXPECT_EQ(host_call("fread", {last, 1, h}), 1);
    // The one-int read stores four 'x' bytes, giving 0x78787878.
    EXPECT_EQ(*host_mem(last), 0x78787878);
}

TEST_F(OpenFiles, CharactersAndLines)
{
    make("lines.txt", std::string("one\r\ntwo\n\0z", 11));
    // With type "b", fgets keeps the '\r' of "\r\n" but drops the '\n', and returns the string's
    // own offset.
    int32_t h = host_call("fopen", {"lines.txt", "r", "b"});
    int32_t line = host_new_string("", 64);
    EXPECT_EQ(host_call("fgets", {line, h}), line);
    EXPECT_EQ(std::string(host_text(line)), "one\r");
    EXPECT_EQ(host_call("fgets", {line, h}), line);
    EXPECT_EQ(std::string(host_text(line)), "two");
    // fgetc returns 0 both for a zero byte and at the end, so only feof tells them apart: 0 before
    // the end, 16 after it.
    EXPECT_EQ(host_call("fgetc", {h}), 0); // a zero byte
    EXPECT_EQ(host_call("feof", {h}), 0);
    EXPECT_EQ(host_call("fgetc", {h}), 'z');
    EXPECT_EQ(host_call("fgetc", {h}), 0); // the end
    EXPECT_EQ(host_call("feof", {h}), 16);
    // fgets at the end returns 0 and logs error 127 at position 2.
    EXPECT_EQ(host_call("fgets", {line, h}), 0);
    EXPECT_EQ(take_errors(), "127 FGETS 2 " + std::to_string(h));
    host_call("fclose", {h});

    // A string variable reads no more than its capacity.
    make("long.txt", std::string(40, 'q') + "\n");
    h = host_call("fopen", {"long.txt", "r"});
    int32_t small = host_new_string("", 8);
    // A capacity of 8 takes 7 characters of the 40-character line.
    EXPECT_EQ(host_call("fgets", {small, h}), small);
    EXPECT_EQ(std::string(host_text(small)), std::string(7, 'q'));
    // Offset 0 as the string returns MIN_INT with error 164 at position 1.
    EXPECT_EQ(host_call("fgets", {0, h}), MIN_INT);
    EXPECT_EQ(take_errors(), "164 FGETS 1 0");
    host_call("fclose", {h});

    h = host_call("fopen", {"w.txt", "w"});
    // fputs appends '\n' after the text and returns 0, so "" writes a lone newline. fputc keeps
    // only the low byte, so 0x141 writes and returns 0x41.
    EXPECT_EQ(host_call("fputs", {"hello", h}), 0);
    EXPECT_EQ(host_call("fputc", {0, h}), 0);
    EXPECT_EQ(host_call("fputc", {0x141, h}), 0x41);
    EXPECT_EQ(host_call("fputs", {"", h}), 0);
    host_call("fclose", {h});
    EXPECT_EQ(bytes_of("w.txt"), std::string("hello\n\0A\n", 9));
}

} // namespace
