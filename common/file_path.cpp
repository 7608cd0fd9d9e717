// Windows-style script paths on a Linux file system. Games name their files
// with '\' separators, drive letters and whatever letter case the author
// typed; the files on disk keep one case. A path that does not exist as
// written is walked component by component, taking the first directory entry
// (in byte order) that matches ignoring case. A component that matches
// nothing is kept as written, so a file about to be created keeps its name
// while its folders are still found.
#include "file_path.h"

#include <dirent.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>

static int is_ascii_letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int has_drive_prefix(const char* name)
{
    return name[0] != '\0' && name[1] == ':';
}

int normalise_path(const char* name, char out[FILE_PATH_MAX])
{
    if (name == nullptr)
        return 0;
    size_t len = strnlen(name, FILE_PATH_MAX);
    if (len >= FILE_PATH_MAX)
        return 0;
    const char* rest = name;
    size_t n = 0;
    if (is_ascii_letter(name[0]) && name[1] == ':') {
        rest = name + 2;
        if (*rest != '/' && *rest != '\\')
            out[n++] = '/';
    }
    for (; *rest != '\0'; ++rest)
        out[n++] = *rest == '\\' ? '/' : *rest;
    out[n] = '\0';
    return 1;
}

// The entry of folder dir whose name equals component ignoring case; the
// smallest in byte order when several do, so the choice does not depend on
// the order the directory lists them.
static int find_entry_ignoring_case(const char* dir, const char* component, char* found, size_t size)
{
    DIR* d = opendir(dir[0] != '\0' ? dir : ".");
    if (d == nullptr)
        return 0;
    int ok = 0;
    while (struct dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, component) != 0 || strlen(e->d_name) >= size)
            continue;
        if (!ok || strcmp(e->d_name, found) < 0) {
            strcpy(found, e->d_name);
            ok = 1;
        }
    }
    closedir(d);
    return ok;
}

static int path_exists(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0;
}

void resolve_case(const char* path, char out[FILE_PATH_MAX])
{
    if (path_exists(path)) {
        strcpy(out, path);
        return;
    }
    size_t n = 0;
    const char* p = path;
    if (*p == '/')
        out[n++] = *p++;
    out[n] = '\0';
    int missing = 0;
    while (*p != '\0') {
        const char* end = strchr(p, '/');
        size_t len = end ? (size_t)(end - p) : strlen(p);
        if (len > 0) {
            char component[FILE_PATH_MAX];
            memcpy(component, p, len);
            component[len] = '\0';
            if (n > 0 && out[n - 1] != '/')
                out[n++] = '/';
            // Matching keeps lengths, so the result is never longer than path.
            memcpy(out + n, component, len + 1);
            if (!missing && !path_exists(out)) {
                char dir[FILE_PATH_MAX];
                memcpy(dir, out, n);
                dir[n] = '\0';
                char found[FILE_PATH_MAX];
                if (find_entry_ignoring_case(dir, component, found, sizeof found))
                    memcpy(out + n, found, len + 1);
                else
                    missing = 1;
            }
            n += len;
        }
        if (end == nullptr)
            break;
        p = end + 1;
    }
    out[n] = '\0';
}

int resolve_path(const char* name, char* out, int out_size)
{
    char path[FILE_PATH_MAX];
    if (out == nullptr || !normalise_path(name, path))
        return 0;
    char resolved[FILE_PATH_MAX];
    resolve_case(path, resolved);
    if (strlen(resolved) >= (size_t)out_size)
        return 0;
    strcpy(out, resolved);
    return 1;
}
