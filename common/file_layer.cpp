// open_file and the null-safe stream wrappers the loaders and savers use.
// A file not found as named is looked for in a folder named after its
// extension ("map.fpg" in "fpg/"), which is where games keep their assets.
#include "file_layer.h"

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "file_path.h"

// Opens path (already normalised) in the given mode, after matching its case
// against the disk. Folders are not files, whatever fopen would say.
static FILE* open_resolved(const char* path, const char* mode)
{
    char resolved[FILE_PATH_MAX];
    resolve_case(path, resolved);
    struct stat st;
    if (stat(resolved, &st) == 0 && S_ISDIR(st.st_mode))
        return nullptr;
    return fopen(resolved, mode);
}

// Joins up to three parts; a join of FILE_PATH_MAX bytes or more opens
// nothing.
static FILE* open_joined(const char* a, const char* b, const char* c, const char* mode)
{
    char path[FILE_PATH_MAX];
    int n = snprintf(path, sizeof path, "%s%s%s", a, b, c);
    if (n < 0 || n >= (int)sizeof path)
        return nullptr;
    return open_resolved(path, mode);
}

static int build_mode(int32_t mode, int32_t binary, char out[4])
{
    static const char* const modes[] = {"r", "w", "a", "r+", "w+", "a+"};
    if (mode < 1 || mode > 6 || binary < 0 || binary > 1)
        return 0;
    strcpy(out, modes[mode - 1]);
    if (binary)
        strcat(out, "b");
    return 1;
}

// Read (1) and read+update (4) open files that exist and never create one.
static int mode_only_reads_existing(int32_t mode)
{
    return mode == 1 || mode == 4;
}

FILE* open_file(const char* name, int32_t mode, int32_t binary)
{
    char mode_text[4];
    char path[FILE_PATH_MAX];
    if (name == nullptr || !build_mode(mode, binary, mode_text) || !normalise_path(name, path))
        return nullptr;

    // Only reads fall back to other folders: a write that cannot create the
    // file where it was named must fail, never leave it somewhere else.
    FILE* f = open_resolved(path, mode_text);
    if (f != nullptr || has_drive_prefix(name) || !mode_only_reads_existing(mode))
        return f;

    // Split into directory (with its trailing '/') and file name, and form
    // the extension folder "ext/" (none when the name has no extension).
    const char* slash = strrchr(path, '/');
    const char* file = slash ? slash + 1 : path;
    char dir[FILE_PATH_MAX];
    size_t dir_len = (size_t)(file - path);
    memcpy(dir, path, dir_len);
    dir[dir_len] = '\0';
    const char* dot = strrchr(file, '.');
    char folder[FILE_PATH_MAX] = "";
    if (dot != nullptr && dot[1] != '\0')
        snprintf(folder, sizeof folder, "%s/", dot + 1);

    if (folder[0] != '\0' && (f = open_joined(folder, dir, file, mode_text)) != nullptr)
        return f;
    if (dir_len == 0)
        return nullptr;
    if ((f = open_joined("", "", file, mode_text)) != nullptr)
        return f;
    if (folder[0] != '\0')
        f = open_joined(folder, "", file, mode_text);
    return f;
}

// A transfer the buffered calls can take: both pointers set, positive
// sizes, and a byte total that fits the 32-bit size type.
static int transfer_ok(const void* buffer, int32_t size, int32_t count, FILE* stream)
{
    return buffer != nullptr && stream != nullptr && size > 0 && count > 0 &&
           (uint64_t)size * (uint64_t)count <= (uint64_t)INT32_MAX;
}

int32_t read_file(void* buffer, int32_t size, int32_t count, FILE* stream)
{
    if (!transfer_ok(buffer, size, count, stream))
        return 0;
    return (int32_t)fread(buffer, (size_t)size, (size_t)count, stream);
}

int32_t write_file(const void* buffer, int32_t size, int32_t count, FILE* stream)
{
    if (!transfer_ok(buffer, size, count, stream))
        return 0;
    return (int32_t)fwrite(buffer, (size_t)size, (size_t)count, stream);
}

int32_t seek_file(FILE* stream, int32_t offset, int32_t origin)
{
    static const int origins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (stream == nullptr || origin < 0 || origin > 2)
        return -1;
    return fseek(stream, offset, origins[origin]) == 0 ? 0 : -1;
}

int32_t tell_file(FILE* stream)
{
    if (stream == nullptr)
        return -1;
    return (int32_t)ftell(stream);
}

int32_t end_of_file(FILE* stream)
{
    // 16 is the end-of-file flag value the callers were written against.
    return stream != nullptr && feof(stream) ? 16 : 0;
}

int32_t close_file(FILE* stream)
{
    if (stream == nullptr)
        return -1;
    return fclose(stream);
}
