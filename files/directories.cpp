// Disks, drives, folders, removal by mask, file_exists and get_dirinfo. On
// Linux there is one file tree, reached as drive C (3); a path with any drive
// letter names it, as the shared file layer maps every drive to the root.
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "file_layer.h"
#include "files_state.h"
#include "script_memory.h"
#include "wildcard.h"

namespace {

constexpr int32_t DIRINFO_NAMES = 1025;
constexpr size_t LONGEST_LISTED_NAME = 255;
constexpr int32_t VOLUME_ATTRIBUTE = 8;

// A path argument: null for a value 0..255, an offset outside script memory
// or an empty text.
const char* path_argument(host_context* hc, int32_t value)
{
    if ((uint32_t)value < 256u)
        return nullptr;
    const char* text = script_text(hc, value);
    return text != nullptr && text[0] != '\0' ? text : nullptr;
}

// The host path of a script path, or false when it is too long.
bool host_path(const char* path, char out[FILE_PATH_MAX])
{
    return resolve_path(path, out, FILE_PATH_MAX) != 0;
}

// Free (all free blocks, not only the caller's) or total size of a drive in
// KB, kept below 2^31 so a large disk never reads as negative; -1 when the
// drive is not there or the question fails.
void push_disk_figure(host_context* hc, bool free_space)
{
    int32_t drive = script_pop(hc);
    if (drive < 1) {
        script_push(hc, MIN_INT);
        return;
    }
    struct statvfs fs;
    if (drive != ONLY_DRIVE || statvfs("/", &fs) != 0) {
        script_push(hc, -1);
        return;
    }
    uint64_t blocks = free_space ? (uint64_t)fs.f_bfree : (uint64_t)fs.f_blocks;
    uint64_t kb = blocks * (uint64_t)fs.f_frsize / 1024u;
    script_push(hc, kb > (uint64_t)INT32_MAX ? INT32_MAX : (int32_t)kb);
}

bool is_directory(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

void script_disk_free(host_context* hc)
{
    push_disk_figure(hc, true);
}

void script_disk_size(host_context* hc)
{
    push_disk_figure(hc, false);
}

void script_get_dirinfo(host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    if (args[1] == VOLUME_ATTRIBUTE) {
        script_push(hc, 0);
        return;
    }
    int32_t* names = script_ints(hc, file_state.dirinfo_name_offset, DIRINFO_NAMES);
    if (names != nullptr)
        memset(names, 0, sizeof(int32_t) * DIRINFO_NAMES);
    file_state.dirinfo_count = 0;

    match_list matches;
    find_matches(script_text(hc, args[0]), &matches);
    int32_t count = 0;
    for (const std::string& name : matches.names) {
        if (count == DIRINFO_NAMES)
            break;
        int32_t offset = 0;
        char* slot = directory_name_slot(hc, count, &offset);
        if (slot != nullptr && name.size() <= LONGEST_LISTED_NAME) {
            memcpy(slot, name.c_str(), name.size() + 1);
            if (names != nullptr)
                names[count] = offset;
        }
        ++count;
    }
    int32_t* files = script_ints(hc, file_state.dirinfo_files_offset, 1);
    if (files != nullptr)
        *files = count;
    file_state.dirinfo_count = count;
    script_push(hc, count);
}

void script_setdrive(host_context* hc)
{
    int32_t drive = script_pop(hc);
    if (drive < 1) {
        script_push(hc, MIN_INT);
        return;
    }
    if (drive == file_state.current_drive) {
        script_push(hc, 0);
        return;
    }
    // Coming back to the starting drive restores the starting folder; no
    // other drive exists here.
    bool changed = drive == file_state.start_drive && chdir(file_state.start_directory) == 0;
    if (changed)
        file_state.current_drive = drive;
    script_push(hc, changed ? 1 : 0);
}

void script_getdrive(host_context* hc)
{
    script_push(hc, file_state.current_drive);
}

void script_mkdir(host_context* hc)
{
    int32_t value = script_pop(hc);
    const char* text = path_argument(hc, value);
    if (text == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    // The script's own string loses its trailing separator.
    char* path = (char*)text;
    size_t len = strlen(path);
    if (path[len - 1] == '\\' || path[len - 1] == '/')
        path[len - 1] = '\0';
    char host[FILE_PATH_MAX];
    script_push(hc, path[0] != '\0' && host_path(path, host) && mkdir(host, 0777) == 0 ? 1 : 0);
}

void script_chdir(host_context* hc)
{
    int32_t value = script_pop(hc);
    const char* path = path_argument(hc, value);
    if (path == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    char host[FILE_PATH_MAX];
    if (!host_path(path, host) || chdir(host) != 0) {
        script_push(hc, 0);
        return;
    }
    if (path[1] == ':')
        file_state.current_drive = ONLY_DRIVE;
    script_push(hc, 1);
}

void script_rmdir(host_context* hc)
{
    int32_t value = script_pop(hc);
    const char* path = path_argument(hc, value);
    if (path == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    char host[FILE_PATH_MAX];
    script_push(hc, host_path(path, host) && rmdir(host) == 0 ? 1 : 0);
}

void script_remove(host_context* hc)
{
    int32_t value = script_pop(hc);
    const char* mask = path_argument(hc, value);
    if (mask == nullptr) {
        script_push(hc, MIN_INT);
        return;
    }
    match_list matches;
    if (!find_matches(mask, &matches) || matches.names.empty()) {
        script_push(hc, 0);
        return;
    }
    // A folder found first is removed alone; files go one by one, and the
    // last removal gives the result (unlink never takes a folder).
    std::string first = matches.folder + matches.names[0];
    if (is_directory(first)) {
        script_push(hc, rmdir(first.c_str()) == 0 ? 1 : 0);
        return;
    }
    int32_t result = 0;
    for (const std::string& name : matches.names)
        result = unlink((matches.folder + name).c_str()) == 0 ? 1 : 0;
    script_push(hc, result);
}

void script_file_exists(host_context* hc)
{
    int32_t value = script_pop(hc);
    FILE* f = open_file(script_text(hc, value), 1, 1);
    if (f != nullptr)
        close_file(f);
    script_push(hc, f != nullptr ? 1 : 0);
}
