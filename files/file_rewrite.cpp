// encode_file, decode_file, compress_file and uncompress_file: every file
// that matches a mask is read whole, transformed and written back under its
// own name, while the old contents wait under a temporary name until the new
// file is complete. The temporary name never replaces an existing file, and
// the walk works on a snapshot of the matches, so a file the walk creates or
// a user file named like a temporary one is never lost.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>
#include <string>
#include <vector>

#include "file_codecs.h"
#include "files_state.h"
#include "script_memory.h"
#include "trv/script_errors.h"
#include "wildcard.h"

namespace {

struct rewrite_kind {
    const char* function;       // the upper-case name errors carry
    const char* temp_extension; // the old file waits under this extension
    bool keyed;
    codec_result (*keyed_transform)(const uint8_t*, size_t, const char*, std::vector<uint8_t>*);
    codec_result (*plain_transform)(const uint8_t*, size_t, std::vector<uint8_t>*);
};

const rewrite_kind encode_kind = {"ENCODE_FILE", "dj!", true, encode_contents, nullptr};
const rewrite_kind decode_kind = {"DECODE_FILE", "dj!", true, decode_contents, nullptr};
const rewrite_kind compress_kind = {"COMPRESS_FILE", "ZX!", false, nullptr, compress_contents};
const rewrite_kind uncompress_kind = {"UNCOMPRESS_FILE", "ZX!", false, nullptr, uncompress_contents};

// What one file's rewrite came to: 0 done, a run-time error code, or a stop.
constexpr int32_t REWRITE_DONE = 0;
constexpr int32_t REWRITE_STOP = -1;

// The full path with its extension replaced (or one added).
std::string temporary_name(const std::string& full, const char* extension)
{
    size_t slash = full.find_last_of('/');
    size_t dot = full.find_last_of('.');
    std::string stem =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? full.substr(0, dot) : full;
    return stem + "." + extension;
}

// rename that fails instead of replacing an existing file.
bool rename_no_replace(const char* from, const char* to)
{
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the flag: a hard link fails on an existing name.
    if (link(from, to) != 0)
        return false;
    if (unlink(from) != 0) {
        unlink(to);
        return false;
    }
    return true;
}

// The whole file, or an error code.
int32_t read_whole(const std::string& full, std::vector<uint8_t>* data)
{
    struct stat st;
    if (stat(full.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return ERR_FPG_OPEN;
    // Opened as the exact path found, so the file read is the file renamed.
    FILE* f = fopen(full.c_str(), "rb");
    if (f == nullptr)
        return ERR_FPG_OPEN;
    long length = -1;
    if (fseek(f, 0, SEEK_END) == 0)
        length = ftell(f);
    if (length < 0) {
        fclose(f);
        return ERR_NO_MEMORY;
    }
    try {
        data->assign((size_t)length, 0);
    } catch (const std::bad_alloc&) {
        fclose(f);
        return ERR_NO_MEMORY;
    }
    fseek(f, 0, SEEK_SET);
    size_t got = length > 0 ? fread(data->data(), 1, (size_t)length, f) : 0;
    fclose(f);
    return got < (size_t)length ? ERR_SHORT_READ : REWRITE_DONE;
}

// Writes contents as the file's new form; the old one comes back on failure.
int32_t replace_contents(const std::string& full, const std::string& temp, const std::vector<uint8_t>& contents)
{
    if (!rename_no_replace(full.c_str(), temp.c_str()))
        return ERR_FPG_OPEN;
    FILE* f = fopen(full.c_str(), "wb");
    if (f == nullptr) {
        rename(temp.c_str(), full.c_str());
        return ERR_FPG_OPEN;
    }
    bool written = contents.empty() || fwrite(contents.data(), 1, contents.size(), f) == contents.size();
    // A failed close loses buffered bytes just as a short write does.
    if (fclose(f) != 0 || !written) {
        unlink(full.c_str());
        rename(temp.c_str(), full.c_str());
        return ERR_FPG_OPEN;
    }
    unlink(temp.c_str());
    return REWRITE_DONE;
}

int32_t rewrite_file(const rewrite_kind& kind, const std::string& full, const char* key)
{
    std::vector<uint8_t> data;
    int32_t code = read_whole(full, &data);
    if (code != REWRITE_DONE)
        return code;
    std::vector<uint8_t> contents;
    codec_result r = kind.keyed ? kind.keyed_transform(data.data(), data.size(), key, &contents)
                                : kind.plain_transform(data.data(), data.size(), &contents);
    if (r == CODEC_STOP)
        return REWRITE_STOP;
    if (r == CODEC_FAILED)
        return ERR_NO_MEMORY;
    return replace_contents(full, temporary_name(full, kind.temp_extension), contents);
}

void rewrite_matches(host_context* hc, const rewrite_kind& kind, int32_t mask_value, int32_t key_value)
{
    const char* mask = script_text(hc, mask_value);
    const char* key = kind.keyed ? script_text(hc, key_value) : nullptr;
    if (mask == nullptr || (kind.keyed && key == nullptr)) {
        script_push(hc, MIN_INT);
        return;
    }
    std::string prefix(mask, mask_prefix_length(mask));
    int32_t count = 0;
    int32_t outcome = REWRITE_DONE;
    std::string name, full;
    end_file_walk();
    while (next_file_match(prefix.c_str(), mask, &name, &full)) {
        outcome = rewrite_file(kind, full, key);
        if (outcome != REWRITE_DONE)
            break;
        ++count;
    }
    end_file_walk();
    if (outcome == REWRITE_STOP) {
        script_push(hc, MIN_INT);
    } else if (outcome != REWRITE_DONE) {
        script_fail_file(hc, outcome, kind.function, 1, mask);
    } else {
        script_push(hc, count);
    }
}

} // namespace

void script_encode_file(host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    rewrite_matches(hc, encode_kind, args[0], args[1]);
}

void script_decode_file(host_context* hc)
{
    int32_t args[2];
    script_pop_args(hc, args, 2);
    rewrite_matches(hc, decode_kind, args[0], args[1]);
}

void script_compress_file(host_context* hc)
{
    rewrite_matches(hc, compress_kind, script_pop(hc), 0);
}

void script_uncompress_file(host_context* hc)
{
    rewrite_matches(hc, uncompress_kind, script_pop(hc), 0);
}
