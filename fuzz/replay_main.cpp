// Runs a fuzz target without libFuzzer, as the regular builds do in their
// tests: every file named, and every file in every folder named (in name
// order), is read into a buffer of exactly its size and given to
// LLVMFuzzerTestOneInput once, under whatever checks the build has.
//   fuzz_<name> [-max_len=N] PATH...
// A folder that does not exist holds nothing (a target may have no
// regression inputs yet). Fails when no input is found at all, or when an
// input is longer than N: the target would skip it unread, which tests
// nothing. An input that crashes the target ends the run, naming the file.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool read_whole(const std::string& path, std::vector<uint8_t>* out)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr)
        return false;
    uint8_t block[4096];
    size_t got;
    while ((got = fread(block, 1, sizeof block, f)) > 0)
        out->insert(out->end(), block, block + got);
    const bool ok = ferror(f) == 0;
    fclose(f);
    return ok;
}

// The files a path names: itself, or a folder's files in name order.
std::vector<std::string> inputs_of(const char* path)
{
    std::vector<std::string> files;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(path, error))
            if (entry.is_regular_file(error))
                files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
    } else if (std::filesystem::exists(path, error)) {
        files.push_back(path);
    }
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    size_t max_len = SIZE_MAX;
    size_t replayed = 0;
    for (int k = 1; k < argc; ++k) {
        if (strncmp(argv[k], "-max_len=", 9) == 0) {
            max_len = strtoull(argv[k] + 9, nullptr, 10);
            continue;
        }
        for (const std::string& path : inputs_of(argv[k])) {
            std::vector<uint8_t> bytes;
            if (!read_whole(path, &bytes)) {
                fprintf(stderr, "replay: cannot read %s\n", path.c_str());
                return 1;
            }
            if (bytes.size() > max_len) {
                fprintf(stderr, "replay: %s holds %zu bytes, past the target's cap of %zu\n", path.c_str(),
                        bytes.size(), max_len);
                return 1;
            }
            fprintf(stderr, "replay: %s\n", path.c_str());
            // A buffer of exactly the input's size, so a read past it is caught.
            uint8_t* data = (uint8_t*)malloc(bytes.empty() ? 1 : bytes.size());
            if (!bytes.empty())
                memcpy(data, bytes.data(), bytes.size());
            LLVMFuzzerTestOneInput(data, bytes.size());
            free(data);
            ++replayed;
        }
    }
    if (replayed == 0) {
        fprintf(stderr, "replay: no input found\n");
        return 1;
    }
    printf("replay: %zu inputs, none failed\n", replayed);
    return 0;
}
