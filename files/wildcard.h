// Windows-style wildcard search over Linux folders: the masks games pass
// ("saves\\*.sav", "*.*", "LEVEL?.DAT") listed with opendir and readdir.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

// The names of one folder that match a mask's last component.
struct match_list {
    std::string folder;             // host path of the folder, ending in '/', or "" for the current one
    std::vector<std::string> names; // "." and ".." first, then by name ignoring case
};

// 1 when name matches pattern ignoring ASCII case: '*' any run, '?' any one
// character; a pattern ending in ".*" also matches the name without that
// part, so "*.*" matches names without a dot.
int wildcard_match(const char* pattern, const char* name);

// Length of the mask's folder part, up to and including its last '\' or '/'.
size_t mask_prefix_length(const char* mask);

// Every entry of the mask's folder (found ignoring case) whose name matches
// the mask's last component, taken at once. False when the folder cannot be
// read or the mask is too long; true with no names when nothing matches.
bool find_matches(const char* mask, match_list* out);

// The absolute form of a script path: resolved as the file layer resolves
// it, joined to the current directory when relative, "." and ".." folded.
// False when it does not fit in size bytes (ABSOLUTE_PATH_BYTES is room
// for any Linux path).
constexpr size_t ABSOLUTE_PATH_BYTES = 4096;
bool absolute_path(const char* name, char* out, size_t size);

// The wildcard walk the file rewriting functions iterate with: the first call
// after a restart takes a snapshot of the matches of mask; each call gives the
// next match as prefix + name and its absolute form. 0 when there is none.
int next_file_match(const char* prefix, const char* mask, std::string* name, std::string* full_path);
// Ends a walk: the next call starts a new search.
void end_file_walk();
