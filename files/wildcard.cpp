// Wildcard search and the walk over its matches. Listings are sorted so a
// game sees the same order on every machine ("." and ".." first, as Windows
// lists them, then by name ignoring case), and a walk works on a snapshot, so
// files it rewrites or creates never come back into it.
#include "wildcard.h"

#include <dirent.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>

#include "file_layer.h"

namespace {

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
}

// Iterative matcher with one backtrack point for the last '*' seen.
int match_plain(const char* p, const char* n)
{
    const char* star = nullptr;
    const char* resume = nullptr;
    // Trace "a*c" on "abbc": 'a' matches, the '*' records star and resume at "bbc", then 'c' fails
    // on 'b' twice, each time retrying from resume one further on, until "c" matches and both
    // strings end.
    while (*n != '\0') {
        if (*p == '*') {
            star = p++;
            resume = n;
        } else if (*p == '?' || (*p != '\0' && lower(*p) == lower(*n))) {
            ++p;
            ++n;
        } else if (star != nullptr) {
            p = star + 1;
            // The last '*' swallows one more character of the name and the rest of the pattern is
            // tried again; earlier stars are never revisited.
            n = ++resume;
        } else {
            return 0;
        }
    }
    // Stars left at the pattern's end match an empty remainder, so "abc*" matches "abc".
    while (*p == '*')
        ++p;
    return *p == '\0';
}

int rank(const std::string& name)
{
    return name == "." ? 0 : name == ".." ? 1 : 2;
}

bool listing_order(const std::string& a, const std::string& b)
{
    if (rank(a) != rank(b))
        return rank(a) < rank(b);
    int c = strcasecmp(a.c_str(), b.c_str());
    // Names equal ignoring case fall back to byte order, so "A.txt" sorts before "a.txt" and the
    // order stays fixed.
    return c != 0 ? c < 0 : a < b;
}

// One walk at a time for the whole program: restart asks for a new search, open is cleared by
// end_file_walk, next indexes names.
struct walk_state {
    bool restart = true;
    bool open = false;
    match_list matches;
    size_t next = 0;
};

walk_state walk;

} // namespace

int wildcard_match(const char* pattern, const char* name)
{
    if (pattern == nullptr || name == nullptr)
        return 0;
    if (match_plain(pattern, name))
        return 1;
    size_t len = strlen(pattern);
    // For "save.*" the stem "save" is tried, so a file named exactly "save" matches.
    if (len >= 2 && pattern[len - 2] == '.' && pattern[len - 1] == '*') {
        std::string stem(pattern, len - 2);
        return match_plain(stem.c_str(), name);
    }
    return 0;
}

size_t mask_prefix_length(const char* mask)
{
    size_t end = 0;
    for (size_t k = 0; mask[k] != '\0'; ++k) {
        if (mask[k] == '\\' || mask[k] == '/')
            end = k + 1;
    }
    return end;
}

bool find_matches(const char* mask, match_list* out)
{
    out->folder.clear();
    out->names.clear();
    if (mask == nullptr || strlen(mask) >= FILE_PATH_MAX)
        return false;
    size_t prefix = mask_prefix_length(mask);
    const char* pattern = mask + prefix;
    // A bare drive ("C:*.*") names the current folder of that drive.
    if (prefix == 0 && mask[0] != '\0' && mask[1] == ':')
        pattern = mask + 2;
    if (prefix > 0) {
        char folder[FILE_PATH_MAX];
        if (!resolve_path(std::string(mask, prefix).c_str(), folder, sizeof folder))
            return false;
        out->folder = folder;
        // The slash lets next_file_match's callers join the folder and a name directly.
        if (out->folder.back() != '/')
            out->folder += '/';
    }
    DIR* d = opendir(out->folder.empty() ? "." : out->folder.c_str());
    if (d == nullptr)
        return false;
    // readdir also yields "." and "..", kept when the pattern matches them; readdir's own order
    // varies by filesystem, hence the sort below.
    while (struct dirent* e = readdir(d)) {
        if (wildcard_match(pattern, e->d_name))
            out->names.push_back(e->d_name);
    }
    closedir(d);
    std::sort(out->names.begin(), out->names.end(), listing_order);
    return true;
}

bool absolute_path(const char* name, char* out, size_t size)
{
    char resolved[FILE_PATH_MAX];
    if (!resolve_path(name, resolved, sizeof resolved))
        return false;
    std::string joined;
    if (resolved[0] != '/') {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd) == nullptr)
            return false;
        joined = std::string(cwd) + "/";
    }
    joined += resolved;
    // Fold the components: "." goes, ".." takes the one before it away.
    std::vector<std::string> parts;
    size_t at = 0;
    // Running to size inclusive handles the last component; "/a/./b/../c" folds to "/a/c", and a
    // ".." at the root is dropped.
    while (at <= joined.size()) {
        size_t end = joined.find('/', at);
        if (end == std::string::npos)
            end = joined.size();
        std::string part = joined.substr(at, end - at);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string result;
    for (const std::string& part : parts)
        result += "/" + part;
    if (result.empty())
        result = "/";
    // A folder named with a trailing separator keeps it.
    size_t len = strlen(name);
    if (len > 0 && (name[len - 1] == '/' || name[len - 1] == '\\') && result != "/")
        result += "/";
    if (result.size() >= size)
        return false;
    memcpy(out, result.c_str(), result.size() + 1);
    return true;
}

int next_file_match(const char* prefix, const char* mask, std::string* name, std::string* full_path)
{
    if (walk.restart) {
        // A search with no matches leaves restart set, so the next call searches again.
        if (!find_matches(mask, &walk.matches) || walk.matches.names.empty())
            return 0;
        walk.restart = false;
        walk.open = true;
        walk.next = 0;
    } else if (!walk.open || walk.next >= walk.matches.names.size()) {
        return 0;
    }
    const std::string& match = walk.matches.names[walk.next++];
    *name = std::string(prefix) + match;
    char full[ABSOLUTE_PATH_BYTES];
    *full_path = absolute_path(name->c_str(), full, sizeof full) ? std::string(full) : match;
    return 1;
}

void end_file_walk()
{
    walk.open = false;
    // Clearing names frees the snapshot; a call after this starts a new search because restart is
    // set.
    walk.matches.names.clear();
    walk.restart = true;
}
