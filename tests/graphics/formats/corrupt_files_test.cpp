// The corrupt-file table: every broken or missing file fails with its error,
// leaves no graphic behind and adds no collection.
#include "files_host.h"

namespace {

// Takes FilesHost as it is, with its folder of generated fixture files and its error and graphic
// helpers.
class CorruptFiles : public FilesHost {};

TEST_F(CorruptFiles, EachFailsWithItsError)
{
    // Each row gives the loading function, a fixture file name and the error code that the load
    // must log.
    const struct {
        const char* function;
        const char* file;
        int32_t error;
    } table[] = {
        // clang-format off
        {"load_fpg", "missing.fpg", 105},
        {"load_fpg", "bad_fpg_short_header.fpg", 106},
        {"load_fpg", "bad_fpg_byte6.fpg", 106},
        {"load_fpg", "bad_fpg_variant.fpg", 106},
        {"load_fpg", "bad_fpg_no_palette.fpg", 106},
        {"load_fpg", "bad_fpg_no_ranges.fpg", 106},
        {"load_fpg", "bad_fpg_short_fields.fpg", 106},
        {"load_fpg", "bad_fpg_zero_width.fpg", 100},
        {"load_fpg", "bad_fpg_wide.fpg", 100},
        {"load_fpg", "bad_fpg_negative.fpg", 100},
        {"load_fpg", "fpg32.fpg", 106},              // deeper than the screen
        {"load_map", "missing.map", 143},
        {"load_map", "bad_map_short_header.map", 144},
        {"load_map", "bad_map_magic.map", 144},
        {"load_map", "bad_map_variant.map", 144},
        {"load_map", "bad_map_short_description.map", 144},
        {"load_map", "bad_map_no_palette.map", 144},
        {"load_map", "bad_map_no_flags.map", 144},
        {"load_map", "bad_map_short_points.map", 144},
        {"load_map", "bad_map_short_pixels.map", 144},
        {"load_map", "bad_map_zero_width.map", 100},
        {"load_map", "bad_map_tall.map", 100},
        {"load_map", "bad_map_deep.map", 144},
        {"load_pcx", "missing.pcx", 143},
        {"load_pcx", "bad_pcx_short.pcx", 144},
        {"load_pcx", "bad_pcx_encoding.pcx", 144},
        {"load_pcx", "bad_pcx_bits.pcx", 144},
        {"load_pcx", "bad_pcx_planes.pcx", 144},
        {"load_pcx", "bad_pcx_x_range.pcx", 144},
        {"load_pcx", "bad_pcx_narrow_lines.pcx", 144},
        {"load_pcx", "bad_pcx_no_palette.pcx", 144},
        {"load_pcx", "bad_pcx_huge.pcx", 144},       // 1 GiB of pixels cannot come from 16 bytes
        {"load_pcx", "bad_pcx_wide.pcx", 100},
        {"load_pal", "missing.pal", 102},
        {"load_pal", "bad_pal_short.pal", 103},
        {"load_pal", "bad_pal_magic.pal", 103},
        {"load_pal", "bad_pal_fpg16.fpg", 103},
        {"load_pal", "bad_pal_map_short.map", 103},
        {"load_pal", "bad_pal_pcx_tiny.pcx", 103},
        // clang-format on
    };
    // Counts taken before the loop. Every row compares against them, so any graphic or map left
    // behind by a failure shows up at that file.
    int32_t graphics = live_graphics();
    int32_t maps = device()->get_fpg(0)->map_count;
    for (const auto& row : table) {
        // Every broken or missing file makes the call return MIN_INT.
        EXPECT_EQ(host_call(row.function, {path(row.file)}), MIN_INT) << row.file;
        // The expected error text takes the function name in upper case, position 1 for the file
        // argument, and the file's bare name, which take_errors strips of its folder.
        std::string upper(row.function);
        for (char& c : upper)
            c = (char)toupper(c);
        EXPECT_EQ(take_errors(), std::to_string(row.error) + " " + upper + " 1 " + row.file);
        EXPECT_EQ(live_graphics(), graphics) << row.file;
        EXPECT_EQ(device()->get_fpg(0)->map_count, maps) << row.file;
        // After each failure, collection 0 must still not be in use.
        EXPECT_EQ(host_call("fpg_exists", {0}), 0) << row.file;
    }
}

} // namespace
