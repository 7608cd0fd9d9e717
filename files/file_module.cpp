// The file module's entry: its constants, the unit_size, dirinfo and
// fileinfo variables, 32 function registrations over 31 names, and the init,
// frame and exit hooks that keep the open-file table and the transfer unit.
#include <string.h>
#include <unistd.h>

#include <initializer_list>

#include "files_state.h"
#include "script_memory.h"
#include "trv/registration_tables.h"

// The module's one state instance, shared through files_state.h by all the module's source files:
// file_init fills it, file_frame and the handlers read and update it.
file_module_state file_state;

namespace {

// The attribute constants carry the same bit values that get_fileinfo sets in fileinfo.attrib, and
// seek_set, seek_cur and seek_end are the origin numbers that fseek passes on.
const named_value file_constants[] = {
    {"seek_set", 0}, {"seek_cur", 1}, {"seek_end", 2}, {"byte_unit", 1}, {"int_unit", 4},
    {"all_file", 0}, {"_normal", 0},  {"_rdonly", 1},  {"_hidden", 2},   {"_system", 4},
    {"_volid", 8},   {"_subdir", 16}, {"_arch", 32},
};

// fopen is listed twice, for two and three arguments, both reaching script_fopen, which tells them
// apart by hc->arg_count; filelength and flength share script_flength. That is how 32 rows cover
// 31 names.
const function_registration file_functions[] = {
    {"save", "000", 3, 1, script_save},
    {"load", "00", 2, 1, script_load},
    {"fopen", "00", 2, 1, script_fopen},
    {"fopen", "000", 3, 1, script_fopen},
    {"fwrite", "000", 3, 1, script_fwrite},
    {"fread", "000", 3, 1, script_fread},
    {"fgetc", "0", 1, 1, script_fgetc},
    {"fgets", "00", 2, 1, script_fgets},
    {"fputc", "00", 2, 1, script_fputc},
    {"fputs", "00", 2, 1, script_fputs},
    {"ftell", "0", 1, 1, script_ftell},
    {"fseek", "000", 3, 1, script_fseek},
    {"flush", "", 0, 0, script_flush},
    {"filelength", "0", 1, 0, script_flength},
    {"flength", "0", 1, 0, script_flength},
    {"feof", "0", 1, 0, script_feof},
    {"fclose", "0", 1, 0, script_fclose},
    {"disk_free", "0", 1, 0, script_disk_free},
    {"disk_size", "0", 1, 0, script_disk_size},
    {"get_dirinfo", "00", 2, 0, script_get_dirinfo},
    {"get_fileinfo", "0", 1, 0, script_get_fileinfo},
    {"setdrive", "0", 1, 0, script_setdrive},
    {"getdrive", "", 0, 0, script_getdrive},
    {"mkdir", "0", 1, 0, script_mkdir},
    {"chdir", "0", 1, 0, script_chdir},
    {"rmdir", "0", 1, 0, script_rmdir},
    {"remove", "0", 1, 1, script_remove},
    {"file_exists", "0", 1, 0, script_file_exists},
    {"encode_file", "00", 2, 1, script_encode_file},
    {"decode_file", "00", 2, 1, script_decode_file},
    {"compress_file", "0", 1, 1, script_compress_file},
    {"uncompress_file", "0", 1, 1, script_uncompress_file},
};

// file_init stores each offset at the same index in fileinfo_offsets, which is read by
// fileinfo_member, so this order must match that enum and the member order in MainLibraryExports.
const char* const fileinfo_names[FILEINFO_MEMBERS] = {
    // clang-format off
    "fileinfo.fullpath", "fileinfo.drive", "fileinfo.dir",   "fileinfo.name", "fileinfo.ext",
    "fileinfo.size",     "fileinfo.day",   "fileinfo.month", "fileinfo.year", "fileinfo.hour",
    "fileinfo.min",      "fileinfo.sec",   "fileinfo.attrib",
    // clang-format on
};

// A global's data offset; 0 when the host does not know it.
int32_t resolve_global(host_context* hc, const char* name)
{
    // Any result that is not positive becomes 0, so callers test for 0 alone.
    int32_t offset = hc->find_variable(VARIABLE_GLOBAL, name);
    return offset > 0 ? offset : 0;
}

// Stores hc first, because file_frame and refresh_transfer_unit take no context and read it from
// file_state.hc.
void file_init(host_context* hc)
{
    file_state.hc = hc;
    file_state.open_count = 0;
    // Starts at 4, the same value that unit_size is registered with.
    file_state.transfer_unit = 4;
    file_state.unit_size_offset = resolve_global(hc, "unit_size");
    file_state.dirinfo_files_offset = resolve_global(hc, "dirinfo.files");
    file_state.dirinfo_name_offset = resolve_global(hc, "dirinfo.name");
    for (int32_t k = 0; k < FILEINFO_MEMBERS; ++k)
        file_state.fileinfo_offsets[k] = resolve_global(hc, fileinfo_names[k]);
    file_state.dirinfo_count = 0;
    // Every slot starts free, which keeps open_count at 0 equal to the number of streams held.
    memset(file_state.streams, 0, sizeof file_state.streams);
    file_state.start_drive = ONLY_DRIVE;
    file_state.current_drive = ONLY_DRIVE;
    // When getcwd fails, start_directory holds an empty string.
    if (getcwd(file_state.start_directory, sizeof file_state.start_directory) == nullptr)
        file_state.start_directory[0] = '\0';
}

// Returns at once until file_init has stored a context.
void file_frame()
{
    host_context* hc = file_state.hc;
    if (hc == nullptr)
        return;
    int32_t* unit = script_ints(hc, file_state.unit_size_offset, 1);
    if (unit != nullptr) {
        *unit = *unit <= 1 ? 1 : 4;
        file_state.transfer_unit = *unit;
    }
    int32_t* files = script_ints(hc, file_state.dirinfo_files_offset, 1);
    if (files != nullptr)
        *files = file_state.dirinfo_count;
}

void file_exit()
{
    // Skipped when open_count shows no open streams.
    if (file_state.open_count > 0)
        close_all_files();
}

} // namespace

// Unlike file_frame, this only raises values below 1, so a unit_size of 2 set between frames gives
// 2-byte units until the next frame changes it to 4.
void refresh_transfer_unit()
{
    int32_t* unit = script_ints(file_state.hc, file_state.unit_size_offset, 1);
    if (unit == nullptr)
        return;
    if (*unit < 1)
        *unit = 1;
    file_state.transfer_unit = *unit;
}

int32_t close_all_files()
{
    int32_t closed = 0;
    bool failed = false;
    for (int32_t s = 0; s < FILE_HANDLE_SLOTS; ++s) {
        if (file_state.streams[s] == nullptr)
            continue;
        // A slot is cleared and counted even when its fclose fails, so the table always ends
        // empty; three streams closed without error return 3.
        if (fclose(file_state.streams[s]) != 0)
            failed = true;
        file_state.streams[s] = nullptr;
        ++closed;
    }
    file_state.open_count = 0;
    return failed ? 0 : closed;
}

const char* script_text(host_context* hc, int32_t offset)
{
    char unused[2];
    return script_string(hc, offset, 0, unused);
}

// Registers the constants, the unit_size global, the dirinfo and fileinfo structures, the
// functions and then the hooks; it returns 1.
TRV_EXPORT int32_t MainLibraryExports(const registration_row* row)
{
    register_constants(row, file_constants, TRV_COUNT_OF(file_constants));
    row->global("unit_size", 4);
    row->begin_global_struct("dirinfo", 0);
    row->int_member("files", 0);
    row->array_member("name", 1024);
    row->end_struct();
    row->begin_global_struct("fileinfo", 0);
    // get_fileinfo checks each text against the capacity of its member and fails before writing
    // any of them.
    row->string_member("fullpath", 767);
    row->int_member("drive", 0);
    row->string_member("dir", 255);
    row->string_member("name", 255);
    row->string_member("ext", 255);
    // These eight follow ext, in the order INFO_SIZE to INFO_ATTRIB.
    for (const char* member : {"size", "day", "month", "year", "hour", "min", "sec", "attrib"})
        row->int_member(member, 0);
    row->end_struct();
    register_functions(row, file_functions, TRV_COUNT_OF(file_functions));
    // Only init gets the context; frame and exit use the one it stored.
    row->context_hook(HOOK_INIT, file_init);
    row->hook(HOOK_FRAME, file_frame);
    row->hook(HOOK_EXIT, file_exit);
    return 1;
}
