// The file module's state and its handlers, shared by its source files.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "trv/host.h"
#include "trv/script_stack.h"

constexpr int32_t FILE_HANDLE_SLOTS = 256;
constexpr int32_t FILEINFO_MEMBERS = 13;
// The current directory kept at start; Linux paths may be long.
constexpr int32_t START_DIRECTORY_BYTES = 4096;
// Linux has one file tree, reached as drive C.
constexpr int32_t ONLY_DRIVE = 3;

// fileinfo members, in registration order.
enum fileinfo_member {
    INFO_FULLPATH,
    INFO_DRIVE,
    INFO_DIR,
    INFO_NAME,
    INFO_EXT,
    INFO_SIZE,
    INFO_DAY,
    INFO_MONTH,
    INFO_YEAR,
    INFO_HOUR,
    INFO_MIN,
    INFO_SEC,
    INFO_ATTRIB
};

struct file_module_state {
    host_context* hc;
    FILE* streams[FILE_HANDLE_SLOTS]; // null = free; handle 2s + 1
    int32_t open_count;
    int32_t transfer_unit;    // bytes per unit of the transfer functions
    int32_t unit_size_offset; // data offsets of the script variables, 0 if unknown
    int32_t dirinfo_files_offset;
    int32_t dirinfo_name_offset;
    int32_t fileinfo_offsets[FILEINFO_MEMBERS];
    int32_t dirinfo_count; // names of the last listing
    int32_t start_drive;
    int32_t current_drive;
    char start_directory[START_DIRECTORY_BYTES];
};

extern file_module_state file_state;

// unit_size below 1 becomes 1; transfer_unit := unit_size.
void refresh_transfer_unit();
// Closes every open stream; the number closed, 0 when a close failed.
int32_t close_all_files();

// The text of a NUL-terminated script string at offset (no character-code
// form); null when it does not lie in script memory.
const char* script_text(host_context* hc, int32_t offset);

// Handlers, one per script function.
void script_fopen(host_context* hc);
void script_fwrite(host_context* hc);
void script_fread(host_context* hc);
void script_fgetc(host_context* hc);
void script_fgets(host_context* hc);
void script_fputc(host_context* hc);
void script_fputs(host_context* hc);
void script_ftell(host_context* hc);
void script_fseek(host_context* hc);
void script_flush(host_context* hc);
void script_flength(host_context* hc);
void script_feof(host_context* hc);
void script_fclose(host_context* hc);
void script_save(host_context* hc);
void script_load(host_context* hc);
void script_disk_free(host_context* hc);
void script_disk_size(host_context* hc);
void script_get_dirinfo(host_context* hc);
void script_get_fileinfo(host_context* hc);
void script_setdrive(host_context* hc);
void script_getdrive(host_context* hc);
void script_mkdir(host_context* hc);
void script_chdir(host_context* hc);
void script_rmdir(host_context* hc);
void script_remove(host_context* hc);
void script_file_exists(host_context* hc);
void script_encode_file(host_context* hc);
void script_decode_file(host_context* hc);
void script_compress_file(host_context* hc);
void script_uncompress_file(host_context* hc);
