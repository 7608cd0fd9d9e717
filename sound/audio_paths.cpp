// Sound file look-up. Candidates are built in the game's own notation and
// then opened through the shared file layer's path policy, so case and
// separators written for Windows still find the file here.
#include "audio_paths.h"

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "file_layer.h"

static char resolved_path[AUDIO_PATH_BYTES];

// Splits a '\'-separated path into drive, folder (with its trailing '\'),
// name and extension (with its dot).
struct path_parts {
    char drive[AUDIO_PATH_BYTES], folder[AUDIO_PATH_BYTES], name[AUDIO_PATH_BYTES], ext[AUDIO_PATH_BYTES];
};

static void copy_span(char* out, const char* from, size_t n)
{
    memcpy(out, from, n);
    out[n] = 0;
}

static void split_path(const char* path, path_parts* parts)
{
    const char* rest = path;
    if (path[0] != 0 && path[1] == ':') {
        copy_span(parts->drive, path, 2);
        rest = path + 2;
    } else {
        parts->drive[0] = 0;
    }
    const char* slash = strrchr(rest, '\\');
    const char* file = slash ? slash + 1 : rest;
    copy_span(parts->folder, rest, (size_t)(file - rest));
    const char* dot = strrchr(file, '.');
    if (dot == nullptr)
        dot = file + strlen(file);
    copy_span(parts->name, file, (size_t)(dot - file));
    snprintf(parts->ext, sizeof parts->ext, "%s", dot);
}

// Appends one candidate made of the pieces when it fits.
static void add_candidate(char out[AUDIO_PATH_CANDIDATES][AUDIO_PATH_BYTES], int32_t* count, const char* a,
                          const char* b, const char* c, const char* d)
{
    const size_t length = strlen(a) + strlen(b) + strlen(c) + strlen(d);
    if (length >= AUDIO_PATH_BYTES || *count >= AUDIO_PATH_CANDIDATES)
        return;
    snprintf(out[*count], AUDIO_PATH_BYTES, "%s%s%s%s", a, b, c, d);
    *count += 1;
}

int32_t audio_path_candidates(const char* name, char out[AUDIO_PATH_CANDIDATES][AUDIO_PATH_BYTES])
{
    if (name == nullptr || strlen(name) >= AUDIO_PATH_BYTES)
        return 0;
    char path[AUDIO_PATH_BYTES];
    snprintf(path, sizeof path, "%s", name);
    for (char* p = path; *p; ++p)
        if (*p == '/')
            *p = '\\';
    path_parts parts;
    split_path(path, &parts);
    // The extension folder: the extension's text after its dot, then '\'.
    char ext_folder[AUDIO_PATH_BYTES] = "";
    if (parts.ext[0] != 0) {
        const char* dot = strrchr(parts.ext, '.');
        snprintf(ext_folder, sizeof ext_folder, "%s", dot ? dot + 1 : parts.ext);
        if (ext_folder[0] != 0 && strlen(ext_folder) + 1 < sizeof ext_folder)
            strcat(ext_folder, "\\");
    }
    int32_t count = 0;
    add_candidate(out, &count, path, "", "", "");
    if (strchr(path, '\\') != nullptr) {
        if (path[1] == ':')
            return count;
        add_candidate(out, &count, ext_folder, parts.folder, parts.name, parts.ext);
        add_candidate(out, &count, parts.name, parts.ext, "", "");
        add_candidate(out, &count, ext_folder, parts.name, parts.ext, "");
    } else {
        add_candidate(out, &count, ext_folder, parts.name, parts.ext, "");
    }
    return count;
}

int32_t resolve_audio_path(const char** path)
{
    if (path == nullptr || *path == nullptr)
        return 0;
    char candidates[AUDIO_PATH_CANDIDATES][AUDIO_PATH_BYTES];
    const int32_t count = audio_path_candidates(*path, candidates);
    for (int32_t k = 0; k < count; ++k) {
        char host_path[FILE_PATH_MAX];
        if (!resolve_path(candidates[k], host_path, sizeof host_path))
            continue;
        // A folder opens for reading too, but holds no sound.
        struct stat info;
        if (stat(host_path, &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        FILE* f = fopen(host_path, "r");
        if (f == nullptr)
            continue;
        fclose(f);
        snprintf(resolved_path, sizeof resolved_path, "%s", host_path);
        *path = resolved_path;
        return 1;
    }
    return 0;
}
