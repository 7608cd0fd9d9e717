// get_fileinfo: the first entry that matches a path, described in the
// fileinfo structure. On Linux the drive is always C (3), the folder keeps
// its '/' separators, and the attribute bits are read from the entry's mode.
#include <string.h>
#include <sys/stat.h>
#include <time.h>

#include <string>

#include "file_layer.h"
#include "files_state.h"
#include "script_memory.h"
#include "wildcard.h"

namespace {

constexpr int32_t ATTRIB_READ_ONLY = 1;
constexpr int32_t ATTRIB_HIDDEN = 2;
constexpr int32_t ATTRIB_DIRECTORY = 16;
constexpr int32_t ATTRIB_ARCHIVE = 32;

int32_t attributes_of(const std::string& name, const struct stat& st)
{
    int32_t bits = 0;
    if (S_ISDIR(st.st_mode))
        bits |= ATTRIB_DIRECTORY;
    if (S_ISREG(st.st_mode))
        bits |= ATTRIB_ARCHIVE;
    if ((st.st_mode & S_IWUSR) == 0)
        bits |= ATTRIB_READ_ONLY;
    if (name[0] == '.' && name != "." && name != "..")
        bits |= ATTRIB_HIDDEN;
    return bits;
}

// The string member's text and room, or null when the member is unknown.
char* member_text(host_context* hc, fileinfo_member m, uint32_t* capacity)
{
    struct string_variable var;
    if (script_string_variable(hc, file_state.fileinfo_offsets[m], &var) != 0)
        return nullptr;
    *capacity = var.capacity;
    return var.text;
}

bool fits_member(host_context* hc, fileinfo_member m, const std::string& text)
{
    uint32_t capacity = 0;
    return member_text(hc, m, &capacity) != nullptr && text.size() < capacity;
}

void set_text(host_context* hc, fileinfo_member m, const std::string& text)
{
    uint32_t capacity = 0;
    char* dst = member_text(hc, m, &capacity);
    memcpy(dst, text.c_str(), text.size() + 1);
}

void set_int(host_context* hc, fileinfo_member m, int32_t value)
{
    int32_t* cell = script_ints(hc, file_state.fileinfo_offsets[m], 1);
    if (cell != nullptr)
        *cell = value;
}

} // namespace

void script_get_fileinfo(host_context* hc)
{
    int32_t value = script_pop(hc);
    match_list matches;
    if (!find_matches(script_text(hc, value), &matches) || matches.names.empty()) {
        script_push(hc, 0);
        return;
    }
    // The entry found, named as it is on disk.
    const std::string& entry = matches.names[0];
    std::string host = matches.folder + entry;
    char full[ABSOLUTE_PATH_BYTES];
    struct stat st;
    if (!absolute_path(host.c_str(), full, sizeof full) || stat(host.c_str(), &st) != 0) {
        script_push(hc, 0);
        return;
    }
    std::string fullpath = full;
    size_t slash = fullpath.find_last_of('/');
    std::string dir = fullpath.substr(0, slash + 1);
    std::string file = fullpath.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    std::string name = dot == std::string::npos ? file : file.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : file.substr(dot);

    // A text that does not fit its member fails the call before anything
    // is written, rather than being cut.
    if (!fits_member(hc, INFO_FULLPATH, fullpath) || !fits_member(hc, INFO_DIR, dir) ||
        !fits_member(hc, INFO_NAME, name) || !fits_member(hc, INFO_EXT, ext)) {
        script_push(hc, 0);
        return;
    }
    struct tm local;
    time_t written = st.st_mtime;
    if (localtime_r(&written, &local) == nullptr)
        memset(&local, 0, sizeof local);
    int32_t unit = file_state.transfer_unit;
    int64_t units = ((int64_t)st.st_size + unit - 1) / unit;

    set_text(hc, INFO_FULLPATH, fullpath);
    set_int(hc, INFO_DRIVE, ONLY_DRIVE);
    set_text(hc, INFO_DIR, dir);
    set_text(hc, INFO_NAME, name);
    set_text(hc, INFO_EXT, ext);
    set_int(hc, INFO_SIZE, units > INT32_MAX ? INT32_MAX : (int32_t)units);
    set_int(hc, INFO_DAY, local.tm_mday);
    set_int(hc, INFO_MONTH, local.tm_mon + 1);
    set_int(hc, INFO_YEAR, local.tm_year + 1900);
    set_int(hc, INFO_HOUR, local.tm_hour);
    set_int(hc, INFO_MIN, local.tm_min);
    set_int(hc, INFO_SEC, local.tm_sec);
    set_int(hc, INFO_ATTRIB, attributes_of(entry, st));
    script_push(hc, 1);
}
